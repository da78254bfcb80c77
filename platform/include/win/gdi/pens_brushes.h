// Pens and brushes: their styles, hatches and logical records, and the calls that make them.
#pragma once

#include "win/types.h"

#pragma pack(push, 2)
struct LOGPEN {
    WORD lopnStyle;    // PS_*
    POINT16 lopnWidth; // x is the width; y is unused
    COLORREF lopnColor;
};
static_assert(sizeof(LOGPEN) == 10);

struct LOGBRUSH {
    WORD lbStyle;         // BS_*
    COLORREF lbColor;     // for BS_DIBPATTERN: DIB_RGB_COLORS or DIB_PAL_COLORS
    std::int16_t lbHatch; // HS_* for BS_HATCHED; the bitmap (BS_PATTERN) or packed-DIB global handle (BS_DIBPATTERN)
};
#pragma pack(pop)
static_assert(sizeof(LOGBRUSH) == 8);

// Pen styles. Dotted and dashed styles are drawn only by one-pixel pens; wider pens draw solid.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
inline constexpr int BS_SOLID = 0;
inline constexpr int BS_NULL = 1;
inline constexpr int BS_HATCHED = 2;
inline constexpr int BS_PATTERN = 3;
inline constexpr int BS_DIBPATTERN = 5;
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;

extern "C" {

// Pens and brushes. A width of 0 or 1 is one pixel. A pattern brush copies the bitmap (8 x 8 is used; a
// monochrome pattern takes the text colour for 0 bits and the background colour for 1 bits).
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP pattern);
// packedDib: a global block holding a BITMAPINFO and bits; the brush keeps a copy.
HBRUSH CreateDIBPatternBrush(HGLOBAL packedDib, UINT colorUse);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

} // extern "C"
