// The Calibration dialog: the four transfer curves of a calibration block (ALL, RED, GREEN, BLUE), shaped by six
// handles of a piecewise-linear curve or traced freehand, over the histogram of the image about to be printed;
// and the Gamma dialog that sets the print gamma. Nothing is applied here: the print engine applies the curves.
#include "prt.h"

#include "qivmisc.h"
#include "tone_tables.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace prt {

namespace {

using adjust::Piecewise;
using adjust::Trace;

// RunCalibration registers this class before it creates the dialog, and CurveBoxProc is reached
// through it.
constexpr char kCurveClass[] = "QivPrtCurve";
// The values double as positions in the mode combo box, so the strings must be added there in this
// order.
constexpr int kModePiecewise = 0, kModeTrace = 1;
// The curve box: the plot inside a one-pixel frame.
constexpr int kBox = adjust::kPlotSize + 2;

// State shared by both dialogs and the curve box. Points and traces are in box coordinates:
// columns 1 to kPlotSize, with y growing downwards. Input v sits at column v + 1 and its output is
// kPlotSize - y, so in a 256-pixel plot y = 256 means 0 and y = 1 means 255.
struct CalibState {
    // Borrowed from the caller and may be null. The curves then start as the identity and OK
    // writes no block.
    PRTCALIB* calib = nullptr;
    // Working copy: a value accepted in the Gamma dialog reaches the caller only if the
    // Calibration dialog is also closed with OK.
    float gamma = 1.0f;
    MHANDLE image = 0;
    bool withImage = false;
    int channel = 0;
    int mode = kModePiecewise; // becomes the remembered mode on OK
    std::array<Piecewise, adjust::kChannels> points{};
    std::array<Trace, adjust::kChannels> traces{};
    std::array<std::array<int, 256>, adjust::kChannels> scaled{}; // largest count adjust::kHistogramHeight
    std::array<std::array<int, 256>, adjust::kChannels> shown{};  // times the scale factor, at most 255
    // Index of the handle being dragged; 0 means none, which works because handle indices start
    // above 0.
    int dragged = 0;
    bool tracing = false;
    // Column of the previous trace sample; OnMove fills from here to the new column so that fast
    // mouse moves leave no gaps.
    int lastX = 0;
    HWND dialog{};
    HWND box{};
};
CalibState g_cal;
int g_mode = kModePiecewise; // remembered from one OK to the next opening
// The edit field's latest text, refreshed on each EN_CHANGE; OK parses this copy and does not read
// the field again.
std::string g_gammaText;

// Counts pixel values batch by batch, then scales each channel against its own peak. A failed read
// returns false before g_cal is touched, and InitCalibration then ends the dialog.
bool BuildHistograms(MHANDLE image)
{
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(image, &info)))
        return false;
    const IMGHEADEREXT& h = info.header;
    std::array<std::array<std::uint64_t, 256>, adjust::kChannels> counts{};
    // Rows are padded to four bytes: 101 pixels of 24 bits take 303 bytes and give (2424 + 31) /
    // 32 * 4 = 304.
    const long rowBytes = (static_cast<long>(h.wWidth) * h.wStoreBits + 31) / 32 * 4;
    // About 32000 bytes a read, and at least one row however wide the rows are.
    constexpr long kReadBytes = 32000;
    // Rows of 3000 bytes are read ten at a time. Rows longer than 32000 bytes would give 0 and
    // stall the loop below, hence the outer maximum; the inner one avoids dividing by zero.
    const int batch = static_cast<int>(std::max<long>(1, kReadBytes / std::max<long>(rowBytes, 1)));
    std::vector<BYTE> rows(static_cast<size_t>(rowBytes) * static_cast<size_t>(batch));
    for (int top = 0; top < h.wHeight; top += batch) {
        // The last batch may be short: 25 rows in batches of 10 are read as 10, 10 and 5.
        const int n = std::min(batch, h.wHeight - top);
        const RECT rc{0, top, h.wWidth, top + n};
        if (IsFailure(QIV_MMS_READRECT1(image, &rc, rows.data(), MMS_FMT_STORED, static_cast<WORD>(rowBytes))))
            return false;
        for (int r = 0; r < n; ++r) {
            const BYTE* p = rows.data() + static_cast<size_t>(r) * static_cast<size_t>(rowBytes);
            if (h.wStoreBits == 24) {
                for (int x = 0; x < h.wWidth; ++x, p += 3) {
                    // Weighted brightness in tenths, with 5 added to round: pure red gives (765 +
                    // 5) / 10 = 77, and white gives exactly 255, so the index stays within the
                    // table.
                    ++counts[0][(3 * p[0] + 6 * p[1] + p[2] + 5) / 10];
                    ++counts[1][p[0]];
                    ++counts[2][p[1]];
                    ++counts[3][p[2]];
                }
            } else if (h.wStoreBits == 8) {
                for (int x = 0; x < h.wWidth; ++x)
                    ++counts[0][p[x]];
            }
        }
    }
    // Table 0 holds counts by palette index here. The colour tables add them up, because several
    // palette entries can share the same red, green or blue value.
    if (h.wStoreBits == 8)
        for (int v = 0; v < 256; ++v) {
            counts[1][info.colors[v].rgbRed] += counts[0][v];
            counts[2][info.colors[v].rgbGreen] += counts[0][v];
            counts[3][info.colors[v].rgbBlue] += counts[0][v];
        }
    for (int c = 0; c < adjust::kChannels; ++c) {
        // A channel without counts has a peak of 0 and gets empty bars instead of a division by
        // zero. The 64-bit counts leave room for multiplying by the height before dividing.
        const std::uint64_t most = *std::max_element(counts[c].begin(), counts[c].end());
        for (int v = 0; v < 256; ++v)
            g_cal.scaled[c][v] = most ? static_cast<int>(counts[c][v] * adjust::kHistogramHeight / most) : 0;
    }
    // Matches the factor 1 that InitCalibration selects in the scale box.
    g_cal.shown = g_cal.scaled;
    return true;
}

