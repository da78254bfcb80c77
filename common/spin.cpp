// QIVSpin: a narrow control beside an edit field that steps a 16-bit value with two arrows, changes it by
// dragging its middle part, and tells its parent of every change. Two looks: 3D buttons in the system's
// colours (the default), and black triangles (style SPS_OLDLOOK).
#include "controls.h"

#include <algorithm>

namespace misc {

namespace {

// Window words.
constexpr int kRange = 0;     // long: low word minimum, high word maximum
// The offset follows from the four bytes of the range long. The word is stored unsigned and read
// back through Value as signed, so -1 sits here as 0xFFFF.
constexpr int kValue = 4;     // the value
// WM_CREATE does not set this word. It relies on the system handing out zeroed window words, and
// zero is kNone.
constexpr int kOldPart = 6;   // old look: the part being pressed
constexpr int kDragY = 8;     // screen y where the drag began
// Drag computes from this value and not from the current one, so moving the mouse back to the
// start brings the old value back.
constexpr int kDragFrom = 10; // the value when the drag began
constexpr int kHover = 12;    // 1 while the mouse is captured over the middle part
constexpr int kDragging = 14; // 1 during a drag
// The last word ends at byte 18, so the window class has to reserve at least 18 extra bytes.
constexpr int kState = 16;    // new look flags below

constexpr WORD kDisabled = 0x01;
constexpr WORD kHidden = 0x02;
// It does not end the press: the timer keeps running, but the steps pause and the arrow is drawn
// raised until the cursor returns.
constexpr WORD kLeftArrow = 0x04; // the cursor has left the pressed arrow
constexpr WORD kUpPressed = 0x08;
constexpr WORD kDownPressed = 0x10;
constexpr WORD kMiddlePressed = 0x20;

// The first timer is replaced by the second at its first tick. With the step made at the press
// itself, a held arrow steps nominally at 0, 400, 450 and 500 ms.
constexpr UINT kFirstRepeat = 500, kRepeat = 501;
// The old look has no timer; its 150 ms are measured with the tick count in OldLookRepeat.
constexpr UINT kFirstRepeatMs = 400, kRepeatMs = 50, kOldRepeatMs = 150;

// The base type is WORD because a part is kept in the window word kOldPart.
enum Part : WORD { kNone = 0, kUp = 1, kDown = 2, kMiddle = 3 };

bool OldLook(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & SPS_OLDLOOK) != 0;
}
bool Wraps(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & SPS_WRAP) != 0;
}

// Both halves of the range are signed. A long of 0x000AFFF6 is the range -10 to 10.
short Minimum(HWND hwnd)
{
    return static_cast<short>(LOWORD(static_cast<DWORD>(GetWindowLong(hwnd, kRange))));
}
short Maximum(HWND hwnd)
{
    return static_cast<short>(HIWORD(static_cast<DWORD>(GetWindowLong(hwnd, kRange))));
}
short Value(HWND hwnd)
{
    return static_cast<short>(GetWindowWord(hwnd, kValue));
}
WORD State(HWND hwnd)
{
    return GetWindowWord(hwnd, kState);
}
void SetState(HWND hwnd, WORD state)
{
    SetWindowWord(hwnd, kState, state);
}

// Left and top of a client rectangle are 0, so callers take right and bottom as width and height.
RECT Client(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    return rc;
}

// The part under client y: new look arrows of 2h/5, old look thirds.
Part PartAt(HWND hwnd, int y)
{
    // For h = 50 in the new look an arrow is 20 high: y 0 to 19 is up, 20 to 29 the middle, 30 to
    // 49 down. A y above or below the control still yields an arrow and x is not looked at, so
    // callers that may get outside points test the client rectangle first.
    const int h = Client(hwnd).bottom;
    const int arrow = OldLook(hwnd) ? h / 3 : 2 * h / 5;
    if (y < arrow)
        return kUp;
    if (y >= h - arrow)
        return kDown;
    return kMiddle;
}

