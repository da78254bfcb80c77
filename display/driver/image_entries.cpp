// The image entries: a part of an MHANDLE image, with an overlay on top, composed at the zoom into one output
// DIB that is drawn or returned; and the banded and image-destination compositions of layered images.
#include "entries.h"

extern "C" DWORD QIV_DSP_HANDLETODEVICE(MHANDLE, int, int, int, int, int, WORD, char*, HGLOBAL)
{
    return 0;
}

extern "C" int QIV_DSP_FHANDLETODISPLAY(HDC, MHANDLE, int, int, int, int, int, int, int, WORD, char*, HGLOBAL)
{
    return 0;
}

extern "C" int QIV_DSP_HANDLETODISPLAY(HDC, MHANDLE, int, int, int, int, int, int, int, WORD, char*)
{
    return 0;
}

extern "C" int QIV_DSP_MHANDLETODISPLAY(HDC, int, int, int, int, int, WORD, char*, int, int, COLORREF, MHANDLE, MHANDLE)
{
    return 0;
}

extern "C" int QIV_DSP_MULTIMHANDLETODISPLAY(HDC, int, int, int, int, int, WORD, char*, int, int, HPALETTE, COLORREF,
                                             MHANDLE*)
{
    return 0;
}

extern "C" int QIV_DSP_MHANDLETOMHANDLE(int, int, int, int, COLORREF, MHANDLE, MHANDLE, MHANDLE)
{
    return 0;
}

extern "C" int QIV_DSP_MULTIMHANDLETOMHANDLE(int, int, int, int, COLORREF, MHANDLE, MHANDLE*)
{
    return 0;
}
