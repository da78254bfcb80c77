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

// Row 0 stands for all channels together and the rows after it for the single colours, so that a
// row number serves directly as channel index. A gray image has just row 0 and the list is
// disabled. State() must be filled before this runs.
void FillChannels(HWND dialog)
{
    const bool gray = IsGray(State().infoTarget);
    dlg::AddStrings(dialog, IDC_CHANNEL, IDS_CHANNEL_ALL, gray ? 1 : adjust::kChannels);
    SendDlgItemMessage(dialog, IDC_CHANNEL, CB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(dialog, IDC_CHANNEL), !gray);
}

int ChosenChannel(HWND dialog)
{
    const LRESULT sel = SendDlgItemMessage(dialog, IDC_CHANNEL, CB_GETCURSEL, 0, 0);
    return sel < 0 ? 0 : static_cast<int>(sel);
}

// Step 4 for a table mapping: preview colours reset (or the view's palette back for OK), then the apply.
bool ApplyTables(bool ok, WORD label, const std::array<LevelTable, adjust::kChannels>& tables)
{
    AdjustState& s = State();
    ok ? RestoreViewPalette() : ResetPreviewColors();
    s.bApplied = true;
    s.wLabel = label;
    if (!PrepareAdjustTarget())
        return false;
    const PixelMap map = TableMap(tables);
    // With bPaletteOnly the mapping goes into the colour table and the pixel values stay as they
    // are; otherwise the pixels themselves are mapped.
    if (s.bPaletteOnly) {
        ApplyToColorTable(map);
        return true;
    }
    return ApplyMapping(map);
}

// ---- Brightness & Contrast ---------------------------------------------------------------------------------------

// A last applied value no field can hold, so that the first Preview or OK applies.
constexpr int kNeverApplied = 550;

// State of the Brightness & Contrast dialog. Index 0 is All, 1 to 3 are the colours. The two
// number fields are shared by the channels and show the one in channel; the arrays hold the values
// of the others meanwhile.
struct BrightWork {
    std::array<int, adjust::kChannels> brightness{}, contrast{};
    std::array<int, adjust::kChannels> lastBrightness{}, lastContrast{};
    // The brightness tables are in a, the contrast tables in b, both kept ready so that a change
    // of one value rebuilds just its own kind.
    std::array<LevelTable, adjust::kChannels> a{}, b{};
    int channel = 0;
    NumberField bright{IDC_BC_BRIGHT, IDC_BC_BRIGHTSPIN, -100, 100, 0, -100};
    NumberField contrastField{IDC_BC_CONTRAST, IDC_BC_CONTRASTSPIN, -100, 100, 0, -100};
};
BrightWork g_bc;

// Chains the two steps into one table per channel, brightness first and contrast on its result.
// The order matters because brightness clips: a level already pushed to 255 is spread by the
// contrast as 255. Entries of a serve as indices into b and so must lie within 0..255, which
// BrightnessTable ensures.
std::array<LevelTable, adjust::kChannels> Combined()
{
    std::array<LevelTable, adjust::kChannels> t{};
    for (int c = 0; c < adjust::kChannels; ++c)
        for (int i = 0; i < 256; ++i)
            t[c][i] = g_bc.b[c][g_bc.a[c][i]];
    return t;
}

// A value of the current channel changed: All sets every channel.
void SetBright(int value, bool contrast)
{
    const int c = g_bc.channel;
    // For channel 0 the loop runs over 0 to 3 and replaces values set for single colours before;
    // for a colour, say 2, it runs once and leaves All and the other colours alone.
    for (int k = c == 0 ? 0 : c; k <= (c == 0 ? 3 : c); ++k) {
        (contrast ? g_bc.contrast : g_bc.brightness)[k] = value;
        if (contrast)
            g_bc.b[k] = adjust::ContrastTable(value);
        else
            g_bc.a[k] = adjust::BrightnessTable(value);
    }
    // The preview maps from the complete tables, not from the previous preview, so successive
    // changes do not add up.
    LivePreview(TableMap(Combined()));
}

