// Color Selection: edits the foreground, the background or a palette entry in an R-G-B or H-S-V model, with a
// two-dimensional field of the two components that are not selected, a strip of the selected one, and (after
// "O&ption>>") the foreground, background and palette to edit in turn. Nothing reaches the caller until OK.
#include "color_ids.h"
#include "color_models.h"
#include "library.h"
#include "tool_fields.h"

#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

using namespace dlg;

namespace {

constexpr int kForeground = COLSEL_FOREGROUND, kBackground = COLSEL_BACKGROUND;
constexpr UINT kRedrawTimer = 1;
constexpr UINT kRedrawDelay = 400;
constexpr int kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

struct Marker {
    bool shown = false;
    int x = 0, y = 0;
    std::array<COLORREF, 81> saved{};
};

struct ColorState {
    int count = 1;
    std::array<RGBQUAD, 256> palette{}, callerPalette{};
    bool trueColour = false;
    Triple fg{}, bg{}, fgStart{}, bgStart{};
    int fgEntry = kForeground, bgEntry = kBackground;
    int edited = 0;
    int model = 0;
    Triple comp{};
    int selected = 0;
    Triple newColour{}, oldColour{};
    bool optionOpen = false;
    bool dragging = false;
    bool fromArrows = false; // the edits are being written by the scroll arrows
    int pendingComponent = -1;
    Marker marker;
    int trackY = -1; // the track marker's position while drawn
};
ColorState g_cs;
HPALETTE g_cube{}; // the 216 colours of 256-colour screens, kept for the life of the library

Triple FromQuad(const RGBQUAD& q)
{
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}
RGBQUAD ToQuad(const Triple& c)
{
    return {static_cast<BYTE>(c[2]), static_cast<BYTE>(c[1]), static_cast<BYTE>(c[0]), 0};
}
COLORREF Ref(const Triple& c)
{
    return RGB(c[0], c[1], c[2]);
}

Triple ColourOf(int entry)
{
    if (entry == kForeground)
        return g_cs.fg;
    if (entry == kBackground)
        return g_cs.bg;
    return FromQuad(g_cs.palette[static_cast<std::size_t>(entry)]);
}
Triple StartColourOf(int entry)
{
    if (entry == kForeground)
        return g_cs.fgStart;
    if (entry == kBackground)
        return g_cs.bgStart;
    return FromQuad(g_cs.callerPalette[static_cast<std::size_t>(entry)]);
}
void StoreInto(int entry, const Triple& c)
{
    if (entry == kForeground)
        g_cs.fg = c;
    else if (entry == kBackground)
        g_cs.bg = c;
    else
        g_cs.palette[static_cast<std::size_t>(entry)] = ToQuad(c);
}

int Maximum(int c)
{
    return ComponentMaximum(g_cs.model, c);
}

Triple ComponentsOf(const Triple& rgb)
{
    return g_cs.model == 0 ? rgb : RgbToHsv(rgb);
}
Triple RgbOf(const Triple& comp)
{
    return g_cs.model == 0 ? comp : HsvToRgb(comp);
}

// The axes of the field: the horizontal and the vertical component for each selected component.
struct Axes {
    int x, y;
};
Axes AxesOf(int selected)
{
    if (g_cs.model == 0) {
        constexpr Axes kRgb[3] = {{2, 1}, {0, 2}, {1, 0}};
        return kRgb[selected];
    }
    constexpr Axes kHsv[3] = {{1, 2}, {0, 2}, {0, 1}};
    return kHsv[selected];
}

RECT Inner(HWND dialog, WORD id)
{
    RECT r = ChildRect(dialog, id);
    InflateRect(&r, -1, -1);
    return r;
}

// ---- The 216-colour cube and dithering -----------------------------------------------------------------------

HPALETTE Cube()
{
    if (g_cube)
        return g_cube;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 216 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 216;
    for (int i = 0; i < 216; ++i)
        log->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i / 36 * 51), static_cast<BYTE>(i / 6 % 6 * 51),
                                           static_cast<BYTE>(i % 6 * 51), 0};
    g_cube = CreatePalette(log);
    return g_cube;
}

int DitherLevel(int c, int row, int column, bool dither)
{
    int level = c / 51;
    if (dither && level < 5 && kDither[row % 4][column % 4] * 3 < c % 51)
        ++level;
    return level;
}

