// Converting rows of a packed DIB (1, 8 or 24 bits a pixel, bottom-up, rows padded to 4 bytes) into the rows of
// an output DIB, at the zoom, without layers; and the clipping of a DIB source to the picture.
#pragma once

#include "rows.h"

namespace dsp {

struct DibSource {
    const BYTE* bits = nullptr;
    int width = 0, height = 0;
    const BYTE* colourTable = nullptr; // RGBQUAD entries following the header
};

// Where the converted rows go: cx x cy output pixels, the first row being the lowest in the output DIB, which
// shows source scan line ySrc.
struct DibTarget {
    BYTE* bits = nullptr;
    int stride = 0;
    int cx = 0, cy = 0;
};

constexpr int DibStride(int width, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4;
}

// The output size of a request of cx x cy device units from (xSrc, ySrc); false when nothing of the DIB is
// there. Sizes are computed in 64 bits, so that a large zoom does not wrap.
bool ClipDib(int width, int height, int xSrc, int ySrc, const RowZoom& zoom, int& cx, int& cy);

// How rows of 8 or 24 bits are rendered.
enum class DibMode { None, Copy, Dither, BlackWhite };

void ConvertDib1(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, const DibTarget& out);
// 8-bit rows: copied, or dithered through the colour table with the 16-colour or black-and-white quantiser.
void ConvertDib8(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, DibMode mode, const QuantiseContext& q,
                 const DibTarget& out);
// 24-bit rows (blue, green, red): dithered with the general quantiser of the screen, or black and white by the
// threshold in percent.
void ConvertDib24(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, DibMode mode, const QuantiseContext& q,
                  int threshold, const DibTarget& out);
// 24-bit rows for a true-colour screen: blue, green, red through the gamma tables.
void ConvertDib24True(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, const Gammas& gm,
                      const DibTarget& out);

// 1-bit and 8-bit rows for a true-colour screen: each index through the colour table and the gamma tables.
void ConvertDibIndexedTrue(const DibSource& src, int bitCount, int xSrc, int ySrc, const RowZoom& zoom,
                           const Gammas& gm, const DibTarget& out);

} // namespace dsp
