// The "Snapped Image Options" dialog: the resolution captured images get (the screen's or the user's, 1 to 3600
// dpi) and the conversion the caller is to apply, with the conversion library's option dialog for it.
#include "capture.h"
#include "dialog_helpers.h"
#include "qivcap.h"
#include "qivcvt.h"
#include "qivmisc.h"

#include <cstdlib>
#include <cstring>

namespace cap {

namespace {

constexpr int kMinDpi = 1, kMaxDpi = 3600;

// The dialog's working values; one dialog runs at a time.
struct Options {
    WORD dpi = 0;
    WORD type = SNAP_NOCONVERT;
    CVTOPTIONS options{};
    int screenDpi = 96;
    int screenBits = 8;
    WORD types[10] = {};
    int typeCount = 0;
    WNDPROC editProc = nullptr;
} g_dlg;

bool Offered(WORD type, int bits)
{
    switch (type) {
    case SNAP_BW: return bits != 1;
    case SNAP_INDEX16: return bits != 4;
    case SNAP_INDEX256: return bits != 8;
    case SNAP_RGB24: return bits <= 8;
    default: return true;
    }
}

bool HasOptions(WORD type, int bits)
{
    return (type == SNAP_INDEX256 && bits > 8) || (type == SNAP_INDEX16 && bits > 7) ||
           (type == SNAP_GRAY && bits == 1) || (type == SNAP_BW && bits != 1);
}

WORD SelectedType(HWND dlg)
{
    const LRESULT i = SendDlgItemMessage(dlg, IDC_CAP_TYPELIST, CB_GETCURSEL, 0, 0);
    return i >= 0 && i < g_dlg.typeCount ? g_dlg.types[i] : 0;
}

void EnableUserDpi(HWND dlg, bool on)
{
    EnableWindow(GetDlgItem(dlg, IDC_CAP_DPIEDIT), on);
    EnableWindow(GetDlgItem(dlg, IDC_CAP_DPISPIN), on);
}

void UpdateOptionsButton(HWND dlg)
{
    EnableWindow(GetDlgItem(dlg, IDC_CAP_OPTIONS), HasOptions(SelectedType(dlg), g_dlg.screenBits));
}

// The edit's number, or -1 when it holds none.
int EditNumber(HWND dlg)
{
    char text[16] = {};
    GetDlgItemText(dlg, IDC_CAP_DPIEDIT, text, sizeof text);
    if (!text[0] || !QIV_MISC_CHECKINT(text) || text[0] == '-')
        return -1;
    return std::atoi(text);
}

BOOL OnInit(HWND dlg)
{
    char text[32] = {}, format[16] = {};
    LoadString(g_instance, IDS_CAP_DPIFORMAT, format, sizeof format);
    wsprintf(text, format, g_dlg.screenDpi);
    SetDlgItemText(dlg, IDC_CAP_SCREENDPI, text);
    const bool screenRes = g_dlg.dpi == g_dlg.screenDpi;
    CheckRadioButton(dlg, IDC_CAP_SCREENRES, IDC_CAP_USERRES, screenRes ? IDC_CAP_SCREENRES : IDC_CAP_USERRES);
    EnableUserDpi(dlg, !screenRes);
    SetDlgItemInt(dlg, IDC_CAP_DPIEDIT, g_dlg.dpi, FALSE);
    SendDlgItemMessage(dlg, IDC_CAP_DPISPIN, SPM_SETRANGE, 0, MAKELPARAM(kMinDpi, kMaxDpi));
    SendDlgItemMessage(dlg, IDC_CAP_DPISPIN, SPM_INITPOS, g_dlg.dpi, 0);
    const HWND edit = GetDlgItem(dlg, IDC_CAP_DPIEDIT);
    g_dlg.editProc = SetWindowProc(edit, EDITINTSUBCLASS);
    g_dlg.typeCount = 0;
    int selected = 0;
    for (WORD type = SNAP_NOCONVERT; type <= SNAP_RGB24; ++type) {
        if (!Offered(type, g_dlg.screenBits) || g_dlg.typeCount >= 10)
            continue;
        LoadString(g_instance, WORD(IDS_CAP_TYPE0 + (type - SNAP_NOCONVERT)), text, sizeof text);
        SendDlgItemMessage(dlg, IDC_CAP_TYPELIST, CB_ADDSTRING, 0, LPARAM(text));
        if (type == g_dlg.type)
            selected = g_dlg.typeCount;
        g_dlg.types[g_dlg.typeCount++] = type;
    }
    SendDlgItemMessage(dlg, IDC_CAP_TYPELIST, CB_SETCURSEL, WPARAM(selected), 0);
    UpdateOptionsButton(dlg);
    CenterDialogOnScreen(dlg);
    return TRUE;
}

void OnEditChange(HWND dlg)
{
    char text[16] = {};
    GetDlgItemText(dlg, IDC_CAP_DPIEDIT, text, sizeof text);
    if (!text[0])
        return;
    const int n = EditNumber(dlg);
    if (n < 0) {
        SetDlgItemInt(dlg, IDC_CAP_DPIEDIT, UINT(SendDlgItemMessage(dlg, IDC_CAP_DPISPIN, SPM_GETPOS, 0, 0)), FALSE);
        return;
    }
    const int limited = n > kMaxDpi ? kMaxDpi : n < kMinDpi ? kMinDpi : n;
    if (limited != n)
        SetDlgItemInt(dlg, IDC_CAP_DPIEDIT, UINT(limited), FALSE);
    SendDlgItemMessage(dlg, IDC_CAP_DPISPIN, SPM_INITPOS, WPARAM(limited), 0);
}

void OnOptions(HWND dlg)
{
    switch (SelectedType(dlg)) {
    case SNAP_INDEX256: QIV_CVT_DLGRGB24TOINDEX8(dlg, &g_dlg.options); break;
    case SNAP_INDEX16: QIV_CVT_DLGRGB24TOINDEX4(dlg, &g_dlg.options); break;
    case SNAP_GRAY:
        if (const WORD cell = QIV_CVT_DLGBWTOGRAY(dlg))
            g_dlg.options.wPattern = cell;
        break;
    case SNAP_BW:
        g_dlg.options.wThreshold = 127;
        QIV_CVT_DLGCOLORTOBW(dlg, &g_dlg.options);
        break;
    default: break;
    }
}

void OnOk(HWND dlg)
{
    if (IsDlgButtonChecked(dlg, IDC_CAP_SCREENRES)) {
        g_dlg.dpi = WORD(g_dlg.screenDpi);
    } else {
        const int n = EditNumber(dlg);
        g_dlg.dpi = WORD(n >= kMinDpi && n <= kMaxDpi ? n : SendDlgItemMessage(dlg, IDC_CAP_DPISPIN, SPM_GETPOS, 0, 0));
    }
    if (const WORD type = SelectedType(dlg))
        g_dlg.type = type;
    EndDialog(dlg, 1);
}

BOOL OnCommand(HWND dlg, WORD id, WORD code)
{
    switch (id) {
    case IDC_CAP_SCREENRES:
    case IDC_CAP_USERRES:
        CheckRadioButton(dlg, IDC_CAP_SCREENRES, IDC_CAP_USERRES, id);
        EnableUserDpi(dlg, id == IDC_CAP_USERRES);
        return TRUE;
    case IDC_CAP_DPIEDIT:
        if (code == EN_CHANGE)
            OnEditChange(dlg);
        return TRUE;
    case IDC_CAP_DPISPIN:
        if (code == SPN_CHANGE || code == SPN_RELEASE) {
            SetDlgItemInt(dlg, IDC_CAP_DPIEDIT, UINT(SendDlgItemMessage(dlg, IDC_CAP_DPISPIN, SPM_GETPOS, 0, 0)),
                          FALSE);
            UpdateWindow(GetDlgItem(dlg, IDC_CAP_DPIEDIT));
        }
        return TRUE;
    case IDC_CAP_TYPELIST:
        if (code == CBN_SELCHANGE)
            UpdateOptionsButton(dlg);
        return TRUE;
    case IDC_CAP_OPTIONS: OnOptions(dlg); return TRUE;
    case IDOK: OnOk(dlg); return TRUE;
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    default: return FALSE;
    }
}

} // namespace

} // namespace cap

