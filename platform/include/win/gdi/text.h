// Text output: alignment and spacing, extents, TextOut, ExtTextOut, tabbed text and DrawText's formatting.
#pragma once

#include "win/types.h"

// Text alignment (SetTextAlign) and ExtTextOut options.
inline constexpr UINT TA_UPDATECP = 1;
inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_BOTTOM = 8;
inline constexpr UINT TA_BASELINE = 24;
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_WORDBREAK = 0x0010;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_EXPANDTABS = 0x0040;
inline constexpr UINT DT_TABSTOP = 0x0080;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_EXTERNALLEADING = 0x0200;
inline constexpr UINT DT_CALCRECT = 0x0400;
inline constexpr UINT DT_NOPREFIX = 0x0800;

extern "C" {

// Text
UINT SetTextAlign(HDC hdc, UINT align);
int SetTextCharacterExtra(HDC hdc, int extra);
int SetTextJustification(HDC hdc, int breakExtra, int breakCount);
// The extent of the first count bytes of text: width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size);

// Text is UTF-8 (bytes that are not UTF-8 count as Windows-1252); count is in bytes. It is drawn in the text colour,
// one bit deep (never smoothed), whatever the raster operation; in OPAQUE mode its cell gets the background colour.
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
// options: ETO_OPAQUE fills rect with the background colour, ETO_CLIPPED clips the text to rect. dx, when not
// null, gives the advance of every character.
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int* dx);
// Formats text within rect (DT_*); a count of -1 means up to the terminating zero. "&" marks the next character
// as a mnemonic (underlined; "&&" is an ampersand) unless DT_NOPREFIX. Returns the height of the text drawn;
// DT_CALCRECT only measures, setting rect's right and bottom edges.
int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format);

} // extern "C"