// Paints the whole box from g_cal, for WM_PAINT and Redraw alike. The white rectangle wipes the
// previous picture, and the bars come before the curve so that the curve stays visible on top.
void DrawBox(HDC dc)
{
    const int c = g_cal.channel;
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, 0, 0, kBox, kBox);
    if (g_cal.withImage) {
        const HPEN pen = CreatePen(PS_SOLID, 1, adjust::kChannelPens[c]);
        SelectObject(dc, pen);
        // Bars stand on the row above the plot's bottom.
        for (int x = 1; x <= adjust::kPlotSize; ++x)
            if (g_cal.shown[c][x - 1] > 0) {
                MoveToEx(dc, x, 255, nullptr);
                // LineTo leaves out its end point, so a bar of 255 covers rows 255 down to 1 and
                // spares the frame at row 0.
                LineTo(dc, x, 255 - g_cal.shown[c][x - 1]);
            }
        // A pen must not be deleted while it is selected into a device context, so the stock pen
        // replaces it first.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(pen);
    }
    if (g_cal.mode == kModeTrace) {
        MoveToEx(dc, 1, g_cal.traces[c][1], nullptr);
        for (int x = 2; x <= adjust::kPlotSize; ++x)
            LineTo(dc, x, g_cal.traces[c][x]);
    } else {
        const Piecewise& p = g_cal.points[c];
        MoveToEx(dc, p[0].x, p[0].y, nullptr);
        for (int k = 1; k < adjust::kCurvePoints; ++k) {
            // Two points in the same column are a jump: the pen moves on without drawing a
            // vertical line.
            if (p[k].x == p[k - 1].x)
                MoveToEx(dc, p[k].x, p[k].y, nullptr);
            else
                LineTo(dc, p[k].x, p[k].y);
        }
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        // The handles are cut at the frame.
        constexpr int reach = adjust::kHandleReach, inside = kBox - 1;
        for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle; ++k)
            Rectangle(dc, std::max(p[k].x - reach, 1), std::max(p[k].y - reach, 1),
                      std::min(p[k].x + reach + 1, inside), std::min(p[k].y + reach + 1, inside));
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// Draws at once through the box's own device context instead of waiting for WM_PAINT, so the curve
// follows the mouse.
void Redraw()
{
    if (!g_cal.box)
        return;
    const HDC dc = GetDC(g_cal.box);
    DrawBox(dc);
    ReleaseDC(g_cal.box, dc);
}

