// Gamma correction and Brightness & Contrast: per-channel level tables for all channels together or for red,
// green and blue apart, with a live palette preview, applied through the adjustment framework. The gamma
// dialog draws its curve over the histogram and lets the user drag the input and output level handles.
#include "adjust_framework.h"
#include "adjust_ids.h"
#include "docwindow.h"
#include "library.h"
#include "number_field.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <algorithm>
#include <cstdio>
#include <string>

using namespace adj;
using adjust::LevelTable;

namespace {

constexpr WORD TEXT_GAMMA = 5050, TEXT_BRIGHTNESS = 5100;

void FillChannels(HWND dialog)
{
    const bool gray = IsGray(State().info);
    dlg::AddStrings(dialog, IDC_CHANNEL, IDS_CHANNEL_ALL, gray ? 1 : 4);
    SendDlgItemMessage(dialog, IDC_CHANNEL, CB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_CHANNEL), !gray);
}

int ChosenChannel(HWND dialog)
{
    const LRESULT sel = SendDlgItemMessage(dialog, IDC_CHANNEL, CB_GETCURSEL, 0, 0);
    return sel < 0 ? 0 : static_cast<int>(sel);
}

// Step 4 for a table mapping: preview colours reset (or the view's palette back for OK), then the apply.
bool ApplyTables(bool ok, WORD label, const std::array<LevelTable, 4>& tables)
{
    AdjustState& s = State();
    ok ? RestoreViewPalette() : ResetPreviewColors();
    s.applied = true;
    s.label = label;
    if (!PrepareAdjustTarget())
        return false;
    const PixelMap map = TableMap(tables);
    if (s.indexed) {
        ApplyToColorTable(map);
        return true;
    }
    return ApplyMapping(map);
}

// ---- Brightness & Contrast ---------------------------------------------------------------------------------------

struct BrightWork {
    std::array<int, 4> brightness{}, contrast{};
    std::array<int, 4> lastBrightness{}, lastContrast{};
    std::array<LevelTable, 4> a{}, b{};
    int channel = 0;
    NumberField bright{IDC_BC_BRIGHT, IDC_BC_BRIGHTSPIN, -100, 100, 0, -100};
    NumberField contrastField{IDC_BC_CONTRAST, IDC_BC_CONTRASTSPIN, -100, 100, 0, -100};
};
BrightWork g_bc;

std::array<LevelTable, 4> Combined()
{
    std::array<LevelTable, 4> t{};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 256; ++i)
            t[c][i] = g_bc.b[c][g_bc.a[c][i]];
    return t;
}

// A value of the current channel changed: All sets every channel.
void SetBright(int value, bool contrast)
{
    const int c = g_bc.channel;
    for (int k = c == 0 ? 0 : c; k <= (c == 0 ? 3 : c); ++k) {
        (contrast ? g_bc.contrast : g_bc.brightness)[k] = value;
        if (contrast)
            g_bc.b[k] = adjust::ContrastTable(value);
        else
            g_bc.a[k] = adjust::BrightnessTable(value);
    }
    LivePreview(TableMap(Combined()));
}

void ShowBrightChannel(HWND dialog)
{
    g_bc.bright.value = g_bc.brightness[g_bc.channel];
    g_bc.contrastField.value = g_bc.contrast[g_bc.channel];
    g_bc.bright.Init(dialog, g_bc.bright.value);
    g_bc.contrastField.Init(dialog, g_bc.contrastField.value);
}

BOOL BrightCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_BC_BRIGHT:
        if (code == EN_CHANGE && g_bc.bright.OnEdit(dialog, true))
            SetBright(g_bc.bright.value, false);
        return TRUE;
    case IDC_BC_CONTRAST:
        if (code == EN_CHANGE && g_bc.contrastField.OnEdit(dialog, true))
            SetBright(g_bc.contrastField.value, true);
        return TRUE;
    case IDC_BC_BRIGHTSPIN:
        if (g_bc.bright.OnSpin(dialog, code))
            SetBright(g_bc.bright.value, false);
        return TRUE;
    case IDC_BC_CONTRASTSPIN:
        if (g_bc.contrastField.OnSpin(dialog, code))
            SetBright(g_bc.contrastField.value, true);
        return TRUE;
    case IDC_CHANNEL:
        if (code == CBN_SELCHANGE) {
            g_bc.channel = ChosenChannel(dialog);
            ShowBrightChannel(dialog);
        }
        return TRUE;
    case IDOK:
    case IDC_BC_PREVIEW: {
        const bool ok = id == IDOK;
        const bool differs = g_bc.brightness != g_bc.lastBrightness || g_bc.contrast != g_bc.lastContrast;
        return PreviewOrOk(
            dialog, ok, true, differs, TEXT_BRIGHTNESS, [&] { return ApplyTables(ok, UL_BRIGHTNESS, Combined()); },
            [] {
                g_bc.lastBrightness = g_bc.brightness;
                g_bc.lastContrast = g_bc.contrast;
            });
    }
    case IDCANCEL: return CancelAdjust(dialog, true);
    default: return FALSE;
    }
}