// Reloads both fields from the arrays. It must follow the change of g_bc.channel, or the new
// channel would show, and then receive, the values of the old one.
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
        // SetBright runs after OnEdit or OnSpin has reported a new value and takes it from the
        // field object, not from the text.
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
        // Compares the four channels and both kinds of value with what was last applied, so a
        // change made in a channel that is no longer shown counts too.
        const bool differs = g_bc.brightness != g_bc.lastBrightness || g_bc.contrast != g_bc.lastContrast;
        return PreviewOrOk(
            dialog, ok, true, differs, TEXT_BRIGHTNESS, [&] { return ApplyTables(ok, UL_BRIGHTNESS, Combined()); },
            [] {
                // Remembers what has been applied; differs compares with this at the next Preview
                // or OK.
                g_bc.lastBrightness = g_bc.brightness;
                g_bc.lastContrast = g_bc.contrast;
            });
    }
    case IDCANCEL: return CancelAdjust(dialog, true);
    default: return FALSE;
    }
}

// ---- Gamma -------------------------------------------------------------------------------------------------------

// The graph's frame; inside it the handles' levels 0..127 run from x 1 and from y 128 upwards, and the histogram
// is folded into one bin for every two levels, its largest bin 96 high before the scale factor.
constexpr int kGraph = 130;
constexpr int kGraphLevels = 128, kTopLevel = kGraphLevels - 1, kBinHeight = 96;
// The curve is drawn through every fourth handle level.
constexpr int kCurveStep = 4;
// The handles' icons (8 x 8, also where a press takes them): the input handles' below the graph, their left 2
// pixels before the level; the output handles' left of it, their top 125 pixels below the graph's top at level 0.
constexpr int kHandleSize = 8, kInputHandlesTop = 140, kInputHandleLeft = -2, kOutputHandlesLeft = -12,
              kOutputHandleTop = 125;
// What a change of the handles repaints: the graph with the icons around it.
constexpr RECT kHandleArea{-12, -7, 135, 151};
// Gamma positions are the gamma times 100; the scroll bar's page moves by 0.80.
constexpr int kLowestGamma = 1, kHighestGamma = 799, kGammaPage = 80;

// State of the Gamma dialog, again with All at index 0 and the colours at 1 to 3. Position and
// handles are the input, tables the result derived from them by GammaTables; whoever changes the
// input must call it before drawing or previewing.
struct GammaWork {
    std::array<int, adjust::kChannels> position{100, 100, 100, 100};
    // A position lies within 1..799, so -1 differs from it and the first Preview or OK sees a
    // change.
    std::array<int, adjust::kChannels> lastPosition{-1, -1, -1, -1};
    std::array<adjust::GammaHandles, adjust::kChannels> handles{};
    std::array<LevelTable, adjust::kChannels> tables{};
    // Handle moves are noted here, since lastPosition covers the gamma alone.
    bool handleMoved = false;
    int channel = 0;
    int factor = 1;
    int dragging = 0; // handle 1 .. 4 being dragged
    // Set while ShowGammaValue writes the edit field, so that the EN_CHANGE this causes is not
    // read back as typing.
    bool writing = false;
    POINT origin{}; // the graph's top-left in dialog coordinates
};
GammaWork g_gm;

// Rebuilds the table of one channel from its position and handles. For All the result and its
// inputs are copied to the colours, so that switching to a colour afterwards starts from the
// common setting.
void GammaTables(int channel)
{
    g_gm.tables[channel] = adjust::GammaTable(g_gm.position[channel], g_gm.handles[channel]);
    if (channel == 0)
        for (int c = 1; c < adjust::kChannels; ++c) {
            g_gm.tables[c] = g_gm.tables[0];
            g_gm.position[c] = g_gm.position[0];
            g_gm.handles[c] = g_gm.handles[0];
        }
}

