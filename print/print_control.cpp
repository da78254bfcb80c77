// The Print Control dialog (printed size, unit, centring, halftone and calibration before a print), the Print
// Parameter dialog (the same choices without an image) and the Halftone Pattern dialog.
#include "prt.h"

#include <cstring>

#include "qivmisc.h"

#include <cstdlib>

namespace prt {

namespace {

// Runs the three dialogs modally on working copies held at file level: g_pc for the two size
// dialogs, g_ht for the halftone dialog. A Run function seeds the state, the dialog procedure
// fills the controls from it on WM_INITDIALOG, and WM_COMMAND keeps state and controls in step. OK
// copies the result to the caller's record or references, while Cancel ends with 0 and skips that
// copy. Print Control can open the halftone dialog on top of itself, which is why the two states
// are separate. Sizes stay in inches throughout and are converted just for display and typed
// input.
constexpr float kCmPerInch = 2.54f;

// Rebuilt from these defaults at the start of each run, so nothing from an earlier image or
// printer carries over. The record is borrowed from the caller and must outlive the modal dialog.
struct ControlState {
    PRTPARAM* record = nullptr;
    MHANDLE image = 0;
    bool withImage = false;
    WORD mode = PRT_SIZE_ACTUAL;
    WORD unit = 1;
    WORD center = 0;
    WORD fixedAspect = 1;
    WORD halftone = PRT_HT_DEFAULT;
    // A percentage from 0 to 100. For line art the print engine scales it to the 64 levels of its
    // screen: 50 becomes 50 * 64 / 100 = 32 in each cell.
    WORD threshold = 50;
    HGLOBAL calibration{};
    float gamma = 1.0f;
    PrinterMetrics printer;
    ImageSize size;
    // The fit size doubles as the upper bound for typed values, and the actual size supplies the
    // ratio for fixed proportions.
    Sizes sizes{};
    float width = 0, height = 0; // current, inches
    int editing = 0;             // 0 none, IDC_WIDTH or IDC_HEIGHT
    // Set while the code itself writes to an edit field. Windows sends EN_CHANGE during that
    // write, and OnSizeEdit must not take it for typing.
    bool updating = false;
    // Stays 0 without an image, which makes the "fewer bits" test in InitControl false.
    int storeBits = 0;
};
ControlState g_pc;

// The halftone dialog works on a pair of values handed in.
struct HalftoneState {
    WORD halftone = PRT_HT_DEFAULT;
    WORD threshold = 50;
    bool updating = false;
};
HalftoneState g_ht;

float Shown(float inches)
{
    return g_pc.unit == 0 ? inches * kCmPerInch : inches;
}

void ShowSizes(HWND dlg)
{
    g_pc.updating = true;
    QIV_MISC_SETDLGITEMFLOAT(dlg, IDC_WIDTH, Shown(g_pc.width), 2);
    QIV_MISC_SETDLGITEMFLOAT(dlg, IDC_HEIGHT, Shown(g_pc.height), 2);
    g_pc.updating = false;
    // The text resource supplies the range up to its upper end; the fit size in the chosen unit
    // and the closing bracket are appended here.
    const std::string prefix = LoadText(g_pc.unit == 0 ? IDS_CM_RANGE : IDS_INCH_RANGE);
    char number[64] = {};
    QIV_MISC_FLOATTOASCII(Shown(g_pc.sizes.fitW), number, 2);
    SetDlgItemText(dlg, IDC_WIDTH_RANGE, (prefix + number + "] ").c_str());
    QIV_MISC_FLOATTOASCII(Shown(g_pc.sizes.fitH), number, 2);
    SetDlgItemText(dlg, IDC_HEIGHT_RANGE, (prefix + number + "] ").c_str());
}

// Any mode other than fit and pixel-dot gets the actual size, the user's own mode included. A
// caller that wants to keep a typed size must not come through here.
void SizesForMode(WORD mode)
{
    if (mode == PRT_SIZE_FIT) {
        g_pc.width = g_pc.sizes.fitW;
        g_pc.height = g_pc.sizes.fitH;
    } else if (mode == PRT_SIZE_PIXELDOT) {
        g_pc.width = g_pc.sizes.dotW;
        g_pc.height = g_pc.sizes.dotH;
    } else {
        g_pc.width = g_pc.sizes.actualW;
        g_pc.height = g_pc.sizes.actualH;
    }
}

// A size of the user's own starts from the current one, but never beyond the page: an image larger than the
// page starts at the fit size, which lies inside the ranges the dialog shows.
void StartOther(HWND dlg)
{
    // One side over its bound replaces both: with a fit size of 8 x 6, a current size of 10 x 5
    // becomes 8 x 6. Otherwise the fields already show the right values and are left alone.
    if (g_pc.width > g_pc.sizes.fitW || g_pc.height > g_pc.sizes.fitH) {
        g_pc.width = g_pc.sizes.fitW;
        g_pc.height = g_pc.sizes.fitH;
        ShowSizes(dlg);
    }
}

void EnableOther(HWND dlg, bool on)
{
    for (WORD id : {IDC_WIDTH, IDC_HEIGHT, IDC_ASPECT})
        EnableWindow(GetDlgItem(dlg, id), on);
}

void ShowPrinterLine(HWND dlg, const PRTPARAM& record)
{
    char line[160] = {};
    // The port sits in a fixed-size field, so it is copied by measured length, bounded by the
    // field, and gains a terminator for wsprintf.
    const std::string port(record.szPort, prt::FieldLength(record.szPort, sizeof record.szPort));
    wsprintf(line, LoadText(IDS_ON).c_str(), DeviceName(record).c_str(), port.c_str());
    SetDlgItemText(dlg, IDC_PRINTER, line);
}

BOOL InitControl(HWND dlg)
{
    QIV_MISC_CENTERDIALOG(dlg);
    // Unit and fixed aspect are the user's remembered habits; the other choices come from the
    // record.
    const Remembered& r = Library().remembered;
    PRTPARAM& rec = *g_pc.record;
    g_pc.mode = rec.wSizeMode;
    g_pc.center = rec.bCenter;
    g_pc.halftone = rec.wHalftone;
    g_pc.threshold = rec.wThreshold;
    g_pc.calibration = HGLOBAL{rec.hCalibration};
    g_pc.gamma = rec.fGamma;
    g_pc.unit = r.unit;
    g_pc.fixedAspect = r.fixedAspect;
    g_pc.editing = 0;
    ShowPrinterLine(dlg, rec);
    // The dialog without an image has no range of its own for a typed size, so that mode falls
    // back to actual size before the radio buttons are set.
    if (!g_pc.withImage && g_pc.mode == PRT_SIZE_OTHER)
        g_pc.mode = PRT_SIZE_ACTUAL;
    // The mode values are also the radio button ids and must stay consecutive: this check,
    // CheckRadioButton and the command switch all rely on it.
    if (g_pc.mode < PRT_SIZE_ACTUAL || g_pc.mode > PRT_SIZE_OTHER)
        g_pc.mode = PRT_SIZE_ACTUAL;
    CheckRadioButton(dlg, PRT_SIZE_ACTUAL, g_pc.withImage ? PRT_SIZE_OTHER : PRT_SIZE_PIXELDOT, g_pc.mode);
    if (g_pc.withImage) {
        const HWND unit = GetDlgItem(dlg, IDC_UNIT);
        // The order of these two strings matters: the list index is the unit value, 0 for
        // centimetres and 1 for inches.
        SendMessage(unit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(IDS_CM).c_str()));
        SendMessage(unit, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(IDS_INCH).c_str()));
        SendMessage(unit, CB_SETCURSEL, g_pc.unit, 0);
        EnableOther(dlg, g_pc.mode == PRT_SIZE_OTHER);
        CheckDlgButton(dlg, IDC_ASPECT, g_pc.fixedAspect);
        SendDlgItemMessage(dlg, IDC_WIDTH, EM_LIMITTEXT, 6, 0);
        SendDlgItemMessage(dlg, IDC_HEIGHT, EM_LIMITTEXT, 6, 0);
        // Ending the dialog during initialisation makes RunPrintControl return 0, so the caller
        // sees the same result as a cancel and does not print.
        if (!ReadMetrics(rec, g_pc.printer)) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        IMGHEADEREXT header{};
        if (!g_pc.image || IsFailure(QIV_MMS_GETIMGHEADEREXT(g_pc.image, &header)) || !header.wWidth) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        g_pc.size = SizeOf(header);
        g_pc.storeBits = header.wStoreBits;
        g_pc.sizes = ComputeSizes(g_pc.printer, g_pc.size);
        // A typed size is not kept between runs, so the user's own mode begins with the actual
        // size, and StartOther then brings it inside the page if needed.
        SizesForMode(g_pc.mode == PRT_SIZE_OTHER ? PRT_SIZE_ACTUAL : g_pc.mode);
        ShowSizes(dlg);
        if (g_pc.mode == PRT_SIZE_OTHER)
            StartOther(dlg);
        // Curves have nothing to shape in a black-and-white image.
        EnableWindow(GetDlgItem(dlg, IDC_CALIBRATE), header.wStoreBits != 1);
    } else {
        EnableWindow(GetDlgItem(dlg, IDC_CALIBRATE), TRUE);
    }
    const int bits = g_pc.printer.bits;
    // A pattern has a purpose when the printer has fewer bits than the image: a 4-bit printer
    // qualifies for a 24-bit image but not for a 1-bit one. The library setting decides whether
    // this condition is enforced.
    const bool fewer = (bits == 1 || bits == 3 || bits == 4 || bits == 8) && bits < g_pc.storeBits;
    EnableWindow(GetDlgItem(dlg, IDC_PATTERN), !ThisLibrary().patternNeedsFewerBits || fewer);
    CheckDlgButton(dlg, IDC_CENTER, g_pc.center);
    return TRUE;
}

