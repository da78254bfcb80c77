// Painting: update regions, invalidation and validation, BeginPaint and EndPaint, and the desktop's own paint.
//
// Update regions are kept in screen coordinates. Windows are painted parents first, then children from the top
// of the z-order down.
#include "export_guard.h"
#include "messages.h"
#include "window_dcs.h"

#include "gdi/surface.h"

#include <algorithm>
#include <utility>

namespace user {
namespace {

// Adds to the window's pending paint work. The erase and frame flags are only ever raised here, so
// a later call without erase keeps an erase that an earlier one asked for. An empty region changes
// nothing and requests no paint.
void AddUpdate(Window& w, HRGN screenRegion, bool erase)
{
    if (IsEmpty(screenRegion))
        return;
    // The region is made on first need. A null handle means that nothing is pending, which is what
    // NeedsPaint tests.
    if (!w.update) {
        w.update = CreateRectRgn(0, 0, 0, 0);
    }
    CombineRgn(w.update, w.update, screenRegion, RGN_OR);
    if (erase)
        w.erasePending = true;
    // Does it reach the frame?
    HRGN frame = NewRegion(ScreenWindowRect(w));
    // What remains is the window rectangle less its client area. With a window at 0,0–100,100 and
    // a client area at 4,20–96,96, a region of 0,0–50,10 touches only this border and so sets
    // ncPaintPending.
    Subtract(frame, ScreenClientRect(w));
    CombineRgn(frame, frame, screenRegion, RGN_AND);
    if (!IsEmpty(frame))
        w.ncPaintPending = true;
    DeleteObject(frame);
    PaintRequested();
}

// Invalidates `region` (screen coordinates) in `w` and, where they lie inside it, in its children.
void InvalidateTree(Window& w, HRGN region, bool erase, bool frame, bool children)
{
    HRGN mine = CreateRectRgn(0, 0, 0, 0);
    VisibleRegion(mine, w, frame, false);
    CombineRgn(mine, mine, region, RGN_AND);
    // The desktop gets no update region of its own; its pending area is kept in desktopDirty. Its
    // children are still walked below.
    if (w.handle != Desktop())
        AddUpdate(w, mine, erase);
    // A parent without WS_CLIPCHILDREN draws across its children, so they must paint again even
    // when the caller did not ask for children.
    bool descend = children || !(w.style & WS_CLIPCHILDREN);
    if (descend && !(w.style & WS_MINIMIZE)) {
        // The walk uses a copy of the list and looks each handle up again, so it does not depend
        // on w.children staying unchanged. Each child gets the whole `region` and cuts it to its
        // own visible part, frame included, because a child's frame lies in its parent's client
        // area.
        std::vector<HWND> list = w.children;
        for (HWND h : list)
            if (Window* c = W(h); c && (c->style & WS_VISIBLE))
                InvalidateTree(*c, region, erase, true, children);
    }
    DeleteObject(mine);
}

// Windows are painted parents first, then children from the top of the z-order down, so where windows draw
// over each other (a parent without WS_CLIPCHILDREN, siblings without WS_CLIPSIBLINGS) the later one shows.
// Once `w` has drawn over `drawn` (screen coordinates), every window after it in that order that shows there
// paints again, so that the screen stays what a full repaint gives.
void RepaintLaterWindows(const Window& w, HRGN drawn)
{
    RECT box;
    // Nothing was drawn, so nothing can be covered. Otherwise the bounding box serves below as a
    // cheap test before any region is computed.
    if (GetRgnBox(drawn, &box) == NULLREGION)
        return;
    HRGN part = CreateRectRgn(0, 0, 0, 0);
    // The lambda takes itself as a parameter in order to recurse. Leaving early for a window
    // outside the box also skips its children, which show only inside it.
    auto touch = [&](auto& self, HWND h) -> void {
        Window* v = W(h);
        if (!v || !(v->style & WS_VISIBLE))
            return;
        RECT r = ScreenWindowRect(*v);
        RECT hit;
        if (!IntersectRect(&hit, &r, &box))
            return;
        // `part` is one scratch region shared by all levels of the recursion. That works because
        // its content is used up by AddUpdate before the children are visited and overwrite it.
        VisibleRegion(part, *v, true, false);
        CombineRgn(part, part, drawn, RGN_AND);
        AddUpdate(*v, part, true);
        if (!(v->style & WS_MINIMIZE)) {
            std::vector<HWND> list = v->children;
            for (HWND c : list)
                self(self, c);
        }
    };
    if (!(w.style & WS_MINIMIZE)) {
        std::vector<HWND> list = w.children;
        for (HWND c : list)
            touch(touch, c);
    }
    // Top-level windows clip each other, so the walk stops below them.
    for (const Window* cur = &w; cur && (cur->style & WS_CHILD); cur = W(cur->parent)) {
        Window* p = W(cur->parent);
        if (!p)
            break;
        std::vector<HWND> list = p->children;
        // Only siblings after the current window are touched, since those before it have already
        // been painted. With children A, B, C and `w` being B, C is touched and A is not; the loop
        // then does the same for the parent among its own siblings.
        auto it = std::find(list.begin(), list.end(), cur->handle);
        if (it == list.end())
            continue;
        for (++it; it != list.end(); ++it)
            touch(touch, *it);
    }
    DeleteObject(part);
}

} // namespace

// A pending erase alone does not count; it is carried out as part of a paint that one of these
// three calls for.
bool NeedsPaint(const Window& w)
{
    return w.update != HRGN{} || w.internalPaint || w.ncPaintPending;
}

// Draws a pending frame by itself when no part of the client area is waiting. Such an update would
// otherwise leave the window without a reason for BeginPaint to be the one drawing it.
void PaintLeftOverFrame(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || !w->ncPaintPending)
        return;
    if (w->update) {
        const RECT c = ScreenClientRect(*w);
        HRGN inside = CreateRectRgn(c.left, c.top, c.right, c.bottom);
        CombineRgn(inside, inside, w->update, RGN_AND);
        const bool clientLeft = !IsEmpty(inside);
        DeleteObject(inside);
        if (clientLeft)
            return; // the window paints again, and BeginPaint draws the frame then
    }
    // Cleared before the message is sent, so that a frame invalidated while it is handled raises
    // the flag again.
    w->ncPaintPending = false;
    const HRGN update = w->update;
    // A wParam of 1 stands for the whole frame; otherwise the handler gets the update region,
    // which the window still owns.
    SendMessage(hwnd, WM_NCPAINT, update ? update.value() : 1, 0);
    // The handler may have destroyed the window or replaced its region, so the window is looked up
    // again and the region is deleted only if it is still the one held before the message.
    if ((w = W(hwnd)) && w->update == update && update) {
        DeleteObject(update);
        w->update = {};
        w->erasePending = false;
    }
}

