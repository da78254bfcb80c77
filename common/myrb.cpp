// MyRB: a check box or radio button drawn by the library, with coloured interiors or the caller's icons,
// answering the messages of the system's buttons.
#include "controls.h"

#include <array>

namespace misc {

namespace {

// Window words.
constexpr int kStateWord = 0;
constexpr int kFontWord = 2;
constexpr int kCheckedWord = 4;   // brush, or icon in icon mode
constexpr int kUncheckedWord = 6; // brush, or icon in icon mode
constexpr int kPushedWord = 8;    // pushed icon; 0 in brush mode

constexpr WORD kCheckMask = 0x0003;
constexpr WORD kPushed = 0x0004;
constexpr WORD kFocus = 0x0008;
constexpr WORD kIconMode = 0x4000; // the interiors are the caller's icons (outside what the state message reports)
constexpr WORD kCaptured = 0x8000;

constexpr COLORREF kCheckedColour = 0x0000FF;
constexpr COLORREF kUncheckedColour = 0x8080FF;

std::array<HICON, 4> g_icons{}; // radio, radio pushed, check pushed, check

WORD Style(HWND hwnd)
{
    return static_cast<WORD>(GetWindowLong(hwnd, GWL_STYLE) & 0x0F);
}
bool IsRadio(WORD style)
{
    return style == 4 || style == 9;
}
// Only check boxes and radio buttons draw a box; the three-state style toggles like a check box but has none.
bool IsCheck(WORD style)
{
    return style == 2 || style == 3;
}
WORD State(HWND hwnd)
{
    return GetWindowWord(hwnd, kStateWord);
}
void SetState(HWND hwnd, WORD state)
{
    SetWindowWord(hwnd, kStateWord, state);
}
// Kept apart from the pushed icon, which a caller may pass as 0: the caller's icons are never taken for brushes.
bool IconMode(HWND hwnd)
{
    return (GetWindowWord(hwnd, kStateWord) & kIconMode) != 0;
}

void DeleteBrushes(HWND hwnd)
{
    if (IconMode(hwnd))
        return;
    for (int word : {kCheckedWord, kUncheckedWord})
        if (const WORD brush = GetWindowWord(hwnd, word))
            DeleteObject(HBRUSH(brush));
}

void DefaultBrushes(HWND hwnd)
{
    SetWindowWord(hwnd, kCheckedWord, CreateSolidBrush(kCheckedColour).value());
    SetWindowWord(hwnd, kUncheckedWord, CreateSolidBrush(kUncheckedColour).value());
    SetWindowWord(hwnd, kPushedWord, 0);
    SetWindowWord(hwnd, kStateWord, static_cast<WORD>(GetWindowWord(hwnd, kStateWord) & ~kIconMode));
}

void DrawBox(HWND hwnd, HDC dc)
{
    const WORD style = Style(hwnd), state = State(hwnd);
    const bool checked = (state & kCheckMask) != 0, pushed = (state & kPushed) != 0;
    if (IconMode(hwnd)) {
        DrawIcon(dc, 0, 0, HICON(GetWindowWord(hwnd, checked ? kCheckedWord : kUncheckedWord)));
        if (const WORD pushedIcon = GetWindowWord(hwnd, kPushedWord); pushed && pushedIcon)
            DrawIcon(dc, 0, 0, HICON(pushedIcon));
        return;
    }
    if (!IsCheck(style) && !IsRadio(style))
        return;
    const HBRUSH interior = HBRUSH(GetWindowWord(hwnd, checked ? kCheckedWord : kUncheckedWord));
    if (IsCheck(style)) {
        const RECT box{1, 1, 16, 16};
        FillRect(dc, &box, interior);
        DrawIcon(dc, 0, 0, pushed ? g_icons[2] : g_icons[3]);
    } else {
        const HGDIOBJ oldBrush = SelectObject(dc, interior);
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, 1, 1, 16, 16);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DrawIcon(dc, 0, 0, pushed ? g_icons[1] : g_icons[0]);
    }
}

SIZE TextSize(HWND hwnd, HDC dc, char* text, int& length)
{
    length = GetWindowText(hwnd, text, 129);
    SIZE size{};
    if (length > 0)
        GetTextExtentPoint(dc, text, length, &size);
    return size;
}

HGDIOBJ SelectFont(HWND hwnd, HDC dc)
{
    const WORD font = GetWindowWord(hwnd, kFontWord);
    return font ? HGDIOBJ(SelectObject(dc, HFONT(font))) : HGDIOBJ{};
}

void ToggleFocusRect(HWND hwnd, HDC dc)
{
    char text[130];
    int length = 0;
    const HGDIOBJ old = SelectFont(hwnd, dc);
    const SIZE size = TextSize(hwnd, dc, text, length);
    if (old)
        SelectObject(dc, old);
    if (length <= 0)
        return;
    const RECT r{19, 1, size.cx + 21, size.cy + 3};
    DrawFocusRect(dc, &r);
}

void DrawLabel(HWND hwnd, HDC dc)
{
    char text[130];
    int length = 0;
    const HGDIOBJ old = SelectFont(hwnd, dc);
    TextSize(hwnd, dc, text, length);
    SendMessage(GetParent(hwnd), WM_CTLCOLOR, static_cast<WPARAM>(dc.value()), MAKELPARAM(hwnd.value(), CTLCOLOR_BTN));
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, 0xC0C0C0);
    SetBkMode(dc, TRANSPARENT);
    if (length > 0)
        TextOut(dc, 20, 2, text, length);
    if (old)
        SelectObject(dc, old);
}

