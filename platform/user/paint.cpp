// Painting: update regions, visible regions, window device contexts, scrolling of window contents, and the
// painting helpers that USER offers on top of GDI.
//
// Update regions are kept in screen coordinates. A window is clipped by its ancestors' client areas and by every
// sibling above it, so that what a window draws is exactly what a full repaint would draw there.
#include "messages.h"

#include "gdi/surface.h"
#include "win/kernel.h"

#include <algorithm>
#include <unordered_map>

namespace user {
namespace {

constexpr DWORD kWholeWindow = 0x01;
constexpr DWORD kPaint = 0x02;
constexpr DWORD kClipChildren = 0x04;
constexpr DWORD kParentClip = 0x08;

struct DcInfo {
    HWND hwnd;
    HRGN paintRegion; // for paint contexts, in screen coordinates
    bool own = false;
};

std::unordered_map<WORD, DcInfo>& Dcs()
{
    static std::unordered_map<WORD, DcInfo> dcs;
    return dcs;
}

HRGN NewRegion(const RECT& r)
{
    return CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

void Subtract(HRGN target, const RECT& r)
{
    HRGN t = NewRegion(r);
    CombineRgn(target, target, t, RGN_DIFF);
    DeleteObject(t);
}

void Intersect(HRGN target, const RECT& r)
{
    HRGN t = NewRegion(r);
    CombineRgn(target, target, t, RGN_AND);
    DeleteObject(t);
}

bool IsEmpty(HRGN rgn)
{
    RECT box;
    return GetRgnBox(rgn, &box) == NULLREGION;
}

// Top-level windows never draw over each other; a child does over its siblings unless it has WS_CLIPSIBLINGS.
bool ClipsSiblings(const Window& w)
{
    return !(w.style & WS_CHILD) || (w.style & WS_CLIPSIBLINGS);
}

// Removes from `rgn` what siblings above `w` (and above each of its ancestors) cover, wherever the window on
// that level clips its siblings.
void ClipSiblingsAbove(HRGN rgn, const Window& w)
{
    for (const Window* cur = &w; cur; cur = W(cur->parent)) {
        if (cur->handle == Desktop())
            break;
        if (!ClipsSiblings(*cur))
            continue;
        std::vector<HWND>& list = Siblings(const_cast<Window&>(*cur));
        for (HWND h : list) {
            if (h == cur->handle)
                break;
            Window* s = W(h);
            if (s && (s->style & WS_VISIBLE))
                Subtract(rgn, ScreenWindowRect(*s));
        }
    }
}

void ClipChildren(HRGN rgn, const Window& w)
{
    for (HWND h : w.children)
        if (Window* c = W(h); c && (c->style & WS_VISIBLE))
            Subtract(rgn, ScreenWindowRect(*c));
}

// The part of the screen where `w` shows (its window or client rectangle).
void VisibleRegion(HRGN rgn, const Window& w, bool wholeWindow, bool clipChildren)
{
    if (w.handle == Desktop()) {
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        SetRectRgn(rgn, 0, 0, f.width, f.height);
        for (HWND h : TopLevelWindows())
            if (Window* t = W(h); t && (t->style & WS_VISIBLE))
                Subtract(rgn, ScreenWindowRect(*t));
        return;
    }
    if (!IsVisibleOnScreen(w)) {
        SetRectRgn(rgn, 0, 0, 0, 0);
        return;
    }
    RECT r = wholeWindow ? ScreenWindowRect(w) : ScreenClientRect(w);
    gdi::ScreenFormat f = gdi::GetScreenFormat();
    RECT screen{0, 0, f.width, f.height};
    IntersectRect(&r, &r, &screen);
    SetRectRgn(rgn, r.left, r.top, r.right, r.bottom);
    for (const Window* p = W(w.parent); p && p->handle != Desktop(); p = W(p->parent))
        Intersect(rgn, ScreenClientRect(*p));
    ClipSiblingsAbove(rgn, w);
    if (clipChildren)
        ClipChildren(rgn, w);
}

bool Provider(HDC hdc, HWND hwnd, DWORD flags, gdi::VisibleArea& area)
{
    Window* w = W(hwnd);
    if (!w)
        return false;
    bool whole = (flags & kWholeWindow) != 0;
    if (flags & kParentClip) {
        Window* p = W(w->parent);
        if (p)
            VisibleRegion(area.region, *p, false, false);
        else
            VisibleRegion(area.region, *w, whole, false);
    } else {
        VisibleRegion(area.region, *w, whole, (flags & kClipChildren) != 0);
    }
    POINT o = whole ? WindowOrigin(*w) : ClientOrigin(*w);
    area.origin = o;
    if (flags & kPaint) {
        auto it = Dcs().find(hdc.value());
        if (it != Dcs().end() && it->second.paintRegion)
            CombineRgn(area.region, area.region, it->second.paintRegion, RGN_AND);
    }

    return true;
}

void EnsureProvider()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        gdi::SetVisibleAreaProvider(&Provider);
    }
}

DWORD DcFlags(const Window& w, bool whole)
{
    DWORD flags = whole ? kWholeWindow : 0;
    if (!whole && (w.style & WS_CLIPCHILDREN))
        flags |= kClipChildren;
    if (!whole && w.cls && (w.cls->style & CS_PARENTDC))
        flags |= kParentClip;
    return flags;
}

// A context learns its place on the screen before its first drawing call maps a coordinate.
void Settle(HDC hdc)
{
    RECT box;
    GetClipBox(hdc, &box);
}

HDC MakeDc(HWND hwnd, DWORD flags, HRGN paintRegion)
{
    EnsureProvider();
    HDC hdc = gdi::CreateWindowDC(hwnd, flags | (paintRegion ? kPaint : 0));
    if (hdc) {
        Dcs()[hdc.value()] = {hwnd, paintRegion, false};
        Settle(hdc);
    }
    return hdc;
}

void AddUpdate(Window& w, HRGN screenRegion, bool erase)
{
    if (IsEmpty(screenRegion))
        return;
    if (!w.update) {
        w.update = CreateRectRgn(0, 0, 0, 0);
    }
    CombineRgn(w.update, w.update, screenRegion, RGN_OR);
    if (erase)
        w.erasePending = true;
    // Does it reach the frame?
    HRGN frame = NewRegion(ScreenWindowRect(w));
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
    if (w.handle != Desktop())
        AddUpdate(w, mine, erase);
    bool descend = children || !(w.style & WS_CLIPCHILDREN);
    if (descend && !(w.style & WS_MINIMIZE)) {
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
    if (GetRgnBox(drawn, &box) == NULLREGION)
        return;
    HRGN part = CreateRectRgn(0, 0, 0, 0);
    auto touch = [&](auto& self, HWND h) -> void {
        Window* v = W(h);
        if (!v || !(v->style & WS_VISIBLE))
            return;
        RECT r = ScreenWindowRect(*v);
        RECT hit;
        if (!IntersectRect(&hit, &r, &box))
            return;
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
        auto it = std::find(list.begin(), list.end(), cur->handle);
        if (it == list.end())
            continue;
        for (++it; it != list.end(); ++it)
            touch(touch, *it);
    }
    DeleteObject(part);
}

} // namespace

bool NeedsPaint(const Window& w)
{
    return w.update != HRGN{} || w.internalPaint || w.ncPaintPending;
}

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
    w->ncPaintPending = false;
    const HRGN update = w->update;
    SendMessage(hwnd, WM_NCPAINT, update ? update.value() : 1, 0);
    if ((w = W(hwnd)) && w->update == update && update) {
        DeleteObject(update);
        w->update = {};
        w->erasePending = false;
    }
}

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

