// New Image and Preference. New Image has the three lists above a table of the two axes (pixels, dpi and
// size in the chosen unit) and the memory estimate below; the buttons stand in a column at the right.
#include "dialog_styles.h"
#include "dlgids.h"

using namespace dlgres;
using namespace dlg;

namespace {

// Lays out the New Image and Preference dialogs as item tables and registers both. The number
// fields only align their text to the right: nothing in the style limits them to digits, which
// lets sizes and gamma hold a decimal point but leaves the checking of input to the dialog code.
constexpr DWORD kNumber = kEdit | ES_RIGHT;

// The headings have the x and width of the fields below them, so right-aligned text and numbers
// end at the same edge (84, 122 and 170). Tab goes along the width row before the height row, as
// the items are listed. The two unit labels and the memory figure are empty here and have ids so
// that they can be filled in later.
constexpr win::DialogItemTemplate kNewImageItems[] = {
    {"STATIC", "Image &Type:", kNoId, 7, 9, 76, 8, kLabel},
    {"COMBOBOX", "", IDC_NEW_TYPE, 86, 7, 112, 70, kDropList},
    {"STATIC", "&Adjustment Options:", kNoId, 7, 25, 76, 8, kLabel},
    {"COMBOBOX", "", IDC_NEW_ADJUST, 86, 23, 112, 80, kDropList},
    {"STATIC", "&Unit:", kNoId, 7, 41, 76, 8, kLabel},
    {"COMBOBOX", "", IDC_NEW_UNIT, 86, 39, 50, 40, kDropList},
    {"STATIC", "Pixels", kNoId, 50, 58, 34, 8, kRightLabel},
    {"STATIC", "dpi", kNoId, 88, 58, 34, 8, kRightLabel},
    {"STATIC", "Size", kNoId, 126, 58, 44, 8, kRightLabel},
    {"STATIC", "&Width:", kNoId, 7, 71, 40, 8, kLabel},
    {"EDIT", "", IDC_NEW_WIDTH, 50, 69, 34, 12, kNumber},
    {"EDIT", "", IDC_NEW_XRES, 88, 69, 34, 12, kNumber},
    {"EDIT", "", IDC_NEW_WIDTHSIZE, 126, 69, 44, 12, kNumber},
    {"STATIC", "", IDC_NEW_WIDTHUNIT, 174, 71, 40, 8, kLabel},
    {"STATIC", "&Height:", kNoId, 7, 87, 40, 8, kLabel},
    {"EDIT", "", IDC_NEW_HEIGHT, 50, 85, 34, 12, kNumber},
    {"EDIT", "", IDC_NEW_YRES, 88, 85, 34, 12, kNumber},
    {"EDIT", "", IDC_NEW_HEIGHTSIZE, 126, 85, 44, 12, kNumber},
    {"STATIC", "", IDC_NEW_HEIGHTUNIT, 174, 87, 40, 8, kLabel},
    {"STATIC", "Image Size:", kNoId, 7, 106, 40, 8, kLabel},
    {"STATIC", "", IDC_NEW_MEMORY, 50, 106, 72, 8, kRightLabel},
    {"STATIC", "K Bytes", kNoId, 126, 106, 44, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 221, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 221, 25, 50, 14, kButton},
    {"BUTTON", "&Default", IDC_NEW_DEFAULT, 221, 43, 50, 14, kButton},
};
constexpr win::DialogTemplate kNewImage{"New Image",    0,       0,       278,   122, kDialog,
                                        kNewImageItems, nullptr, nullptr, kFont, 8};

// The check boxes toggle themselves when clicked, and each starts its own group, so arrow keys do
// not move between them. The gamma range is plain text; changing it changes no limit. All the
// mnemonics differ, and a new caption should keep it so.
constexpr win::DialogItemTemplate kPreferenceItems[] = {
    {"BUTTON", "&Allow Selection change in floating state", IDC_PREF_FLOATSEL, 7, 7, 170, 10, kCheck},
    {"BUTTON", "Do not re&paint inactive window(s)", IDC_PREF_NOREPAINT, 7, 21, 170, 10, kCheck},
    {"BUTTON", "Make selection and start drawing from cen&ter", IDC_PREF_CENTER, 7, 35, 170, 10, kCheck},
    {"BUTTON", "Make Selection and draw with &real size", IDC_PREF_REALSIZE, 7, 49, 170, 10, kCheck},
    {"BUTTON", "&Save working environment", IDC_PREF_SAVEENV, 7, 63, 170, 10, kCheck},
    {"STATIC", "Monitor &Gamma:", kNoId, 7, 82, 58, 8, kLabel},
    {"EDIT", "", IDC_PREF_GAMMA, 68, 80, 30, 12, kNumber},
    {"STATIC", "[0.01..7.99]", kNoId, 102, 82, 50, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 184, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 184, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kPreference{"Preference",     0,       0,       241,   99, kDialog,
                                          kPreferenceItems, nullptr, nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_NEWIMAGE, kNewImage), win::Dialog(IDD_PREFERENCE, kPreference));
