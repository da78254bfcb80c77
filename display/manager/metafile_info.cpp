// The "Image Information" dialog of a metafile view: its name, the picture's size in metafile units and in
// screen pixels, and both resolutions.
#include "manager.h"

namespace dspms {

namespace {

// TRUE asks for a signed display, so a value such as -5 survives the cast to UINT and is not shown
// as a huge number.
void SetNumber(HWND dialog, WORD id, int value)
{
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
}

// The name is the caption of the view's parent window, cut to 254 characters. A view without a
// metafile has no state block to lock, so its number fields keep what the dialog template gave
// them.
BOOL OnInit(HWND dialog, HWND view)
{
    char name[255] = {};
    GetWindowText(GetParent(view), name, sizeof name);
    SetDlgItemText(dialog, DSP_IDC_MTFNAME, name);
    const LockedState<DSPMTFVIEWINFO> v(view);
    if (v) {
        SetNumber(dialog, DSP_IDC_MTFWIDTH, static_cast<short>(v->wWidth));
        SetNumber(dialog, DSP_IDC_MTFHEIGHT, static_cast<short>(v->wHeight));
        SetNumber(dialog, DSP_IDC_MTFRES, State().nLogPixelsX);
        SetNumber(dialog, DSP_IDC_MTFXUNITS, v->xExtUnits);
        SetNumber(dialog, DSP_IDC_MTFYUNITS, v->yExtUnits);
        SetNumber(dialog, DSP_IDC_MTFUNITSPERINCH, static_cast<short>(v->wUnitsPerInch));
    }
    return TRUE;
}

} // namespace

} // namespace dspms

extern "C" BOOL MTFINFOPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The low word of lParam is the view's window handle, which the view's DSPV_IMAGEINFO request
    // hands to DialogBoxParam.
    case WM_INITDIALOG: QIV_MISC_CENTERDIALOG(dialog); return dspms::OnInit(dialog, HWND(static_cast<WORD>(lParam)));
    case WM_COMMAND:
        if (wParam == IDOK) {
            EndDialog(dialog, 1);
            return TRUE;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}
