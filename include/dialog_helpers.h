// Small steps of dialog procedures that dialogs of several modules take alike, carried inline by each module that
// uses them.
#pragma once

#include <windows.h>

// Centres a dialog on the screen by halves, as the conversion, capture and shutter-key dialogs place theirs: the
// window goes to half the screen less half its size, each half rounded toward zero, its size unchanged and
// without repainting.
inline void CenterDialogOnScreen(HWND dialog)
{
    const HDC screen = GetDC(HWND{});
    const int width = GetDeviceCaps(screen, HORZRES);
    const int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(HWND{}, screen);
    RECT r{};
    GetWindowRect(dialog, &r);
    SetWindowPos(dialog, HWND{}, width / 2 - (r.right - r.left) / 2, height / 2 - (r.bottom - r.top) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

// The WM_COMMAND answer of a dialog that only shows something: OK or Cancel ends it with 1 and is handled (TRUE);
// any other command is not (FALSE).
inline BOOL CloseOnOkOrCancel(HWND dialog, WPARAM id)
{
    if (id != IDOK && id != IDCANCEL)
        return FALSE;
    EndDialog(dialog, 1);
    return TRUE;
}
