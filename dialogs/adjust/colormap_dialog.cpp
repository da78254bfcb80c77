// Edit Color Map: transfer curves for all channels together or for red, green and blue, shaped by dragging six
// points of a piecewise-linear curve or by drawing freehand, over the image's histogram, with a live palette
// preview, applied as level tables. The same dialog edits a printer calibration block (mode 1) and asks for the
// print gamma (mode 2) without touching the document.
#include "adjust_framework.h"
#include "adjust_ids.h"
#include "docwindow.h"
#include "library.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace adj;
using adjust::LevelTable;

namespace {

// Text id that OnButton passes to PreviewOrOk as the status text of a Preview.
constexpr WORD TEXT_COLORMAP = 5150;
// Stored in wChannel in place of a channel, 0 to 3, when WriteCalibration finds that the curves
// change nothing.
constexpr WORD CALIB_NONE = 4;

// The plot's frame: the plot inside a one-pixel frame, with one more blank column and row before the far side.
constexpr int kBox = adjust::kPlotSize + 3;
// Histogram bars stand on the row above the plot's bottom, at most up to its top.
constexpr int kBarBottom = adjust::kPlotSize - 1, kTallestBar = adjust::kPlotSize - 1;

// The printer calibration block: the channel, then the ALL, RED, GREEN and BLUE curves.
#pragma pack(push, 1)
struct Calibration {
    // 0 for all channels together, 1 to 3 for red, green and blue, the same numbering as
    // MapWork::channel.
    WORD wChannel;
    // Output level for each input level, stored right way up; the traces hold the same curves
    // upside down, as plot rows.
    WORD curves[adjust::kChannels][256];
};
#pragma pack(pop)
// One WORD of 2 bytes plus 4 curves of 256 WORDs, 2048 bytes, makes 2050. The caller hands the
// block over as a bare pointer, so its layout must not shift.
static_assert(sizeof(Calibration) == 2050);

// Working state of the open dialog, replaced as a whole by OnInit. Mouse and list handlers change
// the curves, ComputeTables derives the level tables from them, and the preview, the apply and the
// calibration block all read those tables. The Gamma sub-dialog reads the mode from here too.
struct MapWork {
    WORD mode = COLORMAP_DOCUMENT;
    // The caller's memory, not owned: a Calibration or a float depending on mode. It may be null,
    // and then nothing is written.
    void* result = nullptr;
    // Equals the position in the channel list. While it is 0, an edit is written to all four
    // curves, otherwise to the selected one.
    int channel = 0;
    WORD curveMode = IDC_CM_PIECEWISE;
    // Both forms of each curve exist side by side and curveMode says which one counts. Both use
    // plot coordinates, where y grows downwards, so the output is kPlotSize - y.
    std::array<adjust::Piecewise, adjust::kChannels> points{};
    // Indexed by plot column from 1; drawing, tracing and loading a calibration leave index 0
    // alone.
    std::array<adjust::Trace, adjust::kChannels> traces{};
    std::array<LevelTable, adjust::kChannels> tables{};
    // Tables of the last completed apply, compared in OnButton to skip an apply that would change
    // nothing.
    std::array<std::array<int, 256>, adjust::kChannels> last{};
    int factor = 1;
    // Index of the handle being dragged; 0 means none, so the first point can't be a handle.
    int dragging = 0;
    bool tracing = false;
    // Column of the previous trace position, kept within 1 .. kPlotSize so that OnMove can index
    // the traces with it.
    int lastX = 0;
    // Top left corner of the plot's frame in client coordinates, the base for both drawing and
    // mouse positions.
    POINT origin{};
    // Bar heights in pixels with the scale factor already applied, so a new factor needs
    // ComputeBars again.
    std::array<std::array<int, 256>, adjust::kChannels> bars{};
};
MapWork g_cm;

// The gamma the Gamma sub-dialog accepted last, kept while the library is loaded.
float g_acceptedGamma = 1.0f;
// The accepted text as it was typed, shown again at the next opening; it changes together with
// g_acceptedGamma.
std::string g_gammaText = "1.00";

// Has to run after a curve or the curve mode changes and before Map or WriteCalibration, which
// look at the tables and not at the curves.
void ComputeTables()
{
    for (int c = 0; c < adjust::kChannels; ++c)
        g_cm.tables[c] = g_cm.curveMode == IDC_CM_TRACE ? adjust::TraceTable(g_cm.traces[c])
                                                        : adjust::PiecewiseTable(g_cm.points[c]);
}

PixelMap Map()
{
    return TableMap(g_cm.tables);
}

// Scales each channel by its own highest count, so that its most frequent level reaches
// kHistogramHeight before the factor is applied. Needs the histogram that StartAdjust counted.
void ComputeBars()
{
    const Histogram& h = State().histogram;
    for (int c = 0; c < adjust::kChannels; ++c) {
        const std::uint32_t most = *std::max_element(h[c].begin(), h[c].end());
        for (int i = 0; i < 256; ++i) {
            // The product is formed in 64 bits because a large count times the height can exceed
            // 32. An empty channel has a highest count of 0 and gets no bars instead of a division
            // by zero. With a highest count of 1000, a count of 500 gives half the height.
            const int base =
                most ? static_cast<int>(static_cast<std::uint64_t>(h[c][i]) * adjust::kHistogramHeight / most) : 0;
            g_cm.bars[c][i] = std::min(base * g_cm.factor, kTallestBar);
        }
    }
}

// Paints frame, bars, curve and handles in this order, so that the curve stays visible over the
// bars and the handles over the curve.
void Draw(HDC dc)
{
    const POINT o = g_cm.origin;
    const int c = g_cm.channel;
    const HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(WHITE_BRUSH)));
    const HPEN oldPen = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
    // Rectangle leaves out its right and bottom edge, so the far side of the frame lies at offset
    // kBox - 1.
    Rectangle(dc, o.x, o.y, o.x + kBox, o.y + kBox);
    const HPEN bar = CreatePen(PS_SOLID, 1, adjust::kChannelPens[c]);
    SelectObject(dc, bar);
    for (int i = 0; i < 256; ++i)
        if (g_cm.bars[c][i] > 0) {
            // Level i stands in column i + 1, since column 0 is the frame. LineTo doesn't draw its
            // end point, so a bar of height 3 covers exactly three rows, from kBarBottom upwards.
            MoveToEx(dc, o.x + i + 1, o.y + kBarBottom, nullptr);
            LineTo(dc, o.x + i + 1, o.y + kBarBottom - g_cm.bars[c][i]);
        }
    // The bar pen must be out of the device context before it is deleted; GDI doesn't delete a pen
    // that is still selected.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(bar);
    if (g_cm.curveMode == IDC_CM_TRACE) {
        MoveToEx(dc, o.x + 1, o.y + g_cm.traces[c][1], nullptr);
        for (int x = 2; x <= adjust::kPlotSize; ++x)
            LineTo(dc, o.x + x, o.y + g_cm.traces[c][x]);
    } else {
        const adjust::Piecewise& p = g_cm.points[c];
        MoveToEx(dc, o.x + p[0].x, o.y + p[0].y, nullptr);
        for (int k = 1; k < adjust::kCurvePoints; ++k) {
            // Two points in the same column form a jump. The pen moves without drawing, so no
            // vertical line appears there.
            if (p[k].x == p[k - 1].x)
                MoveToEx(dc, o.x + p[k].x, o.y + p[k].y, nullptr);
            else
                LineTo(dc, o.x + p[k].x, o.y + p[k].y);
        }
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // The handles are cut at the frame.
        constexpr int reach = adjust::kHandleReach, inside = kBox - 1;
        for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle; ++k)
            Rectangle(dc, o.x + std::max(p[k].x - reach, 1), o.y + std::max(p[k].y - reach, 1),
                      o.x + std::min(p[k].x + reach + 1, inside), o.y + std::min(p[k].y + reach + 1, inside));
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