RECT desktopDirty{};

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
    EnsureProvider();
    RECT dirty = desktopDirty;
    desktopDirty = {};
    HRGN rgn = NewRegion(dirty);
    HDC hdc = MakeDc(Desktop(), 0, rgn);
    if (hdc) {
        FillRect(hdc, &dirty, SysBrush(COLOR_BACKGROUND));
        gdi::DestroyWindowDC(hdc);
        Dcs().erase(hdc.value());
    }
    DeleteObject(rgn);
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
    IntersectRect(&r, &r, &client);
    InvalidateWindowArea(hwnd, &r, erase != 0, false, false);
}

void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase)
{
    Window* w = W(hwnd);
    if (!w)
        return;
    if (!region) {
        InvalidateRect(hwnd, nullptr, erase);
        return;
    }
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
}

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
    if (GetRgnBox(w->update, &box) == NULLREGION) {
        DeleteObject(w->update);
        w->update = {};
        w->erasePending = false;
    }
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

void UpdateWindow(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || !IsVisibleOnScreen(*w))
        return;
    if (NeedsPaint(*w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    if (!(w = W(hwnd)))
        return;
    std::vector<HWND> list = w->children;
    for (HWND h : list)
        UpdateWindow(h);
}

BOOL RedrawWindow(HWND hwnd, const RECT* update, HRGN region, UINT flags)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    bool children = (flags & RDW_ALLCHILDREN) != 0;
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
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateWindow(hwnd);
    return TRUE;
}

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
    if (!any)
        box = {};
    if (rect)
        *rect = box;
    if (any && erase && w->erasePending) {
        HDC hdc = GetDC(hwnd);
        if (!SendMessage(hwnd, WM_ERASEBKGND, hdc.value(), 0)) {
        } else if (Window* after = W(hwnd)) {
            after->erasePending = false;
        }
        ReleaseDC(hwnd, hdc);
    }
    return any ? TRUE : FALSE;
}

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

