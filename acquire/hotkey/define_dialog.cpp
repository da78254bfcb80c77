// The "Define Shutter Key" dialog: the user presses Ctrl (and Shift) with a function key, a digit or a letter,
// which the hook hands to the dialog while it is active. The shutter key can be switched off while it runs.
#include "dialog_helpers.h"
#include "hotkey.h"
#include "qivkh.h"
#include "qivmisc.h"

namespace kh {

namespace {

void ShowKey(HWND dlg, WORD id, WORD ctrl, WORD shift, WORD vk)
{
    char text[64];
    KeyText(ctrl, shift, vk, text, sizeof text);
    SetDlgItemText(dlg, id, text);
}

BOOL OnInit(HWND dlg)
{
    g.newCtrl = g.bCtrl;
    g.newShift = g.bShift;
    g.newKey = g.wKey;
    ShowKey(dlg, IDC_KH_CURRENT, g.bCtrl, g.bShift, g.wKey);
    ShowKey(dlg, IDC_KH_NEW, g.bCtrl, g.bShift, g.wKey);
    g.hwndDefine = dlg;
    g.savedKey = g.wKey;
    CheckDlgButton(dlg, IDC_KH_DISABLE, g.bDisableInDialog);
    if (g.bDisableInDialog)
        g.wKey = 0;
    CenterDialogOnScreen(dlg);
    return TRUE;
}

} // namespace

} // namespace kh

using namespace kh;

extern "C" BOOL DEFINEHOTKEYPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInit(dlg);
    case WM_ACTIVATE: g.hwndDefine = wParam != WA_INACTIVE ? dlg : HWND{}; return FALSE;
    case WM_DESTROY: g.hwndDefine = {}; return FALSE;
    case KH_NEWKEY:
        g.newKey = WORD(wParam);
        g.newCtrl = LOWORD(lParam);
        g.newShift = HIWORD(lParam);
        ShowKey(dlg, IDC_KH_NEW, g.newCtrl, g.newShift, g.newKey);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDC_KH_DISABLE: {
            const bool on = !IsDlgButtonChecked(dlg, IDC_KH_DISABLE);
            CheckDlgButton(dlg, IDC_KH_DISABLE, on);
            g.bDisableInDialog = on ? 1 : 0;
            g.wKey = on ? 0 : g.savedKey;
            return TRUE;
        }
        case IDOK:
            g.bCtrl = g.newCtrl;
            g.bShift = g.newShift;
            g.wKey = g.newKey;
            EndDialog(dlg, TRUE);
            return TRUE;
        case IDCANCEL:
            g.wKey = g.savedKey;
            EndDialog(dlg, FALSE);
            return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dlg, message, wParam, lParam);
}

extern "C" BOOL QIV_KH_DLGDEFINEHOTKEY(HWND owner)
{
    const int result = DialogBox(g.instance, MAKEINTRESOURCE(KH_DLG_DEFINE), owner, DEFINEHOTKEYPROC);
    return result == TRUE;
}
