// Menu states of the frame's menu bar and the status-bar help texts of its items.
#include "menu_state.h"

#include "commands.h"
#include "frame.h"
#include "program.h"
#include "status_bar.h"

#include "qivmisc.h"

#include <windows.h>

void SetMenuBarState(HWND /*doc*/)
{
    DrawMenuBar(hwndFrame);
}

void InitMenuPopup(HMENU /*popup*/) {}

void ShowMenuHelp(WORD id, WORD flags, HMENU menu)
{
    if (flags == 0xFFFF && !menu) {
        ShowStatusText(IDS_READY);
        fPauseMarching = FALSE;
        return;
    }
    fPauseMarching = TRUE;
    if (flags & MF_POPUP) {
        ShowStatusText(IDS_SELECTCOMMAND);
        return;
    }
    if (flags & MF_SYSMENU)
        return;
    ShowStatusText(id);
}