// Forgets all pending paint work without sending a message; afterwards NeedsPaint is false until
// something is invalidated again.
void DropUpdate(Window& w)
{
    if (w.update) {
        DeleteObject(w.update);
        w.update = {};
    }
    w.erasePending = false;
    w.ncPaintPending = false;
    w.internalPaint = false;
}

void InvalidateScreenArea(Window& w, HRGN screenRegion, bool erase, bool children)
{
    InvalidateTree(w, screenRegion, erase, false, children);
}

void InvalidateWindowArea(HWND hwnd, const RECT* screenRect, bool erase, bool frame, bool children)
{
    Window* w = W(hwnd);
    if (!w)
        return;
    // Without a rectangle, `frame` chooses between the whole window and its client area alone.
    RECT r = screenRect ? *screenRect : (frame ? ScreenWindowRect(*w) : ScreenClientRect(*w));
    if (hwnd == Desktop()) {
        ExposeScreenRect(r);
        return;
    }
    HRGN rgn = NewRegion(r);
    InvalidateTree(*w, rgn, erase, frame, children);
    DeleteObject(rgn);
}

namespace {

// One bounding rectangle in screen coordinates, so it can cover more than was exposed: 0,0–10,10
// and 90,90–100,100 together give 0,0–100,100.
RECT desktopDirty{};

// Marks every visible window in the tree with its frame and an erase. Unlike InvalidateTree, it
// goes down to the children whatever the parent's clipping style; a hidden window ends the walk
// for its whole branch.
void ExposeTree(Window& w, HRGN rgn)
{
    if (!(w.style & WS_VISIBLE))
        return;
    HRGN mine = CreateRectRgn(0, 0, 0, 0);
    VisibleRegion(mine, w, true, false);
    CombineRgn(mine, mine, rgn, RGN_AND);
    AddUpdate(w, mine, true);
    DeleteObject(mine);
    std::vector<HWND> list = w.children;
    for (HWND h : list)
        if (Window* c = W(h))
            ExposeTree(*c, rgn);
}

} // namespace

