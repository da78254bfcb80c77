// Device-dependent bitmaps: their description and bits, and the calls that make them.
#pragma once

#include "win/types.h"

// A bitmap's description as GetObject gives it. bmBits is null for GDI's own bitmaps.
struct BITMAP {
    int bmType; // 0
    int bmWidth;
    int bmHeight;
    int bmWidthBytes; // bytes of one row in GetBitmapBits' layout: even, top-down
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
};

extern "C" {

// Device-dependent bitmaps. Bits are in rows of an even number of bytes, top-down, planes after each other.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A bitmap of the context's format (a memory context with a monochrome bitmap gives monochrome).
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD size, const void* bits);

} // extern "C"
