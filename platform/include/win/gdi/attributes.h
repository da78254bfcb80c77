// The attributes of a context that drawing reads: binary raster operations, background, polygon fill and
// stretch modes, colours and the brush origin.
#pragma once

#include "win/types.h"

// Binary raster operations of pens and brushes (SetROP2).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_WHITE = 16;

// Background modes.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Polygon fill modes.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stretch modes.
inline constexpr int BLACKONWHITE = 1; // AND the rows and columns that meet (keeps black)
inline constexpr int WHITEONBLACK = 2; // OR them (keeps white)
inline constexpr int COLORONCOLOR = 3; // drop them

extern "C" {

// Attributes. Each Set returns the previous value.
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
int SetROP2(HDC hdc, int mode);
int SetPolyFillMode(HDC hdc, int mode);
int SetStretchBltMode(HDC hdc, int mode);
DWORD SetBrushOrg(HDC hdc, int x, int y); // previous origin, packed
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous);
COLORREF GetNearestColor(HDC hdc, COLORREF color);

} // extern "C"
