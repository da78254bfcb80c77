// The image panes of a document window: each draws the image at its own zoom through the display driver, one
// band per paint message so that input is served between bands, with an optional pixel grid; the selection
// outline and the tools draw over each band through the router.
#include "commands.h"
#include "document.h"
#include "frame.h"
#include "menu_state.h"
#include "program.h"
#include "settings_record.h"
#include "status_bar.h"
#include "tools.h"

#include "qivmisc.h"

#include <algorithm>

namespace {

HWND DocumentOf(HWND pane)
{
    return GetParent(pane);
}

int PaneZoom(HWND pane)
{
    return static_cast<std::int16_t>(GetWindowWord(pane, PANEWW_ZOOM));
}

int FloorTo(int v, int e)
{
    return v >= 0 ? v / e * e : -((-v + e - 1) / e) * e;
}

// Lines of the pixel grid within band, at every multiple of e screen pixels.
void DrawGrid(HDC dc, const RECT& band, int e)
{
    const HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_PEN));
    for (int x = FloorTo(band.left + e - 1, e); x < band.right; x += e) {
        MoveToEx(dc, x, band.top, nullptr);
        LineTo(dc, x, band.bottom);
    }
    for (int y = FloorTo(band.top + e - 1, e); y < band.bottom; y += e) {
        MoveToEx(dc, band.left, y, nullptr);
        LineTo(dc, band.right, y);
    }
    SelectObject(dc, old);
}

// Draws band (pane client coordinates) of the image, at the pane's zoom e; false when nothing could be drawn.
// The driver is not entered again while it draws: a message box that it shows when memory runs out serves the
// paint messages of every window until it is answered, this pane's too.
bool DrawBand(HWND doc, HDC dc, RECT band, int e, const DOCVIEWINFO& v)
{
    static bool drawing = false;
    if (drawing || !QIV_DSP_FHANDLETODISPLAY)
        return false;
    drawing = true;
    const MHANDLE image = GetDocImage(doc);
    const HGLOBAL piece = HGLOBAL(GetWindowWord(doc, DOCWW_FLOAT));
    if (e >= 1) {
        band.left = FloorTo(band.left, e);
        band.top = FloorTo(band.top, e);
    }
    const int xSrc = e >= 1 ? band.left / e + v.xScroll : v.xScroll + -e * band.left;
    const int ySrc = e >= 1 ? band.top / e + v.yScroll : v.yScroll + -e * band.top;
    const bool drawn = QIV_DSP_FHANDLETODISPLAY(dc, image, xSrc, ySrc, band.left, band.top, band.right - band.left,
                                                band.bottom - band.top, e, v.wDisplayType, nullptr, piece) != 0;
    drawing = false;
    if (drawn && (GetDocFlags(doc) & DOCF_GRID) && e > 2)
        DrawGrid(dc, band, e);
    return drawn;
}

