// The conversion option dialogs. They only collect options; the caller then runs the conversion that the
// options select. Each remembers its last accepted settings for the life of the library, shared by all callers.
#include "conversion.h"
#include "dialog_helpers.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

using namespace cvt;

namespace {

// Remembered words of an option dialog: palette radio, dithering or mode radio, pattern, threshold.
struct Settings {
    // Palette and dither hold the control ids of checked radio buttons, not the values of the
    // caller's record; RunOptions converts between the two. A palette of 0 belongs to a dialog
    // without palette radios.
    WORD palette;
    WORD dither;
    WORD pattern;
    WORD threshold;
};

// The values index g_remembered, so the order here and the order of the rows there have to change
// together.
enum Which { Index256, Index16, Gray16, ColorToBw };

std::array<Settings, 4> g_remembered = {{
    {IDC_CVT_PAL884, IDC_CVT_DITHERDIFF, 0, 0},
    {IDC_CVT_PALADAPTIVE16, IDC_CVT_DITHERPAT, 0, 0},
    {0, IDC_CVT_DITHERPAT, 0, 0},
    {0, IDC_CVT_DITHERPAT, 0, 127},
}};
WORD g_cellSize = 2;
// The working copy of the dialog that is open.
Settings g_work{};

// Maps the record's number to a radio id: 0 and 1 have their own, and whatever is larger counts as
// a pattern. RunOptions goes back by subtracting IDC_CVT_DITHERNONE, which needs the three ids to
// be consecutive.
WORD DitherRadio(WORD dither)
{
    return dither == 0 ? IDC_CVT_DITHERNONE : dither == 1 ? IDC_CVT_DITHERDIFF : IDC_CVT_DITHERPAT;
}

void FillPatternList(HWND dialog)
{
    // Emptied first so that the list ends up with just the four names. Their positions serve as
    // pattern numbers, so the entries have to stay in the order in which they are added.
    SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_RESETCONTENT, 0, 0);
    for (WORD i = 0; i < 4; ++i) {
        char name[128] = {};
        LoadString(g_instance, IDS_CVT_PATTERN0 + i, name, sizeof name);
        SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_SETCURSEL, g_work.pattern, 0);
}

WORD SelectedPattern(HWND dialog)
{
    // With nothing selected CB_GETCURSEL yields the negative CB_ERR; the pattern the dialog opened
    // with then stands.
    const LRESULT sel = SendDlgItemMessage(dialog, IDC_CVT_PATTERNLIST, CB_GETCURSEL, 0, 0);
    return sel >= 0 && sel < 4 ? static_cast<WORD>(sel) : g_work.pattern;
}

// Stores the choice, checks the button and enables the pattern list in one step, so that the three
// cannot drift apart. WM_INITDIALOG uses it as well, to show the starting state.
void SetDither(HWND dialog, WORD radio)
{
    g_work.dither = radio;
    CheckRadioButton(dialog, IDC_CVT_DITHERNONE, IDC_CVT_DITHERPAT, radio);
    EnableWindow(GetDlgItem(dialog, IDC_CVT_PATTERNLIST), radio == IDC_CVT_DITHERPAT);
}

