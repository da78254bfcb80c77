// The result, band, file information and About dialogs, and the viewer that shows images.
#include "dialog_names.h"
#include "dialogs.h"
#include "library.h"
#include "messages.h"
#include "platform_services.h"

#include <dialog_helpers.h>
#include <qivjpeg.h>
#include <qivmisc.h>

#include <cstdio>

namespace jpeg {

namespace {

// "integer.fraction" of raw / file: hundredths for the result dialogs, thousandths for the information dialog.
// The integer part is padded with blanks to two places; the fraction keeps its leading zeros, so that 5.05
// reads as 5.05.
std::string RatioText(DWORD raw, DWORD file, bool thousandths)
{
    // An empty text avoids a division by zero when no file size is known.
    if (file == 0)
        return "";
    // For raw = 1000000 and file = 198000 the whole part is 5 and the remainder 10000. In
    // hundredths that is 10000 * 100 / 198000 = 5, shown as " 5.05"; in thousandths it is 50,
    // shown as " 5.050". Further digits are cut off, not rounded. The product is formed in 64 bits
    // because a large remainder times 1000 wouldn't fit in a DWORD.
    const DWORD whole = raw / file;
    const DWORD part =
        static_cast<DWORD>((static_cast<unsigned long long>(raw - whole * file) * (thousandths ? 1000u : 100u)) / file);
    char text[32];
    std::snprintf(text, sizeof text, thousandths ? "%2lu.%03lu" : "%2lu.%02lu", static_cast<unsigned long>(whole),
                  static_cast<unsigned long>(part));
    return text;
}

void SetNumber(HWND dialog, int id, DWORD value)
{
    // Goes through text so that the full DWORD is shown, whatever the width of the integer that
    // SetDlgItemInt takes.
    SetDlgItemText(dialog, id, std::to_string(value).c_str());
}

using ViewerEntry = WORD (*)(HWND, LPCSTR, MHANDLE);

// The display manager's viewer, found once; the codec works without it and then offers no View.
ViewerEntry Viewer()
{
    // The static makes the search run on the first call only. A failure is remembered too, so a
    // viewer that appears later isn't noticed until the library is loaded anew. The module is
    // never freed, which keeps the stored entry valid.
    static const ViewerEntry entry = []() -> ViewerEntry {
        HMODULE module = GetModuleHandle("QIVDSPMS.DLL");
        if (!module)
            module = LoadLibrary("QIVDSPMS.DLL");
        // On 16-bit Windows, LoadLibrary reports an error as a value below 32 and not only as
        // null, so both are checked.
        if (!module || static_cast<WORD>(module) < 32)
            return nullptr;
        return reinterpret_cast<ViewerEntry>(GetProcAddress(module, "QIV_DSP_VIEWAIMAGE"));
    }();
    return entry;
}

} // namespace

std::string ResultRatioText(DWORD raw, DWORD file)
{
    return RatioText(raw, file, false);
}
std::string InfoRatioText(DWORD raw, DWORD file)
{
    return RatioText(raw, file, true);
}

bool ViewerAvailable()
{
    // The dialogs ask this to decide whether their View button is enabled.
    return Viewer() != nullptr;
}

bool ViewImage(HWND owner, MHANDLE image, const char* title)
{
    // Returns false both when there is no viewer and when the viewer itself returns zero.
    const ViewerEntry view = Viewer();
    if (!view)
        return false;
    // The status texts are picked by arithmetic on the method: method 1 gives
    // SequentialCompressing itself and method 2 the id after it. The ids must therefore stay
    // consecutive and in the order of the methods.
    const std::string text = LoadText(msg::SequentialCompressing + Lib().frame.method - 1) + LoadText(msg::CloseView);
    // SendMessage returns only after the status window has handled the message, so the local
    // string outlives its use. Without a status window the text is not shown.
    if (Lib().status)
        SendMessage(Lib().status, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text.c_str()));
    return view(owner, title, image) != 0;
}

bool ShowResultDialog(HWND owner)
{
    // Only a dialog ended with TRUE gives true. The View button ends it with FALSE, and a dialog
    // that couldn't be created also gives false.
    return DialogBox(Lib().instance, MAKEINTRESOURCE(dlg::Result), owner, PHOTODLG) == TRUE;
}

BandChoice AskNextBand(HWND owner, int band)
{
    const int r = DialogBoxParam(Lib().instance, MAKEINTRESOURCE(dlg::Band), owner, PHOTOSDLG, band);
    // PHOTOSDLG ends with 1 for OK, 2 for Cancel and dlg::View for the View button. Anything but 1
    // or dlg::View, a failure to create the dialog included, means Stop, so dlg::View must differ
    // from 1 and 2.
    return r == dlg::View ? BandChoice::View : (r == 1 ? BandChoice::Next : BandChoice::Stop);
}

bool ShowJpegInfoDialog(HWND owner, const char* path)
{
    PlatformServices services;
    // The information is read into the library's shared frame, from which FillInfo takes it, so
    // whatever the frame held before is overwritten. The dialog is opened only if the reading
    // succeeds.
    Lib().frame.file = path;
    if (!ReadJpegInfo(services, Lib().frame))
        return false;
    // The dialog is modal, so `path` remains valid for as long as the dialog procedure can use it.
    DialogBoxParam(Lib().instance, MAKEINTRESOURCE(dlg::Info), owner, INFO2DLGPROC, reinterpret_cast<LPARAM>(path));
    return true;
}

void ShowAboutDialog(HWND owner)
{
    // With too little free memory the dialog is left out; the second argument is passed to the
    // check, and no result reaches the caller.
    if (CheckFreeMemory(kRoomForDialog, true))
        DialogBox(Lib().instance, MAKEINTRESOURCE(dlg::About), owner, ABOUTDLGPROC);
}

} // namespace jpeg

