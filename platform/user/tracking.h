// Modal loops that follow the mouse or the keyboard until an action ends.
#pragma once

#include "window_manager.h"

namespace user {

POINT MousePoint(LPARAM lParam);

// Moves (hit HTCAPTION) or sizes (a frame hit code) a window until the button is released, or with the keyboard
// (arrows, Enter, Escape) when `keyboard` is set.
void TrackMoveOrSize(HWND hwnd, int hit, POINT start, bool keyboard);
// Holds a caption button down; true when it is released over the button.
bool TrackCaptionButton(HWND hwnd, int hit);
// Works a window's scroll bar from a press at `start` (screen coordinates).
void TrackScrollBar(HWND hwnd, int bar, POINT start);
// Ends any loop of this window (WM_CANCELMODE).
void CancelTracking(HWND hwnd);

// Menus (menus.cpp).
void TrackMenuBarWithMouse(HWND hwnd, POINT start);
void TrackMenuBarWithKeyboard(HWND hwnd, char mnemonic);
// pressOnBox: opened by a press on the window's system-menu box, where a second press closes the window.
void TrackSystemMenu(HWND hwnd, POINT at, bool pressOnBox = false);

// Input (input.cpp): whether the last key pressed was `vk` with nothing pressed after it.
bool LastKeyDownWas(int vk);
// The host shows the main window's title (host.cpp).
void NotifyTitleChanged(HWND hwnd);

} // namespace user