// The common procedure of the palette and dithering dialogs; firstPalette..lastPalette are its palette radios.
BOOL PaletteDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, WORD firstPalette, WORD lastPalette)
{
    switch (message) {
    case WM_INITDIALOG:
        // Zero for firstPalette means that the dialog has no palette radios; here and in
        // WM_COMMAND that skips them.
        if (firstPalette)
            CheckRadioButton(dialog, firstPalette, lastPalette, g_work.palette);
        SetDither(dialog, g_work.dither);
        FillPatternList(dialog);
        CenterDialogOnScreen(dialog);
        return TRUE;
    case WM_COMMAND:
        // The pattern is read only here, while palette and dithering were stored at the click.
        // Cancel needs no undoing, as RunOptions copies g_work back only for a result of 1.
        if (wParam == IDOK) {
            g_work.pattern = SelectedPattern(dialog);
            EndDialog(dialog, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        if (firstPalette && wParam >= firstPalette && wParam <= lastPalette) {
            g_work.palette = wParam;
            CheckRadioButton(dialog, firstPalette, lastPalette, wParam);
            return TRUE;
        }
        if (wParam >= IDC_CVT_DITHERNONE && wParam <= IDC_CVT_DITHERPAT) {
            SetDither(dialog, wParam);
            return TRUE;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}

// A whole number with an optional sign, or nothing.
bool ParseNumber(const char* text, long& value)
{
    // strtol skips leading white space and stops at the first character that is no digit. Trailing
    // spaces are passed over, so "12 " gives 12 while "12a" is refused. A number too large for a
    // long arrives as LONG_MAX and still counts as parsed, so the callers limit the value
    // themselves.
    char* end = nullptr;
    if (!*text)
        return false;
    value = std::strtol(text, &end, 10);
    while (end && *end == ' ')
        ++end;
    return end && *end == '\0' && end != text;
}

void SetBwMode(HWND dialog, WORD radio)
{
    // The dithering radio ids double as the modes of this dialog. The threshold controls are
    // enabled for IDC_CVT_DITHERNONE alone, the pattern list for IDC_CVT_DITHERPAT alone.
    g_work.dither = radio;
    CheckRadioButton(dialog, IDC_CVT_DITHERNONE, IDC_CVT_DITHERPAT, radio);
    const bool lineArt = radio == IDC_CVT_DITHERNONE;
    EnableWindow(GetDlgItem(dialog, IDC_CVT_THRESHOLDEDIT), lineArt);
    EnableWindow(GetDlgItem(dialog, IDC_CVT_THRESHOLDSPIN), lineArt);
    EnableWindow(GetDlgItem(dialog, IDC_CVT_PATTERNLIST), radio == IDC_CVT_DITHERPAT);
}

void OnThresholdChanged(HWND dialog)
{
    char text[32] = {};
    GetDlgItemText(dialog, IDC_CVT_THRESHOLDEDIT, text, sizeof text);
    // An emptied field is left alone while the user types.
    if (text[0] == '\0')
        return;
    long value = 0;
    if (!ParseNumber(text, value)) {
        const LRESULT pos = SendDlgItemMessage(dialog, IDC_CVT_THRESHOLDSPIN, SPM_GETPOS, 0, 0);
        SetDlgItemInt(dialog, IDC_CVT_THRESHOLDEDIT, static_cast<UINT>(pos), FALSE);
        return;
    }
    const long limited = std::clamp(value, 0L, 255L);
    // Writing the field raises EN_CHANGE and so runs this function again. Typing 300 writes 255;
    // the second run finds 255 within the limits and writes nothing, which ends the recursion.
    if (limited != value)
        SetDlgItemInt(dialog, IDC_CVT_THRESHOLDEDIT, static_cast<UINT>(limited), FALSE);
    SendDlgItemMessage(dialog, IDC_CVT_THRESHOLDSPIN, SPM_INITPOS, static_cast<WPARAM>(limited), 0);
}

// Runs an option dialog on the caller's record.
int RunOptions(HWND owner, CVTOPTIONS* options, Which which, WORD templateId, DLGPROC proc)
{
    if (!options)
        return 0;
    Settings& remembered = g_remembered[which];
    g_work = remembered;
    // Without bUseLast the record's values replace the remembered ones, with two exceptions: a
    // pattern above 3 is ignored, and the threshold is taken only when wDither is 0. The
    // remembered value stands in those cases.
    if (!options->bUseLast) {
        switch (which) {
        case Index256:
            // Palette numbers 0 to 2 are offsets from IDC_CVT_PAL884, and the write-back below
            // subtracts the same id: 1 becomes IDC_CVT_PAL884 + 1 and returns as 1. A larger
            // number selects the adaptive radio and returns as CVT_PAL_ADAPTIVE.
            g_work.palette =
                options->wPalette <= 2 ? static_cast<WORD>(IDC_CVT_PAL884 + options->wPalette) : IDC_CVT_PALADAPTIVE256;
            g_work.dither = DitherRadio(options->wDither);
            break;
        case Index16:
            g_work.palette = options->wPalette == CVT_PAL_SYSTEM ? IDC_CVT_PALSYSTEM : IDC_CVT_PALADAPTIVE16;
            g_work.dither = DitherRadio(options->wDither);
            break;
        case Gray16: g_work.dither = DitherRadio(options->wDither); break;
        case ColorToBw:
            g_work.dither = DitherRadio(options->wDither);
            if (options->wDither == 0)
                g_work.threshold = options->wThreshold;
            break;
        }
        if (options->wPattern < 4)
            g_work.pattern = options->wPattern;
    }
    // DialogBox returns after the dialog has closed, so g_work serves one dialog at a time. Cancel
    // gives 0 and a failure to open gives another value than 1; both leave the record and the
    // remembered settings untouched.
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(templateId), owner, proc);
    if (result != 1)
        return 0;
    const WORD dither = static_cast<WORD>(g_work.dither - IDC_CVT_DITHERNONE);
    switch (which) {
    case Index256:
        options->wPalette = g_work.palette >= IDC_CVT_PAL884 && g_work.palette <= IDC_CVT_PAL666
                                ? static_cast<WORD>(g_work.palette - IDC_CVT_PAL884)
                                : CVT_PAL_ADAPTIVE;
        options->wDither = dither;
        break;
    case Index16:
        options->wPalette = g_work.palette == IDC_CVT_PALSYSTEM ? CVT_PAL_SYSTEM : CVT_PAL_ADAPTIVE;
        options->wDither = dither;
        break;
    case Gray16: options->wDither = dither; break;
    case ColorToBw:
        options->wDither = dither;
        if (dither == 0)
            options->wThreshold = g_work.threshold;
        break;
    }
    options->wPattern = g_work.pattern;
    remembered = g_work;
    return 1;
}

} // namespace

extern "C" {

BOOL RGB24_TO_INDEX256_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PaletteDialog(hDlg, message, wParam, lParam, IDC_CVT_PAL884, IDC_CVT_PALADAPTIVE256);
}

BOOL RGB24_TO_INDEX16_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PaletteDialog(hDlg, message, wParam, lParam, IDC_CVT_PALSYSTEM, IDC_CVT_PALADAPTIVE16);
}

BOOL GRAY_TO_INDEX16_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PaletteDialog(hDlg, message, wParam, lParam, 0, 0);
}

