// Modal mouse loops of the non-client area: moving and sizing windows, pressing caption buttons and working the
// scroll bars of windows (arrows and pages repeat while held; the thumb tracks; SB_ENDSCROLL ends every action).
#include "tracking.h"

#include "host/host.h"
#include "messages.h"
#include "nonclient.h"

#include <algorithm>

namespace user {
namespace {

// Runs each mouse action as a loop of its own that does not return until the action is over: it
// takes the capture, pulls input through NextTrackingMessage, and cleans up on one exit path.
// `tracking` and `pressed` say what is held down and are handed out by CurrentTracking and
// PressedBox, so they are written before DrawNonClient is called. CancelTracking raises
// `cancelled` for a window named in either of them, and the loop sees it on its next turn. Other
// messages are dispatched meanwhile and may destroy the window, so the loop bodies look it up
// again by its handle.
Tracking tracking;
Pressed pressed;
// Cleared when a loop starts, so that an old request does not end it at once, and again when it
// ends.
bool cancelled = false;

// Matched together with the window handle, so the window's other timers are still dispatched while
// the loop runs.
constexpr UINT kRepeatTimer = 0xFFF1;
// Milliseconds. The longer first wait lets a short click act once: a press held for 500 ms
// notifies at once, then at about 400, 450 and 500.
constexpr UINT kFirstDelay = 400;
constexpr UINT kRepeatDelay = 50;

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// Takes the next message of a tracking loop: mouse, keys and our timer. Posted messages stay queued; paints,
// the timers of other windows and the wheel's scrolling are done, since any of them left queued would keep
// WaitMessage from waiting.
bool NextTrackingMessage(MSG& msg, HWND hwnd)
{
    for (;;) {
        // Tested on each turn, because a message dispatched further down may have called
        // CancelTracking.
        if (cancelled)
            return false;
        // The empty handle sets no window filter, so input is taken whichever window it was meant
        // for.
        if (PeekMessage(&msg, {}, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_NOYIELD))
            return true;
        if (PeekMessage(&msg, {}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD))
            return true;
        if (PeekMessage(&msg, {}, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD)) {
            if (msg.hwnd == hwnd && msg.wParam == kRepeatTimer)
                return true;
            DispatchMessage(&msg);
            continue;
        }
        if (PeekMessage(&msg, {}, WM_VSCROLL, WM_VSCROLL, PM_REMOVE | PM_NOYIELD)) {
            DispatchMessage(&msg);
            continue;
        }
        if (PeekMessage(&msg, {}, WM_PAINT, WM_PAINT, PM_REMOVE | PM_NOYIELD)) {
            DispatchMessage(&msg);
            continue;
        }
        // A dispatched message may have destroyed the window; without this test the loop would go
        // on waiting on behalf of a window that is gone.
        if (!IsWindow(hwnd))
            return false;
        WaitMessage();
    }
}

POINT ScreenPoint(const MSG& msg)
{
    return msg.pt;
}

} // namespace

Tracking CurrentTracking()
{
    return tracking;
}
Pressed PressedBox()
{
    return pressed;
}

void CancelTracking(HWND hwnd)
{
    // This only leaves a request. The loop ends when it next asks for a message and then does its
    // own cleanup, so capture and timer are still given back there.
    if (tracking.hwnd == hwnd || pressed.hwnd == hwnd)
        cancelled = true;
}

void TrackMoveOrSize(HWND hwnd, int hit, POINT start, bool keyboard)
{
    Window* w = W(hwnd);
    if (!w)
        return;
    // Sizing needs a sizing frame; moving by the caption does not.
    if (hit != HTCAPTION && !(w->style & WS_THICKFRAME))
        return;
    // Each step starts from this rectangle and the total pointer distance, not from the last
    // result. Limits therefore do not add up: a pointer that goes past the minimum and comes back
    // finds the edge under it again.
    RECT original = w->rect;
    MINMAXINFO info{};
    // Default limits, which the window may change while it handles WM_GETMINMAXINFO.
    info.ptMinTrackSize = {Metric(SM_CXMINTRACK), Metric(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {0x7FFF, 0x7FFF};
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    // A minimized window can be moved but not sized, whichever part was hit.
    if (w->style & WS_MINIMIZE)
        hit = HTCAPTION;
    cancelled = false;
    SetCapture(hwnd);
    POINT last = start;
    // A keyboard action has no press position, so distances are counted from where the cursor is
    // now.
    if (keyboard)
        GetCursorPos(&last);
    POINT origin = last;
    auto apply = [&](POINT p) {
        Window* cur = W(hwnd);
        if (!cur)
            return;
        int dx = p.x - origin.x;
        int dy = p.y - origin.y;
        RECT r = original;
        if (hit == HTCAPTION) {
            OffsetRect(&r, dx, dy);
        } else {
            // The dragged edge stops at the minimum distance from the opposite one. With left 100,
            // right 300, a minimum of 120 and dx 150, left would be 250 but is held at 180.
            if (hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT)
                r.left = std::min(r.left + dx, r.right - static_cast<int>(info.ptMinTrackSize.x));
            if (hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT)
                r.right = std::max(r.right + dx, r.left + static_cast<int>(info.ptMinTrackSize.x));
            if (hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT)
                r.top = std::min(r.top + dy, r.bottom - static_cast<int>(info.ptMinTrackSize.y));
            if (hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT)
                r.bottom = std::max(r.bottom + dy, r.top + static_cast<int>(info.ptMinTrackSize.y));
            r.right = std::min(r.right, r.left + static_cast<int>(info.ptMaxTrackSize.x));
            r.bottom = std::min(r.bottom, r.top + static_cast<int>(info.ptMaxTrackSize.y));
        }
        // Nothing is sent while the result stays the same, as when the pointer moves on beyond a
        // limit.
        if (r != cur->rect)
            SetWindowPos(hwnd, {}, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    MSG msg;
    while (NextTrackingMessage(msg, hwnd)) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            last = ScreenPoint(msg);
            apply(last);
        } else if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
            // The release may come at a point for which no move message was seen, so it is applied
            // too.
            apply(ScreenPoint(msg));
            break;
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            int step = 8;
            // Escape puts the starting rectangle back, while Enter below keeps the present one.
            if (msg.wParam == VK_ESCAPE) {
                if (IsWindow(hwnd))
                    SetWindowPos(hwnd, {}, original.left, original.top, Width(original), Height(original),
                                 SWP_NOZORDER | SWP_NOACTIVATE);
                break;
            }
            if (msg.wParam == VK_RETURN)
                break;
            // The arrows shift `last` and leave the real cursor alone; the next mouse move
            // replaces `last` with the pointer's position.
            if (msg.wParam == VK_LEFT)
                last.x -= step;
            else if (msg.wParam == VK_RIGHT)
                last.x += step;
            else if (msg.wParam == VK_UP)
                last.y -= step;
            else if (msg.wParam == VK_DOWN)
                last.y += step;
            apply(last);
        }
    }
    ReleaseCapture();
    cancelled = false;
}

bool TrackCaptionButton(HWND hwnd, int hit)
{
    Window* w = W(hwnd);
    if (!w)
        return false;
    cancelled = false;
    SetCapture(hwnd);
    pressed = {hwnd, hit};
    DrawNonClient(hwnd);
    bool inside = true;
    MSG msg;
    while (NextTrackingMessage(msg, hwnd)) {
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
            Window* cur = W(hwnd);
            // The hit code must be the same one, so sliding onto a neighbouring button counts as
            // leaving. The frame is redrawn only when the pointer crosses the edge.
            bool now = cur && HitTest(*cur, msg.pt) == hit;
            if (now != inside) {
                inside = now;
                pressed = inside ? Pressed{hwnd, hit} : Pressed{};
                DrawNonClient(hwnd);
            }
        } else if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP) {
            Window* cur = W(hwnd);
            inside = cur && HitTest(*cur, msg.pt) == hit;
            break;
        }
    }
    pressed = {};
    ReleaseCapture();
    if (IsWindow(hwnd))
        DrawNonClient(hwnd);
    // A cancelled loop leaves `inside` at its last value, often true, so the flag has to be read
    // here before it is cleared.
    bool result = inside && !cancelled;
    cancelled = false;
    return result;
}

