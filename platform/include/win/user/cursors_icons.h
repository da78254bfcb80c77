// Cursors and icons: the stock ones, those of resources and those made from masks; and the bitmaps of
// resources.
#pragma once

#include "win/types.h"

// Stock cursors and icons: resource names that LoadCursor and LoadIcon take with a null instance.

inline const LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline const LPCSTR IDC_IBEAM = MAKEINTRESOURCE(32513);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCE(32514);
inline const LPCSTR IDC_CROSS = MAKEINTRESOURCE(32515);
inline const LPCSTR IDC_UPARROW = MAKEINTRESOURCE(32516);
inline const LPCSTR IDC_SIZE = MAKEINTRESOURCE(32640);
inline const LPCSTR IDC_ICON = MAKEINTRESOURCE(32641);
inline const LPCSTR IDC_SIZENWSE = MAKEINTRESOURCE(32642);
inline const LPCSTR IDC_SIZENESW = MAKEINTRESOURCE(32643);
inline const LPCSTR IDC_SIZEWE = MAKEINTRESOURCE(32644);
inline const LPCSTR IDC_SIZENS = MAKEINTRESOURCE(32645);

inline const LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline const LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline const LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline const LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);
inline const LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

extern "C" {

// Cursors
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The cursor's (or icon's) shape in the Windows 3.x layout, in a new moveable global block that the caller frees:
// xHotSpot, yHotSpot, cx, cy and cbWidth (16 bits each, cbWidth even), planes and bits per pixel (1 and 1); then
// the AND mask and the XOR mask, cy rows of cbWidth bytes each, most significant bit first. Transparent pixels
// have AND 1 and XOR 0; opaque ones AND 0 and XOR 1 for light, 0 for dark. 0 for a handle that names no cursor.
HGLOBAL GetCursorShape(HCURSOR cursor);
int ShowCursor(BOOL show);

// Icons
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// Bitmaps of the module's resources (also the system's when instance is null).
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);

} // extern "C"
