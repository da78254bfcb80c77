// Rotate By Angle: one of four angles or any whole angle, clockwise or counterclockwise. The caller always gets
// the clockwise angle of the stored settings, also after Cancel.
#include "adjust_ids.h"
#include "library.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <algorithm>
#include <string>

using namespace adj;

namespace {

struct RotateWork {
    BYTE angleId = IDC_ROT_90;
    BYTE dirId = IDC_ROT_CW;
    WORD angle = 0;
    bool filling = false;
};
RotateWork g_rotate;

constexpr WORD kAngleIds[] = {IDC_ROT_90, IDC_ROT_45, IDC_ROT_135, IDC_ROT_180, IDC_ROT_OTHERS};

void EnableOthers(HWND dialog)
{
    const bool others = g_rotate.angleId == IDC_ROT_OTHERS;
    EnableWindow(GetDlgItem(dialog, IDC_ROT_EDIT), others);
    EnableWindow(GetDlgItem(dialog, IDC_ROT_SPIN), others);
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    const DLGENVI& e = dlg::Current().env;
    g_rotate.angleId = e.bRotateAngleId;
    g_rotate.dirId = e.bRotateDirId;
    g_rotate.angle = e.wRotateAngle;
    CheckRadioButton(dialog, IDC_ROT_90, IDC_ROT_OTHERS, g_rotate.angleId);
    CheckRadioButton(dialog, IDC_ROT_CW, IDC_ROT_CCW, g_rotate.dirId);
    SendDlgItemMessage(dialog, IDC_ROT_EDIT, EM_LIMITTEXT, 3, 0);
    SendDlgItemMessage(dialog, IDC_ROT_SPIN, SPM_SETRANGE, 0, MAKELPARAM(0, 359));
    SendDlgItemMessage(dialog, IDC_ROT_SPIN, SPM_SETPOS, g_rotate.angle, 0);
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_ROT_EDIT, g_rotate.angle);
    EnableOthers(dialog);
}

void OnAngleText(HWND dialog)
{
    if (g_rotate.filling)
        return;
    const std::string text = dlg::ItemText(dialog, IDC_ROT_EDIT);
    if (text.empty())
        return;
    long value = 0;
    if (!dlg::ParseInteger(text.c_str(), &value)) {
        dlg::DlgMsgBox(dlg::MSG_POSITIVEINT);
        g_rotate.filling = true;
        QIV_MISC_SETDLGITEMLONG(dialog, IDC_ROT_EDIT, g_rotate.angle);
        g_rotate.filling = false;
        return;
    }
    const long clamped = std::clamp(value, 0L, 359L);
    g_rotate.angle = static_cast<WORD>(clamped);
    if (clamped != value) {
        g_rotate.filling = true;
        QIV_MISC_SETDLGITEMLONG(dialog, IDC_ROT_EDIT, static_cast<LONG>(clamped));
        g_rotate.filling = false;
    }
    SendDlgItemMessage(dialog, IDC_ROT_SPIN, SPM_INITPOS, g_rotate.angle, 0);
}

BOOL OnCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDOK: {
        DLGENVI& e = dlg::Current().env;
        e.wRotateAngle = g_rotate.angle;
        e.bRotateDirId = g_rotate.dirId;
        e.bRotateAngleId = g_rotate.angleId;
        EndDialog(dialog, 1);
        return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_ROT_SPIN:
        if (code == SPN_CHANGE) {
            g_rotate.angle = static_cast<WORD>(SendDlgItemMessage(dialog, IDC_ROT_SPIN, SPM_GETPOS, 0, 0));
            g_rotate.filling = true;
            QIV_MISC_SETDLGITEMLONG(dialog, IDC_ROT_EDIT, g_rotate.angle);
            g_rotate.filling = false;
        } else if (code == SPN_RELEASE) {
            SendDlgItemMessage(dialog, IDC_ROT_EDIT, EM_SETSEL, 0, MAKELPARAM(0, -1));
        }
        return TRUE;
    case IDC_ROT_EDIT:
        if (code == EN_CHANGE)
            OnAngleText(dialog);
        return TRUE;
    case IDC_ROT_CW:
    case IDC_ROT_CCW:
        CheckRadioButton(dialog, IDC_ROT_CW, IDC_ROT_CCW, id);
        g_rotate.dirId = static_cast<BYTE>(id);
        return TRUE;
    default: break;
    }
    for (WORD angleId : kAngleIds)
        if (id == angleId) {
            CheckRadioButton(dialog, IDC_ROT_90, IDC_ROT_OTHERS, id);
            g_rotate.angleId = static_cast<BYTE>(id);
            EnableOthers(dialog);
            return TRUE;
        }
    return FALSE;
}

} // namespace

extern "C" BOOL ROTATEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_COMMAND: return OnCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" DWORD DLG_ROTATE(HWND owner)
{
    const int result =
        static_cast<int>(DialogBoxParam(dlg::g_instance, MAKEINTRESOURCE(IDD_ROTATE), owner, ROTATEDLGPROC, 0));
    const DLGENVI& e = dlg::Current().env;
    const bool clockwise = e.bRotateDirId != IDC_ROT_CCW;
    WORD angle = 0;
    switch (e.bRotateAngleId) {
    case IDC_ROT_90: angle = clockwise ? 90 : 270; break;
    case IDC_ROT_45: angle = clockwise ? 45 : 315; break;
    case IDC_ROT_135: angle = clockwise ? 135 : 225; break;
    case IDC_ROT_180: angle = 180; break;
    default: angle = static_cast<WORD>(clockwise ? e.wRotateAngle : 360 - e.wRotateAngle); break;
    }
    return MAKELONG(angle, result > 0 ? result : 0);
}