// A typed width or height: checked, converted to inches, and followed by the other side with a fixed ratio.
void OnSizeEdit(HWND dlg, int id)
{
    char text[16] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    // Input is ignored when the field is empty, when the code is writing, or when the field does
    // not have the focus. An emptied field therefore leaves the last accepted size in place.
    if (!text[0] || g_pc.updating || g_pc.editing != id)
        return;
    const bool isWidth = id == IDC_WIDTH;
    const std::string name = LoadText(isWidth ? IDS_WIDTH : IDS_HEIGHT);
    const float bound = isWidth ? g_pc.sizes.fitW : g_pc.sizes.fitH;
    const HWND ok = GetDlgItem(dlg, IDOK);
    if (!QIV_MISC_CHECKFLOATING(text) || text[0] == '-') {
        RangeMessage(name.c_str(), Shown(bound));
        EnableWindow(ok, FALSE);
        return;
    }
    float value = static_cast<float>(std::atof(text));
    // Converted before the comparison because the bounds are in inches: 21.59 cm is checked as
    // 8.5.
    if (g_pc.unit == 0)
        value *= 1.0f / kCmPerInch;
    if (value > bound) {
        RangeMessage(name.c_str(), Shown(bound));
        EnableWindow(ok, FALSE);
        return;
    }
    (isWidth ? g_pc.width : g_pc.height) = value;
    // The other side follows the proportions of the actual size: with an actual size of 8 x 6, a
    // typed width of 4 gives 4 / 8 * 6 = 3.
    if (IsDlgButtonChecked(dlg, IDC_ASPECT)) {
        const float other =
            isWidth ? value / g_pc.sizes.actualW * g_pc.sizes.actualH : value / g_pc.sizes.actualH * g_pc.sizes.actualW;
        const float otherBound = isWidth ? g_pc.sizes.fitH : g_pc.sizes.fitW;
        // The typed side is already stored here but its partner is not, so OK has to stay disabled
        // until an edit or a preset mode yields a matching pair.
        if (other > otherBound) {
            RangeMessage(LoadText(isWidth ? IDS_HEIGHT : IDS_WIDTH).c_str(), Shown(otherBound));
            EnableWindow(ok, FALSE);
            return;
        }
        (isWidth ? g_pc.height : g_pc.width) = other;
        g_pc.updating = true;
        QIV_MISC_SETDLGITEMFLOAT(dlg, isWidth ? IDC_HEIGHT : IDC_WIDTH, Shown(other), 2);
        g_pc.updating = false;
    }
    // A typed 0 raises no message and just disables OK, so the user can go on to 0.5 undisturbed.
    EnableWindow(ok, g_pc.width > 0.01f && g_pc.height > 0.01f);
}

