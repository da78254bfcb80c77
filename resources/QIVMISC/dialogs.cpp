// The common services' dialogs: the progress box "Processing" and "System Information".
#include <windows.h>

#include "qivmisc.h"

namespace {

constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kValue = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kRight = WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_NOPREFIX;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The flags live in two check boxes that are never shown or used by the user.
constexpr DWORD kHiddenFlag = WS_CHILD | WS_DISABLED | BS_AUTOCHECKBOX;

constexpr win::DialogItemTemplate kMeterItems[] = {
    {"STATIC", "Text", MISC_IDC_METERTEXT, 11, 10, 148, 10, kValue},
    {MISC_CLASS_METER, "", MISC_IDC_METER, 11, 28, 148, 14, WS_CHILD | WS_VISIBLE | WS_BORDER},
    {"BUTTON", "&Cancel", IDCANCEL, 60, 54, 48, 14, kDefault},
    {"BUTTON", "", MISC_IDC_ESCPARENT, 0, 0, 1, 1, kHiddenFlag},
    {"BUTTON", "", MISC_IDC_AUTOCLOSE, 0, 0, 1, 1, kHiddenFlag},
};
constexpr win::DialogTemplate kMeter{"Processing", 0, 0, 168, 77, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                                     kMeterItems};

// The group frames come last, so that they are drawn behind nothing that they surround.
constexpr win::DialogItemTemplate kSysInfoItems[] = {
    {"STATIC", "Windows Version:", 0xFFFF, 12, 16, 70, 8, kStatic},
    {"STATIC", "", 121, 86, 16, 70, 8, kValue},
    {"STATIC", "Windows Mode:", 0xFFFF, 12, 27, 70, 8, kStatic},
    {"STATIC", "", 122, 86, 27, 70, 8, kValue},
    {"STATIC", "FreeMemory:", 0xFFFF, 12, 38, 70, 8, kStatic},
    {"STATIC", "", 123, 72, 38, 44, 8, kRight},
    {"STATIC", "K bytes", 0xFFFF, 120, 38, 36, 8, kStatic},
    {"STATIC", "Diaplay Type:", 0xFFFF, 12, 69, 140, 8, kStatic},
    {"STATIC", "", 124, 12, 79, 144, 8, kValue},
    {"STATIC", "Current Directory:", 0xFFFF, 12, 107, 140, 8, kStatic},
    {"STATIC", "", 125, 10, 117, 151, 8, kValue},
    {"STATIC", "Total Space:", 0xFFFF, 12, 128, 56, 8, kStatic},
    {"STATIC", "", 126, 72, 128, 44, 8, kRight},
    {"STATIC", "K bytes", 127, 120, 128, 36, 8, kStatic},
    {"STATIC", "Free Space:", 0xFFFF, 12, 139, 56, 8, kStatic},
    {"STATIC", "", 128, 72, 139, 44, 8, kRight},
    {"STATIC", "K bytes", 129, 120, 139, 36, 8, kStatic},
    {"BUTTON", "&OK", IDOK, 60, 158, 48, 14, kDefault | WS_GROUP},
    {"BUTTON", "Windows Information", 0xFFFF, 6, 4, 156, 50, kGroup},
    {"BUTTON", "Diaplay Information:", 0xFFFF, 6, 58, 156, 34, kGroup},
    {"BUTTON", "Disk Information", 0xFFFF, 6, 96, 156, 56, kGroup},
};
constexpr win::DialogTemplate kSysInfo{
    "System Information", 0, 0, 168, 178, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kSysInfoItems};

} // namespace

PICTORIX_RESOURCES(win::Dialog(MISC_DLG_METERBOX, kMeter), win::Dialog(MISC_DLG_SYSINFO, kSysInfo));
