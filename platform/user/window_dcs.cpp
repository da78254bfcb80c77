// The device contexts of windows: their visible regions, the provider that tells drawing where a window
// context lies, and GetDC, GetDCEx, GetWindowDC, ReleaseDC and WindowFromDC.
#include "window_dcs.h"

#include "export_guard.h"
#include "gdi/surface.h"

#include <limits>

namespace user {

std::unordered_map<WORD, DcInfo>& WindowDcs()
{
    static std::unordered_map<WORD, DcInfo> dcs;
    return dcs;
}

HRGN NewRegion(const RECT& r)
{
    return CreateRectRgn(r.left, r.top, r.right, r.bottom);
}

namespace {

// `target` combined with a rectangle; with RGN_COPY it becomes the rectangle.
bool CombineWithRect(HRGN target, const RECT& r, int mode)
{
    HRGN t = NewRegion(r);
    const bool done = t && CombineRgn(target, mode == RGN_COPY ? t : target, t, mode) != ERROR;
    DeleteObject(t);
    return done;
}

} // namespace

bool Subtract(HRGN target, const RECT& r)
{
    return CombineWithRect(target, r, RGN_DIFF);
}

bool Intersect(HRGN target, const RECT& r)
{
    return CombineWithRect(target, r, RGN_AND);
}

bool SetToRect(HRGN target, const RECT& r)
{
    return CombineWithRect(target, r, RGN_COPY);
}

bool IsEmpty(HRGN rgn)
{
    RECT box;
    return GetRgnBox(rgn, &box) == NULLREGION;
}

namespace {

// Top-level windows never draw over each other; a child does over its siblings unless it has WS_CLIPSIBLINGS.
bool ClipsSiblings(const Window& w)
{
    return !(w.style & WS_CHILD) || (w.style & WS_CLIPSIBLINGS);
}

// Removes from `rgn` what siblings above `w` (and above each of its ancestors) cover, wherever the window on
// that level clips its siblings. False when a region call ran out of memory.
bool ClipSiblingsAbove(HRGN rgn, const Window& w)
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
            if (s && (s->style & WS_VISIBLE) && !Subtract(rgn, ScreenWindowRect(*s)))
                return false;
        }
    }
    return true;
}

bool ClipChildren(HRGN rgn, const Window& w)
{
    for (HWND h : w.children)
        if (Window* c = W(h); c && (c->style & WS_VISIBLE) && !Subtract(rgn, ScreenWindowRect(*c)))
            return false;
    return true;
}

} // namespace

bool VisibleRegion(HRGN rgn, const Window& w, bool wholeWindow, bool clipChildren)
{
    const gdi::ScreenFormat f = gdi::GetScreenFormat();
    const RECT screen{0, 0, f.width, f.height};
    if (w.handle == Desktop()) {
        if (!SetToRect(rgn, screen))
            return false;
        for (HWND h : TopLevelWindows())
            if (Window* t = W(h); t && (t->style & WS_VISIBLE) && !Subtract(rgn, ScreenWindowRect(*t)))
                return false;
        return true;
    }
    if (!IsVisibleOnScreen(w))
        return SetToRect(rgn, RECT{});
    RECT r = wholeWindow ? ScreenWindowRect(w) : ScreenClientRect(w);
    IntersectRect(&r, &r, &screen);
    if (!SetToRect(rgn, r))
        return false;
    for (const Window* p = W(w.parent); p && p->handle != Desktop(); p = W(p->parent))
        if (!Intersect(rgn, ScreenClientRect(*p)))
            return false;
    return ClipSiblingsAbove(rgn, w) && (!clipChildren || ClipChildren(rgn, w));
}

namespace {

gdi::AreaFound Provider(HDC hdc, HWND hwnd, DWORD flags, gdi::VisibleArea& area)
{
    Window* w = W(hwnd);
    if (!w)
        return gdi::AreaFound::WindowGone;
    const bool whole = (flags & kWholeWindow) != 0;
    const Window* parent = (flags & kParentClip) ? W(w->parent) : nullptr;
    bool worked;
    if (parent) {
        worked = VisibleRegion(area.region, *parent, false, false);
    } else if (flags & kWholeScreen) {
        const gdi::ScreenFormat f = gdi::GetScreenFormat();
        worked = SetToRect(area.region, RECT{0, 0, f.width, f.height});
    } else {
        worked = VisibleRegion(area.region, *w, whole, (flags & kClipChildren) && !(flags & kParentClip));
    }
    area.origin = whole ? WindowOrigin(*w) : ClientOrigin(*w);
    if (!worked)
        return gdi::AreaFound::Unknown;
    if (flags & kPaint) {
        auto it = WindowDcs().find(hdc.value());
        if (it != WindowDcs().end() && it->second.paintRegion &&
            CombineRgn(area.region, area.region, it->second.paintRegion, RGN_AND) == ERROR)
            return gdi::AreaFound::Unknown;
    }
    return gdi::AreaFound::Shown;
}

void EnsureProvider()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        gdi::SetVisibleAreaProvider(&Provider);
    }
}

} // namespace

