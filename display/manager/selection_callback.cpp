// The callback of a viewer frame's view: the rubber band that the user drags with the mouse, and the marching
// outline of the selection it leaves.
#include "frame.h"

#include <algorithm>
#include <cstdlib>

namespace dspms {

namespace {

// Only one mouse capture exists at a time, so one drag serves every view of the library.
RECT rcDrag{};      // the rubber band, in the view's client coordinates
// Kept in image coordinates, so the anchor stays on the same picture point if the view scrolls
// during the drag.
POINT g_anchor{};   // the pressed corner, in image coordinates
RECT g_dragImage{}; // the rubber band, in image coordinates

LRESULT View(HWND view, WPARAM request, void* argument)
{
    return SendMessage(view, WM_DSPVIEW, request, reinterpret_cast<LPARAM>(argument));
}

// The casts keep the sign: under capture the mouse can be left of or above the client, where
// 0xFFFB means -5 and not 65531.
POINT MousePoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A drag up or to the left leaves the corners reversed: {50, 40, 20, 10} becomes {20, 10, 50, 40}.
// Without this, IsRectEmpty would take such a band for an empty one.
RECT Normalised(const RECT& rc)
{
    return {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
            std::max(rc.top, rc.bottom)};
}

void DrawBand(HDC dc)
{
    const RECT band = Normalised(rcDrag);
    const RECT image = Normalised(g_dragImage);
    QIV_MISC_DRAWSELECT(dc, &band, image.right - image.left, image.bottom - image.top);
}

void DrawBandOn(HWND view)
{
    const HDC dc = GetDC(view);
    DrawBand(dc);
    ReleaseDC(view, dc);
}

RECT SelectionInClient(HWND view, const DSPFRAMEINFO& f)
{
    RECT rc = ToRect(f.rcSelect);
    View(view, DSPV_IMAGETOCLIENTRECT, &rc);
    return rc;
}

// A press outside the picture starts nothing. The old outline is invalidated with a margin of one
// pixel, but rcSelect itself is kept, so a click without a drag does not lose the selection. From
// here bTrack is 1, which stops the timer's outline.
LRESULT OnButtonDown(HWND view, HWND frame, DSPFRAMEINFO& f, LPARAM lParam)
{
    POINT p = MousePoint(lParam);
    View(view, DSPV_CLIENTTOIMAGEPT, &p);
    if (!View(view, DSPV_PTINIMAGE, &p))
        return 0;
    if (!IsEmpty(f.rcSelect)) {
        RECT old = Normalised(SelectionInClient(view, f));
        InflateRect(&old, 1, 1);
        InvalidateRect(view, &old, TRUE);
    }
    f.bTrack = 1;
    SetFrame(frame, f);
    SetCapture(view);
    g_anchor = p;
    g_dragImage = {p.x, p.y, p.x, p.y};
    View(view, DSPV_IMAGETOCLIENTPT, &p);
    rcDrag = {p.x, p.y, p.x, p.y};
    return 0;
}

LRESULT OnMouseMove(HWND view, const DSPFRAMEINFO& f, LPARAM lParam)
{
    if (f.bTrack != 1)
        return 0;
    const HDC dc = GetDC(view);
    // The old band is drawn again to take it off the screen, so this must come before rcDrag and
    // g_dragImage change.
    DrawBand(dc);
    POINT p = MousePoint(lParam);
    View(view, DSPV_CLIENTTOIMAGEPT, &p);
    View(view, DSPV_CLAMPPOINT, &p);
    g_dragImage = {g_anchor.x, g_anchor.y, p.x, p.y};
    RECT client = g_dragImage;
    View(view, DSPV_IMAGETOCLIENTRECT, &client);
    rcDrag = client;
    DrawBand(dc);
    ReleaseDC(view, dc);
    return 0;
}

LRESULT OnButtonUp(HWND view, HWND frame, DSPFRAMEINFO& f)
{
    if (f.bTrack != 1)
        return 0;
    DrawBandOn(view);
    ReleaseCapture();
    RECT image = rcDrag;
    View(view, DSPV_CLIENTTOIMAGERECT, &image);
    image = Normalised(image);
    // An empty band leaves the earlier selection in place; a new one starts its outline at phase
    // 0.
    if (!IsRectEmpty(&image)) {
        f.rcSelect = ToRect16(image);
        f.wFlashPhase = 0;
    }
    f.bTrack = 0;
    SetFrame(frame, f);
    return 0;
}

LRESULT OnTimer(HWND view, HWND frame, DSPFRAMEINFO& f)
{
    if (f.bTrack != 0 || IsEmpty(f.rcSelect))
        return 0;
    const RECT rc = Normalised(SelectionInClient(view, f));
    const HDC dc = GetDC(view);
    // The phase returned is stored in the frame and is the starting point of the next tick.
    f.wFlashPhase = static_cast<WORD>(QIV_MISC_FLASHSELECT(dc, &rc, f.wFlashPhase));
    ReleaseDC(view, dc);
    SetFrame(frame, f);
    return 0;
}

// Painting has wiped whatever was drawn over the picture. During a drag the band must be put back,
// or the next mouse move would draw a stray one instead of removing it. The outline is redrawn at
// its present phase, which only the timer advances.
LRESULT OnViewPainted(HWND view, const DSPFRAMEINFO& f, const PAINTSTRUCT* ps)
{
    if (!ps)
        return 0;
    if (f.bTrack == 1) {
        DrawBand(ps->hdc);
    } else if (!IsEmpty(f.rcSelect)) {
        const RECT rc = Normalised(SelectionInClient(view, f));
        QIV_MISC_FLASHSELECT(ps->hdc, &rc, f.wFlashPhase);
    }
    return 0;
}

} // namespace

} // namespace dspms

using namespace dspms;

extern "C" LRESULT DSPCBWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND frame = GetParent(hwnd);
    // `f` is a local copy of the frame's state, so a handler that changes it must store it with
    // SetFrame.
    DSPFRAMEINFO f{};
    if (!GetFrame(frame, f))
        return 0;
    switch (message) {
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, frame, f, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, f, lParam);
    case WM_LBUTTONUP: return OnButtonUp(hwnd, frame, f);
    case WM_TIMER: return OnTimer(hwnd, frame, f);
    case WM_VIEWPAINTED: return OnViewPainted(hwnd, f, reinterpret_cast<const PAINTSTRUCT*>(lParam));
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
