// The scroll bars of windows (WS_HSCROLL, WS_VSCROLL); SB_CTL goes to a scroll bar control by its messages.
#include "export_guard.h"
#include "messages.h"
#include "nonclient.h"

#include <algorithm>

namespace user {
namespace {

// Gives null for anything but the two single bars, SB_BOTH and SB_CTL included, so callers deal
// with those first. The pointer leads into the Window and is good only as long as that is.
ScrollBarState* Bar(Window& w, int bar)
{
    if (bar == SB_HORZ)
        return &w.hscroll;
    if (bar == SB_VERT)
        return &w.vscroll;
    return nullptr;
}

// Every value except SB_HORZ yields the vertical bit, so it is used only after the bar has been
// checked.
DWORD StyleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}

// Shows or hides a bar; the client area changes at once, and WM_SIZE comes with it.
void SetBarVisible(HWND hwnd, Window& w, int bar, bool show)
{
    ScrollBarState* s = Bar(w, bar);
    if (!s)
        return;
    // A bar counts as shown only when its flag and the style bit agree; if just one is set, a call
    // to show it sets both.
    bool visible = s->visible && (w.style & StyleBit(bar));
    if (visible == show)
        return;
    s->visible = show;
    if (show)
        w.style |= StyleBit(bar);
    else
        w.style &= ~StyleBit(bar);
    // Nothing is moved, sized or reordered; SWP_FRAMECHANGED alone has the frame worked out again
    // with the new style.
    SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void RedrawBar(HWND hwnd, Window& w, int bar)
{
    ScrollBarState* s = Bar(w, bar);
    if (s && s->visible && (w.style & StyleBit(bar)))
        DrawNonClient(hwnd);
}

} // namespace
} // namespace user

using namespace user;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    return edge::Guarded(
        [&]() -> int {
            // The position comes back in the low 16 bits, and the cast restores its sign: 0xFFFF
            // becomes -1.
            if (bar == SB_CTL)
                return static_cast<int>(
                    static_cast<std::int16_t>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw)));
            Window* w = W(hwnd);
            if (!w)
                return 0;
            ScrollBarState* s = Bar(*w, bar);
            if (!s)
                return 0;
            int old = s->pos;
            // std::clamp needs its bounds in order, and a range may run backwards: with 100 to 0,
            // a position of 150 becomes 100.
            s->pos = std::clamp(pos, std::min(s->minPos, s->maxPos), std::max(s->minPos, s->maxPos));
            // The comparison uses the clamped position, so pushing past the end of the range draws
            // nothing.
            if (redraw && s->pos != old)
                RedrawBar(hwnd, *w, bar);
            return old;
        },
        [] { return 0; });
}

int GetScrollPos(HWND hwnd, int bar)
{
    if (bar == SB_CTL)
        return static_cast<int>(static_cast<std::int16_t>(SendMessage(hwnd, SBM_GETPOS, 0, 0)));
    Window* w = W(hwnd);
    if (!w)
        return 0;
    ScrollBarState* s = Bar(*w, bar);
    return s ? s->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    edge::Guarded(
        [&] {
            if (bar == SB_CTL) {
                SendMessage(hwnd, redraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(minPos), maxPos);
                return;
            }
            Window* w = W(hwnd);
            if (!w)
                return;
            if (bar == SB_BOTH) {
                // Each call looks the window up from its handle again, because the first may send
                // messages that destroy it.
                SetScrollRange(hwnd, SB_HORZ, minPos, maxPos, redraw);
                SetScrollRange(hwnd, SB_VERT, minPos, maxPos, redraw);
                return;
            }
            ScrollBarState* s = Bar(*w, bar);
            if (!s)
                return;
            s->minPos = minPos;
            s->maxPos = maxPos;
            // The position must stay within the new range: 80 in 0 to 100 becomes 50 when the
            // range shrinks to 0 to 50.
            s->pos = std::clamp(s->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
            // An empty range hides the bar; a real one brings it back.
            bool show = !(minPos == 0 && maxPos == 0);
            bool had = (w->style & StyleBit(bar)) && s->visible;
            if (show != had) {
                // A change of visibility goes through the frame change whatever redraw says, so no
                // separate drawing follows.
                SetBarVisible(hwnd, *w, bar, show);
                return;
            }
            if (redraw)
                RedrawBar(hwnd, *w, bar);
        },
        [] {});
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos)
{
    int lo = 0, hi = 0;
    if (bar == SB_CTL) {
        // The control packs both ends into one value, minimum in the low word and maximum in the
        // high word, each signed: 0x0064FFFF means -1 to 100.
        DWORD r = static_cast<DWORD>(SendMessage(hwnd, SBM_GETRANGE, 0, 0));
        lo = static_cast<std::int16_t>(LOWORD(r));
        hi = static_cast<std::int16_t>(HIWORD(r));
    } else if (Window* w = W(hwnd)) {
        // A bar without its style bit reports 0 to 0 even if a range is stored, whereas
        // GetScrollPos returns the stored position regardless.
        if (ScrollBarState* s = Bar(*w, bar); s && (w->style & StyleBit(bar))) {
            lo = s->minPos;
            hi = s->maxPos;
        }
    }
    if (minPos)
        *minPos = lo;
    if (maxPos)
        *maxPos = hi;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show)
{
    if (bar == SB_CTL) {
        // SW_SHOWNA shows the control without activating it.
        ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
        return;
    }
    Window* w = W(hwnd);
    if (!w)
        return;
    if (bar == SB_BOTH) {
        SetBarVisible(hwnd, *w, SB_HORZ, show != 0);
        // Changing the first bar sends messages whose handlers may destroy the window, so the
        // pointer is fetched anew before the second.
        if ((w = W(hwnd)))
            SetBarVisible(hwnd, *w, SB_VERT, show != 0);
        return;
    }
    SetBarVisible(hwnd, *w, bar, show != 0);
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows)
{
    return edge::Guarded(
        [&]() -> BOOL {
            if (bar == SB_CTL)
                return SendMessage(hwnd, SBM_ENABLE_ARROWS, static_cast<WPARAM>(arrows), 0) ? TRUE : FALSE;
            Window* w = W(hwnd);
            if (!w)
                return FALSE;
            BOOL changed = FALSE;
            // The loop turns SB_BOTH into two single bars, so Bar never returns null here; any
            // other value matches neither and gives FALSE.
            for (int b : {SB_HORZ, SB_VERT}) {
                if (bar != b && bar != SB_BOTH)
                    continue;
                ScrollBarState* s = Bar(*w, b);
                // Only a real change is stored and drawn. For SB_BOTH, one changed bar is enough
                // for TRUE.
                if (s->disabled != arrows) {
                    s->disabled = arrows;
                    changed = TRUE;
                    RedrawBar(hwnd, *w, b);
                }
            }
            return changed;
        },
        [] { return FALSE; });
}
