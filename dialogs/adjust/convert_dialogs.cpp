// Convert To Black & White (output resolution, method and scale, with the resulting size in inches) and
// Convert To Gray (plain, or a halftone cell size for black-and-white images).
#include "adjust_ids.h"
#include "docwindow.h"
#include "library.h"
#include "qivdlgadj.h"
#include "qivmisc.h"
#include "qivmms.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

using namespace adj;

namespace {

// Working state of the open black-and-white dialog, reset by OnBwInit. The handlers keep scale,
// threshold and the three choices valid here while the user types; OnBwOk alone copies them to the
// settings and to the caller's parameter.
struct BwWork {
    // The caller's structure, not owned; it stays untouched unless OK succeeds.
    CONVERTBWPARAM* param = nullptr;
    // Choices are kept as the ids of their radio buttons; all of them are below 256 and fit a
    // BYTE.
    BYTE resolutionId = IDC_BW_IMAGE, modeId = IDC_BW_LINEART, halftoneId = IDC_BW_ORDER;
    // Threshold is a level from 0 to 255, scale a percentage from 1 to 1000.
    int threshold = 128, scale = 100;
    // The image's size in hundredths of an inch, and the three resolutions offered.
    long width100 = 0, height100 = 0;
    // A printerDpi of 0 means that no default printer could be asked, and its button is then
    // disabled.
    WORD imageDpi = 0, screenDpi = 0, printerDpi = 0;
    // Set while the code itself fills a field. Setting the text sends EN_CHANGE at once, and the
    // handlers would otherwise take it for typing and compute the values again from rounded text.
    bool writing = false;
};
BwWork g_bw;

// Asks the default printer for its horizontal resolution; 0 when there is none or it can't be
// opened.
int PrinterResolution()
{
    char device[64] = "";
    GetProfileString("Windows", "device", "", device, sizeof device);
    std::string text = device;
    // The entry has the form name,driver,port. "Laser,DRV,LPT1:" splits into "Laser", "DRV" and
    // "LPT1:"; with fewer than two commas there is no usable printer.
    const std::size_t first = text.find(',');
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos)
        return 0;
    const std::string name = text.substr(0, first);
    const std::string driver = text.substr(first + 1, second - first - 1);
    const std::string port = text.substr(second + 1);
    // An information context isn't needed here: the device context is asked for one value and
    // deleted at once.
    const HDC dc = CreateDC(driver.c_str(), name.c_str(), port.c_str(), nullptr);
    if (!dc)
        return 0;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    DeleteDC(dc);
    return dpi;
}

// A size at the current scale as inches with two decimals: "%04d" of the hundredths, the point before the last
// two digits and a leading zero of four digits shown as a blank.
std::string SizeText(long hundredths)
{
    // The scale is a percentage, hence the factor 0.01: 850 hundredths at 50 percent give 425,
    // written as "0425", then "04.25", and shown as " 4.25".
    const long value = static_cast<long>(static_cast<double>(g_bw.scale * hundredths) * 0.01);
    char digits[24];
    // Padding to four digits guarantees two digits on each side of the point, so n - 2 is at least
    // 2. A size of 12345 hundredths has five digits and becomes "123.45" with no blank.
    std::snprintf(digits, sizeof digits, "%04ld", std::max(value, 0L));
    const int n = static_cast<int>(std::strlen(digits));
    char text[32];
    std::snprintf(text, sizeof text, "%.*s.%s", n - 2, digits, digits + n - 2);
    if (n == 4 && text[0] == '0')
        text[0] = ' ';
    return text;
}

// Writes both sizes under the writing flag, so that OnSizeText doesn't derive a new scale from
// them.
void ShowSizes(HWND dialog)
{
    g_bw.writing = true;
    SetDlgItemText(dialog, IDC_BW_WIDTH, SizeText(g_bw.width100).c_str());
    SetDlgItemText(dialog, IDC_BW_HEIGHT, SizeText(g_bw.height100).c_str());
    g_bw.writing = false;
}

