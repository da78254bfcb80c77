// Transparency Control and the system information box. The opacity percentage is used when a floating piece
// is shown or dropped; it is stored only on OK.
#include "dlgids.h"
#include "library.h"

#include "qivmisc.h"

#include <algorithm>

using namespace dlg;

namespace {

int g_transparency = 0;

void ShowValue(HWND dialog, int value)
{
    SetDlgItemInt(dialog, IDC_TRANSP_EDIT, static_cast<UINT>(value), TRUE);
}

void OnInit(HWND dialog)
{
    SendDlgItemMessage(dialog, IDC_TRANSP_SPIN, SPM_SETRANGE, 0, MAKELONG(0, 100));
    SendDlgItemMessage(dialog, IDC_TRANSP_SPIN, SPM_SETPOS, static_cast<WPARAM>(g_transparency), 0);
    QIV_MISC_CENTERDIALOG(dialog);
}

void OnSpin(HWND dialog, WORD code)
{
    if (code == SPN_CHANGE) {
        g_transparency = static_cast<int>(SendDlgItemMessage(dialog, IDC_TRANSP_SPIN, SPM_GETPOS, 0, 0));
        ShowValue(dialog, g_transparency);
    } else if (code == SPN_RELEASE) {
        SendDlgItemMessage(dialog, IDC_TRANSP_EDIT, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    }
}

void OnEdit(HWND dialog)
{
    const std::string text = ItemText(dialog, IDC_TRANSP_EDIT);
    // An emptied field waits for the next key.
    if (text.empty())
        return;
    long value = 0;
    if (!ParseInteger(text.c_str(), &value)) {
        ShowValue(dialog, g_transparency);
        return;
    }
    const long limited = std::clamp(value, 0L, 100L);
    g_transparency = static_cast<int>(limited);
    if (limited != value)
        ShowValue(dialog, g_transparency);
    SendDlgItemMessage(dialog, IDC_TRANSP_SPIN, SPM_INITPOS, static_cast<WPARAM>(g_transparency), 0);
}

} // namespace

extern "C" BOOL TRANSPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: EndDialog(hDlg, 1); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        case IDC_TRANSP_SPIN: OnSpin(hDlg, HIWORD(lParam)); return TRUE;
        case IDC_TRANSP_EDIT:
            if (HIWORD(lParam) == EN_CHANGE)
                OnEdit(hDlg);
            return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// The caller's value (read as signed) is clamped to 0..100 for the dialog. OK stores the new value and hands it
// back; Cancel leaves the caller's value as it was, so the piece keeps the opacity it shows.
extern "C" int DLG_TRANSP(HWND owner, WORD* lpValue)
{
    const int passed = lpValue ? static_cast<short>(*lpValue) : Current().env.bTransparency;
    g_transparency = std::clamp(passed, 0, 100);
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_TRANSPARENCY), owner, TRANSPDLGPROC);
    if (result == -1) {
        ReportNoDialog(IDS_TRANSPARENCY);
        return 0;
    }
    if (result == 1) {
        Current().env.bTransparency = static_cast<BYTE>(g_transparency);
        if (lpValue)
            *lpValue = Current().env.bTransparency;
    }
    return 1;
}

extern "C" int DLG_SYSINFO(HWND owner)
{
    return QIV_MISC_DLGSYSINFO(owner);
}
