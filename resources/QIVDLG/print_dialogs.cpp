// The dialog library's own print dialogs: its older Print Control, Halftone Pattern and Printer Setup, laid out
// as the printing library's, and the texts their shared code reads.
#include <windows.h>

#include "../QIVPRT/print_templates.h"
#include "dlgids.h"

namespace {

using namespace prt;

// Print Control's OK is not the default button here.
struct Variant {
    static constexpr DWORD kControlOkStyle = BS_PUSHBUTTON;
    static constexpr const char* kPrinterDefault = "&User Printer Default";
    static constexpr DWORD kSpinStyle = WS_BORDER;
    static constexpr const char* kThresholdRange = "(0..100%)";
};

constexpr win::StringResource kStrings[] = {
    {IDS_CM, "Cm"},       {IDS_INCH, "Inch"},   {IDS_CM_RANGE, "Cm [0.01.."}, {IDS_INCH_RANGE, "Inch [0.01.."},
    {IDS_ON, "%s on %s"}, {IDS_WIDTH, "Width"}, {IDS_HEIGHT, "Height"},
};

} // namespace

PICTORIX_RESOURCES(win::Dialog(dlg::IDD_DLG_PRINTCONTROL, templates::kControl<Variant>),
                   win::Dialog(dlg::IDD_DLG_HALFTONE, templates::kHalftone<Variant>),
                   win::Dialog(dlg::IDD_DLG_PRINTERSETUP, templates::kSetup), win::Strings(kStrings));
