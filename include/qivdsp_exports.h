// The drawing and palette entries that every display driver exports and that the display manager exports again
// under the same names, forwarding them to the driver it loaded. Programs call them in the manager; a driver
// itself is reached only by ordinal (see qivdsp.h for the types to bind them to).
#pragma once

#include "qivdsp.h"

extern "C" {
HPALETTE QIV_DSP_GETHANDLEPALETTE(MHANDLE hImage, int nType);
int QIV_DSP_HANDLETODISPLAY(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy, int nZoom,
                            WORD wType, char* lpDither);
HPALETTE QIV_DSP_GETDIBPALETTE(BITMAPINFOHEADER* lpbi, int nType);
int QIV_DSP_DIBTODISPLAY(HDC hdc, BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int xDst, int yDst, int cx,
                         int cy, int nZoom, WORD wType, char* lpDither);
int QIV_DSP_GETDSPMSSTATUS(int nStatus);
int QIV_DSP_SETDSPMSSTATUS(int nStatus, int nValue);
DWORD QIV_DSP_DIBTODEVICE(BITMAPINFOHEADER* lpbi, char* lpBits, int xSrc, int ySrc, int cx, int cy, int nZoom,
                          WORD wType, char* lpDither);
int QIV_DSP_FHANDLETODISPLAY(HDC hdc, MHANDLE hImage, int xSrc, int ySrc, int xDst, int yDst, int cx, int cy, int nZoom,
                             WORD wType, char* lpDither, HGLOBAL hOverlay);
int QIV_DSP_MHANDLETODISPLAY(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD wType, char* lpDither,
                             int xOffset, int yOffset, COLORREF rgbBack, MHANDLE hImage, MHANDLE hFloat);
int QIV_DSP_GAMMAMAPPING(int nEntries, PALETTEENTRY* lppe);
int QIV_DSP_MHANDLETOMHANDLE(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest, MHANDLE hImage,
                             MHANDLE hFloat);
int QIV_DSP_MULTIMHANDLETODISPLAY(HDC hdc, int left, int top, int right, int bottom, int nZoom, WORD wType,
                                  char* lpDither, int xOffset, int yOffset, HPALETTE hPal, COLORREF rgbBack,
                                  MHANDLE* lphImages);
int QIV_DSP_MULTIMHANDLETOMHANDLE(int left, int top, int right, int bottom, COLORREF rgbBack, MHANDLE hDest,
                                  MHANDLE* lphImages);
}
