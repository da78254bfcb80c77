// Fill patterns: reading the pattern bitmaps and drawing a cell through the display driver.
#include "fill_patterns.h"

#include "library.h"

#include "dibutil.h"

#include <cstring>

namespace dlg {

// Reads one-bit pattern bitmaps from the library's resources and paints them as framed two-colour
// cells. A pattern goes from LoadPattern through Expand, which gives each bit a byte of its own,
// to DrawPatternCell, which uses those bytes as indices into a two-entry colour table and passes
// the picture to DrawDib. Pack goes the opposite way, and FillColour turns a fill value into a
// COLORREF such as the cell takes. The resource calls use g_instance, so LibMain must have run
// first.
PatternBits LoadPattern(int n)
{
    PatternBits bits{};
    const HRSRC found = FindResource(g_instance, MAKEINTRESOURCE(IDB_PATTERN0 + n), RT_BITMAP);
    const HGLOBAL loaded = found ? LoadResource(g_instance, found) : HGLOBAL{};
    const auto* dib = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    if (!dib)
        return bits;
    BITMAPINFOHEADER header{};
    std::memcpy(&header, dib, sizeof header);
    const DWORD colours = header.biClrUsed ? header.biClrUsed : 2;
    if (header.biBitCount == 1 && header.biWidth == kPatternSide &&
        (header.biHeight == kPatternSide || header.biHeight == -kPatternSide) &&
        SizeofResource(g_instance, found) >= header.biSize + sizeof(RGBQUAD) * colours + bits.size())
        std::memcpy(bits.data(), dib + header.biSize + sizeof(RGBQUAD) * colours, bits.size());
    UnlockResource(loaded);
    FreeResource(loaded);
    return bits;
}

PatternPixels Expand(const PatternBits& bits)
{
    PatternPixels pixels{};
    // Pixel 10 comes from byte 1, shifted right by 7 - 2 = 5, so the leftmost pixel of a byte is
    // its top bit.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (bits[i / 8] >> (7 - i % 8)) & 1;
    return pixels;
}

PatternBits Pack(const PatternPixels& pixels)
{
    PatternBits bits{};
    for (std::size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i])
            bits[i / 8] |= static_cast<BYTE>(0x80 >> (i % 8));
    return bits;
}

COLORREF FillColour(DWORD value, const RGBQUAD* table, int colours)
{
    if (table && colours > 0) {
        // The modulo keeps an index past the end inside the table: value 18 with 16 colours takes
        // entry 2.
        const RGBQUAD& q = table[value % static_cast<DWORD>(colours)];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return value & 0x00FFFFFF;
}

void DrawPatternCell(HDC dc, const RECT& area, const PatternPixels& pixels, COLORREF foreground, COLORREF background)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{.header = dibutil::InfoHeader(kPatternSide, kPatternSide, 8, 2), .colours = {}};
    info.header.biSizeImage = sizeof(PatternPixels);
    // RGBQUAD stores blue first. Entry 0 is the foreground because a clear pixel is the index 0.
    info.colours[0] = RGBQUAD{GetBValue(foreground), GetGValue(foreground), GetRValue(foreground), 0};
    info.colours[1] = RGBQUAD{GetBValue(background), GetGValue(background), GetRValue(background), 0};
    PatternPixels bits = pixels;
    // In an area from 0 to 40 the cell starts at (0 + 40 - 32) / 2 = 4, and the frame lies one
    // pixel outside it.
    const int x = (area.left + area.right - kPatternSide) / 2, y = (area.top + area.bottom - kPatternSide) / 2;
    DrawDib(dc, &info.header, reinterpret_cast<char*>(bits.data()), x, y);
    const RECT frame{x - 1, y - 1, x + kPatternSide + 1, y + kPatternSide + 1};
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

} // namespace dlg