// Runs on OK alone. The remembered unit and aspect are what InitControl reads the next time.
void WriteBack(PRTPARAM& rec)
{
    Remembered& r = Library().remembered;
    r.unit = g_pc.unit;
    r.fixedAspect = g_pc.fixedAspect;
    r.center = g_pc.center;
    r.sizeMode = g_pc.mode;
    rec.bCenter = g_pc.center;
    rec.wSizeMode = g_pc.mode;
    rec.wHalftone = g_pc.halftone;
    rec.wThreshold = g_pc.threshold;
    rec.fGamma = g_pc.gamma;
    rec.hCalibration = g_pc.calibration.value();
}

BOOL OnControlCommand(HWND dlg, WORD id, WORD code)
{
    switch (id) {
    case PRT_SIZE_ACTUAL:
    case PRT_SIZE_FIT:
    case PRT_SIZE_PIXELDOT:
        g_pc.mode = id;
        if (g_pc.withImage) {
            SizesForMode(id);
            ShowSizes(dlg);
            EnableOther(dlg, false);
            // A rejected entry may have disabled OK; the preset size has just replaced it, so OK
            // is available again.
            EnableWindow(GetDlgItem(dlg, IDOK), TRUE);
        }
        return TRUE;
    case PRT_SIZE_OTHER:
        g_pc.mode = id;
        if (g_pc.withImage)
            StartOther(dlg);
        EnableOther(dlg, true);
        return TRUE;
    case IDC_CENTER: g_pc.center = IsDlgButtonChecked(dlg, IDC_CENTER) ? 1 : 0; return TRUE;
    case IDC_UNIT:
        if (code == CBN_SELCHANGE) {
            // No selection (CB_ERR) counts as inches. The stored sizes do not change with the
            // unit, so redrawing the fields is enough.
            g_pc.unit = static_cast<WORD>(SendDlgItemMessage(dlg, IDC_UNIT, CB_GETCURSEL, 0, 0) == 0 ? 0 : 1);
            ShowSizes(dlg);
        }
        return TRUE;
    case IDC_ASPECT:
        g_pc.fixedAspect = IsDlgButtonChecked(dlg, IDC_ASPECT) ? 1 : 0;
        // Ticking the box keeps the width and recomputes the height; clearing it leaves both sides
        // as they are.
        if (g_pc.fixedAspect) {
            g_pc.height = g_pc.width / g_pc.sizes.actualW * g_pc.sizes.actualH;
            g_pc.updating = true;
            QIV_MISC_SETDLGITEMFLOAT(dlg, IDC_HEIGHT, Shown(g_pc.height), 2);
            g_pc.updating = false;
        }
        return TRUE;
    case IDC_WIDTH:
    case IDC_HEIGHT:
        // Focus tells typing from other changes: OnSizeEdit accepts a change just from the field
        // recorded here.
        if (code == EN_SETFOCUS)
            g_pc.editing = id;
        else if (code == EN_KILLFOCUS)
            g_pc.editing = 0;
        else if (code == EN_CHANGE)
            OnSizeEdit(dlg, id);
        return TRUE;
    case IDC_PATTERN: RunHalftone(dlg, g_pc.halftone, g_pc.threshold); return TRUE;
    case IDC_CALIBRATE: {
        // The block stays locked while the calibration dialog works through the pointer. Without a
        // block the dialog is given null.
        auto* calib = g_pc.calibration ? static_cast<PRTCALIB*>(GlobalLock(g_pc.calibration)) : nullptr;
        RunCalibration(dlg, calib, g_pc.gamma, g_pc.withImage ? g_pc.image : 0);
        if (calib)
            GlobalUnlock(g_pc.calibration);
        return TRUE;
    }
    case IDOK: {
        PRTPARAM& rec = *g_pc.record;
        WriteBack(rec);
        if (g_pc.withImage) {
            // Fit passes no centring, whatever the check box says. Pixel-dot shares the last
            // branch with actual size, so the mode argument is what tells them apart for Place.
            const bool placed =
                g_pc.mode == PRT_SIZE_FIT
                    ? Place(rec, g_pc.printer, g_pc.size, g_pc.mode, g_pc.sizes.fitW, g_pc.sizes.fitH, false)
                : g_pc.mode == PRT_SIZE_OTHER
                    ? Place(rec, g_pc.printer, g_pc.size, g_pc.mode, g_pc.width, g_pc.height, g_pc.center != 0)
                    : Place(rec, g_pc.printer, g_pc.size, g_pc.mode, g_pc.sizes.actualW, g_pc.sizes.actualH,
                            g_pc.center != 0);
            // Empty rectangles mark a failed placement; PrintPage refuses them with a message
            // instead of printing.
            if (!placed)
                rec.rcDest = rec.rcSource = RECT16{};
        } else {
            // There is no image to place yet. QIV_PRT_PRINTMH later has PrintPage compute the
            // rectangles from the mode in the record.
            rec.rcDest = rec.rcSource = RECT16{};
        }
        EndDialog(dlg, 1);
        return TRUE;
    }
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    default: return FALSE;
    }
}

} // namespace

