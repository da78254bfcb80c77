// Resample and Resize: a new pixel size, resolution and physical size, kept consistent by the adjustment
// option (which quantity is typed and which stays fixed) and, when asked, by a fixed width/height ratio.
#include "adjust_ids.h"
#include "library.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>

using namespace adj;

namespace {

constexpr double kCmPerInch = 2.54;
constexpr double kInchPerCm = 0.39370078740157477;
constexpr long kMaxPixels = 16000;

enum Axis { Width = 0, Height = 1 };
enum class Edits { Pixels, Sizes, Dpi };

struct Fields {
    WORD pixels, dpi, size, unitLabel;
};
constexpr std::array<Fields, 2> kFields{{{IDC_RS_WIDTH, IDC_RS_XRES, IDC_RS_WIDTHSIZE, IDC_RS_WIDTHUNIT},
                                         {IDC_RS_HEIGHT, IDC_RS_YRES, IDC_RS_HEIGHTSIZE, IDC_RS_HEIGHTUNIT}}};

struct ResampleWork {
    RESAMPLEPARAM* param = nullptr;
    bool resample = true;
    BYTE adjust = 0, unit = 1;
    bool ratioOn = false;
    std::array<long, 2> pixels{}, dpi{};
    std::array<double, 2> inches{};
    std::array<double, 2> ratio{1, 1};
    std::array<bool, 2> pixelsValid{true, true}, dpiValid{true, true}, sizeValid{true, true}, ratioValid{true, true};
    WORD focus = 0;
    bool busy = false;
};
ResampleWork g_rs;
// Which of the two the next dialog is.
bool g_startResample = true;

Edits EditedBy(BYTE adjust)
{
    return adjust == 1 || adjust == 2 ? Edits::Sizes : adjust == 3 || adjust == 4 ? Edits::Dpi : Edits::Pixels;
}

long Round(double x)
{
    return std::clamp(dlg::RoundToLong(std::min(x, 65535.0), true), 1L, 65535L);
}

// The printed size along an axis from its pixels and resolution.
double Inches(Axis a)
{
    return static_cast<double>(g_rs.pixels[a]) / static_cast<double>(g_rs.dpi[a]);
}

double UnitSize(Axis a)
{
    return g_rs.unit == 0 ? g_rs.inches[a] * kCmPerInch : g_rs.inches[a];
}

void ShowEstimate(HWND dialog)
{
    const std::uint64_t area =
        static_cast<std::uint64_t>(g_rs.pixels[Width]) * static_cast<std::uint64_t>(g_rs.pixels[Height]);
    std::uint64_t kb = 0;
    switch (g_rs.param->bBitsPixel) {
    case 1: kb = area / 8000; break;
    case 4: kb = area / 2000; break;
    case 8: kb = area / 1000; break;
    case 24: kb = area * 3 / 1000; break;
    default: return;
    }
    // The field shows a signed 32-bit number: a larger estimate stays at the largest one.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<LONG>::max());
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_RS_MEMORY, static_cast<LONG>(std::min(kb, kLargest)));
}

bool AllValid()
{
    for (int a = 0; a < 2; ++a)
        if (!g_rs.pixelsValid[a] || !g_rs.dpiValid[a] || !g_rs.sizeValid[a] || !g_rs.ratioValid[a])
            return false;
    return true;
}

void UpdateOk(HWND dialog)
{
    const bool fits = g_rs.pixels[Width] <= kMaxPixels && g_rs.pixels[Height] <= kMaxPixels;
    EnableWindow(GetDlgItem(dialog, IDOK), fits && AllValid());
}

