// The progress box: a modeless "Processing" dialog with a meter and Cancel that answers the progress protocol
// while its top-level owner window is disabled; Escape or Cancel ends the operation.
#include "controls.h"

namespace misc {

namespace {

// The parameters handed to the dialog at creation.
struct MeterParams {
    HWND parent;
    LPCSTR caption;
    LPCSTR text;
    WORD range;
    WORD position;
    WORD flags;
};

// The box's previous window procedure (one box at a time).
WNDPROC g_previous = nullptr;

WORD Flags(HWND box)
{
    WORD flags = 0;
    if (IsDlgButtonChecked(box, MISC_IDC_AUTOCLOSE))
        flags |= METERF_AUTOCLOSE;
    if (IsDlgButtonChecked(box, MISC_IDC_ESCPARENT))
        flags |= METERF_ESCPARENT;
    return flags;
}

void SetFlags(HWND box, WORD flags)
{
    CheckDlgButton(box, MISC_IDC_AUTOCLOSE, (flags & METERF_AUTOCLOSE) ? 1 : 0);
    CheckDlgButton(box, MISC_IDC_ESCPARENT, (flags & METERF_ESCPARENT) ? 1 : 0);
}

void EnableOwner(HWND box, bool enable)
{
    if (const HWND top = QIV_MISC_GETTOPPARENT(box))
        EnableWindow(top, enable);
}

void PostEscape(HWND to)
{
    PostMessage(to, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The operation has ended: the owner comes back, and the box goes when it closes itself.
LRESULT End(HWND box)
{
    EnableOwner(box, true);
    if (Flags(box) & METERF_AUTOCLOSE)
        DestroyWindow(box);
    return 0;
}

LRESULT OnPosition(HWND box, WORD position)
{
    const WORD range = static_cast<WORD>(SendDlgItemMessage(box, MISC_IDC_METER, MTM_GETRANGE, 0, 0));
    if (position >= range)
        return End(box);
    SendDlgItemMessage(box, MISC_IDC_METER, MTM_SETPOS, position, 0);
    // Waiting messages are dispatched here, so the program stays responsive.
    if (!QIV_MISC_CHECKESCPRESS())
        return 1;
    if (Flags(box) & METERF_ESCPARENT) {
        const HWND parent = GetParent(box);
        PostEscape(parent ? parent : box);
    }
    return End(box);
}

LRESULT OnProgress(HWND box, WPARAM kind, LPARAM lParam)
{
    const DWORD value = static_cast<DWORD>(lParam);
    switch (kind) {
    case METER_FLAGS: SetFlags(box, LOWORD(value)); return 0;
    case METER_RANGE:
        SendDlgItemMessage(box, MISC_IDC_METER, MTM_SETRANGE, HIWORD(value), 0);
        return OnPosition(box, LOWORD(value));
    case METER_POS: return OnPosition(box, LOWORD(value));
    case METER_CLOSE:
        EnableOwner(box, true);
        DestroyWindow(box);
        return 0;
    default: return 0;
    }
}

BOOL OnInitDialog(HWND box, const MeterParams& p)
{
    EnableOwner(box, false);
    g_previous = SetWindowProc(box, SUBMETERBOXDLGPROC);
    QIV_MISC_CENTERDIALOG(box);
    SetFlags(box, p.flags);
    if (p.text)
        SetDlgItemText(box, MISC_IDC_METERTEXT, p.text);
    if (p.caption)
        SetWindowText(box, p.caption);
    SendDlgItemMessage(box, MISC_IDC_METER, MTM_SETRANGE, p.range, 0);
    SendDlgItemMessage(box, MISC_IDC_METER, MTM_SETPOS, p.position, 0);
    SetFocus(GetDlgItem(box, IDCANCEL));
    return FALSE;
}

BOOL OnCancel(HWND box)
{
    // Whatever is waiting is dispatched first; an Escape found on the way is used up.
    while (QIV_MISC_CHECKESCPRESS()) {
    }
    PostEscape(box);
    return TRUE;
}

} // namespace

} // namespace misc

using namespace misc;

extern "C" BOOL METERBOXDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, *reinterpret_cast<const MeterParams*>(lParam));
    case STB_SETTEXT:
        if (wParam == METER_TEXTPTR && lParam)
            SetDlgItemText(dialog, MISC_IDC_METERTEXT, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDCANCEL)
            return OnCancel(dialog);
        return FALSE;
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}

extern "C" LRESULT SUBMETERBOXDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == STB_PROGRESS)
        return OnProgress(dialog, wParam, lParam);
    // The sender reads the answer 1, whatever the dialog manager makes of a dialog procedure's result.
    if (message == STB_SETTEXT) {
        METERBOXDLGPROC(dialog, message, wParam, lParam);
        return 1;
    }
    return g_previous ? CallWindowProc(g_previous, dialog, message, wParam, lParam)
                      : DefWindowProc(dialog, message, wParam, lParam);
}

extern "C" HWND QIV_MISC_DLGMETERBOX(HWND parent, LPCSTR caption, LPCSTR text, WORD range, WORD position, WORD flags)
{
    MeterParams params{parent, caption, text, range, position, flags};
    return CreateDialogParam(misc::Instance(), MAKEINTRESOURCE(MISC_DLG_METERBOX), parent, METERBOXDLGPROC,
                             reinterpret_cast<LPARAM>(&params));
}
