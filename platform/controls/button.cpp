// The button control: push and default push buttons, check boxes (two and three states, manual or
// automatic), radio buttons (manual or automatic), group boxes and owner-drawn buttons.
#include "button_layout.h"
#include "control_common.h"

#include <algorithm>

namespace controls {
namespace {

// Runs a button window from a small state record and the type bits in the window's style.
// ButtonProc fetches the record and passes mouse, key and focus messages to handlers that change
// pushed, focused and tracking; a completed press ends in Click, which updates the check through
// SetCheck and then notifies. Drawing goes through PaintTo, either for WM_PAINT or at once through
// Redraw, and reads the state, so handlers change a field before they redraw.
struct ButtonState {
    UINT check = BST_UNCHECKED;
    // May be set without tracking, by the space bar or BM_SETSTATE.
    bool pushed = false;
    bool focused = false;
    bool tracking = false; // the mouse is captured by a click in progress
    HFONT font;
};

DWORD KindOf(HWND hwnd)
{
    // The types are numbers rather than flags, so the masked value is compared as a whole. It is
    // read afresh each time, and a type set by BM_SETSTYLE therefore counts from the next message
    // on.
    return StyleOf(hwnd) & BS_TYPEMASK;
}

bool IsPush(DWORD kind)
{
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_USERBUTTON;
}

bool IsCheck(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

bool IsRadio(DWORD kind)
{
    return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Where check boxes and radio buttons put their box and their text.
void SplitBoxAndText(HWND hwnd, const RECT& client, RECT& box, RECT& text)
{
    const bool leftText = (StyleOf(hwnd) & BS_LEFTTEXT) != 0;
    // Centres the box in the height of the client area. The text rectangle keeps the full height
    // and is drawn with DT_VCENTER, so the two line up.
    const int top = client.top + (client.bottom - client.top - kBoxSize) / 2;
    box = leftText ? RECT{client.right - kBoxSize, top, client.right, top + kBoxSize}
                   : RECT{client.left, top, client.left + kBoxSize, top + kBoxSize};
    text = leftText ? RECT{client.left, client.top, client.right - kBoxSize - kTextGap, client.bottom}
                    : RECT{client.left + kBoxSize + kTextGap, client.top, client.right, client.bottom};
}

// The rectangle of a label's text, for the focus rectangle around it.
RECT TextBounds(HDC hdc, const std::string& label, const RECT& area, UINT format)
{
    RECT measured = area;
    std::string copy = label;
    // DT_CALCRECT measures without drawing. Only the resulting width and height are used; the
    // position is worked out below from the alignment flags. A text 40 wide centred in an area
    // from 0 to 100 gets 30 to 70, then 29 to 71 after the inflate.
    DrawText(hdc, copy.data(), static_cast<int>(copy.size()), &measured, format | DT_CALCRECT);
    const int w = measured.right - measured.left, h = measured.bottom - measured.top;
    RECT r;
    if (format & DT_CENTER)
        r.left = area.left + (area.right - area.left - w) / 2;
    else if (format & DT_RIGHT)
        r.left = area.right - w;
    else
        r.left = area.left;
    r.top = (format & DT_VCENTER) ? area.top + (area.bottom - area.top - h) / 2 : area.top;
    r.right = r.left + w;
    r.bottom = r.top + h;
    InflateRect(&r, 1, 1);
    // Text larger than its area would otherwise put the focus rectangle outside it.
    IntersectRect(&r, &r, &area);
    return r;
}

void PaintPush(HWND hwnd, HDC hdc, const ButtonState& s, DWORD kind)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // The cut corners of the outline show the parent's colour.
    FillBrush(hdc, client, ControlBrush(hwnd, hdc, CTLCOLOR_BTN));
    SetTextColor(hdc, SysColor(COLOR_BTNTEXT));
    RECT inner = DrawButtonFrame(hdc, client, s.pushed, kind == BS_DEFPUSHBUTTON);
    SelectObject(hdc, ControlFont(s.font));
    const std::string label = WindowText(hwnd);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // The label moves down and right with the pressed face. Shifting inner before both uses keeps
    // the focus rectangle around the moved text.
    if (s.pushed)
        OffsetRect(&inner, 1, 1);
    DrawLabel(hdc, label, inner, format, IsWindowEnabled(hwnd) != 0);
    if (s.focused && !label.empty()) {
        RECT focus = TextBounds(hdc, label, inner, format);
        InflateRect(&focus, 1, 0);
        DrawFocusRect(hdc, &focus);
    }
}

void PaintCheckBox(HDC hdc, const RECT& box, const ButtonState& s, bool enabled)
{
    const COLORREF frame = SysColor(COLOR_WINDOWFRAME);
    const HBRUSH black = CreateSolidBrush(frame);
    FillSolid(hdc, box, SysColor(s.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    FrameBrush(hdc, box, black);
    // While pressed, a second frame just inside the first makes the border two pixels thick.
    if (s.pushed) {
        RECT thick = box;
        InflateRect(&thick, -1, -1);
        FrameBrush(hdc, thick, black);
    }
    DeleteObject(black);
    const COLORREF mark = enabled ? frame : SysColor(COLOR_GRAYTEXT);
    if (s.check == BST_CHECKED) {
        // One pixel inside the frame.
        DrawGlyphCross(hdc, RECT{box.left + 2, box.top + 2, box.left + kBoxSize - 2, box.top + kBoxSize - 2}, mark);
    } else if (s.check == BST_INDETERMINATE) {
        RECT inner = box;
        InflateRect(&inner, -2, -2);
        FillSolid(hdc, inner, SysColor(COLOR_BTNSHADOW));
    }
}

void PaintRadio(HDC hdc, const RECT& box, const ButtonState& s, bool enabled)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, SysColor(COLOR_WINDOWFRAME));
    const HBRUSH face = CreateSolidBrush(SysColor(s.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
    const HPEN oldPen = SelectObject(hdc, pen);
    const HBRUSH oldBrush = SelectObject(hdc, face);
    Ellipse(hdc, box.left, box.top, box.right, box.bottom);
    if (s.check) {
        const HBRUSH dot = CreateSolidBrush(SysColor(enabled ? COLOR_WINDOWFRAME : COLOR_GRAYTEXT));
        SelectObject(hdc, dot);
        // Without a pen the dot has no outline, and GDI then ends the shape a pixel short at the
        // right and bottom; hence 3 on the near sides and 2 on the far ones.
        SelectObject(hdc, HPEN(static_cast<HGDIOBJ>(GetStockObject(NULL_PEN)).value()));
        Ellipse(hdc, box.left + 3, box.top + 3, box.right - 2, box.bottom - 2);
        // A brush must not be deleted while it is selected, so the face goes back in first.
        SelectObject(hdc, face);
        DeleteObject(dot);
    }
    // The old pen and brush return to the DC before the two made here are deleted.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(pen);
    DeleteObject(face);
}

void PaintCheckOrRadio(HWND hwnd, HDC hdc, const ButtonState& s, DWORD kind)
{
    RECT client;
    GetClientRect(hwnd, &client);
    FillBrush(hdc, client, ControlBrush(hwnd, hdc, CTLCOLOR_BTN));
    // The font has to be selected before the label is measured or drawn, or TextBounds would give
    // the size for another font.
    SelectObject(hdc, ControlFont(s.font));
    RECT box, text;
    SplitBoxAndText(hwnd, client, box, text);
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    if (IsRadio(kind))
        PaintRadio(hdc, box, s, enabled);
    else
        PaintCheckBox(hdc, box, s, enabled);
    const std::string label = WindowText(hwnd);
    const UINT format = DT_VCENTER | DT_SINGLELINE;
    DrawLabel(hdc, label, text, format, enabled);
    if (s.focused && !label.empty()) {
        const RECT focus = TextBounds(hdc, label, text, format);
        DrawFocusRect(hdc, &focus);
    }
}

void PaintGroup(HWND hwnd, HDC hdc, const ButtonState& s)
{
    RECT client;
    GetClientRect(hwnd, &client);
    const HBRUSH brush = ControlBrush(hwnd, hdc, CTLCOLOR_BTN);
    SelectObject(hdc, ControlFont(s.font));
    const int textHeight = MeasureFont(hdc).height;
    RECT frame = client;
    // Lowers the top edge by half the text height so that the line runs through the middle of the
    // label: with text 16 high it lies 8 below the client's top.
    frame.top += textHeight / 2;
    const HBRUSH line = CreateSolidBrush(SysColor(COLOR_WINDOWFRAME));
    FrameBrush(hdc, frame, line);
    DeleteObject(line);
    const std::string label = WindowText(hwnd);
    if (label.empty())
        return;
    RECT text{client.left + kGroupInset, client.top, client.right - kGroupInset, client.top + textHeight};
    RECT bounds = TextBounds(hdc, label, text, DT_SINGLELINE);
    InflateRect(&bounds, 1, 0);
    // Wipes the piece of the frame behind the label, so this must come after the frame and before
    // the text. The rest of the group's inside is left unpainted.
    FillBrush(hdc, bounds, brush);
    DrawLabel(hdc, label, text, DT_SINGLELINE, IsWindowEnabled(hwnd) != 0);
}

void PaintOwnerDrawn(HWND hwnd, HDC hdc, const ButtonState& s, UINT action)
{
    DRAWITEMSTRUCT dis;
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState =
        (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = hwnd;
    dis.hDC = hdc;
    GetClientRect(hwnd, &dis.rcItem);
    ControlBrush(hwnd, hdc, CTLCOLOR_BTN);
    // The parent draws during this call. The structure lives on the stack, so its address is good
    // only until SendMessage returns.
    SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void PaintTo(HWND hwnd, HDC hdc, const ButtonState& s, UINT action = ODA_DRAWENTIRE)
{
    SavedDC saved(hdc);
    const DWORD kind = KindOf(hwnd);
    if (kind == BS_OWNERDRAW)
        PaintOwnerDrawn(hwnd, hdc, s, action);
    else if (kind == BS_GROUPBOX)
        PaintGroup(hwnd, hdc, s);
    else if (IsCheck(kind) || IsRadio(kind))
        PaintCheckOrRadio(hwnd, hdc, s, kind);
    else
        PaintPush(hwnd, hdc, s, kind);
}

void Redraw(HWND hwnd, const ButtonState& s, UINT action = ODA_DRAWENTIRE)
{
    // A hidden window needs no drawing now, as a later WM_PAINT works from the stored state.
    if (!IsWindowVisible(hwnd))
        return;
    // Draws straight away instead of invalidating, so a press shows without waiting for WM_PAINT.
    // The action matters only to owner-drawn buttons, whose parent receives it.
    WindowDC dc(hwnd);
    PaintTo(hwnd, dc.dc(), s, action);
}

void OnPaint(HWND hwnd, const ButtonState& s)
{
    Paint paint(hwnd);
    PaintTo(hwnd, paint.dc(), s);
}

void SetPushed(HWND hwnd, ButtonState& s, bool pushed)
{
    // Mouse moves and repeated key-downs call this again and again; only a real change redraws.
    if (s.pushed == pushed)
        return;
    s.pushed = pushed;
    Redraw(hwnd, s, ODA_SELECT);
}

bool AnswersRadio(HWND hwnd)
{
    // Asks by message because a neighbour may be a control of another class, whose style bits mean
    // something else.
    const auto code = static_cast<UINT>(SendMessage(hwnd, WM_GETDLGCODE, 0, 0));
    return (code & DLGC_RADIOBUTTON) != 0;
}

// Unchecks the other radio buttons of this one's group: back to the control that starts the group
// (WS_GROUP) and forward to the next control that starts one or is no radio button.
void UncheckGroup(HWND hwnd)
{
    HWND first = hwnd;
    // With A (WS_GROUP), B and C in a row and C chosen, this walks back through B and stops at A.
    while (!(StyleOf(first) & WS_GROUP)) {
        const HWND prev = GetWindow(first, GW_HWNDPREV);
        if (!prev || !AnswersRadio(prev))
            break;
        first = prev;
    }
    for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
        // The first control is exempt, since it normally carries WS_GROUP itself; the next one
        // that does begins another group.
        if (w != first && ((StyleOf(w) & WS_GROUP) || !AnswersRadio(w)))
            break;
        // Controls already unchecked get no BM_SETCHECK.
        if (w != hwnd && SendMessage(w, BM_GETCHECK, 0, 0))
            SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void SetCheck(HWND hwnd, ButtonState& s, UINT check)
{
    const DWORD kind = KindOf(hwnd);
    if (!IsCheck(kind) && !IsRadio(kind))
        return;
    // Two-state types turn any nonzero value into checked; three-state types cap it, so 5 becomes
    // BST_INDETERMINATE.
    if (kind != BS_3STATE && kind != BS_AUTO3STATE)
        check = check ? BST_CHECKED : BST_UNCHECKED;
    else if (check > BST_INDETERMINATE)
        check = BST_INDETERMINATE;
    // The tab stop follows the check, so Tab enters a group at its checked button. This comes
    // before the early return below, so the style is set right even when the check does not
    // change.
    if (IsRadio(kind)) {
        const DWORD style = StyleOf(hwnd);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(check ? style | WS_TABSTOP : style & ~WS_TABSTOP));
    }
    if (s.check == check)
        return;
    s.check = check;
    Redraw(hwnd, s);
}

void Click(HWND hwnd, ButtonState& s)
{
    // The automatic types change their check before the notification, so a parent that asks for it
    // in its handler gets the new value. The manual types are only reported, and the check is left
    // to the parent.
    switch (KindOf(hwnd)) {
    case BS_AUTOCHECKBOX: SetCheck(hwnd, s, s.check ? BST_UNCHECKED : BST_CHECKED); break;
    // Goes round unchecked, checked, indeterminate: 0, 1, 2 and back to 0.
    case BS_AUTO3STATE: SetCheck(hwnd, s, (s.check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
        SetCheck(hwnd, s, BST_CHECKED);
        UncheckGroup(hwnd);
        break;
    default: break;
    }
    // Runs the parent's handler, which may do anything to this window. The callers of Click use
    // neither the window nor its state afterwards; keep it their last step.
    Notify(hwnd, BN_CLICKED);
}

bool Inside(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // While the mouse is captured, the point can lie outside the window.
    return PtInRect(&client, PointOf(lParam)) != 0;
}

void OnButtonDown(HWND hwnd, ButtonState& s)
{
    if (KindOf(hwnd) == BS_GROUPBOX)
        return;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // With the capture, the moves and the release arrive here even when the mouse has left the
    // window; OnButtonUp relies on that to end the press.
    SetCapture(hwnd);
    s.tracking = true;
    SetPushed(hwnd, s, true);
}

void OnButtonUp(HWND hwnd, ButtonState& s, LPARAM lParam)
{
    // A release with no press behind it, such as the one after a double click that was only
    // notified, is ignored.
    if (!s.tracking)
        return;
    s.tracking = false;
    ReleaseCapture();
    // Worked out before SetPushed clears the flag. Letting go outside the button ends the press
    // without a click.
    const bool click = s.pushed && Inside(hwnd, lParam);
    SetPushed(hwnd, s, false);
    if (click)
        Click(hwnd, s);
}

void OnKeyUp(HWND hwnd, ButtonState& s, WPARAM key)
{
    // The press must have begun here: losing the focus clears pushed, so a space bar released
    // after that does nothing. A mouse press in progress is left to OnButtonUp.
    if (key == VK_SPACE && s.pushed && !s.tracking) {
        SetPushed(hwnd, s, false);
        Click(hwnd, s);
        return;
    }
    // The dialog moved the focus here with an arrow key: a radio button is chosen by it.
    if ((key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT) && IsRadio(KindOf(hwnd)) &&
        s.check == BST_UNCHECKED)
        Click(hwnd, s);
}

void OnFocus(HWND hwnd, ButtonState& s, bool focused)
{
    s.focused = focused;
    if (!focused) {
        // Losing the focus drops a press without a click; with tracking off, the later button
        // release returns early.
        if (s.tracking) {
            s.tracking = false;
            ReleaseCapture();
        }
        // Set directly rather than through SetPushed, because the redraw below covers it.
        s.pushed = false;
    }
    Redraw(hwnd, s, ODA_FOCUS);
}

UINT DialogCode(HWND hwnd)
{
    const DWORD kind = KindOf(hwnd);
    // Tested ahead of IsPush, which is true for the default type as well.
    if (kind == BS_DEFPUSHBUTTON)
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    // An owner-drawn button is no push button: the dialog manager must not restyle it when it takes the focus.
    if (IsPush(kind))
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    // UncheckGroup finds the members of a group by this answer, from manual and automatic radio
    // buttons alike.
    if (IsRadio(kind))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (kind == BS_GROUPBOX)
        return DLGC_STATIC;
    return DLGC_BUTTON;
}

LRESULT OnSetStyle(HWND hwnd, ButtonState& s, WPARAM style, LPARAM redraw)
{
    const DWORD old = StyleOf(hwnd);
    // Swaps only the type bits; WS_GROUP, WS_TABSTOP and the other styles stay.
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>((old & ~BS_TYPEMASK) | (style & BS_TYPEMASK)));
    if (redraw)
        Redraw(hwnd, s);
    return 0;
}

} // namespace

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ButtonState* state = AttachState<ButtonState>(hwnd, message);
    // Without a state record nothing below can run, so the message gets the default handling.
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ButtonState& s = *state;
    switch (message) {
    case WM_PAINT: OnPaint(hwnd, s); return 0;
    // Claims the background as erased, since painting fills what it needs itself; erasing first
    // would flicker.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_NCHITTEST:
        // A group box lets the mouse through to whatever lies beneath it.
        return KindOf(hwnd) == BS_GROUPBOX ? HTTRANSPARENT : DefWindowProc(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, s); return 0;
    case WM_LBUTTONDBLCLK:
        // For the other types the second press of a fast pair counts as an ordinary one, so quick
        // clicking loses no click.
        if (KindOf(hwnd) == BS_OWNERDRAW || IsRadio(KindOf(hwnd))) {
            Notify(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        OnButtonDown(hwnd, s);
        return 0;
    case WM_MOUSEMOVE:
        if (s.tracking)
            SetPushed(hwnd, s, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: OnButtonUp(hwnd, s, lParam); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && !s.tracking)
            SetPushed(hwnd, s, true);
        return 0;
    case WM_KEYUP: OnKeyUp(hwnd, s, wParam); return 0;
    case WM_SETFOCUS: OnFocus(hwnd, s, true); return 0;
    case WM_KILLFOCUS: OnFocus(hwnd, s, false); return 0;
    // The press is called off: the button comes up and no click is sent.
    case WM_CANCELMODE:
        if (s.tracking) {
            s.tracking = false;
            ReleaseCapture();
            SetPushed(hwnd, s, false);
        }
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETTEXT: return SetTextAndRepaint(hwnd, wParam, lParam);
    case WM_SETFONT:
        s.font = HFONT(wParam);
        // The low word of lParam says whether to repaint at once.
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s.font.value();
    case BM_GETCHECK: return s.check;
    case BM_SETCHECK: SetCheck(hwnd, s, wParam); return 0;
    // The check value sits in the low bits with the flags above it: checked, pushed and focused
    // give 1 + 4 + 8 = 13.
    case BM_GETSTATE: return s.check | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    // Changes the look alone; unlike a real press and release, it sends no notification.
    case BM_SETSTATE: SetPushed(hwnd, s, wParam != 0); return 0;
    case BM_SETSTYLE: return OnSetStyle(hwnd, s, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace controls
