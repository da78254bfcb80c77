// QIVMTFView: the image view's twin for Windows metafiles, played at the screen's resolution and the zoom. It
// does not play its metafile while inactive unless Background Redraw is on; a skipped paint is made up in full
// once the view is active again.
#include "view_protocol.h"

#include <algorithm>

namespace dspms {

namespace {

using View = LockedState<DSPMTFVIEWINFO>;

// Frees the view's state block but not the metafile, whose handle goes back to the caller;
// MMS_NOIMAGE means that nothing was shown. The block is unlocked before it is freed, and window
// word 0 is zeroed so that later messages find an empty view instead of a stale handle.
LRESULT Clear(HWND hwnd)
{
    const HGLOBAL handle(GetWindowWord(hwnd, 0));
    if (!handle)
        return static_cast<LRESULT>(MMS_NOIMAGE);
    LRESULT shown = static_cast<LRESULT>(MMS_NOIMAGE);
    if (auto* v = static_cast<DSPMTFVIEWINFO*>(GlobalLock(handle))) {
        shown = v->hmf.value();
        GlobalUnlock(handle);
    }
    GlobalFree(handle);
    SetWindowWord(hwnd, 0, 0);
    ShowScrollBar(hwnd, SB_BOTH, FALSE);
    InvalidateRect(hwnd, nullptr, TRUE);
    return shown;
}

// The bounds in screen pixels, at the screen's dots per inch.
RECT BoundsInPixels(const DSPMTFINFO& info)
{
    const ManagerState& s = State();
    POINT corners[2] = {{info.rcBounds.left, info.rcBounds.top}, {info.rcBounds.right, info.rcBounds.bottom}};
    const HDC screen = GetDC(HWND{});
    // The extents count only in a mode that lets them be set, so the mode comes first. One inch of
    // metafile units then maps to one inch of screen dots: with 1000 units per inch and 96 dots, a
    // right edge of 2000 becomes 192.
    SetMapMode(screen, MM_ANISOTROPIC);
    SetWindowExt(screen, info.wUnitsPerInch, info.wUnitsPerInch);
    SetViewportExt(screen, s.nLogPixelsX, s.nLogPixelsY);
    SetWindowOrg(screen, 0, 0);
    LPtoDP(screen, corners, 2);
    ReleaseDC(HWND{}, screen);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A null info or metafile returns 0 and leaves the present picture alone. Otherwise the old
// picture is cleared first and its handle returned, even when the allocation fails and the view
// stays empty.
LRESULT OnSetMetafile(HWND hwnd, WORD flags, const DSPMTFINFO* info)
{
    if (!info || !info->hmf)
        return 0;
    const LRESULT previous = Clear(hwnd);
    // The zeroed block resets the scroll position, the redraw flags and the callback, so none of
    // them carries over from the previous metafile.
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DSPMTFVIEWINFO));
    if (!handle)
        return previous;
    SetWindowWord(hwnd, 0, handle.value());
    View v(hwnd);
    const RECT pixels = BoundsInPixels(*info);
    v->hmf = info->hmf;
    v->nZoom = 1;
    v->rcPixels = {static_cast<short>(pixels.left), static_cast<short>(pixels.top), static_cast<short>(pixels.right),
                   static_cast<short>(pixels.bottom)};
    // Reversed bounds give a size of 0: left 100 and right 40 would otherwise make -60, which
    // wraps to 65476 in a WORD.
    v->wWidth = static_cast<WORD>(std::max(0, static_cast<int>(pixels.right - pixels.left)));
    v->wHeight = static_cast<WORD>(std::max(0, static_cast<int>(pixels.bottom - pixels.top)));
    v->xOrgUnits = info->rcBounds.left;
    v->yOrgUnits = info->rcBounds.top;
    v->xExtUnits = static_cast<short>(info->rcBounds.right - info->rcBounds.left);
    v->yExtUnits = static_cast<short>(info->rcBounds.bottom - info->rcBounds.top);
    v->wUnitsPerInch = info->wUnitsPerInch;
    v->wViewFlags = flags;
    RelayoutView(hwnd, *v);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

// Maps the metafile's bounds onto the picture at the zoom, its top-left corner at `origin`.
void MapPicture(HDC dc, const DSPMTFVIEWINFO& v, int zoom, POINT origin)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    // The window side stays in metafile units, and the zoom enters only through the viewport
    // extents. Setting the window origin to the bounds' corner makes that corner land on `origin`,
    // even when the bounds do not start at 0.
    SetWindowExt(dc, v.xExtUnits, v.yExtUnits);
    SetWindowOrg(dc, v.xOrgUnits, v.yOrgUnits);
    SetViewportExt(dc, QIV_MISC_AZMODE(zoom, v.wWidth), QIV_MISC_AZMODE(zoom, v.wHeight));
    SetViewportOrg(dc, origin.x, origin.y);
}

// True when the view or a window on its parent chain is the active window.
bool InActiveWindow(HWND hwnd)
{
    const HWND active = GetActiveWindow();
    for (HWND w = hwnd; w; w = GetParent(w))
        if (w == active)
            return true;
    return false;
}

// An inactive view without DSPMTF_REDRAW only notes the skipped paint, since BeginPaint has
// already validated the area and Windows will not ask for it again. The next paint that is allowed
// clears the note and invalidates the whole client, and the WM_PAINT which follows plays the
// metafile. If the note were not cleared first, that cycle would never end.
LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    BeginPaint(hwnd, &ps);
    View v(hwnd);
    if (v) {
        if (!(v->wRedraw & DSPMTF_REDRAW) && !InActiveWindow(hwnd)) {
            v->wRedraw |= DSPMTF_SKIPPED;
        } else if (v->wRedraw & DSPMTF_SKIPPED) {
            v->wRedraw &= static_cast<WORD>(~DSPMTF_SKIPPED);
            InvalidateRect(hwnd, nullptr, TRUE);
        } else {
            // The metafile's records and MapPicture change the DC, so it is restored before the
            // callback, which draws in plain client coordinates.
            const int saved = SaveDC(ps.hdc);
            MapPicture(ps.hdc, *v, v->nZoom,
                       {QIV_MISC_AZMODE(v->nZoom, -v->xScroll), QIV_MISC_AZMODE(v->nZoom, -v->yScroll)});
            QIV_MISC_CURSORWAIT();
            PlayMetaFile(ps.hdc, v->hmf);
            QIV_MISC_CURSORENDWAIT();
            RestoreDC(ps.hdc, saved);
            // Called only after the metafile was really played, so that the callback can put its
            // outline back on top of the fresh picture.
            if (const WNDPROC callback = v->lpfnCallback)
                callback(hwnd, WM_VIEWPAINTED, static_cast<WPARAM>(v->nZoom), reinterpret_cast<LPARAM>(&ps));
        }
    }
    EndPaint(hwnd, &ps);
    return 0;
}