// Invalidates the plot alone, so the dialog's controls don't flicker while a point is dragged.
void Redraw(HWND dialog)
{
    const RECT box{g_cm.origin.x, g_cm.origin.y, g_cm.origin.x + kBox, g_cm.origin.y + kBox};
    InvalidateRect(dialog, &box, TRUE);
}

// The plot point of a mouse position, or false outside the plot area.
bool PlotPoint(LPARAM lParam, int& x, int& y, bool limit)
{
    // The coordinates are signed: with the mouse captured, a position left of or above the window
    // is negative. Without the cast, -16 would be read as 65520.
    x = static_cast<std::int16_t>(LOWORD(lParam)) - g_cm.origin.x;
    y = static_cast<std::int16_t>(HIWORD(lParam)) - g_cm.origin.y;
    constexpr int last = adjust::kPlotSize;
    const bool inside = x >= 1 && x <= last && y >= 1 && y <= last;
    // The limit moves the point to the nearest plot edge, but the return value still tells whether
    // the mouse itself was inside.
    if (limit) {
        x = std::clamp(x, 1, last);
        y = std::clamp(y, 1, last);
    }
    return inside;
}

// Common end of a curve edit: tables first, since the preview is built from them. A calibration or
// print gamma has no document behind it and gets no preview.
void Changed(HWND dialog)
{
    ComputeTables();
    Redraw(dialog);
    if (g_cm.mode == COLORMAP_DOCUMENT)
        LivePreview(Map());
}

