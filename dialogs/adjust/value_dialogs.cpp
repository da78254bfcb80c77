// Posterize, Hue & Saturation, Emboss and Mosaic: one or two numbers each, applied to the document through
// the adjustment framework. Posterize and Hue & Saturation preview through the palette; Emboss runs the filter
// module's relief kernels; Mosaic averages squares of pixels.
#include "adjust_framework.h"
#include "adjust_ids.h"
#include "docwindow.h"
#include "filter_module.h"
#include "library.h"
#include "number_field.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <cstdlib>
#include <vector>

using namespace adj;

namespace {

// Runs four modal dialogs that share one pattern: an entry point calls Run, the dialog's procedure
// calls StartAdjust and sets up its number fields, and a command handler passes edits and spins to
// those fields. Preview and OK go to PreviewOrOk together with an apply function, a test for
// changed values and a callback that records them. Posterize and Hue & Saturation build a
// PixelMap, used both by LivePreview and by ApplyMap; Emboss and Mosaic work on the pixels
// themselves. The fields and last-used values are globals common to all four, so each opening must
// set them anew.
constexpr WORD TEXT_POSTERIZE = 5200, TEXT_MOSAIC = 5750, TEXT_EMBOSS = 5800, TEXT_HUE = 5850;

// What the last apply used; starts at values no field produces, so the first apply always runs.
int g_lastA = 0, g_lastB = 0;
// Kept by the library from one opening to the next.
int g_embossDepth = 2;
// The posterize level goes to the settings record instead; these two live in memory only, so a
// freshly loaded library starts from 2 and 8 again.
int g_mosaicSize = 8;

// Only Hue & Saturation uses g_b; the others have a single number in g_a.
NumberField g_a, g_b;

// Step 4 of the framework for a mapping: the palette path for indexed images, the pixel path otherwise. False
// when nothing could be prepared or Escape stopped it.
bool ApplyMap(bool ok, bool preview, WORD label, const PixelMap& map)
{
    AdjustState& s = State();
    if (preview)
        ok ? RestoreViewPalette() : ResetPreviewColors();
    // Set before the target is prepared, so both stand even when that fails. The other apply
    // functions keep the same order.
    s.bApplied = true;
    s.wLabel = label;
    if (!PrepareAdjustTarget())
        return false;
    // With a palette alone to change, the map is applied to the colour table and no pixel is
    // visited.
    if (s.bPaletteOnly) {
        ApplyToColorTable(map);
        return true;
    }
    return ApplyMapping(map);
}

// The same table fills all four places, so each channel is cut to the same levels.
PixelMap Posterize(int levels)
{
    const adjust::LevelTable t = adjust::PosterizeTable(levels);
    return TableMap({t, t, t, t});
}

// Gray values pass unchanged. Both numbers are captured by value, so a finished map does not
// follow later changes of the fields.
PixelMap Hue(int hue, int saturation)
{
    return PixelMap{
        [](BYTE v) { return v; },
        [hue, saturation](BYTE r, BYTE g, BYTE b) { return adjust::AdjustHueSaturation(r, g, b, hue, saturation); },
        nullptr};
}

// ---- Posterize and Hue & Saturation ------------------------------------------------------------------------------

BOOL PosterizeCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_POST_EDIT:
        // The test of the code comes first, so OnEdit runs for real text changes only and not for
        // focus notifications.
        if (code == EN_CHANGE && g_a.OnEdit(dialog))
            LivePreview(Posterize(g_a.value));
        return TRUE;
    case IDC_POST_SPIN:
        if (g_a.OnSpin(dialog, code))
            LivePreview(Posterize(g_a.value));
        return TRUE;
    case IDOK:
    case IDC_POST_PREVIEW: {
        const bool ok = id == IDOK;
        return PreviewOrOk(
            dialog, ok, true, g_a.value != g_lastA, TEXT_POSTERIZE,
            [&] { return ApplyMap(ok, true, UL_POSTERIZE, Posterize(g_a.value)); }, [] { g_lastA = g_a.value; },
            [] { dlg::Current().env.wPosterizeLevels = static_cast<WORD>(g_a.value); });
    }
    case IDCANCEL: return CancelAdjust(dialog, true);
    default: return FALSE;
    }
}