// The ALL channel moves the same handle, or traces the same curve, of every channel.
void ForEachEdited(auto&& edit)
{
    // Channel 0 is ALL, and the loop includes it, so its own curve changes together with the three
    // colours.
    if (g_cal.channel == 0)
        for (int c = 0; c < adjust::kChannels; ++c)
            edit(c);
    else
        edit(g_cal.channel);
}

bool InPlot(int x, int y)
{
    return x >= 1 && x <= adjust::kPlotSize && y >= 1 && y <= adjust::kPlotSize;
}

// Converts box coordinates to curve values; at the frame or outside it the last numbers stay in
// the fields.
void ShowPosition(int x, int y)
{
    if (!InPlot(x, y))
        return;
    SetDlgItemInt(g_cal.dialog, IDC_CAL_INPUT, static_cast<UINT>(x - 1), FALSE);
    SetDlgItemInt(g_cal.dialog, IDC_CAL_OUTPUT, static_cast<UINT>(adjust::kPlotSize - y), FALSE);
}

// Starts a drag or a trace; OnMove continues it and WM_LBUTTONUP ends it. A press that misses
// every handle leaves dragged at 0, so later moves only update the position fields.
void OnButtonDown(int x, int y)
{
    // With the capture, moves and the button release still arrive when the pointer leaves the box.
    SetCapture(g_cal.box);
    if (g_cal.mode == kModePiecewise) {
        g_cal.dragged = 0;
        const Piecewise& p = g_cal.points[g_cal.channel];
        constexpr int reach = adjust::kHandleReach;
        // The search stops at the first hit, so where handles overlap the one with the lower index
        // is taken.
        for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle && !g_cal.dragged; ++k)
            if (x >= p[k].x - reach && x <= p[k].x + reach && y >= p[k].y - reach && y <= p[k].y + reach)
                g_cal.dragged = k;
        return;
    }
    if (!InPlot(x, y))
        return;
    ForEachEdited([&](int c) { g_cal.traces[c][x] = static_cast<std::int16_t>(y); });
    g_cal.tracing = true;
    g_cal.lastX = x;
    Redraw();
}