namespace {

// Shifts the bar from window coordinates to screen coordinates, where it can be compared with
// message points.
RECT BarRect(const Window& w, int bar)
{
    Layout l = ComputeLayout(w, w.rect);
    RECT r = bar == SB_VERT ? l.vscroll : l.hscroll;
    POINT o = WindowOrigin(w);
    OffsetRect(&r, o.x, o.y);
    return r;
}

// The vertical codes serve both directions, since the horizontal ones have the same values. Gives
// -1 when the point is on no part.
int PartAt(const ScrollGeometry& g, POINT p)
{
    if (PtInRect(&g.arrow1, p))
        return SB_LINEUP;
    if (PtInRect(&g.arrow2, p))
        return SB_LINEDOWN;
    if (PtInRect(&g.thumb, p))
        return SB_THUMBTRACK;
    if (PtInRect(&g.page1, p))
        return SB_PAGEUP;
    if (PtInRect(&g.page2, p))
        return SB_PAGEDOWN;
    return -1;
}

// The position is cut to 16 bits and travels in the low word of lParam.
void Notify(HWND hwnd, int bar, WORD code, int pos)
{
    SendMessage(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(pos), 0));
}

} // namespace

void TrackScrollBar(HWND hwnd, int bar, POINT start)
{
    Window* w = W(hwnd);
    if (!w)
        return;
    ScrollBarState& s0 = bar == SB_VERT ? w->vscroll : w->hscroll;
    // An empty range leaves nothing to scroll.
    if (s0.maxPos <= s0.minPos || s0.disabled == ESB_DISABLE_BOTH)
        return;
    RECT r = BarRect(*w, bar);
    bool vertical = bar == SB_VERT;
    ScrollGeometry g = ScrollBarGeometry(r, vertical, s0, kNoTrack);
    int part = PartAt(g, start);
    if (part < 0)
        return;
    if ((part == SB_LINEUP && (s0.disabled & ESB_DISABLE_LTUP)) ||
        (part == SB_LINEDOWN && (s0.disabled & ESB_DISABLE_RTDN)))
        return;
    cancelled = false;
    SetCapture(hwnd);
    tracking = {hwnd, bar, part, kNoTrack};
    DrawNonClient(hwnd);
    // How far into the thumb the press was; taking it off later keeps the thumb from jumping to
    // the pointer.
    int grab = vertical ? start.y - g.thumb.top : start.x - g.thumb.left;
    int lastTrack = s0.pos;
    // An arrow or page acts on the press itself, and the timer only adds the repeats.
    if (part != SB_THUMBTRACK) {
        Notify(hwnd, bar, static_cast<WORD>(part), 0);
        SetTimer(hwnd, kRepeatTimer, kFirstDelay, nullptr);
    }
    POINT pointer = start;
    MSG msg;
    while (NextTrackingMessage(msg, hwnd)) {
        Window* cur = W(hwnd);
        if (!cur)
            break;
        // Fetched afresh on each turn, since the window may change its range while it handles a
        // notification.
        ScrollBarState& s = bar == SB_VERT ? cur->vscroll : cur->hscroll;
        if (msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP)
            break;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
            pointer = msg.pt;
        if (part == SB_THUMBTRACK) {
            if (msg.message != WM_MOUSEMOVE && msg.message != WM_NCMOUSEMOVE)
                continue;
            ScrollGeometry now = ScrollBarGeometry(r, vertical, s, kNoTrack);
            int offset = (vertical ? pointer.y - r.top : pointer.x - r.left) - grab - now.trackStart;
            // At least 1, because it is the divisor below.
            int room = std::max(1, now.trackLength - now.thumbLength);
            // Maps the thumb's offset to the range, rounding to the nearest position: offset 37 in
            // a room of 100 with range 0 to 10 gives (370 + 50) / 100 = 4. The product is taken in
            // 64 bits so that a wide range does not overflow.
            int pos =
                s.minPos +
                static_cast<int>(
                    (static_cast<long long>(std::clamp(offset, 0, room)) * (s.maxPos - s.minPos) + room / 2) / room);
            if (pos != lastTrack) {
                lastTrack = pos;
                tracking.trackPos = pos;
                DrawNonClient(hwnd);
                Notify(hwnd, bar, SB_THUMBTRACK, pos);
            }
            continue;
        }
        if (msg.message == WM_TIMER) {
            // Setting the same timer again replaces the long first delay with the short one.
            SetTimer(hwnd, kRepeatTimer, kRepeatDelay, nullptr);
            // Worked out anew because the last notification may have moved the thumb. The timer
            // keeps running while the pointer is elsewhere, so repeats resume when it returns.
            ScrollGeometry now = ScrollBarGeometry(r, vertical, s, kNoTrack);
            int under = PartAt(now, pointer);
            // Pages repeat only while the pointer stays on the same side of the thumb.
            if (under == part)
                Notify(hwnd, bar, static_cast<WORD>(part), 0);
        }
    }
    KillTimer(hwnd, kRepeatTimer);
    ReleaseCapture();
    // Sent however the loop ended, with the last position reported, or the starting one if the
    // thumb was not moved.
    if (IsWindow(hwnd) && part == SB_THUMBTRACK)
        Notify(hwnd, bar, SB_THUMBPOSITION, lastTrack);
    // Cleared before the last draw, so that no part is still shown as held.
    tracking = {};
    if (IsWindow(hwnd)) {
        DrawNonClient(hwnd);
        Notify(hwnd, bar, SB_ENDSCROLL, 0);
    }
    cancelled = false;
}

} // namespace user
