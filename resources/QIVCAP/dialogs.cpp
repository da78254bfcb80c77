// The "Snapped Image Options" dialog: the resolution group above the conversion group, OK and Cancel on the
// right, on a grid of 7-unit margins.
#include <windows.h>

#include "qivcap.h"
#include "qivmisc.h"

namespace {

// A table of controls is combined with a title, size and font into one dialog template, which is
// registered under CAP_DLG_SNAPPEDIMAGE. Order in the table matters as much as position: it sets
// the tab order, the extent of the WS_GROUP groups and the control that a label's mnemonic leads
// to.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Group boxes get no WS_TABSTOP because they only frame other controls and never take the focus.
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// BS_RADIOBUTTON does not check itself when clicked, so the dialog procedure has to move the mark.
constexpr DWORD kRadio = kChild | BS_RADIOBUTTON | WS_TABSTOP;

// The spin starts at x 106, exactly where the 30-unit edit at 76 ends, so the two look like one
// field. The combo box's height of 80 covers its opened list, which may reach below the dialog's
// edge.
constexpr win::DialogItemTemplate kItems[] = {
    {"BUTTON", "Resolution:", IDC_CAP_RESGROUP, 7, 7, 160, 52, kGroup},
    {"BUTTON", "&Screen Resolution:", IDC_CAP_SCREENRES, 14, 20, 80, 10, kRadio | WS_GROUP},
    {"STATIC", "120 dpi", IDC_CAP_SCREENDPI, 96, 21, 54, 8, kChild | SS_LEFT},
    {"BUTTON", "&User Define:", IDC_CAP_USERRES, 14, 38, 60, 10, kRadio},
    {"EDIT", "", IDC_CAP_DPIEDIT, 76, 36, 30, 12, kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
    {MISC_CLASS_SPIN, "", IDC_CAP_DPISPIN, 106, 36, 9, 12, kChild | WS_TABSTOP},
    {"STATIC", "dpi(1-3600)", 0xFFFF, 118, 38, 44, 8, kChild | SS_LEFT},
    {"BUTTON", "Convert to:", IDC_CAP_CONVGROUP, 7, 64, 160, 50, kGroup},
    {"STATIC", "Image &Type:", 0xFFFF, 14, 79, 44, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_CAP_TYPELIST, 60, 77, 100, 80, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Optio&ns...", IDC_CAP_OPTIONS, 110, 94, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Ok", IDOK, 174, 7, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 174, 25, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
// The width follows from the right column, 174 + 50 + 7 = 231, and the height from the lower
// group, 64 + 50 + 7 = 121.
constexpr win::DialogTemplate kSnapped{"Snapped Image Options",
                                       0,
                                       0,
                                       231,
                                       121,
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       kItems,
                                       nullptr,
                                       nullptr,
                                       "MS Sans Serif",
                                       8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(CAP_DLG_SNAPPEDIMAGE, kSnapped));
