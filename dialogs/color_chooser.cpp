// The system colour dialog on a colour held as three bytes B, G, R, with the library's template and look.
#include "color_ids.h"
#include "library.h"

#include "qivmisc.h"

#include <commdlg.h>

#include <array>

using namespace dlg;

namespace {

// Passes a caller's colour through the system dialog and back. DLG_COLOR_SELECT turns the three
// bytes into a COLORREF, COLOR_HOOK_DLGPROC centres and shows the dialog, and the bytes are
// rewritten only when the user accepts, so a cancel leaves them as they were.
constexpr DWORD kChooseFlags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK | CC_ENABLETEMPLATE;
static_assert(kChooseFlags == 0x33);

} // namespace

extern "C" UINT COLOR_HOOK_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        QIV_MISC_CENTERDIALOG(hDlg);
        ShowWindow(hDlg, SW_SHOW);
        return 1;
    }
    return static_cast<UINT>(QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam));
}

extern "C" BOOL DLG_COLOR_SELECT(HWND owner, BYTE* lpColor)
{
    if (!lpColor)
        return FALSE;
    // Held in a local because cc keeps only the pointer from c_str, which must stay valid until
    // ChooseColor returns.
    const std::string templateName = LoadText(IDS_CHOOSECOLOR);
    // Filled anew on each call, so custom colours the user defines are not kept.
    std::array<COLORREF, 16> custom;
    custom.fill(0x00FFFFFF);
    CHOOSECOLOR cc{};
    cc.hwndOwner = owner;
    cc.hInstance = g_instance;
    cc.rgbResult = RGB(lpColor[2], lpColor[1], lpColor[0]);
    cc.lpCustColors = custom.data();
    cc.Flags = kChooseFlags;
    cc.lpfnHook = COLOR_HOOK_DLGPROC;
    cc.lpTemplateName = templateName.c_str();
    const BOOL result = ChooseColor(&cc);
    if (result) {
        lpColor[0] = GetBValue(cc.rgbResult);
        lpColor[1] = GetGValue(cc.rgbResult);
        lpColor[2] = GetRValue(cc.rgbResult);
    }
    return result;
}
