// "Select Window": the dialog behind "More Windows..." of an MDI window menu, listing every document window
// when the menu has room for nine of them.
#include "messages.h"

#include <utility>
#include <vector>

namespace user {

namespace {

constexpr WORD kList = 100;

constexpr win::DialogItemTemplate kItems[] = {
    {"LISTBOX", "", kList, 6, 6, 140, 78,
     LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", "OK", IDOK, 152, 6, 44, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 152, 24, 44, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};
constexpr win::DialogTemplate kTemplate{
    "Select Window", 20, 20, 202, 90, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kItems};

struct Choice {
    const std::vector<HWND>* windows;
    HWND active;
    HWND chosen;
};

Choice* current = nullptr; // the dialog being shown; one task runs at a time

BOOL OnInit(HWND dialog, Choice& choice)
{
    const HWND list = GetDlgItem(dialog, kList);
    for (std::size_t i = 0; i < choice.windows->size(); ++i) {
        const HWND w = (*choice.windows)[i];
        char title[256] = "";
        GetWindowText(w, title, sizeof title);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
        if (w == choice.active)
            SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    if (SendMessage(list, LB_GETCURSEL, 0, 0) == LB_ERR)
        SendMessage(list, LB_SETCURSEL, 0, 0);
    SetFocus(list);
    return FALSE;
}

void Finish(HWND dialog, Choice& choice)
{
    const LRESULT index = SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0);
    if (index >= 0 && static_cast<std::size_t>(index) < choice.windows->size())
        choice.chosen = (*choice.windows)[static_cast<std::size_t>(index)];
    EndDialog(dialog, IDOK);
}

BOOL SelectWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    Choice* choice = current;
    if (!choice)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: return OnInit(dialog, *choice);
    case WM_COMMAND:
        if (wParam == IDOK || (wParam == kList && HIWORD(static_cast<DWORD>(lParam)) == LBN_DBLCLK)) {
            Finish(dialog, *choice);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

// Shows the list of `windows` with `active` selected; returns the one chosen, or null when cancelled.
HWND ChooseMdiWindow(HWND frame, const std::vector<HWND>& windows, HWND active)
{
    Choice choice{&windows, active, {}};
    Choice* outer = std::exchange(current, &choice);
    const int answer = DialogBoxIndirect({}, &kTemplate, frame, &SelectWindowProc);
    current = outer;
    return answer == IDOK ? choice.chosen : HWND{};
}

} // namespace user
