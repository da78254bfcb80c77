// Rubber-band and marching-ants rectangles of selections, and scrolling a window's client area.
#include "misc.h"
#include "textformat.h"

#include <utility>

namespace {

RECT Ordered(const RECT& rc)
{
    RECT r = rc;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

// Inverts the screen under the white pixels of a label drawn white on black.
void InvertLabel(HDC dc, const RECT& r, const char* label, int length)
{
    SIZE size{};
    GetTextExtentPoint(dc, label, length, &size);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateBitmap(size.cx, size.cy, 1, 1, nullptr);
    if (memory && bitmap) {
        const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        SetTextColor(memory, RGB(255, 255, 255));
        SetBkColor(memory, RGB(0, 0, 0));
        SetBkMode(memory, OPAQUE);
        TextOut(memory, 0, 0, label, length);
        BitBlt(dc, (r.left + r.right - size.cx) / 2, (r.top + r.bottom - size.cy) / 2, size.cx, size.cy, memory, 0, 0,
               SRCINVERT);
        SelectObject(memory, oldBitmap);
    }
    if (bitmap)
        DeleteObject(bitmap);
    if (memory)
        DeleteDC(memory);
}

} // namespace

extern "C" int QIV_MISC_DRAWSELECT(HDC dc, const RECT* rc, int w, int h)
{
    if (!rc)
        return 0;
    const RECT r = Ordered(*rc);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0)
        return 1;
    PatBlt(dc, r.left, r.top, width, 1, DSTINVERT);
    PatBlt(dc, r.left, r.top, 1, height, DSTINVERT);
    PatBlt(dc, r.right - 1, r.top, 1, height, DSTINVERT);
    PatBlt(dc, r.left, r.bottom - 1, width, 1, DSTINVERT);
    char label[32];
    const int length = textformat::FormatV(label, sizeof label, "%dx%d", w, h);
    InvertLabel(dc, r, label, length);
    return 1;
}

extern "C" int QIV_MISC_FLASHSELECT(HDC dc, const RECT* rc, int phase)
{
    if (!rc)
        return phase;
    RECT r = *rc;
    if (r.left >= r.right || r.top >= r.bottom) {
        ++r.right;
        ++r.bottom;
    }
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    int c = phase % 8;
    if (c < 0)
        c = 0;
    const int m = (-(r.right - c - r.left)) % 8;
    const int v = (((m & 7) * 3 + 3) / 4) & 7;

    const HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    const HGDIOBJ old = SelectObject(dc, pen);
    auto line = [dc](int x0, int y0, int x1, int y1) {
        MoveTo(dc, x0, y0);
        LineTo(dc, x1, y1);
    };
    line(r.left + c + 3, r.top, r.left - 1, r.top);
    line(r.left + c, r.top, r.right, r.top);
    line(r.right - 1, r.top + v + 2, r.right - 1, r.top - 1);
    line(r.right - 1, r.top + v, r.right - 1, r.bottom);
    line(r.left, r.top + v + 2, r.left, r.top - 1);
    line(r.left, r.top + v, r.left, r.bottom);
    line(r.left + c + 3, r.bottom - 1, r.left - 1, r.bottom - 1);
    line(r.left + c, r.bottom - 1, r.right, r.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(pen);
    return (c + 2) % 8;
}

extern "C" void QIV_MISC_SCROLLCLIENT(HWND hwnd, int dx, int dy)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    const HRGN clientRegion = CreateRectRgnIndirect(&client);
    const HRGN update = CreateRectRgn(0, 0, 0, 0);
    const HRGN work = CreateRectRgn(0, 0, 0, 0);
    if (clientRegion && update && work) {
        if (GetUpdateRgn(hwnd, update, FALSE) > NULLREGION) {
            ValidateRect(hwnd, nullptr);
            OffsetRgn(update, dx, dy);
            if (CombineRgn(work, update, clientRegion, RGN_AND) > NULLREGION)
                InvalidateRgn(hwnd, work, FALSE);
        }
        const HDC dc = GetDC(hwnd);
        const HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
        ScrollDC(dc, dx, dy, &client, &client, uncovered, nullptr);
        ReleaseDC(hwnd, dc);
        if (uncovered) {
            InvalidateRgn(hwnd, uncovered, FALSE);
            DeleteObject(uncovered);
        }
    }
    for (HRGN region : {clientRegion, update, work})
        if (region)
            DeleteObject(region);
}