// Brings field and spin button to the current scale. The sizes aren't updated here, because
// OnSizeText must leave the field being typed in alone.
void ShowScale(HWND dialog)
{
    g_bw.writing = true;
    SetDlgItemInt(dialog, IDC_BW_SCALE, static_cast<UINT>(g_bw.scale), FALSE);
    g_bw.writing = false;
    SendDlgItemMessage(dialog, IDC_BW_SCALESPIN, SPM_INITPOS, static_cast<WPARAM>(g_bw.scale), 0);
}

// The threshold belongs to line art and the four cell shapes to halftone; with diffusion both
// groups are disabled. The loop relies on the shape ids being consecutive, 182 to 185.
void EnableMode(HWND dialog)
{
    const bool lineArt = g_bw.modeId == IDC_BW_LINEART, halftone = g_bw.modeId == IDC_BW_HALFTONE;
    EnableWindow(GetDlgItem(dialog, IDC_BW_THRESHOLD), lineArt);
    EnableWindow(GetDlgItem(dialog, IDC_BW_THRESHOLDSPIN), lineArt);
    for (WORD id = IDC_BW_ORDER; id <= IDC_BW_BOUND; ++id)
        EnableWindow(GetDlgItem(dialog, id), halftone);
}

// The typed choice, IDC_BW_OTHER, has no value of its own here and gets the image's, which
// ShowResolution puts into the field as a starting point.
WORD ResolutionOf(BYTE id)
{
    switch (id) {
    case IDC_BW_SCREEN: return g_bw.screenDpi;
    case IDC_BW_PRINTER: return g_bw.printerDpi;
    default: return g_bw.imageDpi;
    }
}

// The field shows the resolution of the current choice and can be edited just for the typed one.
// Choosing that button again replaces an earlier typed value.
void ShowResolution(HWND dialog)
{
    g_bw.writing = true;
    SetDlgItemInt(dialog, IDC_BW_RESOLUTION, ResolutionOf(g_bw.resolutionId), FALSE);
    g_bw.writing = false;
    EnableWindow(GetDlgItem(dialog, IDC_BW_RESOLUTION), g_bw.resolutionId == IDC_BW_OTHER);
}

// Accepts plain decimal digits: an empty text, a sign, a blank or a point fails. It puts no limit
// on the value, so callers check the range themselves.
bool Digits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Fills the state from the settings, the image, the screen and the printer first, and shows it
// afterwards, since the Show functions read g_bw.
void OnBwInit(HWND dialog, HWND doc, CONVERTBWPARAM* param)
{
    QIV_MISC_CENTERDIALOG(dialog);
    DLGENVI& e = dlg::Current().env;
    g_bw = BwWork{};
    g_bw.param = param;
    g_bw.modeId = e.bBWModeId;
    g_bw.halftoneId = e.bBWHalftoneId;
    // Guards against a remembered value above the largest level.
    g_bw.threshold = std::min<int>(e.wBWThreshold, 255);
    // Unlike the other choices, the scale isn't carried over from the last use: every opening
    // starts at 100 percent.
    e.wBWScale = 100;
    g_bw.scale = 100;
    const HDC screen = GetDC(HWND{});
    g_bw.screenDpi = static_cast<WORD>(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(HWND{}, screen);
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE)), &h);
    // An image without a stored resolution is treated as having the screen's, here and for both
    // sizes below.
    g_bw.imageDpi = h.wXResolution ? h.wXResolution : g_bw.screenDpi;
    const WORD xdpi = h.wXResolution ? h.wXResolution : g_bw.screenDpi;
    const WORD ydpi = h.wYResolution ? h.wYResolution : g_bw.screenDpi;
    // Pixels divided by dots per inch, times 100: 600 pixels at 300 dpi give 200, that is 2.00
    // inches. A resolution of 0 gives size 0, which OnSizeText refuses to calculate with.
    g_bw.width100 = xdpi ? static_cast<long>(static_cast<double>(h.wWidth) / xdpi * 100) : 0;
    g_bw.height100 = ydpi ? static_cast<long>(static_cast<double>(h.wHeight) / ydpi * 100) : 0;
    g_bw.printerDpi = static_cast<WORD>(PrinterResolution());
    g_bw.resolutionId = e.bBWResolutionId;
    // A remembered printer choice can't be kept without a printer; it falls back to the image's
    // resolution before the buttons are checked.
    if (g_bw.printerDpi == 0) {
        EnableWindow(GetDlgItem(dialog, IDC_BW_PRINTER), FALSE);
        if (g_bw.resolutionId == IDC_BW_PRINTER)
            g_bw.resolutionId = IDC_BW_IMAGE;
    }
    CheckRadioButton(dialog, IDC_BW_LINEART, IDC_BW_DIFFUSION, g_bw.modeId);
    CheckRadioButton(dialog, IDC_BW_ORDER, IDC_BW_BOUND, g_bw.halftoneId);
    CheckRadioButton(dialog, IDC_BW_IMAGE, IDC_BW_OTHER, g_bw.resolutionId);
    SendDlgItemMessage(dialog, IDC_BW_RESOLUTION, EM_LIMITTEXT, 6, 0);
    SendDlgItemMessage(dialog, IDC_BW_THRESHOLD, EM_LIMITTEXT, 4, 0);
    SendDlgItemMessage(dialog, IDC_BW_THRESHOLDSPIN, SPM_SETRANGE, 0, MAKELPARAM(0, 255));
    SendDlgItemMessage(dialog, IDC_BW_THRESHOLDSPIN, SPM_INITPOS, static_cast<WPARAM>(g_bw.threshold), 0);
    SetDlgItemInt(dialog, IDC_BW_THRESHOLD, static_cast<UINT>(g_bw.threshold), FALSE);
    SendDlgItemMessage(dialog, IDC_BW_SCALESPIN, SPM_SETRANGE, 0, MAKELPARAM(1, 1000));
    ShowScale(dialog);
    ShowSizes(dialog);
    ShowResolution(dialog);
    EnableMode(dialog);
}