int ScreenBits(HDC dc)
{
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

// ---- Field ------------------------------------------------------------------------------------------------------

Triple FieldColour(int xValue, int yValue)
{
    Triple comp = g_cs.comp;
    const Axes a = AxesOf(g_cs.selected);
    comp[static_cast<std::size_t>(a.x)] = xValue;
    comp[static_cast<std::size_t>(a.y)] = yValue;
    return RgbOf(comp);
}

void DrawFieldRows(HWND dialog, HDC dc)
{
    const RECT area = Inner(dialog, IDC_CS_FIELD);
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 1 || h <= 1)
        return;
    const Axes a = AxesOf(g_cs.selected);
    const int xMax = Maximum(a.x), yMax = Maximum(a.y);
    const int bits = ScreenBits(dc);
    if (bits < 8) {
        // 32 x 32 patches of solid colours.
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j) {
                const int yValue = g_cs.model == 0 ? 255 - 8 * i : 100 - 100 * i / 31;
                const int xValue = g_cs.model == 0 ? 8 * j + 7 : j * xMax / 31;
                const RECT patch{area.left + j * w / 32, area.top + i * h / 32, area.left + (j + 1) * w / 32,
                                 area.top + (i + 1) * h / 32};
                const HBRUSH brush = CreateSolidBrush(Ref(FieldColour(std::min(xValue, xMax), std::max(yValue, 0))));
                FillRect(dc, &patch, brush);
                DeleteObject(brush);
            }
        return;
    }
    const bool cube = bits == 8;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + (cube ? 216 * sizeof(RGBQUAD) : 0));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = w;
    header->biHeight = 1;
    header->biPlanes = 1;
    header->biBitCount = cube ? 8 : 24;
    if (cube) {
        header->biClrUsed = 216;
        auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < 216; ++i)
            table[i] = RGBQUAD{static_cast<BYTE>(i % 6 * 51), static_cast<BYTE>(i / 6 % 6 * 51),
                               static_cast<BYTE>(i / 36 * 51), 0};
    }
    const HPALETTE oldPalette = cube ? SelectPalette(dc, Cube(), FALSE) : HPALETTE{};
    if (cube)
        RealizePalette(dc);
    std::vector<BYTE> line(static_cast<std::size_t>((w * (cube ? 1 : 3) + 3) / 4 * 4));
    for (int row = 0; row < h; ++row) {
        const int yValue = (h - 1 - row) * yMax / (h - 1);
        for (int x = 0; x < w; ++x) {
            const Triple c = FieldColour(x * xMax / (w - 1), yValue);
            if (cube) {
                // In R-G-B the selected component is not dithered.
                const auto level = [&](int k) {
                    return DitherLevel(c[static_cast<std::size_t>(k)], row, x, g_cs.model != 0 || k != g_cs.selected);
                };
                line[static_cast<std::size_t>(x)] = static_cast<BYTE>(level(0) * 36 + level(1) * 6 + level(2));
            } else {
                BYTE* p = &line[static_cast<std::size_t>(x * 3)];
                p[0] = static_cast<BYTE>(c[2]);
                p[1] = static_cast<BYTE>(c[1]);
                p[2] = static_cast<BYTE>(c[0]);
            }
        }
        SetDIBitsToDevice(dc, area.left, area.top + row, w, 1, 0, 0, 0, 1, line.data(),
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    }
    if (cube)
        SelectPalette(dc, oldPalette, FALSE);
}

POINT MarkerPosition(HWND dialog)
{
    const RECT field = ChildRect(dialog, IDC_CS_FIELD);
    const int W = field.right - field.left - 1, H = field.bottom - field.top - 1;
    const Axes a = AxesOf(g_cs.selected);
    const int x = static_cast<int>(static_cast<long>(g_cs.comp[static_cast<std::size_t>(a.x)]) * W / Maximum(a.x));
    const int y = H - static_cast<int>(static_cast<long>(g_cs.comp[static_cast<std::size_t>(a.y)]) * H / Maximum(a.y));
    return {x, y};
}