// ---------------------------------------------------------------------------------------------------------------
// Device contexts
// ---------------------------------------------------------------------------------------------------------------

HDC GetDC(HWND hwnd)
{
    if (!hwnd)
        hwnd = Desktop();
    Window* w = W(hwnd);
    if (!w)
        return {};
    if (w->cls && (w->cls->style & (CS_OWNDC | CS_CLASSDC)) && hwnd != Desktop()) {
        if (!w->ownDC) {
            w->ownDC = MakeDc(hwnd, DcFlags(*w, false), {});
            if (w->ownDC)
                Dcs()[w->ownDC.value()].own = true;
        }
        Settle(w->ownDC);
        return w->ownDC;
    }
    return MakeDc(hwnd, DcFlags(*w, false), {});
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    if (!hwnd)
        hwnd = Desktop();
    Window* w = W(hwnd);
    if (!w)
        return {};
    DWORD f = (flags & DCX_WINDOW) ? kWholeWindow : 0;
    if (flags & DCX_CLIPCHILDREN)
        f |= kClipChildren;
    if (flags & DCX_PARENTCLIP)
        f |= kParentClip;
    HRGN paint;
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        paint = CreateRectRgn(0, 0, 0, 0);
        if (flags & DCX_INTERSECTRGN) {
            CombineRgn(paint, clip, nullptr, RGN_COPY);
        } else {
            SetRectRgn(paint, -32768, -32768, 32767, 32767);
            CombineRgn(paint, paint, clip, RGN_DIFF);
        }
    }
    return MakeDc(hwnd, f, paint);
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        hwnd = Desktop();
    Window* w = W(hwnd);
    if (!w)
        return {};
    return MakeDc(hwnd, kWholeWindow, {});
}

int ReleaseDC(HWND, HDC hdc)
{
    auto it = Dcs().find(hdc.value());
    if (it == Dcs().end())
        return 0;
    if (it->second.own)
        return 1;
    if (it->second.paintRegion)
        DeleteObject(it->second.paintRegion);
    Dcs().erase(it);
    gdi::DestroyWindowDC(hdc);
    return 1;
}

