// The nine two-colour fill patterns (bitmaps 1040 to 1048) and the drawing of a 32 x 32 pattern cell in two
// colours, shared by Selection Fill, Pattern and the colour buttons.
#pragma once

#include <windows.h>

#include <array>

namespace dlg {

inline constexpr WORD IDB_PATTERN0 = 1040;
inline constexpr int kPatternCount = 9;
inline constexpr int kPatternSide = 32; // a pattern is square
inline constexpr std::size_t kPatternPixels = std::size_t{kPatternSide} * kPatternSide;
// Rows of 4 bytes, bottom row first, MSB leftmost.
using PatternBits = std::array<BYTE, kPatternPixels / 8>;
// One byte a pixel, bottom row first: 1 background, 0 foreground.
using PatternPixels = std::array<BYTE, kPatternPixels>;

// The stored bits of pattern n (all clear when the bitmap cannot be read).
PatternBits LoadPattern(int n);
PatternPixels Expand(const PatternBits& bits);
PatternBits Pack(const PatternPixels& pixels);

// An RGB colour of a fill value: a palette index into table (when there is one) or 0x00BBGGRR.
COLORREF FillColour(DWORD value, const RGBQUAD* table, int colours);

// Draws the pattern 32 x 32 centred in the rectangle, foreground where a bit is clear, framed in black.
void DrawPatternCell(HDC dc, const RECT& area, const PatternPixels& pixels, COLORREF foreground, COLORREF background);

} // namespace dlg
