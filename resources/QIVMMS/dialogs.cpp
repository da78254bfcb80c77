// The image memory manager's dialogs: "Set Drives and Directories" and "Image Information".
#include <windows.h>

#include "mms_dialog_ids.h"
#include "qivmms.h"

namespace {

using namespace mms;

// Describes two dialogs of fixed size: one asks for further places for temporary files, the other
// lists the properties of an image. Labels, values and units are separate controls, so a value can
// be replaced without touching the words round it. Both tables draw on the styles below and are
// registered by id at the end.
constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kValue = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
// Without ES_AUTOHSCROLL an edit box takes no more text than fits its width; a box 180 units wide
// holds about 45 average characters, less than many paths.
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDefault = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The first directory is a static text and can't be edited here; only the second and third are
// edit boxes. The numbers and sentences have ids too, so code can change or hide them one by one.
constexpr win::DialogItemTemplate kTempDriveItems[] = {
    {"STATIC", "It is short of storage space (RAM + Disk Drives) to continue", IDC_TEMP_LINE1, 8, 6, 204, 8, kStatic},
    // Two lines: the second sentence is wider than the dialog and wraps.
    {"STATIC", "operation. Specify disk drives and directories for the temporary working", IDC_TEMP_LINE2, 8, 15, 204,
     16, kStatic},
    {"STATIC", "working file(s) below:", IDC_TEMP_LINE3, 8, 32, 204, 8, kStatic},
    {"STATIC", "1.", IDC_TEMP_NUMBER1, 12, 45, 10, 8, kStatic},
    {"STATIC", "C:\\", IDC_TEMP_DIR1, 26, 45, 180, 8, kValue},
    {"STATIC", "2.", IDC_TEMP_NUMBER2, 12, 60, 10, 8, kStatic},
    {"EDIT", "", IDC_TEMP_DIR2, 26, 58, 180, 12, kEdit | WS_GROUP},
    {"STATIC", "3.", IDC_TEMP_NUMBER3, 12, 78, 10, 8, kStatic},
    {"EDIT", "", IDC_TEMP_DIR3, 26, 76, 180, 12, kEdit},
    {"BUTTON", "&OK", IDOK, 54, 100, 48, 14, kDefault | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 116, 100, 48, 14, kButton},
};
// The position 55, 47 is in dialog units from the owner's client area, as no style asks for
// centring or screen coordinates.
constexpr win::DialogTemplate kTempDrive{"Set Drives and Directories", 55, 47, 217, 123, kDialog, kTempDriveItems};

// The sample values, such as 640 and 480, stay on screen until code replaces them, so each value
// has to be set when the dialog opens. Rows are 12 units apart. Name and type are 98 units wide
// because no unit follows them; that is room for about 24 average characters on one line, so a
// long path doesn't fit.
constexpr win::DialogItemTemplate kImageInfoItems[] = {
    {"STATIC", "File:", IDC_INFO_NAMELABEL, 8, 8, 48, 8, kStatic},
    {"STATIC", "c:\\aaa.bmp", IDC_INFO_NAME, 58, 8, 98, 8, kValue},
    {"STATIC", "-----------------------------------------------", IDC_INFO_RULE1, 8, 19, 148, 8, kStatic},
    {"STATIC", "Image Type:", IDC_INFO_TYPELABEL, 8, 30, 48, 8, kStatic},
    {"STATIC", "24-bit True Color", IDC_INFO_TYPE, 58, 30, 98, 8, kValue},
    {"STATIC", "Image Width:", IDC_INFO_WIDTHLABEL, 8, 42, 48, 8, kStatic},
    {"STATIC", "640", IDC_INFO_WIDTH, 58, 42, 50, 8, kValue},
    {"STATIC", "Pixels", IDC_INFO_WIDTHUNIT, 112, 42, 40, 8, kStatic},
    {"STATIC", "Image Height:", IDC_INFO_HEIGHTLABEL, 8, 54, 48, 8, kStatic},
    {"STATIC", "480", IDC_INFO_HEIGHT, 58, 54, 50, 8, kValue},
    {"STATIC", "Pixels", IDC_INFO_HEIGHTUNIT, 112, 54, 40, 8, kStatic},
    {"STATIC", "X Resolution:", IDC_INFO_XRESLABEL, 8, 66, 48, 8, kStatic},
    {"STATIC", "100", IDC_INFO_XRES, 58, 66, 50, 8, kValue},
    {"STATIC", "dpi", IDC_INFO_XRESUNIT, 112, 66, 40, 8, kStatic},
    {"STATIC", "Y Resolution:", IDC_INFO_YRESLABEL, 8, 78, 48, 8, kStatic},
    {"STATIC", "90", IDC_INFO_YRES, 58, 78, 50, 8, kValue},
    {"STATIC", "dpi", IDC_INFO_YRESUNIT, 112, 78, 40, 8, kStatic},
    {"STATIC", "Image Size:", IDC_INFO_SIZELABEL, 8, 90, 48, 8, kStatic},
    {"STATIC", "100", IDC_INFO_SIZE, 58, 90, 50, 8, kValue},
    {"STATIC", "K Bytes", IDC_INFO_SIZEUNIT, 112, 90, 40, 8, kStatic},
    {"STATIC", "Has been modified ?", IDC_INFO_MODIFIEDLABEL, 8, 102, 76, 8, kStatic},
    {"STATIC", "No", IDC_INFO_MODIFIED, 88, 102, 40, 8, kValue},
    {"STATIC", "-----------------------------------------------", IDC_INFO_RULE2, 8, 113, 148, 8, kStatic},
    {"BUTTON", "&OK", IDOK, 58, 122, 48, 14, kDefault | WS_GROUP},
};
// OK is the only button, but Esc and the close box send IDCANCEL, so both ids have to end the
// dialog.
constexpr win::DialogTemplate kImageInfo{"Image Information", 73, 34, 164, 140, kDialog, kImageInfoItems};

} // namespace

// Each id must go with its own template: a swapped pair still compiles, but the dialog procedure
// would then look for controls that aren't there.
PICTORIX_RESOURCES(win::Dialog(MMS_DLG_TEMPDRIVE, kTempDrive), win::Dialog(MMS_DLG_IMAGEINFO, kImageInfo));