// The two ratio values for the option, in the quantity that the option edits.
void FillRatio(HWND dialog)
{
    const Edits edits = EditedBy(g_rs.adjust);
    const WORD caption = edits == Edits::Pixels  ? IDS_RATIO_PIXEL
                         : edits == Edits::Sizes ? IDS_RATIO_SIZE
                                                 : IDS_RATIO_DPI;
    SetDlgItemText(dialog, IDC_RS_RATIO, dlg::LoadText(caption).c_str());
    for (Axis a : {Width, Height}) {
        g_rs.ratio[a] = edits == Edits::Pixels ? static_cast<double>(g_rs.pixels[a])
                        : edits == Edits::Dpi  ? static_cast<double>(g_rs.dpi[a])
                                               : UnitSize(a);
        g_rs.ratioValid[a] = g_rs.ratio[a] > 0;
    }
    g_rs.busy = true;
    QIV_MISC_SETDLGITEMFLOAT(dialog, IDC_RS_RATIOW, static_cast<float>(g_rs.ratio[Width]), 2);
    QIV_MISC_SETDLGITEMFLOAT(dialog, IDC_RS_RATIOH, static_cast<float>(g_rs.ratio[Height]), 2);
    g_rs.busy = false;
    EnableWindow(GetDlgItem(dialog, IDC_RS_RATIOW), g_rs.ratioOn);
    EnableWindow(GetDlgItem(dialog, IDC_RS_RATIOH), g_rs.ratioOn);
}

// Shows the values of axis a, except in the field being typed into: rewriting that one would put the caret
// back at its start, so the next digit would land in front of the first.
void ShowAxis(HWND dialog, Axis a, WORD typing = 0)
{
    if (kFields[a].pixels != typing)
        QIV_MISC_SETDLGITEMLONG(dialog, kFields[a].pixels, static_cast<LONG>(g_rs.pixels[a]));
    if (kFields[a].dpi != typing)
        QIV_MISC_SETDLGITEMLONG(dialog, kFields[a].dpi, static_cast<LONG>(g_rs.dpi[a]));
    if (kFields[a].size != typing)
        QIV_MISC_SETDLGITEMFLOAT(dialog, kFields[a].size, static_cast<float>(UnitSize(a)), 2);
    g_rs.pixelsValid[a] = g_rs.dpiValid[a] = g_rs.sizeValid[a] = true;
}

void ShowAll(HWND dialog)
{
    g_rs.busy = true;
    const std::string label = dlg::LoadText(static_cast<WORD>(IDS_UNITLABEL_CM + (g_rs.unit ? 1 : 0)));
    for (Axis a : {Width, Height}) {
        ShowAxis(dialog, a);
        SetDlgItemText(dialog, kFields[a].unitLabel, label.c_str());
    }
    g_rs.busy = false;
    ShowEstimate(dialog);
    UpdateOk(dialog);
}

void EnableFields(HWND dialog)
{
    const Edits edits = EditedBy(g_rs.adjust);
    for (const Fields& f : kFields) {
        EnableWindow(GetDlgItem(dialog, f.pixels), edits == Edits::Pixels);
        EnableWindow(GetDlgItem(dialog, f.dpi), edits == Edits::Dpi);
        EnableWindow(GetDlgItem(dialog, f.size), edits == Edits::Sizes);
    }
}

void FromRecord()
{
    const RESAMPLEPARAM& p = *g_rs.param;
    g_rs.pixels = {static_cast<long>(p.dwWidth), static_cast<long>(p.dwHeight)};
    g_rs.dpi = {p.wXResolution ? p.wXResolution : 100, p.wYResolution ? p.wYResolution : 100};
    g_rs.inches = {Inches(Width), Inches(Height)};
}