using namespace jpeg;

// Procedure of the result dialog. The figures come from the library's shared state, so the frame's
// raw size and the bytes written must be set before the dialog opens.
extern "C" BOOL PHOTODLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Library& lib = Lib();
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        SetNumber(dialog, dlg::ResultRaw, lib.frame.rawBytes);
        SetNumber(dialog, dlg::ResultFile, lib.bytesWritten);
        SetDlgItemText(dialog, dlg::ResultRatio, ResultRatioText(lib.frame.rawBytes, lib.bytesWritten).c_str());
        // View is disabled for the lossless method even when a viewer is present.
        EnableWindow(GetDlgItem(dialog, dlg::View), lib.frame.method != JPEGMETHOD_LOSSLESS && ViewerAvailable());
        return TRUE;
    case WM_COMMAND:
        if (CloseOnOkOrCancel(dialog, wParam))
            return TRUE;
        // Ends with FALSE, which is how ShowResultDialog's caller can tell View from a plain
        // close.
        if (wParam == dlg::View) {
            EndDialog(dialog, FALSE);
            return TRUE;
        }
        return FALSE;
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}

// Procedure of the dialog between two progressive bands. Its result values are decoded in
// AskNextBand, and the two must be changed together.
extern "C" BOOL PHOTOSDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Library& lib = Lib();
    switch (message) {
    case WM_INITDIALOG: {
        CenterOnScreen(dialog);
        // The band number arrives through DialogBoxParam. The mask keeps it within the 16 entries
        // of the band table.
        const int band = static_cast<int>(lParam) & 15;
        SetNumber(dialog, dlg::ResultRaw, lib.frame.rawBytes);
        SetNumber(dialog, dlg::ResultFile, lib.bytesWritten);
        SetDlgItemText(dialog, dlg::ResultRatio, ResultRatioText(lib.frame.rawBytes, lib.bytesWritten).c_str());
        // Shows the highest position of the band just coded, not the number of bands.
        SetDlgItemInt(dialog, dlg::BandEnd, BandEnd(lib.frame.bands, band), FALSE);
        EnableWindow(GetDlgItem(dialog, dlg::View), ViewerAvailable());
        return TRUE;
    }
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 2); return TRUE;
        case dlg::View: EndDialog(dialog, dlg::View); return TRUE;
        default: return FALSE;
        }
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}

namespace {

// Fills the information dialog from the shared frame. A colour type or method that no branch names
// leaves its fields as the dialog template has them.
void FillInfo(HWND dialog, const char* path)
{
    const Frame& f = Lib().frame;
    const auto text = [dialog](int control, WORD id) { SetDlgItemText(dialog, control, LoadText(id).c_str()); };
    // A sampling factor of 1 gives Sampling0 and a factor of 2 the id after it, so these texts
    // need consecutive ids too.
    const auto sampling = [](int factor) { return static_cast<WORD>(msg::Sampling0 + factor - 1); };
    SetDlgItemText(dialog, dlg::InfoPath, path);
    if (f.color == JPEGCOLOR_GRAY) {
        text(dlg::InfoImageType, msg::GrayscaleColor);
        text(dlg::InfoHSampling, msg::NoSubsampling);
        text(dlg::InfoVSampling, msg::NoSubsampling);
    } else if (f.color == JPEGCOLOR_RGB) {
        text(dlg::InfoImageType, msg::TrueColor);
        text(dlg::InfoHSampling, sampling(f.h));
        text(dlg::InfoVSampling, sampling(f.v));
    }
    // Chosen by the distance from JPEGMETHOD_SEQUENTIAL, as the entropy text below is by the
    // distance from JPEGENTROPY_HUFFMAN.
    text(dlg::InfoCompression, static_cast<WORD>(msg::Method0 + f.method - JPEGMETHOD_SEQUENTIAL));
    if (f.method == JPEGMETHOD_SEQUENTIAL) {
        text(dlg::InfoSpectral, msg::FullSpectrum);
    } else if (f.method == JPEGMETHOD_PROGRESSIVE) {
        char bands[16];
        // Shows the lowest and highest positions in the file, each padded to two places: {0, 5}
        // reads " 0 -  5".
        std::snprintf(bands, sizeof bands, "%2d - %2d", f.bandSummary[0], f.bandSummary[1]);
        SetDlgItemText(dialog, dlg::InfoSpectral, bands);
    } else if (f.method == JPEGMETHOD_LOSSLESS) {
        text(dlg::InfoSpectral, msg::NoSpectralSelection);
    }
    text(dlg::InfoEntropy, static_cast<WORD>(msg::HuffmanCoding + f.entropy - JPEGENTROPY_HUFFMAN));
    SetDlgItemInt(dialog, dlg::InfoWidth, f.width, FALSE);
    SetDlgItemInt(dialog, dlg::InfoHeight, f.height, FALSE);
    // Only the horizontal density is shown.
    SetDlgItemInt(dialog, dlg::InfoResolution, f.xDensity, FALSE);
    SetNumber(dialog, dlg::InfoRaw, f.rawBytes);
    SetNumber(dialog, dlg::InfoFile, f.fileBytes);
    SetDlgItemText(dialog, dlg::InfoRatio, InfoRatioText(f.rawBytes, f.fileBytes).c_str());
}

} // namespace

extern "C" BOOL INFO2DLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        CenterOnScreen(dialog);
        // lParam is the path that ShowJpegInfoDialog passed.
        FillInfo(dialog, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_COMMAND: return CloseOnOkOrCancel(dialog, wParam);
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}

extern "C" BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: CenterOnScreen(dialog); return TRUE;
    case WM_COMMAND: return CloseOnOkOrCancel(dialog, wParam);
    default: return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
    }
}
