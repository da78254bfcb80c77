// Window styles shared by the library's dialog templates. Templates are laid out on a grid with 7-unit
// margins; rows of controls are 16 units apart and buttons 50 x 14.
#pragma once

#include <windows.h>

#include "qivmisc.h"

namespace dlgres {

inline constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kLabel = kChild | SS_LEFT;
inline constexpr DWORD kRightLabel = kChild | SS_RIGHT;
inline constexpr DWORD kGroup = kChild | BS_GROUPBOX;
inline constexpr DWORD kRadio = kChild | BS_RADIOBUTTON | WS_TABSTOP;
inline constexpr DWORD kFirstRadio = kRadio | WS_GROUP;
inline constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP;
inline constexpr DWORD kDropList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
inline constexpr DWORD kEdit = kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP;
// A spin takes no keyboard focus, so Tab passes from its edit to the next field.
inline constexpr DWORD kSpin = kChild;
inline constexpr DWORD kOk = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
inline constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
inline constexpr DWORD kFrame = kChild | SS_BLACKFRAME;
inline constexpr DWORD kHiddenFrame = WS_CHILD | SS_BLACKFRAME;
inline constexpr WORD kNoId = 0xFFFF;
inline constexpr const char* kFont = "MS Sans Serif";

} // namespace dlgres
