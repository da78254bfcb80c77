// The "Define Shutter Key" dialog: the current key above, the new one in its own group, the switch that keeps
// the shutter key quiet while the dialog runs, and OK and Cancel.
#include <windows.h>

#include "qivkh.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "Current Shutter Key is : ", 0xFFFF, 7, 9, 90, 8, kChild | SS_LEFT},
    {"STATIC", "F5", IDC_KH_CURRENT, 97, 9, 80, 8, kChild | SS_LEFT},
    {"STATIC", "Press Ctrl[+Shift]+KEY to define a new one :", 0xFFFF, 7, 24, 170, 8, kChild | SS_LEFT},
    {"BUTTON", "New Shutter Key", 0xFFFF, 7, 36, 170, 30, kChild | BS_GROUPBOX},
    {"STATIC", "", IDC_KH_NEW, 14, 49, 156, 10, kChild | SS_CENTER},
    {"BUTTON", "&Disable Shutter Key during this dialog session", IDC_KH_DISABLE, 7, 72, 170, 10,
     kChild | BS_CHECKBOX | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Ok", IDOK, 44, 90, 44, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 96, 90, 44, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr win::DialogTemplate kDefine{
    "Define Shutter Key", 0, 0, 184, 111, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kItems, nullptr, nullptr,
    "MS Sans Serif",      8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(KH_DLG_DEFINE, kDefine));