RECT PartRect(HWND hwnd, Part part)
{
    const RECT rc = Client(hwnd);
    const int h = rc.bottom, w = rc.right;
    if (OldLook(hwnd)) {
        if (part == kUp)
            return {0, 0, w, h / 3};
        if (part == kDown)
            return {0, 2 * h / 3, w, h};
        return {0, h / 3, w, 2 * h / 3};
    }
    // These borders have to match PartAt, or a press would be tracked against another area than
    // the one hit. For h = 52: up 0 to 19, middle 20 to 31, down 32 to 51, with right and bottom
    // exclusive.
    if (part == kUp)
        return {0, 0, w, 2 * h / 5};
    if (part == kDown)
        return {0, h - 2 * h / 5, w, h};
    return {0, 2 * h / 5, w, h - 2 * h / 5};
}

// The value is stored as it comes, without a check against the range. It is stored before the
// parent is told, so a parent that answers with SPM_GETPOS already reads the new one. Nothing is
// repainted, because the control does not draw its value.
void SetValue(HWND hwnd, int value, bool notify)
{
    SetWindowWord(hwnd, kValue, static_cast<WORD>(value));
    if (notify)
        NotifyParent(hwnd, SPN_CHANGE);
}

// One step of the pressed arrow; the ends beep in the new look unless the value wraps.
void Step(HWND hwnd, Part part, bool beep)
{
    // Every change goes through SPM_SETPOS and so notifies the parent. With the range 0 to 9 and
    // the value 9, up gives 0 if the style wraps; otherwise the value stays. kNone and kMiddle
    // change nothing.
    const int value = Value(hwnd), low = Minimum(hwnd), high = Maximum(hwnd);
    if (part == kUp) {
        // A value that SPM_INITPOS put above the maximum is treated like the maximum and is not
        // raised further.
        if (value < high)
            SendMessage(hwnd, SPM_SETPOS, static_cast<WPARAM>(value + 1), 0);
        else if (Wraps(hwnd))
            SendMessage(hwnd, SPM_SETPOS, static_cast<WPARAM>(low), 0);
        else if (beep)
            MessageBeep(static_cast<UINT>(-1));
    } else if (part == kDown) {
        if (value > low)
            SendMessage(hwnd, SPM_SETPOS, static_cast<WPARAM>(value - 1), 0);
        else if (Wraps(hwnd))
            SendMessage(hwnd, SPM_SETPOS, static_cast<WPARAM>(high), 0);
        else if (beep)
            MessageBeep(static_cast<UINT>(-1));
    }
}

// The coordinates are signed, since a captured mouse can be left of or above the client area:
// 0xFFFB is -5, not 65531.
POINT ScreenPoint(HWND hwnd, LPARAM lParam)
{
    POINT pt{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
             static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
    ClientToScreen(hwnd, &pt);
    return pt;
}

POINT ClientPoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
}

HCURSOR SpinCursor(HWND hwnd)
{
    return LoadCursor(Instance(), OldLook(hwnd) ? kOldSpinCursor : kNewSpinCursor);
}

// The start is kept in screen coordinates, the same system Drag measures in. The capture keeps the
// moves and the release coming when the cursor leaves this narrow control.
void StartDrag(HWND hwnd, LPARAM lParam)
{
    SetCursor(SpinCursor(hwnd));
    SetWindowWord(hwnd, kDragging, 1);
    SetWindowWord(hwnd, kDragY, static_cast<WORD>(ScreenPoint(hwnd, lParam).y));
    SetWindowWord(hwnd, kDragFrom, static_cast<WORD>(Value(hwnd)));
    SetCapture(hwnd);
}

