// The image-adjustment dialogs: Gamma correction, Brightness & Contrast, Posterize, Hue & Saturation, Emboss
// and Mosaic. Each has its fields at the left and OK, Cancel and Preview in a column at the right.
#include "../../dialogs/adjust/adjust_ids.h"
#include "dialog_styles.h"

using namespace dlgres;
using namespace adj;

namespace {

// Nine adjustment dialogs are laid out as data: an item table holds the controls, a template adds
// title, size and font, and the last statement registers each template under the name used to open
// it. The templates carry no behaviour, so limits printed in labels such as (2..64) must be
// checked by the dialog code. QIVSpin is not a system window class; it has to be registered before
// a dialog that uses it is created, or the creation fails. Label order matters too, since a
// static's mnemonic moves the focus to the next control that accepts it.
constexpr DWORD kNumber = kEdit | ES_RIGHT;
// SBS_HORZ has the value 0 and merely states the default direction. WS_TABSTOP lets the keyboard
// reach the scroll bar.
constexpr DWORD kScroll = kChild | SBS_HORZ | WS_TABSTOP;

// The number can be shown both in the edit and on the scroll bar, so dialog code has to keep the
// two in step. The graph is an empty framed static; its 87 by 85 are dialog units, so its size in
// pixels follows the dialog font and has to be measured at run time.
constexpr win::DialogItemTemplate kGammaItems[] = {
    {"STATIC", "Ga&mma (0.01..7.99): ", kNoId, 7, 9, 76, 8, kLabel},
    {"EDIT", "", IDC_GM_EDIT, 84, 7, 30, 12, kNumber},
    {"SCROLLBAR", "", IDC_GM_SCROLL, 7, 23, 160, 10, kScroll},
    {"STATIC", "", IDC_GM_GRAPH, 18, 42, 87, 85, kFrame},
    {"STATIC", "Histogram scale &factor :", kNoId, 7, 152, 90, 8, kLabel},
    {"COMBOBOX", "", IDC_GM_FACTOR, 100, 150, 34, 60, kDropList},
    {"STATIC", "Channel :", kNoId, 7, 168, 90, 8, kLabel},
    {"COMBOBOX", "", IDC_CHANNEL, 100, 166, 50, 60, kDropList},
    {"BUTTON", "&OK", IDOK, 175, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 175, 25, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_GM_PREVIEW, 175, 43, 50, 14, kButton},
};
constexpr win::DialogTemplate kGamma{"Gamma correction", 0,       0,       232,   186, kDialog,
                                     kGammaItems,        nullptr, nullptr, kFont, 8};

// IDC_CHANNEL is also the id of the channel list in the gamma dialog, which lets common code fill
// either one. Brightness and contrast are signed percentages, so their edits must accept a minus
// sign and cannot be given ES_NUMBER.
constexpr win::DialogItemTemplate kBrightItems[] = {
    {"STATIC", "Channel :", kNoId, 7, 9, 50, 8, kLabel},
    {"COMBOBOX", "", IDC_CHANNEL, 60, 7, 50, 60, kDropList},
    {"STATIC", "Br&ightness :", kNoId, 7, 27, 50, 8, kLabel},
    {"EDIT", "", IDC_BC_BRIGHT, 60, 25, 30, 12, kNumber},
    {"QIVSpin", "", IDC_BC_BRIGHTSPIN, 90, 25, 10, 12, kSpin},
    {"STATIC", "%(-100 .. 100)", kNoId, 104, 27, 60, 8, kLabel},
    {"STATIC", "Con&trast :", kNoId, 7, 45, 50, 8, kLabel},
    {"EDIT", "", IDC_BC_CONTRAST, 60, 43, 30, 12, kNumber},
    {"QIVSpin", "", IDC_BC_CONTRASTSPIN, 90, 43, 10, 12, kSpin},
    {"STATIC", "%(-100 .. 100)", kNoId, 104, 45, 60, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 170, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 170, 25, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_BC_PREVIEW, 170, 43, 50, 14, kButton},
};
// The height comes from the third button, 43 + 14 + 7 = 64. Posterize, Hue & Saturation, Emboss
// and Mosaic use the same button rows and so have the same height.
constexpr win::DialogTemplate kBright{
    "Brightness & Contrast", 0, 0, 227, 64, kDialog, kBrightItems, nullptr, nullptr, kFont, 8};

// The spin continues the edit without a gap, 84 + 26 = 110. Widening the edit means moving the
// spin and the range label as well.
constexpr win::DialogItemTemplate kPosterizeItems[] = {
    {"STATIC", "&Levels per channel :", kNoId, 7, 9, 74, 8, kLabel},
    {"EDIT", "", IDC_POST_EDIT, 84, 7, 26, 12, kNumber},
    {"QIVSpin", "", IDC_POST_SPIN, 110, 7, 10, 12, kSpin},
    {"STATIC", "(2..64)", kNoId, 124, 9, 30, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 160, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 160, 25, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_POST_PREVIEW, 160, 43, 50, 14, kButton},
};
constexpr win::DialogTemplate kPosterize{"Posterize",     0,       0,       217,   64, kDialog,
                                         kPosterizeItems, nullptr, nullptr, kFont, 8};

// Both ranges are signed but differ in size: hue runs from -180 to 180, saturation from -100 to
// 100 percent, so the two spins need separate limits.
constexpr win::DialogItemTemplate kHueItems[] = {
    {"STATIC", "&Hue :", kNoId, 7, 9, 46, 8, kLabel},
    {"EDIT", "", IDC_HUE_EDIT, 56, 7, 30, 12, kNumber},
    {"QIVSpin", "", IDC_HUE_SPIN, 86, 7, 10, 12, kSpin},
    {"STATIC", "(-180 .. 180)", kNoId, 100, 9, 56, 8, kLabel},
    {"STATIC", "&Saturation :", kNoId, 7, 27, 46, 8, kLabel},
    {"EDIT", "", IDC_SAT_EDIT, 56, 25, 30, 12, kNumber},
    {"QIVSpin", "", IDC_SAT_SPIN, 86, 25, 10, 12, kSpin},
    {"STATIC", "%(-100 .. 100)", kNoId, 100, 27, 56, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 162, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 162, 25, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_HUE_PREVIEW, 162, 43, 50, 14, kButton},
};
constexpr win::DialogTemplate kHue{"Hue & Saturation", 0, 0, 219, 64, kDialog, kHueItems, nullptr, nullptr, kFont, 8};

// ES_READONLY stops typing in the edit while still letting it take the focus and show the depth. A
// change has to come through the spin or from dialog code, so no typed text can leave the range of
// -6 to 6.
constexpr win::DialogItemTemplate kEmbossItems[] = {
    {"STATIC", "&Depth :", kNoId, 7, 9, 34, 8, kLabel},
    {"EDIT", "", IDC_EMB_EDIT, 44, 7, 26, 12, kNumber | ES_READONLY},
    {"QIVSpin", "", IDC_EMB_SPIN, 70, 7, 10, 12, kSpin},
    {"STATIC", "[-6..6]  Pixels", kNoId, 84, 9, 60, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 152, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 152, 25, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_EMB_PREVIEW, 152, 43, 50, 14, kButton},
};
constexpr win::DialogTemplate kEmboss{"Emboss", 0, 0, 209, 64, kDialog, kEmbossItems, nullptr, nullptr, kFont, 8};

// Unlike the depth in Emboss, the square size can be typed, so a value outside 2 to 40 can be in
// the edit when OK or Preview is pressed.
constexpr win::DialogItemTemplate kMosaicItems[] = {
    {"STATIC", "&Square size :", kNoId, 7, 9, 50, 8, kLabel},
    {"EDIT", "", IDC_MOS_EDIT, 60, 7, 26, 12, kNumber},
    {"QIVSpin", "", IDC_MOS_SPIN, 86, 7, 10, 12, kSpin},
    {"STATIC", "(2..40)", kNoId, 100, 9, 40, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 150, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 150, 25, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_MOS_PREVIEW, 150, 43, 50, 14, kButton},
};
constexpr win::DialogTemplate kMosaic{"Mosaic", 0, 0, 207, 64, kDialog, kMosaicItems, nullptr, nullptr, kFont, 8};

// The nine edits form a 3 by 3 grid numbered row by row from IDC_UF_FIRST. Item i stands at x = 20
// + 36 * (i % 3) and y = 21 + 16 * (i / 3); item 5, for example, is in column 2 of row 1, at 92,
// 37. Dialog code can loop over the ids, so IDC_UF_FIRST to IDC_UF_FIRST + 8 must stay consecutive
// and unused by other controls. The divisor has a separate id, outside that loop.
constexpr win::DialogItemTemplate kUserFilterItems[] = {
    {"STATIC", "Following Nine Items Range: [-999..999]", kNoId, 7, 7, 150, 8, kLabel},
    {"EDIT", "", IDC_UF_FIRST, 20, 21, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 1, 56, 21, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 2, 92, 21, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 3, 20, 37, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 4, 56, 37, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 5, 92, 37, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 6, 20, 53, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 7, 56, 53, 30, 12, kNumber},
    {"EDIT", "", IDC_UF_FIRST + 8, 92, 53, 30, 12, kNumber},
    {"STATIC", "De&vider:", kNoId, 7, 75, 40, 8, kLabel},
    {"EDIT", "", IDC_UF_DIVISOR, 56, 73, 36, 12, kNumber},
    {"STATIC", "(not be 0)", kNoId, 96, 75, 50, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 165, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 165, 25, 50, 14, kButton},
    {"BUTTON", "&Default", IDC_UF_DEFAULT, 165, 43, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_UF_PREVIEW, 165, 61, 50, 14, kButton},
};
constexpr win::DialogTemplate kUserFilter{"User Defined Filter", 0,       0,       222,   94, kDialog,
                                          kUserFilterItems,      nullptr, nullptr, kFont, 8};

// The framed static reserves the area for the map. Input and Output both start with the text 128
// and have ids, so code can replace their values, while the captions beside them use kNoId. The
// buttons fill two columns, the second starting at 188 + 50 + 4 = 242.
constexpr win::DialogItemTemplate kColorMapItems[] = {
    {"STATIC", "", IDC_CM_BOX, 7, 7, 173, 160, kFrame},
    {"STATIC", "Input :", kNoId, 7, 172, 28, 8, kLabel},
    {"STATIC", "128", IDC_CM_INPUT, 36, 172, 20, 8, kLabel},
    {"STATIC", "Output :", kNoId, 62, 172, 30, 8, kLabel},
    {"STATIC", "128", IDC_CM_OUTPUT, 94, 172, 20, 8, kLabel},
    {"STATIC", "&Histogram scale :", kNoId, 188, 70, 70, 8, kLabel},
    {"COMBOBOX", "", IDC_CM_SCALE, 188, 80, 50, 60, kDropList},
    {"STATIC", "Mode :", kNoId, 188, 98, 70, 8, kLabel},
    {"COMBOBOX", "", IDC_CM_MODE, 188, 108, 70, 60, kDropList},
    {"STATIC", "Channel :", kNoId, 188, 126, 70, 8, kLabel},
    {"COMBOBOX", "", IDC_CM_CHANNEL, 188, 136, 70, 60, kDropList},
    {"BUTTON", "&OK", IDOK, 188, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 188, 25, 50, 14, kButton},
    {"BUTTON", "&Default", IDC_CM_DEFAULT, 242, 7, 50, 14, kButton},
    {"BUTTON", "&Preview", IDC_CM_PREVIEW, 242, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kColorMap{"Edit Color Map", 0,       0,       299,   186, kDialog,
                                        kColorMapItems,   nullptr, nullptr, kFont, 8};

// This dialog has no button column: two 50-unit buttons with a gap of 10 are centred below the
// edit, leaving 20 units on either side of the 150-unit width.
constexpr win::DialogItemTemplate kCmGammaItems[] = {
    {"STATIC", "&Gamma : ", kNoId, 7, 9, 34, 8, kLabel},      {"EDIT", "", IDC_CM_GAMMAEDIT, 42, 7, 40, 12, kNumber},
    {"STATIC", "(0.01..7.99)", kNoId, 86, 9, 50, 8, kLabel},  {"BUTTON", "&OK", IDOK, 20, 26, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 80, 26, 50, 14, kButton},
};
constexpr win::DialogTemplate kCmGamma{"Gamma", 0, 0, 150, 47, kDialog, kCmGammaItems, nullptr, nullptr, kFont, 8};

} // namespace

// Eight of these dialogs are registered under literal names, which must be spelled the same where
// the dialogs are opened; the compiler cannot catch a mismatch. The user filter goes by the
// constant IDD_USERFILTER instead.
PICTORIX_RESOURCES(win::Dialog("COLORMAPDLG", kColorMap), win::Dialog("DLG_CM_GAMMA", kCmGamma),
                   win::Dialog(IDD_USERFILTER, kUserFilter), win::Dialog("GAMMADLG", kGamma),
                   win::Dialog("B_CDLG", kBright), win::Dialog("DLG_POSTERIZE", kPosterize),
                   win::Dialog("HUEDLG", kHue), win::Dialog("EMBOSSDLG", kEmboss), win::Dialog("MOSAICDLG", kMosaic));
