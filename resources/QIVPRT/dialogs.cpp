// The printing library's dialogs: Print Control, Print Parameter, Halftone Pattern, Printer Setup and the box
// shown while a page is sent.
#include <windows.h>

#include "print_templates.h"

namespace {

using namespace prt;
using namespace prt::templates;

// Supplies the constants that the shared templates kControl and kHalftone take as their parameter
// V, while Printer Setup comes ready-made from the header and the other dialogs are laid out here.
// The values must be compile-time constants because they go into constexpr tables. kSpinStyle is
// 0, so the spin box is just a visible child window and no tab stop. As the type is in an unnamed
// namespace, its instances can't clash with those made from another file's Variant.
struct Variant {
    static constexpr DWORD kControlOkStyle = BS_DEFPUSHBUTTON;
    static constexpr const char* kPrinterDefault = "&Printer Default";
    static constexpr DWORD kSpinStyle = 0;
    static constexpr const char* kThresholdRange = "%[0..100]";
};

// Only the first radio button has WS_GROUP and WS_TABSTOP. The group runs up to the next WS_GROUP,
// on Center Page, and checking one button clears the others within it. A new size choice therefore
// belongs before Center Page; placed after it, it would no longer exclude the rest.
constexpr win::DialogItemTemplate kParamItems[] = {
    {"STATIC", "", IDC_PRINTER, 8, 7, 200, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "Printing &Size", IDC_SIZE_GROUP, 8, 20, 120, 56, kChild | BS_GROUPBOX},
    {"BUTTON", "&Actual Size", PRT_SIZE_ACTUAL, 16, 33, 100, 10, kRadio | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Fit to Pa&ge", PRT_SIZE_FIT, 16, 46, 100, 10, kRadio},
    {"BUTTON", "Pixel to &Dot", PRT_SIZE_PIXELDOT, 16, 59, 100, 10, kRadio},
    {"BUTTON", "C&enter Page", IDC_CENTER, 8, 82, 80, 10, kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&OK", IDOK, 140, 22, 60, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 140, 40, 60, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Pattern...", IDC_PATTERN, 140, 58, 60, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "Cali&brate...", IDC_CALIBRATE, 140, 76, 60, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
// At 208 units wide, the printer line (8 + 200) reaches exactly to the right edge, so narrowing
// the dialog cuts long printer names.
constexpr win::DialogTemplate kParam{"Print Parameter", 0, 0, 208, 100, kStyle, kParamItems, nullptr, nullptr,
                                     "MS Sans Serif",   8};

// The three texts read as one sentence, with the title in the middle; the last has an id as well,
// so its wording can be replaced. Cancel is the default button, so Enter stops the job just as Esc
// does.
constexpr win::DialogItemTemplate kAbortItems[] = {
    {"STATIC", "Sending Image", 0xFFFF, 8, 8, 160, 8, kChild | SS_CENTER},
    {"STATIC", "", IDC_ABORT_TITLE, 8, 20, 160, 8, kChild | SS_CENTER | SS_NOPREFIX},
    {"STATIC", "to printer.", IDC_ABORT_PRINTER, 8, 32, 160, 8, kChild | SS_CENTER | SS_NOPREFIX},
    {"BUTTON", "&Cancel", IDCANCEL, 62, 48, 52, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
};
// Clearing WS_SYSMENU removes the close box and leaves the other style bits as they are; Cancel
// stays the visible way out.
constexpr win::DialogTemplate kAbort{
    "PrintFile", 0, 0, 176, 70, kStyle & ~WS_SYSMENU, kAbortItems, nullptr, nullptr, "MS Sans Serif", 8};

// The curve box is sized to 258 x 258 pixels when the dialog opens.
constexpr win::DialogItemTemplate kCalibrationItems[] = {
    {"QivPrtCurve", "", IDC_CAL_CURVE, 8, 8, 146, 136, kChild | WS_TABSTOP},
    {"STATIC", "Input :", 0xFFFF, 8, 160, 30, 8, kChild | SS_LEFT},
    {"STATIC", "128", IDC_CAL_INPUT, 40, 160, 20, 8, kChild | SS_LEFT},
    {"STATIC", "Output :", 0xFFFF, 70, 160, 32, 8, kChild | SS_LEFT},
    {"STATIC", "128", IDC_CAL_OUTPUT, 104, 160, 20, 8, kChild | SS_LEFT},
    {"STATIC", "Mode :", 0xFFFF, 164, 10, 60, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_CAL_MODE, 164, 20, 70, 40, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"STATIC", "Channel :", 0xFFFF, 164, 38, 60, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_CAL_CHANNEL, 164, 48, 70, 60, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"STATIC", "&Histogram scale :", 0xFFFF, 164, 66, 70, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_CAL_SCALE, 164, 76, 70, 60, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {"BUTTON", "&OK", IDOK, 164, 96, 70, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 164, 114, 70, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "&Default", IDC_CAL_DEFAULT, 164, 132, 70, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {"BUTTON", "G&amma", IDC_CAL_GAMMA, 164, 152, 70, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
// The class QivPrtCurve must be registered first, or the dialog can't be created. The height of
// each combo box includes its opened list: Mode starts at 20 with height 40 and so reaches 60,
// past the Channel box at 48, but only while it is open.
constexpr win::DialogTemplate kCalibration{"Calibration",   0, 0, 242, 176, kStyle, kCalibrationItems, nullptr, nullptr,
                                           "MS Sans Serif", 8};

// The range shown is plain text and is repeated in the MSG_GAMMA message, so a change of the
// limits has to be made in both.
constexpr win::DialogItemTemplate kGammaItems[] = {
    {"STATIC", "&Gamma : ", 0xFFFF, 8, 10, 34, 8, kChild | SS_LEFT},
    {"EDIT", "", IDC_GAMMA_EDIT, 44, 8, 40, 12, kEdit | WS_GROUP},
    {"STATIC", "(0.01..7.99)", 0xFFFF, 88, 10, 50, 8, kChild | SS_LEFT},
    {"BUTTON", "&OK", IDOK, 16, 28, 52, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Cancel", IDCANCEL, 76, 28, 52, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr win::DialogTemplate kGamma{"Gamma", 0, 0, 144, 50, kStyle, kGammaItems, nullptr, nullptr, "MS Sans Serif", 8};

} // namespace

// Naming kControl<Variant> and kHalftone<Variant> here is what instantiates them with this
// library's values.
PICTORIX_RESOURCES(win::Dialog(IDD_CALIBRATION, kCalibration), win::Dialog(IDD_GAMMA, kGamma),
                   win::Dialog(IDD_PRINTCONTROL, kControl<Variant>), win::Dialog(IDD_PRTPARAM, kParam),
                   win::Dialog(IDD_HALFTONE, kHalftone<Variant>), win::Dialog(IDD_PRINTERSETUP, kSetup),
                   win::Dialog(IDD_ABORT, kAbort));
