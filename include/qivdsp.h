// The display drivers QIVD256, QIVD16, QIVDMONO and QIVD16M: one interface, one source, a driver per screen class.
// A driver turns images of the image memory manager and packed DIBs into device pictures at an integer zoom,
// through three gamma tables and an ordered dither into the screen's palette, and builds the palettes that go
// with them. No program links against a driver: callers load the one that fits the screen with LoadLibrary and
// take its entries by ordinal with GetProcAddress, so the ordinals below are the interface.
#pragma once

#include "qivmms.h"

#include <windows.h>

#include <cstddef>

// Ordinals of the exports, the same in every driver.
inline constexpr int DSP_ORD_GETHANDLEPALETTE = 2;
inline constexpr int DSP_ORD_HANDLETODISPLAY = 3;
inline constexpr int DSP_ORD_GETDIBPALETTE = 4;
inline constexpr int DSP_ORD_DIBTODISPLAY = 5;
inline constexpr int DSP_ORD_GETDSPMSSTATUS = 6;
inline constexpr int DSP_ORD_SETDSPMSSTATUS = 7;
inline constexpr int DSP_ORD_DIBTODEVICE = 8;
inline constexpr int DSP_ORD_HANDLETODEVICE = 9;
inline constexpr int DSP_ORD_FHANDLETODISPLAY = 10;
inline constexpr int DSP_ORD_MHANDLETODISPLAY = 11;
inline constexpr int DSP_ORD_GAMMAMAPPING = 12;
inline constexpr int DSP_ORD_MHANDLETOMHANDLE = 13;
inline constexpr int DSP_ORD_MULTIMHANDLETODISPLAY = 14;
inline constexpr int DSP_ORD_MULTIMHANDLETOMHANDLE = 15;

// Status values of QIV_DSP_GETDSPMSSTATUS and QIV_DSP_SETDSPMSSTATUS.
inline constexpr int DSP_STATUS_GAMMARED = 1;   // gamma x 100, 200 at load
inline constexpr int DSP_STATUS_GAMMAGREEN = 2; // likewise
inline constexpr int DSP_STATUS_GAMMABLUE = 3;  // likewise
inline constexpr int DSP_STATUS_THRESHOLD = 10; // black/white threshold in percent, 50 at load
inline constexpr int DSP_STATUS_DITHER = 11;    // halftone matrix 0 to 4, 0 at load

// Halftone matrices (DSP_STATUS_DITHER).
// The same four matrices as the colour conversion's halftone patterns; one definition serves both headers.
#ifndef PICTORIX_HALFTONE_PATTERNS
#define PICTORIX_HALFTONE_PATTERNS
inline constexpr WORD HT_ORDERED = 0;
inline constexpr WORD HT_DOTDIFF1 = 1;
inline constexpr WORD HT_DOTDIFF2 = 2;
inline constexpr WORD HT_ERRBOUNDS = 3;
#endif
inline constexpr int DSP_DITHER_CUSTOM = 4; // the 64 bytes last passed as lpDither

// Screen classes.
inline constexpr WORD DSP_CLASS_MONO = 0;
inline constexpr WORD DSP_CLASS_16 = 1;
inline constexpr WORD DSP_CLASS_256 = 2;
inline constexpr WORD DSP_CLASS_TRUECOLOR = 3;

// Palette and rendering types (wType, nType).
inline constexpr WORD DSP_PAL_DEFAULT = 0;
inline constexpr WORD DSP_PAL_BW = 1;
inline constexpr WORD DSP_PAL_STANDARD = 2;
inline constexpr WORD DSP_PAL_IMAGE = 4;

