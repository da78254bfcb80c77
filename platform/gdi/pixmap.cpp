// Pixel rectangles and the fixed colour tables of the devices.
#include "pixmap.h"

namespace gdi {

// Rows follow each other without padding, unlike DIB rows: 101 x 50 at depth 24 gives a stride of
// 303 and 15150 bytes. The zero fill makes each pixel index 0, or black at depth 24.
Pixmap::Pixmap(int w, int h, int d) : width(w), height(h), depth(d)
{
    stride = w * bytesPerPixel();
    data.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
}

// A position in this table is itself the pixel value at depth 4, so reordering the entries would
// change the colours of existing pixels.
const std::array<PALETTEENTRY, 16>& StandardColors16()
{
    static constexpr std::array<PALETTEENTRY, 16> table{{
        {0x00, 0x00, 0x00, 0},
        {0x80, 0x00, 0x00, 0},
        {0x00, 0x80, 0x00, 0},
        {0x80, 0x80, 0x00, 0},
        {0x00, 0x00, 0x80, 0},
        {0x80, 0x00, 0x80, 0},
        {0x00, 0x80, 0x80, 0},
        {0xC0, 0xC0, 0xC0, 0},
        {0x80, 0x80, 0x80, 0},
        {0xFF, 0x00, 0x00, 0},
        {0x00, 0xFF, 0x00, 0},
        {0xFF, 0xFF, 0x00, 0},
        {0x00, 0x00, 0xFF, 0},
        {0xFF, 0x00, 0xFF, 0},
        {0x00, 0xFF, 0xFF, 0},
        {0xFF, 0xFF, 0xFF, 0},
    }};
    return table;
}

// Position 1, dark red, is system index 1; inverted it is 254, which is position 18, cyan.
const std::array<PALETTEENTRY, 20>& StaticColors()
{
    // The first ten and the last ten mirror each other, so that inverting an index inverts the colour.
    static constexpr std::array<PALETTEENTRY, 20> table{{
        {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
        {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
        {0xC0, 0xDC, 0xC0, 0}, {0xA6, 0xCA, 0xF0, 0}, {0xFF, 0xFB, 0xF0, 0}, {0xA0, 0xA0, 0xA4, 0},
        {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
        {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
    }};
    return table;
}

// An empty table also gives 0, so callers must check for that themselves. In the 16-colour table,
// RGB(64, 0, 0) is 4096 from both black and dark red, and black wins as the first.
int NearestIndex(std::span<const PALETTEENTRY> table, COLORREF c)
{
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        const long dr = table[i].peRed - GetRValue(c);
        const long dg = table[i].peGreen - GetGValue(c);
        const long db = table[i].peBlue - GetBValue(c);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
            // Nothing later can be nearer than an exact match.
            if (d == 0)
                break;
        }
    }
    return best;
}

} // namespace gdi
