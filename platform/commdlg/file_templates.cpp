// Layout of the Open and Save As dialogs, in dialog units: the name field and the file list on the
// left, the folders in the middle, the type and drive lists below them, and the buttons on the right.
#include "file_templates.h"

#include "commdlg.h"
#include "win/user.h"

namespace commdlg {
namespace {

// Describes the controls and frames of three dialogs as constant data: the style sets below feed
// one item table, and the table feeds the templates that the accessors hand out. Open and Save As
// share the same table, so a change to an item shows in both; the multiple-selection Open gets its
// own copy, which differs in the file list's style.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT;
// LBS_NOINTEGRALHEIGHT keeps a list at its given height instead of shrinking it to whole rows.
constexpr DWORD kList = kChild | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;
constexpr DWORD kDropList = kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kButton = kChild | WS_TABSTOP;

// Column positions and widths.
constexpr int kLeft = 6, kMiddle = 128, kRight = 246;
// The right column ends at 246 + 50 = 296, which leaves the same 6 units of margin in the 302 wide
// dialog as kLeft does.
constexpr int kColumn = 114, kButtonWidth = 50;

// The order of the items is also the tab order, so each label stands ahead of the control it
// names. A combo box's height of 72 includes its dropped list, which is why 116 + 72 may pass the
// dialog's height of 136.
template <DWORD FileListStyle>
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "File &Name:", static_cast<WORD>(stc3), kLeft, 6, kColumn, 9, kLabel},
    {"EDIT", "", static_cast<WORD>(edt1), kLeft, 16, kColumn, 12, kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"LISTBOX", "", static_cast<WORD>(lst1), kLeft, 32, kColumn, 70, kList | LBS_SORT | FileListStyle},
    {"STATIC", "&Folders:", 0xFFFF, kMiddle, 6, kColumn, 9, kLabel},
    {"STATIC", "", static_cast<WORD>(stc1), kMiddle, 17, kColumn, 9, kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX},
    {"LISTBOX", "", static_cast<WORD>(lst2), kMiddle, 32, kColumn, 70, kList | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS},
    {"STATIC", "List Files of &Type:", static_cast<WORD>(stc2), kLeft, 106, kColumn, 9, kLabel},
    {"COMBOBOX", "", static_cast<WORD>(cmb1), kLeft, 116, kColumn, 72, kDropList},
    {"STATIC", "Dri&ves:", static_cast<WORD>(stc4), kMiddle, 106, kColumn, 9, kLabel},
    {"COMBOBOX", "", static_cast<WORD>(cmb2), kMiddle, 116, kColumn, 72, kDropList | CBS_SORT},
    {"BUTTON", "OK", static_cast<WORD>(IDOK), kRight, 6, kButtonWidth, 14, kButton | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", static_cast<WORD>(IDCANCEL), kRight, 24, kButtonWidth, 14, kButton | BS_PUSHBUTTON},
    {"BUTTON", "&Help", static_cast<WORD>(pshHelp), kRight, 46, kButtonWidth, 14, kButton | BS_PUSHBUTTON},
    {"BUTTON", "&Read Only", static_cast<WORD>(chx1), kRight, 68, kButtonWidth, 12, kButton | BS_AUTOCHECKBOX},
};

// DS_SETFONT makes the font name and size in the templates count.
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

constexpr win::DialogTemplate kOpen{"Open", 36, 24, 302, 136, kDialogStyle, kItems<0>, nullptr, nullptr, "Helv", 8};
constexpr win::DialogTemplate kSave{"Save As", 36, 24, 302, 136, kDialogStyle, kItems<0>, nullptr, nullptr, "Helv", 8};
constexpr win::DialogTemplate kMultiOpen{"Open",  36,      24,     302, 136, kDialogStyle, kItems<LBS_EXTENDEDSEL>,
                                         nullptr, nullptr, "Helv", 8};

} // namespace

// The accessors return references to constants that live as long as the program; callers do not
// free them.
const win::DialogTemplate& OpenTemplate()
{
    return kOpen;
}

const win::DialogTemplate& SaveTemplate()
{
    return kSave;
}

const win::DialogTemplate& MultiOpenTemplate()
{
    return kMultiOpen;
}

} // namespace commdlg