void OnPress(HWND dialog, LPARAM lParam)
{
    int x = 0, y = 0;
    if (g_cm.curveMode == IDC_CM_PIECEWISE) {
        PlotPoint(lParam, x, y, false);
        const adjust::Piecewise& p = g_cm.points[g_cm.channel];
        constexpr int reach = adjust::kHandleReach;
        // Tests the square drawn around each handle. Where handles overlap, the one with the
        // lowest index is taken. A press moves nothing yet; the point follows with the first mouse
        // move.
        for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle; ++k)
            if (x >= p[k].x - reach && x <= p[k].x + reach && y >= p[k].y - reach && y <= p[k].y + reach) {
                g_cm.dragging = k;
                SetCapture(dialog);
                return;
            }
        return;
    }
    // In freehand mode, a press outside the plot starts no stroke.
    if (!PlotPoint(lParam, x, y, false))
        return;
    // With all channels selected, the loop runs over curves 0 to 3, so the separate colours follow
    // the common curve; with green it runs over curve 2 alone.
    for (int c = g_cm.channel; c <= (g_cm.channel == 0 ? 3 : g_cm.channel); ++c)
        g_cm.traces[c][x] = static_cast<std::int16_t>(y);
    g_cm.tracing = true;
    g_cm.lastX = x;
    // The capture keeps moves and the button release coming to the dialog when the mouse leaves it
    // during the stroke.
    SetCapture(dialog);
    Changed(dialog);
}