// Resources of every driver module. Bitmaps 10 and 11 are the tools-box pictures (55 x 300 and 55 x 273), which
// the main program loads from the driver it keeps loaded; the palette tables are of type "PalTab" (RGBQUAD
// entries): the 216-colour cube in the 256-colour and true-colour drivers, the 16 standard colours in the
// 16-colour driver, none in the monochrome one.
inline constexpr WORD IDB_TOOLBOX = 10;
inline constexpr WORD IDB_TOOLBOXDOWN = 11;
#define DSP_RT_PALTAB "PalTab"
inline constexpr WORD IDP_PAL666 = 666;
inline constexpr WORD IDP_PAL222 = 222;

// Operations of the layers of a composition.
inline constexpr int DSP_OP_FILL = 0;
inline constexpr int DSP_OP_COPY = 1;
inline constexpr int DSP_OP_BLEND = 2;
inline constexpr int DSP_OP_MASKCOPY = 3;
inline constexpr int DSP_OP_MASKBLEND = 4;
inline constexpr int DSP_OP_SOFTCOPY = 5;
inline constexpr int DSP_OP_SOFTBLEND = 6;
inline constexpr int DSP_OP_COLORMASK = 7;
inline constexpr int DSP_OP_COLORSOFT = 8;

// Rendering of 24-bit DIBs.
inline constexpr BYTE DSP_DIBMODE_NONE = 0;
inline constexpr BYTE DSP_DIBMODE_DITHER = 1;
inline constexpr BYTE DSP_DIBMODE_BW = 2;

// The overlay drawn over an image (the first 14 bytes of a global block whose handle is passed; only read during
// the call).
#pragma pack(push, 2)
struct DSPOVERLAY {
    MHANDLE hImage; // same stored depth as the drawn image
    short x;        // left edge in the drawn image's pixels, may be negative
    short y;
    WORD cx;
    WORD cy;
    short wOpacity; // percent, clamped to 0..100
};
#pragma pack(pop)
static_assert(sizeof(DSPOVERLAY) == 14);
static_assert(offsetof(DSPOVERLAY, x) == 4 && offsetof(DSPOVERLAY, wOpacity) == 12);

// The entries, as callers take them by ordinal.
using DSP_GETHANDLEPALETTE = HPALETTE (*)(MHANDLE hImage, int nType);
using DSP_HANDLETODISPLAY = int (*)(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy,
                                    int nZoom, WORD wType, char* lpDither);
using DSP_GETDIBPALETTE = HPALETTE (*)(BITMAPINFOHEADER* lpbi, int nType);
using DSP_DIBTODISPLAY = int (*)(HDC hdc, BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int xDst, int yDst,
                                 int cx, int cy, int nZoom, WORD wType, char* lpDither);
using DSP_GETDSPMSSTATUS = int (*)(int nStatus);
using DSP_SETDSPMSSTATUS = int (*)(int nStatus, int nValue);
using DSP_DIBTODEVICE = DWORD (*)(BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int cx, int cy, int nZoom,
                                  WORD wType, char* lpDither);
using DSP_HANDLETODEVICE = DWORD (*)(MHANDLE hImage, int xSrc, int ySrc, int cx, int cy, int nZoom, WORD wType,
                                     char* lpDither, HGLOBAL hOverlay);
using DSP_FHANDLETODISPLAY = int (*)(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy,
                                     int nZoom, WORD wType, char* lpDither, HGLOBAL hOverlay);
using DSP_MHANDLETODISPLAY = int (*)(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD wType,
                                     char* lpDither, int xOffset, int yOffset, COLORREF rgbBack, MHANDLE hImage,
                                     MHANDLE hFloat);
using DSP_GAMMAMAPPING = int (*)(int nEntries, PALETTEENTRY* lppe);
using DSP_MHANDLETOMHANDLE = int (*)(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                     MHANDLE hImage, MHANDLE hFloat);
using DSP_MULTIMHANDLETODISPLAY = int (*)(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD wType,
                                          char* lpDither, int xOffset, int yOffset, HPALETTE hPal, COLORREF rgbBack,
                                          MHANDLE* lphImages);
using DSP_MULTIMHANDLETOMHANDLE = int (*)(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                          MHANDLE* lphImages);