// The handle's top-left in dialog coordinates: input handles below the graph, output handles left of it.
POINT HandleAt(int handle)
{
    const adjust::GammaHandles& h = g_gm.handles[g_gm.channel];
    const POINT o = g_gm.origin;
    switch (handle) {
    // With the graph at (20, 30), level 0 puts this icon at (18, 170); one level more moves it one
    // pixel to the right.
    case 1: return POINT{o.x + kInputHandleLeft + h.p1, o.y + kInputHandlesTop};
    case 2: return POINT{o.x + kInputHandleLeft + h.p2, o.y + kInputHandlesTop};
    // Output levels grow upwards, hence the subtraction: for the same graph level 0 has its top at
    // y 155, level 127 at y 28.
    case 3: return POINT{o.x + kOutputHandlesLeft, o.y + kOutputHandleTop - h.p3};
    default: return POINT{o.x + kOutputHandlesLeft, o.y + kOutputHandleTop - h.p4};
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

// Paints frame, histogram, curve and handles in that order, so that the curve lies over the bars.
// It reads the state and changes none of it, and it puts the DC's former pen and brush back before
// it draws the handles.
void DrawGraph(HDC dc)
{
    const int c = g_gm.channel;
    const POINT o = g_gm.origin;
    const HBRUSH oldBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(WHITE_BRUSH)));
    const HPEN oldPen = static_cast<HPEN>(SelectObject(dc, GetStockObject(BLACK_PEN)));
    Rectangle(dc, o.x, o.y, o.x + kGraph, o.y + kGraph);
    const auto& counts = State().histogram[c];
    std::array<std::uint32_t, kGraphLevels> bins{};
    std::uint32_t most = 0;
    for (std::size_t k = 0; k < bins.size(); ++k) {
        bins[k] = counts[2 * k] + counts[2 * k + 1];
        most = std::max(most, bins[k]);
    }
    const HPEN bar = CreatePen(PS_SOLID, 1, adjust::kChannelPens[c]);
    SelectObject(dc, bar);
    // An empty histogram has no largest bin to divide by, so no bars are drawn.
    if (most)
        for (int k = 0; k < kGraphLevels; ++k) {
            // The product needs 64 bits: a bin of 50 million pixels times 96 exceeds the 32-bit
            // range.
            const int base = static_cast<int>(static_cast<std::uint64_t>(bins[k]) * kBinHeight / most);
            // A bin half as large as the largest is 48 high; with factor 4 it would be 192 and is
            // cut off at 127 to stay inside the frame.
            const int height = std::min(base * g_gm.factor, kTopLevel);
            if (height > 0) {
                // LineTo leaves out its end point, so a line from y 128 up to 128 - height sets
                // exactly height pixels.
                MoveToEx(dc, o.x + k + 1, o.y + kGraphLevels, nullptr);
                LineTo(dc, o.x + k + 1, o.y + kGraphLevels - height);
            }
        }
    // The bar pen has to leave the DC before it is deleted, as GDI objects must not be deleted
    // while selected.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(bar);
    const adjust::GammaHandles& h = g_gm.handles[c];
    // Handle levels are every other level of the table.
    MoveToEx(dc, o.x + 1, o.y + kGraphLevels - h.p3, nullptr);
    LineTo(dc, o.x + h.p1 + 1, o.y + kGraphLevels - h.p3);
    // Turns a table value into a graph row: 255 gives row 1, 0 gives row 128. If both input
    // handles are at the same level the loop is skipped and the curve becomes a vertical step.
    for (int k = h.p1; k < h.p2; k += kCurveStep)
        LineTo(dc, o.x + k + 1, o.y + (255 - g_gm.tables[c][2 * static_cast<std::size_t>(k)]) / 2 + 1);
    // The stepped loop can stop short of the upper handle, for 0 to 127 at 124, so the end point
    // is drawn explicitly and then continued flat to the right edge.
    LineTo(dc, o.x + h.p2 + 1, o.y + kGraphLevels - h.p4);
    LineTo(dc, o.x + kGraphLevels, o.y + kGraphLevels - h.p4);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    for (int handle = 1; handle <= 4; ++handle)
        DrawHandle(dc, handle);
}

