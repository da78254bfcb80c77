// The colour picker of the fill dialogs: the image's palette as a grid for images stored at 8 bits or fewer,
// the colour selection dialog for deeper ones.
#include "dlgids.h"
#include "library.h"
#include "tool_fields.h"

#include "qivmisc.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace dlg;

namespace {

// Lets the user pick a colour, either as an index into a palette shown as a grid or as a plain RGB
// value. DLG_COLSEL chooses the way: with a palette it fills the shared g_pal and runs
// PALETTEDLGPROC, otherwise it hands one colour to COLORSELECTFUNC. The grid is laid out once at
// WM_INITDIALOG, and painting, marking and hit testing all depend on that layout. A click moves
// the index in g_pal, which DLG_COLSEL writes back to the caller only after OK.
struct Grid {
    int columns = 1, rows = 1;
    int cellWidth = 1, cellHeight = 1;
    int left = 0, top = 0;
};

// The state of the running dialog. table points at the caller's palette and is not a copy, so the
// palette must stay valid while the dialog runs. DLG_COLSEL keeps colours within 1..256 and index
// below colours.
struct PaletteWork {
    int colours = 0;
    RGBQUAD* table = nullptr;
    int index = 0;
    Grid grid;
};
PaletteWork g_pal;

// 2 colours: one column of two; 16: 4 x 4; 256: 16 x 16; other counts the nearest square that holds them.
Grid Layout(HWND dialog, int colours)
{
    Grid g;
    if (colours == 2) {
        g.columns = 1;
        g.rows = 2;
    } else {
        // Rounds the root up for the columns and the division up for the rows: 10 colours give 4
        // columns and (10 + 3) / 4 = 3 rows, which leaves two spare cells.
        g.columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(colours)))));
        g.rows = (colours + g.columns - 1) / g.columns;
    }
    RECT area = ChildRect(dialog, IDC_PALETTE_GRID);
    InflateRect(&area, -3, -3);
    const int width = area.right - area.left, height = area.bottom - area.top;
    // Cells have whole pixel sizes, at least 1 because OnClick and PaintGrid divide by them. The
    // remainder is split to centre the grid: 165 pixels over 16 columns give cells of 10 and a
    // left margin of 2.
    g.cellWidth = std::max(1, width / g.columns);
    g.cellHeight = std::max(1, height / g.rows);
    g.left = area.left + (width - g.cellWidth * g.columns) / 2;
    g.top = area.top + (height - g.cellHeight * g.rows) / 2;
    return g;
}

// Cells run row by row: with 16 columns, index 21 is column 5 of row 1. OnClick holds the inverse
// of this sum, so both must change together.
RECT CellOf(int index)
{
    const Grid& g = g_pal.grid;
    const int column = index % g.columns, row = index / g.columns;
    const int x = g.left + column * g.cellWidth, y = g.top + row * g.cellHeight;
    return RECT{x, y, x + g.cellWidth, y + g.cellHeight};
}

void ShowValues(HWND dialog)
{
    const RGBQUAD& q = g_pal.table[g_pal.index];
    SetDlgItemInt(dialog, IDC_PALETTE_INDEX, static_cast<UINT>(g_pal.index), FALSE);
    SetDlgItemInt(dialog, IDC_PALETTE_RED, q.rgbRed, FALSE);
    SetDlgItemInt(dialog, IDC_PALETTE_GREEN, q.rgbGreen, FALSE);
    SetDlgItemInt(dialog, IDC_PALETTE_BLUE, q.rgbBlue, FALSE);
}

// A double dashed frame drawn by inverting, so that drawing it again takes it away.
void Mark(HDC dc, int index)
{
    const RECT cell = CellOf(index);
    const HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    const HGDIOBJ oldPen = SelectObject(dc, pen);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int oldRop = SetROP2(dc, R2_NOT);
    Rectangle(dc, cell.left, cell.top, cell.right, cell.bottom);
    // The inner frame needs room: a cell 7 pixels wide leaves it 3, while a side of 6 or less gets
    // the outer frame alone.
    if (cell.right - cell.left > 6 && cell.bottom - cell.top > 6)
        Rectangle(dc, cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2);
    SetROP2(dc, oldRop);
    // The pen has to leave the device context before it is deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
}

