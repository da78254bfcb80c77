// The common services' dialogs: the progress box "Processing" and "System Information".
#include <windows.h>

#include "misc.h"

namespace {

using namespace misc;

// Lays out two dialogs as constant tables and registers each under its id. Texts that change at
// run time sit in controls with an id of their own, and fixed labels share kNoId, so code can't
// look them up singly. The styles below are shared by both tables, and the order of the items is
// also the tab order.
constexpr WORD kNoId = 0xFFFF;

constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
// SS_NOPREFIX shows an ampersand as it is; without it, a directory such as C:\A&B would lose the
// character and underline the B.
constexpr DWORD kValue = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kRight = WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_NOPREFIX;
constexpr DWORD kGroup = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// The flags live in two check boxes that are never shown or used by the user.
constexpr DWORD kHiddenFlag = WS_CHILD | WS_DISABLED | BS_AUTOCHECKBOX;

// The class MISC_CLASS_METER must be registered before this dialog is created, or the creation
// fails. Cancel is the only control the user can reach: the two flag boxes lack WS_VISIBLE and are
// disabled, yet code can still read and set their check state by id.
constexpr win::DialogItemTemplate kMeterItems[] = {
    {"STATIC", "Text", MISC_IDC_METERTEXT, 11, 10, 148, 10, kValue},
    {MISC_CLASS_METER, "", MISC_IDC_METER, 11, 28, 148, 14, WS_CHILD | WS_VISIBLE | WS_BORDER},
    {"BUTTON", "&Cancel", IDCANCEL, 60, 54, 48, 14, kDefault},
    {"BUTTON", "", MISC_IDC_ESCPARENT, 0, 0, 1, 1, kHiddenFlag},
    {"BUTTON", "", MISC_IDC_AUTOCLOSE, 0, 0, 1, 1, kHiddenFlag},
};
// There is no WS_SYSMENU, so the caption has no close box. WS_VISIBLE shows the box at once, even
// when it is created modeless.
constexpr win::DialogTemplate kMeter{"Processing", 0, 0, 168, 77, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME,
                                     kMeterItems};

// The group frames come last, so that they are drawn behind nothing that they surround.
constexpr win::DialogItemTemplate kSysInfoItems[] = {
    {"STATIC", "Windows Version:", kNoId, 12, 16, 70, 8, kStatic},
    {"STATIC", "", IDC_WINVERSION, 86, 16, 70, 8, kValue},
    {"STATIC", "Windows Mode:", kNoId, 12, 27, 70, 8, kStatic},
    {"STATIC", "", IDC_WINMODE, 86, 27, 70, 8, kValue},
    {"STATIC", "FreeMemory:", kNoId, 12, 38, 70, 8, kStatic},
    {"STATIC", "", IDC_FREEMEMORY, 72, 38, 44, 8, kRight},
    {"STATIC", "K bytes", kNoId, 120, 38, 36, 8, kStatic},
    {"STATIC", "Diaplay Type:", kNoId, 12, 69, 140, 8, kStatic},
    {"STATIC", "", IDC_DISPLAY, 12, 79, 144, 8, kValue},
    {"STATIC", "Current Directory:", kNoId, 12, 107, 140, 8, kStatic},
    {"STATIC", "", IDC_DIRECTORY, 10, 117, 151, 8, kValue},
    {"STATIC", "Total Space:", kNoId, 12, 128, 56, 8, kStatic},
    {"STATIC", "", IDC_TOTALSPACE, 72, 128, 44, 8, kRight},
    {"STATIC", "K bytes", IDC_TOTALUNIT, 120, 128, 36, 8, kStatic},
    {"STATIC", "Free Space:", kNoId, 12, 139, 56, 8, kStatic},
    {"STATIC", "", IDC_FREESPACE, 72, 139, 44, 8, kRight},
    {"STATIC", "K bytes", IDC_FREEUNIT, 120, 139, 36, 8, kStatic},
    {"BUTTON", "&OK", IDOK, 60, 158, 48, 14, kDefault | WS_GROUP},
    {"BUTTON", "Windows Information", kNoId, 6, 4, 156, 50, kGroup},
    {"BUTTON", "Diaplay Information:", kNoId, 6, 58, 156, 34, kGroup},
    {"BUTTON", "Disk Information", kNoId, 6, 96, 156, 56, kGroup},
};
// The close box and Esc both send IDCANCEL although no button has that id, so the dialog procedure
// has to handle it beside IDOK.
constexpr win::DialogTemplate kSysInfo{
    "System Information", 0, 0, 168, 178, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kSysInfoItems};

} // namespace

// The templates are local to this file, so a new dialog can be reached only after it is added here
// with its id.
PICTORIX_RESOURCES(win::Dialog(MISC_DLG_METERBOX, kMeter), win::Dialog(MISC_DLG_SYSINFO, kSysInfo));