// Follows the typing in the threshold field and keeps the number in g_bw, the field and the spin
// button in step.
void OnThreshold(HWND dialog)
{
    const std::string text = dlg::ItemText(dialog, IDC_BW_THRESHOLD);
    // An empty field is a normal state while typing, so the last valid threshold stays and no
    // message appears.
    if (text.empty() || g_bw.writing)
        return;
    if (!Digits(text)) {
        dlg::DlgMsgBox(dlg::MSG_POSITIVEINT);
        return;
    }
    g_bw.threshold = static_cast<int>(std::min(dlg::ReadInteger(text.c_str()), 255L));
    // Rewrites the field just when its text isn't the plain form of the value: "300" becomes 255
    // and "007" becomes 7. Otherwise the text and the caret stay as the user left them.
    if (std::to_string(g_bw.threshold) != text) {
        g_bw.writing = true;
        SetDlgItemInt(dialog, IDC_BW_THRESHOLD, static_cast<UINT>(g_bw.threshold), FALSE);
        g_bw.writing = false;
    }
    SendDlgItemMessage(dialog, IDC_BW_THRESHOLDSPIN, SPM_INITPOS, static_cast<WPARAM>(g_bw.threshold), 0);
}

void OnScaleText(HWND dialog)
{
    // The focus test lets through what the user types in this field, not changes made from
    // elsewhere.
    if (g_bw.writing || GetFocus() != GetDlgItem(dialog, IDC_BW_SCALE))
        return;
    const std::string text = dlg::ItemText(dialog, IDC_BW_SCALE);
    if (text.empty())
        return;
    if (!Digits(text)) {
        dlg::DlgMsgBox(dlg::MSG_POSITIVEINT);
        return;
    }
    const long value = dlg::ReadInteger(text.c_str());
    // A scale of 0 would make an empty image; it stays at the smallest.
    g_bw.scale = static_cast<int>(std::clamp(value, 1L, 1000L));
    // True when the typed value was outside 1 to 1000: 2000 is shown as 1000. A value within the
    // range leaves the field alone.
    if (value != g_bw.scale)
        ShowScale(dialog);
    SendDlgItemMessage(dialog, IDC_BW_SCALESPIN, SPM_INITPOS, static_cast<WPARAM>(g_bw.scale), 0);
    ShowSizes(dialog);
}