// Each row of cells is a DIB whose pixels are the cells' indexes, drawn through the display driver.
void PaintGrid(HDC dc)
{
    const Grid& g = g_pal.grid;
    // Room for a full table of 256 entries, whatever the count; the limit on colours in DLG_COLSEL
    // keeps the copy below inside it.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    const int width = g.columns * g.cellWidth;
    // DIB lines are padded to a multiple of 4 bytes: a width of 150 gives a stride of 152.
    const int stride = (width + 3) / 4 * 4;
    header->biWidth = width;
    header->biHeight = g.cellHeight;
    header->biPlanes = 1;
    header->biBitCount = 8;
    header->biClrUsed = static_cast<DWORD>(g_pal.colours);
    header->biSizeImage = static_cast<DWORD>(stride * g.cellHeight);
    std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), g_pal.table, static_cast<std::size_t>(g_pal.colours) * 4);
    std::vector<BYTE> bits(static_cast<std::size_t>(stride) * g.cellHeight);
    for (int row = 0; row < g.rows; ++row) {
        for (int y = 0; y < g.cellHeight; ++y)
            for (int x = 0; x < width; ++x) {
                const int index = row * g.columns + x / g.cellWidth;
                // Spare cells take index 0 to stay inside the colour table; the second pass then
                // covers them in light gray. All lines of the strip are alike, so the bottom-up
                // order of a DIB makes no difference.
                bits[static_cast<std::size_t>(y) * stride + x] = static_cast<BYTE>(index < g_pal.colours ? index : 0);
            }
        DrawDib(dc, header, reinterpret_cast<char*>(bits.data()), g.left, g.top + row * g.cellHeight);
    }
    const HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    for (int index = 0; index < g.columns * g.rows; ++index) {
        RECT cell = CellOf(index);
        if (index >= g_pal.colours) {
            FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
            continue;
        }
        // A white frame with a black one inside it keeps neighbouring cells apart whatever their
        // colours.
        FrameRect(dc, &cell, white);
        InflateRect(&cell, -1, -1);
        FrameRect(dc, &cell, black);
    }
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    char title[64] = {};
    const std::string format = LoadText(IDS_PALETTE_TITLE);
    wsprintf(title, format.c_str(), g_pal.colours);
    SetWindowText(dialog, title);
    g_pal.grid = Layout(dialog, g_pal.colours);
    ShowValues(dialog);
}

void OnClick(HWND dialog, LPARAM lParam)
{
    const Grid& g = g_pal.grid;
    // The signed casts keep negative coordinates negative. The range test must come before the
    // division, which rounds towards zero: an x of -3 with cells of 10 would otherwise count as
    // column 0.
    const int x = static_cast<short>(LOWORD(lParam)) - g.left, y = static_cast<short>(HIWORD(lParam)) - g.top;
    if (x < 0 || y < 0 || x >= g.columns * g.cellWidth || y >= g.rows * g.cellHeight)
        return;
    const int index = (y / g.cellHeight) * g.columns + x / g.cellWidth;
    // Spare cells hold no colour and are ignored, as is the cell already marked.
    if (index >= g_pal.colours || index == g_pal.index)
        return;
    const HDC dc = GetDC(dialog);
    // The old mark has to be inverted away while index still names its cell; only then does index
    // move on.
    Mark(dc, g_pal.index);
    g_pal.index = index;
    Mark(dc, g_pal.index);
    ReleaseDC(dialog, dc);
    ShowValues(dialog);
}

} // namespace

extern "C" BOOL PALETTEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC dc = BeginPaint(hDlg, &ps);
        PaintGrid(dc);
        // Marks after the grid, as the frame inverts what is already there. BeginPaint clips to
        // the update region, so in a partial repaint the intact part of the frame is not inverted
        // a second time.
        Mark(dc, g_pal.index);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_LBUTTONDOWN: OnClick(hDlg, lParam); return TRUE;
    case WM_COMMAND:
        // OK has nothing to store, since OnClick already keeps g_pal.index up to date.
        if (OkCancel(hDlg, wParam, [] {}))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// lpColor holds a palette index when a palette is given and an RGB value when not. It is left
// alone unless the user confirms.
extern "C" BOOL DLG_COLSEL(HWND owner, DWORD* lpColor, WORD nColors, RGBQUAD* lpPalette)
{
    if (!lpColor)
        return FALSE;
    if (lpPalette && nColors > 0) {
        g_pal = PaletteWork{};
        g_pal.colours = std::min<int>(nColors, 256);
        g_pal.table = lpPalette;
        // Brings any starting value into the table: 300 with 256 colours becomes 44.
        g_pal.index = static_cast<int>(*lpColor % static_cast<DWORD>(g_pal.colours));
        if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_PALETTE), owner, PALETTEDLGPROC) != 1)
            return FALSE;
        *lpColor = static_cast<DWORD>(g_pal.index & 0xFF);
        return TRUE;
    }
    // One colour, edited as entry 0 of a one-entry table.
    RGBQUAD single{GetBValue(*lpColor), GetGValue(*lpColor), GetRValue(*lpColor), 0};
    // The dialog edits single in place; RGBQUAD stores blue first, hence the reversed order on the
    // way in and the named fields on the way out.
    if (!COLORSELECTFUNC(owner, 0, 0, 0, 0, &single))
        return FALSE;
    *lpColor = RGB(single.rgbRed, single.rgbGreen, single.rgbBlue);
    return TRUE;
}