BOOL COLOR_TO_BW_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // g_work.threshold can exceed 255, from the caller's record or from OK below, while the
        // spin control's range ends at 255; the displayed value is therefore limited.
        SetDlgItemInt(hDlg, IDC_CVT_THRESHOLDEDIT, std::min<UINT>(g_work.threshold, 255), FALSE);
        SendDlgItemMessage(hDlg, IDC_CVT_THRESHOLDSPIN, SPM_SETRANGE, 0, MAKELPARAM(0, 255));
        SendDlgItemMessage(hDlg, IDC_CVT_THRESHOLDSPIN, SPM_SETPOS, std::min<WPARAM>(g_work.threshold, 255), 0);
        SetBwMode(hDlg, g_work.dither);
        FillPatternList(hDlg);
        CenterDialogOnScreen(hDlg);
        return TRUE;
    case WM_COMMAND: {
        // The control id is all of wParam and the notification code is the high word of lParam, as
        // in 16-bit Windows.
        const WORD code = HIWORD(static_cast<DWORD>(lParam));
        if (wParam >= IDC_CVT_DITHERNONE && wParam <= IDC_CVT_DITHERPAT) {
            SetBwMode(hDlg, wParam);
            return TRUE;
        }
        if (wParam == IDOK) {
            g_work.pattern = SelectedPattern(hDlg);
            char text[32] = {};
            GetDlgItemText(hDlg, IDC_CVT_THRESHOLDEDIT, text, sizeof text);
            long value = 0;
            // An emptied field, which OnThresholdChanged lets pass, gives 127 here, as does a
            // negative number. The upper limit keeps the cast from wrapping: 70000 becomes 65535
            // and not 4464.
            g_work.threshold =
                ParseNumber(text, value) && value >= 0 ? static_cast<WORD>(std::min(value, 65535L)) : 127;
            EndDialog(hDlg, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        if (wParam == IDC_CVT_THRESHOLDSPIN && (code == SPN_CHANGE || code == SPN_RELEASE)) {
            const LRESULT pos = SendDlgItemMessage(hDlg, IDC_CVT_THRESHOLDSPIN, SPM_GETPOS, 0, 0);
            SetDlgItemInt(hDlg, IDC_CVT_THRESHOLDEDIT, static_cast<UINT>(pos), FALSE);
            UpdateWindow(GetDlgItem(hDlg, IDC_CVT_THRESHOLDEDIT));
            return TRUE;
        }
        if (wParam == IDC_CVT_THRESHOLDEDIT) {
            if (code == EN_CHANGE) {
                OnThresholdChanged(hDlg);
                return TRUE;
            }
            return FALSE;
        }
        break;
    }
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

BOOL BW_TO_GRAY_DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        for (int c = 1; c <= 16; ++c) {
            char name[16];
            std::snprintf(name, sizeof name, "%dx%d", c, c);
            SendDlgItemMessage(hDlg, IDC_CVT_CELLLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
        }
        // Position n in the list stands for a cell size of n + 1, so the initial size of 2 selects
        // "2x2".
        SendDlgItemMessage(hDlg, IDC_CVT_CELLLIST, CB_SETCURSEL, static_cast<WPARAM>(g_cellSize - 1), 0);
        CenterDialogOnScreen(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            const LRESULT sel = SendDlgItemMessage(hDlg, IDC_CVT_CELLLIST, CB_GETCURSEL, 0, 0);
            if (sel >= 0 && sel < 16)
                g_cellSize = static_cast<WORD>(sel + 1);
            // The cell size itself is the dialog's result, which leaves 0 free to mean cancel.
            EndDialog(hDlg, g_cellSize);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

int QIV_CVT_DLGRGB24TOINDEX8(HWND hwndOwner, CVTOPTIONS* lpOpt)
{
    return RunOptions(hwndOwner, lpOpt, Index256, CVT_DLG_INDEX256, RGB24_TO_INDEX256_DLGPROC);
}

int QIV_CVT_DLGRGB24TOINDEX4(HWND hwndOwner, CVTOPTIONS* lpOpt)
{
    return RunOptions(hwndOwner, lpOpt, Index16, CVT_DLG_INDEX16, RGB24_TO_INDEX16_DLGPROC);
}

int QIV_CVT_DLGGRAYTOINDEX4(HWND hwndOwner, CVTOPTIONS* lpOpt)
{
    return RunOptions(hwndOwner, lpOpt, Gray16, CVT_DLG_GRAY16, GRAY_TO_INDEX16_DLGPROC);
}

int QIV_CVT_DLGCOLORTOBW(HWND hwndOwner, CVTOPTIONS* lpOpt)
{
    return RunOptions(hwndOwner, lpOpt, ColorToBw, CVT_DLG_COLORTOBW, COLOR_TO_BW_DLGPROC);
}

int QIV_CVT_DLGBWTOGRAY(HWND hwndOwner)
{
    return DialogBox(g_instance, MAKEINTRESOURCE(CVT_DLG_BWTOGRAY), hwndOwner, BW_TO_GRAY_DLGPROC);
}

} // extern "C"