void OnMove(HWND dialog, LPARAM lParam)
{
    int x = 0, y = 0;
    if (PlotPoint(lParam, x, y, false)) {
        // The fields follow the mouse even without a button held. Rows count downwards, so the
        // output is turned over: the bottom row, y = kPlotSize, shows 0.
        QIV_MISC_SETDLGITEMLONG(dialog, IDC_CM_INPUT, x);
        QIV_MISC_SETDLGITEMLONG(dialog, IDC_CM_OUTPUT, adjust::kPlotSize - y);
    }
    // Second call, now limited: a drag that goes past the edge continues along the edge and keeps
    // the array indices valid.
    PlotPoint(lParam, x, y, true);
    const int last = g_cm.channel == 0 ? 3 : g_cm.channel;
    if (g_cm.dragging) {
        const int k = g_cm.dragging;
        adjust::Piecewise& p = g_cm.points[g_cm.channel];
        // A handle can't pass its neighbours, which keeps the points ordered by column. It may
        // share a column with one, which makes a jump in the curve.
        const int px = std::clamp<int>(x, p[k - 1].x, p[k + 1].x);
        for (int c = g_cm.channel; c <= last; ++c)
            g_cm.points[c][k] = adjust::PlotPoint{static_cast<std::int16_t>(px), static_cast<std::int16_t>(y)};
        Changed(dialog);
    } else if (g_cm.tracing) {
        // Mouse messages skip columns in a quick stroke, so the whole gap takes the new row: from
        // column 10 to 14 at row 40, columns 10 to 14 all become 40.
        for (int c = g_cm.channel; c <= last; ++c)
            for (int xi = std::min(x, g_cm.lastX); xi <= std::max(x, g_cm.lastX); ++xi)
                g_cm.traces[c][xi] = static_cast<std::int16_t>(y);
        g_cm.lastX = x;
        Changed(dialog);
    }
}

// Resets all four channels in both forms, whichever channel is shown. The tables stay as they were
// until the caller computes them.
void Defaults()
{
    for (int c = 0; c < adjust::kChannels; ++c) {
        g_cm.points[c] = adjust::InitialPiecewise();
        g_cm.traces[c] = adjust::IdentityTrace();
    }
}

// Switching the mode converts the curves of the channels being edited, so that the curve shown is applied.
void SwitchMode(HWND dialog, WORD mode)
{
    if (mode == g_cm.curveMode)
        return;
    const int last = g_cm.channel == 0 ? 3 : g_cm.channel;
    for (int c = g_cm.channel; c <= last; ++c) {
        // To freehand, the whole piecewise curve is sampled. Back to piecewise, the handles keep
        // their columns and take the traced row there, so the shape between them is lost, and the
        // two end points stay as they are.
        if (mode == IDC_CM_TRACE) {
            g_cm.traces[c] = adjust::TraceOf(g_cm.points[c]);
        } else {
            for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle; ++k)
                g_cm.points[c][k].y = g_cm.traces[c][g_cm.points[c][k].x];
        }
    }
    g_cm.curveMode = mode;
    Changed(dialog);
}

// True when a valid gamma was accepted, which is then in g_acceptedGamma. Cancel, a rejected value
// and a dialog that couldn't open all count as false.
bool AskGamma(HWND owner)
{
    return DialogBoxParam(dlg::g_instance, "DLG_CM_GAMMA", owner, CMGAMMAPROC, 0) == 1;
}

// Expects current tables. The curves are written even when wChannel says that they have no effect.
void WriteCalibration()
{
    auto* calib = static_cast<Calibration*>(g_cm.result);
    if (!calib)
        return;
    calib->wChannel = static_cast<WORD>(g_cm.channel);
    bool identity = true;
    for (int c = 0; c < adjust::kChannels; ++c)
        for (int i = 0; i < 256; ++i) {
            calib->curves[c][i] = static_cast<WORD>(g_cm.tables[c][i]);
            // With all channels selected, the common curve alone decides; with a single colour
            // selected, all four curves must be the identity. So channel 0 with an unchanged curve
            // 0 gives CALIB_NONE whatever the colours hold.
            if ((g_cm.channel == 0 ? c == 0 : true) && g_cm.tables[c][i] != i)
                identity = false;
        }
    if (identity)
        calib->wChannel = CALIB_NONE;
}

