// How the Color Selection dialog draws: the field of the two components that are not selected with its ring
// marker, the strip of the selected one with its track marker, and the colour patches. On 256-colour screens the
// field and the strip are dithered in a 216-colour cube.
#include "color_select.h"
#include "tool_fields.h"

#include <algorithm>
#include <vector>

namespace dlg {
namespace {

// Draws the dialog's parts from g_cs, whose comp, model and selected component decide what the
// field and strip show. ScreenBits picks the method: solid patches or bands on coarse screens,
// dithered cube lines at 8 bits, and 24-bit lines for the field above that. Both markers are laid
// over the finished picture and can be moved without repainting it: the ring saves the pixels it
// covers, and the track marker is inverted a second time. Their state lives in g_cs, so a repaint
// must reset it before drawing them again.
constexpr int kDither[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
// The cube has 6 levels a component, 51 apart (0, 51 .. 255); entry red x 36 + green x 6 + blue.
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = 255 / (kCubeLevels - 1);
constexpr int kCubeColours = kCubeLevels * kCubeLevels * kCubeLevels;
HPALETTE g_cube{}; // the 216 colours of 256-colour screens, kept for the life of the library

// ---- The 216-colour cube and dithering -----------------------------------------------------------------------

int CubeIndex(int red, int green, int blue)
{
    // Takes levels 0..5, not bytes, and CubeRed, CubeGreen and CubeBlue undo it: levels 5, 2, 0
    // give 5 * 36 + 2 * 6 = 192, which they turn back into 255, 102, 0.
    return (red * kCubeLevels + green) * kCubeLevels + blue;
}

BYTE CubeRed(int i)
{
    return static_cast<BYTE>(i / (kCubeLevels * kCubeLevels) * kCubeStep);
}

BYTE CubeGreen(int i)
{
    return static_cast<BYTE>(i / kCubeLevels % kCubeLevels * kCubeStep);
}

BYTE CubeBlue(int i)
{
    return static_cast<BYTE>(i % kCubeLevels * kCubeStep);
}

// Created on first use and then shared by field and strip, so callers must not delete it. If
// CreatePalette fails the handle stays null and the next call tries again.
HPALETTE Cube()
{
    if (g_cube)
        return g_cube;
    // LOGPALETTE already contains one entry, so the block has room for one more than is used.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + kCubeColours * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = kCubeColours;
    for (int i = 0; i < kCubeColours; ++i)
        log->palPalEntry[i] = PALETTEENTRY{CubeRed(i), CubeGreen(i), CubeBlue(i), 0};
    g_cube = CreatePalette(log);
    return g_cube;
}

// The header and colour table of one DIB line of w pixels: the cube's 8 bits, else 24 bits.
std::vector<BYTE> LineInfo(int w, bool cube)
{
    // The colour table must follow the header directly, as BITMAPINFO expects. At 24 bits there is
    // no table, because the pixels carry their own colours.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + (cube ? kCubeColours * sizeof(RGBQUAD) : 0));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = w;
    header->biHeight = 1;
    header->biPlanes = 1;
    header->biBitCount = cube ? 8 : 24;
    if (cube) {
        header->biClrUsed = kCubeColours;
        auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        // The table follows CubeIndex's numbering, so a pixel byte is a cube index and the same
        // number also names the entry in Cube's palette.
        for (int i = 0; i < kCubeColours; ++i)
            table[i] = RGBQUAD{CubeBlue(i), CubeGreen(i), CubeRed(i), 0};
    }
    return info;
}

// The cube level of component c, raised by one where the 4 x 4 ordered dither asks (its 16 steps of 3 span a
// level).
int DitherLevel(int c, int row, int column, bool dither)
{
    // For c 128 the level is 2 with 26 left over, so the matrix entries 0 to 8, nine cells of
    // sixteen, are raised to level 3 and the area looks about half way between 102 and 153. Level
    // 5 is not raised, which keeps CubeIndex below 216.
    int level = c / kCubeStep;
    if (dither && level < kCubeLevels - 1 && kDither[row % 4][column % 4] * 3 < c % kCubeStep)
        ++level;
    return level;
}

// Planar screens report few bits per pixel on several planes, so only the product gives the depth:
// 1 bit on 4 planes is 4.
int ScreenBits(HDC dc)
{
    return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
}

// Starts from comp so that the selected component keeps its value over the whole field; the two
// axes are replaced.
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
    // The row and column formulas below divide by w - 1 and h - 1.
    if (w <= 1 || h <= 1)
        return;
    const Axes a = AxesOf(g_cs.selected);
    const int xMax = Maximum(a.x), yMax = Maximum(a.y);
    const int bits = ScreenBits(dc);
    if (bits < 8) {
        // 32 x 32 patches of solid colours.
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j) {
                // The top row has the highest value: in R-G-B i runs from 255 down to 7 and j from
                // 7 up to 255, in steps of 8. In H-S-V both ends are reached exactly.
                const int yValue = g_cs.model == 0 ? 255 - 8 * i : 100 - 100 * i / 31;
                const int xValue = g_cs.model == 0 ? 8 * j + 7 : j * xMax / 31;
                // Edges come from the products, not from a fixed patch width, so neighbours share
                // an edge and the last patch ends at the area's border: with w 100 the first ones
                // start at 0, 3 and 6.
                const RECT patch{area.left + j * w / 32, area.top + i * h / 32, area.left + (j + 1) * w / 32,
                                 area.top + (i + 1) * h / 32};
                const HBRUSH brush = CreateSolidBrush(Ref(FieldColour(std::min(xValue, xMax), std::max(yValue, 0))));
                FillRect(dc, &patch, brush);
                DeleteObject(brush);
            }
        return;
    }
    const bool cube = bits == 8;
    const std::vector<BYTE> info = LineInfo(w, cube);
    // The old palette is selected again after the last row, since the dc belongs to the caller.
    const HPALETTE oldPalette = cube ? SelectPalette(dc, Cube(), FALSE) : HPALETTE{};
    if (cube)
        RealizePalette(dc);
    // DIB rows are padded to a multiple of four bytes: 101 pixels of 24 bits take 303 bytes and
    // get 304.
    std::vector<BYTE> line(static_cast<std::size_t>((w * (cube ? 1 : 3) + 3) / 4 * 4));
    for (int row = 0; row < h; ++row) {
        // Dividing by h - 1 makes the top row exactly the maximum and the bottom row exactly 0;
        // the columns work alike from left to right.
        const int yValue = (h - 1 - row) * yMax / (h - 1);
        for (int x = 0; x < w; ++x) {
            const Triple c = FieldColour(x * xMax / (w - 1), yValue);
            if (cube) {
                // In R-G-B the selected component is not dithered.
                const auto level = [&](int k) {
                    return DitherLevel(c[static_cast<std::size_t>(k)], row, x, g_cs.model != 0 || k != g_cs.selected);
                };
                line[static_cast<std::size_t>(x)] = static_cast<BYTE>(CubeIndex(level(0), level(1), level(2)));
            } else {
                // 24-bit DIB pixels are stored blue first.
                BYTE* p = &line[static_cast<std::size_t>(x) * 3];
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

// Gives the ring's centre relative to the field's outer corner, with y counted down from the top.
// A component at 0 or its maximum puts the centre on the frame itself; ForMarkerPixels then cuts
// the ring off there.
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
    // Both DrawMarker and RemoveMarker walk the ring through here, so the same centre yields the
    // same pixels and the same indices into saved. visit gets client coordinates, that index and
    // the ring's colour.
    const RECT field = ChildRect(dialog, IDC_CS_FIELD);
    const int W = field.right - field.left - 1, H = field.bottom - field.top - 1;
    constexpr int kLast = kMarkerSide - 1, kHalf = kMarkerSide / 2;
    for (int dy = 0; dy < kMarkerSide; ++dy)
        for (int dx = 0; dx < kMarkerSide; ++dx) {
            // The distance to the nearest edge of the square: 0, 1 and 2 are the three rings, and
            // 3 or more is the 3 x 3 centre.
            const int ring = std::min({dx, dy, kLast - dx, kLast - dy});
            if (ring > 2)
                continue;
            const int px = mx - kHalf + dx, py = my - kHalf + dy;
            if (px <= 0 || py <= 0 || px >= W || py >= H)
                continue;
            visit(field.left + px, field.top + py, dy * kMarkerSide + dx,
                  ring == 1 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
}

// The colour of band i, 0..63, counted from the top. For hue, six ramps of ten or eleven bands run
// from red round to red, and the constants start each ramp where the one before ended: band 10 is
// 255, 231, 0 and band 11 is 232, 255, 0.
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
    // Row 0 gets 255 and the last row stays just above 0: row 99 of 100 gives 255 - 252 = 3.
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
    const std::vector<BYTE> info = LineInfo(w, true);
    const HPALETTE oldPalette = SelectPalette(dc, Cube(), FALSE);
    RealizePalette(dc);
    std::vector<BYTE> line(static_cast<std::size_t>((w + 3) / 4 * 4));
    for (int row = 0; row < h; ++row) {
        const Triple c = StripRowColour(row, h);
        // The colour is fixed for the row, but the dither depends on x as well, so each pixel
        // needs its own index. Unlike the field in R-G-B, all three components are dithered here.
        for (int x = 0; x < w; ++x)
            line[static_cast<std::size_t>(x)] = static_cast<BYTE>(CubeIndex(
                DitherLevel(c[0], row, x, true), DitherLevel(c[1], row, x, true), DitherLevel(c[2], row, x, true)));
        SetDIBitsToDevice(dc, area.left, area.top + row, w, 1, 0, 0, 0, 1, line.data(),
                          reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
    }
    SelectPalette(dc, oldPalette, FALSE);
}

void Patch(HDC dc, const RECT& r, const Triple& c, bool edited)
{
    // The created brush is deleted after use; the stock brushes for the frames belong to the
    // system and are not.
    const HBRUSH brush = CreateSolidBrush(Ref(c));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A white line inside the black frame marks the entry being edited.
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
    // For 16 and 256 entries columns times rows equals the count, so GridCell gives each entry a
    // cell of its own.
    return g_cs.count == 16 ? GridShape{8, 2} : GridShape{32, 8};
}

} // namespace

void RemoveMarker(HWND dialog, HDC dc)
{
    if (!g_cs.marker.shown)
        return;
    // Uses the stored position, not MarkerPosition: comp has usually changed by now, and the saved
    // pixels belong to the old place.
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
        // Each pixel is read before it is overwritten. An earlier ring must be gone by now, or its
        // colours would be saved as part of the field.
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
    // The new rows have replaced the old ring and the saved pixels are out of date, so the ring is
    // dropped without putting them back.
    g_cs.marker.shown = false;
    DrawMarker(dialog, dc);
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
        // The difference of two rounded edges spreads the remainder, so the bands add up to h
        // exactly: with h 100 they are 1 or 2 pixels high. Below 64 some bands have no height.
        const int band = (i + 1) * h / 64 - i * h / 64;
        const RECT r{area.left, top, area.right, top + band};
        const HBRUSH brush = CreateSolidBrush(Ref(BandColour(std::clamp(i, 0, 63))));
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        top += band;
    }
}

// The position runs the same way as the strip, with the maximum at the top, or hue 0 at the top.
// It keeps 4 pixels clear above and 8 below: in a track 112 high, value 51 of 255 lies at 4 + 100
// - 20 = 84 from its top.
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
    // Undoing the marker needs the same yp and the same selected component as drawing it, because
    // the elbow starts at that component's button.
    const RECT t = ChildRect(dialog, IDC_CS_TRACK);
    const RECT radio = ChildRect(dialog, static_cast<WORD>(IDC_CS_COMPONENT0 + g_cs.selected));
    const int yb = std::clamp((radio.top + radio.bottom) / 2, static_cast<int>(t.top), static_cast<int>(t.bottom) - 1);
    const int xm = (t.right - t.left) / 2 + t.left + 2;
    // R2_NOT inverts the screen whatever the pen's colour, so no pixels have to be saved.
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
    // A trackY of -1 means that no marker is drawn; inverting one anyway would leave a stray elbow
    // behind.
    if (g_cs.trackY >= 0)
        ToggleTrackMarker(dialog, dc, g_cs.trackY);
    g_cs.trackY = TrackY(dialog);
    ToggleTrackMarker(dialog, dc, g_cs.trackY);
}

RECT GridCell(HWND dialog, int index)
{
    const RECT area = ChildRect(dialog, IDC_CS_GRID);
    const GridShape g = GridOf();
    // Entries run down each column first: with 2 rows, entry 5 is in column 2, row 1.
    const int column = index / g.rows, row = index % g.rows;
    const int w = area.right - area.left, h = area.bottom - area.top;
    return RECT{area.left + column * w / g.columns, area.top + row * h / g.rows,
                area.left + (column + 1) * w / g.columns, area.top + (row + 1) * h / g.rows};
}

void PaintOptionPanel(HWND dialog, HDC dc)
{
    if (!g_cs.optionOpen)
        return;
    // The background comes first so that the foreground lies on top where they overlap. In an
    // indexed image both show palette entries, so the edited mark can appear on a patch and on its
    // grid cell together.
    Patch(dc, ChildRect(dialog, IDC_CS_BACKGROUND), ColourOf(g_cs.bgEntry), g_cs.edited == g_cs.bgEntry);
    Patch(dc, ChildRect(dialog, IDC_CS_FOREGROUND), ColourOf(g_cs.fgEntry), g_cs.edited == g_cs.fgEntry);
    for (int i = 0; i < g_cs.count; ++i)
        Patch(dc, GridCell(dialog, i), FromQuad(g_cs.palette[static_cast<std::size_t>(i)]), g_cs.edited == i);
}

void PaintNewOld(HWND dialog, HDC dc)
{
    // SetComponent calls this for each change, so the new colour is up to date even while the
    // field's redraw is put off.
    Patch(dc, ChildRect(dialog, IDC_CS_NEW), g_cs.newColour, false);
    Patch(dc, ChildRect(dialog, IDC_CS_OLD), g_cs.oldColour, false);
}

} // namespace dlg