void RedrawGraph(HWND dialog)
{
    RECT area = kHandleArea;
    OffsetRect(&area, g_gm.origin.x, g_gm.origin.y);
    // TRUE erases the background too; otherwise the icons would remain visible at their former
    // places outside the frame.
    InvalidateRect(dialog, &area, TRUE);
}

void ShowGammaValue(HWND dialog)
{
    char text[16];
    // Three digits at least, so that the point can go after the first: 45 becomes 045 and 0.45,
    // 220 becomes 2.20. This needs positions from 0 to 999, which the limits guarantee.
    std::snprintf(text, sizeof text, "%03d", g_gm.position[g_gm.channel]);
    const std::string s = std::string(1, text[0]) + "." + (text + 1);
    g_gm.writing = true;
    SetDlgItemText(dialog, IDC_GM_EDIT, s.c_str());
    g_gm.writing = false;
    SetScrollPos(GetDlgItem(dialog, IDC_GM_SCROLL), SB_CTL, g_gm.position[g_gm.channel], TRUE);
}

// Common end of typing and scrolling. It expects a position already within the limits and leaves
// edit field and scroll bar to the caller; the tables come first because the preview uses them.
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
    // Text that is no number becomes -1 and so takes the same path as a value out of range.
    const double x = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : -1;
    const long position = dlg::RoundToLong(x * 100, true);
    if (x < 0 || position < kLowestGamma || position > kHighestGamma) {
        dlg::DlgMsgBox(dlg::MSG_FLOATRANGE, "0.01..7.99");
        // Position has not been changed yet, so this puts the last valid value back into the
        // field.
        ShowGammaValue(dialog);
        return;
    }
    // The scroll bar follows but the text is not rewritten, as that would interfere with the
    // user's typing: 2.2 stays 2.2 and means position 220.
    SetScrollPos(GetDlgItem(dialog, IDC_GM_SCROLL), SB_CTL, static_cast<int>(position), TRUE);
    SetGammaPosition(dialog, static_cast<int>(position));
}

void OnGammaScroll(HWND dialog, WORD code, int thumb)
{
    int p = g_gm.position[g_gm.channel];
    switch (code) {
    case SB_LINELEFT: --p; break;
    case SB_LINERIGHT: ++p; break;
    case SB_PAGELEFT: p -= kGammaPage; break;
    case SB_PAGERIGHT: p += kGammaPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: p = thumb; break;
    // Other codes, such as the end of scrolling, carry no new position.
    default: return;
    }
    // Paging left from 40 would give -40 and ends at 1.
    p = std::clamp(p, kLowestGamma, kHighestGamma);
    if (p == g_gm.position[g_gm.channel])
        return;
    // Stored before ShowGammaValue, which takes the value it shows from here.
    g_gm.position[g_gm.channel] = p;
    ShowGammaValue(dialog);
    SetGammaPosition(dialog, p);
}

// Returns the handle whose 8 x 8 square contains the point, or 0. Where two icons overlap the
// lower number wins; DragHandle sorts out which one is meant if both are at the same level.
int HandleUnder(POINT pt)
{
    for (int handle = 1; handle <= 4; ++handle) {
        const POINT at = HandleAt(handle);
        if (pt.x >= at.x && pt.x < at.x + kHandleSize && pt.y >= at.y && pt.y < at.y + kHandleSize)
            return handle;
    }
    return 0;
}

