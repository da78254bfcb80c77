// Window placement and rectangle arithmetic for the suite's dialogs.
#include "qivmisc.h"

#include <cstdlib>
#include <utility>

extern "C" void QIV_MISC_CENTERDIALOG(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    const HDC dc = GetDC(hwnd);
    const int screenWidth = GetDeviceCaps(dc, HORZRES), screenHeight = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(hwnd, dc);
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    MoveWindow(hwnd, (screenWidth - width) / 2, (screenHeight - height) / 2, width, height, FALSE);
}

extern "C" HWND QIV_MISC_RECTSCREENTOPARENT(HWND hwnd, RECT* rc)
{
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
        return {};
    const HWND parent = GetParent(hwnd);
    if (rc) {
        POINT a{rc->left, rc->top}, b{rc->right, rc->bottom};
        ScreenToClient(parent, &a);
        ScreenToClient(parent, &b);
        *rc = {a.x, a.y, b.x, b.y};
    }
    return parent;
}

extern "C" HWND QIV_MISC_GETWINDOWPOSITION(HWND hwnd, RECT* rc)
{
    if (rc)
        GetWindowRect(hwnd, rc);
    return QIV_MISC_RECTSCREENTOPARENT(hwnd, rc);
}

extern "C" HWND QIV_MISC_GETTOPPARENT(HWND hwnd)
{
    HWND parent = GetParent(hwnd);
    if (!parent)
        return {};
    while (const HWND up = GetParent(parent))
        parent = up;
    return parent;
}

extern "C" int QIV_MISC_RECTWIDTH(const RECT* rc)
{
    return rc ? std::abs(rc->right - rc->left) : 0;
}

extern "C" int QIV_MISC_RECTHEIGHT(const RECT* rc)
{
    return rc ? std::abs(rc->bottom - rc->top) : 0;
}

extern "C" void QIV_MISC_CHECKRECT(RECT* dst, const RECT* src)
{
    if (!dst || !src)
        return;
    RECT r = *src;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    *dst = r;
}