void ExposeScreenRect(const RECT& screenRect)
{
    HRGN rgn = NewRegion(screenRect);
    std::vector<HWND> list = TopLevelWindows();
    for (HWND h : list)
        if (Window* w = W(h))
            ExposeTree(*w, rgn);
    UnionRect(&desktopDirty, &desktopDirty, &screenRect);
    // Needed even though AddUpdate also requests a paint, because the exposed area may show only
    // bare desktop and touch no window.
    PaintRequested();
    DeleteObject(rgn);
}

void PaintDesktop()
{
    if (IsRectEmpty(&desktopDirty))
        return;
    Window* d = W(Desktop());
    if (!d)
        return;
    RECT dirty = desktopDirty;
    // The area is taken and reset before drawing, so that anything exposed from here on is
    // gathered for the next paint.
    desktopDirty = {};
    HRGN rgn = NewRegion(dirty);
    // The new context takes over `rgn`, which is why it is not deleted here.
    HDC hdc = MakeDc(Desktop(), 0, rgn);
    if (hdc) {
        FillRect(hdc, &dirty, SysBrush(COLOR_BACKGROUND));
        ReleaseDC(Desktop(), hdc);
    }
}

} // namespace user

using namespace user;

// ---------------------------------------------------------------------------------------------------------------
// Invalidation
// ---------------------------------------------------------------------------------------------------------------

namespace {

RECT ClientToScreenRect(Window& w, const RECT& r)
{
    POINT o = ClientOrigin(w);
    return {r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

} // namespace

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    edge::Guarded(
        [&] {
            // Without a window, both the rectangle and the erase argument are ignored: everything
            // on the screen is exposed, with an erase.
            if (!hwnd) {
                // The whole screen.
                gdi::ScreenFormat f = gdi::GetScreenFormat();
                ExposeScreenRect({0, 0, f.width, f.height});
                return;
            }
            Window* w = W(hwnd);
            if (!w)
                return;
            RECT r = rect ? ClientToScreenRect(*w, *rect) : ScreenClientRect(*w);
            RECT client = ScreenClientRect(*w);
            // Cut to the client area, so a caller's rectangle cannot reach the frame. With no
            // overlap the result is empty, and AddUpdate then ignores it.
            IntersectRect(&r, &r, &client);
            InvalidateWindowArea(hwnd, &r, erase != 0, false, false);
        },
        [] {});
}

void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    edge::Guarded(
        [&] {
            Window* w = W(hwnd);
            if (!w)
                return;
            if (!region) {
                InvalidateRect(hwnd, nullptr, erase);
                return;
            }
            // Works on a copy, because the region is shifted and clipped below while the caller
            // keeps its own unchanged, in client coordinates.
            HRGN rgn = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(rgn, region, nullptr, RGN_COPY);
            POINT o = ClientOrigin(*w);
            OffsetRgn(rgn, o.x, o.y);
            RECT c = ScreenClientRect(*w);
            HRGN cr = CreateRectRgn(c.left, c.top, c.right, c.bottom);
            CombineRgn(rgn, rgn, cr, RGN_AND);
            DeleteObject(cr);
            InvalidateScreenArea(*w, rgn, erase != 0, false);
            DeleteObject(rgn);
        },
        [] {});
}

