// Composing the layers of a composition region by region, into an output DIB at the zoom or into an image at
// 1:1; and the layers that a single image with its overlay makes.
#pragma once

#include "layers.h"

namespace dsp {

struct OutputTarget {
    BYTE* bits = nullptr; // the output DIB's rows, bottom-up
    int cx = 0, cy = 0;
    RowZoom zoom;
    const Matrix* matrix = nullptr;
    bool fast = false; // the ordered matrix through the level table
};

// Composes layer 0's rectangle into the output. False when nothing or not all could be composed.
bool ComposeToOutput(Composition& c, int depth, const OutputTarget& out);

// Composes the rectangle of layer 0 (in the destination's composition space) into the destination image,
// whose own rectangle is destination.
bool ComposeToImage(Composition& c, int depth, MHANDLE image, const Rect& destination);

} // namespace dsp
