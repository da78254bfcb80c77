// The default procedure that gives every dialog of the suite its light-gray look.
#include "misc.h"

namespace {

constexpr COLORREF kLightGray = 0x02C0C0C0;

HBRUSH g_brush{};

// The face takes the nearest colour the screen has to the light gray, solid: on a screen without that gray a mix
// of dots would lie behind every label.
HBRUSH Brush(HDC dc)
{
    if (!g_brush)
        g_brush = CreateSolidBrush(GetNearestColor(dc, kLightGray));
    return g_brush;
}

BOOL OnEraseBackground(HWND dialog, HDC dc)
{
    RECT rc{};
    GetClientRect(dialog, &rc);
    const int saved = SaveDC(dc);
    UnrealizeObject(Brush(dc));
    FillRect(dc, &rc, Brush(dc));
    RestoreDC(dc, saved);
    return TRUE;
}

BOOL OnControlColor(HDC dc, WORD type)
{
    if (type != CTLCOLOR_BTN && type != CTLCOLOR_DLG && type != CTLCOLOR_STATIC)
        return FALSE;
    SetBkColor(dc, kLightGray);
    return static_cast<BOOL>(Brush(dc).value());
}

BOOL OnSize(HWND dialog)
{
    RECT rc{};
    GetClientRect(dialog, &rc);
    const RECT right{rc.right - 6, 0, rc.right, rc.bottom};
    const RECT bottom{0, rc.bottom - 6, rc.right, rc.bottom};
    InvalidateRect(dialog, &right, TRUE);
    InvalidateRect(dialog, &bottom, TRUE);
    return TRUE;
}

BOOL OnNcDestroy()
{
    if (g_brush) {
        DeleteObject(g_brush);
        g_brush = HBRUSH{};
    }
    return FALSE;
}

} // namespace

extern "C" BOOL QIV_MISC_MYDEFDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return OnEraseBackground(dialog, HDC(static_cast<WORD>(wParam)));
    case WM_CTLCOLOR: return OnControlColor(HDC(static_cast<WORD>(wParam)), HIWORD(static_cast<DWORD>(lParam)));
    case WM_SIZE: return OnSize(dialog);
    case WM_NCDESTROY: return OnNcDestroy();
    default: return FALSE;
    }
}