// The dragged value: 2 % of the room above or below the start value a pixel, truncated toward zero.
void Drag(HWND hwnd, LPARAM lParam)
{
    // Screen y grows downward, so d is positive when the mouse has moved up, which raises the
    // value.
    const int d = static_cast<short>(GetWindowWord(hwnd, kDragY)) - ScreenPoint(hwnd, lParam).y;
    const int from = static_cast<short>(GetWindowWord(hwnd, kDragFrom));
    // With the range 0 to 100 and a start at 40, 12 pixels up give 0.02 * 12 * 60 = 14.4, so 54.
    // The same way down gives 0.02 * -12 * 40 = -9.6, so 31.
    const int room = d > 0 ? Maximum(hwnd) - from : from - Minimum(hwnd);
    const float change = 0.02f * static_cast<float>(d) * static_cast<float>(room);
    // 60 pixels up in that example would give 112, which is cut to 100. std::clamp requires that
    // the minimum is not above the maximum.
    const int value = std::clamp(from + static_cast<int>(change), int{Minimum(hwnd)}, int{Maximum(hwnd)});
    // Mouse moves too small to change the value do not reach the parent.
    if (value != Value(hwnd))
        SendMessage(hwnd, SPM_SETPOS, static_cast<WPARAM>(value), 0);
}

// The mouse is captured on entering the middle part because a window gets no moves from outside
// otherwise, and the special cursor could not be taken back. While the capture lasts no
// WM_SETCURSOR is sent either, so the cursor stays as set here.
void Hover(HWND hwnd, LPARAM lParam)
{
    const POINT pt = ClientPoint(lParam);
    const RECT client = Client(hwnd);
    // The rectangle is tested first, because PartAt alone would report the middle for a point
    // beside the control.
    const bool over = PtInRect(&client, pt) && PartAt(hwnd, pt.y) == kMiddle;
    const bool hovering = GetWindowWord(hwnd, kHover) != 0;
    if (over && !hovering) {
        SetCursor(SpinCursor(hwnd));
        SetCapture(hwnd);
        SetWindowWord(hwnd, kHover, 1);
    } else if (!over && hovering) {
        SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
        ReleaseCapture();
        SetWindowWord(hwnd, kHover, 0);
    }
}

// --- painting

void Triangle(HDC dc, POINT a, POINT b, POINT c)
{
    const POINT points[3] = {a, b, c};
    Polygon(dc, points, 3);
}

// Light falls from the upper left; a sunken button swaps the two pens. The pens belong to the
// caller, and the one selected before is put back.
void DrawButton(HDC dc, const RECT& r, bool sunken, HPEN light, HPEN shadow)
{
    const HGDIOBJ old = SelectObject(dc, sunken ? shadow : light);
    // LineTo leaves out its end point, so a line to r.right colours pixels up to r.right - 1.
    MoveTo(dc, r.left, r.bottom - 1);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right, r.top);
    SelectObject(dc, sunken ? light : shadow);
    // Starting one pixel lower, and stopping before r.left below, leaves the upper right and lower
    // left corners in the colour of the first two lines.
    MoveTo(dc, r.right - 1, r.top + 1);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    SelectObject(dc, old);
}