// The reverse of SizeText: derives the scale from a typed width or height, then shows that scale
// and the other size, so the proportions stay as they are.
void OnSizeText(HWND dialog, WORD id)
{
    if (g_bw.writing || GetFocus() != GetDlgItem(dialog, id))
        return;
    const std::string text = dlg::ItemText(dialog, id);
    const long image100 = id == IDC_BW_WIDTH ? g_bw.width100 : g_bw.height100;
    // A size of 0 can't be scaled to anything and would be the divisor below.
    if (text.empty() || image100 <= 0)
        return;
    // Text that isn't a number becomes -1 and is turned down by the second test below.
    const double inches = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : -1.0;
    const long typed100 = static_cast<long>(inches * 100);
    // The fraction is cut off after adding 1, so the scaled size doesn't fall below the typed one:
    // 4.25 typed for an image of 8.50 gives 50 + 1 = 51 percent. A typed 0 gives 1 percent, the
    // smallest scale.
    const long scale = static_cast<long>(static_cast<double>(typed100) / static_cast<double>(image100) * 100 + 1);
    if (scale > 1000) {
        MessageBox(dialog, dlg::LoadText(IDS_TOO_LARGE).c_str(), "", MB_ICONHAND | MB_OK);
        return;
    }
    // Reached with negative input as well, since that gives a scale of 0 or less and passes the
    // upper limit. The scale in g_bw is unchanged after either message.
    if (inches < 0 || scale <= 0) {
        dlg::DlgMsgBox(dlg::MSG_POSITIVEINT);
        return;
    }
    g_bw.scale = static_cast<int>(scale);
    ShowScale(dialog);
    g_bw.writing = true;
    // The field being typed in isn't rewritten, or its text and caret would change under the
    // user's hands.
    const WORD other = id == IDC_BW_WIDTH ? IDC_BW_HEIGHT : IDC_BW_WIDTH;
    SetDlgItemText(dialog, other, SizeText(id == IDC_BW_WIDTH ? g_bw.height100 : g_bw.width100).c_str());
    g_bw.writing = false;
}

// Warns while typing but stores nothing; OnBwOk reads the field again and decides there.
void OnResolutionText(HWND dialog)
{
    if (g_bw.writing || g_bw.resolutionId != IDC_BW_OTHER)
        return;
    const std::string text = dlg::ItemText(dialog, IDC_BW_RESOLUTION);
    if (text.empty())
        return;
    if (!Digits(text))
        dlg::DlgMsgBox(dlg::MSG_POSITIVEINT);
    else if (dlg::ReadInteger(text.c_str()) == 0 || dlg::ReadInteger(text.c_str()) > 65535)
        dlg::DlgMsgBox(dlg::MSG_WORDRANGE);
}

void OnBwOk(HWND dialog)
{
    WORD dpi = ResolutionOf(g_bw.resolutionId);
    if (g_bw.resolutionId == IDC_BW_OTHER) {
        const std::string text = dlg::ItemText(dialog, IDC_BW_RESOLUTION);
        // Empty or non-digit text counts as 0 and fails the same range test as a number that
        // doesn't fit a WORD.
        const long value = Digits(text) ? dlg::ReadInteger(text.c_str()) : 0;
        // Every field must hold a valid value: a resolution of 0 would divide by nothing.
        if (value < 1 || value > 65535) {
            dlg::DlgMsgBox(dlg::MSG_WORDRANGE);
            return;
        }
        dpi = static_cast<WORD>(value);
    }
    DLGENVI& e = dlg::Current().env;
    // Settings and parameter are written after the check, so a refused resolution leaves both as
    // they were and the dialog open.
    e.bBWModeId = g_bw.modeId;
    e.wBWThreshold = static_cast<WORD>(g_bw.threshold);
    e.wBWScale = static_cast<WORD>(g_bw.scale);
    e.bBWHalftoneId = g_bw.halftoneId;
    e.bBWResolutionId = g_bw.resolutionId;
    CONVERTBWPARAM& p = *g_bw.param;
    p.wResolution = dpi;
    // An id other than the first two counts as diffusion.
    p.bMode = g_bw.modeId == IDC_BW_LINEART    ? BWMODE_LINEART
              : g_bw.modeId == IDC_BW_HALFTONE ? BWMODE_HALFTONE
                                               : BWMODE_DIFFUSION;
    p.bThreshold = static_cast<BYTE>(g_bw.threshold);
    // The shape is passed as an offset from the first button: IDC_BW_DOT2 gives 184 - 182 = 2.
    p.bHalftone = static_cast<BYTE>(g_bw.halftoneId - IDC_BW_ORDER);
    p.wScale = static_cast<WORD>(g_bw.scale);
    EndDialog(dialog, 1);
}

