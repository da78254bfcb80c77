// The Task List: the programs' main windows (visible top-level windows with a title and no owner), in
// their order on the screen. Switch To brings the chosen one to the front; End Task asks it to close.
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Runs a modal dialog whose list box mirrors g_windows: Fill gathers the windows through Collect
// and adds their titles in the same order, so a list index is also an index into the vector.
// Chosen turns the selection back into a window handle, and TaskListProc acts on it. The list is
// taken once, in WM_INITDIALOG, so a window may have closed by the time the user picks it.
constexpr WORD kList = 100, kEndTask = 101;
std::vector<HWND> g_windows;

BOOL Collect(HWND hwnd, LPARAM lParam)
{
    // Fill passes the dialog's own handle in lParam, which keeps the Task List out of its own
    // list.
    const HWND self{WORD(lParam)};
    char title[128] = {};
    if (hwnd != self && IsWindowVisible(hwnd) && !GetWindow(hwnd, GW_OWNER) &&
        GetWindowText(hwnd, title, sizeof title) > 0)
        g_windows.push_back(hwnd);
    // TRUE keeps the enumeration going, for skipped windows too; FALSE would end it early.
    return TRUE;
}

void Fill(HWND dialog)
{
    g_windows.clear();
    EnumWindows(Collect, dialog.value());
    HWND list = GetDlgItem(dialog, kList);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (HWND w : g_windows) {
        char title[128] = {};
        GetWindowText(w, title, sizeof title);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title));
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
}

HWND Chosen(HWND dialog)
{
    // LB_GETCURSEL gives the negative LB_ERR when nothing is selected, which becomes a null handle
    // here.
    const LRESULT index = SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0);
    return index >= 0 && std::size_t(index) < g_windows.size() ? g_windows[std::size_t(index)] : HWND();
}

BOOL TaskListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        RECT r;
        GetWindowRect(dialog, &r);
        // Centred across, with a third of the spare height above: a 200 by 120 dialog on a 640 by
        // 480 screen goes to 220, 120.
        SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        Fill(dialog);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || (wParam == kList && HIWORD(lParam) == LBN_DBLCLK)) {
            if (HWND w = Chosen(dialog); w && IsWindow(w)) {
                EndDialog(dialog, IDOK);
                ShowWindow(w, SW_RESTORE);
                BringWindowToTop(w);
                SetActiveWindow(w);
            }
        } else if (wParam == kEndTask) {
            if (HWND w = Chosen(dialog); w && IsWindow(w)) {
                EndDialog(dialog, IDOK);
                // Posted, not sent, so the Task List doesn't wait while the program handles the
                // close or asks about unsaved work.
                PostMessage(w, WM_CLOSE, 0, 0);
            }
        } else if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int)
{
    // A second copy ends at once, leaving the running instance as the only one.
    if (previous)
        return 0;
    DialogBox(instance, "TASKLIST", nullptr, TaskListProc);
    return 0;
}
