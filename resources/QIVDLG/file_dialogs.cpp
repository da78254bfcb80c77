// The Open and Save As templates (the common dialog's controls with their standard ids, and the library's own
// additions: Info and Preview with the thumbnail area, or the compression list), File Information and the
// Photo CD options.
#include "dialog_styles.h"
#include "dlgids.h"

#include <commdlg.h>

using namespace dlgres;
using namespace dlg;

namespace {

// Lays out four dialogs as constant item tables, wraps each table in a template that adds title,
// size and font, and registers the templates under their dialog ids at the end. The order of items
// in a table matters as much as their coordinates: it sets the Tab order, and a label's mnemonic
// moves the focus to the next control after it that can take it. The Open and Save As tables
// repeat the same standard control ids, so a change to one of those shared controls usually has to
// be made in both.
constexpr DWORD kFileList = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
// An owner-drawn list box keeps only a value for each item unless LBS_HASSTRINGS is set. With it
// the box stores the folder names itself, so the text can still be read back while the owner draws
// the rows.
constexpr DWORD kFolderList = kFileList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
// CBS_SORT is left out here and added for the drives alone; the file types and compressions
// therefore stay in the order in which they are added.
constexpr DWORD kTypeList = kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
// The controls exist under their ids but are neither shown nor usable. WS_DISABLED is needed as
// well as the missing WS_VISIBLE, because the mnemonic of a hidden but enabled button still works.
constexpr DWORD kHidden = WS_CHILD | WS_DISABLED;
// Two 114-unit columns and a 50-unit button column: 6 + 114 = 120, 128 + 114 = 242, and 246 + 50 =
// 296, which leaves a margin of 6 in the width of 302.
constexpr int kLeft = 6, kMiddle = 128, kRight = 246, kColumn = 114;

// Help and Read Only are hidden and lie at the same places as Info and Preview (y 46 and 66), so
// showing either would cover a visible button. Alt+F passes over the static path line, which takes
// no focus, to the folder list. SS_NOPREFIX makes an ampersand in the path appear as typed.
constexpr win::DialogItemTemplate kOpenItems[] = {
    {"STATIC", "File &Name:", static_cast<WORD>(stc3), kLeft, 6, kColumn, 9, kLabel},
    {"EDIT", "", static_cast<WORD>(edt1), kLeft, 16, kColumn, 12, kEdit},
    {"LISTBOX", "", static_cast<WORD>(lst1), kLeft, 32, kColumn, 70, kFileList | LBS_SORT},
    {"STATIC", "&Folders:", kNoId, kMiddle, 6, kColumn, 9, kLabel},
    {"STATIC", "", static_cast<WORD>(stc1), kMiddle, 17, kColumn, 9, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", "", static_cast<WORD>(lst2), kMiddle, 32, kColumn, 70, kFolderList},
    {"STATIC", "List Files of &Type:", static_cast<WORD>(stc2), kLeft, 106, kColumn, 9, kLabel},
    {"COMBOBOX", "", static_cast<WORD>(cmb1), kLeft, 116, kColumn, 100, kTypeList},
    {"STATIC", "Dri&ves:", static_cast<WORD>(stc4), kMiddle, 106, kColumn, 9, kLabel},
    {"COMBOBOX", "", static_cast<WORD>(cmb2), kMiddle, 116, kColumn, 72, kTypeList | CBS_SORT},
    {"BUTTON", "OK", IDOK, kRight, 6, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, kRight, 24, 50, 14, kButton},
    {"BUTTON", "&Help", static_cast<WORD>(pshHelp), kRight, 46, 50, 14, kHidden | BS_PUSHBUTTON},
    {"BUTTON", "&Read Only", static_cast<WORD>(chx1), kRight, 66, 50, 12, kHidden | BS_AUTOCHECKBOX},
    {"BUTTON", "&Info...", IDC_OPEN_INFO, kRight, 46, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_OPEN_PREVIEW, kRight, 66, 50, 12, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATIC", "", IDC_OPEN_PREVIEWAREA, kRight, 82, 50, 48, WS_CHILD | SS_BLACKFRAME},
};
constexpr win::DialogTemplate kOpen{"Open",     36,      24,      302,   136, kDialog | DS_SETFONT,
                                    kOpenItems, nullptr, nullptr, kFont, 8};

// The compression label and list repeat the file-type pair 28 units lower (134 and 144 against 106
// and 116), which is why the height is 164 instead of 136. The 72 units of the list include its
// dropped part, so they may run past the dialog's edge.
constexpr win::DialogItemTemplate kSaveItems[] = {
    {"STATIC", "File &Name:", static_cast<WORD>(stc3), kLeft, 6, kColumn, 9, kLabel},
    {"EDIT", "", static_cast<WORD>(edt1), kLeft, 16, kColumn, 12, kEdit},
    {"LISTBOX", "", static_cast<WORD>(lst1), kLeft, 32, kColumn, 70, kFileList | LBS_SORT},
    {"STATIC", "&Folders:", kNoId, kMiddle, 6, kColumn, 9, kLabel},
    {"STATIC", "", static_cast<WORD>(stc1), kMiddle, 17, kColumn, 9, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", "", static_cast<WORD>(lst2), kMiddle, 32, kColumn, 70, kFolderList},
    {"STATIC", "Save File as &Type:", static_cast<WORD>(stc2), kLeft, 106, kColumn, 9, kLabel},
    {"COMBOBOX", "", static_cast<WORD>(cmb1), kLeft, 116, kColumn, 100, kTypeList},
    {"STATIC", "Dri&ves:", static_cast<WORD>(stc4), kMiddle, 106, kColumn, 9, kLabel},
    {"COMBOBOX", "", static_cast<WORD>(cmb2), kMiddle, 116, kColumn, 72, kTypeList | CBS_SORT},
    {"STATIC", "Com&pression :", kNoId, kLeft, 134, kColumn, 9, kLabel},
    {"COMBOBOX", "", IDC_SAVE_COMPRESSION, kLeft, 144, kColumn, 72, kTypeList},
    {"BUTTON", "OK", IDOK, kRight, 6, 50, 14, kOk},
    {"BUTTON", "Cancel", IDCANCEL, kRight, 24, 50, 14, kButton},
    {"BUTTON", "&Help", static_cast<WORD>(pshHelp), kRight, 46, 50, 14, kHidden | BS_PUSHBUTTON},
    {"BUTTON", "&Read Only", static_cast<WORD>(chx1), kRight, 66, 50, 12, kHidden | BS_AUTOCHECKBOX},
};
constexpr win::DialogTemplate kSave{"Save As",  36,      24,      302,   164, kDialog | DS_SETFONT,
                                    kSaveItems, nullptr, nullptr, kFont, 8};

// File Information: the thumbnail at the top left, the facts in two columns beside it.
constexpr int kInfoLabel = 60, kInfoValue = 140, kInfoRow = 11;
// Long values are cut off at the right edge instead of wrapping into the row below, and ampersands
// in them are shown as they are.
constexpr DWORD kValue = kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
// Expands to two table entries, a label and its empty value, without a comma after the second; the
// use supplies it. Row 3 lies at 22 + 3 * 11 = 55.
#define INFO_ROW(n, label, id)                                                                                         \
    {"STATIC", label, kNoId, kInfoLabel, 22 + (n)*kInfoRow, 78, 8, kLabel},                                            \
    {                                                                                                                  \
        "STATIC", "", id, kInfoValue, 22 + (n)*kInfoRow, 116, 8, kValue                                                \
    }
// The last row is written out because its value starts as "No", while INFO_ROW leaves the value
// empty. It lies at 22 + 11 * 11 = 143 and ends at 151, just above the button at 158; another row
// would need the button and the height moved.
constexpr win::DialogItemTemplate kInfoItems[] = {
    {"STATIC", "File:", kNoId, 7, 7, 50, 8, kLabel},
    {"STATIC", "", IDC_INFO_PATH, kInfoLabel, 7, 196, 8, kValue},
    {"STATIC", "", IDC_OPEN_PREVIEWAREA, 7, 22, 46, 46, kFrame},
    INFO_ROW(0, "Format:", IDC_INFO_FORMAT),
    INFO_ROW(1, "Compression:", IDC_INFO_COMPRESSION),
    INFO_ROW(2, "Software:", IDC_INFO_SOFTWARE),
    INFO_ROW(3, "Date:", IDC_INFO_DATE),
    INFO_ROW(4, "Image Type:", IDC_INFO_KIND),
    INFO_ROW(5, "Color Planes:", IDC_INFO_PLANES),
    INFO_ROW(6, "Width (pixels):", IDC_INFO_WIDTH),
    INFO_ROW(7, "Height (pixels):", IDC_INFO_HEIGHT),
    INFO_ROW(8, "X Resolution (dpi):", IDC_INFO_XRES),
    INFO_ROW(9, "Y Resolution (dpi):", IDC_INFO_YRES),
    INFO_ROW(10, "File Size (K Bytes):", IDC_INFO_SIZE),
    {"STATIC", "Can be previewed ?", kNoId, kInfoLabel, 22 + 11 * kInfoRow, 78, 8, kLabel},
    {"STATIC", "No", IDC_INFO_PREVIEW, kInfoValue, 22 + 11 * kInfoRow, 116, 8, kValue},
    {"BUTTON", "&OK", IDOK, 206, 158, 50, 14, kOk},
};
#undef INFO_ROW
constexpr win::DialogTemplate kInfo{"File Information", 0,       0,       263,   179, kDialog,
                                    kInfoItems,         nullptr, nullptr, kFont, 8};

constexpr win::DialogItemTemplate kPcdItems[] = {
    {"STATIC", "&Resolution :", kNoId, 7, 9, 50, 8, kLabel},
    {"COMBOBOX", "", IDC_PCD_RESOLUTION, 60, 7, 100, 80, kDropList},
    {"STATIC", "&Image Type :", kNoId, 7, 25, 50, 8, kLabel},
    {"COMBOBOX", "", IDC_PCD_KIND, 60, 23, 100, 60, kDropList},
    {"BUTTON", "&OK", IDOK, 167, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 167, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kPcd{
    "PhotoCD Open Options", 0, 0, 224, 46, kDialog, kPcdItems, nullptr, nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_OPEN, kOpen), win::Dialog(IDD_SAVEAS, kSave), win::Dialog(IDD_FILEINFO, kInfo),
                   win::Dialog(IDD_PCDOPTIONS, kPcd));
