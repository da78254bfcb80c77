// The layers of a composition and the regions it is cut into. Layer 0 is the area to compose with its
// background colour; the layers above it are images or plain colours laid over it bottom first, each with a
// rectangle in image coordinates, an opacity, an optional mask and an operation. Regions are the rectangles in
// which one layer meets one layer below it; where two layers with transparency meet over a third, the picture
// below is composed first into a temporary image.
#pragma once

#include "rows.h"
#include "zoom.h"

#include <qivmms.h>

#include <array>

namespace dsp {

inline constexpr int kMaxLayers = 80;
inline constexpr int kMaxRegions = 80;

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};
Rect Intersect(const Rect& a, const Rect& b);

struct Layer {
    MHANDLE image = 0;
    Rect rect;
    int storeBits = 0;
    int opacity = 100;
    Colour colour; // the background of layer 0, the paint of a colour layer; index assigned before composing
    MHANDLE mask = 0;
    int op = kOpFill;
    // What the rows need to know of the image: its size (the rectangle may be wider, on the zoom grid), whether
    // it is gray and its nominal depth.
    int width = 0, height = 0;
    WORD flags = 0;
    int nominalBits = 0;
};

struct Region {
    int op = -1; // -1 while the region waits for the layers below it
    Rect image;
    Rect out;
    int lower = 0, layer = 0, target = 0;
};

// A composition: the layers (layer 0 first; count includes it) and the temporaries made while splitting, whose
// images belong to the composition and are freed with it.
class Composition {
public:
    Composition() = default;
    Composition(const Composition&) = delete;
    Composition& operator=(const Composition&) = delete;
    ~Composition() { FreeTemporaries(); }

    std::array<Layer, kMaxLayers> layers{};
    int count = 1;
    std::array<Region, kMaxRegions> regions{};
    int regionCount = 0;
    int used = 1; // layer records in use: the layers, then the temporaries

    // Appends a layer; false when the table is full.
    bool Add(const Layer& layer);
    void FreeTemporaries();
    void FreeTemporary(int index);
};

// The operation of a layer from its flags and its mask's answers.
int OperationOf(bool colour, bool opaque, bool hardMask, bool rectangularMask);
// The combination of an upper layer's operation over a lower one's: below kOverTemporary the region's
// operation, from there the operation (result - kOverTemporary) over a temporary composite.
inline constexpr int kOverTemporary = 10;
int Combine(int lowerOp, int upperOp);

// Widens a rectangle to the zoom grid of a reduction by z: left and top down to multiples of z, width and height
// up to multiples of z.
Rect WidenToGrid(const Rect& r, int z);

// Builds the next layer from an image's header, as the banded and image-destination entries take their images:
// placed at its origin plus the offsets, widened to the grid when reducing. False when the image is not drawn
// (0, hidden, fully transparent, or with a mask of another size).
bool BuildLayer(MHANDLE image, const RowZoom& zoom, int xOffset, int yOffset, Layer& layer);

// The depth of the composition: the destination's, or the largest of the image layers (24 when only colours);
// 0 when an image layer has another depth.
int CompositionDepth(const Composition& c, int destinationBits);

// Gives layer 0 and the colour layers their palette indices: nearest in the palette through the gamma tables, or
// the red byte without a palette; gray compositions take each colour's red byte for all three.
void AssignColourIndices(Composition& c, HPALETTE palette, const Gammas& gm);

// Cuts layer 0's rectangle into regions, for an output of cx x cy at the zoom. False when more regions or
// layer records than the tables hold would be needed (nothing is then composed).
bool SplitRegions(Composition& c, int cx, int cy, const RowZoom& zoom);

} // namespace dsp