HWND WindowFromDC(HDC hdc)
{
    return gdi::WindowFromDC(hdc);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps)
{
    Window* w = W(hwnd);
    if (!w || !ps)
        return {};
    *ps = PAINTSTRUCT{};
    HideCaret(hwnd);
    if (w->ncPaintPending) {
        w->ncPaintPending = false;
        SendMessage(hwnd, WM_NCPAINT, w->update ? w->update.value() : 1, 0);
        if (!(w = W(hwnd)))
            return {};
    }
    HRGN paint = CreateRectRgn(0, 0, 0, 0);
    RECT c = ScreenClientRect(*w);
    if (w->update) {
        HRGN drawn = CreateRectRgn(0, 0, 0, 0);
        VisibleRegion(drawn, *w, true, (w->style & WS_CLIPCHILDREN) != 0);
        CombineRgn(drawn, drawn, w->update, RGN_AND);
        RepaintLaterWindows(*w, drawn);
        DeleteObject(drawn);
        HRGN cr = CreateRectRgn(c.left, c.top, c.right, c.bottom);
        CombineRgn(paint, w->update, cr, RGN_AND);
        DeleteObject(cr);
        DeleteObject(w->update);
        w->update = {};
    }
    w->internalPaint = false;
    bool erase = w->erasePending;
    w->erasePending = false;
    gdi::InvalidateVisibleRegions();

    RECT box;
    if (GetRgnBox(paint, &box) == NULLREGION)
        box = {};
    POINT o = ClientOrigin(*w);
    OffsetRect(&box, -o.x, -o.y);
    ps->rcPaint = box;
    HDC hdc;
    if (w->ownDC) {
        hdc = w->ownDC;
        gdi::InvalidateVisibleRegion(hdc);
        Dcs()[hdc.value()].paintRegion = paint;
        Dcs()[hdc.value()].own = true;
        Settle(hdc);
        // The own context keeps its attributes; only its region narrows to the update region for the paint.
    } else {
        hdc = MakeDc(hwnd, DcFlags(*w, false) | kPaint, paint);
    }
    ps->hdc = hdc;
    w->inPaint = true;
    if (erase && hdc) {
        ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, hdc.value(), 0) ? FALSE : TRUE;
    }
    return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    if (!ps)
        return;
    if (Window* w = W(hwnd))
        w->inPaint = false;
    auto it = Dcs().find(ps->hdc.value());
    if (it != Dcs().end() && it->second.own) {
        if (it->second.paintRegion)
            DeleteObject(it->second.paintRegion);
        it->second.paintRegion = {};
        gdi::InvalidateVisibleRegion(ps->hdc);
    } else {
        ReleaseDC(hwnd, ps->hdc);
    }
    ShowCaret(hwnd);
}