// Serves OK and the second button, which is Preview for a document and "Gamma..." otherwise. The
// two uses part here, because PreviewOrOk needs the state that StartAdjust sets up.
BOOL OnButton(HWND dialog, bool ok)
{
    if (g_cm.mode != COLORMAP_DOCUMENT) {
        if (ok) {
            ComputeTables();
            if (g_cm.mode == COLORMAP_CALIBRATION)
                WriteCalibration();
            else if (g_cm.result)
                *static_cast<float*>(g_cm.result) = g_acceptedGamma;
            EndDialog(dialog, 1);
            return TRUE;
        }
        // "Gamma..." reshapes the traced curve of the channel (calibration) or only asks (print gamma).
        if (AskGamma(dialog) && g_cm.mode == COLORMAP_CALIBRATION) {
            adjust::ApplyGammaToTrace(g_cm.traces[g_cm.channel], g_acceptedGamma);
            if (g_cm.curveMode != IDC_CM_TRACE)
                SwitchMode(dialog, IDC_CM_TRACE);
            Changed(dialog);
        }
        return TRUE;
    }
    ComputeTables();
    // Widened to int to match last, whose starting value of -1 is no level. OK right after a
    // Preview with the same curves thus finds no difference and doesn't apply twice.
    std::array<std::array<int, 256>, adjust::kChannels> now{};
    for (int c = 0; c < adjust::kChannels; ++c)
        std::copy(g_cm.tables[c].begin(), g_cm.tables[c].end(), now[c].begin());
    return PreviewOrOk(
        dialog, ok, true, now != g_cm.last, TEXT_COLORMAP,
        [ok] {
            AdjustState& s = State();
            // OK ends the preview for good and gives the view its own palette back; Preview just
            // takes the animated colours back, as the dialog goes on. Either way the apply starts
            // without preview colours.
            ok ? RestoreViewPalette() : ResetPreviewColors();
            s.bApplied = true;
            s.wLabel = UL_COLORMAP;
            // A false here or from ApplyMapping keeps last as it was, so the same curves still
            // count as not applied.
            if (!PrepareAdjustTarget())
                return false;
            // Such an image changes through its colour table and its pixels stay as they are; the
            // others go through the row loop.
            if (s.bPaletteOnly) {
                ApplyToColorTable(Map());
                return true;
            }
            return ApplyMapping(Map());
        },
        [now] { g_cm.last = now; }, [] { dlg::Current().env.wColorMapMode = g_cm.curveMode; });
}

