// Transparency Control: the opacity percentage of floating pieces, an edit with its spin.
#include "dialog_styles.h"
#include "dlgids.h"

using namespace dlgres;
using namespace dlg;

namespace {

// Items are created in this order, which is also the tab order, so Alt+T on the label moves focus
// to the edit after it. The edit ends at 62 + 26 = 88, exactly where the spin begins.
constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "&Transparency:", kNoId, 7, 9, 52, 8, kLabel},
    {"EDIT", "", IDC_TRANSP_EDIT, 62, 7, 26, 12, kEdit | ES_RIGHT},
    {MISC_CLASS_SPIN, "", IDC_TRANSP_SPIN, 88, 7, 9, 12, kSpin},
    {"STATIC", "%(0..100)", kNoId, 101, 9, 40, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 148, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 148, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kTransparency{
    "Transparency Control", 0, 0, 205, 46, kDialog, kItems, nullptr, nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_TRANSPARENCY, kTransparency));
