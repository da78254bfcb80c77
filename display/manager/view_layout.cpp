// What the image and metafile views share: the scroll-bar sizes, the layout of the bars for a client size, the
// scroll-bar messages, and the search for the zoom at which a picture fits an area.
#include "manager.h"

#include <algorithm>

namespace dspms {

namespace {

ScrollBarSizes g_bars;

// Scrolling by a line or a page moves the view by this many image pixels.
constexpr int kLineStep = 8, kPageStep = 32;
// The largest enlargement a fitting window is offered.
constexpr int kLargestFitEnlargement = 8;

RECT ClientSize(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// Image pixels covered by `pixels` client pixels.
int ToImage(int zoom, int pixels)
{
    if (zoom <= -2)
        return pixels * -zoom;
    const int z = Enlargement(zoom);
    return (pixels + z - 1) / z;
}

// A window rectangle for a client of cx x cy at (x, y), negative coordinates counting as 0.
RECT WindowFor(int cx, int cy, DWORD style, bool menu, const RECT& current)
{
    RECT rc{0, 0, cx, cy};
    AdjustWindowRect(&rc, style, menu);
    OffsetRect(&rc, std::max(0, static_cast<int>(current.left)) - rc.left,
               std::max(0, static_cast<int>(current.top)) - rc.top);
    return rc;
}

bool Inside(const RECT& rc, const RECT& limit)
{
    return rc.left >= limit.left && rc.top >= limit.top && rc.right <= limit.right && rc.bottom <= limit.bottom;
}

// Fits when it lies inside the limit as it is, or after moving it left and up to the limit's right and bottom.
bool Fits(RECT& rc, const RECT& limit)
{
    if (Inside(rc, limit))
        return true;
    if (rc.right > limit.right)
        OffsetRect(&rc, limit.right - rc.right, 0);
    if (rc.bottom > limit.bottom)
        OffsetRect(&rc, 0, limit.bottom - rc.bottom);
    return Inside(rc, limit);
}

} // namespace

ScrollBarSizes& ScrollBars()
{
    return g_bars;
}

void MeasureScrollBars(HWND view)
{
    if (!g_bars.measured) {
        // Any range that is not empty shows a bar.
        SetScrollRange(view, SB_HORZ, 2, 5, FALSE);
        SetScrollRange(view, SB_VERT, 2, 5, FALSE);
        const RECT with = ClientSize(view);
        SetScrollRange(view, SB_HORZ, 0, 0, TRUE);
        SetScrollRange(view, SB_VERT, 0, 0, TRUE);
        const RECT without = ClientSize(view);
        g_bars = {true, without.right - with.right, without.bottom - with.bottom};
        return;
    }
    SetScrollRange(view, SB_HORZ, 0, 0, TRUE);
    SetScrollRange(view, SB_VERT, 0, 0, TRUE);
}

void LayOut(HWND view, ScrollState s, int clientWidth, int clientHeight)
{
    if (*s.sizing || (s.flags & DSPVF_FIXED))
        return;
    *s.sizing = 1;
    const int fullW = clientWidth + (*s.vScroll ? g_bars.vertical : 0);
    const int fullH = clientHeight + (*s.hScroll ? g_bars.horizontal : 0);
    const int full[2] = {ToImage(s.zoom, fullW), ToImage(s.zoom, fullH)};
    const int inner[2] = {ToImage(s.zoom, std::max(0, fullW - g_bars.vertical)),
                          ToImage(s.zoom, std::max(0, fullH - g_bars.horizontal))};
    int visW = std::min(full[0], s.width);
    int visH = std::min(full[1], s.height);
    if (visW < s.width) {
        visH = std::min(inner[1], s.height);
        if (visH < s.height)
            visW = std::min(inner[0], s.width);
    } else if (visH < s.height) {
        visW = std::min(inner[0], s.width);
        if (visW < s.width)
            visH = std::min(inner[1], s.height);
    }
    bool moved = false;
    if (s.width - *s.xScroll < visW) {
        *s.xScroll = static_cast<short>(s.width - visW);
        moved = true;
    }
    if (s.height - *s.yScroll < visH) {
        *s.yScroll = static_cast<short>(s.height - visH);
        moved = true;
    }
    *s.hScroll = s.width > visW;
    *s.vScroll = s.height > visH;
    SetScrollRange(view, SB_HORZ, 0, s.width - visW, FALSE);
    SetScrollRange(view, SB_VERT, 0, s.height - visH, FALSE);
    SetScrollPos(view, SB_HORZ, *s.xScroll, *s.hScroll);
    SetScrollPos(view, SB_VERT, *s.yScroll, *s.vScroll);
    if (moved)
        InvalidateRect(view, nullptr, TRUE);
    *s.sizing = 0;
}

bool OnScrollBar(HWND view, ScrollState s, bool horizontal, WORD code, int thumb)
{
    if (s.flags & DSPVF_FIXED)
        return false;
    const int bar = horizontal ? SB_HORZ : SB_VERT;
    short* position = horizontal ? s.xScroll : s.yScroll;
    int low = 0, high = 0;
    GetScrollRange(view, bar, &low, &high);
    int next = *position;
    switch (code) {
    case SB_LINEUP: next -= kLineStep; break;
    case SB_LINEDOWN: next += kLineStep; break;
    case SB_PAGEUP: next -= kPageStep; break;
    case SB_PAGEDOWN: next += kPageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    default: return false;
    }
    next = std::clamp(next, low, std::max(low, high));
    if (const int n = Reduction(s.zoom); n > 1)
        next = std::min((next + n - 1) / n * n, std::max(low, high));
    if (next == *position)
        return false;
    const int delta = *position - next;
    *position = static_cast<short>(next);
    SetScrollPos(view, bar, next, TRUE);
    // Moved pixels stay exact only for whole steps of a reduction; any other move is painted afresh.
    if (delta % Reduction(s.zoom) != 0) {
        InvalidateRect(view, nullptr, TRUE);
        return true;
    }
    const int pixels = QIV_MISC_AZMODE(s.zoom, delta);
    ScrollWindow(view, horizontal ? pixels : 0, horizontal ? 0 : pixels, nullptr, nullptr);
    return true;
}

DWORD SetScroll(HWND view, ScrollState s, DWORD point)
{
    int lowX = 0, highX = 0, lowY = 0, highY = 0;
    GetScrollRange(view, SB_HORZ, &lowX, &highX);
    GetScrollRange(view, SB_VERT, &lowY, &highY);
    const auto limit = [](WORD v, int low, int high) {
        if (v < static_cast<WORD>(low))
            return low;
        if (v > static_cast<WORD>(high))
            return high;
        return static_cast<int>(v);
    };
    const int x = limit(LOWORD(point), lowX, highX);
    const int y = limit(HIWORD(point), lowY, highY);
    if (x != *s.xScroll || y != *s.yScroll) {
        *s.xScroll = static_cast<short>(x);
        *s.yScroll = static_cast<short>(y);
        SetScrollPos(view, SB_HORZ, x, *s.hScroll);
        SetScrollPos(view, SB_VERT, y, *s.vScroll);
        InvalidateRect(view, nullptr, TRUE);
    }
    return MAKELONG(static_cast<WORD>(lowY), static_cast<WORD>(highY));
}

FitResult FitSearch(int width, int height, const RECT& area, DWORD style, const RECT& current, bool menu,
                    bool enlargements)
{
    const int extra = menu ? 1 : 0;
    if (enlargements) {
        // An enlarged window may take up to half the area's width and two thirds of its height.
        const RECT limit{area.left, area.top, area.right / 2, area.bottom * 2 / 3};
        FitResult found{0, {}};
        for (int z = 1; z <= kLargestFitEnlargement; ++z) {
            RECT rc = WindowFor(width * z, height * z + extra, style, menu, current);
            if (!Fits(rc, limit))
                break;
            found = {z, rc};
        }
        if (found.zoom > 0)
            return found;
    }
    // The search ends at the picture's larger side, where the client is one pixel.
    const int last = std::max({width, height, 1});
    RECT rc{};
    for (int n = 1; n <= last; ++n) {
        rc = WindowFor((width + n - 1) / n, (height + n - 1) / n + extra, style, menu, current);
        if (Fits(rc, area))
            return {n == 1 ? 1 : -n, rc};
    }
    return {last == 1 ? 1 : -last, rc};
}

} // namespace dspms