void OnMove(int x, int y)
{
    ShowPosition(x, y);
    if (g_cal.mode == kModePiecewise) {
        const int n = g_cal.dragged;
        if (!n)
            return;
        // A handle may share its left neighbour's column but stays one column short of the right
        // one. The maximum keeps the upper limit from falling below the lower, which std::clamp
        // does not allow: with both neighbours at 50 the limits are 50 and max(50, 49) = 50.
        const Piecewise& p = g_cal.points[g_cal.channel];
        // A handle stays between its neighbours.
        x = std::clamp<int>(x, p[n - 1].x, std::max<int>(p[n - 1].x, p[n + 1].x - 1));
        y = std::clamp(y, 1, adjust::kPlotSize);
        ForEachEdited([&](int c) {
            g_cal.points[c][n] = adjust::PlotPoint{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
        });
        Redraw();
        return;
    }
    if (!g_cal.tracing)
        return;
    // Once a trace has begun, a pointer outside the plot keeps drawing along the nearest edge;
    // OnButtonDown, in contrast, refuses to begin there.
    x = std::clamp(x, 1, adjust::kPlotSize);
    y = std::clamp(y, 1, adjust::kPlotSize);
    // Each skipped column takes the new height: going from column 10 to 14 at y = 80 sets columns
    // 10 to 14 to 80, whichever way the mouse moved.
    const int from = std::min(g_cal.lastX, x), to = std::max(g_cal.lastX, x);
    ForEachEdited([&](int c) {
        for (int i = from; i <= to; ++i)
            g_cal.traces[c][i] = static_cast<std::int16_t>(y);
    });
    g_cal.lastX = x;
    Redraw();
}

LRESULT CurveBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The sign matters while the mouse is captured: one pixel left of the box arrives as 0xFFFF
    // and must become -1, not 65535.
    const int x = static_cast<std::int16_t>(LOWORD(lParam));
    const int y = static_cast<std::int16_t>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hwnd, &ps);
        DrawBox(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: OnButtonDown(x, y); return 0;
    case WM_MOUSEMOVE: OnMove(x, y); return 0;
    case WM_LBUTTONUP:
        g_cal.dragged = 0;
        g_cal.tracing = false;
        ReleaseCapture();
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterCurveBox()
{
    WNDCLASS wc{};
    // The class outlives the dialog, so on later openings it is already registered and is left as
    // it is.
    if (GetClassInfo(Library().instance, kCurveClass, &wc))
        return;
    wc.lpfnWndProc = CurveBoxProc;
    wc.hInstance = Library().instance;
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_CROSS);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kCurveClass;
    RegisterClass(&wc);
}

// Fills the controls and loads the curves from the block. The traces must be ready before the
// handles, which take their heights from them.
BOOL InitCalibration(HWND dlg)
{
    QIV_MISC_CENTERDIALOG(dlg);
    g_cal.dialog = dlg;
    g_cal.box = GetDlgItem(dlg, IDC_CAL_CURVE);
    SetWindowPos(g_cal.box, HWND{}, 0, 0, kBox, kBox, SWP_NOMOVE | SWP_NOZORDER);
    g_cal.channel = 0;
    const HWND scale = GetDlgItem(dlg, IDC_CAL_SCALE);
    SendMessage(scale, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("1"));
    IMGHEADEREXT header{};
    if (g_cal.withImage) {
        // Ending with 0 makes RunCalibration report a cancel, leaving the caller's block and gamma
        // unchanged.
        if (IsFailure(QIV_MMS_GETIMGHEADEREXT(g_cal.image, &header)) || !BuildHistograms(g_cal.image)) {
            EndDialog(dlg, 0);
            return TRUE;
        }
        // Position i in the list stands for the factor 1 << i, which is how OnCalibrationCommand
        // computes it.
        for (const char* s : {"2", "4", "8"})
            SendMessage(scale, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    } else {
        EnableWindow(scale, FALSE);
    }
    SendMessage(scale, CB_SETCURSEL, 0, 0);
    for (int c = 0; c < adjust::kChannels; ++c) {
        constexpr int last = adjust::kPlotSize;
        // Column x takes the output for input x - 1, turned upside down: in a 256-pixel plot an
        // output of 200 lies at y = 56. Without a block the identity diagonal is used.
        for (int x = 1; x <= last; ++x)
            g_cal.traces[c][x] =
                static_cast<std::int16_t>(g_cal.calib ? last - (g_cal.calib->curves[c][x - 1] & 0xFF) : last + 1 - x);
        // The columns just outside the plot continue the diagonal by one step at each end; they
        // are neither drawn nor written back.
        g_cal.traces[c][0] = 257;
        g_cal.traces[c][257] = 0;
        g_cal.points[c] = adjust::InitialPiecewise();
    }
    // Each channel's handles sit on its own curve, so a channel confirmed earlier keeps its shape when it is shown
    // again and confirmed.
    for (int c = 0; c < adjust::kChannels; ++c)
        for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle; ++k)
            g_cal.points[c][k].y = g_cal.traces[c][g_cal.points[c][k].x];
    const HWND channel = GetDlgItem(dlg, IDC_CAL_CHANNEL);
    SendMessage(channel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(IDS_ALL).c_str()));
    // Images of up to 8 bits offer ALL alone, so the channel stays 0 and each edit goes to all
    // four curves.
    if (g_cal.withImage && header.wStoreBits <= 8) {
        EnableWindow(channel, FALSE);
    } else {
        // Relies on the three colour strings having consecutive ids after IDS_ALL, in channel
        // order, because the list position is used as the channel number.
        for (WORD id = IDS_ALL + 1; id <= IDS_ALL + 3; ++id)
            SendMessage(channel, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(id).c_str()));
    }
    SendMessage(channel, CB_SETCURSEL, 0, 0);
    const HWND mode = GetDlgItem(dlg, IDC_CAL_MODE);
    SendMessage(mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(IDS_PIECEWISE).c_str()));
    SendMessage(mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(IDS_PIECEWISE + 1).c_str()));
    SendMessage(mode, CB_SETCURSEL, static_cast<WPARAM>(g_cal.mode), 0);
    SetDlgItemText(dlg, IDC_CAL_INPUT, "128");
    SetDlgItemText(dlg, IDC_CAL_OUTPUT, "128");
    return TRUE;
}