void OnInit(HWND dialog, RESAMPLEPARAM* param)
{
    QIV_MISC_CENTERDIALOG(dialog);
    const DLGENVI& e = dlg::Current().env;
    g_rs = ResampleWork{};
    g_rs.param = param;
    g_rs.resample = g_startResample;
    g_rs.adjust = g_rs.resample ? e.bResampleAdjust : std::min<BYTE>(e.bResizeAdjust, 1);
    g_rs.unit = g_rs.resample ? e.bResampleUnit : e.bResizeUnit;
    g_rs.ratioOn = (g_rs.resample ? e.wResampleFixedRatio : e.wResizeFixedRatio) != 0;
    if (!g_rs.resample)
        SetWindowText(dialog, dlg::LoadText(IDS_RESIZE).c_str());
    dlg::AddStrings(dialog, IDC_RS_ADJUST, IDS_NEW_ADJUST0, g_rs.resample ? 6 : 2);
    SendDlgItemMessage(dialog, IDC_RS_ADJUST, CB_SETCURSEL, g_rs.adjust, 0);
    dlg::AddStrings(dialog, IDC_RS_UNIT, IDS_UNIT_CM, 2);
    SendDlgItemMessage(dialog, IDC_RS_UNIT, CB_SETCURSEL, g_rs.unit, 0);
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_RS_CURWIDTH, static_cast<LONG>(param->dwWidth));
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_RS_CURHEIGHT, static_cast<LONG>(param->dwHeight));
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_RS_CURXRES, param->wXResolution);
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_RS_CURYRES, param->wYResolution);
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_RS_CURBITS, param->bBitsPixel);
    FromRecord();
    CheckDlgButton(dialog, IDC_RS_RATIO, g_rs.ratioOn);
    ShowAll(dialog);
    EnableFields(dialog);
    FillRatio(dialog);
}

// The value of the option's fixed quantity follows a typed one on axis a.
void Follow(HWND dialog, Axis a)
{
    switch (g_rs.adjust) {
    case 0:
    case 3: g_rs.inches[a] = Inches(a); break;
    case 1:
    case 4: g_rs.pixels[a] = Round(g_rs.inches[a] * static_cast<double>(g_rs.dpi[a])); break;
    case 2:
    case 5: g_rs.dpi[a] = Round(static_cast<double>(g_rs.pixels[a]) / g_rs.inches[a]); break;
    default: break;
    }
    g_rs.busy = true;
    ShowAxis(dialog, a, g_rs.focus);
    g_rs.busy = false;
}

// Sets the quantity the option edits on axis a from a typed value, and with the ratio the other axis too.
void Take(HWND dialog, Axis a, double value)
{
    const Edits edits = EditedBy(g_rs.adjust);
    const auto set = [&](Axis axis, double v) {
        if (edits == Edits::Pixels)
            g_rs.pixels[axis] = std::max(1L, static_cast<long>(v));
        else if (edits == Edits::Dpi)
            g_rs.dpi[axis] = std::max(1L, static_cast<long>(v));
        else
            g_rs.inches[axis] = std::max(0.01, g_rs.unit == 0 ? v * kInchPerCm : v);
        Follow(dialog, axis);
    };
    set(a, value);
    if (g_rs.ratioOn && g_rs.ratio[Width] > 0 && g_rs.ratio[Height] > 0) {
        const Axis other = a == Width ? Height : Width;
        const double v = static_cast<double>(static_cast<long long>(value / g_rs.ratio[a] * g_rs.ratio[other]));
        set(other, edits == Edits::Sizes ? value / g_rs.ratio[a] * g_rs.ratio[other] : v);
    }
    ShowEstimate(dialog);
}