RECT Pixels(const DSPMTFVIEWINFO& v)
{
    return {v.rcPixels.left, v.rcPixels.top, v.rcPixels.right, v.rcPixels.bottom};
}

// A white bitmap of the part (cut to the picture) with the metafile played into it at 1:1; 0 when empty.
HBITMAP Bitmap(const DSPMTFVIEWINFO& v, const RECT* rc)
{
    // `rc` has the same origin as rcPixels, which need not be 0. With a picture of {10, 20, 110,
    // 70} and a part of {30, 30, 60, 60}, the bitmap is 30 x 30 and the picture's corner goes to
    // (-20, -10), which brings the part to the bitmap's corner. The caller owns the bitmap
    // returned.
    RECT part{};
    const RECT px = Pixels(v);
    if (!rc || !IntersectRect(&part, rc, &px))
        return HBITMAP{};
    const HDC screen = GetDC(HWND{});
    // Made from the screen DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, part.right - part.left, part.bottom - part.top);
    if (bitmap) {
        const HDC memory = CreateCompatibleDC(screen);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        const RECT all{0, 0, part.right - part.left, part.bottom - part.top};
        FillRect(memory, &all, HBRUSH(GetStockObject(WHITE_BRUSH).value()));
        MapPicture(memory, v, 1, {px.left - part.left, px.top - part.top});
        PlayMetaFile(memory, v.hmf);
        // The bitmap must be out of the DC before it is handed on, as GDI does not let a selected
        // bitmap be deleted or converted.
        SelectObject(memory, old);
        DeleteDC(memory);
    }
    ReleaseDC(HWND{}, screen);
    return bitmap;
}