void RebuildTrace(int c)
{
    g_cal.traces[c] = adjust::TraceOf(g_cal.points[c]);
}

// Turns the traces back into outputs, the reverse of the loading in InitCalibration: y = 56
// becomes 200 again.
void WriteBlock()
{
    if (!g_cal.calib)
        return;
    // Dragging a handle changes the points only, so the shown channel's trace is brought up to
    // date before it is written.
    if (g_cal.mode == kModePiecewise)
        RebuildTrace(g_cal.channel);
    g_cal.calib->wChannel = static_cast<WORD>(g_cal.channel);
    bool identity = true;
    for (int c = 0; c < adjust::kChannels; ++c)
        for (int x = 1; x <= adjust::kPlotSize; ++x) {
            const int v = std::clamp(adjust::kPlotSize - g_cal.traces[c][x], 0, 255);
            g_cal.calib->curves[c][x - 1] = static_cast<WORD>(v);
            identity = identity && v == x - 1;
        }
    // CALIB_NONE replaces the channel number only if all four curves map each input to itself; one
    // differing entry is enough to keep the channel.
    if (identity)
        g_cal.calib->wChannel = CALIB_NONE;
}

BOOL OnCalibrationCommand(HWND dlg, WORD id, WORD code)
{
    switch (id) {
    case IDC_CAL_SCALE:
        if (code == CBN_SELCHANGE) {
            // With no selection CB_GETCURSEL returns -1, which the clamp turns into factor 1.
            const int factor =
                1 << std::clamp<int>(static_cast<int>(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0)), 0, 3);
            // Computed from the unscaled bars each time, so factors do not build up: a bar of 20
            // is 160 at factor 8 and 40 after going back to 2.
            for (int c = 0; c < adjust::kChannels; ++c)
                for (int v = 0; v < 256; ++v)
                    g_cal.shown[c][v] = std::min(g_cal.scaled[c][v] * factor, 255);
            Redraw();
        }
        return TRUE;
    case IDC_CAL_MODE:
        if (code == CBN_SELCHANGE) {
            const int mode =
                static_cast<int>(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0)) == 1 ? kModeTrace : kModePiecewise;
            const int c = g_cal.channel;
            // Going to piecewise, the handles keep their columns and drop onto the trace, so
            // detail between them is lost. Going to trace, the drawn lines become the starting
            // trace. Choosing the current mode again converts nothing.
            if (mode == kModePiecewise && g_cal.mode == kModeTrace) {
                for (int k = adjust::kFirstHandle; k <= adjust::kLastHandle; ++k)
                    g_cal.points[c][k].y = g_cal.traces[c][g_cal.points[c][k].x];
            } else if (mode == kModeTrace && g_cal.mode == kModePiecewise) {
                RebuildTrace(c);
            }
            g_cal.mode = mode;
            Redraw();
        }
        return TRUE;
    case IDC_CAL_CHANNEL:
        if (code == CBN_SELCHANGE) {
            g_cal.channel = std::clamp<int>(static_cast<int>(SendDlgItemMessage(dlg, id, CB_GETCURSEL, 0, 0)), 0, 3);
            Redraw();
        }
        return TRUE;
    case IDC_CAL_DEFAULT:
        // Resets all four channels whichever is shown; the mode, the scale and the gamma stay.
        for (int c = 0; c < adjust::kChannels; ++c) {
            g_cal.traces[c] = adjust::IdentityTrace();
            g_cal.points[c] = adjust::InitialPiecewise();
        }
        Redraw();
        return TRUE;
    case IDC_CAL_GAMMA: DialogBoxParam(Library().instance, MAKEINTRESOURCE(IDD_GAMMA), dlg, GAMMAPROC, 0); return TRUE;
    case IDOK:
        WriteBlock();
        // Remembered on OK only, so a mode tried out and cancelled does not affect the next
        // opening.
        g_mode = g_cal.mode;
        EndDialog(dlg, 1);
        return TRUE;
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    default: return FALSE;
    }
}

} // namespace

