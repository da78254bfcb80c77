// The dialog library's own print dialogs: Print Control, Halftone Pattern and Printer Setup on the caller's print
// parameter record. They are the printing library's dialogs, built in from its sources, with this library's
// templates, messages and remembered settings, and with the Edit Color Map dialog behind Calibrate.
#include "dlgids.h"
#include "library.h"
#include "prt.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

namespace {

// The document and status window of the Print Control dialog that runs, for Calibrate.
HWND g_document{};
HWND g_status{};

} // namespace

namespace prt {

const Flavour& ThisLibrary()
{
    static constexpr Flavour flavour{
        dlg::IDD_DLG_PRINTCONTROL, dlg::IDD_DLG_HALFTONE, dlg::IDD_DLG_PRINTERSETUP, true, CALIB_ALL, false, true};
    return flavour;
}

State& Library()
{
    static State state = [] {
        State s;
        s.instance = dlg::g_instance;
        return s;
    }();
    state.instance = dlg::g_instance;
    return state;
}

std::string LoadText(WORD id)
{
    char text[256] = {};
    LoadString(dlg::g_instance, id, text, sizeof text);
    return text;
}

int Message(WORD id, LPCSTR)
{
    switch (id) {
    case MSG_NOTINTEGER: return dlg::DlgMsgBox(dlg::MSG_POSITIVEINT);
    case MSG_NOMEMORY: return dlg::DlgMsgBox(dlg::MSG_NOMEMORY);
    case MSG_TOOMANY: return dlg::DlgMsgBox(dlg::MSG_TOOMANYPRINTERS);
    case MSG_NOPRINTER: return dlg::DlgMsgBox(dlg::MSG_NOPRINTER);
    case MSG_CANNOTPRINT: return dlg::DlgMsgBox(dlg::MSG_CANNOTPRINT);
    // A driver that cannot be loaded or has no set-up leaves the record as it was, silently.
    default: return 0;
    }
}

int RangeMessage(LPCSTR field, float bound)
{
    char number[64] = {};
    QIV_MISC_FLOATTOASCII(bound, number, 2);
    const bool width = LoadText(IDS_WIDTH) == field;
    const std::string name = LoadText(width ? dlg::IDS_PRINT_WIDTH : dlg::IDS_PRINT_HEIGHT);
    return dlg::DlgMsgBox(dlg::MSG_NAMEDFLOATRANGE, name.c_str(), "[0.01..", static_cast<LPCSTR>(number));
}

bool EntryCheck()
{
    return true;
}

// The library's dialogs have no busy period of their own.
BusyScope::BusyScope() : held_(true) {}
BusyScope::~BusyScope() = default;

int RunCalibration(HWND, PRTCALIB* calib, float& gamma, MHANDLE image)
{
    IMGHEADEREXT header{};
    const bool known = image && !IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header));
    if (known && ((header.wFlags & IMGF_GRAY) || header.wStoreBits == 24) && calib) {
        DLG_COLORMAP(g_document, COLORMAP_CALIBRATION, calib, g_status);
        return 1;
    }
    // Otherwise the curves do not apply and the editor sets the print gamma alone.
    float& remembered = Library().remembered.gamma;
    DLG_COLORMAP(g_document, COLORMAP_PRINTGAMMA, &remembered, g_status);
    gamma = remembered;
    return 1;
}

} // namespace prt

int DLG_PRINT(HWND hwndDoc, PRTPARAM* lpPrt, HWND hwndStatus)
{
    if (!lpPrt)
        return 0;
    g_document = hwndDoc;
    g_status = hwndStatus;
    prt::Library().remembered.gamma = lpPrt->fGamma;
    const auto image = static_cast<MHANDLE>(GetWindowLong(hwndDoc, 2));
    const int r = prt::RunPrintControl(hwndDoc, *lpPrt, image);
    g_document = g_status = HWND{};
    return r;
}

HGLOBAL DLG_PRINTER_SETUP(HWND owner, DWORD dwInit)
{
    return prt::RunPrinterSetup(owner, dwInit);
}

BOOL PRINTERSETUPPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PRINTERSETUPDLGPROC(hDlg, message, wParam, lParam);
}