void OnInit(HWND dialog, HWND doc, WORD mode, void* result, HWND status)
{
    g_cm = MapWork{};
    g_cm.mode = mode;
    g_cm.result = result;
    // Makes the first Preview or OK differ from last, even with untouched curves.
    for (auto& t : g_cm.last)
        t.fill(-1);
    // Comes before a calibration is loaded, so a null result leaves usable identity curves.
    Defaults();
    if (mode == COLORMAP_DOCUMENT) {
        StartAdjust(dialog, doc, status, true, true);
    } else {
        QIV_MISC_CENTERDIALOG(dialog);
        SetWindowText(dialog, dlg::LoadText(IDS_PRINTER).c_str());
        // The Preview button keeps its id, so its clicks reach OnButton, which decides by mode
        // what they do.
        SetDlgItemText(dialog, IDC_CM_PREVIEW, dlg::LoadText(IDS_GAMMA_BUTTON).c_str());
        if (mode == COLORMAP_CALIBRATION && result) {
            const auto* calib = static_cast<const Calibration*>(result);
            // Turns stored levels into plot rows: input level 0 goes to column 1, and an output of
            // 0 to the bottom row, kPlotSize.
            for (int c = 0; c < adjust::kChannels; ++c)
                for (int x = 1; x <= adjust::kPlotSize; ++x)
                    g_cm.traces[c][x] = static_cast<std::int16_t>(adjust::kPlotSize - calib->curves[c][x - 1]);
        }
    }
    // A calibration holds a value for every level, more than six points could reproduce, so it
    // opens as a trace. Otherwise the mode of the last OK on a document is used, with piecewise
    // for an unknown value.
    g_cm.curveMode = mode == COLORMAP_CALIBRATION                       ? IDC_CM_TRACE
                     : dlg::Current().env.wColorMapMode == IDC_CM_TRACE ? IDC_CM_TRACE
                                                                        : IDC_CM_PIECEWISE;
    // A control of the dialog template marks where the plot goes. Its place is converted from
    // screen to client coordinates, then it is hidden so that it doesn't cover the drawing.
    RECT box{};
    GetWindowRect(GetDlgItem(dialog, IDC_CM_BOX), &box);
    POINT corner{box.left, box.top};
    ScreenToClient(dialog, &corner);
    g_cm.origin = corner;
    ShowWindow(GetDlgItem(dialog, IDC_CM_BOX), SW_HIDE);
    for (const char* f : {"1", "2", "4", "8"})
        SendDlgItemMessage(dialog, IDC_CM_SCALE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
    SendDlgItemMessage(dialog, IDC_CM_SCALE, CB_SETCURSEL, 0, 0);
    dlg::AddStrings(dialog, IDC_CM_MODE, IDS_MODE_PIECEWISE, 2);
    SendDlgItemMessage(dialog, IDC_CM_MODE, CB_SETCURSEL, g_cm.curveMode == IDC_CM_TRACE ? 1 : 0, 0);
    // Reads the state that StartAdjust filled above. A gray image gets the single entry for all
    // channels and a disabled list, which keeps channel at 0.
    const bool gray = mode == COLORMAP_DOCUMENT && IsGray(State().infoTarget);
    dlg::AddStrings(dialog, IDC_CM_CHANNEL, IDS_CHANNEL_ALL, gray ? 1 : adjust::kChannels);
    SendDlgItemMessage(dialog, IDC_CM_CHANNEL, CB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_CM_CHANNEL), !gray);
    SetDlgItemText(dialog, IDC_CM_INPUT, "128");
    SetDlgItemText(dialog, IDC_CM_OUTPUT, "128");
    ComputeBars();
    ComputeTables();
}

BOOL OnCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDOK: return OnButton(dialog, true);
    case IDC_CM_PREVIEW: return OnButton(dialog, false);
    case IDCANCEL:
        // Takes the changes back in the document. In the other modes the caller's result hasn't
        // been written yet, so there is nothing to undo.
        if (g_cm.mode == COLORMAP_DOCUMENT)
            CloseAdjust(false, true);
        EndDialog(dialog, 0);
        return TRUE;
    case IDC_CM_DEFAULT:
        Defaults();
        Changed(dialog);
        return TRUE;
    case IDC_CM_SCALE:
    case IDC_CM_MODE:
    case IDC_CM_CHANNEL: {
        // Lists also report opening, closing and focus; these count as handled but change nothing.
        if (code != CBN_SELCHANGE)
            return TRUE;
        // An empty selection reports -1 and is treated as the first entry.
        const LRESULT sel = std::max<LRESULT>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0), 0);
        if (id == IDC_CM_SCALE) {
            // List positions 0 to 3 become factors 1, 2, 4 and 8, matching the entries added in
            // OnInit.
            g_cm.factor = 1 << sel;
            ComputeBars();
            Redraw(dialog);
        } else if (id == IDC_CM_MODE) {
            SwitchMode(dialog, sel == 1 ? IDC_CM_TRACE : IDC_CM_PIECEWISE);
        } else {
            // Another channel changes what is shown, not what is applied, so the tables stay valid
            // and a redraw is enough.
            g_cm.channel = static_cast<int>(sel);
            Redraw(dialog);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

// Carries the arguments to WM_INITDIALOG. It lives on the stack of DLG_COLORMAP, which the modal
// call keeps alive for as long as the dialog runs.
struct Start {
    HWND hwndDoc;
    WORD nMode;
    void* result;
    HWND hwndStatus;
};

// The window at the top of a window's parents and owners: the frame, for the document and for the dialogs the
// frame owns.
HWND RootOf(HWND hwnd)
{
    // GetParent gives the parent of a child window and the owner of a popup, so one loop climbs
    // through both.
    for (HWND up = GetParent(hwnd); up; up = GetParent(up))
        hwnd = up;
    return hwnd;
}

// The dialog is modal over the window it was asked from: the active window, such as the frame or the print
// dialog that edits a calibration. An active window outside the document's frame, such as a scanner's own
// window, is not that caller; the dialog then goes over the document, so that nothing closes the document
// while the dialog works on it.
HWND OwnerFor(HWND hwndDoc)
{
    const HWND active = GetActiveWindow();
    // Without a document there is nothing to protect, and the active window is taken as it is.
    if (hwndDoc && (!active || RootOf(active) != RootOf(hwndDoc)))
        return hwndDoc;
    return active;
}

} // namespace