// Five GDI objects are made for each paint from the current system colours, so a changed colour
// scheme shows at the next paint. They have to be deleted at the end, or every paint would use up
// GDI memory.
void PaintNewLook(HWND hwnd, HDC dc)
{
    const RECT rc = Client(hwnd);
    const int w = rc.right, h = rc.bottom, arrow = 2 * h / 5;
    const WORD state = State(hwnd);
    const HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const HBRUSH text = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
    const HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    const HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    const HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));

    FillRect(dc, &rc, face);
    // The sunken frame runs around the whole control. The buttons below end one pixel short of the
    // right and bottom edges so that the frame stays visible there.
    DrawButton(dc, rc, true, white, shadow);
    const HGDIOBJ oldPen = SelectObject(dc, frame);
    MoveTo(dc, 0, h - arrow);
    LineTo(dc, w, h - arrow);

    const bool away = (state & kLeftArrow) != 0;
    const bool upDown = (state & kUpPressed) && !away, downDown = (state & kDownPressed) && !away;
    DrawButton(dc, {0, 0, w - 1, arrow}, upDown, white, shadow);
    DrawButton(dc, {0, h - arrow, w - 1, h - 1}, downDown, white, shadow);

    const int cx = w / 2 - 1;
    const int up = upDown ? 1 : 0, down = downDown ? 1 : 0;
    const bool disabled = (state & kDisabled) != 0;
    // Row by row, so that the small arrows come out crisp: apex, then rows one pixel wider on each side.
    auto drawArrow = [&](int apexY, int step, int shift, HBRUSH brush, bool outline) {
        // Row k is 2k + 1 pixels wide: 1, 3, 5, 7. For h = 50 the up arrow has its apex at y 8 and
        // its base at 11; the down arrow runs from 41 back to 38, because its step is -1.
        for (int k = 0; k < 4; ++k) {
            const int y = apexY + step * k + shift, left = cx - k + shift, right = cx + k + shift + 1;
            // An outline has just the two edge pixels in the first three rows; the fourth is
            // filled as the base. In row 0 both edges are the same pixel.
            if (outline && k < 3) {
                const RECT l{left, y, left + 1, y + 1}, r{right - 1, y, right, y + 1};
                FillRect(dc, &l, brush);
                FillRect(dc, &r, brush);
            } else {
                const RECT row{left, y, right, y + 1};
                FillRect(dc, &row, brush);
            }
        }
    };
    // A stock object, so it is not among those deleted below.
    const HBRUSH whiteBrush = HBRUSH(GetStockObject(WHITE_BRUSH).value());
    if (disabled) {
        // Engraved outlines: a white copy one pixel down and right behind the arrow-coloured one.
        drawArrow(h / 5 - 2, 1, 1, whiteBrush, true);
        drawArrow(h - h / 5 + 1, -1, 1, whiteBrush, true);
    }
    // Drawn after the white copy, so that it covers the pixels both share. A pressed arrow is
    // shifted by one pixel with its button.
    drawArrow(h / 5 - 2, 1, up, text, disabled);
    drawArrow(h - h / 5 + 1, -1, down, text, disabled);
    // The frame pen must leave the device context before it is deleted. The brushes were only
    // passed to FillRect and never selected.
    SelectObject(dc, oldPen);
    for (HGDIOBJ o : {HGDIOBJ(face), HGDIOBJ(text), HGDIOBJ(shadow), HGDIOBJ(white), HGDIOBJ(frame)})
        DeleteObject(o);
}

void PaintOldLook(HWND hwnd, HDC dc)
{
    const RECT rc = Client(hwnd);
    const int w = rc.right, h = rc.bottom;
    // Pens and brushes are stock objects here, so they are only deselected and not deleted.
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    MoveTo(dc, 0, h / 3);
    LineTo(dc, w, h / 3);
    MoveTo(dc, 0, 2 * h / 3);
    LineTo(dc, w, 2 * h / 3);
    Triangle(dc, {w / 2, 2}, {2, h / 3 - 2}, {w - 2, h / 3 - 2});
    Triangle(dc, {2, 2 * h / 3 + 2}, {w - 2, 2 * h / 3 + 2}, {w / 2, h - 2});
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    const Part pressed = static_cast<Part>(GetWindowWord(hwnd, kOldPart));
    if (pressed != kNone) {
        const RECT r = PartRect(hwnd, pressed);
        InvertRect(dc, &r);
    }
}

