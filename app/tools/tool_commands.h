// The tools box's commands: the tools' option dialogs, the selection shapes and combine modes, All, None and
// Inverse, and the floating piece's buttons.
#pragma once

#include <windows.h>

// Strings of the tools box.
inline constexpr WORD IDS_TOOLS_SHOWITEM = 609; // the View menu's item while the tools box is hidden
inline constexpr WORD IDS_TOOLS_HIDEITEM = 610; // and while it is shown

// WM_COMMAND of the tools box: id a tool index, a menu command of the selection shape menu, or a button.
LRESULT OnToolsBoxCommand(HWND hwnd, WORD id, LPARAM lParam);
// Deletes the text tool's font and text and the stamp bitmaps of the tool state.
void ReleaseToolState();

// Internal to the tools box (toolbox.cpp).
HCURSOR MoveFrameCursor(bool floating);
void SetSelectionCombineCursor(int mode);
HMENU SelectionMenu();
