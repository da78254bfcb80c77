// The exports of a display driver, by ordinal the same in every driver: those it shares with the display manager
// (qivdsp_exports.h) and its own. Every failure is told by the result alone: no entry shows a message.
#pragma once

#include <qivdsp_exports.h>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD dataSegment, LPSTR commandLine);
int WEP(int nExitType);

DWORD QIV_DSP_HANDLETODEVICE(MHANDLE hImage, int xSrc, int ySrc, int cx, int cy, int nZoom, WORD wType, char* lpDither,
                             HGLOBAL hOverlay);
}