// Takes an area out of the update region. A null rectangle means the client area only, so an
// update that also covers the frame keeps its frame part, and ncPaintPending is left as it was.
void ValidateRect(HWND hwnd, const RECT* rect)
{
    Window* w = W(hwnd);
    if (!w || !w->update)
        return;
    RECT r = rect ? ClientToScreenRect(*w, *rect) : ScreenClientRect(*w);
    HRGN t = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(w->update, w->update, t, RGN_DIFF);
    DeleteObject(t);
    RECT box;
    // An emptied region has to be deleted and its handle reset, because NeedsPaint looks only at
    // the handle and would go on asking for a paint.
    if (GetRgnBox(w->update, &box) == NULLREGION) {
        DeleteObject(w->update);
        w->update = {};
        w->erasePending = false;
    }
    // Validating just a part leaves a requested internal paint standing.
    if (!rect)
        w->internalPaint = false;
}

void ValidateRgn(HWND hwnd, HRGN region)
{
    Window* w = W(hwnd);
    if (!w || !w->update)
        return;
    if (!region) {
        ValidateRect(hwnd, nullptr);
        return;
    }
    // The copy is moved to screen coordinates, in which the update region is kept; the caller's
    // region stays as it was.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(rgn, region, nullptr, RGN_COPY);
    POINT o = ClientOrigin(*w);
    OffsetRgn(rgn, o.x, o.y);
    CombineRgn(w->update, w->update, rgn, RGN_DIFF);
    DeleteObject(rgn);
    RECT box;
    if (GetRgnBox(w->update, &box) == NULLREGION) {
        DeleteObject(w->update);
        w->update = {};
        w->erasePending = false;
    }
}

// Paints at once, by sending WM_PAINT directly, the window first and then its children in list
// order. Children are visited even when the window itself needs nothing.
void UpdateWindow(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || !IsVisibleOnScreen(*w))
        return;
    if (NeedsPaint(*w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    // The WM_PAINT handler may have destroyed the window, so the pointer from before the message
    // must not be used again.
    if (!(w = W(hwnd)))
        return;
    std::vector<HWND> list = w->children;
    for (HWND h : list)
        UpdateWindow(h);
}

BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags)
{
    return edge::Guarded(
        [&]() -> BOOL {
            Window* w = W(hwnd);
            if (!w)
                return FALSE;
            bool children = (flags & RDW_ALLCHILDREN) != 0;
            // A region takes precedence over a rectangle; with neither, the whole client area is
            // invalidated, or the whole window with RDW_FRAME.
            if (flags & RDW_INVALIDATE) {
                if (region)
                    InvalidateRgn(hwnd, region, (flags & RDW_ERASE) != 0);
                else if (update)
                    InvalidateRect(hwnd, update, (flags & RDW_ERASE) != 0);
                else
                    InvalidateWindowArea(hwnd, nullptr, (flags & RDW_ERASE) != 0, (flags & RDW_FRAME) != 0, children);
            }
            if (flags & RDW_INTERNALPAINT) {
                w->internalPaint = true;
                PaintRequested();
            }
            if (flags & RDW_VALIDATE) {
                if (region)
                    ValidateRgn(hwnd, region);
                else
                    ValidateRect(hwnd, update);
                if ((w = W(hwnd)) && (flags & RDW_NOFRAME))
                    w->ncPaintPending = false;
            }
            if (flags & RDW_NOINTERNALPAINT)
                if ((w = W(hwnd)))
                    w->internalPaint = false;
            // Comes last, so that the paint sees the state left by the invalidating and validating
            // flags above.
            if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
                UpdateWindow(hwnd);
            return TRUE;
        },
        [] { return FALSE; });
}