LRESULT OnView(HWND hwnd, WPARAM request, LPARAM lParam)
{
    View v(hwnd);
    if (!v)
        return 0;
    LRESULT result = 0;
    // Requests that CommonRequest answers end here; the switch below sees only the rest. What
    // lParam means depends on the request: flags for DSPV_SETPALREPAINT, a rectangle for the size
    // and copy requests.
    if (CommonRequest(hwnd, *v, Pixels(*v), request, lParam, result))
        return result;
    auto* rect = reinterpret_cast<RECT*>(lParam);
    switch (request) {
    case DSPV_SETPALREPAINT: {
        const WORD previous = v->wRedraw;
        // DSPMTF_SKIPPED is the view's own note from OnPaint, so a caller cannot set it through
        // this request.
        v->wRedraw = static_cast<WORD>(LOWORD(lParam) & ~DSPMTF_SKIPPED);
        return static_cast<short>(previous);
    }
    case DSPV_GETPALREPAINT: return static_cast<short>(v->wRedraw);
    case DSPV_GETIMAGESIZE:
        if (rect)
            *rect = Pixels(*v);
        return 0;
    case DSPV_IMAGEINFO:
        DialogBoxParam(Instance(), MAKEINTRESOURCE(DSP_DLG_MTFINFO), GetActiveWindow(), MTFINFOPROC,
                       static_cast<LPARAM>(hwnd.value()));
        return 0;
    case DSPV_COPYDIB: {
        const HBITMAP bitmap = Bitmap(*v, rect);
        if (!bitmap)
            return 0;
        const HGLOBAL dib = QIV_MISC_DDBTODIB(bitmap);
        // The bitmap is only a step towards the DIB and is deleted whatever the conversion
        // returned.
        DeleteObject(bitmap);
        return dib.value();
    }
    case DSPV_COPYBITMAP: return Bitmap(*v, rect).value();
    default: return 0;
    }
}

} // namespace

} // namespace dspms

using namespace dspms;

extern "C" LRESULT MTFVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowWord(hwnd, 0, 0);
        // The first view measures the bars for the whole library; for later views this only
        // empties the scroll ranges, which hides the bars.
        MeasureScrollBars(hwnd);
        return 0;
    case WM_DSPSETMTF: return OnSetMetafile(hwnd, wParam, reinterpret_cast<const DSPMTFINFO*>(lParam));
    case WM_DSPCLEARMTF: return Clear(hwnd);
    case WM_DSPVIEW: return OnView(hwnd, wParam, lParam);
    case WM_SIZE: return OnViewSize<DSPMTFVIEWINFO>(hwnd, lParam);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_HSCROLL: return OnViewScroll<DSPMTFVIEWINFO>(hwnd, true, wParam, lParam);
    case WM_VSCROLL: return OnViewScroll<DSPMTFVIEWINFO>(hwnd, false, wParam, lParam);
    case WM_DESTROY: Clear(hwnd); return 0;
    default: return PassToCallback<DSPMTFVIEWINFO>(hwnd, message, wParam, lParam);
    }
}