DWORD DcFlags(const Window& w, bool whole)
{
    DWORD flags = whole ? kWholeWindow : 0;
    if (!whole && (w.style & WS_CLIPCHILDREN))
        flags |= kClipChildren;
    if (!whole && w.cls && (w.cls->style & CS_PARENTDC))
        flags |= kParentClip;
    return flags;
}

bool Settle(HDC hdc)
{
    return edge::Guarded([&] { return gdi::FetchVisibleArea(hdc); }, [] { return false; });
}

namespace {

// Gives back a context that could not be made whole, and the region it was to own.
void Discard(HDC hdc, HRGN paintRegion)
{
    if (hdc) {
        WindowDcs().erase(hdc.value());
        gdi::DestroyWindowDC(hdc);
    }
    if (paintRegion)
        DeleteObject(paintRegion);
}

} // namespace

HDC MakeDc(HWND hwnd, DWORD flags, HRGN paintRegion)
{
    EnsureProvider();
    HDC hdc{};
    try {
        hdc = gdi::CreateWindowDC(hwnd, flags | (paintRegion ? kPaint : 0));
        // A context whose place on the screen cannot be worked out now is not handed out.
        if (hdc) {
            WindowDcs()[hdc.value()] = {hwnd, paintRegion, false};
            if (Settle(hdc))
                return hdc;
        }
    } catch (...) {
        Discard(hdc, paintRegion);
        throw;
    }
    Discard(hdc, paintRegion);
    return HDC{};
}

void DestroyOwnDc(Window& w)
{
    if (!w.ownDC)
        return;
    if (const auto it = WindowDcs().find(w.ownDC.value()); it != WindowDcs().end()) {
        if (it->second.paintRegion)
            DeleteObject(it->second.paintRegion);
        WindowDcs().erase(it);
    }
    gdi::DestroyWindowDC(w.ownDC);
    w.ownDC = {};
}

// A context for a window, the desktop standing in for none. A dead window, and running out of memory, give none.
template <class Make>
HDC ForWindow(HWND hwnd, Make&& make)
{
    return edge::Guarded(
        [&]() -> HDC {
            if (!hwnd)
                hwnd = Desktop();
            Window* w = W(hwnd);
            return w ? make(hwnd, *w) : HDC{};
        },
        [] { return HDC{}; });
}

} // namespace user

using namespace user;

HDC GetDC(HWND hwnd)
{
    // No window means the whole screen, drawn over every window (a full-screen view, a rubber band); the desktop
    // window's own context leaves out the windows on it.
    const bool wholeScreen = !hwnd;
    return ForWindow(hwnd, [wholeScreen](HWND window, Window& w) {
        if (wholeScreen)
            return MakeDc(window, kWholeScreen, {});
        if (w.cls && (w.cls->style & (CS_OWNDC | CS_CLASSDC)) && window != Desktop()) {
            if (!w.ownDC) {
                w.ownDC = MakeDc(window, DcFlags(w, false), {});
                if (w.ownDC)
                    WindowDcs()[w.ownDC.value()].own = true;
            }
            return Settle(w.ownDC) ? w.ownDC : HDC{};
        }
        return MakeDc(window, DcFlags(w, false), {});
    });
}

HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags)
{
    return ForWindow(hwnd, [&](HWND window, Window&) {
        DWORD f = (flags & DCX_WINDOW) ? kWholeWindow : 0;
        if (flags & DCX_CLIPCHILDREN)
            f |= kClipChildren;
        if (flags & DCX_PARENTCLIP)
            f |= kParentClip;
        HRGN paint;
        if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
            // The whole coordinate space, for the part outside `clip`.
            constexpr short kNear = std::numeric_limits<short>::min();
            constexpr short kFar = std::numeric_limits<short>::max();
            const bool inside = (flags & DCX_INTERSECTRGN) != 0;
            paint = inside ? CreateRectRgn(0, 0, 0, 0) : CreateRectRgn(kNear, kNear, kFar, kFar);
            if (!paint)
                return HDC{};
            // A region that could not be worked out would let the context draw where it must not.
            const int made =
                inside ? CombineRgn(paint, clip, nullptr, RGN_COPY) : CombineRgn(paint, paint, clip, RGN_DIFF);
            if (made == ERROR) {
                DeleteObject(paint);
                return HDC{};
            }
        }
        return MakeDc(window, f, paint);
    });
}

HDC GetWindowDC(HWND hwnd)
{
    return ForWindow(hwnd, [](HWND window, Window&) { return MakeDc(window, kWholeWindow, {}); });
}

int ReleaseDC(HWND, HDC hdc)
{
    auto it = WindowDcs().find(hdc.value());
    if (it == WindowDcs().end())
        return 0;
    if (it->second.own)
        return 1;
    if (it->second.paintRegion)
        DeleteObject(it->second.paintRegion);
    WindowDcs().erase(it);
    gdi::DestroyWindowDC(hdc);
    return 1;
}

HWND WindowFromDC(HDC hdc)
{
    return gdi::WindowFromDC(hdc);
}
