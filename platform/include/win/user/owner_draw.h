// Owner-drawn items of menus, list boxes, combo boxes and buttons: the records of WM_DRAWITEM, WM_MEASUREITEM,
// WM_DELETEITEM and WM_COMPAREITEM.
#pragma once

#include "win/types.h"

// WM_PARENTNOTIFY, WM_DRAWITEM and friends
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// State bits combine, so test them with &: a selected item that also has the focus carries 0x0001
// | 0x0010 = 0x0011.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    // For an empty list box this is -1, the largest UINT, so check it before using it as an index.
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    LPARAM itemData = 0;
};

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    // The owner writes the size here while handling WM_MEASUREITEM.
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    LPARAM itemData = 0;
};

struct DELETEITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    HWND hwndItem;
    LPARAM itemData = 0;
};

// The owner answers with -1, 0 or 1 as item 1 sorts before, with or after item 2.
struct COMPAREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    HWND hwndItem;
    UINT itemID1 = 0;
    LPARAM itemData1 = 0;
    UINT itemID2 = 0;
    LPARAM itemData2 = 0;
};
