// DefWindowProc: what a window does with the messages its procedure passes on.
#include "export_guard.h"
#include "messages.h"
#include "nonclient.h"
#include "tracking.h"

#include <algorithm>
#include <cstring>

namespace user {
namespace {

// Takes the first state from the creation data: scroll bars from the style bits, the title when
// one is given. TRUE lets creation go on; FALSE would abort it.
LRESULT OnNcCreate(Window& w, const CREATESTRUCT* cs)
{
    w.vscroll.visible = (w.style & WS_VSCROLL) != 0;
    w.hscroll.visible = (w.style & WS_HSCROLL) != 0;
    if (cs && cs->lpszName)
        w.text = cs->lpszName;
    return TRUE;
}

LRESULT OnNcCalcSize(Window& w, LPARAM lParam)
{
    // The first rectangle comes in as the window's and goes out as its client area. It sits at the
    // start of the structure, so a caller that passes a lone RECT is served by the same code.
    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
    if (params)
        params->rgrc[0] = ComputeClientRect(w, params->rgrc[0]);
    return 0;
}

// Returns 1 when the background was filled. Without a class brush it returns 0, which tells the
// painting code that erasing is still to be done.
LRESULT OnEraseBackground(Window& w, HDC hdc)
{
    HBRUSH brush = w.cls ? w.cls->background : HBRUSH{};
    if (!brush)
        return 0;
    // The client rectangle is moved to the origin, because the DC counts from the client's top
    // left corner.
    RECT r{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
    // An iconic window is filled with the colour of what lies behind it, the parent's workspace or
    // the desktop, so that the icon seems to stand on it.
    if (w.style & WS_MINIMIZE) {
        if (w.parent)
            brush = SysBrush(COLOR_APPWORKSPACE);
        else
            brush = SysBrush(COLOR_BACKGROUND);
    }
    FillRect(hdc, &r, brush);
    return 1;
}

// A minimised window shows its class icon (WM_PAINTICON when it has one) or a plain framed box.
void PaintIcon(HWND hwnd, Window& w)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc) {
        RECT r{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
        if (w.cls && w.cls->icon) {
            // Centres the icon: a client 36 wide and an icon metric of 32 leave 2 pixels on the
            // left.
            DrawIcon(hdc, (r.right - Metric(SM_CXICON)) / 2, (r.bottom - Metric(SM_CYICON)) / 2, w.cls->icon);
        } else {
            Bevel(hdc, r, false);
            RECT inner = r;
            InflateRect(&inner, -4, -4);
            Fill(hdc, inner, COLOR_WINDOW);
            RECT bar{inner.left, inner.top, inner.right, inner.top + 5};
            Fill(hdc, bar, IsActiveLooking(w) ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
            FrameRect(hdc, &inner, SysBrush(COLOR_WINDOWFRAME));
        }
    }
    // Ends the painting even when no DC came back, so the two calls stay paired on both paths.
    EndPaint(hwnd, &ps);
}

LRESULT OnPaint(HWND hwnd, Window& w)
{
    if ((w.style & WS_MINIMIZE) && w.cls && w.cls->icon) {
        // Windows with a class icon are asked to paint it themselves first.
        PaintIcon(hwnd, w);
        return 0;
    }
    if (w.style & WS_MINIMIZE) {
        PaintIcon(hwnd, w);
        return 0;
    }
    // Nothing is drawn, but the pair has to run: BeginPaint erases the background and validates
    // the update region. Without it WM_PAINT would keep coming back.
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnSetCursor(HWND hwnd, Window& w, HWND target, int hit, UINT mouseMessage)
{
    // A parent may decide for its children.
    if ((w.style & WS_CHILD) && hit == HTCLIENT && IsWindow(w.parent))
        if (SendMessage(w.parent, WM_SETCURSOR, target.value(),
                        MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(mouseMessage))))
            return TRUE;
    // The mouse is over a window that cannot take it, for instance one disabled by a dialog. The
    // beep comes with a button press only, not with plain movement.
    if (hit == HTERROR) {
        if (mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN)
            MessageBeep(0);
        SetCursor(LoadCursor({}, IDC_ARROW));
        return FALSE;
    }
    LPCSTR shape = IDC_ARROW;
    switch (hit) {
    case HTCLIENT:
        if (w.cls && w.cls->cursor) {
            SetCursor(w.cls->cursor);
            return TRUE;
        }
        if (w.cls && hwnd == target)
            return FALSE; // a class without a cursor leaves the shape to its window
        break;
    case HTLEFT:
    case HTRIGHT: shape = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: shape = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: shape = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: shape = IDC_SIZENESW; break;
    default: break;
    }
    // Reached for the frame parts, for other areas with the plain arrow, and for a client area
    // whose class has no cursor when the message is about another window. FALSE lets a child that
    // asked its parent go on and choose for itself.
    SetCursor(LoadCursor({}, shape));
    return FALSE;
}

// Carries out the commands that menus, keys and the non-client handlers below send as
// WM_SYSCOMMAND. The low four bits are masked off before comparing: SC_MOVE | HTCAPTION is 0xF012
// and still matches SC_MOVE, 0xF010.
LRESULT OnSysCommand(HWND hwnd, Window& w, WPARAM command, LPARAM lParam)
{
    switch (command & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); return 0;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); return 0;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
    // The low bits say how the command came: a hit code from the mouse, 0 from the menu or the keyboard.
    case SC_MOVE: TrackMoveOrSize(hwnd, HTCAPTION, MousePoint(lParam), (command & 0x000F) == 0); return 0;
    // Sizing by command has no edge to start from, so it takes the bottom right corner.
    case SC_SIZE: TrackMoveOrSize(hwnd, HTBOTTOMRIGHT, MousePoint(lParam), (command & 0x000F) == 0); return 0;
    case SC_VSCROLL:
    case SC_HSCROLL:
        TrackScrollBar(hwnd, (command & 0xFFF0) == SC_VSCROLL ? SB_VERT : SB_HORZ, MousePoint(lParam));
        return 0;
    case SC_MOUSEMENU: TrackMenuBarWithMouse(hwnd, MousePoint(lParam)); return 0;
    // The low byte of lParam is the character typed with Alt, from OnSysChar, or 0 when OnSysKeyUp
    // saw the key released alone.
    case SC_KEYMENU: TrackMenuBarWithKeyboard(hwnd, static_cast<char>(lParam & 0xFF)); return 0;
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_TASKLIST:
    case SC_SCREENSAVE:
    case SC_HOTKEY:
    case SC_ARRANGE: return 0;
    default: (void)w; return 0;
    }
}

// Most parts turn the press into a WM_SYSCOMMAND sent to the window itself, so that its procedure
// can see or refuse the command before OnSysCommand acts. The sizing borders go straight to
// TrackMoveOrSize.
LRESULT OnNcLButtonDown(HWND hwnd, Window& w, int hit, POINT pt)
{
    switch (hit) {
    case HTCAPTION:
        // A maximised window cannot be dragged by its caption. One that is minimised can, even if
        // it still carries the maximise bit.
        if (!(w.style & WS_MAXIMIZE) || (w.style & WS_MINIMIZE))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION,
                        MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    case HTSYSMENU:
        if (w.style & WS_SYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU,
                        MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    case HTMENU:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU,
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    case HTVSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL,
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    case HTHSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL,
                    MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        return 0;
    case HTMINBUTTON:
    case HTMAXBUTTON:
        // The command is sent only if the tracking returns true. On a maximised window the same
        // button restores.
        if (TrackCaptionButton(hwnd, hit)) {
            WPARAM command = hit == HTMINBUTTON ? SC_MINIMIZE : (w.style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE;
            SendMessage(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
        }
        return 0;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
    // The grow box acts as the bottom right corner. The false marks the action as driven by the
    // mouse, as nonzero low bits do in OnSysCommand.
    case HTGROWBOX: TrackMoveOrSize(hwnd, hit == HTGROWBOX ? HTBOTTOMRIGHT : hit, pt, false); return 0;
    default: return 0;
    }
}

// The system menu box closes the window, and the caption restores or maximises it. Double clicks
// elsewhere are handled as another single press, so quick clicks on a scroll bar or button are not
// lost.
LRESULT OnNcLButtonDblClk(HWND hwnd, Window& w, int hit, POINT pt)
{
    LPARAM at = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    if (hit == HTSYSMENU && (w.style & WS_SYSMENU)) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, at);
        return 0;
    }
    if (hit == HTCAPTION) {
        // Minimised is tested first, so an icon that also carries the maximise bit is restored. A
        // window without a maximise box ignores the double click.
        if (w.style & WS_MINIMIZE)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, at);
        else if (w.style & WS_MAXIMIZEBOX)
            SendMessage(hwnd, WM_SYSCOMMAND, (w.style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, at);
        return 0;
    }
    return OnNcLButtonDown(hwnd, w, hit, pt);
}

LRESULT OnKeyDown(HWND hwnd, UINT message, WPARAM vk, LPARAM lParam)
{
    if (message == WM_SYSKEYDOWN) {
        // Bit 29 of lParam is set while Alt is held. The command goes to the top-level window
        // because the focus is often in a child control.
        if (vk == VK_F4 && (lParam & (1L << 29))) {
            HWND top = TopLevelOf(hwnd);
            SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    }
    return 0;
}

LRESULT OnSysKeyUp(HWND hwnd, WPARAM vk, LPARAM lParam)
{
    // Alt or F10 released alone: the menu bar takes the keyboard.
    if ((vk == VK_MENU || vk == VK_F10) && !(lParam & (1L << 29) && vk == VK_F10)) {
        // Alt released after Alt+letter must not open the menu as well, so the key going up has to
        // be the last one that went down. The test above also leaves out F10 pressed together with
        // Alt.
        if (LastKeyDownWas(static_cast<int>(vk))) {
            HWND top = TopLevelOf(hwnd);
            SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
        }
    }
    return 0;
}

// Sends Alt+character to the top-level window as SC_KEYMENU, with the character in lParam for
// OnSysCommand to pass on. Characters that came without Alt are ignored.
LRESULT OnSysChar(HWND hwnd, WPARAM ch, LPARAM lParam)
{
    if (!(lParam & (1L << 29)))
        return 0;
    HWND top = TopLevelOf(hwnd);
    if (ch == ' ')
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    else
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
    return 0;
}

LRESULT OnSetText(HWND hwnd, Window& w, LPCSTR text)
{
    // A null text clears the title.
    w.text = text ? text : "";
    if (w.style & WS_MINIMIZE) {
        // The icon keeps its place; the title below it takes the new text's size.
        const SIZE size = IconicSize(w);
        // The centre is kept, not the left edge. An icon from 100 to 172 has its centre at 136; if
        // the new title needs a width of 90, it moves to 136 - 45 = 91.
        const int centre = (w.rect.left + w.rect.right) / 2;
        w.iconPos = {centre - size.cx / 2, w.rect.top};
        SetWindowPos(hwnd, {}, w.iconPos.x, w.iconPos.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
        DrawNonClient(hwnd);
    } else if ((w.style & WS_CAPTION) == WS_CAPTION) {
        DrawNonClient(hwnd);
    }
    NotifyTitleChanged(hwnd);
    return TRUE;
}

LRESULT OnGetText(Window& w, WPARAM size, LPSTR buffer)
{
    // A size of 0 has to stop here, since size - 1 would wrap to a huge count.
    if (!buffer || size == 0)
        return 0;
    // The size includes the terminating zero: "Hello" with a size of 4 copies "Hel" and returns 3,
    // the length without the zero.
    std::size_t n = std::min<std::size_t>(w.text.size(), size - 1u);
    std::memcpy(buffer, w.text.data(), n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

} // namespace

// Both halves are read as signed, because points left of or above the origin are negative: 0xFFF6
// is -10, not 65526.
POINT MousePoint(LPARAM lParam)
{
    return {static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
}

} // namespace user

using namespace user;

// Finds the window's record and hands the message to the handlers above. They often send further
// messages to the same window, so its procedure can step in at each stage, and a message without a
// case returns 0. An unknown window also gives 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return edge::Guarded(
        [&]() -> LRESULT {
            Window* w = W(hwnd);
            if (!w)
                return 0;
            switch (message) {
            case WM_NCCREATE: return OnNcCreate(*w, reinterpret_cast<const CREATESTRUCT*>(lParam));
            case WM_NCCALCSIZE: return OnNcCalcSize(*w, lParam);
            case WM_NCPAINT: DrawNonClient(hwnd); return 0;
            case WM_NCACTIVATE:
                // The state is stored before drawing so that the frame is painted with it. TRUE
                // lets the change of activation go ahead.
                w->ncActive = wParam != 0;
                DrawNonClient(hwnd);
                return TRUE;
            case WM_NCHITTEST: return HitTest(*w, MousePoint(lParam));
            case WM_NCLBUTTONDOWN: return OnNcLButtonDown(hwnd, *w, static_cast<int>(wParam), MousePoint(lParam));
            case WM_NCLBUTTONDBLCLK: return OnNcLButtonDblClk(hwnd, *w, static_cast<int>(wParam), MousePoint(lParam));
            case WM_NCRBUTTONUP:
                if (wParam == HTCAPTION || wParam == HTSYSMENU)
                    TrackSystemMenu(hwnd, MousePoint(lParam));
                return 0;
            case WM_PAINT:
            case WM_PAINTICON: return OnPaint(hwnd, *w);
            case WM_ERASEBKGND:
            case WM_ICONERASEBKGND: return OnEraseBackground(*w, HDC(wParam));
            case WM_SETTEXT: return OnSetText(hwnd, *w, reinterpret_cast<LPCSTR>(lParam));
            case WM_GETTEXT: return OnGetText(*w, wParam, reinterpret_cast<LPSTR>(lParam));
            case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
            case WM_CLOSE: DestroyWindow(hwnd); return 0;
            case WM_QUERYENDSESSION:
            case WM_QUERYOPEN: return TRUE;
            case WM_SETCURSOR:
                // The hit code is sign-extended, because HTERROR is negative and would arrive as
                // 0xFFFE otherwise.
                return OnSetCursor(hwnd, *w, HWND(wParam),
                                   static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                                   HIWORD(static_cast<DWORD>(lParam)));
            case WM_MOUSEACTIVATE:
                // Parents are asked first, and a nonzero answer from them is final.
                if ((w->style & WS_CHILD) && IsWindow(w->parent)) {
                    LRESULT r = SendMessage(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
                    if (r)
                        return r;
                }
                return MA_ACTIVATE;
            case WM_ACTIVATE:
                // A minimised window becomes active without taking the keyboard focus.
                if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE))
                    SetFocus(hwnd);
                return 0;
            case WM_WINDOWPOSCHANGED: {
                auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
                // WM_MOVE and WM_SIZE are made here from the position change, so a procedure that
                // keeps WM_WINDOWPOSCHANGED to itself does not get them from this place.
                if (pos && !(pos->flags & SWP_NOMOVE))
                    SendMessage(hwnd, WM_MOVE, 0,
                                MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
                // Looked up again, since the program's WM_MOVE handler may have destroyed the
                // window; the old pointer must not be used after that call.
                if ((w = W(hwnd)) && pos && !(pos->flags & SWP_NOSIZE)) {
                    WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                                  : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                             : SIZE_RESTORED;
                    SendMessage(hwnd, WM_SIZE, kind,
                                MAKELPARAM(static_cast<WORD>(w->client.right - w->client.left),
                                           static_cast<WORD>(w->client.bottom - w->client.top)));
                }
                return 0;
            }
            case WM_GETMINMAXINFO: return 0;
            case WM_SYSCOMMAND: return OnSysCommand(hwnd, *w, wParam, lParam);
            case WM_KEYDOWN: return 0;
            case WM_SYSKEYDOWN: return OnKeyDown(hwnd, message, wParam, lParam);
            case WM_KEYUP:
            // Both kinds of key release go to one handler, which ignores keys other than Alt and
            // F10.
            case WM_SYSKEYUP: return OnSysKeyUp(hwnd, wParam, lParam);
            case WM_SYSCHAR: return OnSysChar(hwnd, wParam, lParam);
            case WM_CTLCOLOR:
                // The high word of lParam names the kind of control. The colours are set on the
                // control's DC for its text, and the returned brush fills its background, so the
                // two should match when one is changed.
                switch (HIWORD(static_cast<DWORD>(lParam))) {
                case CTLCOLOR_SCROLLBAR:
                    SetBkColor(HDC(wParam), SysColor(COLOR_WINDOW));
                    SetTextColor(HDC(wParam), SysColor(COLOR_WINDOWTEXT));
                    return static_cast<LRESULT>(SysBrush(COLOR_SCROLLBAR).value());
                case CTLCOLOR_BTN:
                case CTLCOLOR_DLG:
                case CTLCOLOR_STATIC:
                case CTLCOLOR_MSGBOX:
                    SetBkColor(HDC(wParam), SysColor(COLOR_BTNFACE));
                    SetTextColor(HDC(wParam), SysColor(COLOR_WINDOWTEXT));
                    return static_cast<LRESULT>(SysBrush(COLOR_BTNFACE).value());
                default:
                    SetBkColor(HDC(wParam), SysColor(COLOR_WINDOW));
                    SetTextColor(HDC(wParam), SysColor(COLOR_WINDOWTEXT));
                    return static_cast<LRESULT>(SysBrush(COLOR_WINDOW).value());
                }
            case WM_SHOWWINDOW: return 0;
            case WM_CANCELMODE: CancelTracking(hwnd); return 0;
            case WM_QUERYDRAGICON: return static_cast<LRESULT>(w->cls ? w->cls->icon.value() : 0);
            case WM_SETREDRAW: return 0;
            case WM_VKEYTOITEM:
            // -1 tells the list box that the key was not handled, so it does its usual action.
            case WM_CHARTOITEM: return -1;
            default: return 0; // owner-drawn items among them: a window draws none by default
            }
        },
        [] { return LRESULT{0}; });
}