// Reports the pending part of the client area in client coordinates. With the client origin at
// 100,50, a screen box of 110,60–150,90 is returned as 10,10–50,40. An update that lies only in
// the frame gives FALSE and an empty rectangle.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    RECT box{};
    bool any = false;
    if (w->update) {
        HRGN t = CreateRectRgn(0, 0, 0, 0);
        RECT c = ScreenClientRect(*w);
        HRGN cr = CreateRectRgn(c.left, c.top, c.right, c.bottom);
        CombineRgn(t, w->update, cr, RGN_AND);
        any = GetRgnBox(t, &box) != NULLREGION;
        DeleteObject(t);
        DeleteObject(cr);
        POINT o = ClientOrigin(*w);
        OffsetRect(&box, -o.x, -o.y);
    }
    // The box was shifted even if it was empty: with the origin at 100,50 it would read
    // -100,-50,-100,-50, so it is set back to zeros.
    if (!any)
        box = {};
    if (rect)
        *rect = box;
    if (any && erase && w->erasePending) {
        HDC hdc = GetDC(hwnd);
        // The erase stays pending if the handler returns zero. If it returns nonzero, the window
        // is looked up again before the flag is cleared, since the handler may have destroyed it.
        if (!SendMessage(hwnd, WM_ERASEBKGND, hdc.value(), 0)) {
        } else if (Window* after = W(hwnd)) {
            after->erasePending = false;
        }
        ReleaseDC(hwnd, hdc);
    }
    return any ? TRUE : FALSE;
}

// Overwrites the caller's region with the client part of the update region and returns its kind,
// which is NULLREGION if only the frame is waiting. The update region itself is unchanged.
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    Window* w = W(hwnd);
    if (!w || !region)
        return ERROR;
    if (!w->update) {
        SetRectRgn(region, 0, 0, 0, 0);
        return NULLREGION;
    }
    RECT c = ScreenClientRect(*w);
    HRGN cr = CreateRectRgn(c.left, c.top, c.right, c.bottom);
    int kind = CombineRgn(region, w->update, cr, RGN_AND);
    DeleteObject(cr);
    POINT o = ClientOrigin(*w);
    // Moving a region does not change its complexity, so the kind found above still holds.
    OffsetRgn(region, -o.x, -o.y);
    if (erase && w->erasePending) {
        HDC hdc = GetDC(hwnd);
        if (SendMessage(hwnd, WM_ERASEBKGND, hdc.value(), 0))
            if (Window* after = W(hwnd))
                after->erasePending = false;
        ReleaseDC(hwnd, hdc);
    }
    return kind;
}

namespace {

// Where `w` is about to draw over windows painted after it: they paint again. False when memory runs out.
bool RepaintOver(const Window& w)
{
    if (!w.update)
        return true;
    OwnedRegion drawn(CreateRectRgn(0, 0, 0, 0));
    // With WS_CLIPCHILDREN the children are left out of the drawn area, as the window does not
    // draw over them and they need no repaint on its account.
    if (!drawn || !VisibleRegion(drawn.get(), w, true, (w.style & WS_CLIPCHILDREN) != 0) ||
        CombineRgn(drawn.get(), drawn.get(), w.update, RGN_AND) == ERROR)
        return false;
    RepaintLaterWindows(w, drawn.get());
    return true;
}

// The part of the update region inside the client area (screen coordinates), which the paint is narrowed to;
// null when memory runs out.
HRGN ClientPart(const Window& w)
{
    OwnedRegion paint(CreateRectRgn(0, 0, 0, 0));
    if (!paint)
        return {};
    // Without an update region, as in an internal paint, the result is an empty region and not
    // null. BeginPaint thus carries on, with an empty rcPaint, and does not take it for a failure.
    if (w.update) {
        OwnedRegion client(NewRegion(ScreenClientRect(w)));
        if (!client || CombineRgn(paint.get(), w.update, client.get(), RGN_AND) == ERROR)
            return {};
    }
    return paint.release();
}

// The context of a paint, narrowed to `paint`, which it owns from now on; null, with `paint` deleted, when none
// can be made.
HDC PaintContext(HWND hwnd, const Window& w, HRGN paint)
{
    if (!w.ownDC)
        return MakeDc(hwnd, DcFlags(w, false) | kPaint, paint);
    // The own context keeps its attributes; only its region narrows to the update region for the paint.
    const auto it = WindowDcs().find(w.ownDC.value());
    if (it != WindowDcs().end()) {
        // The context's entry holds the region until EndPaint deletes it. The cached visible
        // region must be invalidated after this change, so that Settle works with the new one.
        it->second.paintRegion = paint;
        gdi::InvalidateVisibleRegion(w.ownDC);
        if (Settle(w.ownDC))
            return w.ownDC;
        // Undone before `paint` is deleted below, so that the entry does not keep a handle to a
        // deleted region.
        it->second.paintRegion = {};
        gdi::InvalidateVisibleRegion(w.ownDC);
    }
    DeleteObject(paint);
    return {};
}

} // namespace