using namespace cap;

extern "C" LRESULT EDITINTSUBCLASS(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && !(wParam >= '0' && wParam <= '9') && wParam >= 32)
        return 0;
    return CallWindowProc(g_dlg.editProc, hwnd, message, wParam, lParam);
}

extern "C" BOOL SNAPPEDIMAGEDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInit(dlg);
    case WM_COMMAND:
        if (OnCommand(dlg, wParam, HIWORD(lParam)))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dlg, message, wParam, lParam);
}

extern "C" BOOL QIV_CAP_DLGSNAPPEDIMAGE(HWND owner, WORD* dpi, WORD* type, CVTOPTIONS* options)
{
    if (!dpi || !type || !options)
        return FALSE;
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    g_dlg.screenDpi = GetDeviceCaps(ic, LOGPIXELSX);
    g_dlg.screenBits = GetDeviceCaps(ic, PLANES) * GetDeviceCaps(ic, BITSPIXEL);
    DeleteDC(ic);
    g_dlg.type = *type >= SNAP_NOCONVERT && *type <= SNAP_RGB24 ? *type : SNAP_NOCONVERT;
    int want = *dpi ? *dpi : g_dlg.screenDpi;
    g_dlg.dpi = WORD(want < kMinDpi ? kMinDpi : want > kMaxDpi ? kMaxDpi : want);
    g_dlg.options = *options;
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(CAP_DLG_SNAPPEDIMAGE), owner, SNAPPEDIMAGEDLGPROC);
    if (result != 1)
        return FALSE;
    *dpi = g_dlg.dpi;
    *type = g_dlg.type;
    *options = g_dlg.options;
    return TRUE;
}