// ---- Gamma -------------------------------------------------------------------------------------------------------

constexpr int kGraph = 130;

struct GammaWork {
    std::array<int, 4> position{100, 100, 100, 100};
    std::array<int, 4> lastPosition{-1, -1, -1, -1};
    std::array<adjust::GammaHandles, 4> handles{};
    std::array<LevelTable, 4> tables{};
    bool handleMoved = false;
    int channel = 0;
    int factor = 1;
    int dragging = 0; // handle 1 .. 4 being dragged
    bool writing = false;
    POINT origin{}; // the graph's top-left in dialog coordinates
};
GammaWork g_gm;

void GammaTables(int channel)
{
    g_gm.tables[channel] = adjust::GammaTable(g_gm.position[channel], g_gm.handles[channel]);
    if (channel == 0)
        for (int c = 1; c < 4; ++c) {
            g_gm.tables[c] = g_gm.tables[0];
            g_gm.position[c] = g_gm.position[0];
            g_gm.handles[c] = g_gm.handles[0];
        }
}

COLORREF ChannelPen(int channel)
{
    constexpr COLORREF pens[4] = {0x00C0C0C0, 0x000000FF, 0x0000FF00, 0x00FF0000};
    return pens[channel];
}

// The handle's top-left in dialog coordinates: input handles below the graph, output handles left of it.
POINT HandleAt(int handle)
{
    const adjust::GammaHandles& h = g_gm.handles[g_gm.channel];
    switch (handle) {
    case 1: return POINT{g_gm.origin.x - 2 + h.p1, g_gm.origin.y + 140};
    case 2: return POINT{g_gm.origin.x - 2 + h.p2, g_gm.origin.y + 140};
    case 3: return POINT{g_gm.origin.x - 12, g_gm.origin.y + 125 - h.p3};
    default: return POINT{g_gm.origin.x - 12, g_gm.origin.y + 125 - h.p4};
    }
}

void DrawHandle(HDC dc, int handle)
{
    const POINT at = HandleAt(handle);
    // Input handles point up at the graph, output handles point right at it.
    const POINT up[3] = {{at.x + 4, at.y}, {at.x, at.y + 7}, {at.x + 8, at.y + 7}};
    const POINT right[3] = {{at.x + 8, at.y + 4}, {at.x, at.y}, {at.x, at.y + 8}};
    const HBRUSH old = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(BLACK_BRUSH)));
    Polygon(dc, handle <= 2 ? up : right, 3);
    SelectObject(dc, old);
}

void DrawGraph(HDC dc)
{
    const int c = g_gm.channel;
    const POINT o = g_gm.origin;
    const HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(WHITE_BRUSH)));
    const HPEN oldPen = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
    Rectangle(dc, o.x, o.y, o.x + kGraph, o.y + kGraph);
    // The histogram folded into 128 bins.
    const auto& counts = State().histogram[c];
    std::array<std::uint32_t, 128> bins{};
    std::uint32_t most = 0;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        bins[k] = counts[2 * k] + counts[2 * k + 1];
        most = std::max(most, bins[k]);
    }
    const HPEN bar = CreatePen(PS_SOLID, 1, ChannelPen(c));
    SelectObject(dc, bar);
    if (most)
        for (int k = 0; k < 128; ++k) {
            const int base = static_cast<int>(static_cast<std::uint64_t>(bins[k]) * 96 / most);
            const int height = std::min(base * g_gm.factor, 127);
            if (height > 0) {
                MoveToEx(dc, o.x + k + 1, o.y + 128, nullptr);
                LineTo(dc, o.x + k + 1, o.y + 128 - height);
            }
        }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(bar);
    const adjust::GammaHandles& h = g_gm.handles[c];
    MoveToEx(dc, o.x + 1, o.y + 128 - h.p3, nullptr);
    LineTo(dc, o.x + h.p1 + 1, o.y + 128 - h.p3);
    for (int k = h.p1; k < h.p2; k += 4)
        LineTo(dc, o.x + k + 1, o.y + (255 - g_gm.tables[c][2 * static_cast<std::size_t>(k)]) / 2 + 1);
    LineTo(dc, o.x + h.p2 + 1, o.y + 128 - h.p4);
    LineTo(dc, o.x + 128, o.y + 128 - h.p4);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (int handle = 1; handle <= 4; ++handle)
        DrawHandle(dc, handle);
}

