// Menu states of the frame's menu bar, kept in step with the active document, and the status-bar help texts
// of the menu items.
#pragma once

#include <windows.h>

// Enables or greys the popups for a document (its window) or for none (0), then redraws the menu bar.
void SetMenuBarState(HWND doc);
// WM_INITMENUPOPUP: sets the items of the popup that opens.
void InitMenuPopup(HMENU popup);
// WM_MENUSELECT: the help text of the item under the cursor.
void ShowMenuHelp(WORD id, WORD flags, HMENU menu);