LRESULT OnPaint(HWND hwnd)
{
    // BeginPaint also marks the area as painted; without the pair Windows would go on sending
    // WM_PAINT.
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    if (OldLook(hwnd))
        PaintOldLook(hwnd, dc);
    else
        PaintNewLook(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

// --- mouse

void OldLookRepeat(HWND hwnd, Part part)
{
    // The part is set before the repaint, which has to happen at once: the loop below fetches no
    // messages, so a queued WM_PAINT would wait until the button is up.
    SetWindowWord(hwnd, kOldPart, part);
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    SetCapture(hwnd);
    // The first step comes at once, also for a click whose release is already in the queue.
    Step(hwnd, part, false);
    // This call does not return while the button is held. It asks for the physical button state,
    // because the message of the release stays in the queue.
    DWORD last = GetTickCount();
    while (GetAsyncKeyState(VK_LBUTTON) & 0x8000) {
        // The unsigned difference stays right when the tick count passes its largest value and
        // starts again at 0.
        if (GetTickCount() - last >= kOldRepeatMs) {
            last = GetTickCount();
            // OnStep looks up the part under the cursor anew, so sliding to the other arrow
            // reverses the direction, and resting on the middle part pauses.
            SendMessage(hwnd, SPM_STEP, 0, 0);
        }
        // Under cooperative multitasking the other programs would stand still for as long as the
        // button is held without this.
        Yield();
    }
    ReleaseCapture();
    SetWindowWord(hwnd, kOldPart, kNone);
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OnButtonDown(HWND hwnd, LPARAM lParam)
{
    const Part part = PartAt(hwnd, ClientPoint(lParam).y);
    if (OldLook(hwnd)) {
        if (part == kMiddle)
            StartDrag(hwnd, lParam);
        else
            OldLookRepeat(hwnd, part);
        return 0;
    }
    if (part == kMiddle) {
        SetState(hwnd, State(hwnd) | kMiddlePressed);
        StartDrag(hwnd, lParam);
        return 0;
    }
    // The pressed flag has to be set before SPM_STEP is sent, because OnStep takes the direction
    // from it. A leftover kLeftArrow would draw the new press raised and hold back its repeats.
    SetState(hwnd, static_cast<WORD>((State(hwnd) & ~kLeftArrow) | (part == kUp ? kUpPressed : kDownPressed)));
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    SendMessage(hwnd, SPM_STEP, 0, 0);
    SetCapture(hwnd);
    SetTimer(hwnd, kFirstRepeat, kFirstRepeatMs, nullptr);
    return 0;
}

// The order of the tests matters: a drag comes before a pressed arrow, and Hover runs when neither
// is active. Otherwise Hover could release the capture that a press still needs.
LRESULT OnMouseMove(HWND hwnd, LPARAM lParam)
{
    if (GetWindowWord(hwnd, kDragging)) {
        Drag(hwnd, lParam);
        return 0;
    }
    const WORD state = State(hwnd);
    if (!OldLook(hwnd) && (state & (kUpPressed | kDownPressed))) {
        const RECT arrow = PartRect(hwnd, state & kUpPressed ? kUp : kDown);
        const bool away = !PtInRect(&arrow, ClientPoint(lParam));
        // Repainted only when the cursor crosses the edge of the arrow, not at each move.
        if (away != ((state & kLeftArrow) != 0)) {
            SetState(hwnd, static_cast<WORD>(away ? state | kLeftArrow : state & ~kLeftArrow));
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    Hover(hwnd, lParam);
    return 0;
}

void EndPress(HWND hwnd)
{
    KillTimer(hwnd, kFirstRepeat);
    KillTimer(hwnd, kRepeat);
    ReleaseCapture();
    // Just the flags of the press are cleared; kDisabled and kHidden describe the window and stay.
    SetState(hwnd, static_cast<WORD>(State(hwnd) & ~(kUpPressed | kDownPressed | kMiddlePressed | kLeftArrow)));
}

// A drag or a hover holds the capture; both end with the press.
void EndDrag(HWND hwnd)
{
    // The capture may have gone to another window by now, and that one must keep it.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SetWindowWord(hwnd, kDragging, 0);
    SetWindowWord(hwnd, kHover, 0);
}

LRESULT OnButtonUp(HWND hwnd)
{
    SetCursor(LoadCursor(HINSTANCE{}, IDC_ARROW));
    EndPress(hwnd);
    EndDrag(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    // The parent is told last, when timers, capture and flags are already reset, so its handler
    // meets a control at rest.
    NotifyParent(hwnd, SPN_RELEASE);
    return 0;
}

// Another window took the mouse: the press ends without a release, so a later move over the control
// changes nothing.
LRESULT OnCancelMode(HWND hwnd)
{
    // The old look sets neither timers nor press flags, so there is nothing for EndPress to undo.
    if (!OldLook(hwnd))
        EndPress(hwnd);
    EndDrag(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

LRESULT OnTimer(HWND hwnd, WPARAM id)
{
    // The first tick switches to the fast timer and then steps as well, because the code runs on
    // to the step below.
    if (id == kFirstRepeat) {
        KillTimer(hwnd, kFirstRepeat);
        SetTimer(hwnd, kRepeat, kRepeatMs, nullptr);
    } else if (id != kRepeat) {
        return 0;
    }
    if (!(State(hwnd) & kLeftArrow))
        SendMessage(hwnd, SPM_STEP, 0, 0);
    return 0;
}

LRESULT OnStep(HWND hwnd)
{
    if (!OldLook(hwnd)) {
        const WORD state = State(hwnd);
        // With no arrow pressed the part is kNone, so an SPM_STEP from elsewhere does nothing in
        // the new look.
        Step(hwnd, state & kUpPressed ? kUp : state & kDownPressed ? kDown : kNone, true);
        return 0;
    }
    // The old look steps by the part under the cursor while it is inside the control.
    POINT pt{};
    // The position is asked for directly, since no mouse messages are handled while OldLookRepeat
    // loops.
    GetCursorPos(&pt);
    ScreenToClient(hwnd, &pt);
    const RECT client = Client(hwnd);
    if (!PtInRect(&client, pt))
        return 0;
    const Part part = PartAt(hwnd, pt.y);
    if (part != GetWindowWord(hwnd, kOldPart)) {
        SetWindowWord(hwnd, kOldPart, part);
        InvalidateRect(hwnd, nullptr, FALSE);
    }
    Step(hwnd, part, false);
    return 0;
}

LRESULT OnFlag(HWND hwnd, WORD flag, bool on)
{
    SetState(hwnd, static_cast<WORD>(on ? State(hwnd) | flag : State(hwnd) & ~flag));
    InvalidateRect(hwnd, nullptr, FALSE);
    return 0;
}

} // namespace

// The 16-bit form of WM_COMMAND: the control's id in wParam, its handle in the low word of lParam
// and the code in the high word. SendMessage returns after the parent has handled it.
void NotifyParent(HWND control, WORD code)
{
    SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetWindowWord(control, GWW_ID)),
                MAKELPARAM(control.value(), code));
}

} // namespace misc

using namespace misc;

extern "C" LRESULT SPINWNDFN(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowLong(hwnd, kRange, 0);
        SetWindowWord(hwnd, kValue, 0);
        SetWindowWord(hwnd, kHover, 0);
        return 0;
    // The minimum is the low word and the maximum the high word of lParam. The current value is
    // not adjusted to a new range.
    case SPM_SETRANGE: SetWindowLong(hwnd, kRange, static_cast<LONG>(lParam)); return 0;
    case SPM_GETRANGE: return static_cast<LRESULT>(static_cast<DWORD>(GetWindowLong(hwnd, kRange)));
    case SPM_SETPOS: SetValue(hwnd, static_cast<short>(wParam), true); return 0;
    case SPM_GETPOS: return Value(hwnd);
    // Like SPM_SETPOS but silent, so a parent can set the first value without getting an
    // SPN_CHANGE.
    case SPM_INITPOS: SetValue(hwnd, static_cast<short>(wParam), false); return 0;
    case SPM_STEP: return OnStep(hwnd);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: return OnPaint(hwnd);
    case WM_LBUTTONDOWN: return OnButtonDown(hwnd, lParam);
    case WM_MOUSEMOVE: return OnMouseMove(hwnd, lParam);
    case WM_LBUTTONUP: return OnButtonUp(hwnd);
    case WM_TIMER: return OnTimer(hwnd, wParam);
    case WM_CANCELMODE: return OnCancelMode(hwnd);
    case WM_ENABLE:
        if (OldLook(hwnd))
            break;
        // wParam is 0 when the window is being disabled, so the flag is its opposite.
        return OnFlag(hwnd, kDisabled, wParam == 0);
    case WM_SHOWWINDOW:
        if (OldLook(hwnd))
            break;
        return OnFlag(hwnd, kHidden, wParam == 0);
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
