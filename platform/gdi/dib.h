// Reading and writing the rows of device-independent bitmaps, and turning their colours into target pixels.
#pragma once

#include "dc.h"

#include <algorithm>

namespace gdi {

struct DibView {
    int width = 0;
    int height = 0; // rows, positive
    bool topDown = false;
    int bits = 0; // 1, 4, 8 or 24
    int stride = 0;
    int colors = 0;    // entries in the colour table
    bool core = false; // BITMAPCOREHEADER with RGBTRIPLEs
    const BYTE* table = nullptr;
    const BYTE* pixels = nullptr;
    std::vector<BYTE> decoded; // RLE images, expanded bottom-up
    UINT colorUse = DIB_RGB_COLORS;

    // Row `line` counted from the bottom, as DIBs count.
    const BYTE* line(int l) const
    {
        const int r = topDown ? height - 1 - l : l;
        return pixels + static_cast<size_t>(r) * static_cast<size_t>(stride);
    }
    // Row `line` of bits that hold only lines [start, start + lines), stored in the DIB's own order: a top-down
    // DIB's band begins with its highest line. Run-length images are expanded whole.
    const BYTE* bandLine(int l, UINT start, UINT lines) const
    {
        if (!decoded.empty())
            return line(l);
        const int i = l - static_cast<int>(start);
        const int r = topDown ? static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(height) - start)) - 1 - i : i;
        return pixels + static_cast<size_t>(r) * static_cast<size_t>(stride);
    }
    COLORREF rgb(int index) const;
    WORD palIndex(int index) const;
};

// Reads the header and finds the colour table and the pixels (run-length images expanded into `decoded`).
// Callers that take only some scan lines address those rows themselves.
bool ParseDib(const BITMAPINFO* info, const void* bits, UINT colorUse, DibView& dib);
// The bytes of pixel bits a DIB of `lines` rows needs (run-length images: their stated size); 0 when the header
// cannot be read.
size_t DibBitsSize(const BITMAPINFO* info, UINT colorUse, int lines);
// The size of header and colour table for a header.
size_t DibHeaderSize(const BITMAPINFOHEADER& header, UINT colorUse);

// The value of pixel x of a row: an index for indexed DIBs, a COLORREF for 24 bits.
inline Pixel DibPixel(const DibView& dib, const BYTE* row, int x)
{
    switch (dib.bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8: return row[x];
    default: {
        const BYTE* p = row + 3 * static_cast<size_t>(x);
        return static_cast<Pixel>(p[2] | (p[1] << 8) | (p[0] << 16));
    }
    }
}

// Target pixels for every colour table entry of an indexed DIB (DIB_PAL_COLORS through the context's palette,
// an index beyond it taking entry 0).
std::vector<Pixel> DibColorsToTarget(DeviceContext& dc, const DibView& dib, int depth);
std::vector<Pixel> DibColorsToTargetUncached(DeviceContext& dc, const DibView& dib, int depth);

// Maps colours to pixels of a depth for one context, remembering what it matched.
class ColorMatcher {
public:
    ColorMatcher(DeviceContext& dc, int depth, bool usePalette) : dc_(dc), depth_(depth), usePalette_(usePalette) {}
    Pixel operator()(COLORREF rgb);

private:
    DeviceContext& dc_;
    int depth_;
    bool usePalette_;
    std::vector<std::pair<COLORREF, Pixel>> recent_ = std::vector<std::pair<COLORREF, Pixel>>(4096, {0xFFFFFFFFu, 0});
};

// Converts a rectangle of a DIB (xs, ys from its top-left; width x height) into a pixmap of the depth.
Pixmap DibToPixmap(DeviceContext& dc, const DibView& dib, int xs, int ys, int width, int height, int depth);

} // namespace gdi