// ---------------------------------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------------------------------

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags)
{
    Window* w = W(hwnd);
    if (!w)
        return ERROR;
    RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT area = scroll ? *scroll : client;
    IntersectRect(&area, &area, &client);
    RECT clipArea = clip ? *clip : client;
    IntersectRect(&clipArea, &clipArea, &client);
    POINT o = ClientOrigin(*w);

    // What is visible of the scrolled area, in client coordinates.
    HRGN visible = CreateRectRgn(0, 0, 0, 0);
    VisibleRegion(visible, *w, false, (w->style & WS_CLIPCHILDREN) != 0);
    OffsetRgn(visible, -o.x, -o.y);
    HRGN source = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    CombineRgn(source, source, visible, RGN_AND);
    // Pixels land where they are both visible and inside the clip; the rest of the visible clip area is invalid.
    HRGN moved = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(moved, source, nullptr, RGN_COPY);
    OffsetRgn(moved, dx, dy);
    CombineRgn(moved, moved, visible, RGN_AND);
    HRGN clipRgn = CreateRectRgn(clipArea.left, clipArea.top, clipArea.right, clipArea.bottom);
    CombineRgn(moved, moved, clipRgn, RGN_AND);
    HRGN target = CreateRectRgn(area.left, area.top, area.right, area.bottom);
    CombineRgn(target, target, clipRgn, RGN_AND);
    CombineRgn(target, target, visible, RGN_AND);
    HRGN invalid = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(invalid, target, moved, RGN_DIFF);

    if (IsVisibleOnScreen(*w) && (dx || dy)) {
        HDC hdc = MakeDc(hwnd, DcFlags(*w, false), {});
        if (hdc) {
            // The context's clip is the visible region, which bounds both where pixels come from and where they
            // land; a clip to their new place would also cut where they come from.
            ScrollDC(hdc, dx, dy, &area, &clipArea, {}, nullptr);
            ReleaseDC(hwnd, hdc);
        }
    }

    // The window's own update region moves with its pixels.
    if (w->update) {
        HRGN inside = CreateRectRgn(area.left + o.x, area.top + o.y, area.right + o.x, area.bottom + o.y);
        HRGN part = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(part, w->update, inside, RGN_AND);
        CombineRgn(w->update, w->update, inside, RGN_DIFF);
        OffsetRgn(part, dx, dy);
        CombineRgn(part, part, inside, RGN_AND);
        CombineRgn(w->update, w->update, part, RGN_OR);
        DeleteObject(inside);
        DeleteObject(part);
    }

    if (update)
        CombineRgn(update, invalid, nullptr, RGN_COPY);
    RECT box;
    int kind = GetRgnBox(invalid, &box);
    if (updateRect)
        *updateRect = kind == NULLREGION ? RECT{} : box;
    if (flags & SW_INVALIDATE || !update) {
        HRGN screen = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(screen, invalid, nullptr, RGN_COPY);
        OffsetRgn(screen, o.x, o.y);
        InvalidateScreenArea(*w, screen, (flags & SW_ERASE) != 0 || !update, false);
        DeleteObject(screen);
    }

    if ((flags & SW_SCROLLCHILDREN) && (dx || dy)) {
        std::vector<HWND> list = w->children;
        for (HWND h : list) {
            Window* c = W(h);
            if (!c)
                continue;
            RECT r = c->rect;
            if (scroll) {
                RECT hit;
                if (!IntersectRect(&hit, &r, &area))
                    continue;
            }
            SetWindowPos(h, {}, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    for (HRGN r : {visible, source, moved, clipRgn, target, invalid})
        DeleteObject(r);
    return kind;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    UINT flags = SW_INVALIDATE | SW_ERASE;
    if (!scroll)
        flags |= SW_SCROLLCHILDREN;
    ScrollWindowEx(hwnd, dx, dy, scroll, clip, {}, nullptr, flags);
}

// ---------------------------------------------------------------------------------------------------------------
// Painting helpers
// ---------------------------------------------------------------------------------------------------------------

namespace {

HBRUSH ResolveBrush(HBRUSH brush)
{
    // A class brush may be a system colour index plus one.
    WORD v = brush.value();
    if (v >= 1 && v <= COLOR_ENDCOLORS + 1)
        return SysBrush(v - 1);
    return brush;
}

} // namespace

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || !brush)
        return 0;
    HGDIOBJ old = SelectObject(hdc, ResolveBrush(brush));
    PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, PATCOPY);
    SelectObject(hdc, old);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || !brush)
        return 0;
    HGDIOBJ old = SelectObject(hdc, ResolveBrush(brush));
    int w = rect->right - rect->left;
    int h = rect->bottom - rect->top;
    PatBlt(hdc, rect->left, rect->top, w, 1, PATCOPY);
    PatBlt(hdc, rect->left, rect->bottom - 1, w, 1, PATCOPY);
    PatBlt(hdc, rect->left, rect->top, 1, h, PATCOPY);
    PatBlt(hdc, rect->right - 1, rect->top, 1, h, PATCOPY);
    SelectObject(hdc, old);
    return 1;
}

void InvertRect(HDC hdc, const RECT* rect)
{
    if (rect)
        PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

void DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return;
    // A dotted frame drawn with XOR, so that drawing it twice removes it.
    static const WORD kDots[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, kDots);
    HBRUSH brush = CreatePatternBrush(pattern);
    HGDIOBJ old = SelectObject(hdc, brush);
    COLORREF oldText = SetTextColor(hdc, RGB(0, 0, 0));
    COLORREF oldBack = SetBkColor(hdc, RGB(255, 255, 255));
    int w = rect->right - rect->left;
    int h = rect->bottom - rect->top;
    PatBlt(hdc, rect->left, rect->top, w, 1, PATINVERT);
    if (h > 1)
        PatBlt(hdc, rect->left, rect->bottom - 1, w, 1, PATINVERT);
    if (h > 2) {
        PatBlt(hdc, rect->left, rect->top + 1, 1, h - 2, PATINVERT);
        if (w > 1)
            PatBlt(hdc, rect->right - 1, rect->top + 1, 1, h - 2, PATINVERT);
    }
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBack);
    SelectObject(hdc, old);
    DeleteObject(brush);
    DeleteObject(pattern);
}
