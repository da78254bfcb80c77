// The conversion option dialogs: palette and dithering for 256 and 16 colours, dithering of 16 gray levels,
// the black-and-white mode with its threshold, and the cell size of gray from black and white. Laid out on a
// grid of 7-unit margins; every dialog has its default OK button at the bottom right.
#include <windows.h>

#include "qivcvt.h"
#include "qivmisc.h"

namespace {

// Five dialogs are built from shared style constants: each item table is wrapped in a template
// with its title and size, and the closing statement registers the templates under the CVT_DLG_
// ids. The dithering radios and the pattern list keep the same control ids wherever they appear,
// so one piece of dialog code can serve several templates. Table order fixes the tab order and the
// radio groups, so items cannot be rearranged for looks alone.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// These are not automatic radio buttons: a click only notifies the parent, and the dialog
// procedure must set and clear the marks.
constexpr DWORD kRadio = kChild | BS_RADIOBUTTON | WS_TABSTOP;
// WS_GROUP opens a new group that runs to the next item with that style. Arrow keys move only
// inside it, so the first radio of each set needs this style and the rest must not have it.
constexpr DWORD kFirstRadio = kRadio | WS_GROUP;
// WS_GROUP here ends the radio group before the list, which keeps the arrow keys from leaving the
// radios for the combo box.
constexpr DWORD kList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP;
constexpr DWORD kOk = kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP;
constexpr DWORD kCancel = kChild | BS_PUSHBUTTON | WS_TABSTOP;

// Convert to Indexed 256 Color: palette on the left, dithering on the right.
constexpr win::DialogItemTemplate kIndex256Items[] = {
    {"BUTTON", "Palette", IDC_CVT_PALETTEGROUP, 7, 7, 100, 66, kGroup},
    {"BUTTON", "&8-8-4 (levels)", IDC_CVT_PAL884, 14, 20, 86, 10, kFirstRadio},
    {"BUTTON", "6-&7-6 (levels)", IDC_CVT_PAL676, 14, 33, 86, 10, kRadio},
    {"BUTTON", "&6-6-6 (levels)", IDC_CVT_PAL666, 14, 46, 86, 10, kRadio},
    {"BUTTON", "&Adaptive", IDC_CVT_PALADAPTIVE256, 14, 59, 86, 10, kRadio},
    {"BUTTON", "Dithering", IDC_CVT_DITHERGROUP, 114, 7, 100, 66, kGroup},
    {"BUTTON", "&None", IDC_CVT_DITHERNONE, 121, 20, 86, 10, kFirstRadio},
    {"BUTTON", "Error &Diffusion", IDC_CVT_DITHERDIFF, 121, 33, 86, 10, kRadio},
    {"BUTTON", "&Pattern", IDC_CVT_DITHERPAT, 121, 46, 86, 10, kRadio},
    {"COMBOBOX", "", IDC_CVT_PATTERNLIST, 131, 57, 76, 60, kList},
    {"BUTTON", "&Ok", IDOK, 107, 80, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 164, 80, 50, 14, kCancel},
};
// Multiplying out the levels in the palette captions gives 8 x 8 x 4 = 256, 6 x 7 x 6 = 252 and 6
// x 6 x 6 = 216 colours, so each fixed choice fits a 256-entry palette. The width is that of the
// Cancel button's right edge plus the margin, 164 + 50 + 7 = 221.
constexpr win::DialogTemplate kIndex256{
    "Convert to Indexed 256 Color", 0, 0, 221, 101, kDialog, kIndex256Items, nullptr, nullptr, "MS Sans Serif", 8};

// The frame and dithering half match the 256-colour dialog in position and ids. Adaptive has an id
// of its own here, IDC_CVT_PALADAPTIVE16, so the two dialogs' palette choices stay
// distinguishable.
constexpr win::DialogItemTemplate kIndex16Items[] = {
    {"BUTTON", "Palette", IDC_CVT_PALETTEGROUP, 7, 7, 100, 66, kGroup},
    {"BUTTON", "&System", IDC_CVT_PALSYSTEM, 14, 20, 86, 10, kFirstRadio},
    {"BUTTON", "&Adaptive", IDC_CVT_PALADAPTIVE16, 14, 33, 86, 10, kRadio},
    {"BUTTON", "Dithering", IDC_CVT_DITHERGROUP, 114, 7, 100, 66, kGroup},
    {"BUTTON", "&None", IDC_CVT_DITHERNONE, 121, 20, 86, 10, kFirstRadio},
    {"BUTTON", "Error &Diffusion", IDC_CVT_DITHERDIFF, 121, 33, 86, 10, kRadio},
    {"BUTTON", "&Pattern", IDC_CVT_DITHERPAT, 121, 46, 86, 10, kRadio},
    {"COMBOBOX", "", IDC_CVT_PATTERNLIST, 131, 57, 76, 60, kList},
    {"BUTTON", "&Ok", IDOK, 107, 80, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 164, 80, 50, 14, kCancel},
};
constexpr win::DialogTemplate kIndex16{
    "Convert to Indexed 16 Color", 0, 0, 221, 101, kDialog, kIndex16Items, nullptr, nullptr, "MS Sans Serif", 8};

// With no palette to choose, the dithering group moves to the left margin and the buttons stack
// beside it. The pattern list is indented 10 units from the radios to show that it belongs to
// Pattern.
constexpr win::DialogItemTemplate kGray16Items[] = {
    {"BUTTON", "Dithering", IDC_CVT_DITHERGROUP, 7, 7, 100, 66, kGroup},
    {"BUTTON", "&None", IDC_CVT_DITHERNONE, 14, 20, 86, 10, kFirstRadio},
    {"BUTTON", "Error &Diffusion", IDC_CVT_DITHERDIFF, 14, 33, 86, 10, kRadio},
    {"BUTTON", "&Pattern", IDC_CVT_DITHERPAT, 14, 46, 86, 10, kRadio},
    {"COMBOBOX", "", IDC_CVT_PATTERNLIST, 24, 57, 76, 60, kList},
    {"BUTTON", "&Ok", IDOK, 114, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 114, 25, 50, 14, kCancel},
};
constexpr win::DialogTemplate kGray16{
    "Convert to Indexed 16 Color", 0, 0, 171, 80, kDialog, kGray16Items, nullptr, nullptr, "MS Sans Serif", 8};

// The expression -1 & 0xFFFF gives 65535, the 16-bit form of -1 used for controls that code does
// not address. The group box carries the mnemonic S, which passes the focus to the next control
// that can take it, so the list must stay directly after it.
constexpr win::DialogItemTemplate kBwToGrayItems[] = {
    {"BUTTON", "Cell &Size:", -1 & 0xFFFF, 7, 7, 80, 36, kGroup},
    {"COMBOBOX", "", IDC_CVT_CELLLIST, 14, 20, 66, 100, kList},
    {"BUTTON", "&Ok", IDOK, 94, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 94, 25, 50, 14, kCancel},
};
constexpr win::DialogTemplate kBwToGray{"Convert to Gray", 0, 0, 151, 50, kDialog, kBwToGrayItems, nullptr, nullptr,
                                        "MS Sans Serif",   8};

// The edit's WS_GROUP closes the group that Line Art opens, and Error Diffusion opens another.
// Arrow keys thus move between the two dithering modes but do not reach Line Art, and the dialog
// procedure must keep all three radios exclusive across both groups.
constexpr win::DialogItemTemplate kColorToBwItems[] = {
    {"BUTTON", "Mode", IDC_CVT_DITHERGROUP, 7, 7, 140, 80, kGroup},
    {"BUTTON", "&Line Art ", IDC_CVT_DITHERNONE, 14, 20, 60, 10, kFirstRadio},
    {"STATIC", "Threshold:", -1 & 0xFFFF, 24, 35, 38, 8, kChild | SS_LEFT},
    {"EDIT", "", IDC_CVT_THRESHOLDEDIT, 64, 33, 26, 12, kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP},
    {MISC_CLASS_SPIN, "", IDC_CVT_THRESHOLDSPIN, 90, 33, 9, 12, kChild | WS_TABSTOP},
    {"STATIC", "[0..255]", -1 & 0xFFFF, 103, 35, 36, 8, kChild | SS_LEFT},
    {"BUTTON", "Error &Diffusion", IDC_CVT_DITHERDIFF, 14, 50, 86, 10, kFirstRadio},
    {"BUTTON", "&Pattern Dithering", IDC_CVT_DITHERPAT, 14, 63, 86, 10, kRadio},
    {"COMBOBOX", "", IDC_CVT_PATTERNLIST, 64, 73, 76, 60, kList},
    {"BUTTON", "&Ok", IDOK, 154, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 154, 25, 50, 14, kCancel},
};
constexpr win::DialogTemplate kColorToBw{
    "Convert to Black & White", 0, 0, 211, 94, kDialog, kColorToBwItems, nullptr, nullptr, "MS Sans Serif", 8};

} // namespace

// The templates are local to this file, so a dialog can be opened by its id only if it is listed
// here.
PICTORIX_RESOURCES(win::Dialog(CVT_DLG_INDEX256, kIndex256), win::Dialog(CVT_DLG_INDEX16, kIndex16),
                   win::Dialog(CVT_DLG_GRAY16, kGray16), win::Dialog(CVT_DLG_BWTOGRAY, kBwToGray),
                   win::Dialog(CVT_DLG_COLORTOBW, kColorToBw));
