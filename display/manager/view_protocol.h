// What the image view and the metafile view answer alike: the callback, scrolling, zoom, the fit search, the
// coordinate conversions, and the messages they pass on. A view's state is DSPVIEWINFO or DSPMTFVIEWINFO;
// `bounds` is the picture in the view's image coordinates ((0, 0, width, height) for an image).
#pragma once

#include "manager.h"

#include <algorithm>

namespace dspms {

// The result holds pointers into v, so it must not outlive the lock that keeps v in place; callers
// build it afresh for each call.
template <class Info>
ScrollState ScrollingOf(Info& v)
{
    return {&v.bSizing, &v.bHScroll, &v.bVScroll, &v.xScroll, &v.yScroll, v.nZoom, v.wWidth, v.wHeight, v.wViewFlags};
}

// Needed when the zoom changes but the window does not, since no WM_SIZE arrives then to lay the
// view out again.
template <class Info>
void RelayoutView(HWND hwnd, Info& v)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    LayOut(hwnd, ScrollingOf(v), client.right, client.bottom);
}

// Client to image coordinates and back, for a picture whose image coordinates start at `origin`.
template <class Info>
void ClientToImage(const Info& v, POINT origin, int& x, int& y)
{
    // The scroll position and the origin are in image units, so the client value is converted
    // first and they are added after. A client x that converts to 20, with xScroll 10 and origin.x
    // 5, gives image x 35.
    x = QIV_MISC_ZAMODE(v.nZoom, x) + v.xScroll + origin.x;
    y = QIV_MISC_ZAMODE(v.nZoom, y) + v.yScroll + origin.y;
}

template <class Info>
void ImageToClient(const Info& v, POINT origin, int& x, int& y)
{
    // Undoes ClientToImage in reverse order: 35 - 5 - 10 gives 20, and that is then scaled.
    x = QIV_MISC_AZMODE(v.nZoom, x - origin.x - v.xScroll);
    y = QIV_MISC_AZMODE(v.nZoom, y - origin.y - v.yScroll);
}

inline void ClampInto(const RECT& bounds, POINT& p)
{
    // The right and bottom edges are allowed results: in (0, 0, 100, 50) the point (120, -3)
    // becomes (100, 0), which DSPV_PTINIMAGE still counts as outside. The std::max keeps the
    // limits in order for an inverted rectangle, as std::clamp requires.
    p.x = std::clamp(p.x, bounds.left, std::max(bounds.left, bounds.right));
    p.y = std::clamp(p.y, bounds.top, std::max(bounds.top, bounds.bottom));
}

// Answers the requests both views share; false for the others.
template <class Info>
bool CommonRequest(HWND hwnd, Info& v, const RECT& bounds, WPARAM request, LPARAM lParam, LRESULT& result)
{
    // Two readings of the same lParam; the request decides which one applies, and the cases test
    // it for null before using it.
    auto* point = reinterpret_cast<POINT*>(lParam);
    auto* rect = reinterpret_cast<RECT*>(lParam);
    const POINT origin{bounds.left, bounds.top};
    result = 0;
    switch (request) {
    case DSPV_SETCALLBACK:
        // The previous callback is returned, so the caller can chain to it or put it back.
        result = reinterpret_cast<LRESULT>(v.lpfnCallback);
        v.lpfnCallback = reinterpret_cast<WNDPROC>(lParam);
        return true;
    case DSPV_GETCALLBACK: result = reinterpret_cast<LRESULT>(v.lpfnCallback); return true;
    case DSPV_SETSCROLL:
        result = static_cast<LRESULT>(SetScroll(hwnd, ScrollingOf(v), static_cast<DWORD>(lParam)));
        return true;
    case DSPV_GETSCROLL:
        result = static_cast<LRESULT>(MAKELONG(static_cast<WORD>(v.xScroll), static_cast<WORD>(v.yScroll)));
        return true;
    case DSPV_SETZOOM: {
        // The zoom travels as a 16-bit word and is signed here, so 0xFFFE arrives as -2.
        const short zoom = static_cast<short>(LOWORD(lParam));
        result = v.nZoom;
        if (zoom != v.nZoom) {
            // The new zoom must be stored before the layout, which reads it from v.
            v.nZoom = zoom;
            RelayoutView(hwnd, v);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return true;
    }
    case DSPV_GETZOOM: result = v.nZoom; return true;
    case DSPV_FITZOOM:
        // The rectangle is both input and output: it brings the area to fit into and takes back
        // the window found, cut to that area. Without it the result stays 0.
        if (rect) {
            RECT current{};
            QIV_MISC_GETWINDOWPOSITION(hwnd, &current);
            const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
            const FitResult fit = FitSearch(v.wWidth, v.wHeight, *rect, style, current, false, false);
            RECT found{};
            IntersectRect(&found, &fit.window, rect);
            *rect = found;
            result = fit.zoom;
        }
        return true;
    case DSPV_PTINIMAGE:
        result = point && point->x >= bounds.left && point->x < bounds.right && point->y >= bounds.top &&
                 point->y < bounds.bottom;
        return true;
    case DSPV_CLAMPPOINT:
        if (point)
            ClampInto(bounds, *point);
        return true;
    case DSPV_CLIENTTOIMAGEPT:
        if (point)
            ClientToImage(v, origin, point->x, point->y);
        return true;
    case DSPV_IMAGETOCLIENTPT:
        if (point)
            ImageToClient(v, origin, point->x, point->y);
        return true;
    case DSPV_CLIENTTOIMAGERECT:
        if (rect) {
            ClientToImage(v, origin, rect->left, rect->top);
            ClientToImage(v, origin, rect->right, rect->bottom);
        }
        return true;
    case DSPV_IMAGETOCLIENTRECT:
        if (rect) {
            ImageToClient(v, origin, rect->left, rect->top);
            ImageToClient(v, origin, rect->right, rect->bottom);
        }
        return true;
    // The caller handles its own requests after this; result is already 0.
    default: return false;
    }
}

template <class Info>
LRESULT OnViewScroll(HWND hwnd, bool horizontal, WPARAM code, LPARAM lParam)
{
    // The state stays locked during the call, because ScrollingOf points into it.
    const LockedState<Info> v(hwnd);
    if (v)
        OnScrollBar(hwnd, ScrollingOf(*v), horizontal, code, static_cast<short>(LOWORD(lParam)));
    return 0;
}

template <class Info>
LRESULT OnViewSize(HWND hwnd, LPARAM lParam)
{
    // A WM_SIZE that comes before the view has its state is ignored.
    const LockedState<Info> v(hwnd);
    if (v)
        LayOut(hwnd, ScrollingOf(*v), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// Messages a view does not handle go to its owner's callback while a picture is shown.
template <class Info>
LRESULT PassToCallback(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lock ends with the if statement, so the callback runs with the state unlocked by this
    // function and can send the view requests that lock it again.
    WNDPROC callback = nullptr;
    if (const LockedState<Info> v(hwnd); v)
        callback = v->lpfnCallback;
    return callback ? callback(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace dspms