void RedrawGraph(HWND dialog)
{
    const RECT area{g_gm.origin.x - 12, g_gm.origin.y - 7, g_gm.origin.x + 135, g_gm.origin.y + 151};
    InvalidateRect(dialog, &area, TRUE);
}

void ShowGammaValue(HWND dialog)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", g_gm.position[g_gm.channel]);
    const std::string s = std::string(1, text[0]) + "." + (text + 1);
    g_gm.writing = true;
    SetDlgItemText(dialog, IDC_GM_EDIT, s.c_str());
    g_gm.writing = false;
    SetScrollPos(GetDlgItem(dialog, IDC_GM_SCROLL), SB_CTL, g_gm.position[g_gm.channel], TRUE);
}

void SetGammaPosition(HWND dialog, int position)
{
    g_gm.position[g_gm.channel] = position;
    GammaTables(g_gm.channel);
    RedrawGraph(dialog);
    LivePreview(TableMap(g_gm.tables));
}

void OnGammaText(HWND dialog)
{
    if (g_gm.writing)
        return;
    const std::string text = dlg::ItemText(dialog, IDC_GM_EDIT);
    if (text.empty())
        return;
    const double x = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : -1;
    const long position = dlg::RoundToLong(x * 100, true);
    if (x < 0 || position < 1 || position > 799) {
        dlg::DlgMsgBox(dlg::MSG_FLOATRANGE, "0.01..7.99");
        ShowGammaValue(dialog);
        return;
    }
    SetScrollPos(GetDlgItem(dialog, IDC_GM_SCROLL), SB_CTL, static_cast<int>(position), TRUE);
    SetGammaPosition(dialog, static_cast<int>(position));
}

void OnGammaScroll(HWND dialog, WORD code, int thumb)
{
    int p = g_gm.position[g_gm.channel];
    switch (code) {
    case SB_LINELEFT: --p; break;
    case SB_LINERIGHT: ++p; break;
    case SB_PAGELEFT: p -= 80; break;
    case SB_PAGERIGHT: p += 80; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumb; break;
    default: return;
    }
    p = std::clamp(p, 1, 799);
    if (p == g_gm.position[g_gm.channel])
        return;
    g_gm.position[g_gm.channel] = p;
    ShowGammaValue(dialog);
    SetGammaPosition(dialog, p);
}

int HandleUnder(POINT pt)
{
    for (int handle = 1; handle <= 4; ++handle) {
        const POINT at = HandleAt(handle);
        if (pt.x >= at.x && pt.x < at.x + 8 && pt.y >= at.y && pt.y < at.y + 8)
            return handle;
    }
    return 0;
}

void DragHandle(HWND dialog, POINT pt)
{
    adjust::GammaHandles& h = g_gm.handles[g_gm.channel];
    int handle = g_gm.dragging;
    const int x = pt.x - (g_gm.origin.x - 2) - 4;
    const int y = (g_gm.origin.y + 125) - pt.y + 4;
    if (handle <= 2 && h.p1 == h.p2)
        handle = x > h.p1 ? 2 : 1;
    if (handle >= 3 && h.p3 == h.p4)
        handle = y < h.p3 ? 3 : 4;
    switch (handle) {
    case 1: h.p1 = std::clamp(x, 0, h.p2); break;
    case 2: h.p2 = std::clamp(x, h.p1, 127); break;
    case 3: h.p3 = std::clamp(y, 0, h.p4); break;
    default: h.p4 = std::clamp(y, h.p3, 127); break;
    }
    g_gm.dragging = handle;
    g_gm.handleMoved = true;
    GammaTables(g_gm.channel);
    RedrawGraph(dialog);
    LivePreview(TableMap(g_gm.tables));
}

