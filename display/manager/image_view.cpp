// QIVView: a child window that shows one image at a zoom with scroll bars, paints it in bands through the display
// driver, converts between its client and image coordinates, copies parts of the image, and passes everything
// else to the callback its owner installs.
#include "view_protocol.h"

#include <algorithm>

namespace dspms {

namespace {

using View = LockedState<DSPVIEWINFO>;

// A paint band holds as many rows as the band budget allows, but 36 when that comes to more than 64.
constexpr int kBandRowsCap = 36;
constexpr int kBandRowsLimit = 64;
// The image-information dialog without its "modified" line.
constexpr WORD kNoModifiedLine = 0xFFFF;

// Frees the state; returns the image shown, or -1.
LRESULT Clear(HWND hwnd)
{
    // Window word 0 holds the handle of the state, and 0 there means that the view shows no image.
    const HGLOBAL handle(GetWindowWord(hwnd, 0));
    if (!handle)
        return static_cast<LRESULT>(MMS_NOIMAGE);
    MHANDLE shown = MMS_NOIMAGE;
    if (auto* v = static_cast<DSPVIEWINFO*>(GlobalLock(handle))) {
        // The palette and the work region belong to the state and go with it. The image does not:
        // its handle is handed back and stays valid for the caller.
        shown = v->mhImage;
        if (v->hPalette)
            DeleteObject(v->hPalette);
        if (v->hrgnWork)
            DeleteObject(v->hrgnWork);
        GlobalUnlock(handle);
    }
    GlobalFree(handle);
    // The word is zeroed right after the block is freed, so that later messages find an empty view
    // instead of a stale handle.
    SetWindowWord(hwnd, 0, 0);
    ShowScrollBar(hwnd, SB_BOTH, FALSE);
    InvalidateRect(hwnd, nullptr, TRUE);
    return static_cast<LRESULT>(shown);
}

LRESULT OnSetImage(HWND hwnd, WORD flags, MHANDLE image)
{
    IMGHEADEREXT header{};
    // The new image is checked before the old state is touched, so a bad handle returns 0 and
    // leaves the current picture in place.
    if (IsFailure(image) || IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header)))
        return 0;
    const LRESULT previous = Clear(hwnd);
    const HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DSPVIEWINFO));
    // By now the old state is gone, so when memory runs out the view stays empty, and the previous
    // image is still returned.
    if (!handle)
        return previous;
    // The word has to be set before the View below is made, because that object finds the state
    // through the window.
    SetWindowWord(hwnd, 0, handle.value());
    View v(hwnd);
    v->mhImage = image;
    v->hPalette = QIV_DSP_GETHANDLEPALETTE(image, DSP_PAL_DEFAULT);
    // GetUpdateRgn fills an existing region and does not create one, so an empty one is kept ready
    // for painting.
    v->hrgnWork = CreateRectRgn(0, 0, 0, 0);
    v->nZoom = 1;
    v->wStoreBits = header.wStoreBits;
    v->wWidth = header.wWidth;
    v->wHeight = header.wHeight;
    v->wViewFlags = flags;
    RelayoutView(hwnd, *v);
    InvalidateRect(hwnd, nullptr, TRUE);
    return previous;
}

// The image's extent from the scroll position at the zoom, in client pixels.
RECT Extent(const DSPVIEWINFO& v)
{
    return {0, 0, Zoomed(v.nZoom, v.wWidth - v.xScroll), Zoomed(v.nZoom, v.wHeight - v.yScroll)};
}

HPALETTE Realize(HDC dc, const DSPVIEWINFO& v)
{
    // The flag decides whether the palette is forced into the background. The replaced palette is
    // returned so that the caller can select it back before giving up the context.
    const HPALETTE old = SelectPalette(dc, v.hPalette, (v.wViewFlags & DSPVF_BACKPALETTE) != 0);
    RealizePalette(dc);
    return old;
}

