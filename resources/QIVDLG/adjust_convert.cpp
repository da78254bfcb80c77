// Convert To Black & White and Convert To Gray: groups of choices, the threshold and scale with their spins,
// the resulting size in inches, the buttons at the right.
#include "../../dialogs/adjust/adjust_ids.h"
#include "dialog_styles.h"

using namespace dlgres;
using namespace adj;

namespace {

// Two dialogs are described here, each as an item table wrapped in a template, and both are
// registered at the end under integer-style constants. They share the ids IDC_BW_LINEART and
// IDC_BW_HALFTONE, which works because a control id has to be unique only within its own dialog.
// Numbers are right-aligned in their edits, and the ranges beside them are plain labels that
// enforce nothing.
constexpr DWORD kNumber = kEdit | ES_RIGHT;

// Each edit with a spin ends where the spin begins, as in 144 + 26 = 170 for the threshold and 74
// + 30 = 104 for the scale. The halftone radios are listed row by row, so the arrow keys go across
// before they go down. The mnemonic letters and digits are all different in this dialog, and a new
// caption needs one that is still free.
constexpr win::DialogItemTemplate kBwItems[] = {
    {"BUTTON", "Resolution", kNoId, 7, 7, 110, 72, kGroup},
    {"BUTTON", "Current &Image", IDC_BW_IMAGE, 15, 19, 90, 10, kFirstRadio},
    {"BUTTON", "&Screen", IDC_BW_SCREEN, 15, 32, 90, 10, kRadio},
    {"BUTTON", "&Printer", IDC_BW_PRINTER, 15, 45, 90, 10, kRadio},
    {"BUTTON", "Othe&r:", IDC_BW_OTHER, 15, 60, 36, 10, kRadio},
    {"EDIT", "", IDC_BW_RESOLUTION, 52, 59, 34, 12, kNumber},
    {"STATIC", "dpi", kNoId, 90, 61, 20, 8, kLabel},
    {"BUTTON", "Method", kNoId, 124, 7, 110, 72, kGroup},
    {"BUTTON", "&Line Art", IDC_BW_LINEART, 132, 19, 90, 10, kFirstRadio},
    {"EDIT", "", IDC_BW_THRESHOLD, 144, 31, 26, 12, kNumber},
    {"QIVSpin", "", IDC_BW_THRESHOLDSPIN, 170, 31, 10, 12, kSpin},
    {"STATIC", "[0..255]", kNoId, 184, 33, 40, 8, kLabel},
    {"BUTTON", "Hal&ftone", IDC_BW_HALFTONE, 132, 47, 90, 10, kRadio},
    {"BUTTON", "&Error Diffusion", IDC_BW_DIFFUSION, 132, 62, 90, 10, kRadio},
    {"BUTTON", "Halftone", kNoId, 7, 84, 227, 40, kGroup},
    {"BUTTON", "Order &Dither", IDC_BW_ORDER, 15, 96, 100, 10, kFirstRadio},
    {"BUTTON", "Dot Diffusion &1", IDC_BW_DOT1, 124, 96, 100, 10, kRadio},
    {"BUTTON", "Dot Diffusion &2", IDC_BW_DOT2, 15, 109, 100, 10, kRadio},
    {"BUTTON", "Error &Bound", IDC_BW_BOUND, 124, 109, 100, 10, kRadio},
    {"STATIC", "Sc&ale (1..1000) :", kNoId, 7, 133, 64, 8, kLabel},
    {"EDIT", "", IDC_BW_SCALE, 74, 131, 30, 12, kNumber},
    {"QIVSpin", "", IDC_BW_SCALESPIN, 104, 131, 10, 12, kSpin},
    {"STATIC", "%", kNoId, 118, 133, 10, 8, kLabel},
    {"STATIC", "Width :", kNoId, 7, 151, 30, 8, kLabel},
    {"EDIT", "", IDC_BW_WIDTH, 40, 149, 40, 12, kNumber},
    {"STATIC", "Height :", kNoId, 92, 151, 30, 8, kLabel},
    {"EDIT", "", IDC_BW_HEIGHT, 124, 149, 40, 12, kNumber},
    {"STATIC", "inches", kNoId, 168, 151, 30, 8, kLabel},
    {"BUTTON", "&OK", IDOK, 241, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 241, 25, 50, 14, kButton},
};
constexpr win::DialogTemplate kBw{
    "Convert To Black & White", 0, 0, 298, 170, kDialog, kBwItems, nullptr, nullptr, kFont, 8};

// The list sits on the Halftone row, 2 units higher than the radio so that the taller box lines up
// with its text.
constexpr win::DialogItemTemplate kGrayItems[] = {
    {"BUTTON", "&Line Art", IDC_BW_LINEART, 7, 9, 60, 10, kFirstRadio},
    {"BUTTON", "&Halftone", IDC_BW_HALFTONE, 7, 25, 60, 10, kRadio},
    {"COMBOBOX", "", IDC_GRAY_LIST, 70, 23, 80, 90, kDropList},
    {"BUTTON", "&OK", IDOK, 160, 7, 50, 14, kOk},
    {"BUTTON", "&Cancel", IDCANCEL, 160, 25, 50, 14, kButton},
};
// The size is the button column plus margins: 160 + 50 + 7 = 217 wide and 25 + 14 + 7 = 46 high.
constexpr win::DialogTemplate kGray{"Convert To Gray", 0, 0, 217, 46, kDialog, kGrayItems, nullptr, nullptr, kFont, 8};

} // namespace

PICTORIX_RESOURCES(win::Dialog(IDD_CONVERTBW, kBw), win::Dialog(IDD_CONVERTGRAY, kGray));
