// Device contexts: making and freeing them, saving and restoring their state, and what their device can do
// (GetDeviceCaps and the values it gives).
#pragma once

#include "win/types.h"

// Device capability indexes (GetDeviceCaps).
inline constexpr int DRIVERVERSION = 0;
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4; // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8; // pixels
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMBRUSHES = 16;
inline constexpr int NUMPENS = 18;
inline constexpr int NUMMARKERS = 20;
inline constexpr int NUMFONTS = 22;
inline constexpr int NUMCOLORS = 24;
inline constexpr int PDEVICESIZE = 26;
inline constexpr int CURVECAPS = 28;
inline constexpr int LINECAPS = 30;
inline constexpr int POLYGONALCAPS = 32;
inline constexpr int TEXTCAPS = 34;
inline constexpr int CLIPCAPS = 36;
inline constexpr int RASTERCAPS = 38;
inline constexpr int ASPECTX = 40;
inline constexpr int ASPECTY = 42;
inline constexpr int ASPECTXY = 44;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104; // entries of the system palette (palette devices only)
inline constexpr int NUMRESERVED = 106; // of them, the static colours
inline constexpr int COLORRES = 108;    // bits of colour a palette entry resolves

// TECHNOLOGY values.
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;
inline constexpr int DT_METAFILE = 5;

// RASTERCAPS bits.
inline constexpr int RC_BITBLT = 0x0001;
inline constexpr int RC_BITMAP64 = 0x0008;
inline constexpr int RC_GDI20_OUTPUT = 0x0010;
inline constexpr int RC_DI_BITMAP = 0x0080;
inline constexpr int RC_PALETTE = 0x0100;
inline constexpr int RC_DIBTODEV = 0x0200;
inline constexpr int RC_BIGFONT = 0x0400;
inline constexpr int RC_STRETCHBLT = 0x0800;
inline constexpr int RC_FLOODFILL = 0x1000;
inline constexpr int RC_STRETCHDIB = 0x2000;

// CURVECAPS, LINECAPS, POLYGONALCAPS, TEXTCAPS, CLIPCAPS bits.
inline constexpr int CC_CIRCLES = 0x0001;
inline constexpr int CC_PIE = 0x0002;
inline constexpr int CC_CHORD = 0x0004;
inline constexpr int CC_ELLIPSES = 0x0008;
inline constexpr int CC_WIDE = 0x0010;
inline constexpr int CC_STYLED = 0x0020;
inline constexpr int CC_INTERIORS = 0x0080;
inline constexpr int CC_ROUNDRECT = 0x0100;
inline constexpr int LC_POLYLINE = 0x0002;
inline constexpr int LC_WIDE = 0x0010;
inline constexpr int LC_STYLED = 0x0020;
inline constexpr int LC_INTERIORS = 0x0080;
inline constexpr int PC_POLYGON = 0x0001;
inline constexpr int PC_RECTANGLE = 0x0002;
inline constexpr int PC_WINDPOLYGON = 0x0004;
inline constexpr int PC_SCANLINE = 0x0008;
inline constexpr int PC_WIDE = 0x0010;
inline constexpr int PC_STYLED = 0x0020;
inline constexpr int PC_INTERIORS = 0x0080;
inline constexpr int TC_CP_STROKE = 0x0004;
inline constexpr int TC_CR_90 = 0x0008;
inline constexpr int TC_IA_ABLE = 0x0400;
inline constexpr int TC_UA_ABLE = 0x0800;
inline constexpr int TC_SO_ABLE = 0x1000;
inline constexpr int TC_RA_ABLE = 0x2000;
inline constexpr int CP_RECTANGLE = 1;

extern "C" {

// Device contexts. CreateDC("DISPLAY", ...) makes a context on the whole screen; other drivers name printers
// (WIN.INI [devices]), whose initialisation data is a DEVMODE or null. CreateIC makes an information context:
// it answers questions (GetDeviceCaps, GetTextMetrics, ...) but draws nothing. CreateCompatibleDC(null) or of a
// context makes a memory context with a 1 x 1 monochrome bitmap selected; select a bitmap to draw on it.
// DeleteDC frees a context made by these (a window's context is released with ReleaseDC).
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);
HDC CreateIC(LPCSTR driver, LPCSTR device, LPCSTR port, const void* initData);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);

// Saves the whole state (objects, colours, modes, mapping, clipping, position); returns the level (>= 1) or 0.
int SaveDC(HDC hdc);
// Restores level `saved` (or, when negative, that many levels back) and drops the levels above it.
BOOL RestoreDC(HDC hdc, int saved);
int GetDeviceCaps(HDC hdc, int index);

} // extern "C"
