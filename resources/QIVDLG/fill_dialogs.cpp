// Selection Fill with its sample, Pattern with the nine pattern cells and the two colour buttons, and the
// Palette grid with the values of the chosen entry.
#include "dialog_styles.h"
#include "dlgids.h"

using namespace dlgres;
using namespace dlg;

namespace {

// Builds the Selection Fill, Pattern and Palette dialogs from item tables and registers them by
// id. Whatever shows a colour or pattern is left to the dialog code: owner-drawn buttons, which
// ask their parent to paint them, serve where the user clicks or tabs, and invisible frames mark
// plain drawing areas.
constexpr DWORD kOwnerDrawn = kChild | BS_OWNERDRAW | WS_TABSTOP;
constexpr DWORD kCell = WS_CHILD | SS_BLACKFRAME; // hidden: marks where a pattern is drawn

// The sample can be a plain owner-drawn button because that button type reports double-clicks to
// its parent without BS_NOTIFY.
constexpr win::DialogItemTemplate kFillItems[] = {
    {"STATIC", "&Fill type:", kNoId, 7, 9, 40, 8, kLabel},
    {"COMBOBOX", "", IDC_FILL_KIND, 50, 7, 120, 60, kDropList},
    {"STATIC", "Sample:", kNoId, 7, 33, 40, 8, kLabel},
    {"BUTTON", "", IDC_FILL_SAMPLE, 50, 25, 30, 28, kOwnerDrawn},
    {"STATIC", "Double-click the sample to change it.", kNoId, 86, 33, 86, 16, kLabel},
    {"BUTTON", "&OK", IDOK, 177, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 177, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kFill{"Selection Fill", 0, 0, 234, 60, kDialog, kFillItems, nullptr, nullptr, kFont, 8};

// Cells run down the columns first: cell 5 is in column 5 / 3 = 1 and row 5 % 3 = 2, at x 38, y
// 66. Ids follow the cell number, so nine consecutive ids from IDC_PATTERN_CELL0 must stay
// reserved.
#define PATTERN_CELL(n)                                                                                                \
    {                                                                                                                  \
        "STATIC", "", static_cast<WORD>(IDC_PATTERN_CELL0 + (n)), 10 + 28 * ((n) / 3), 10 + 28 * ((n) % 3), 24, 24,    \
            kCell                                                                                                      \
    }
// The cells end at 10 + 2 * 28 + 24 = 90 both ways, clear of the controls at x 100. "Fore" and
// "Back" share the x and width of their buttons, so the centred text stays under them.
constexpr win::DialogItemTemplate kPatternItems[] = {
    PATTERN_CELL(0),
    PATTERN_CELL(1),
    PATTERN_CELL(2),
    PATTERN_CELL(3),
    PATTERN_CELL(4),
    PATTERN_CELL(5),
    PATTERN_CELL(6),
    PATTERN_CELL(7),
    PATTERN_CELL(8),
    {"STATIC", "Adjust Color:", kNoId, 100, 10, 60, 8, kLabel},
    {"BUTTON", "", IDC_PATTERN_FORE, 100, 22, 24, 24, kOwnerDrawn},
    {"BUTTON", "", IDC_PATTERN_BACK, 132, 22, 24, 24, kOwnerDrawn},
    {"STATIC", "Fore", kNoId, 100, 49, 24, 8, kChild | SS_CENTER},
    {"STATIC", "Back", kNoId, 132, 49, 24, 8, kChild | SS_CENTER},
    {"BUTTON", "&OK", IDOK, 170, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 170, 25, 50, 14, kButton},
};
#undef PATTERN_CELL
constexpr win::DialogTemplate kPattern{"Pattern", 0, 0, 227, 98, kDialog, kPatternItems, nullptr, nullptr, kFont, 8};

// Labels are left-aligned and values right-aligned, so numbers of one to three digits line up at x
// 210.
constexpr win::DialogItemTemplate kPaletteItems[] = {
    {"STATIC", "", IDC_PALETTE_GRID, 7, 7, 140, 140, WS_CHILD | SS_BLACKFRAME},
    {"STATIC", "Index:", kNoId, 154, 62, 30, 8, kLabel},
    {"STATIC", "", IDC_PALETTE_INDEX, 186, 62, 24, 8, kRightLabel},
    {"STATIC", "Red:", kNoId, 154, 74, 30, 8, kLabel},
    {"STATIC", "", IDC_PALETTE_RED, 186, 74, 24, 8, kRightLabel},
    {"STATIC", "Green:", kNoId, 154, 86, 30, 8, kLabel},
    {"STATIC", "", IDC_PALETTE_GREEN, 186, 86, 24, 8, kRightLabel},
    {"STATIC", "Blue:", kNoId, 154, 98, 30, 8, kLabel},
    {"STATIC", "", IDC_PALETTE_BLUE, 186, 98, 24, 8, kRightLabel},
    {"BUTTON", "&OK", IDOK, 157, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 157, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kPalette{"Palette", 0, 0, 214, 154, kDialog, kPaletteItems, nullptr, nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_SELECTIONFILL, kFill), win::Dialog(IDD_PATTERN, kPattern),
                   win::Dialog(IDD_PALETTE, kPalette));