// The 9 x 9 ring marker (black, white, black from the outside; the centre left alone), kept pixels put back
// when it moves. Only pixels strictly inside the field's frame are touched.
template <typename Visit>
void ForMarkerPixels(HWND dialog, int mx, int my, Visit visit)
{
    const RECT field = ChildRect(dialog, IDC_CS_FIELD);
    const int W = field.right - field.left - 1, H = field.bottom - field.top - 1;
    for (int dy = 0; dy < 9; ++dy)
        for (int dx = 0; dx < 9; ++dx) {
            const int ring = std::min({dx, dy, 8 - dx, 8 - dy});
            if (ring > 2)
                continue;
            const int px = mx - 4 + dx, py = my - 4 + dy;
            if (px <= 0 || py <= 0 || px >= W || py >= H)
                continue;
            visit(field.left + px, field.top + py, dy * 9 + dx, ring == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
}

void RemoveMarker(HWND dialog, HDC dc)
{
    if (!g_cs.marker.shown)
        return;
    ForMarkerPixels(dialog, g_cs.marker.x, g_cs.marker.y, [&](int x, int y, int i, COLORREF) {
        SetPixel(dc, x, y, g_cs.marker.saved[static_cast<std::size_t>(i)]);
    });
    g_cs.marker.shown = false;
}

void DrawMarker(HWND dialog, HDC dc)
{
    const POINT p = MarkerPosition(dialog);
    g_cs.marker.x = p.x;
    g_cs.marker.y = p.y;
    ForMarkerPixels(dialog, p.x, p.y, [&](int x, int y, int i, COLORREF colour) {
        g_cs.marker.saved[static_cast<std::size_t>(i)] = GetPixel(dc, x, y);
        SetPixel(dc, x, y, colour);
    });
    g_cs.marker.shown = true;
}

void PaintField(HWND dialog, HDC dc)
{
    const RECT frame = ChildRect(dialog, IDC_CS_FIELD);
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawFieldRows(dialog, dc);
    g_cs.marker.shown = false;
    DrawMarker(dialog, dc);
}

// ---- Strip and track ---------------------------------------------------------------------------------------------

Triple BandColour(int i)
{
    const int d = 255 - 4 * i;
    if (g_cs.model == 0) {
        Triple c{0, 0, 0};
        c[static_cast<std::size_t>(g_cs.selected)] = d;
        return c;
    }
    if (g_cs.selected != 0)
        return {d, d, d};
    if (i <= 10)
        return {255, 255 * i / 11, 0};
    if (i <= 20)
        return {255 - (255 * i - 2550) / 11, 255, 0};
    if (i <= 31)
        return {0, 255, (255 * i - 5100) / 11};
    if (i <= 41)
        return {0, 255 - (255 * i - 7905) / 11, 255};
    if (i <= 52)
        return {(255 * i - 10455) / 11, 0, 255};
    return {255, 0, 255 - (255 * i - 13260) / 11};
}

// The colour of row i of h: the selected component from its maximum down (hue from 0 down), the others at zero in
// R-G-B, full saturation and value for hue, a gray ramp for saturation and value.
Triple StripRowColour(int i, int h)
{
    if (g_cs.model == 1 && g_cs.selected == 0)
        return HsvToRgb({std::min(i * 360 / h, 359), 100, 100});
    const int level = 255 - i * 255 / h;
    if (g_cs.model == 1)
        return {level, level, level};
    Triple c{0, 0, 0};
    c[static_cast<std::size_t>(g_cs.selected)] = level;
    return c;
}

// On 256-colour screens the strip is drawn line by line in the dithered colour cube.
void PaintStripLines(HDC dc, const RECT& area)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 216 * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = w;
    header->biHeight = 1;
    header->biPlanes = 1;
    header->biBitCount = 8;
    header->biClrUsed = 216;
    auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
    for (int i = 0; i < 216; ++i)
        table[i] = RGBQUAD{static_cast<BYTE>(i % 6 * 51), static_cast<BYTE>(i / 6 % 6 * 51),
                           static_cast<BYTE>(i / 36 * 51), 0};
    const HPALETTE oldPalette = SelectPalette(dc, Cube(), FALSE);
    RealizePalette(dc);
    std::vector<BYTE> line(static_cast<std::size_t>((w + 3) / 4 * 4));
    for (int row = 0; row < h; ++row) {
        const Triple c = StripRowColour(row, h);
        for (int x = 0; x < w; ++x)
            line[static_cast<std::size_t>(x)] =
                static_cast<BYTE>(DitherLevel(c[0], row, x, true) * 36 + DitherLevel(c[1], row, x, true) * 6 +
                                  DitherLevel(c[2], row, x, true));
        SetDIBitsToDevice(dc, area.left, area.top + row, w, 1, 0, 0, 0, 1, line.data(),
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    }
    SelectPalette(dc, oldPalette, FALSE);
}

void PaintStrip(HWND dialog, HDC dc)
{
    const RECT frame = ChildRect(dialog, IDC_CS_STRIP);
    FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    const RECT area = Inner(dialog, IDC_CS_STRIP);
    const int h = area.bottom - area.top;
    if (h <= 0)
        return;
    if (ScreenBits(dc) == 8) {
        PaintStripLines(dc, area);
        return;
    }
    int top = area.top;
    for (int i = 0; i < 64; ++i) {
        const int band = (i + 1) * h / 64 - i * h / 64;
        const RECT r{area.left, top, area.right, top + band};
        const HBRUSH brush = CreateSolidBrush(Ref(BandColour(std::clamp(i, 0, 63))));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        top += band;
    }
}

int TrackY(HWND dialog)
{
    const RECT t = ChildRect(dialog, IDC_CS_TRACK);
    const int height = t.bottom - t.top;
    const int value = g_cs.comp[static_cast<std::size_t>(g_cs.selected)];
    if (g_cs.model == 1 && g_cs.selected == 0)
        return t.top + 4 + (height - 12) * value / 359;
    return t.top + 4 + (height - 12) - (height - 12) * value / Maximum(g_cs.selected);
}

// The elbow from the selected component's button to the value, drawn inverted so that drawing it again
// takes it away.
void ToggleTrackMarker(HWND dialog, HDC dc, int yp)
{
    const RECT t = ChildRect(dialog, IDC_CS_TRACK);
    const RECT radio = ChildRect(dialog, static_cast<WORD>(IDC_CS_COMPONENT0 + g_cs.selected));
    const int yb = std::clamp((radio.top + radio.bottom) / 2, static_cast<int>(t.top), static_cast<int>(t.bottom) - 1);
    const int xm = (t.right - t.left) / 2 + t.left + 2;
    const int oldRop = SetROP2(dc, R2_NOT);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const POINT elbow[] = {{t.right - 1, yb}, {xm, yb}, {xm, yp}, {t.left + 7, yp}};
    Polyline(dc, elbow, 4);
    const POINT head[] = {{t.left + 7, yp - 3}, {t.left + 1, yp}, {t.left + 7, yp + 3}, {t.left + 7, yp - 2}};
    Polyline(dc, head, 4);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldRop);
}

void MoveTrackMarker(HWND dialog, HDC dc)
{
    if (g_cs.trackY >= 0)
        ToggleTrackMarker(dialog, dc, g_cs.trackY);
    g_cs.trackY = TrackY(dialog);
    ToggleTrackMarker(dialog, dc, g_cs.trackY);
}

// ---- Patches and grid ----------------------------------------------------------------------------------------------

void Patch(HDC dc, const RECT& r, const Triple& c, bool edited)
{
    const HBRUSH brush = CreateSolidBrush(Ref(c));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    if (edited) {
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        FrameRect(dc, &inner, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
}

struct GridShape {
    int columns, rows;
};
GridShape GridOf()
{
    return g_cs.count == 16 ? GridShape{8, 2} : GridShape{32, 8};
}

RECT GridCell(HWND dialog, int index)
{
    const RECT area = ChildRect(dialog, IDC_CS_GRID);
    const GridShape g = GridOf();
    const int column = index / g.rows, row = index % g.rows;
    const int w = area.right - area.left, h = area.bottom - area.top;
    return RECT{area.left + column * w / g.columns, area.top + row * h / g.rows,
                area.left + (column + 1) * w / g.columns, area.top + (row + 1) * h / g.rows};
}

void PaintOptionPanel(HWND dialog, HDC dc)
{
    if (!g_cs.optionOpen)
        return;
    Patch(dc, ChildRect(dialog, IDC_CS_BACKGROUND), ColourOf(g_cs.bgEntry), g_cs.edited == g_cs.bgEntry);
    Patch(dc, ChildRect(dialog, IDC_CS_FOREGROUND), ColourOf(g_cs.fgEntry), g_cs.edited == g_cs.fgEntry);
    for (int i = 0; i < g_cs.count; ++i)
        Patch(dc, GridCell(dialog, i), FromQuad(g_cs.palette[static_cast<std::size_t>(i)]), g_cs.edited == i);
}

void PaintNewOld(HWND dialog, HDC dc)
{
    Patch(dc, ChildRect(dialog, IDC_CS_NEW), g_cs.newColour, false);
    Patch(dc, ChildRect(dialog, IDC_CS_OLD), g_cs.oldColour, false);
}

// ---- Updates -------------------------------------------------------------------------------------------------------

void DiscardClicks(HWND dialog)
{
    MSG msg{};
    while (PeekMessage(&msg, dialog, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_REMOVE)) {
    }
}

void ShowComponents(HWND dialog)
{
    for (int c = 0; c < 3; ++c)
        SetDlgItemInt(dialog, IDC_CS_EDIT0 + 10 * c, static_cast<UINT>(g_cs.comp[static_cast<std::size_t>(c)]), TRUE);
}

void Labels(HWND dialog)
{
    const WORD first = g_cs.model == 0 ? IDS_CS_RGBLABEL0 : IDS_CS_HSVLABEL0;
    for (int c = 0; c < 3; ++c)
        SetDlgItemText(dialog, IDC_CS_COMPONENT0 + c, LoadText(static_cast<WORD>(first + c)).c_str());
    CheckRadioButton(dialog, IDC_CS_COMPONENT0, IDC_CS_COMPONENT0 + 2, IDC_CS_COMPONENT0 + g_cs.selected);
}

void RedrawAll(HWND dialog)
{
    g_cs.trackY = -1;
    g_cs.marker.shown = false;
    InvalidateRect(dialog, nullptr, FALSE);
}

void RedrawNew(HWND dialog)
{
    const HDC dc = GetDC(dialog);
    PaintNewOld(dialog, dc);
    ReleaseDC(dialog, dc);
}

void RedrawFieldAndTrack(HWND dialog)
{
    const HDC dc = GetDC(dialog);
    PaintField(dialog, dc);
    MoveTrackMarker(dialog, dc);
    ReleaseDC(dialog, dc);
    DiscardClicks(dialog);
}

void MoveFieldMarker(HWND dialog)
{
    const HDC dc = GetDC(dialog);
    RemoveMarker(dialog, dc);
    DrawMarker(dialog, dc);
    ReleaseDC(dialog, dc);
}

void SetComponent(HWND dialog, int c, int value)
{
    g_cs.comp[static_cast<std::size_t>(c)] = std::clamp(value, 0, Maximum(c));
    g_cs.newColour = RgbOf(g_cs.comp);
    RedrawNew(dialog);
}

// Makes an entry the edited one: its colour at the start is the old colour, its working colour the new one.
void EditEntry(HWND dialog, int entry)
{
    StoreInto(g_cs.edited, g_cs.newColour);
    g_cs.edited = entry;
    g_cs.oldColour = StartColourOf(entry);
    g_cs.newColour = ColourOf(entry);
    g_cs.comp = ComponentsOf(g_cs.newColour);
    ShowComponents(dialog);
    RedrawAll(dialog);
}

void OnEdit(HWND dialog, int c)
{
    const WORD id = static_cast<WORD>(IDC_CS_EDIT0 + 10 * c);
    const std::string text = ItemText(dialog, id);
    long value = 0;
    const bool number = text.empty() || ParseInteger(text.c_str(), &value);
    const long limited = std::clamp(value, 0L, static_cast<long>(Maximum(c)));
    if (!number || (!text.empty() && limited != value)) {
        SetDlgItemInt(dialog, id, static_cast<UINT>(limited), TRUE);
        return; // the rewrite comes back through here
    }
    if (limited == g_cs.comp[static_cast<std::size_t>(c)])
        return;
    SetComponent(dialog, c, static_cast<int>(limited));
    if (g_cs.fromArrows)
        return;
    if (c == g_cs.selected)
        RedrawFieldAndTrack(dialog);
    else
        MoveFieldMarker(dialog);
}

void OnArrows(HWND dialog, int c, WPARAM code)
{
    int step = 0;
    switch (code) {
    case SB_LINEUP: step = 1; break;
    case SB_LINEDOWN: step = -1; break;
    case SB_PAGEUP: step = 10; break;
    case SB_PAGEDOWN: step = -10; break;
    case SB_TOP: step = 1; break;
    case SB_BOTTOM: step = -1; break;
    default: return;
    }
    const int value = std::clamp(g_cs.comp[static_cast<std::size_t>(c)] + step, 0, Maximum(c));
    g_cs.fromArrows = true;
    SetComponent(dialog, c, value);
    SetDlgItemInt(dialog, static_cast<WORD>(IDC_CS_EDIT0 + 10 * c), static_cast<UINT>(value), TRUE);
    g_cs.fromArrows = false;
    g_cs.pendingComponent = c;
    SetTimer(dialog, kRedrawTimer, kRedrawDelay, nullptr);
}

void OnRedrawTimer(HWND dialog)
{
    KillTimer(dialog, kRedrawTimer);
    if (g_cs.pendingComponent == g_cs.selected)
        RedrawFieldAndTrack(dialog);
    else if (g_cs.pendingComponent >= 0)
        MoveFieldMarker(dialog);
    g_cs.pendingComponent = -1;
}

void OnModel(HWND dialog)
{
    const LRESULT sel = SendDlgItemMessage(dialog, IDC_CS_MODEL, CB_GETCURSEL, 0, 0);
    if (sel < 0 || sel > 1 || sel == g_cs.model)
        return;
    g_cs.model = static_cast<int>(sel);
    g_cs.comp = ComponentsOf(g_cs.newColour);
    Labels(dialog);
    ShowComponents(dialog);
    RedrawAll(dialog);
}

void OnOption(HWND dialog)
{
    RECT grow{0, 0, 0, 56};
    MapDialogRect(dialog, &grow);
    GrowWindow(dialog, grow.bottom);
    SetFocus(GetDlgItem(dialog, IDC_CS_EDIT0));
    EnableWindow(GetDlgItem(dialog, IDC_CS_RESTORE), TRUE);
    EnableWindow(GetDlgItem(dialog, IDC_CS_OPTION), FALSE);
    g_cs.optionOpen = true;
    RedrawAll(dialog);
}

void OnRestore(HWND dialog)
{
    g_cs.palette = g_cs.callerPalette;
    g_cs.fg = g_cs.fgStart;
    g_cs.bg = g_cs.bgStart;
    const HDC dc = GetDC(dialog);
    PaintOptionPanel(dialog, dc);
    ReleaseDC(dialog, dc);
}

void SetFromStrip(HWND dialog, int y, bool fromTop)
{
    const RECT strip = Inner(dialog, IDC_CS_STRIP);
    const int height = std::max(1L, static_cast<long>(strip.bottom - strip.top));
    const int fromBottom = std::clamp(static_cast<int>(strip.bottom) - y, 0, height);
    const int down = std::clamp(y - static_cast<int>(strip.top), 0, height);
    int value = 0;
    const bool hue = g_cs.model == 1 && g_cs.selected == 0;
    const int max = Maximum(g_cs.selected);
    if (fromTop)
        value = hue ? down * 359 / height : max - down * max / height;
    else
        value = hue ? 359 - fromBottom * 359 / height : fromBottom * max / height;
    SetComponent(dialog, g_cs.selected, value);
    SetDlgItemInt(dialog, static_cast<WORD>(IDC_CS_EDIT0 + 10 * g_cs.selected), static_cast<UINT>(value), TRUE);
}

void OnButtonDown(HWND dialog, LPARAM lParam)
{
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const RECT field = Inner(dialog, IDC_CS_FIELD);
    const RECT strip = Inner(dialog, IDC_CS_STRIP);
    const RECT track = ChildRect(dialog, IDC_CS_TRACK);
    if (PtInRect(&field, p)) {
        const Axes a = AxesOf(g_cs.selected);
        const int w = std::max(1L, static_cast<long>(field.right - field.left));
        const int h = std::max(1L, static_cast<long>(field.bottom - field.top));
        g_cs.fromArrows = true;
        SetComponent(dialog, a.x, (p.x - field.left) * Maximum(a.x) / w);
        SetComponent(dialog, a.y, (field.bottom - p.y) * Maximum(a.y) / h);
        ShowComponents(dialog);
        g_cs.fromArrows = false;
        MoveFieldMarker(dialog);
        DiscardClicks(dialog);
        return;
    }
    if (PtInRect(&strip, p)) {
        g_cs.fromArrows = true;
        SetFromStrip(dialog, p.y, false);
        g_cs.fromArrows = false;
        RedrawFieldAndTrack(dialog);
        return;
    }
    const RECT zone{strip.right + 1, track.top, strip.right + 23, track.bottom};
    if (PtInRect(&zone, p) && std::abs(p.y - TrackY(dialog)) <= 8) {
        g_cs.dragging = true;
        SetCapture(dialog);
        RECT screen = zone;
        ClientToScreen(dialog, reinterpret_cast<POINT*>(&screen.left));
        ClientToScreen(dialog, reinterpret_cast<POINT*>(&screen.right));
        ClipCursor(&screen);
        return;
    }
    const RECT old = ChildRect(dialog, IDC_CS_OLD);
    if (PtInRect(&old, p) && g_cs.oldColour != g_cs.newColour) {
        g_cs.newColour = g_cs.oldColour;
        g_cs.comp = ComponentsOf(g_cs.newColour);
        ShowComponents(dialog);
        RedrawAll(dialog);
        return;
    }
    if (!g_cs.optionOpen)
        return;
    const RECT fore = ChildRect(dialog, IDC_CS_FOREGROUND);
    const RECT back = ChildRect(dialog, IDC_CS_BACKGROUND);
    if (PtInRect(&fore, p) && g_cs.edited != g_cs.fgEntry) {
        EditEntry(dialog, g_cs.fgEntry);
        return;
    }
    if (PtInRect(&back, p) && !PtInRect(&fore, p) && g_cs.edited != g_cs.bgEntry) {
        EditEntry(dialog, g_cs.bgEntry);
        return;
    }
    for (int i = 0; i < g_cs.count; ++i) {
        const RECT cell = GridCell(dialog, i);
        if (PtInRect(&cell, p) && i != g_cs.edited) {
            EditEntry(dialog, i);
            return;
        }
    }
}

void OnDrag(HWND dialog, LPARAM lParam)
{
    if (!g_cs.dragging)
        return;
    g_cs.fromArrows = true;
    SetFromStrip(dialog, static_cast<short>(HIWORD(lParam)), true);
    g_cs.fromArrows = false;
    const HDC dc = GetDC(dialog);
    MoveTrackMarker(dialog, dc);
    ReleaseDC(dialog, dc);
}

void OnButtonUp(HWND dialog)
{
    if (!g_cs.dragging)
        return;
    g_cs.dragging = false;
    ClipCursor(nullptr);
    ReleaseCapture();
    RedrawFieldAndTrack(dialog);
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    PaintField(dialog, dc);
    PaintStrip(dialog, dc);
    g_cs.trackY = -1;
    MoveTrackMarker(dialog, dc);
    PaintNewOld(dialog, dc);
    PaintOptionPanel(dialog, dc);
    EndPaint(dialog, &ps);
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    for (const char* name : {"R-G-B", "H-S-V"})
        SendDlgItemMessage(dialog, IDC_CS_MODEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessage(dialog, IDC_CS_MODEL, CB_SETCURSEL, 0, 0);
    for (int c = 0; c < 3; ++c) {
        const HWND arrows = GetDlgItem(dialog, IDC_CS_SCROLL0 + 10 * c);
        SetScrollRange(arrows, SB_CTL, 0, 9999, FALSE);
        SetScrollPos(arrows, SB_CTL, 5000, FALSE);
    }
    Labels(dialog);
    ShowComponents(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_CS_RESTORE), FALSE);
    if (g_cs.count == 1) {
        ShowWindow(GetDlgItem(dialog, IDC_CS_RESTORE), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, IDC_CS_OPTION), SW_HIDE);
    }
}

BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lParam)
{
    const WORD code = HIWORD(lParam);
    if (id >= IDC_CS_COMPONENT0 && id <= IDC_CS_COMPONENT0 + 2) {
        g_cs.selected = static_cast<int>(id - IDC_CS_COMPONENT0);
        CheckRadioButton(dialog, IDC_CS_COMPONENT0, IDC_CS_COMPONENT0 + 2, static_cast<int>(id));
        RedrawAll(dialog);
        return TRUE;
    }
    for (int c = 0; c < 3; ++c)
        if (id == static_cast<WPARAM>(IDC_CS_EDIT0 + 10 * c)) {
            if (code == EN_CHANGE)
                OnEdit(dialog, c);
            return TRUE;
        }
    switch (id) {
    case IDOK:
        StoreInto(g_cs.edited, g_cs.newColour);
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_CS_MODEL:
        if (code == CBN_SELCHANGE)
            OnModel(dialog);
        return TRUE;
    case IDC_CS_OPTION: OnOption(dialog); return TRUE;
    case IDC_CS_RESTORE: OnRestore(dialog); return TRUE;
    default: return FALSE;
    }
}

} // namespace

