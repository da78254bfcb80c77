// A rectangle of pixels at one of the four depths, and the colour tables that give indexed pixels their colours.
//
// Depth 24 keeps three bytes a pixel (blue, green, red, as in a 24-bit DIB); as a value such a pixel is the
// COLORREF 0x00BBGGRR. Depths 1, 4 and 8 keep one byte a pixel holding the index, so that every operation works on
// whole bytes; packed forms exist only where bits leave the platform (GetBitmapBits, DIBs).
#pragma once

#include "win/gdi.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

using Pixel = std::uint32_t;

struct Pixmap {
    int width = 0;
    int height = 0;
    int depth = 1;  // 1, 4, 8 or 24
    int stride = 0; // bytes a row
    std::vector<BYTE> data;

    Pixmap() = default;
    Pixmap(int w, int h, int d);

    int bytesPerPixel() const { return depth == 24 ? 3 : 1; }
    Pixel mask() const { return depth == 24 ? 0xFFFFFFu : (1u << depth) - 1; }
    BYTE* row(int y) { return data.data() + static_cast<size_t>(y) * static_cast<size_t>(stride); }
    const BYTE* row(int y) const { return data.data() + static_cast<size_t>(y) * static_cast<size_t>(stride); }
    Pixel get(int x, int y) const
    {
        const BYTE* p = row(y) + static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel());
        return depth == 24 ? static_cast<Pixel>(p[2] | (p[1] << 8) | (p[0] << 16)) : p[0];
    }
    void set(int x, int y, Pixel v)
    {
        BYTE* p = row(y) + static_cast<size_t>(x) * static_cast<size_t>(bytesPerPixel());
        if (depth == 24) {
            p[0] = static_cast<BYTE>(v >> 16);
            p[1] = static_cast<BYTE>(v >> 8);
            p[2] = static_cast<BYTE>(v);
        } else {
            p[0] = static_cast<BYTE>(v);
        }
    }
    RECT rect() const { return {0, 0, width, height}; }
    bool empty() const { return width <= 0 || height <= 0; }
};

inline COLORREF RgbOf(const PALETTEENTRY& e)
{
    return RGB(e.peRed, e.peGreen, e.peBlue);
}
inline PALETTEENTRY EntryOf(COLORREF c)
{
    return {GetRValue(c), GetGValue(c), GetBValue(c), 0};
}

// The 16 colours of a 4-bit device, ordered so that index i and 15 - i are complementary where it matters.
const std::array<PALETTEENTRY, 16>& StandardColors16();
// The 20 static colours of a palette device: entries 0..9 and 246..255 of its system palette.
const std::array<PALETTEENTRY, 20>& StaticColors();

// Index of the colour nearest to c (squared distance, first on ties).
int NearestIndex(std::span<const PALETTEENTRY> table, COLORREF c);

// The intensity rule of monochrome devices: white for colours at least half bright.
inline Pixel MonoOf(COLORREF c)
{
    return (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) >= 128 * 100 ? 1u : 0u;
}

// Rows of DIBs and device bitmaps.
inline int DibStride(int width, int bits)
{
    return static_cast<int>(((static_cast<std::int64_t>(width) * bits + 31) / 32) * 4);
}
inline int DeviceStride(int width, int bits)
{
    return static_cast<int>(((static_cast<std::int64_t>(width) * bits + 15) / 16) * 2);
}

} // namespace gdi