void Redraw(HWND hwnd, bool text)
{
    const HDC dc = GetDC(hwnd);
    DrawBox(hwnd, dc);
    if (text)
        DrawLabel(hwnd, dc);
    ReleaseDC(hwnd, dc);
}

bool IsGroupRadio(HWND hwnd)
{
    const LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
    return (code & DLGC_RADIOBUTTON) && (code & DLGC_BUTTON);
}

bool HasGroup(HWND hwnd)
{
    return (GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0;
}

// Unchecks the checked radio buttons of the control's group.
void UncheckGroup(HWND hwnd)
{
    for (HWND other = hwnd; !HasGroup(other);) {
        other = GetWindow(other, GW_HWNDPREV);
        if (!other || !IsGroupRadio(other))
            break;
        if (SendMessage(other, RBM_GETCHECK, 0, 0))
            SendMessage(other, RBM_SETCHECK, 0, 0);
    }
    for (HWND other = GetWindow(hwnd, GW_HWNDNEXT); other && IsGroupRadio(other) && !HasGroup(other);
         other = GetWindow(other, GW_HWNDNEXT))
        if (SendMessage(other, RBM_GETCHECK, 0, 0))
            SendMessage(other, RBM_SETCHECK, 0, 0);
}

LRESULT OnSetCheck(HWND hwnd, WPARAM check)
{
    const WORD state = State(hwnd);
    const WORD wanted = static_cast<WORD>(check & kCheckMask);
    if ((state & kCheckMask) == wanted)
        return 0;
    SetState(hwnd, static_cast<WORD>((state & ~kCheckMask) | wanted));
    const WORD style = Style(hwnd);
    if (IsRadio(style)) {
        const LONG windowStyle = GetWindowLong(hwnd, GWL_STYLE);
        SetWindowLong(hwnd, GWL_STYLE, wanted ? windowStyle | LONG(WS_TABSTOP) : windowStyle & ~LONG(WS_TABSTOP));
        if (wanted)
            UncheckGroup(hwnd);
    }
    Redraw(hwnd, false);
    return 0;
}

void SetPushed(HWND hwnd, bool pushed)
{
    const WORD state = State(hwnd);
    if (((state & kPushed) != 0) == pushed)
        return;
    SetState(hwnd, static_cast<WORD>(pushed ? state | kPushed : state & ~kPushed));
    Redraw(hwnd, false);
}

void Click(HWND hwnd)
{
    const WORD style = Style(hwnd);
    if (style == 3 || style == 6)
        SendMessage(hwnd, RBM_SETCHECK, (State(hwnd) & kCheckMask) == 0 ? 1 : 0, 0);
    else if (style == 9)
        SendMessage(hwnd, RBM_SETCHECK, 1, 0);
    NotifyParent(hwnd, BN_CLICKED);
}

bool CursorInside(HWND hwnd, LPARAM lParam)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    const POINT pt{static_cast<short>(LOWORD(static_cast<DWORD>(lParam))),
                   static_cast<short>(HIWORD(static_cast<DWORD>(lParam)))};
    return PtInRect(&client, pt);
}

LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    DrawBox(hwnd, dc);
    DrawLabel(hwnd, dc);
    if (State(hwnd) & kFocus)
        ToggleFocusRect(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnEraseBackground(HWND hwnd, HDC dc)
{
    if (GetWindowTextLength(hwnd) > 0) {
        const LRESULT brush = SendMessage(GetParent(hwnd), WM_CTLCOLOR, static_cast<WPARAM>(dc.value()),
                                          MAKELPARAM(hwnd.value(), CTLCOLOR_BTN));
        if (brush) {
            RECT client{};
            GetClientRect(hwnd, &client);
            FillRect(dc, &client, HBRUSH(static_cast<WORD>(brush)));
        }
    }
    return 1;
}

LRESULT OnFocus(HWND hwnd, bool gained)
{
    WORD state = State(hwnd);
    if (gained == ((state & kFocus) != 0))
        return 0;
    state = static_cast<WORD>(gained ? state | kFocus : state & ~(kFocus | kPushed));
    SetState(hwnd, state);
    const HDC dc = GetDC(hwnd);
    ToggleFocusRect(hwnd, dc);
    ReleaseDC(hwnd, dc);
    if (!gained)
        Redraw(hwnd, false);
    return 0;
}

// Text and font changes are drawn with the focus rectangle taken away and put back around the new text.
LRESULT OnTextOrFont(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool focused = (State(hwnd) & kFocus) != 0;
    HDC dc = GetDC(hwnd);
    if (focused)
        ToggleFocusRect(hwnd, dc);
    ReleaseDC(hwnd, dc);
    LRESULT result = 0;
    if (message == WM_SETFONT)
        SetWindowWord(hwnd, kFontWord, static_cast<WORD>(wParam));
    else
        result = DefWindowProc(hwnd, message, wParam, lParam);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    return result;
}

LRESULT OnSetColour(HWND hwnd, WPARAM which, LPARAM colour)
{
    if (IconMode(hwnd))
        DefaultBrushes(hwnd);
    const int word = which ? kCheckedWord : kUncheckedWord;
    DeleteObject(HBRUSH(GetWindowWord(hwnd, word)));
    SetWindowWord(hwnd, word, CreateSolidBrush(static_cast<COLORREF>(colour)).value());
    Redraw(hwnd, false);
    return 0;
}

LRESULT OnSetIcons(HWND hwnd, WPARAM pushed, LPARAM icons)
{
    DeleteBrushes(hwnd);
    SetWindowWord(hwnd, kCheckedWord, LOWORD(static_cast<DWORD>(icons)));
    SetWindowWord(hwnd, kUncheckedWord, HIWORD(static_cast<DWORD>(icons)));
    SetWindowWord(hwnd, kPushedWord, static_cast<WORD>(pushed));
    SetState(hwnd, static_cast<WORD>(State(hwnd) | kIconMode));
    Redraw(hwnd, false);
    return 0;
}

LRESULT DialogCode(HWND hwnd)
{
    const WORD style = Style(hwnd);
    if (style == 2 || style == 3)
        return DLGC_BUTTON;
    if (IsRadio(style))
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return 0;
}

} // namespace

void LoadButtonIcons()
{
    g_icons = {
        LoadIcon(Instance(), MAKEINTRESOURCE(kIconRadio)), LoadIcon(Instance(), MAKEINTRESOURCE(kIconRadioPushed)),
        LoadIcon(Instance(), MAKEINTRESOURCE(kIconCheckPushed)), LoadIcon(Instance(), MAKEINTRESOURCE(kIconCheck))};
}

} // namespace misc

using namespace misc;

extern "C" LRESULT MYRBWNDFN(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetState(hwnd, 0);
        SetWindowWord(hwnd, kFontWord, 0);
        DefaultBrushes(hwnd);
        return 0;
    case WM_DESTROY: DeleteBrushes(hwnd); return 0;
    case RBM_GETCHECK: return State(hwnd) & kCheckMask;
    case RBM_SETCHECK: return OnSetCheck(hwnd, wParam);
    case RBM_GETSTATE: return State(hwnd) & 0x0FFF;
    case RBM_SETSTATE: SetPushed(hwnd, wParam != 0); return 0;
    case RBM_SETCOLOR: return OnSetColour(hwnd, wParam, lParam);
    case RBM_SETICONS: return OnSetIcons(hwnd, wParam, lParam);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case WM_GETFONT: return GetWindowWord(hwnd, kFontWord);
    case WM_SETFONT:
    case WM_SETTEXT: return OnTextOrFont(hwnd, message, wParam, lParam);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_ERASEBKGND: return OnEraseBackground(hwnd, HDC(static_cast<WORD>(wParam)));
    case WM_SETFOCUS: return OnFocus(hwnd, true);
    case WM_KILLFOCUS: return OnFocus(hwnd, false);
    case WM_ENABLE:
        if (!wParam && (State(hwnd) & kFocus))
            SetFocus(HWND{});
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        SetCapture(hwnd);
        SetState(hwnd, State(hwnd) | kCaptured);
        SetPushed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (State(hwnd) & kCaptured)
            SetPushed(hwnd, CursorInside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP:
        if (!(State(hwnd) & kCaptured))
            return 0;
        ReleaseCapture();
        SetState(hwnd, static_cast<WORD>(State(hwnd) & ~kCaptured));
        SetPushed(hwnd, false);
        if (CursorInside(hwnd, lParam))
            Click(hwnd);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            SetPushed(hwnd, true);
        return 0;
    case WM_KEYUP:
        SetPushed(hwnd, false);
        if (wParam == VK_SPACE) {
            Click(hwnd);
        } else if (Style(hwnd) == 9 && wParam >= VK_LEFT && wParam <= VK_LEFT + 3) {
            SendMessage(hwnd, RBM_SETCHECK, 1, 0);
            NotifyParent(hwnd, BN_CLICKED);
        }
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