BOOL HueCommand(HWND dialog, WORD id, WORD code)
{
    // The edits and spins only record whether a value changed; the buttons return from inside the
    // switch and never reach the live preview below it.
    bool changed = false;
    switch (id) {
    case IDC_HUE_EDIT: changed = code == EN_CHANGE && g_a.OnEdit(dialog, true); break;
    case IDC_SAT_EDIT: changed = code == EN_CHANGE && g_b.OnEdit(dialog, true); break;
    case IDC_HUE_SPIN: changed = g_a.OnSpin(dialog, code); break;
    case IDC_SAT_SPIN: changed = g_b.OnSpin(dialog, code); break;
    case IDOK:
    case IDC_HUE_PREVIEW: {
        // Gray images have no hue to turn.
        const bool ok = id == IDOK;
        // For a gray image differs is false whatever the fields hold.
        const bool differs = !IsGray(State().infoTarget) && (g_a.value != g_lastA || g_b.value != g_lastB);
        return PreviewOrOk(
            dialog, ok, true, differs, TEXT_HUE, [&] { return ApplyMap(ok, true, UL_HUE, Hue(g_a.value, g_b.value)); },
            [] {
                g_lastA = g_a.value;
                g_lastB = g_b.value;
            });
    }
    case IDCANCEL: return CancelAdjust(dialog, true);
    default: return FALSE;
    }
    // The map is built from both fields whichever one changed, since hue and saturation act
    // together on a colour.
    if (changed)
        LivePreview(Hue(g_a.value, g_b.value));
    return TRUE;
}

// ---- Emboss ------------------------------------------------------------------------------------------------------

void EnableEmboss(HWND dialog)
{
    // Depth 0 has no direction of relief, so there is nothing to preview or confirm.
    EnableWindow(GetDlgItem(dialog, IDOK), g_a.value != 0);
    EnableWindow(GetDlgItem(dialog, IDC_EMB_PREVIEW), g_a.value != 0);
}

// Runs the relief kernels on the prepared target; false when they failed or Escape stopped them.
bool ApplyEmboss(int depth)
{
    AdjustState& s = State();
    s.bApplied = true;
    s.wLabel = UL_EMBOSS;
    if (!PrepareAdjustTarget())
        return false;
    // In rectangle mode the filter gets 0 as its target and works in place; otherwise it writes to
    // the target the framework state owns.
    const bool rect = s.nMode == ADJ_MODE_RECT;
    const MHANDLE target = rect ? 0 : s.ownedTarget.get();
    // The count is 2 only outside rectangle mode and when the state is already marked as changed.
    const WORD applies = s.changed && !rect ? 2 : 1;
    // The size passed is the depth without its sign plus 2, and the sign selects 1 or 2: depth 4
    // gives 6 and 1, depth -4 gives 6 and 2, and the range -6..6 gives sizes 3..8.
    if (!filters::SquareKernelFilter(s.hwndDoc, static_cast<WORD>(std::abs(depth) + 2), depth > 0 ? 1 : 2, s.mhWork,
                                     target, applies, s.hwndStatus)) {
        // An in-place run that stopped has been taken back by the document already.
        if (rect)
            s.changed = false;
        s.ownedTarget.reset();
        // Posted rather than sent: this runs inside the dialog's own OK or Preview command, and
        // the cancel is handled only after that has returned.
        PostMessage(s.dialog, WM_COMMAND, IDCANCEL, 0);
        return false;
    }
    if (!rect) {
        // Ownership moves from ownedTarget to mhTarget, so the handle has one holder at a time.
        s.mhTarget = s.ownedTarget.release();
        s.changed = true;
    }
    return true;
}

