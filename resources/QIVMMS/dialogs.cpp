// The image memory manager's dialogs: "Set Drives and Directories" and "Image Information".
#include <windows.h>

#include "qivmms.h"

namespace {

constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kValue = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr win::DialogItemTemplate kTempDriveItems[] = {
    {"STATIC", "It is short of storage space (RAM + Disk Drives) to continue", 301, 8, 6, 204, 8, kStatic},
    // Two lines: the second sentence is wider than the dialog and wraps.
    {"STATIC", "operation. Specify disk drives and directories for the temporary working", 302, 8, 15, 204, 16,
     kStatic},
    {"STATIC", "working file(s) below:", 303, 8, 32, 204, 8, kStatic},
    {"STATIC", "1.", 1029, 12, 45, 10, 8, kStatic},
    {"STATIC", "C:\\", 100, 26, 45, 180, 8, kValue},
    {"STATIC", "2.", 305, 12, 60, 10, 8, kStatic},
    {"EDIT", "", 101, 26, 58, 180, 12, kEdit | WS_GROUP},
    {"STATIC", "3.", 306, 12, 78, 10, 8, kStatic},
    {"EDIT", "", 102, 26, 76, 180, 12, kEdit},
    {"BUTTON", "&OK", IDOK, 54, 100, 48, 14, kDefault | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 116, 100, 48, 14, kButton},
};
constexpr win::DialogTemplate kTempDrive{"Set Drives and Directories", 55, 47, 217, 123, kDialog, kTempDriveItems};

constexpr win::DialogItemTemplate kImageInfoItems[] = {
    {"STATIC", "File:", 101, 8, 8, 48, 8, kStatic},
    {"STATIC", "c:\\aaa.bmp", 160, 58, 8, 98, 8, kValue},
    {"STATIC", "-----------------------------------------------", 1022, 8, 19, 148, 8, kStatic},
    {"STATIC", "Image Type:", 108, 8, 30, 48, 8, kStatic},
    {"STATIC", "24-bit True Color", 165, 58, 30, 98, 8, kValue},
    {"STATIC", "Image Width:", 105, 8, 42, 48, 8, kStatic},
    {"STATIC", "640", 161, 58, 42, 50, 8, kValue},
    {"STATIC", "Pixels", 116, 112, 42, 40, 8, kStatic},
    {"STATIC", "Image Height:", 106, 8, 54, 48, 8, kStatic},
    {"STATIC", "480", 162, 58, 54, 50, 8, kValue},
    {"STATIC", "Pixels", 117, 112, 54, 40, 8, kStatic},
    {"STATIC", "X Resolution:", 109, 8, 66, 48, 8, kStatic},
    {"STATIC", "100", 163, 58, 66, 50, 8, kValue},
    {"STATIC", "dpi", 118, 112, 66, 40, 8, kStatic},
    {"STATIC", "Y Resolution:", 110, 8, 78, 48, 8, kStatic},
    {"STATIC", "90", 164, 58, 78, 50, 8, kValue},
    {"STATIC", "dpi", 119, 112, 78, 40, 8, kStatic},
    {"STATIC", "Image Size:", 112, 8, 90, 48, 8, kStatic},
    {"STATIC", "100", 166, 58, 90, 50, 8, kValue},
    {"STATIC", "K Bytes", 120, 112, 90, 40, 8, kStatic},
    {"STATIC", "Has been modified ?", 168, 8, 102, 76, 8, kStatic},
    {"STATIC", "No", 167, 88, 102, 40, 8, kValue},
    {"STATIC", "-----------------------------------------------", 1023, 8, 113, 148, 8, kStatic},
    {"BUTTON", "&OK", IDOK, 58, 122, 48, 14, kDefault | WS_GROUP},
};
constexpr win::DialogTemplate kImageInfo{"Image Information", 73, 34, 164, 140, kDialog, kImageInfoItems};

} // namespace

PICTORIX_RESOURCES(win::Dialog(MMS_DLG_TEMPDRIVE, kTempDrive), win::Dialog(MMS_DLG_IMAGEINFO, kImageInfo));