void OnEdit(HWND dialog, WORD id, WORD code)
{
    if (code == EN_SETFOCUS) {
        g_rs.focus = id;
        return;
    }
    if (code == EN_KILLFOCUS) {
        // Leaving an invalid field brings back the record's values.
        if (g_rs.focus == id && !AllValid()) {
            FromRecord();
            ShowAll(dialog);
            FillRatio(dialog);
        }
        g_rs.focus = 0;
        return;
    }
    if (code != EN_CHANGE || g_rs.busy || id != g_rs.focus)
        return;
    const std::string text = dlg::ItemText(dialog, id);
    for (Axis a : {Width, Height}) {
        const bool isCount = id == kFields[a].pixels || id == kFields[a].dpi;
        const bool isSize = id == kFields[a].size;
        const bool isRatio = id == (a == Width ? IDC_RS_RATIOW : IDC_RS_RATIOH);
        if (!isCount && !isSize && !isRatio)
            continue;
        bool& valid = isRatio                   ? g_rs.ratioValid[a]
                      : isSize                  ? g_rs.sizeValid[a]
                      : id == kFields[a].pixels ? g_rs.pixelsValid[a]
                                                : g_rs.dpiValid[a];
        if (text.empty()) {
            valid = false;
        } else if (isCount) {
            long value = 0;
            valid = dlg::ParseInteger(text.c_str(), &value) && value >= 1 && value <= 65535;
            if (!valid)
                dlg::DlgMsgBox(dlg::MSG_INTRANGE, "[1..65535]");
            else
                Take(dialog, a, static_cast<double>(value));
        } else {
            const double value = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : -1;
            valid = value >= 0.0099 && value <= 65535.0;
            if (!valid)
                dlg::DlgMsgBox(dlg::MSG_FLOATRANGE, "[0.01..65535.00]");
            else if (isRatio)
                g_rs.ratio[a] = value;
            else
                Take(dialog, a, value);
        }
        UpdateOk(dialog);
        return;
    }
}

void StoreChoices()
{
    DLGENVI& e = dlg::Current().env;
    if (g_rs.resample) {
        e.bResampleAdjust = g_rs.adjust;
        e.bResampleUnit = g_rs.unit;
        e.wResampleFixedRatio = g_rs.ratioOn;
    } else {
        e.bResizeAdjust = g_rs.adjust;
        e.bResizeUnit = g_rs.unit;
        e.wResizeFixedRatio = g_rs.ratioOn;
    }
}

BOOL OnCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDOK: {
        if (!IsWindowEnabled(GetDlgItem(dialog, IDOK)))
            return TRUE;
        RESAMPLEPARAM& p = *g_rs.param;
        p.dwWidth = static_cast<DWORD>(g_rs.pixels[Width]);
        p.dwHeight = static_cast<DWORD>(g_rs.pixels[Height]);
        p.wXResolution = static_cast<WORD>(g_rs.dpi[Width]);
        p.wYResolution = static_cast<WORD>(g_rs.dpi[Height]);
        p.fWidthInch = static_cast<float>(g_rs.inches[Width]);
        p.fHeightInch = static_cast<float>(g_rs.inches[Height]);
        StoreChoices();
        EndDialog(dialog, 1);
        return TRUE;
    }
    case IDCANCEL:
        StoreChoices();
        EndDialog(dialog, 0);
        return TRUE;
    case IDC_RS_RATIO:
        g_rs.ratioOn = IsDlgButtonChecked(dialog, IDC_RS_RATIO) != 0;
        FillRatio(dialog);
        return TRUE;
    case IDC_RS_ADJUST:
    case IDC_RS_UNIT:
        if (code == CBN_SELCHANGE) {
            const LRESULT sel = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
            if (sel >= 0)
                (id == IDC_RS_ADJUST ? g_rs.adjust : g_rs.unit) = static_cast<BYTE>(sel);
            EnableFields(dialog);
            ShowAll(dialog);
            FillRatio(dialog);
        }
        return TRUE;
    default: OnEdit(dialog, id, code); return TRUE;
    }
}

int Run(HWND owner, RESAMPLEPARAM* param, bool resample)
{
    if (!param)
        return 0;
    g_startResample = resample;
    return DialogBoxParam(dlg::g_instance, MAKEINTRESOURCE(IDD_RESAMPLE), owner, RESAMPLEDLGPROC,
                          reinterpret_cast<LPARAM>(param));
}

} // namespace

extern "C" BOOL RESAMPLEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<RESAMPLEPARAM*>(lParam)); return TRUE;
    case WM_COMMAND: return OnCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" int DLG_RESAMPLE(HWND owner, RESAMPLEPARAM* lpParam)
{
    return Run(owner, lpParam, true);
}

extern "C" int DLG_RESIZE(HWND owner, RESAMPLEPARAM* lpParam)
{
    return Run(owner, lpParam, false);
}