BOOL EmbossCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_EMB_EDIT:
        // The depth is chosen with the spin only.
        if (code == EN_SETFOCUS)
            SetFocus(GetDlgItem(dialog, IDC_EMB_SPIN));
        return TRUE;
    case IDC_EMB_SPIN:
        if (g_a.OnSpin(dialog, code))
            EnableEmboss(dialog);
        return TRUE;
    case IDOK:
    case IDC_EMB_PREVIEW: {
        // Checks the depth itself instead of relying on the disabled buttons.
        if (g_a.value == 0)
            return TRUE;
        return PreviewOrOk(
            dialog, id == IDOK, false, g_a.value != g_lastA, TEXT_EMBOSS, [] { return ApplyEmboss(g_a.value); },
            [] { g_lastA = g_a.value; }, [] { g_embossDepth = g_a.value; });
    }
    case IDCANCEL: return CancelAdjust(dialog, false);
    default: return FALSE;
    }
}

// ---- Mosaic ------------------------------------------------------------------------------------------------------

bool ApplyMosaic(int n)
{
    AdjustState& s = State();
    s.bApplied = true;
    s.wLabel = UL_MOSAIC;
    if (!PrepareAdjustTarget())
        return false;
    const int width = WorkWidth(), height = WorkHeight(), bpp = BytesPerPixel();
    std::vector<std::vector<BYTE>> band;
    // A width of 100 with n = 8 makes 12 full blocks and one of 4 pixels; the 12 + 3 = 15 entries
    // hold all 13.
    std::vector<BYTE> averages(static_cast<std::size_t>(width / n + 3) * bpp);
    return ApplyRows(
        [&](int r, std::span<BYTE> target, int from, int to, const BYTE* mask) {
            // The averages are worked out at the first row of a band and reused for the rest. Rows
            // must therefore come in ascending order and start at a multiple of n, or a row would
            // be painted with zeros or another band's averages.
            if (r % n == 0) {
                // The last band may be shorter: with height 100 and n = 8, the one at row 96 has 4
                // rows.
                band.assign(static_cast<std::size_t>(std::min(n, height - r)),
                            std::vector<BYTE>(static_cast<std::size_t>(width) * bpp));
                std::vector<std::span<const BYTE>> rows;
                for (std::size_t i = 0; i < band.size(); ++i) {
                    if (!ReadWorkRow(r + static_cast<int>(i), band[i].data()))
                        return false;
                    // The spans point into band, which keeps its size until the next band begins.
                    rows.emplace_back(band[i]);
                }
                adjust::MosaicAverages(rows, width, bpp, n, averages);
            }
            // With n = 8, x = 16..23 all take entry 2 of the averages.
            for (int x = from; x < to; ++x)
                if (!mask || mask[x - from] != 0)
                    for (int c = 0; c < bpp; ++c)
                        target[static_cast<std::size_t>(x) * bpp + c] =
                            averages[static_cast<std::size_t>(x / n) * bpp + c];
            return true;
        },
        n);
}

BOOL MosaicCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_MOS_EDIT:
        // The result of OnEdit is not needed: the mosaic has no live preview and is computed only
        // by Preview or OK.
        if (code == EN_CHANGE)
            g_a.OnEdit(dialog);
        return TRUE;
    case IDC_MOS_SPIN: g_a.OnSpin(dialog, code); return TRUE;
    case IDOK:
    case IDC_MOS_PREVIEW: {
        return PreviewOrOk(
            dialog, id == IDOK, false, g_a.value != g_lastA, TEXT_MOSAIC, [] { return ApplyMosaic(g_a.value); },
            [] { g_lastA = g_a.value; }, [] { g_mosaicSize = g_a.value; });
    }
    case IDCANCEL: return CancelAdjust(dialog, false);
    default: return FALSE;
    }
}

struct Start {
    HWND hwndDoc;
    HWND hwndStatus;
};

