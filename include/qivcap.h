// QIVCAP, screen capture: pictures of the active window, its client area, the window under the mouse, the whole
// screen or a rectangle as images of the image memory manager; a rubber band dragged anywhere on the screen; the
// "Snapped Image Options" dialog; and conversions between device-dependent bitmaps, packed DIBs and palettes.
//
// Ownership: every image, DIB, bitmap and palette returned belongs to the caller.
#pragma once

#include <windows.h>

#include "qivcvt.h"

// Capture modes (first argument of QIV_CAP_DOCAPTURE).
inline constexpr WORD CAPMODE_WINDOW = 11;      // the active window, frame included
inline constexpr WORD CAPMODE_CLIENT = 12;      // the client area of the active window
inline constexpr WORD CAPMODE_UNDERCURSOR = 13; // the window under the mouse cursor
inline constexpr WORD CAPMODE_SCREEN = 14;      // the whole screen
inline constexpr WORD CAPMODE_RECT = 15;        // the screen rectangle the caller passes

// Cursors drawn into the picture when the mouse lies inside the captured rectangle; any other code draws none.
inline constexpr WORD CAPCUR_CURRENT = 22;
inline constexpr WORD CAPCUR_ARROW = 23;
inline constexpr WORD CAPCUR_UPARROW = 24;
inline constexpr WORD CAPCUR_CROSS = 25;
inline constexpr WORD CAPCUR_WAIT = 26;
inline constexpr WORD CAPCUR_IBEAM = 27;

// Snapped-image types: the conversion chosen in the options dialog, which the caller carries out.
inline constexpr WORD SNAP_NOCONVERT = 31;
inline constexpr WORD SNAP_BW = 32;
inline constexpr WORD SNAP_GRAY = 33;
inline constexpr WORD SNAP_INDEX16 = 34;
inline constexpr WORD SNAP_INDEX256 = 35;
inline constexpr WORD SNAP_RGB24 = 36;

// Resources: dialog 101 "Snapped Image Options" and its controls; the type names are strings 500 to 505.
inline constexpr WORD CAP_DLG_SNAPPEDIMAGE = 101;
inline constexpr WORD IDC_CAP_RESGROUP = 200;
inline constexpr WORD IDC_CAP_SCREENRES = 201;
inline constexpr WORD IDC_CAP_USERRES = 202;
inline constexpr WORD IDC_CAP_DPIEDIT = 203;
inline constexpr WORD IDC_CAP_DPISPIN = 204;
inline constexpr WORD IDC_CAP_CONVGROUP = 205;
inline constexpr WORD IDC_CAP_TYPELIST = 206;
inline constexpr WORD IDC_CAP_OPTIONS = 207;
inline constexpr WORD IDC_CAP_SCREENDPI = 208;
inline constexpr WORD IDS_CAP_TYPE0 = 500;
inline constexpr WORD IDS_CAP_DPIFORMAT = 510; // "%d dpi"

extern "C" {

// A new image of the area that mode names (rect: the screen rectangle, for CAPMODE_RECT only), with dpi as both
// resolutions and the cursor of cursorCode drawn in. -1 on any failure, after common message 16.
MHANDLE QIV_CAP_DOCAPTURE(WORD mode, WORD cursorCode, WORD dpi, RECT* rect);

// Lets the user drag a rectangle anywhere on the screen with the left button (the mouse captured for hwnd);
// out receives it in screen coordinates, ordered. Only mouse messages are taken while it runs.
void QIV_CAP_RUBBERBANDSCREEN(HWND hwnd, RECT* out);

// The "Snapped Image Options" dialog: the resolution given to captured images and the conversion to apply.
// 1 after OK (the three values rewritten), 0 after Cancel, for a null pointer or when it cannot be made.
BOOL QIV_CAP_DLGSNAPPEDIMAGE(HWND owner, WORD* dpi, WORD* type, CVTOPTIONS* options);
BOOL SNAPPEDIMAGEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A palette of the packed DIB's colour table (40- or 12-byte header); 0 when it has none or on failure.
HPALETTE QIV_CAP_CREATEDIBPALETTE(HGLOBAL dib);
// A device-dependent bitmap of the packed DIB, through palette when it is not 0; 0 on failure.
HBITMAP QIV_CAP_DIBTOBITMAP(HGLOBAL dib, HPALETTE palette);
// A packed DIB of the bitmap (its own depth up to 8 bits, through palette or the stock default palette when 0;
// deeper bitmaps become 24 bits); 0 on failure.
HGLOBAL QIV_CAP_BITMAPTODIB(HBITMAP bitmap, HPALETTE palette);
// A packed DIB of the bitmap: 24 bits for a bitmap deeper than 8 bits, else its own depth; 0 on failure.
HGLOBAL QIV_CAP_HIBITMAPTODIB(HBITMAP bitmap);
// A palette of explicit system-palette entries for displays of up to 8 bits; 0 for deeper displays.
HPALETTE QIV_CAP_GETSYSTEMPALETTE();

// The subclass of the dialog's number field: drops typed characters other than digits and control characters.
LRESULT EDITINTSUBCLASS(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