// Runs the dialog modally and returns 1 for OK and 0 otherwise, including when the dialog could
// not be created. The block and gamma are written only on OK.
int RunCalibration(HWND owner, PRTCALIB* calib, float& gamma, MHANDLE image)
{
    RegisterCurveBox();
    g_cal = CalibState{};
    g_cal.calib = calib;
    g_cal.gamma = gamma;
    g_cal.image = image;
    g_cal.withImage = image != 0;
    g_cal.mode = g_mode;
    const int r = DialogBoxParam(Library().instance, MAKEINTRESOURCE(IDD_CALIBRATION), owner, COLORMAPDLGPROC, 0);
    if (r == 1)
        gamma = g_cal.gamma;
    // The windows are gone by now; a null box makes Redraw do nothing.
    g_cal.box = g_cal.dialog = HWND{};
    return r == 1 ? 1 : 0;
}

} // namespace prt

using namespace prt;

BOOL COLORMAPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return InitCalibration(hDlg);
    // WM_COMMAND is unpacked the 16-bit way: the control id is in wParam and the notification code
    // in the high word of lParam.
    case WM_COMMAND: return OnCalibrationCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

BOOL GAMMAPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        QIV_MISC_CENTERDIALOG(hDlg);
        char text[64] = {};
        QIV_MISC_FLOATTOASCII(g_cal.gamma, text, 2);
        g_gammaText = text;
        SetDlgItemText(hDlg, IDC_GAMMA_EDIT, text);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDC_GAMMA_EDIT && HIWORD(lParam) == EN_CHANGE) {
            // The buffer limits the entry to nine characters.
            char text[10] = {};
            GetDlgItemText(hDlg, IDC_GAMMA_EDIT, text, sizeof text);
            g_gammaText = text;
            return TRUE;
        }
        if (wParam == IDOK) {
            // Text that is not a number becomes 0.0 and so fails the range test below, which lets
            // one message cover both cases. The dialog then stays open for another try.
            const double g = QIV_MISC_CHECKFLOATING(g_gammaText.c_str()) ? std::atof(g_gammaText.c_str()) : 0.0;
            if (g > 7.99 || g < 0.01) {
                Message(MSG_GAMMA);
                return TRUE;
            }
            g_cal.gamma = static_cast<float>(g);
            EndDialog(hDlg, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        return FALSE;
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}