// Blocks until the dialog closes, which keeps the local Start alive for the procedure. The
// dialog's result is dropped and 0 returned in each case.
WORD Run(const char* name, DLGPROC proc, HWND doc, HWND status)
{
    Start start{doc, status};
    DialogBoxParam(dlg::g_instance, name, doc, proc, reinterpret_cast<LPARAM>(&start));
    return 0;
}

// Valid for the lParam of WM_INITDIALOG only; other messages carry something else there.
const Start& StartOf(LPARAM lParam)
{
    return *reinterpret_cast<const Start*>(lParam);
}

} // namespace

extern "C" BOOL POSTERIZEPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        StartAdjust(hDlg, StartOf(lParam).hwndDoc, StartOf(lParam).hwndStatus, true, false);
        g_lastA = -1;
        g_a = NumberField{IDC_POST_EDIT, IDC_POST_SPIN, 2, 64, 0, 0};
        // The stored level may lie outside the field's range, so it is limited to 2..64 before it
        // is shown.
        g_a.value = std::clamp<int>(dlg::Current().env.wPosterizeLevels, 2, 64);
        g_a.Init(hDlg, g_a.value);
        // The remembered level already alters the picture, so it is previewed at once.
        LivePreview(Posterize(g_a.value));
        return TRUE;
    }
    case WM_COMMAND: return PosterizeCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" BOOL HUEPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        StartAdjust(hDlg, StartOf(lParam).hwndDoc, StartOf(lParam).hwndStatus, true, false);
        g_lastA = g_lastB = 500;
        g_a = NumberField{IDC_HUE_EDIT, IDC_HUE_SPIN, -180, 180, 0, -180};
        g_b = NumberField{IDC_SAT_EDIT, IDC_SAT_SPIN, -100, 100, 0, -100};
        // Both start at 0, a turn of 0 and a saturation factor of 1, so no live preview is needed
        // on opening.
        g_a.Init(hDlg, 0);
        g_b.Init(hDlg, 0);
        return TRUE;
    case WM_COMMAND: return HueCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" BOOL EMBOSSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        StartAdjust(hDlg, StartOf(lParam).hwndDoc, StartOf(lParam).hwndStatus, false, false);
        g_lastA = 500;
        g_a = NumberField{IDC_EMB_EDIT, IDC_EMB_SPIN, -6, 6, g_embossDepth, -6};
        g_a.Init(hDlg, g_embossDepth);
        // Must follow the field's setup, because it reads g_a.value; the kept depth can be 0.
        EnableEmboss(hDlg);
        return TRUE;
    case WM_COMMAND: return EmbossCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" BOOL MOSAICPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        StartAdjust(hDlg, StartOf(lParam).hwndDoc, StartOf(lParam).hwndStatus, false, false);
        g_lastA = 0;
        g_a = NumberField{IDC_MOS_EDIT, IDC_MOS_SPIN, 2, 40, g_mosaicSize, 0};
        g_a.Init(hDlg, g_mosaicSize);
        return TRUE;
    case WM_COMMAND: return MosaicCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

// This and the three below differ only in dialog template and procedure. Their 0 does not tell the
// caller whether the dialog was confirmed.
extern "C" WORD POSTERIZE(HWND hwndDoc, HWND hwndStatus)
{
    return Run("DLG_POSTERIZE", POSTERIZEPROC, hwndDoc, hwndStatus);
}
extern "C" WORD DLG_HUE(HWND hwndDoc, HWND hwndStatus)
{
    return Run("HUEDLG", HUEPROC, hwndDoc, hwndStatus);
}
extern "C" WORD DLG_EMBOSS(HWND hwndDoc, HWND hwndStatus)
{
    return Run("EMBOSSDLG", EMBOSSPROC, hwndDoc, hwndStatus);
}
extern "C" WORD DLG_MOSAIC(HWND hwndDoc, HWND hwndStatus)
{
    return Run("MOSAICDLG", MOSAICPROC, hwndDoc, hwndStatus);
}
