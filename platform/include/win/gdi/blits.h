// Bit-block transfers and the ternary raster operations they apply; scrolling the pixels of a context.
#pragma once

#include "win/types.h"

// Raster operations of BitBlt, StretchBlt, PatBlt and StretchDIBits. Every ROP3 code (the 256 boolean functions of
// destination, source and pattern; bits 16..23 are the function's truth table) is accepted.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

extern "C" {

// Bit-block transfers. PatBlt combines the brush with the destination; BitBlt and StretchBlt also take a source
// context (null when the operation does not use one). A negative width or height of StretchBlt mirrors.
// Monochrome to colour: 0 bits take the destination's text colour, 1 bits its background colour; colour to
// monochrome: pixels of the source's background colour become 1, all others 0.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC source, int xSource, int ySource, int widthSource,
                int heightSource, DWORD rop);

// Scrolls the scroll rectangle's pixels within the clip rectangle by (dx, dy); the area they uncover is given
// as a region (updateRegion, when not null, is set to it) and as its bounding rectangle.
BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN updateRegion, RECT* update);

} // extern "C"
