// User Defined Filter: a 3 x 3 kernel and a divisor typed by the user, applied through the adjustment
// framework to the floating piece, the selection or the whole image. The kernel confirmed with OK is kept in
// the settings and handed back to the caller.
#include "adjust_framework.h"
#include "adjust_ids.h"
#include "docwindow.h"
#include "library.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace adj;

namespace {

// Runs a modal dialog for nine coefficients and a divisor and filters the target's pixels with
// them. DLG_FILTER opens it; FILTERDLGPROC resets g_uf, fills it from the settings and sends edit
// changes to OnCoefficient and OnDivisor, which keep g_uf in step with the fields. Preview and OK
// both go through OnButton, which checks the range and hands ApplyFilter to PreviewOrOk;
// ApplyFilter then works row by row from g_uf. They all share that one global, so only one such
// dialog can be open at a time.
constexpr WORD TEXT_USERFILTER = 5600;

// last holds the coefficients and, at index 9, the divisor of the last apply, so that OnButton can
// tell new values from a repeat.
struct FilterWork {
    std::array<int, 9> kernel{};
    std::array<int, 9> shown{}; // what each edit held last, brought back after bad input
    int divisor = 1;
    std::array<int, 10> last{};
    std::int16_t** out = nullptr;
    bool writing = false;
};
FilterWork g_uf;

bool DigitsAndMinus(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

// SetDlgItemInt sends EN_CHANGE before it returns, which leads back into the edit handlers. The
// writing flag makes them ignore it; otherwise filling a coefficient would recompute the divisor.
void Write(HWND dialog, WORD id, int value)
{
    g_uf.writing = true;
    SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
    g_uf.writing = false;
}

// The divisor follows the coefficients: their sum, or 1 when that is 0.
void FollowDivisor(HWND dialog)
{
    int sum = 0;
    for (int c : g_uf.kernel)
        sum += c;
    // Nine coefficients of 1 give 9; a centre of 8 with eight neighbours of -1 sums to 0 and gives
    // 1. A divisor typed by hand is replaced at the next coefficient change.
    g_uf.divisor = sum == 0 ? 1 : sum;
    Write(dialog, IDC_UF_DIVISOR, g_uf.divisor);
}

void OnCoefficient(HWND dialog, int k)
{
    const std::string text = dlg::ItemText(dialog, static_cast<WORD>(IDC_UF_FIRST + k));
    // An emptied field leaves the former coefficient in force, so the user can clear it and type a
    // new one.
    if (text.empty() || g_uf.writing)
        return;
    if (!DigitsAndMinus(text)) {
        dlg::DlgMsgBox(dlg::MSG_FILTERRANGE);
        Write(dialog, static_cast<WORD>(IDC_UF_FIRST + k), g_uf.shown[k]);
        return;
    }
    long value = 0;
    // Text of digits and minus signs that still does not parse counts as 0. The limit of 999 is
    // left to OnButton, so half-typed numbers raise no message.
    g_uf.kernel[k] = dlg::ParseInteger(text.c_str(), &value) ? static_cast<int>(std::clamp(value, -32768L, 32767L)) : 0;
    g_uf.shown[k] = g_uf.kernel[k];
    FollowDivisor(dialog);
}

void OnDivisor(HWND dialog)
{
    const std::string text = dlg::ItemText(dialog, IDC_UF_DIVISOR);
    // A lone minus is the start of a negative number, so it is passed over without a message and
    // the former divisor stays.
    if (text.empty() || g_uf.writing || text == "-")
        return;
    long value = 0;
    if (!DigitsAndMinus(text) || !dlg::ParseInteger(text.c_str(), &value) || value < -32767 || value > 32767) {
        dlg::DlgMsgBox(dlg::MSG_SHORTRANGE);
        return;
    }
    // The divisor is never 0.
    if (value == 0) {
        value = 1;
        Write(dialog, IDC_UF_DIVISOR, 1);
    }
    g_uf.divisor = static_cast<int>(value);
}

void FillFromSettings(HWND dialog)
{
    // The settings record is packed: its kernel is copied out rather than read through a pointer.
    std::int16_t values[10];
    std::memcpy(values, dlg::Current().env.anUserFilter, sizeof values);
    for (int k = 0; k < 9; ++k) {
        g_uf.kernel[k] = g_uf.shown[k] = values[k];
        Write(dialog, static_cast<WORD>(IDC_UF_FIRST + k), values[k]);
    }
    // A stored divisor of 0 is read as 1, which keeps the division in the filter defined.
    g_uf.divisor = values[9] ? values[9] : 1;
    Write(dialog, IDC_UF_DIVISOR, g_uf.divisor);
}

bool ApplyFilter()
{
    AdjustState& s = State();
    s.bApplied = true;
    s.wLabel = UL_USERFILTER;
    // Palette-only targets and those stored at 1 bit are reported as done without touching a
    // pixel.
    if (s.bPaletteOnly || s.infoTarget.header.wStoreBits == 1)
        return true;
    if (!PrepareAdjustTarget())
        return false;
    std::array<std::int16_t, 9> kernel{};
    // Nothing is lost in the narrowing: OnButton lets only -999..999 through.
    for (int k = 0; k < 9; ++k)
        kernel[k] = static_cast<std::int16_t>(g_uf.kernel[k]);
    const int width = WorkWidth(), height = WorkHeight(), bpp = BytesPerPixel();
    const std::size_t bytes = static_cast<std::size_t>(width) * bpp;
    std::vector<BYTE> above(bytes + 1), row(bytes + 1), below(bytes + 1), out(bytes + 1);
    // The first and last rows stand in for their missing neighbours: at r = 0 the row above is row
    // 0 itself.
    return ApplyRows([&](int r, std::span<BYTE> target, int from, int to, const BYTE* mask) {
        if (!ReadWorkRow(std::max(r - 1, 0), above.data()) || !ReadWorkRow(r, row.data()) ||
            !ReadWorkRow(std::min(r + 1, height - 1), below.data()))
            return false;
        // The run's own first and last pixels stand in for the neighbours beyond it.
        const std::size_t start = static_cast<std::size_t>(from) * bpp;
        const std::size_t length = static_cast<std::size_t>(to - from) * bpp;
        adjust::UserFilterRun(
            std::span<const BYTE>(above).subspan(start, length), std::span<const BYTE>(row).subspan(start, length),
            std::span<const BYTE>(below).subspan(start, length), to - from, bpp, kernel, g_uf.divisor, out);
        // out and mask count from the start of the run, target from the start of the row. With
        // from = 10, x = 12 and 3 bytes a pixel, bytes 6..8 of out go to bytes 36..38 of target.
        for (int x = from; x < to; ++x)
            if (!mask || mask[x - from] != 0)
                std::copy_n(&out[static_cast<std::size_t>(x - from) * bpp], bpp,
                            &target[static_cast<std::size_t>(x) * bpp]);
        return true;
    });
}

BOOL OnButton(HWND dialog, bool ok)
{
    // Returning here leaves the dialog open with nothing stored or applied. Past this check a
    // divisor that follows the sum is at most 9 x 999 = 8991, so it fits the 16-bit settings.
    for (int c : g_uf.kernel)
        if (c < -999 || c > 999) {
            dlg::DlgMsgBox(dlg::MSG_FILTERRANGE);
            return TRUE;
        }
    std::array<int, 10> values{};
    std::copy(g_uf.kernel.begin(), g_uf.kernel.end(), values.begin());
    values[9] = g_uf.divisor;
    if (ok) {
        DLGENVI& e = dlg::Current().env;
        for (int k = 0; k < 10; ++k)
            e.anUserFilter[k] = static_cast<std::int16_t>(values[k]);
        // The caller gets a pointer into the settings record, not a copy. Both are set before
        // PreviewOrOk runs, so they stand even if the apply then fails.
        if (g_uf.out)
            *g_uf.out = e.anUserFilter;
    }
    const bool differs = values != g_uf.last;
    return PreviewOrOk(
        dialog, ok, false, differs, TEXT_USERFILTER, ApplyFilter, [values] { g_uf.last = values; }, {}, 1);
}

struct Start {
    HWND hwndDoc;
    HWND hwndStatus;
    std::int16_t** out;
};

} // namespace

extern "C" BOOL FILTERDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* start = reinterpret_cast<const Start*>(lParam);
        StartAdjust(hDlg, start->hwndDoc, start->hwndStatus, false, false);
        // The reset also clears out, so the caller's pointer has to be set after it.
        g_uf = FilterWork{};
        g_uf.out = start->out;
        g_uf.last.fill(-1);
        for (int k = 0; k < 9; ++k)
            SendDlgItemMessage(hDlg, IDC_UF_FIRST + k, EM_LIMITTEXT, 4, 0);
        SendDlgItemMessage(hDlg, IDC_UF_DIVISOR, EM_LIMITTEXT, 6, 0);
        FillFromSettings(hDlg);
        return TRUE;
    }
    case WM_COMMAND: {
        const WORD id = static_cast<WORD>(wParam);
        const WORD code = HIWORD(lParam);
        if (id >= IDC_UF_FIRST && id < IDC_UF_FIRST + 9) {
            if (code == EN_CHANGE)
                OnCoefficient(hDlg, id - IDC_UF_FIRST);
            return TRUE;
        }
        switch (id) {
        case IDC_UF_DIVISOR:
            if (code == EN_CHANGE)
                OnDivisor(hDlg);
            return TRUE;
        // Default means the kernel held in the settings, not a built-in one.
        case IDC_UF_DEFAULT: FillFromSettings(hDlg); return TRUE;
        case IDC_UF_PREVIEW: return OnButton(hDlg, false);
        case IDOK: return OnButton(hDlg, true);
        case IDCANCEL:
            CloseAdjust(false, false);
            EndDialog(hDlg, 0);
            return TRUE;
        default: return FALSE;
        }
    }
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" int DLG_FILTER(HWND hwndDoc, std::int16_t** lplpValues, HWND hwndStatus)
{
    // DialogBoxParam returns only once the dialog is closed, so a local can be passed by address.
    Start start{hwndDoc, hwndStatus, lplpValues};
    const int result = DialogBoxParam(dlg::g_instance, MAKEINTRESOURCE(IDD_USERFILTER), hwndDoc, FILTERDLGPROC,
                                      reinterpret_cast<LPARAM>(&start));
    // Cancel (0) and a dialog that could not be created (-1) both come back as 0.
    return result == 1 ? 1 : 0;
}