void DragHandle(HWND dialog, POINT pt)
{
    adjust::GammaHandles& h = g_gm.handles[g_gm.channel];
    int handle = g_gm.dragging;
    // The level under the icon's middle.
    const int x = pt.x - (g_gm.origin.x + kInputHandleLeft) - kHandleSize / 2;
    const int y = (g_gm.origin.y + kOutputHandleTop) - pt.y + kHandleSize / 2;
    // Two handles at one level are told apart by the direction of the pull. With both inputs at 60
    // a pointer at 70 moves handle 2, one at 50 moves handle 1. This also hands a drag over:
    // handle 1 pushed against handle 2 stops there, and pulling further takes handle 2 along.
    if (handle <= 2 && h.p1 == h.p2)
        handle = x > h.p1 ? 2 : 1;
    if (handle >= 3 && h.p3 == h.p4)
        handle = y < h.p3 ? 3 : 4;
    switch (handle) {
    // The clamps keep p1 <= p2 and p3 <= p4 within 0..127. GammaTable depends on this order for
    // its divisor and its own clamp.
    case 1: h.p1 = std::clamp(x, 0, h.p2); break;
    case 2: h.p2 = std::clamp(x, h.p1, kTopLevel); break;
    case 3: h.p3 = std::clamp(y, 0, h.p4); break;
    default: h.p4 = std::clamp(y, h.p3, kTopLevel); break;
    }
    // Keeps the handle chosen above, so that the next mouse move continues with it.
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
            // Rows 0 to 3 give 1, 2, 4 and 8 and must match the strings InitGamma puts in the
            // list. The factor stretches the drawn bars and has no effect on the tables.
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
    // Discards what an earlier run of the dialog left in the global state.
    g_gm = GammaWork{};
    for (int c = 0; c < adjust::kChannels; ++c)
        g_gm.tables[c] = adjust::GammaTable(100, g_gm.handles[c]);
    RECT graph{};
    GetWindowRect(GetDlgItem(dialog, IDC_GM_GRAPH), &graph);
    POINT corner{graph.left, graph.top};
    ScreenToClient(dialog, &corner);
    g_gm.origin = corner;
    // The control just marks the place of the graph. Its corner is taken over as origin in client
    // coordinates, then it is hidden, because the dialog draws the graph itself on WM_PAINT.
    ShowWindow(GetDlgItem(dialog, IDC_GM_GRAPH), SW_HIDE);
    for (const char* f : {"1", "2", "4", "8"})
        SendDlgItemMessage(dialog, IDC_GM_FACTOR, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f));
    SendDlgItemMessage(dialog, IDC_GM_FACTOR, CB_SETCURSEL, 0, 0);
    // The range has to be set before ShowGammaValue sets the position, or the position would be
    // limited to the former range.
    SetScrollRange(GetDlgItem(dialog, IDC_GM_SCROLL), SB_CTL, kLowestGamma, kHighestGamma, FALSE);
    FillChannels(dialog);
    ShowGammaValue(dialog);
}

// Carries both windows through the single lParam of DialogBoxParam. It lives on the stack of the
// DLG_ function, which is enough as the dialog is modal and reads it in WM_INITDIALOG.
struct Start {
    HWND hwndDoc;
    HWND hwndStatus;
};

} // namespace

extern "C" BOOL GAMMADLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* start = reinterpret_cast<const Start*>(lParam);
        // Must come before InitGamma, whose FillChannels reads the State() set up here.
        StartAdjust(hDlg, start->hwndDoc, start->hwndStatus, true, true);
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
        // The coordinates are signed 16-bit values: during a drag the pointer can be left of or
        // above the dialog, where -5 would otherwise read as 65531.
        const POINT pt{static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam))};
        g_gm.dragging = HandleUnder(pt);
        // With the capture the drag keeps receiving moves and the button release when the pointer
        // leaves the dialog.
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
        StartAdjust(hDlg, start->hwndDoc, start->hwndStatus, true, false);
        g_bc = BrightWork{};
        g_bc.lastBrightness.fill(kNeverApplied);
        g_bc.lastContrast.fill(kNeverApplied);
        // The tables must match the zero values in the fields from the start, since Combined also
        // reads those of channels the user does not touch.
        for (int c = 0; c < adjust::kChannels; ++c) {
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