// Rows of one band for a clip of that width: the budget of the driver's band, always at least a zoom step.
int BandRows(int clipWidth, int zoom)
{
    // The budget is divided by four times the width, taken as at least 1 to keep the divisor above
    // zero. With a budget of 0x10000 and a width of 800 this gives 65536 / 3200 = 20 rows; with
    // 0x80000 it gives 163, above the limit, so 36 are used.
    const DWORD lines = State().dwBandPixels / static_cast<DWORD>(4 * std::max(1, clipWidth));
    const int rows = lines > kBandRowsLimit ? kBandRowsCap : static_cast<int>(lines);
    return std::max(rows, Enlargement(zoom));
}

// One band a message: what stays invalid brings the next WM_PAINT.
LRESULT OnPaint(HWND hwnd)
{
    View v(hwnd);
    PAINTSTRUCT ps{};
    // The update region has to be copied before anything validates it. With nothing to paint, the
    // BeginPaint and EndPaint pair still marks the window valid, or WM_PAINT would keep coming.
    if (!v || GetUpdateRgn(hwnd, v->hrgnWork, TRUE) == NULLREGION) {
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    // GetDC is used because BeginPaint would validate the whole update region, while only one band
    // is drawn here. Such a context is not clipped to the update region, so that is selected by
    // hand.
    const HDC dc = GetDC(hwnd);
    SelectClipRgn(dc, v->hrgnWork);
    const RECT extent = Extent(*v);
    IntersectClipRect(dc, extent.left, extent.top, extent.right, extent.bottom);
    RECT box{};
    if (GetClipBox(dc, &box) == NULLREGION || IsRectEmpty(&box)) {
        ReleaseDC(hwnd, dc);
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    const RECT band{box.left, box.top, box.right,
                    std::min(box.bottom, box.top + BandRows(box.right - box.left, v->nZoom))};
    IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
    RECT clipped{};
    if (GetClipBox(dc, &clipped) != NULLREGION && !IsRectEmpty(&clipped)) {
        const HPALETTE old = Realize(dc, *v);
        // An enlarged band starts on a whole image pixel, so that it lands where a paint of the whole view does;
        // the context's clip keeps the drawing inside the band.
        const int z = Enlargement(v->nZoom);
        const int n = Reduction(v->nZoom);
        // With an enlargement of 4 and a band starting at 10, drawing starts at 8, image column 2
        // past the scroll position. With a reduction of 2 the same band starts 20 columns past it.
        const int left = band.left / z * z;
        const int top = band.top / z * z;
        const int xSrc = z > 1 ? left / z + v->xScroll : v->xScroll + n * band.left;
        const int ySrc = z > 1 ? top / z + v->yScroll : v->yScroll + n * band.top;
        const int x = z > 1 ? left : band.left;
        const int y = z > 1 ? top : band.top;
        QIV_DSP_HANDLETODISPLAY(dc, v->mhImage, xSrc, ySrc, x, y, band.right - x, band.bottom - y, v->nZoom, v->wType,
                                nullptr);
        SelectPalette(dc, old, TRUE);
        // The owner can draw over the finished band: the context is still clipped to it, but the
        // image's palette is already deselected. The structure lives on the stack and is good only
        // during the call.
        if (v->lpfnCallback) {
            PAINTSTRUCT painted{};
            painted.hdc = dc;
            painted.rcPaint = band;
            v->lpfnCallback(hwnd, WM_VIEWPAINTED, static_cast<WPARAM>(v->nZoom), reinterpret_cast<LPARAM>(&painted));
        }
    }
    ReleaseDC(hwnd, dc);
    // Only this band is validated, even if nothing was drawn in it, so each message makes progress
    // and the rest of the region brings the next one.
    ValidateRect(hwnd, &band);
    return 0;
}

// A view without an image is erased as any window is.
LRESULT OnEraseBackground(HWND hwnd, WPARAM wParam)
{
    View v(hwnd);
    if (!v)
        return DefWindowProc(hwnd, WM_ERASEBKGND, wParam, 0);
    const HDC dc(wParam);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The image's edges relative to the scroll position, before zooming: a width of 100 scrolled
    // by 30 runs from -30 to 70.
    RECT image{-v->xScroll, -v->yScroll, v->wWidth - v->xScroll, v->wHeight - v->yScroll};
    image = {QIV_MISC_AZMODE(v->nZoom, image.left), QIV_MISC_AZMODE(v->nZoom, image.top),
             QIV_MISC_AZMODE(v->nZoom, image.right), QIV_MISC_AZMODE(v->nZoom, image.bottom)};
    RECT shown{};
    if (!IntersectRect(&shown, &image, &client))
        return 1;
    const int saved = SaveDC(dc);
    // The picture's area is left out of the fill because painting covers it anyway, and whitening
    // it first would flicker. The context belongs to the sender, so its clipping is restored
    // afterwards.
    ExcludeClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
    FillRect(dc, &client, HBRUSH(GetStockObject(WHITE_BRUSH).value()));
    RestoreDC(dc, saved);
    return 1;
}

LRESULT OnQueryNewPalette(HWND hwnd)
{
    View v(hwnd);
    if (!v)
        return 0;
    const HDC dc = GetDC(hwnd);
    // Realizing is the whole purpose here: it brings the image's colours into the system palette.
    // The old palette is then selected back before the context is released.
    const HPALETTE old = Realize(dc, *v);
    SelectPalette(dc, old, TRUE);
    RealizePalette(dc);
    ReleaseDC(hwnd, dc);
    return 1;
}

// The rectangle with both corners clamped to the image.
RECT ClampedRect(const DSPVIEWINFO& v, const RECT& rc)
{
    const RECT bounds{0, 0, v.wWidth, v.wHeight};
    // The corners are clamped one at a time and not sorted, so a rectangle dragged from right to
    // left keeps that order.
    POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
    ClampInto(bounds, a);
    ClampInto(bounds, b);
    return {a.x, a.y, b.x, b.y};
}

// The wait cursor for the life of this object.
struct WaitCursor {
    WaitCursor() { QIV_MISC_CURSORWAIT(); }
    ~WaitCursor() { QIV_MISC_CURSORENDWAIT(); }
};

LRESULT CopyDib(const DSPVIEWINFO& v, const RECT* rc)
{
    if (!rc)
        return 0;
    const WaitCursor wait;
    const RECT part = ClampedRect(v, *rc);
    const MHANDLE copy = QIV_MMS_DUPIMG(v.mhImage, &part);
    if (copy == MMS_NOIMAGE || IsFailure(copy) || copy == 0)
        return 0;
    const HGLOBAL dib = QIV_MMS_MHANDLETODIB(copy);
    // The duplicate is only a step on the way and is freed whether or not the conversion worked;
    // the caller gets the DIB's handle, or 0.
    QIV_MMS_FREEIMG(copy);
    return dib.value();
}

LRESULT CopyBitmap(HWND hwnd, const DSPVIEWINFO& v, const RECT* rc)
{
    if (!rc)
        return 0;
    const WaitCursor wait;
    RECT part = ClampedRect(v, *rc);
    QIV_MISC_CHECKRECT(&part, &part);
    const int w = part.right - part.left;
    const int h = part.bottom - part.top;
    if (w <= 0 || h <= 0)
        return 0;
    const HDC screen = GetDC(hwnd);
    // The bitmap is made to match the screen's context, since a new memory context holds a
    // monochrome bitmap and would yield another one.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    if (bitmap) {
        const HDC memory = CreateCompatibleDC(screen);
        const HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        const HPALETTE oldPalette = SelectPalette(memory, v.hPalette, FALSE);
        RealizePalette(memory);
        QIV_DSP_HANDLETODISPLAY(memory, v.mhImage, part.left, part.top, 0, 0, w, h, 1, v.wType, nullptr);
        SelectPalette(memory, oldPalette, FALSE);
        // The bitmap must be deselected before its context is deleted. It is not deleted here, so
        // it passes to the caller.
        SelectObject(memory, oldBitmap);
        DeleteDC(memory);
    }
    ReleaseDC(hwnd, screen);
    return bitmap.value();
}

LRESULT OnView(HWND hwnd, WPARAM request, LPARAM lParam)
{
    View v(hwnd);
    if (!v)
        return 0;
    LRESULT result = 0;
    // Requests shared with other views are answered first; the switch sees only what is left.
    if (CommonRequest(hwnd, *v, RECT{0, 0, v->wWidth, v->wHeight}, request, lParam, result))
        return result;
    // This reading of lParam holds only for requests that pass a rectangle; others carry a plain
    // value or a string there.
    auto* rect = reinterpret_cast<RECT*>(lParam);
    switch (request) {
    case DSPV_SETPALREPAINT: {
        const WORD previous = v->wPalRepaint;
        v->wPalRepaint = LOWORD(lParam);
        return static_cast<short>(previous);
    }
    case DSPV_GETPALREPAINT: return static_cast<short>(v->wPalRepaint);
    case DSPV_SETFOREPALETTE: {
        const bool wasBack = (v->wViewFlags & DSPVF_BACKPALETTE) != 0;
        // A nonzero value asks for the foreground and so clears the flag, while the result tells
        // whether the view was in the background before. Nothing is repainted; the next
        // realization uses the new setting.
        if (LOWORD(lParam))
            v->wViewFlags &= static_cast<WORD>(~DSPVF_BACKPALETTE);
        else
            v->wViewFlags |= DSPVF_BACKPALETTE;
        return wasBack ? 1 : 0;
    }
    case DSPV_GETBACKPALETTE: return (v->wViewFlags & DSPVF_BACKPALETTE) ? 1 : 0;
    case DSPV_GETIMAGESIZE:
        if (rect)
            *rect = {0, 0, v->wWidth, v->wHeight};
        return 0;
    case DSPV_IMAGEINFO:
        QIV_MMS_DLGIMGINFO(GetActiveWindow(), v->mhImage, reinterpret_cast<LPCSTR>(lParam), kNoModifiedLine);
        return 0;
    case DSPV_COPYDIB: return CopyDib(*v, rect);
    case DSPV_GETPALETTE: {
        // The palette handed out is not stored in the view's state, so clearing the view does not
        // delete it through that state.
        HPALETTE palette = QIV_MMS_CREATEPALETTE(v->mhImage);
        if (!palette)
            palette = QIV_DSP_GETHANDLEPALETTE(v->mhImage, DSP_PAL_DEFAULT);
        return palette.value();
    }
    case DSPV_COPYBITMAP: return CopyBitmap(hwnd, *v, rect);
    default: return 0;
    }
}

LRESULT OnPaletteChanged(HWND hwnd, WPARAM changer)
{
    View v(hwnd);
    // The view repaints for a change it caused itself, and for those of other windows only if the
    // repaint setting is on. The background is not erased.
    if (v && (changer == hwnd.value() || v->wPalRepaint))
        InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

} // namespace

} // namespace dspms

using namespace dspms;

extern "C" LRESULT DSPVIEWWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowWord(hwnd, 0, 0);
        MeasureScrollBars(hwnd);
        return 0;
    case WM_DSPSETIMAGE: return OnSetImage(hwnd, wParam, static_cast<MHANDLE>(lParam));
    case WM_DSPCLEARIMAGE: return Clear(hwnd);
    case WM_DSPVIEW: return OnView(hwnd, wParam, lParam);
    case WM_SIZE: return OnViewSize<DSPVIEWINFO>(hwnd, lParam);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, wParam);
    case WM_HSCROLL: return OnViewScroll<DSPVIEWINFO>(hwnd, true, wParam, lParam);
    case WM_VSCROLL: return OnViewScroll<DSPVIEWINFO>(hwnd, false, wParam, lParam);
    case WM_QUERYNEWPALETTE: return OnQueryNewPalette(hwnd);
    case WM_PALETTECHANGED: return OnPaletteChanged(hwnd, wParam);
    // The image handle that Clear returns is dropped, as the view does not free images.
    case WM_DESTROY: Clear(hwnd); return 0;
    default: return PassToCallback<DSPVIEWINFO>(hwnd, message, wParam, lParam);
    }
}
