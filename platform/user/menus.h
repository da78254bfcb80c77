// Menu records, shared by the menu functions, their drawing and modal loop, accelerators and MDI.
#pragma once

#include "window_manager.h"

namespace user {

struct MenuItem {
    UINT flags = 0; // MF_* (MF_POPUP: `popup` is the submenu)
    UINT id = 0;
    HMENU popup;
    std::string text;
    LPARAM data = 0; // bitmap handle or owner-draw data
    HBITMAP checkedBitmap;
    HBITMAP uncheckedBitmap;
    RECT rect{}; // laid out in the bar or the popup
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;
    bool system = false; // a window's system menu: its commands arrive as WM_SYSCOMMAND
    HWND sysOwner;       // the window whose system menu this is
    int selected = -1;
    int barWidth = 0;
    int rows = 1;
};

Menu* FindMenu(HMENU menu);
// An item by command (searching popups too) or by position; `owner` and `index` say where it lies.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner, int* index);
// The menu that holds `menu` as a popup item, searching from `root`.
bool FindParentOf(HMENU root, HMENU menu, HMENU& parent, int& index);

// Makes a new, empty menu record.
HMENU NewMenu(bool popup);
// Frees a menu and, depth first, the popups it holds.
void DestroyMenuTree(HMENU menu);

// Lays out a popup's items (menu_drawing.cpp); returns the size of the window that shows them.
SIZE LayoutPopup(Menu& menu);
// A hidden window that shows a popup menu at (x, y) on the screen; null when it cannot be made.
HWND CreatePopupWindow(HMENU popup, HWND owner, int x, int y, SIZE size);
// The modal loop over a popup menu at (x, y) (menu_loop.cpp); false when the menu or owner is not there.
bool TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude);

// The MDI child that an item of a frame's menu bar stands for while that child is maximised, or null.
HWND MdiChildOfMenuItem(const MenuItem& item);

} // namespace user