int RunPrintControl(HWND owner, PRTPARAM& record, MHANDLE image)
{
    g_pc = ControlState{};
    g_pc.record = &record;
    g_pc.image = image;
    g_pc.withImage = true;
    const int r =
        DialogBoxParam(Library().instance, MAKEINTRESOURCE(ThisLibrary().printControl), owner, PRINTDLGPROC, 0);
    // DialogBoxParam returns -1 when the dialog cannot be created; that is folded into 0, so
    // callers need to test just for a positive result.
    return r > 0 ? r : 0;
}

int RunPrintParameter(HWND owner, PRTPARAM& record)
{
    g_pc = ControlState{};
    g_pc.record = &record;
    const int r = DialogBoxParam(Library().instance, MAKEINTRESOURCE(IDD_PRTPARAM), owner, PRTPARAMDLGPROC, 0);
    return r > 0 ? r : 0;
}

int RunHalftone(HWND owner, WORD& halftone, WORD& threshold)
{
    g_ht.halftone = halftone;
    g_ht.threshold = threshold;
    const int r =
        DialogBoxParam(Library().instance, MAKEINTRESOURCE(ThisLibrary().halftone), owner, HFPATTERNDLGPROC, 0);
    // The caller's values change on OK only, so a cancelled dialog leaves the Print Control
    // choices untouched.
    if (r == 1) {
        halftone = g_ht.halftone;
        threshold = g_ht.threshold;
    }
    return r > 0 ? r : 0;
}

} // namespace prt