// What a band that could not be drawn leaves, and the rest of the repaint with it: plain white, as a pane shows
// before it is drawn. The driver fails when memory has run out, which the user has been told once; asking it
// again for each further band would only fail again, each time with the same message.
void LeavePlain(HDC dc, HWND pane, HRGN rest)
{
    RECT client;
    GetClientRect(pane, &client);
    SelectClipRgn(dc, rest);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    FillRect(dc, &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
}

void SelectPanepalette(HDC dc, const DOCVIEWINFO& v, bool foreground)
{
    if (v.hPalette) {
        SelectPalette(dc, HPALETTE(v.hPalette), foreground ? FALSE : TRUE);
        RealizePalette(dc);
    }
}

// The selection outline and the tools draw over the pixels; they read a paint record whose first word is the
// DC and whose paint rectangle is what was drawn.
void AfterDrawing(HWND doc, HWND pane, HDC dc, int e)
{
    PAINTSTRUCT record{};
    record.hdc = dc;
    GetClipBox(dc, &record.rcPaint);
    RouteMessage(doc, pane, WM_VIEWPAINTED, WPARAM(e), reinterpret_cast<LPARAM>(&record));
}

LRESULT OnPaint(HWND pane)
{
    const HWND doc = DocumentOf(pane);
    const HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetUpdateRgn(pane, region, FALSE);
    PAINTSTRUCT ps;
    DOCVIEWINFO v{};
    const int e0 = PaneZoom(pane);
    const int e = (e0 == 0 || e0 == -1) ? 1 : e0;
    if (kind == NULLREGION || kind == ERROR || !GetDocView(doc, v)) {
        BeginPaint(pane, &ps);
        EndPaint(pane, &ps);
        DeleteObject(region);
        return 0;
    }
    // During a drag in double view only one pane follows; the other waits for the end of the drag, which
    // draws it whole.
    if (ScrollDragPending() && e != 1 && (GetDocFlags(doc) & DOCF_DOUBLEVIEW) && pane != GetWindow(doc, GW_CHILD)) {
        ValidateRgn(pane, region);
        DeleteObject(region);
        return 0;
    }
    const HDC dc = GetDC(pane);
    RECT client;
    GetClientRect(pane, &client);
    SelectClipRgn(dc, region);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    RECT clip;
    if (GetClipBox(dc, &clip) == NULLREGION || IsRectEmpty(&clip)) {
        ReleaseDC(pane, dc);
        ValidateRgn(pane, region);
        DeleteObject(region);
        return 0;
    }
    const unsigned width = static_cast<unsigned>(std::max<LONG>(1, clip.right - clip.left));
    // A band holds about a quarter of the screen class's band size in pixels and never more than 64 lines; an
    // over-large count falls back to 36 lines.
    constexpr unsigned kMostBandRows = 64, kFallbackBandRows = 36;
    unsigned rows = static_cast<unsigned>(dwPixelsPer64K / 4) / width;
    if (rows > kMostBandRows)
        rows = kFallbackBandRows;
    rows = std::max(rows, 1u);
    RECT band = clip;
    band.bottom = std::min<LONG>(clip.bottom, clip.top + static_cast<LONG>(rows));
    IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
    bool drawn = true;
    if (!IsRectEmpty(&band)) {
        SelectPanepalette(dc, v, hwndActiveDoc == doc);
        drawn = DrawBand(doc, dc, band, e, v);
        if (!drawn)
            LeavePlain(dc, pane, region);
        AfterDrawing(doc, pane, dc, e);
    }
    ReleaseDC(pane, dc);
    if (drawn)
        ValidateRect(pane, &band);
    else
        ValidateRgn(pane, region);
    DeleteObject(region);
    return 0;
}

// Draws rect (NULL: the client area) at once, in bands of about 24 lines.
LRESULT OnRedraw(HWND pane, const RECT* rect)
{
    const HWND doc = DocumentOf(pane);
    RECT r;
    if (rect)
        r = *rect;
    else
        GetClientRect(pane, &r);
    if (IsRectEmpty(&r))
        return 0;
    DOCVIEWINFO v{};
    if (!GetDocView(doc, v))
        return 0;
    const int e0 = PaneZoom(pane);
    const int e = (e0 == 0 || e0 == -1) ? 1 : e0;
    constexpr int kRedrawBandLines = 24;
    int step = kRedrawBandLines;
    if (e >= 2) {
        // Enlarged, a band is whole image pixels tall.
        r.left = FloorTo(r.left, e);
        r.top = FloorTo(r.top, e);
        step = e * std::max(1, kRedrawBandLines / e);
    }
    const HDC dc = GetDC(pane);
    SelectPanepalette(dc, v, true);
    for (int top = r.top; top < r.bottom; top += step) {
        RECT band{r.left, top, r.right, std::min<LONG>(r.bottom, top + step)};
        if (!DrawBand(doc, dc, band, e, v)) {
            band.bottom = r.bottom;
            const HRGN rest = CreateRectRgnIndirect(&band);
            LeavePlain(dc, pane, rest);
            DeleteObject(rest);
            SelectClipRgn(dc, HRGN{});
            break;
        }
    }
    IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
    AfterDrawing(doc, pane, dc, e);
    ReleaseDC(pane, dc);
    ValidateRect(pane, &r);
    return 0;
}

LRESULT OnMouseMove(HWND pane, WPARAM wParam, LPARAM lParam)
{
    const HWND doc = DocumentOf(pane);
    const LRESULT result = RouteMessage(doc, pane, WM_MOUSEMOVE, wParam, lParam);
    DOCVIEWINFO v{};
    if (doc == hwndActiveDoc && hwndStatus && GetDocView(doc, v)) {
        const int z = PaneZoom(pane);
        const int px = static_cast<short>(LOWORD(lParam)), py = static_cast<short>(HIWORD(lParam));
        const int x = (z < -1 ? px * -z : px / std::max(1, z)) + v.xScroll;
        const int y = (z < -1 ? py * -z : py / std::max(1, z)) + v.yScroll;
        SendMessage(hwndStatus, STB_CURSORPOS, 0, MAKELONG(WORD(x), WORD(y)));
    }
    return result;
}

LRESULT OnPaletteChanged(HWND pane)
{
    const HWND doc = DocumentOf(pane);
    if (doc == hwndActiveDoc || fRepaintAll) {
        InvalidateRect(pane, nullptr, FALSE);
        RECT client;
        GetClientRect(pane, &client);
        const HDC dc = GetDC(pane);
        FillRect(dc, &client, HBRUSH(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(pane, dc);
    }
    return 0;
}

} // namespace

extern "C" LRESULT PAINTWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowWord(hwnd, 0, 0);
        SetWindowWord(hwnd, PANEWW_ZOOM, 1);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_CANCELMODE: return 0;
    case WM_PAINT: return OnPaint(hwnd);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, wParam, lParam);
    case WM_SETCURSOR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return RouteMessage(DocumentOf(hwnd), hwnd, message, wParam, lParam);
    case WM_PALETTECHANGED: return OnPaletteChanged(hwnd);
    case DCM_INVALIDATE: InvalidateRect(hwnd, reinterpret_cast<const RECT*>(lParam), TRUE); return 0;
    case DCM_REDRAW: return OnRedraw(hwnd, reinterpret_cast<const RECT*>(lParam));
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
