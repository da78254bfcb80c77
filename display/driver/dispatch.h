// The row dispatchers: one region of a composition, its source rows locked in batches, walked at the zoom and
// turned by the row operations into rows of the output DIB (palette indices, or blue, green, red on a
// true-colour screen); and the same at 1:1 into a destination image, which receives pixel values.
#pragma once

#include "layers.h"

namespace dsp {

// An image a region reads, with the region's offset inside it and the image's size.
struct Source {
    MHANDLE image = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

struct RegionRows {
    int depth = 24; // of the composition: 24, 8 or 1
    int op = kOpCopy;
    Source first;  // the layer's image for a copy, else the image below (absent over a colour)
    Source second; // the layer's image for the other operations (absent for a colour layer)
    Source mask;
    Colour back, layer;
    Weights weights;
    int width = 0, rows = 0; // output pixels and rows of the region
    RowZoom zoom;
};

struct OutputRows {
    BYTE* start = nullptr; // the region's lowest row in the bottom-up output
    int stride = 0;
    const Matrix* matrix = nullptr;
    bool fast = false;                 // the ordered matrix through the level table
    const BYTE* colourTable = nullptr; // the composition's 256 RGBQUAD entries
    // Of the first image (or the layer's when that is absent): the 8-bit rows of the 16-colour and
    // black-and-white screens choose their family by it.
    WORD familyFlags = 0;
    int familyNominalBits = 0;
};

// False when lines could not be locked; rows already written stay.
bool DispatchToOutput(const RegionRows& job, const OutputRows& out);

// At 1:1 into the destination image at (x, y); a copy reads its layer from `first`.
bool DispatchToImage(const RegionRows& job, const Source& destination);

// Fills the region of the output with a colour: its palette index, or its components through gamma.
void FillOutput(const OutputRows& out, int width, int rows, const Colour& colour);
// Fills a part of a destination image with a colour written as it is.
bool FillImage(const Source& destination, int width, int rows, int depth, const Colour& colour);

} // namespace dsp
