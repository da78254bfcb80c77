// What the capture library's files share: its instance and the frame drawn by the rubber band.
#pragma once

#include <windows.h>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD, LPSTR);
int WEP(int);
}

namespace cap {

extern HINSTANCE g_instance;

// The inverting frame with its "%dx%d" label; a second identical call erases it. Skipped for an empty rectangle.
void DrawBandFrame(HDC hdc, const RECT& rc);

// The number of colours of a packed DIB's header (40- or 12-byte): biClrUsed when set, else 2, 16 or 256 by
// depth, 0 above 8 bits.
int DibColours(const BITMAPINFOHEADER& bi);

} // namespace cap