using namespace prt;

BOOL PRINTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return InitControl(hDlg);
    // In this message layout the control id is in wParam and the notification code in the high
    // word of lParam.
    case WM_COMMAND: return OnControlCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

// Print Parameter runs on Print Control's procedure; it keeps an export of its own.
BOOL PRTPARAMDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The shared procedure tells the two dialogs apart by g_pc.withImage, which RunPrintParameter
    // leaves false.
    return PRINTDLGPROC(hDlg, message, wParam, lParam);
}

BOOL HFPATTERNDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        QIV_MISC_CENTERDIALOG(hDlg);
        WORD choice = g_ht.halftone;
        if (choice < PRT_HT_DEFAULT || choice > PRT_HT_ERRDIFF)
            choice = PRT_HT_DEFAULT;
        // The corrected choice is stored as well as shown, so OK without a click returns a valid
        // pattern.
        g_ht.halftone = choice;
        CheckRadioButton(hDlg, PRT_HT_DEFAULT, PRT_HT_ERRDIFF, choice);
        // The working threshold is shown, so a threshold chosen earlier in this print is seen again.
        SendDlgItemMessage(hDlg, IDC_THRESHOLD_SPIN, SPM_SETRANGE, 0, MAKELONG(0, 100));
        SendDlgItemMessage(hDlg, IDC_THRESHOLD_SPIN, SPM_INITPOS, std::min<WORD>(g_ht.threshold, 100), 0);
        SetDlgItemInt(hDlg, IDC_THRESHOLD, std::min<WORD>(g_ht.threshold, 100), FALSE);
        // The engine reads the threshold for line art alone, so its controls are disabled for the
        // other patterns.
        EnableWindow(GetDlgItem(hDlg, IDC_THRESHOLD), choice == PRT_HT_LINEART);
        EnableWindow(GetDlgItem(hDlg, IDC_THRESHOLD_SPIN), choice == PRT_HT_LINEART);
        return TRUE;
    }
    case WM_COMMAND: {
        const WORD id = static_cast<WORD>(wParam);
        const WORD code = HIWORD(lParam);
        if (id >= PRT_HT_DEFAULT && id <= PRT_HT_ERRDIFF) {
            g_ht.halftone = id;
            EnableWindow(GetDlgItem(hDlg, IDC_THRESHOLD), id == PRT_HT_LINEART);
            EnableWindow(GetDlgItem(hDlg, IDC_THRESHOLD_SPIN), id == PRT_HT_LINEART);
            return TRUE;
        }
        if (id == IDC_THRESHOLD_SPIN && code == SPN_CHANGE) {
            g_ht.threshold = static_cast<WORD>(SendDlgItemMessage(hDlg, IDC_THRESHOLD_SPIN, SPM_GETPOS, 0, 0));
            // The flag stops the edit field's EN_CHANGE from being handled as typing and setting
            // the spin button in turn.
            g_ht.updating = true;
            SetDlgItemInt(hDlg, IDC_THRESHOLD, g_ht.threshold, FALSE);
            g_ht.updating = false;
            return TRUE;
        }
        if (id == IDC_THRESHOLD && code == EN_CHANGE && !g_ht.updating) {
            char text[16] = {};
            GetDlgItemText(hDlg, IDC_THRESHOLD, text, sizeof text);
            if (!text[0])
                return TRUE;
            // The previous threshold stays in force after the message, as it does for an empty
            // field.
            if (!QIV_MISC_CHECKINT(text) || text[0] == '-') {
                Message(MSG_NOTINTEGER);
                return TRUE;
            }
            unsigned long v = std::strtoul(text, nullptr, 10);
            // A typed 250 becomes 100 in the state, the field and the spin button; the field is
            // rewritten under the flag so that this handler is not entered again.
            if (v > 100) {
                v = 100;
                g_ht.updating = true;
                SetDlgItemInt(hDlg, IDC_THRESHOLD, 100, FALSE);
                g_ht.updating = false;
            }
            g_ht.threshold = static_cast<WORD>(v);
            SendDlgItemMessage(hDlg, IDC_THRESHOLD_SPIN, SPM_INITPOS, g_ht.threshold, 0);
            return TRUE;
        }
        if (id == IDOK) {
            EndDialog(hDlg, 1);
            return TRUE;
        }
        if (id == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        return FALSE;
    }
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}
