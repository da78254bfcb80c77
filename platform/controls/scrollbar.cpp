// The scroll bar control: arrows and page areas that repeat while held, a thumb that tracks the mouse,
// and the keyboard when it has the focus. It reports to its parent with WM_HSCROLL or WM_VSCROLL and
// leaves its position to the parent, which sets it with SetScrollPos(SB_CTL).
#include "control_common.h"
#include "scroll_look.h"

namespace controls {
namespace {

// Runs the scroll bar control as a small state machine over its window messages. A button press
// picks a part, captures the mouse and either starts a thumb drag or reports once and starts a
// repeat timer; mouse moves and timer ticks act on the held part, and button up ends the press.
// Dragging changes thumbOffset and leaves model.pos alone: the position moves through SetPos, or
// when SetRange clamps it. Reports go to the parent synchronously, so its handler can send
// messages back to the bar before Report returns, and the state must be consistent by then.
constexpr UINT kRepeatTimer = 1;
constexpr UINT kFirstDelayMs = 400;
constexpr UINT kRepeatMs = 50;

struct ScrollBarState {
    ScrollBarModel model;
    ScrollPart held = ScrollPart::None; // the part being pressed
    bool heldInside = false;            // the pointer is still over it
    int thumbGrab = 0;                  // pointer's offset into the thumb while dragging
    int thumbOffset = -1;               // dragged thumb's offset into the track, -1 when not dragging
    bool focused = false;
};

RECT ClientOf(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

// The scroll code travels in wParam, the position in the low word of lParam and the bar's handle
// in the high word. Only 16 bits of the position survive: -1 arrives as 0xFFFF, and the receiver
// has to sign-extend it. A bar without a parent reports nothing.
void Report(HWND hwnd, const ScrollBarState& s, WORD code, int pos = 0)
{
    const HWND parent = GetParent(hwnd);
    if (!parent)
        return;
    const UINT message = s.model.vertical ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(parent, message, code, MAKELPARAM(static_cast<WORD>(pos), hwnd.value()));
}

WORD CodeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

void Draw(HWND hwnd, HDC hdc, const ScrollBarState& s)
{
    SavedDC saved(hdc);
    ControlBrush(hwnd, hdc, CTLCOLOR_SCROLLBAR);
    // A held part looks pressed only while the pointer is over it, though it stays held when the
    // pointer leaves.
    const ScrollPart shown = s.heldInside ? s.held : ScrollPart::None;
    DrawScrollBar(hdc, ClientOf(hwnd), s.model, shown == ScrollPart::Thumb ? ScrollPart::None : shown, s.thumbOffset);
    if (s.focused) {
        const ScrollGeometry g = LayoutScrollBar(ClientOf(hwnd), s.model);
        if (g.thumbSize) {
            RECT focus = g.thumb;
            InflateRect(&focus, -2, -2);
            DrawFocusRect(hdc, &focus);
        }
    }
}

void Redraw(HWND hwnd, const ScrollBarState& s)
{
    if (!IsWindowVisible(hwnd))
        return;
    WindowDC dc(hwnd);
    Draw(hwnd, dc.dc(), s);
}

void OnCreate(HWND hwnd, ScrollBarState& s)
{
    s.model.vertical = (StyleOf(hwnd) & SBS_VERT) != 0;
    s.model.minPos = 0;
    // An empty range replaces the model's default of 0 to 100, so a new bar has no thumb until its
    // range is set.
    s.model.maxPos = 0;
    s.model.pos = 0;
}

void OnButtonDown(HWND hwnd, ScrollBarState& s, POINT p)
{
    if (!IsWindowEnabled(hwnd))
        return;
    if ((StyleOf(hwnd) & WS_TABSTOP) && GetFocus() != hwnd)
        SetFocus(hwnd);
    const ScrollGeometry g = LayoutScrollBar(ClientOf(hwnd), s.model);
    const ScrollPart part = HitScrollBar(g, s.model, p);
    if (part == ScrollPart::None)
        return;
    // Capture keeps moves and the button release coming here when the pointer leaves the bar;
    // without it a press could stay held.
    SetCapture(hwnd);
    s.held = part;
    s.heldInside = true;
    if (part == ScrollPart::Thumb) {
        // The grab point is remembered so that the thumb doesn't jump to put its edge under the
        // pointer on the first move.
        s.thumbGrab = s.model.vertical ? p.y - g.thumb.top : p.x - g.thumb.left;
        s.thumbOffset = s.model.vertical ? g.thumb.top - g.track.top : g.thumb.left - g.track.left;
        Redraw(hwnd, s);
        return;
    }
    Redraw(hwnd, s);
    Report(hwnd, s, CodeOf(part));
    // The timer starts after the first report. If the parent's handler ended the press meanwhile,
    // the first tick finds nothing held and OnTimer removes the timer.
    SetTimer(hwnd, kRepeatTimer, kFirstDelayMs, nullptr);
}

void OnMouseMove(HWND hwnd, ScrollBarState& s, POINT p)
{
    if (s.held == ScrollPart::None)
        return;
    const ScrollGeometry g = LayoutScrollBar(ClientOf(hwnd), s.model);
    if (s.held == ScrollPart::Thumb) {
        // Taking off the grab point keeps the same spot of the thumb under the pointer: with the
        // track starting at 16 and the thumb grabbed 5 pixels in, a pointer at 50 gives offset 50
        // - 16 - 5 = 29.
        const int offset = (s.model.vertical ? p.y - g.track.top : p.x - g.track.left) - s.thumbGrab;
        const int room = (s.model.vertical ? g.track.bottom - g.track.top : g.track.right - g.track.left) - g.thumbSize;
        const int clamped = offset < 0 ? 0 : (offset > room ? room : offset);
        // Moves that leave the clamped offset unchanged, such as those past the end of the track,
        // send no further SB_THUMBTRACK.
        if (clamped != s.thumbOffset) {
            s.thumbOffset = clamped;
            Redraw(hwnd, s);
            Report(hwnd, s, SB_THUMBTRACK, ScrollPosFromThumb(g, s.model, clamped));
        }
        return;
    }
    const bool inside = HitScrollBar(g, s.model, p) == s.held;
    if (inside != s.heldInside) {
        s.heldInside = inside;
        Redraw(hwnd, s);
    }
}

void OnButtonUp(HWND hwnd, ScrollBarState& s)
{
    if (s.held == ScrollPart::None)
        return;
    const ScrollPart held = s.held;
    // The press is cleared before anything is reported, so a message that comes back from the
    // parent's handler finds no part held and can't end the same press twice.
    s.held = ScrollPart::None;
    s.heldInside = false;
    KillTimer(hwnd, kRepeatTimer);
    ReleaseCapture();
    if (held == ScrollPart::Thumb) {
        const ScrollGeometry g = LayoutScrollBar(ClientOf(hwnd), s.model);
        const int pos = ScrollPosFromThumb(g, s.model, s.thumbOffset);
        // The offset is dropped after the position is computed from it but before the report, so
        // that a redraw caused by the parent setting the new position shows the thumb there. If
        // the parent sets nothing, the thumb returns to model.pos.
        s.thumbOffset = -1;
        Report(hwnd, s, SB_THUMBPOSITION, pos);
    }
    Redraw(hwnd, s);
    Report(hwnd, s, SB_ENDSCROLL);
}

void OnTimer(HWND hwnd, ScrollBarState& s)
{
    if (s.held == ScrollPart::None || s.held == ScrollPart::Thumb) {
        KillTimer(hwnd, kRepeatTimer);
        return;
    }
    // Setting the same timer id again replaces the longer first delay with the repeat interval.
    // This happens even with the pointer outside, so repeating resumes when it comes back.
    SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
    if (!s.heldInside)
        return;
    // A page area stops repeating once the thumb has reached the pointer.
    if (s.held == ScrollPart::PageUp || s.held == ScrollPart::PageDown) {
        // The cursor is read afresh because heldInside changes only on mouse moves, while here the
        // thumb may have moved under a resting pointer.
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        const ScrollGeometry g = LayoutScrollBar(ClientOf(hwnd), s.model);
        if (HitScrollBar(g, s.model, p) != s.held)
            return;
    }
    Report(hwnd, s, CodeOf(s.held));
}

void OnKeyDown(HWND hwnd, const ScrollBarState& s, WPARAM key)
{
    // Arrow keys across the bar's direction are ignored; the paging, Home and End keys work for
    // both directions.
    const bool v = s.model.vertical;
    switch (key) {
    case VK_UP:
        if (v)
            Report(hwnd, s, SB_LINEUP);
        break;
    case VK_DOWN:
        if (v)
            Report(hwnd, s, SB_LINEDOWN);
        break;
    case VK_LEFT:
        if (!v)
            Report(hwnd, s, SB_LINEUP);
        break;
    case VK_RIGHT:
        if (!v)
            Report(hwnd, s, SB_LINEDOWN);
        break;
    case VK_PRIOR: Report(hwnd, s, SB_PAGEUP); break;
    case VK_NEXT: Report(hwnd, s, SB_PAGEDOWN); break;
    case VK_HOME: Report(hwnd, s, SB_TOP); break;
    case VK_END: Report(hwnd, s, SB_BOTTOM); break;
    default: break;
    }
}

// Covers every key OnKeyDown can report, so that each keyboard scroll is closed by SB_ENDSCROLL on
// key up. A key added there belongs here too.
bool IsScrollKey(WPARAM key)
{
    return key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT || key == VK_PRIOR || key == VK_NEXT ||
           key == VK_HOME || key == VK_END;
}

// Clamps to the range and returns the previous position: with range 0 to 10, a request for 15
// stores 10. While the thumb is dragged, a redraw still shows it at thumbOffset.
LRESULT SetPos(HWND hwnd, ScrollBarState& s, int pos, bool redraw)
{
    const int old = s.model.pos;
    pos = pos < s.model.minPos ? s.model.minPos : (pos > s.model.maxPos ? s.model.maxPos : pos);
    s.model.pos = pos;
    if (redraw && old != pos)
        Redraw(hwnd, s);
    return old;
}

LRESULT SetRange(HWND hwnd, ScrollBarState& s, int minPos, int maxPos, bool redraw)
{
    if (minPos > maxPos)
        std::swap(minPos, maxPos);
    s.model.minPos = minPos;
    s.model.maxPos = maxPos;
    // The position is pulled into the new range, as LayoutScrollBar and SetPos would do, so
    // SBM_GETPOS never returns a value outside it.
    s.model.pos = s.model.pos < minPos ? minPos : (s.model.pos > maxPos ? maxPos : s.model.pos);
    if (redraw)
        Redraw(hwnd, s);
    return 0;
}

} // namespace

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ScrollBarState* state = AttachState<ScrollBarState>(hwnd, message);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ScrollBarState& s = *state;
    switch (message) {
    case WM_CREATE: OnCreate(hwnd, s); return 0;
    case WM_PAINT: {
        Paint paint(hwnd);
        Draw(hwnd, paint.dc(), s);
        return 0;
    }
    // Draw covers the whole client area, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    // The class asks for double-clicks, so the second of two quick presses comes as
    // WM_LBUTTONDBLCLK and must count as a press, or fast clicking would lose steps.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, s, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, s, PointOf(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: OnButtonUp(hwnd, s); return 0;
    case WM_TIMER: OnTimer(hwnd, s); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, s, wParam); return 0;
    case WM_KEYUP:
        if (IsScrollKey(wParam))
            Report(hwnd, s, SB_ENDSCROLL);
        return 0;
    // Without this a dialog would use the arrow keys to move the focus between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        s.focused = message == WM_SETFOCUS;
        Redraw(hwnd, s);
        return 0;
    case WM_ENABLE:
        s.model.disabled = wParam == 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    // Positions and bounds are sign-extended from 16 bits, so 0xFFFB means -5.
    case SBM_SETPOS: return SetPos(hwnd, s, static_cast<std::int16_t>(wParam), lParam != 0);
    case SBM_GETPOS: return s.model.pos;
    case SBM_SETRANGE:
        return SetRange(hwnd, s, static_cast<std::int16_t>(wParam), static_cast<std::int16_t>(lParam), false);
    case SBM_SETRANGEREDRAW:
        return SetRange(hwnd, s, static_cast<std::int16_t>(wParam), static_cast<std::int16_t>(lParam), true);
    case SBM_GETRANGE:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.model.minPos), static_cast<WORD>(s.model.maxPos)));
    case SBM_ENABLE_ARROWS:
        s.model.arrowsDisabled = wParam;
        Redraw(hwnd, s);
        return TRUE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace controls
