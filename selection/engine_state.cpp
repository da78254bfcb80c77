// The engine's state and the document's view record.
#include "engine_state.h"

#include "docwindow.h"

#include <map>

namespace sel {

// The one state object is built on the first call and shared by every caller, so a reference kept
// across calls sees later changes.
EngineState& Engine()
{
    static EngineState state;
    return state;
}

namespace {
std::map<WORD, DocumentOutline>& Outlines()
{
    static std::map<WORD, DocumentOutline> outlines;
    return outlines;
}
} // namespace

DocumentOutline& DocOutline(HWND document)
{
    // Indexing the map makes a default entry for an unknown document: outline taken as on screen,
    // phase false.
    return Outlines()[document.value()];
}

void Forget(HWND document)
{
    Outlines().erase(document.value());
}

bool ReadView(HWND document, View& view)
{
    const HGLOBAL block(GetWindowWord(document, DOCWW_VIEW));
    // A missing or too small block gives false before view is written, so the caller's values stay
    // as they were.
    if (!block || GlobalSize(block) < sizeof(DOCVIEWINFO))
        return false;
    const auto* info = static_cast<const DOCVIEWINFO*>(GlobalLock(block));
    if (!info)
        return false;
    view.scrollX = info->xScroll;
    view.scrollY = info->yScroll;
    view.width = info->cxImage;
    view.height = info->cyImage;
    view.zoom = info->nZoom;
    GlobalUnlock(block);
    return true;
}

HWND VisiblePane(HWND document)
{
    const HWND first = GetWindow(document, GW_CHILD);
    if (first && IsWindowVisible(first))
        return first;
    const HWND second = first ? GetWindow(first, GW_HWNDNEXT) : HWND{};
    if (second && IsWindowVisible(second))
        return second;
    return HWND{};
}

int PaneZoom(HWND pane)
{
    // The window word is unsigned; the cast to 16 bits signed brings back reduction codes, so
    // 0xFFFE reads as -2.
    return static_cast<std::int16_t>(GetWindowWord(pane, PANEWW_ZOOM));
}

void RecordPanes(HWND document, HWND pane)
{
    const HWND first = GetWindow(document, GW_CHILD);
    const HWND second = first ? GetWindow(first, GW_HWNDNEXT) : HWND{};
    if (!pane)
        pane = VisiblePane(document);
    Panes& p = Engine().panes;
    p.main = {pane, pane ? PaneZoom(pane) : 1};
    const HWND other = pane == first ? second : first;
    p.other = {other, other ? PaneZoom(other) : 1};
    p.otherHidden = !other || !IsWindowVisible(other);
}

namespace {
int ToImage(int v, int zoom, int scroll, int limit)
{
    // Codes above 1 divide, negative codes multiply, 0 and 1 leave v alone. With scroll 5, v = 10
    // gives 8 at zoom 3 and 25 at zoom -2; with a limit of 20 the latter becomes 19.
    if (zoom > 1)
        v /= zoom;
    else if (zoom < 0)
        v *= -zoom;
    v += scroll;
    if (v < 0)
        return 0;
    if (limit <= 0)
        return 0;
    return v >= limit ? limit - 1 : v;
}
} // namespace

POINT ClientToImage(const View& view, int zoom, POINT p)
{
    return {ToImage(p.x, zoom, view.scrollX, view.width), ToImage(p.y, zoom, view.scrollY, view.height)};
}

RECT ClientToImage(const View& view, int zoom, const RECT& r)
{
    // Both corners are limited as points, so a pane reaching past a 100 pixel wide image gives
    // right = 99, not 100. DrawOutlineBoth widens the rectangle by a pixel, which takes the last
    // column back in.
    const POINT a = ClientToImage(view, zoom, POINT{r.left, r.top});
    const POINT b = ClientToImage(view, zoom, POINT{r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
}

} // namespace sel