extern "C" BOOL COLORMAPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* s = reinterpret_cast<const Start*>(lParam);
        OnInit(hDlg, s->hwndDoc, s->nMode, s->result, s->hwndStatus);
        return TRUE;
    }
    // The id is taken from wParam and the notification code from the high word of lParam, as
    // 16-bit Windows packs WM_COMMAND.
    case WM_COMMAND: return OnCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hDlg, &ps);
        Draw(dc);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_LBUTTONDOWN: OnPress(hDlg, lParam); return TRUE;
    case WM_MOUSEMOVE: OnMove(hDlg, lParam); return TRUE;
    case WM_LBUTTONUP:
        // Releases the capture just when a press in the plot took it; other clicks in the dialog
        // end here too.
        if (g_cm.dragging || g_cm.tracing)
            ReleaseCapture();
        g_cm.dragging = 0;
        g_cm.tracing = false;
        return TRUE;
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" BOOL CMGAMMAPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        SendDlgItemMessage(hDlg, IDC_CM_GAMMAEDIT, EM_LIMITTEXT, 9, 0);
        SetDlgItemText(hDlg, IDC_CM_GAMMAEDIT, g_gammaText.c_str());
        if (g_cm.mode == COLORMAP_PRINTGAMMA) {
            // The only button, OK, moves to the middle: (50, 26) in dialog units.
            ShowWindow(GetDlgItem(hDlg, IDCANCEL), SW_HIDE);
            // Dialog units are quarters of the base width and eighths of the base height: with a
            // base of 8 by 16 pixels, (50, 26) becomes (100, 52).
            const DWORD units = GetDialogBaseUnits();
            SetWindowPos(GetDlgItem(hDlg, IDOK), HWND{}, 50 * LOWORD(units) / 4, 26 * HIWORD(units) / 8, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER);
        }
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK) {
            const std::string text = dlg::ItemText(hDlg, IDC_CM_GAMMAEDIT);
            // Text that isn't a number becomes -1, so the range test below rejects it as well.
            const double g = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : -1;
            // Accepts 0.01 to 7.9, limits included. Anything else shows the range and closes the
            // dialog with the result of Cancel, so the earlier gamma stays in force.
            if (g > 7.9 || g < 0.01) {
                MessageBox(hDlg, dlg::LoadText(IDS_GAMMA_RANGE).c_str(), "", MB_ICONINFORMATION | MB_OK);
                EndDialog(hDlg, 0);
                return TRUE;
            }
            g_gammaText = text;
            g_acceptedGamma = static_cast<float>(g);
            EndDialog(hDlg, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        return FALSE;
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, 0);
    }
}

// Returns nothing; a caller learns of an OK through lpResult, which Cancel leaves untouched.
extern "C" void DLG_COLORMAP(HWND hwndDoc, WORD mode, void* lpResult, HWND hwndStatus)
{
    Start start{hwndDoc, mode, lpResult, hwndStatus};
    DialogBoxParam(dlg::g_instance, "COLORMAPDLG", OwnerFor(hwndDoc), COLORMAPDLGPROC,
                   reinterpret_cast<LPARAM>(&start));
}