extern "C" BOOL COLORSELECTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_PAINT: OnPaint(hDlg); return TRUE;
    case WM_LBUTTONDOWN: OnButtonDown(hDlg, lParam); return TRUE;
    case WM_MOUSEMOVE: OnDrag(hDlg, lParam); return TRUE;
    case WM_LBUTTONUP: OnButtonUp(hDlg); return TRUE;
    case WM_TIMER:
        if (wParam == kRedrawTimer)
            OnRedrawTimer(hDlg);
        return TRUE;
    case WM_VSCROLL: {
        const HWND bar = HWND(static_cast<WORD>(HIWORD(lParam)));
        for (int c = 0; c < 3; ++c)
            if (bar == GetDlgItem(hDlg, IDC_CS_SCROLL0 + 10 * c))
                OnArrows(hDlg, c, wParam);
        return TRUE;
    }
    case WM_COMMAND:
        if (OnCommand(hDlg, wParam, lParam))
            return TRUE;
        break;
    case WM_DESTROY:
        KillTimer(hDlg, kRedrawTimer);
        if (g_cs.dragging) {
            ClipCursor(nullptr);
            ReleaseCapture();
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

extern "C" BOOL COLORSELECTFUNC(HWND owner, WORD imageBits, WORD entry, LPARAM foreground, LPARAM background,
                                RGBQUAD* lpPalette)
{
    g_cs = ColorState{};
    g_cs.count = imageBits == 0 ? 1 : imageBits == 4 ? 16 : 256;
    if (lpPalette)
        std::memcpy(g_cs.palette.data(), lpPalette, static_cast<std::size_t>(g_cs.count) * sizeof(RGBQUAD));
    g_cs.callerPalette = g_cs.palette;
    g_cs.trueColour = imageBits == 24;
    auto* fgBytes = reinterpret_cast<BYTE*>(foreground);
    auto* bgBytes = reinterpret_cast<BYTE*>(background);
    if (g_cs.trueColour) {
        if (fgBytes)
            g_cs.fg = {fgBytes[2], fgBytes[1], fgBytes[0]};
        if (bgBytes)
            g_cs.bg = {bgBytes[2], bgBytes[1], bgBytes[0]};
    } else {
        // Indexed images: the foreground and background are palette entries.
        g_cs.fgEntry = LOWORD(foreground) % g_cs.count;
        g_cs.bgEntry = LOWORD(background) % g_cs.count;
    }
    g_cs.fgStart = g_cs.fg;
    g_cs.bgStart = g_cs.bg;
    if (entry == kForeground)
        g_cs.edited = g_cs.fgEntry;
    else if (entry == kBackground)
        g_cs.edited = g_cs.bgEntry;
    else
        g_cs.edited = entry < g_cs.count ? entry : 0;
    g_cs.oldColour = g_cs.newColour = ColourOf(g_cs.edited);
    g_cs.comp = g_cs.newColour;
    if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_COLORSELECT), owner, COLORSELECTPROC) != 1)
        return FALSE;
    bool changed = false;
    if (lpPalette)
        for (int i = 0; i < g_cs.count; ++i)
            if (FromQuad(lpPalette[i]) != FromQuad(g_cs.palette[static_cast<std::size_t>(i)])) {
                const RGBQUAD& q = g_cs.palette[static_cast<std::size_t>(i)];
                lpPalette[i].rgbRed = q.rgbRed;
                lpPalette[i].rgbGreen = q.rgbGreen;
                lpPalette[i].rgbBlue = q.rgbBlue;
                changed = true;
            }
    if (g_cs.trueColour) {
        const auto write = [&](BYTE* bytes, const Triple& c, const Triple& start) {
            if (!bytes || c == start)
                return;
            bytes[0] = static_cast<BYTE>(c[2]);
            bytes[1] = static_cast<BYTE>(c[1]);
            bytes[2] = static_cast<BYTE>(c[0]);
            changed = true;
        };
        write(fgBytes, g_cs.fg, g_cs.fgStart);
        write(bgBytes, g_cs.bg, g_cs.bgStart);
    }
    return changed ? TRUE : FALSE;
}
