// MessageBox: every button set, icon, default button and modality. Tests answer and record boxes through
// win/testing.h; an answerer that returns 0 has the box shown so that a test can work it like a user.
#include "export_guard.h"
#include "messages.h"
#include "nonclient.h"

#include "win/testing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace user {
namespace {

// One push button of a box. The id is both the control id of the button and the value MessageBox
// returns when it is pressed.
struct BoxButton {
    int id;
    const char* text;
};

// The order of each list is the order on screen from left to right, and also the index that the
// MB_DEFBUTTON bits choose from. An unlisted type gets a lone OK.
std::vector<BoxButton> ButtonsFor(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};
    }
}

// Null means that no icon was asked for: Box::icon then stays empty and the layout keeps no room
// for one.
LPCSTR IconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// Lives on the stack of ShowMessageBox. BoxProc holds only a pointer to it, which stays good
// because the modal call returns after the dialog has ended. WM_INITDIALOG fills textRect and
// iconAt in client coordinates for WM_PAINT to use.
struct Box {
    std::string text;
    UINT type = 0;
    HICON icon;
    RECT textRect{};
    POINT iconAt{};
};

constexpr int kMargin = 12;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;

BOOL BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Several boxes can be open at once, one run from within another, so each window is paired
    // with its own Box from WM_INITDIALOG until WM_DESTROY.
    static std::vector<std::pair<HWND, Box*>> boxes;
    auto find = [&]() -> Box* {
        for (auto& [h, b] : boxes)
            if (h == hwnd)
                return b;
        return nullptr;
    };
    switch (message) {
    case WM_INITDIALOG: {
        Box* b = reinterpret_cast<Box*>(lParam);
        boxes.emplace_back(hwnd, b);
        HFONT font = SystemFont();
        HDC dc = GetDC(hwnd);
        HGDIOBJ old = SelectObject(dc, font);
        // The text wraps at five eighths of the screen width, but never below 200: a screen 640
        // wide gives 400.
        int maxText = std::max(200, Metric(SM_CXSCREEN) * 5 / 8);
        RECT tr{0, 0, maxText, 0};
        // DT_CALCRECT draws nothing and leaves the size in tr. The other flags must equal those in
        // WM_PAINT, or the lines would break differently from what was measured.
        DrawText(dc, b->text.c_str(), -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
        std::vector<BoxButton> buttons = ButtonsFor(b->type);
        int buttonWidth = 70;
        for (const BoxButton& bb : buttons) {
            SIZE s{};
            GetTextExtentPoint(dc, bb.text, static_cast<int>(std::char_traits<char>::length(bb.text)), &s);
            buttonWidth = std::max(buttonWidth, static_cast<int>(s.cx) + 20);
        }
        SelectObject(dc, old);
        ReleaseDC(hwnd, dc);
        int iconSize = b->icon ? Metric(SM_CXICON) : 0;
        // With a 32 pixel icon, text of 200 by 16 and two buttons of 70, the content is 32 + 12 +
        // 200 = 244 wide and the button row 148. The client is then 268 by 91, the text starts at
        // y 20, halfway down the icon, and the buttons start at x 60, y 56.
        int contentWidth = (iconSize ? iconSize + kMargin : 0) + (tr.right - tr.left);
        int rowWidth =
            static_cast<int>(buttons.size()) * buttonWidth + (static_cast<int>(buttons.size()) - 1) * kButtonGap;
        int clientWidth = std::max(contentWidth, rowWidth) + 2 * kMargin;
        int contentHeight = std::max(iconSize, static_cast<int>(tr.bottom - tr.top));
        int clientHeight = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;
        b->iconAt = {kMargin, kMargin};
        int textLeft = kMargin + (iconSize ? iconSize + kMargin : 0);
        int textTop = kMargin + std::max(0, (iconSize - static_cast<int>(tr.bottom - tr.top)) / 2);
        b->textRect = {textLeft, textTop, textLeft + (tr.right - tr.left), textTop + (tr.bottom - tr.top)};
        int x = (clientWidth - rowWidth) / 2;
        int y = clientHeight - kMargin - kButtonHeight;
        // MB_DEFBUTTON2 is 0x100, so the shift gives index 1. MB_DEFBUTTON3 on a Yes/No box gives
        // 2, past the end, and falls back to the first button.
        int defIndex = static_cast<int>((b->type & MB_DEFMASK) >> 8);
        if (defIndex >= static_cast<int>(buttons.size()))
            defIndex = 0;
        HWND defButton;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                          (static_cast<int>(i) == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                          (i == 0 ? WS_GROUP : 0);
            HWND button = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "BUTTON", buttons[i].text, style, x, y, buttonWidth,
                                         kButtonHeight, hwnd, HMENU(static_cast<WORD>(buttons[i].id)), {}, nullptr);
            SendMessage(button, WM_SETFONT, font.value(), FALSE);
            if (static_cast<int>(i) == defIndex)
                defButton = button;
            x += buttonWidth + kButtonGap;
        }
        Window* w = W(hwnd);
        // Measures the frame and caption by laying out a trial rectangle. If inner comes out as 4,
        // 23, 996, 996, the window needs 8 more in width and 27 more in height than its client.
        // The result replaces the size given in the template.
        RECT probe{0, 0, 1000, 1000};
        RECT inner = ComputeClientRect(*w, probe);
        int cx = clientWidth + (inner.left - probe.left) + (probe.right - inner.right);
        int cy = clientHeight + (inner.top - probe.top) + (probe.bottom - inner.bottom);
        // Centred on the screen.
        int sx = (Metric(SM_CXSCREEN) - cx) / 2, sy = (Metric(SM_CYSCREEN) - cy) / 2;
        SetWindowPos(hwnd, {}, std::max(0, sx), std::max(0, sy), cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
        if (defButton)
            SetFocus(defButton);
        // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the
        // focus to the first tab stop, whatever the default button is.
        return FALSE;
    }
    case WM_PAINT: {
        Box* b = find();
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (b) {
            if (b->icon)
                DrawIcon(hdc, b->iconAt.x, b->iconAt.y, b->icon);
            HGDIOBJ old = SelectObject(hdc, SystemFont());
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, SysColor(COLOR_WINDOWTEXT));
            RECT r = b->textRect;
            DrawText(hdc, b->text.c_str(), -1, &r, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
            SelectObject(hdc, old);
        }
        // Runs even without a Box, because a window that is not validated gets WM_PAINT again and
        // again.
        EndPaint(hwnd, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        Box* b = find();
        int id = static_cast<int>(wParam);
        if (id == IDCANCEL && b && !GetDlgItem(hwnd, IDCANCEL)) {
            // Escape means Cancel only where there is one; a lone OK takes it too.
            if ((b->type & MB_TYPEMASK) != MB_OK)
                return TRUE;
            id = IDOK;
        }
        if (HWND button = GetDlgItem(hwnd, id); button || id == IDOK) {
            EndDialog(hwnd, id);
        }
        return TRUE;
    }
    // Only the pairing goes, as the Box belongs to ShowMessageBox. A leftover entry would be found
    // first if the handle were used again.
    case WM_DESTROY: std::erase_if(boxes, [&](const auto& p) { return p.first == hwnd; }); return FALSE;
    default: return FALSE;
    }
}

} // namespace

int ShowMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    Desktop();
    Box box;
    box.text = text ? text : "";
    box.type = type;
    if (LPCSTR icon = IconFor(type))
        box.icon = LoadIcon({}, icon);
    // Task-modal boxes without an owner disable the task's other windows; system-modal ones every window.
    std::vector<HWND> disabled;
    UINT mode = type & MB_MODEMASK;
    if ((mode == MB_TASKMODAL && !owner) || mode == MB_SYSTEMMODAL) {
        HTASK task = CurrentTask();
        // Walks a copy, since disabling a window sends it messages, and its procedure may create
        // or destroy top-level windows.
        for (HWND h : std::vector<HWND>(TopLevelWindows())) {
            Window* w = W(h);
            // Windows that were disabled already are left out of the list, so they stay disabled
            // after the box closes.
            if (w && IsWindowEnabled(h) && (mode == MB_SYSTEMMODAL || w->task == task)) {
                EnableWindow(h, FALSE);
                disabled.push_back(h);
            }
        }
    }
    win::DialogTemplate t{};
    t.caption = caption ? caption : "Error";
    t.cx = 100;
    t.cy = 40;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG;
    int result = DialogBoxIndirectParam({}, &t, owner, &BoxProc, reinterpret_cast<LPARAM>(&box));
    // The windows are enabled before one is activated. Some may have been destroyed while the box
    // was open, hence IsWindow.
    for (HWND h : disabled)
        if (IsWindow(h))
            EnableWindow(h, TRUE);
    if (!disabled.empty() && IsWindow(disabled.front()))
        SetActiveWindow(disabled.front());
    return result < 0 ? 0 : result;
}

} // namespace user

using namespace user;

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    return edge::Guarded(
        [&]() -> int {
            int answer = 0;
            // The answerer sees the caption as the caller gave it, null included; the default
            // "Error" is put in only for a box that is shown.
            if (win::testing::AnswerMessageBox(owner, text, caption, type, &answer) && answer != 0)
                return answer;
            return ShowMessageBox(owner, text, caption ? caption : "Error", type);
        },
        [] { return 0; });
}
