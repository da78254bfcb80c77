// Preference: the application-wide options and the monitor gamma. It works on working values and writes them
// into the settings and the caller's record only on OK.
#include "dlgids.h"
#include "library.h"

#include "qivmisc.h"

using namespace dlg;

namespace {

// Edits the general options and the monitor gamma in one dialog. DLG_PREFERENCE loads the shared
// g_pref from the settings, runs the dialog and copies g_pref back after OK. The gamma is taken
// over while it is typed, the check boxes only in OnOk. Since g_pref is loaded afresh on each
// call, whatever a cancelled dialog left in it is lost.
struct Preferences {
    WORD noRepaint, center, realSize, saveEnvironment, floatSelChange;
    float gamma;
};
Preferences g_pref{};

// Slightly below the 0.01 named in the message, so that an entry of 0.01 passes even if its
// conversion comes out a little low; 0.009 is refused.
constexpr float kGammaLow = 0.0099f;
constexpr float kGammaHigh = 7.99f;

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    CheckDlgButton(dialog, IDC_PREF_FLOATSEL, g_pref.floatSelChange ? 1 : 0);
    CheckDlgButton(dialog, IDC_PREF_NOREPAINT, g_pref.noRepaint ? 1 : 0);
    CheckDlgButton(dialog, IDC_PREF_CENTER, g_pref.center ? 1 : 0);
    CheckDlgButton(dialog, IDC_PREF_REALSIZE, g_pref.realSize ? 1 : 0);
    CheckDlgButton(dialog, IDC_PREF_SAVEENV, g_pref.saveEnvironment ? 1 : 0);
    QIV_MISC_SETDLGITEMFLOAT(dialog, IDC_PREF_GAMMA, g_pref.gamma, 2);
    SendDlgItemMessage(dialog, IDC_PREF_GAMMA, EM_LIMITTEXT, 5, 0);
}

// Runs on each change of the text. An empty field is accepted in silence so that the user can
// clear it and type anew, and the last converted value stays. The range is left to OnOk, because a
// "0" on the way to "0.5" would fail it.
void OnGammaChanged(HWND dialog)
{
    const std::string text = ItemText(dialog, IDC_PREF_GAMMA);
    if (text.empty())
        return;
    if (QIV_MISC_CHECKFLOATING(text.c_str()))
        g_pref.gamma = QIV_MISC_ASCIITOFLOAT(text.c_str());
    else
        DlgMsgBox(MSG_FLOATRANGE, "[0.01..7.99]");
}

WORD Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) ? 1 : 0;
}

void OnOk(HWND dialog)
{
    // Written as a negated range so that a value that is not a number, for which both comparisons
    // are false, is refused too. The dialog then stays open and no check box has been read yet.
    if (!(g_pref.gamma >= kGammaLow && g_pref.gamma <= kGammaHigh)) {
        DlgMsgBox(MSG_FLOATRANGE, "[0.01..7.99]");
        return;
    }
    g_pref.floatSelChange = Checked(dialog, IDC_PREF_FLOATSEL);
    g_pref.noRepaint = Checked(dialog, IDC_PREF_NOREPAINT);
    g_pref.center = Checked(dialog, IDC_PREF_CENTER);
    g_pref.realSize = Checked(dialog, IDC_PREF_REALSIZE);
    g_pref.saveEnvironment = Checked(dialog, IDC_PREF_SAVEENV);
    EndDialog(dialog, 1);
}

} // namespace

extern "C" BOOL PREFERENCEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: OnOk(hDlg); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        // Only EN_CHANGE matters; the field's other notifications are consumed.
        case IDC_PREF_GAMMA:
            if (HIWORD(lParam) == EN_CHANGE)
                OnGammaChanged(hDlg);
            return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

extern "C" BOOL DLG_PREFERENCE(HWND owner, PREFERENCEPARAM* lpParam)
{
    DLGENVI& e = Current().env;
    // Filled by position, so the order must match the fields of Preferences, where gamma comes
    // last.
    g_pref = {e.bNoRepaint, e.wCenterDraw, e.wRealSize, e.wSaveEnvironment, e.wFloatSelChange, e.fMonitorGamma};
    if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_PREFERENCE), owner, PREFERENCEDLGPROC) != 1)
        return FALSE;
    // Reached only after OK; a cancelled dialog or one that could not be made has returned above
    // with the settings untouched.
    e.bNoRepaint = static_cast<BYTE>(g_pref.noRepaint);
    e.fMonitorGamma = g_pref.gamma;
    e.wCenterDraw = g_pref.center;
    e.wRealSize = g_pref.realSize;
    e.wSaveEnvironment = g_pref.saveEnvironment;
    e.wFloatSelChange = g_pref.floatSelChange;
    // The caller's record is optional. Its order differs from that of Preferences: gamma is second
    // here.
    if (lpParam)
        *lpParam = {g_pref.noRepaint, g_pref.gamma,           g_pref.center,
                    g_pref.realSize,  g_pref.saveEnvironment, g_pref.floatSelChange};
    return TRUE;
}