// What can run out of memory comes before the update region is taken, so that a paint that cannot begin leaves
// the window to be painted again.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    return edge::Guarded(
        [&]() -> HDC {
            Window* w = W(hwnd);
            if (!w || !ps)
                return {};
            *ps = PAINTSTRUCT{};
            // Hidden while the window draws; EndPaint shows it again.
            HideCaret(hwnd);
            if (w->ncPaintPending) {
                // The frame is drawn before the client area, and the flag is cleared first so that
                // a new request made during the message is kept. The handler may destroy the
                // window, hence the lookup that follows.
                w->ncPaintPending = false;
                SendMessage(hwnd, WM_NCPAINT, w->update ? w->update.value() : 1, 0);
                if (!(w = W(hwnd)))
                    return {};
            }
            // Has to come before the update region is deleted, because both this and ClientPart
            // read it.
            if (!RepaintOver(*w))
                return {};
            const HRGN paint = ClientPart(*w);
            if (!paint)
                return {};
            RECT box;
            if (GetRgnBox(paint, &box) == NULLREGION)
                box = {};
            gdi::InvalidateVisibleRegions();
            // `paint` belongs to the context from here on, even on failure, so its box was
            // measured beforehand.
            const HDC hdc = PaintContext(hwnd, *w, paint);
            if (!hdc)
                return {};

            if (w->update) {
                DeleteObject(w->update);
                w->update = {};
            }
            w->internalPaint = false;
            // Read and cleared in one step before WM_ERASEBKGND is sent, so an erase requested by
            // the handler itself is not lost.
            const bool erase = std::exchange(w->erasePending, false);
            const POINT o = ClientOrigin(*w);
            OffsetRect(&box, -o.x, -o.y);
            ps->rcPaint = box;
            ps->hdc = hdc;
            w->inPaint = true;
            // Sent once the update state is cleared, so that an invalidation made by the handler
            // starts a new update region. If the handler returns zero, fErase tells the program
            // that the background is still to be erased.
            if (erase)
                ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc.value(), 0) ? FALSE : TRUE;
            return hdc;
        },
        [ps] {
            if (ps)
                *ps = PAINTSTRUCT{};
            return HDC{};
        });
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return;
    if (Window* w = W(hwnd))
        w->inPaint = false;
    auto it = WindowDcs().find(ps->hdc.value());
    // An own context outlives the paint: only its narrowing region is deleted, and its visible
    // region is worked out anew without it. Other contexts are released.
    if (it != WindowDcs().end() && it->second.own) {
        if (it->second.paintRegion)
            DeleteObject(it->second.paintRegion);
        it->second.paintRegion = {};
        gdi::InvalidateVisibleRegion(ps->hdc);
    } else {
        ReleaseDC(hwnd, ps->hdc);
    }
    ShowCaret(hwnd);
}