BOOL OnBwCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDOK: OnBwOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_BW_LINEART:
    case IDC_BW_HALFTONE:
    case IDC_BW_DIFFUSION:
        g_bw.modeId = static_cast<BYTE>(id);
        CheckRadioButton(dialog, IDC_BW_LINEART, IDC_BW_DIFFUSION, id);
        EnableMode(dialog);
        return TRUE;
    case IDC_BW_IMAGE:
    case IDC_BW_SCREEN:
    case IDC_BW_PRINTER:
    case IDC_BW_OTHER:
        g_bw.resolutionId = static_cast<BYTE>(id);
        CheckRadioButton(dialog, IDC_BW_IMAGE, IDC_BW_OTHER, id);
        ShowResolution(dialog);
        return TRUE;
    case IDC_BW_ORDER:
    case IDC_BW_DOT1:
    case IDC_BW_DOT2:
    case IDC_BW_BOUND:
        g_bw.halftoneId = static_cast<BYTE>(id);
        CheckRadioButton(dialog, IDC_BW_ORDER, IDC_BW_BOUND, id);
        return TRUE;
    case IDC_BW_THRESHOLD:
        if (code == EN_CHANGE)
            OnThreshold(dialog);
        return TRUE;
    case IDC_BW_THRESHOLDSPIN:
        if (code == SPN_CHANGE) {
            g_bw.threshold = static_cast<int>(SendDlgItemMessage(dialog, id, SPM_GETPOS, 0, 0));
            // The spin button is the source here; without the flag, OnThreshold would send the
            // same position back to it.
            g_bw.writing = true;
            SetDlgItemInt(dialog, IDC_BW_THRESHOLD, static_cast<UINT>(g_bw.threshold), FALSE);
            g_bw.writing = false;
        } else if (code == SPN_RELEASE) {
            // Selects the whole text once the spin button is released, so that typing replaces the
            // number.
            SendDlgItemMessage(dialog, IDC_BW_THRESHOLD, EM_SETSEL, 0, MAKELPARAM(0, -1));
        }
        return TRUE;
    case IDC_BW_SCALE:
        if (code == EN_CHANGE)
            OnScaleText(dialog);
        return TRUE;
    case IDC_BW_SCALESPIN:
        if (code == SPN_CHANGE) {
            // Keeps the position within the range that the text handler allows, whatever the
            // control reports.
            g_bw.scale = std::clamp(static_cast<int>(SendDlgItemMessage(dialog, id, SPM_GETPOS, 0, 0)), 1, 1000);
            g_bw.writing = true;
            SetDlgItemInt(dialog, IDC_BW_SCALE, static_cast<UINT>(g_bw.scale), FALSE);
            g_bw.writing = false;
            // The sizes depend on the scale and follow each step of the spin button.
            ShowSizes(dialog);
        }
        return TRUE;
    case IDC_BW_WIDTH:
    case IDC_BW_HEIGHT:
        if (code == EN_CHANGE)
            OnSizeText(dialog, id);
        return TRUE;
    case IDC_BW_RESOLUTION:
        if (code == EN_CHANGE)
            OnResolutionText(dialog);
        return TRUE;
    default: return FALSE;
    }
}

// Hands the arguments to WM_INITDIALOG from the stack of DLG_CONVERTBW; the modal call keeps it
// alive.
struct BwStart {
    HWND doc;
    CONVERTBWPARAM* param;
};

// ---- Convert To Gray ---------------------------------------------------------------------------------------------

struct GrayWork {
    // Reuses two button ids of the black-and-white dialog: IDC_BW_LINEART for plain gray,
    // IDC_BW_HALFTONE for a cell size from the list.
    WORD radio = IDC_BW_LINEART;
    // Position in the pattern list. It is kept while plain gray is chosen, so a return to halftone
    // finds it again.
    int position = 0;
};
GrayWork g_gray;

void OnGrayInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    // Loads consecutive strings until an empty one, so the string table sets the number of
    // patterns. The list must be filled before a position in it can be selected.
    for (WORD id = IDS_GRAY_PATTERN;; ++id) {
        const std::string text = dlg::LoadText(id);
        if (text.empty())
            break;
        SendDlgItemMessage(dialog, IDC_GRAY_LIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    const dlg::Settings& s = dlg::Current();
    // A remembered value other than halftone counts as plain, so one of the two buttons is checked
    // in any case.
    g_gray.radio = s.grayHalftoneRadio == IDC_BW_HALFTONE ? IDC_BW_HALFTONE : IDC_BW_LINEART;
    g_gray.position = s.grayHalftonePos;
    SendDlgItemMessage(dialog, IDC_GRAY_LIST, CB_SETCURSEL, static_cast<WPARAM>(g_gray.position), 0);
    CheckRadioButton(dialog, IDC_BW_LINEART, IDC_BW_HALFTONE, g_gray.radio);
    EnableWindow(GetDlgItem(dialog, IDC_GRAY_LIST), g_gray.radio == IDC_BW_HALFTONE);
}

BOOL OnGrayCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDOK: {
        dlg::Settings& s = dlg::Current();
        s.grayHalftoneRadio = g_gray.radio;
        s.grayHalftonePos = static_cast<BYTE>(g_gray.position);
        // The result carries the choice: 0 for Cancel, 1 for plain gray, and position + 2 for a
        // pattern, so the first pattern gives 2 and the third gives 4.
        EndDialog(dialog, g_gray.radio == IDC_BW_LINEART ? 1 : g_gray.position + 2);
        return TRUE;
    }
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_BW_LINEART:
    case IDC_BW_HALFTONE:
        g_gray.radio = id;
        CheckRadioButton(dialog, IDC_BW_LINEART, IDC_BW_HALFTONE, id);
        EnableWindow(GetDlgItem(dialog, IDC_GRAY_LIST), id == IDC_BW_HALFTONE);
        return TRUE;
    case IDC_GRAY_LIST:
        if (code == CBN_SELCHANGE) {
            const LRESULT sel = SendDlgItemMessage(dialog, IDC_GRAY_LIST, CB_GETCURSEL, 0, 0);
            // The list reports -1 without a selection; the previous position is then kept.
            if (sel >= 0)
                g_gray.position = static_cast<int>(sel);
        }
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

extern "C" BOOL BWDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* start = reinterpret_cast<const BwStart*>(lParam);
        OnBwInit(hDlg, start->doc, start->param);
        return TRUE;
    }
    case WM_COMMAND: return OnBwCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" BOOL GRAYDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnGrayInit(hDlg); return TRUE;
    case WM_COMMAND: return OnGrayCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

// TRUE means that lpParam is filled in. Cancel and a dialog that couldn't be created both give
// FALSE and leave it unchanged.
extern "C" BOOL DLG_CONVERTBW(HWND hwndDoc, CONVERTBWPARAM* lpParam, HWND)
{
    if (!lpParam)
        return FALSE;
    BwStart start{hwndDoc, lpParam};
    return DialogBoxParam(dlg::g_instance, MAKEINTRESOURCE(IDD_CONVERTBW), hwndDoc, BWDLGPROC,
                          reinterpret_cast<LPARAM>(&start)) == 1;
}

extern "C" WORD DLG_CONVERTGRAY(HWND hwndDoc, HWND)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE)), &h);
    // Cell sizes make sense for one-bit images alone; other images get the answer for plain gray
    // without a dialog.
    if (h.wBitsPixel != 1)
        return 1;
    const int result = DialogBoxParam(dlg::g_instance, MAKEINTRESOURCE(IDD_CONVERTGRAY), hwndDoc, GRAYDLGPROC, 0);
    // A failed dialog returns -1, which as a WORD would look like pattern 65533; it is reported as
    // Cancel instead.
    return static_cast<WORD>(result > 0 ? result : 0);
}
