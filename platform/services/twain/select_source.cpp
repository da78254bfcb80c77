// Select Source: a modal list of the sources' product names, the current one selected.
#include "dsm.h"

namespace dsm {

namespace {

// Shows the caller's sources in a modal dialog and returns an index through g_select, which
// SelectSourceDialog and SelectProc share. It must be filled before DialogBox runs, because
// WM_INITDIALOG reads it; a confirmed choice is stored there before the dialog ends.
struct Selection {
    // Borrowed, not copied: the caller's vector must stay alive and unchanged while the dialog
    // runs.
    const std::vector<SourceFile>* sources = nullptr;
    int current = 0;
    int chosen = -1;
} g_select;

BOOL SelectProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        for (const SourceFile& s : *g_select.sources)
            SendDlgItemMessage(dlg, IDC_SOURCES, LB_ADDSTRING, 0, LPARAM(s.identity.ProductName));
        SendDlgItemMessage(dlg, IDC_SOURCES, LB_SETCURSEL, WPARAM(g_select.current), 0);
        // With no sources Select is disabled, which leaves Cancel as the way out.
        EnableWindow(GetDlgItem(dlg, IDOK), !g_select.sources->empty());
        RECT rc{};
        GetWindowRect(dlg, &rc);
        SetWindowPos(dlg, {}, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 3, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || (wParam == IDC_SOURCES && HIWORD(lParam) == LBN_DBLCLK)) {
            const LRESULT i = SendDlgItemMessage(dlg, IDC_SOURCES, LB_GETCURSEL, 0, 0);
            // LB_ERR is negative: with no row selected the dialog stays open.
            if (i < 0)
                return TRUE;
            g_select.chosen = int(i);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

int SelectSourceDialog(HWND owner, const std::vector<SourceFile>& sources, int current)
{
    // Starting from -1 drops the choice of an earlier run.
    g_select = {&sources, current, -1};
    // Covers Cancel as well as a dialog that couldn't be created, where DialogBox returns -1.
    if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_SELECTSOURCE), owner, SelectProc) != IDOK)
        return -1;
    return g_select.chosen;
}

} // namespace dsm
