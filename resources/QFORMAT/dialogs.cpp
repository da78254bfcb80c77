// QFORMAT's dialogs: Open and Save As (the common controls with the file information button, the preview and the
// compression list), and File Information.
#include <commdlg.h>
#include <windows.h>

#include "qformat_ids.h"

namespace {

using namespace qformat;

// Lays out three dialogs from shared styles and column positions. Open and Save As both begin with
// the same macro of common dialog controls and then append their own, while File Information is a
// plain list of labels and value fields. The common controls keep the ids that the system's file
// dialogs look up, so they must remain in both templates even where a dialog has little use for
// them. The templates become reachable by number through the registration at the end.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
// LBS_NOTIFY reports clicks and double clicks to the dialog. LBS_NOINTEGRALHEIGHT keeps the exact
// height given, where a list box would otherwise shrink to whole lines.
constexpr DWORD kList = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kDropList = kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
// Carries no button type, because the types are alternative values and not flags that can be
// combined; each use adds exactly one.
constexpr DWORD kButton = kChild | WS_TABSTOP;
constexpr DWORD kStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Columns of 114 from 6 and 128 end at 120 and 242. The buttons span 246 to 296, which leaves a
// margin of 6 in the width of 302.
constexpr int kLeft = 6, kMiddle = 128, kRight = 246, kColumn = 114, kButtonWidth = 50;

// The common controls of both file dialogs.
#define FILE_DIALOG_CONTROLS                                                                                             \
    {"STATIC", "File &Name:", static_cast<WORD>(stc3), kLeft, 6, kColumn, 9, kLabel},                                    \
        {"EDIT", "", static_cast<WORD>(edt1), kLeft, 16, kColumn, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL}, \
        {"LISTBOX", "", static_cast<WORD>(lst1), kLeft, 32, kColumn, 70, kList | LBS_SORT},                              \
        {"STATIC", "&Directories:", 0xFFFF, kMiddle, 6, kColumn, 9, kLabel},                                             \
        {"STATIC", "", static_cast<WORD>(stc1), kMiddle, 17, kColumn, 9, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},      \
        {"LISTBOX", "", static_cast<WORD>(lst2), kMiddle, 32, kColumn, 70, kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS}, \
        {"STATIC", "List Files of &Type:", static_cast<WORD>(stc2), kLeft, 106, kColumn, 9, kLabel},                     \
        {"COMBOBOX", "", static_cast<WORD>(cmb1), kLeft, 116, kColumn, 72, kDropList},                                   \
        {"STATIC", "Dri&ves:", static_cast<WORD>(stc4), kMiddle, 106, kColumn, 9, kLabel},                               \
        {"COMBOBOX", "", static_cast<WORD>(cmb2), kMiddle, 116, kColumn, 72, kDropList | CBS_SORT},                      \
        {"BUTTON", "OK", static_cast<WORD>(IDOK), kRight, 6, kButtonWidth, 14, kButton | BS_DEFPUSHBUTTON},              \
        {"BUTTON", "Cancel", static_cast<WORD>(IDCANCEL), kRight, 24, kButtonWidth, 14, kButton | BS_PUSHBUTTON},        \
        {"BUTTON", "&Help", static_cast<WORD>(pshHelp), kRight, 42, kButtonWidth, 14, kButton | BS_PUSHBUTTON},          \
    {                                                                                                                    \
        "BUTTON", "&Read Only", static_cast<WORD>(chx1), kRight, 118, kButtonWidth, 12, kButton | BS_AUTOCHECKBOX        \
    }

// The macro ends without a comma, so the one after it is needed. The added ids are small numbers,
// well away from those of the common controls. The file list is sorted but the directory list is
// not, since its order shows the path from the root downwards.
constexpr win::DialogItemTemplate kOpenItems[] = {
    FILE_DIALOG_CONTROLS,
    {"BUTTON", "&Info...", IDC_INFO, kRight, 60, kButtonWidth, 14, kButton | BS_PUSHBUTTON},
    {"BUTTON", "&Preview", IDC_PREVIEW, kRight, 78, kButtonWidth, 12, kButton | BS_AUTOCHECKBOX},
    // The frame only marks where the preview goes; the dialog draws the preview itself.
    {"STATIC", "", IDC_PREVIEWFRAME, kRight, 92, 32, 30, WS_CHILD | SS_BLACKFRAME},
};

// The 60 units of the compression list are its opened height; closed, it takes about one text line
// and fits the dialog.
constexpr win::DialogItemTemplate kSaveItems[] = {
    FILE_DIALOG_CONTROLS,
    {"STATIC", "Com&pression :", 0xFFFF, kLeft, 134, kColumn, 9, kLabel},
    {"COMBOBOX", "", IDC_COMPRESSION, kLeft, 144, kColumn, 60, kDropList},
};

// Rows are 12 units apart, and the value fields start empty, except that the preview answer reads
// "No" until it is replaced. SS_NOPREFIX on path and software shows an ampersand as it is;
// otherwise "R&D.tif" would lose it and underline the D.
constexpr win::DialogItemTemplate kInfoItems[] = {
    {"STATIC", "File:", 0xFFFF, 6, 6, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_PATH, 60, 6, 170, 8, kLabel | SS_NOPREFIX},
    {"STATIC", "Format:", 0xFFFF, 6, 18, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_FORMAT, 60, 18, 110, 8, kLabel},
    {"STATIC", "Compression:", 0xFFFF, 6, 30, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_COMPRESSION, 60, 30, 110, 8, kLabel},
    {"STATIC", "Software:", 0xFFFF, 6, 42, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_SOFTWARE, 60, 42, 170, 8, kLabel | SS_NOPREFIX},
    {"STATIC", "Date:", 0xFFFF, 6, 54, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_DATE, 60, 54, 110, 8, kLabel},
    {"STATIC", "Image type:", 0xFFFF, 6, 66, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_KIND, 60, 66, 110, 8, kLabel},
    {"STATIC", "Planes:", 0xFFFF, 6, 78, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_PLANES, 60, 78, 40, 8, kLabel},
    {"STATIC", "Width:", 0xFFFF, 6, 90, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_WIDTH, 60, 90, 40, 8, kLabel},
    {"STATIC", "Height:", 0xFFFF, 110, 90, 40, 8, kLabel},
    {"STATIC", "", IDC_FI_HEIGHT, 150, 90, 40, 8, kLabel},
    {"STATIC", "X dpi:", 0xFFFF, 6, 102, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_XDPI, 60, 102, 40, 8, kLabel},
    {"STATIC", "Y dpi:", 0xFFFF, 110, 102, 40, 8, kLabel},
    {"STATIC", "", IDC_FI_YDPI, 150, 102, 40, 8, kLabel},
    {"STATIC", "Size:", 0xFFFF, 6, 114, 50, 8, kLabel},
    {"STATIC", "", IDC_FI_SIZE, 60, 114, 60, 8, kLabel},
    {"STATIC", "Can be previewed:", 0xFFFF, 6, 126, 70, 8, kLabel},
    {"STATIC", "No", IDC_FI_PREVIEW, 80, 126, 30, 8, kLabel},
    // As in the Open dialog, the frame only marks where the dialog draws the preview.
    {"STATIC", "", IDC_PREVIEWFRAME, 196, 108, 34, 34, WS_CHILD | SS_BLACKFRAME},
    {"BUTTON", "OK", static_cast<WORD>(IDOK), 196, 6, 40, 14, kButton | BS_DEFPUSHBUTTON},
};

constexpr win::DialogTemplate kOpen{"Open", 36, 24, 302, 136, kStyle, kOpenItems, nullptr, nullptr, "Helv", 8};
// 26 units higher than Open, to make room for the compression label and list under the common
// controls.
constexpr win::DialogTemplate kSave{"Save As", 36, 24, 302, 162, kStyle, kSaveItems, nullptr, nullptr, "Helv", 8};
// The preview frame sets the size: 108 + 34 plus a margin of 6 gives the height of 148.
constexpr win::DialogTemplate kInfo{"File Information", 40,      30,      242,    148, kStyle,
                                    kInfoItems,         nullptr, nullptr, "Helv", 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(DLG_OPEN, kOpen), win::Dialog(DLG_SAVEAS, kSave), win::Dialog(DLG_FILEINFO, kInfo));