BOOL GammaCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_GM_EDIT:
        if (code == EN_CHANGE)
            OnGammaText(dialog);
        return TRUE;
    case IDC_GM_FACTOR:
        if (code == CBN_SELCHANGE) {
            const LRESULT sel = SendDlgItemMessage(dialog, IDC_GM_FACTOR, CB_GETCURSEL, 0, 0);
            g_gm.factor = 1 << (sel < 0 ? 0 : sel);
            RedrawGraph(dialog);
        }
        return TRUE;
    case IDC_CHANNEL:
        if (code == CBN_SELCHANGE) {
            g_gm.channel = ChosenChannel(dialog);
            ShowGammaValue(dialog);
            RedrawGraph(dialog);
        }
        return TRUE;
    case IDOK:
    case IDC_GM_PREVIEW: {
        const bool ok = id == IDOK;
        const bool differs = g_gm.position != g_gm.lastPosition || g_gm.handleMoved;
        return PreviewOrOk(
            dialog, ok, true, differs, TEXT_GAMMA,
            [&] {
                GammaTables(g_gm.channel);
                return ApplyTables(ok, UL_GAMMA, g_gm.tables);
            },
            [] {
                g_gm.lastPosition = g_gm.position;
                g_gm.handleMoved = false;
            });
    }
    case IDCANCEL: return CancelAdjust(dialog, true);
    default: return FALSE;
    }
}

void InitGamma(HWND dialog)
{
    g_gm = GammaWork{};
    for (int c = 0; c < 4; ++c)
        g_gm.tables[c] = adjust::GammaTable(100, g_gm.handles[c]);
    RECT graph{};
    GetWindowRect(GetDlgItem(dialog, IDC_GM_GRAPH), &graph);
    POINT corner{graph.left, graph.top};
    ScreenToClient(dialog, &corner);
    g_gm.origin = corner;
    ShowWindow(GetDlgItem(dialog, IDC_GM_GRAPH), SW_HIDE);
    for (const char* f : {"1", "2", "4", "8"})
        SendDlgItemMessage(dialog, IDC_GM_FACTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
    SendDlgItemMessage(dialog, IDC_GM_FACTOR, CB_SETCURSEL, 0, 0);
    SetScrollRange(GetDlgItem(dialog, IDC_GM_SCROLL), SB_CTL, 1, 799, FALSE);
    FillChannels(dialog);
    ShowGammaValue(dialog);
}

struct Start {
    HWND doc;
    HWND status;
};

} // namespace

extern "C" BOOL GAMMADLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* start = reinterpret_cast<const Start*>(lParam);
        StartAdjust(hDlg, start->doc, start->status, true, true);
        InitGamma(hDlg);
        return TRUE;
    }
    case WM_COMMAND: return GammaCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    case WM_HSCROLL: OnGammaScroll(hDlg, static_cast<WORD>(wParam), LOWORD(lParam)); return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(hDlg, &ps);
        DrawGraph(dc);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_LBUTTONDOWN: {
        const POINT pt{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
        g_gm.dragging = HandleUnder(pt);
        if (g_gm.dragging)
            SetCapture(hDlg);
        return TRUE;
    }
    case WM_MOUSEMOVE:
        if (g_gm.dragging)
            DragHandle(hDlg,
                       POINT{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))});
        return TRUE;
    case WM_LBUTTONUP:
        if (g_gm.dragging) {
            g_gm.dragging = 0;
            ReleaseCapture();
        }
        return TRUE;
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" BOOL BRIGHTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* start = reinterpret_cast<const Start*>(lParam);
        StartAdjust(hDlg, start->doc, start->status, true, false);
        g_bc = BrightWork{};
        g_bc.lastBrightness.fill(550);
        g_bc.lastContrast.fill(550);
        for (int c = 0; c < 4; ++c) {
            g_bc.a[c] = adjust::BrightnessTable(0);
            g_bc.b[c] = adjust::ContrastTable(0);
        }
        FillChannels(hDlg);
        ShowBrightChannel(hDlg);
        return TRUE;
    }
    case WM_COMMAND: return BrightCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" void DLG_GAMMA(HWND hwndDoc, HWND hwndStatus)
{
    Start start{hwndDoc, hwndStatus};
    DialogBoxParam(dlg::g_instance, "GAMMADLG", hwndDoc, GAMMADLGPROC, reinterpret_cast<LPARAM>(&start));
}

extern "C" void DLG_BRIGHT(HWND hwndDoc, HWND hwndStatus)
{
    Start start{hwndDoc, hwndStatus};
    DialogBoxParam(dlg::g_instance, "B_CDLG", hwndDoc, BRIGHTDLGPROC, reinterpret_cast<LPARAM>(&start));
}
