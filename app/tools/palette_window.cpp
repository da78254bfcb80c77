// The palette window: swatches, the Fore/Back button, the colour grid of the active document, picking and
// editing colours, and loading and saving palette files through its system menu.
#include "palette_window.h"

#include "toolbox.h"
#include "tools.h"

#include "commands.h"
#include "dialog_links.h"
#include "docwindow.h"
#include "frame.h"
#include "program.h"
#include "status_bar.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr RECT kForeSwatch{3, 3, 20, 33};
constexpr RECT kBackSwatch{27, 3, 43, 33};
// DrawGrid and PaletteHitTest both measure from this rectangle and from Layout, so what is clicked
// is what is drawn.
constexpr RECT kGrid{46, 1, 520, 68};

// The window's own handles, held once for the whole module, so the code serves one palette window
// at a time. The colours themselves live in palState.
struct PaletteWindow {
    HWND button{};
    HPALETTE swatchPalette{};
};
PaletteWindow pal;

struct GridLayout {
    int columns, rows, cellWidth, cellHeight;
};

// Cell counts and sizes for a table of the given length. The usable area is 473 x 66, so 256
// entries get cells of 473 / 43 = 11 by 66 / 6 = 11, and 16 entries get 59 by 33.
GridLayout Layout(int entries)
{
    const int w = kGrid.right - kGrid.left - 1, h = kGrid.bottom - kGrid.top - 1;
    switch (entries) {
    case 2: return {2, 1, w / 2, h};
    case 4: return {2, 2, w / 2, h / 2};
    case 16: return {8, 2, w / 8, h / 2};
    default: return {43, 6, w / 43, h / 6}; // 258 cells, the fewest rows of 256 colours that keep them near square
    }
}

COLORREF EntryColour(int i)
{
    const RGBQUAD& q = palState.rgbPalTable[i];
    // The high byte 2 makes this a PALETTERGB value, which GDI matches to the nearest colour in
    // the selected logical palette.
    return 0x02000000 | RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// Sets the foreground or background colour from an entry; with a window the swatch is redrawn.
void SetPaletteColor(HWND hwnd, int index, bool foreground)
{
    if (foreground) {
        // The index is stored as given and only the colour lookup wraps. Index 200 shows entry 200
        // % 16 = 8 in a 16-colour document and is entry 200 again once a 256-colour one is active.
        palState.bForeIndex = static_cast<BYTE>(index);
        // The lower limit of 1 avoids a division by zero while no table has been read.
        palState.crFore = EntryColour(index % std::max<int>(1, palState.nPalEntries));
    } else {
        palState.bBackIndex = static_cast<BYTE>(index);
        palState.crBack = EntryColour(index % std::max<int>(1, palState.nPalEntries));
    }
    // TLM_REDRAW comes back to PALETTEWNDPROC, which draws the swatch and passes the message on to
    // the tools box.
    if (hwnd)
        SendMessage(hwnd, TLM_REDRAW, foreground ? 0 : 1, 0);
}

MHANDLE ActiveImage()
{
    return hwndActiveDoc ? static_cast<MHANDLE>(GetWindowLong(hwndActiveDoc, DOCWL_IMAGE)) : 0;
}

// The palette belongs to the document's view, so callers select it but do not delete it. The
// handle is null without an active document or when the view cannot be had.
HPALETTE ViewPalette()
{
    DOCVIEWINFO v{};
    if (hwndActiveDoc && SendMessage(hwndActiveDoc, DCM_GETVIEW, 0, reinterpret_cast<LPARAM>(&v)) == 0)
        return HPALETTE{v.hPalette};
    return HPALETTE{};
}

void DrawSwatch(HWND hwnd, bool foreground)
{
    const HDC dc = GetDC(hwnd);
    // The palette of the previous drawing is deselected by now, so it can be deleted and made
    // anew.
    if (pal.swatchPalette)
        DeleteObject(pal.swatchPalette);
    pal.swatchPalette = CreateSwatchPalette();
    // Selected as a background palette, so that the swatch maps to colours already on the screen
    // and does not take entries from the grid's palette.
    const HPALETTE old = pal.swatchPalette ? SelectPalette(dc, pal.swatchPalette, TRUE) : HPALETTE{};
    if (pal.swatchPalette)
        RealizePalette(dc);
    const RECT& r = foreground ? kForeSwatch : kBackSwatch;
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    // The frame lies two pixels outside the swatch, which leaves a white ring one pixel wide
    // between border and colour.
    Rectangle(dc, r.left - 2, r.top - 2, r.right + 2, r.bottom + 2);
    SelectObject(dc, oldBrush);
    const HBRUSH brush = CreateSolidBrush(foreground ? palState.crFore : palState.crBack);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (pal.swatchPalette)
        SelectPalette(dc, old, TRUE);
    ReleaseDC(hwnd, dc);
}

// Fills the grid column by column: i runs down the rows before x moves on. PaletteHitTest must
// count in the same order.
void DrawGrid(HWND hwnd, HDC dc)
{
    const GridLayout g = Layout(palState.nPalEntries);
    const HPALETTE view = ViewPalette();
    // The view's palette is selected in the foreground here, unlike the swatch palette, so that
    // the cells can show the document's own colours.
    const HPALETTE old = view ? SelectPalette(dc, view, FALSE) : HPALETTE{};
    if (view)
        RealizePalette(dc);
    int i = 0;
    for (int x = kGrid.left + 1; x + g.cellWidth <= kGrid.right + 1 && x < kGrid.right; x += g.cellWidth)
        for (int y = kGrid.top + 1, row = 0; row < g.rows && y < kGrid.bottom; y += g.cellHeight, ++row, ++i) {
            // The 43 x 6 layout has 258 cells, so the last two of a 256-colour grid are painted
            // plain white.
            if (i < palState.nPalEntries) {
                const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
                // Starting one pixel early makes neighbours share a border: with cells 11 wide,
                // the frame at x = 47 ends on pixel 57, where the next one begins.
                Rectangle(dc, x - 1, y - 1, x + g.cellWidth, y + g.cellHeight);
                SelectObject(dc, oldBrush);
                const HBRUSH brush = CreateSolidBrush(EntryColour(i));
                const RECT cell{x + 1, y + 1, x + g.cellWidth - 2, y + g.cellHeight - 2};
                FillRect(dc, &cell, brush);
                DeleteObject(brush);
            } else {
                const RECT cell{x, y, x + g.cellWidth, y + g.cellHeight};
                FillRect(dc, &cell, HBRUSH(GetStockObject(WHITE_BRUSH)));
            }
        }
    if (view)
        SelectPalette(dc, old, FALSE);
    (void)hwnd;
}

// Reads the active document's colours: its table, or the true-colour palette for deeper images.
void Activate(HWND hwnd)
{
    // Invalidated before the early return, so the window repaints even when no document is active.
    // In that case palState keeps the last table.
    InvalidateRect(hwnd, nullptr, TRUE);
    const MHANDLE image = ActiveImage();
    IMGHEADEREXT h{};
    if (!image || IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return;
    palState.fGrayImage = h.wFlags == IMGF_GRAY;
    const int bits = h.wBitsPixel;
    // The entry count can be smaller than the depth allows: a 4-bit or 8-bit image that uses 4
    // colours gets the 4-cell grid, and an 8-bit one that uses 16 gets the 16-cell grid.
    palState.nPalEntries = bits == 1   ? 2
                           : bits == 2 ? 4
                           : bits == 4 ? (h.wColorsUsed == 4 ? 4 : 16)
                           : bits == 8 ? (h.wColorsUsed == 4    ? 4
                                          : h.wColorsUsed == 16 ? 16
                                                                : 256)
                                       : 256;
    // Images deeper than 8 bits show the shared table in hTruePalette. If it cannot be locked, the
    // previous entries stay.
    if (bits > 8) {
        if (const void* p = palState.hTruePalette ? GlobalLock(palState.hTruePalette) : nullptr) {
            std::memcpy(palState.rgbPalTable, p, sizeof palState.rgbPalTable);
            GlobalUnlock(palState.hTruePalette);
        }
    } else {
        QIV_MMS_GETCOLTAB(image, 0, palState.nPalEntries, palState.rgbPalTable);
    }
    // The null window updates both colours from the new table without a redraw message; the
    // invalidation above brings the painting.
    SetPaletteColor(HWND{}, palState.bForeIndex, true);
    SetPaletteColor(HWND{}, palState.bBackIndex, false);
}

void ShowCellColour(int index)
{
    // A miss from PaletteHitTest leaves the status text as it was.
    if (index < 0)
        return;
    const RGBQUAD& q = palState.rgbPalTable[index];
    char text[64];
    if (palState.fGrayImage)
        std::snprintf(text, sizeof text, "Gray level = %u", unsigned(q.rgbRed));
    else
        std::snprintf(text, sizeof text, "Red = %u, Green = %u, Blue = %u", unsigned(q.rgbRed), unsigned(q.rgbGreen),
                      unsigned(q.rgbBlue));
    ShowToolStatus(text);
}

// Writes a changed colour table into the document, with undo, and shows it.
void StoreColourTable(HWND hwnd, MHANDLE image, int count)
{
    // Must come before the new table is set, so that undo holds the old colours.
    SendMessage(hwndActiveDoc, DCM_SAVECOLORTABLE, 0, 0);
    RGBQUAD copy[256];
    std::memcpy(copy, palState.rgbPalTable, sizeof copy);
    QIV_MMS_SETCOLTAB(image, 0, static_cast<WORD>(count), copy);
    SendMessage(hwndActiveDoc, DCM_NEWPALETTE, 0, 0);
    // The refresh reads the table back from the image into palState, so it has to follow the
    // store.
    SendMessage(hwnd, PLM_REFRESH, 0, 0);
}

// Does nothing on a missed cell, without an image, or for gray and two-colour images. Indexed
// images get their own table changed; 24-bit ones only change the shared true-colour palette.
void EditColour(HWND hwnd, int index)
{
    const MHANDLE image = ActiveImage();
    IMGHEADEREXT h{};
    if (index < 0 || !image || palState.fGrayImage || palState.nPalEntries == 2 ||
        IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return;
    if (h.wBitsPixel == 4 || h.wBitsPixel == 8) {
        // The dialog works directly on palState's table, and a zero return means nothing is
        // stored. A 4-bit image stores all 16 entries even when the grid shows 4.
        if (Bound(COLORSELECTFUNC) && COLORSELECTFUNC(hwnd, h.wBitsPixel, static_cast<WORD>(index), palState.bForeIndex,
                                                      palState.bBackIndex, palState.rgbPalTable))
            StoreColourTable(hwnd, image, h.wBitsPixel == 4 ? 16 : 256);
    } else if (h.wBitsPixel == 24) {
        // At 24 bits the colours are passed as pointers to RGBQUADs in place of indexes. That
        // structure starts with blue, hence the reversed order.
        RGBQUAD fore{GetBValue(palState.crFore), GetGValue(palState.crFore), GetRValue(palState.crFore), 0};
        RGBQUAD back{GetBValue(palState.crBack), GetGValue(palState.crBack), GetRValue(palState.crBack), 0};
        if (Bound(COLORSELECTFUNC) &&
            COLORSELECTFUNC(hwnd, 24, static_cast<WORD>(index), reinterpret_cast<LPARAM>(&fore),
                            reinterpret_cast<LPARAM>(&back), palState.rgbPalTable)) {
            // Activate copies hTruePalette back over palState during the refresh, so without this
            // copy the edit would be lost.
            if (void* p = GlobalLock(palState.hTruePalette)) {
                std::memcpy(p, palState.rgbPalTable, sizeof palState.rgbPalTable);
                GlobalUnlock(palState.hTruePalette);
            }
            SendMessage(hwndActiveDoc, DCM_NEWPALETTE, 0, 0);
            SendMessage(hwnd, PLM_REFRESH, 0, 0);
        }
    }
}

void LoadPalette(HWND hwnd)
{
    char path[DLG_PALPATH_MAX] = {};
    // The dialog function may be unbound, so it is tested before the call; a cancelled dialog ends
    // here too.
    if (!Bound(DLG_OPEN_PALFILE) || !DLG_OPEN_PALFILE(hwnd, path))
        return;
    // Entries beyond those in the file keep their values.
    if (ReadPaletteFile(0, 256, PalOrder::Rgbquad, palState.rgbPalTable, path) <= 0)
        return;
    const MHANDLE image = ActiveImage();
    // Without a document the loaded colours live only in palState, and a repaint is enough. The
    // next activated document replaces them with its own.
    if (!image) {
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    }
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    if (h.wBitsPixel > 8) {
        // A true-colour document shows the true-colour palette; the loaded one becomes it, so that it stays.
        if (void* p = GlobalLock(palState.hTruePalette)) {
            std::memcpy(p, palState.rgbPalTable, sizeof palState.rgbPalTable);
            GlobalUnlock(palState.hTruePalette);
        }
        SendMessage(hwndActiveDoc, DCM_NEWPALETTE, 0, 0);
        SendMessage(hwnd, PLM_REFRESH, 0, 0);
        return;
    }
    StoreColourTable(hwnd, image, 256);
}

// Always writes 256 entries, whatever the grid shows. With a 16-colour document, entries 16 to 255
// are whatever the table last held.
void SavePalette(HWND hwnd)
{
    char path[DLG_PALPATH_MAX] = {};
    if (!Bound(DLG_SAVE_PALFILE) || !DLG_SAVE_PALFILE(hwnd, path))
        return;
    if (!WritePaletteFile(256, PalOrder::Rgbquad, palState.rgbPalTable, path))
        _QIV_MISC_MPERROR(IDS_PAL_SAVEFAILED, path);
}

// Cuts the system menu down to two items and adds the palette commands. Each deletion moves the
// later items up, which is why the same position is used again and again.
void TrimSystemMenu(HWND hwnd)
{
    const HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return;
    // In the standard menu this removes Restore and puts Move first. The four deletions at
    // position 1 then take Size, Minimize, Maximize and the separator, so that Close follows Move.
    DeleteMenu(menu, 0, MF_BYPOSITION);
    for (int i = 0; i < 4; ++i)
        DeleteMenu(menu, 1, MF_BYPOSITION);
    // Whatever the system adds after Close goes as well.
    while (GetMenuItemCount(menu) > 2)
        DeleteMenu(menu, 2, MF_BYPOSITION);
    AppendMenu(menu, MF_STRING, IDM_PAL_LOAD, LoadResString(IDS_PAL_LOAD));
    AppendMenu(menu, MF_STRING, IDM_PAL_SAVE, LoadResString(IDS_PAL_SAVE));
}

LRESULT OnCreate(HWND hwnd)
{
    hwndPalette = hwnd;
    // The foreground / background button, under the two swatches.
    constexpr RECT kForeBackButton{2, 38, 2 + 42, 38 + 27};
    pal.button =
        CreateWindow("BUTTON", LoadResString(IDS_PAL_FORE), WS_CHILD | WS_VISIBLE, kForeBackButton.left,
                     kForeBackButton.top, kForeBackButton.right - kForeBackButton.left,
                     kForeBackButton.bottom - kForeBackButton.top, hwnd, HMENU(IDC_PAL_FOREBACK), hInstance, nullptr);
    // Agrees with the button's first label; WM_COMMAND flips the two together.
    palState.fPickFore = 1;
    // Zero-filled, so entries that the file does not supply are black.
    palState.hTruePalette = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256 * sizeof(RGBQUAD));
    if (void* p = palState.hTruePalette ? GlobalLock(palState.hTruePalette) : nullptr) {
        // The null path means the default file; if it cannot be opened, the built-in 256-colour
        // palette is read instead.
        ReadPaletteFile(0, 256, PalOrder::Rgbquad, p, nullptr);
        GlobalUnlock(palState.hTruePalette);
    }
    TrimSystemMenu(hwnd);
    return 0;
}

// Writes the true-colour palette to the default file, from which OnCreate reads it, so edited and
// loaded colours last until the next run.
LRESULT OnDestroy(HWND hwnd)
{
    if (pal.swatchPalette)
        DeleteObject(pal.swatchPalette);
    if (palState.hTruePalette) {
        if (const void* p = GlobalLock(palState.hTruePalette)) {
            WritePaletteFile(256, PalOrder::Rgbquad, p, nullptr);
            GlobalUnlock(palState.hTruePalette);
        }
        GlobalFree(palState.hTruePalette);
        palState.hTruePalette = {};
    }
    pal = PaletteWindow{};
    // Clears the global only if it still names this window.
    if (hwndPalette == hwnd)
        hwndPalette = {};
    return 0;
}

LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    DrawGrid(hwnd, dc);
    EndPaint(hwnd, &ps);
    // The swatches are drawn through their own DC after EndPaint, so the update region does not
    // clip them and both are redrawn in full on each paint.
    DrawSwatch(hwnd, true);
    DrawSwatch(hwnd, false);
    return 0;
}

// Changes only the height by delta; the top-left corner stays in place.
void MoveToolsBox(int delta)
{
    if (!hwndToolsBox)
        return;
    RECT r;
    GetWindowRect(hwndToolsBox, &r);
    POINT at{r.left, r.top};
    // GetWindowRect gives screen coordinates, while MoveWindow wants those of the parent's client
    // area.
    ScreenToClient(hwndFrame, &at);
    MoveWindow(hwndToolsBox, at.x, at.y, r.right - r.left, r.bottom - r.top + delta, TRUE);
}

// Closing only hides the window, so palState and the true-colour palette stay in use. The tools
// box grows by the height that OnShow takes away again, so the two calls have to alternate.
LRESULT OnHide(HWND hwnd)
{
    ShowWindow(hwnd, SW_HIDE);
    if (hwndStatus)
        SendMessage(hwndStatus, STB_ENABLEPALETTE, 0, 0);
    MoveToolsBox(TOOLSBOX_SWATCHES);
    if (hMenuFrame)
        ModifyMenu(hMenuFrame, IDM_PALETTE, MF_BYCOMMAND | MF_STRING, IDM_PALETTE, LoadResString(IDS_SHOWPALETTE));
    return 0;
}

LRESULT OnShow(HWND hwnd)
{
    if (hMenuFrame)
        ModifyMenu(hMenuFrame, IDM_PALETTE, MF_BYCOMMAND | MF_STRING, IDM_PALETTE, LoadResString(IDS_HIDEPALETTE));
    // The tools box gives up its extra height before the palette appears.
    MoveToolsBox(-TOOLSBOX_SWATCHES);
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    return 0;
}

LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself. The two palette commands
    // therefore need identifiers with those bits clear, or they would not match after the mask.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: return OnHide(hwnd);
    case IDM_PAL_LOAD: LoadPalette(hwnd); return 0;
    case IDM_PAL_SAVE: SavePalette(hwnd); return 0;
    default: return DefWindowProc(hwnd, WM_SYSCOMMAND, wParam, lParam);
    }
}

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: a low word of 0xFFFB becomes -5 and not 65531, so the hit
    // test can reject it.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

LRESULT OnRefresh(HWND hwnd)
{
    // Reuses the activation path to reread the table, which also tells the tools box.
    SendMessage(hwnd, WM_MDIACTIVATE, 0, 0);
    // Below 8 bits a pixel the grid is also drawn at once, without waiting for the paint message.
    if (wScreenDepth < 8) {
        const HDC dc = GetDC(hwnd);
        DrawGrid(hwnd, dc);
        ReleaseDC(hwnd, dc);
    }
    // Activate has already set both colours without a redraw; passing the window now repaints the
    // swatches here and in the tools box.
    SetPaletteColor(hwnd, palState.bForeIndex, true);
    SetPaletteColor(hwnd, palState.bBackIndex, false);
    return 0;
}

} // namespace

// Returns the entry under a client point, or -1. With 256 entries, point (80, 30) lies 34 across
// and 29 down, so column 3, row 2, and index 2 + 6 * 3 = 20.
int PaletteHitTest(POINT p, int entries)
{
    const GridLayout g = Layout(entries);
    const int w = kGrid.right - kGrid.left - 1, h = kGrid.bottom - kGrid.top - 1;
    const int x = p.x - kGrid.left, y = p.y - kGrid.top;
    if (x < 0 || x >= w || y < 0 || y >= h || g.cellWidth <= 0 || g.cellHeight <= 0)
        return -1;
    const int index = y / g.cellHeight + g.rows * (x / g.cellWidth);
    // The comparison with entries rejects the two blank cells of the 256-colour grid and the strip
    // left at the right by rounding: with 16 entries, x = 472 falls in column 8 and gives at least
    // 16.
    return y / g.cellHeight < g.rows && index < entries ? index : -1;
}

extern "C" LRESULT PALETTEWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_DESTROY: return OnDestroy(hwnd);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN: ShowCellColour(PaletteHitTest(PointOf(lParam), palState.nPalEntries)); return 0;
    // The colour is chosen on release, so the button can be pressed and dragged over the cells to
    // read their values first.
    case WM_LBUTTONUP:
        if (const int i = PaletteHitTest(PointOf(lParam), palState.nPalEntries); i >= 0) {
            SetPaletteColor(hwnd, i, palState.fPickFore != 0);
            ShowToolStatusId(IDS_TOOL_READY);
        }
        return 0;
    case WM_LBUTTONDBLCLK: EditColour(hwnd, PaletteHitTest(PointOf(lParam), palState.nPalEntries)); return 0;
    case WM_COMMAND:
        // The notification code is in the high word of lParam, and 0 is a button click.
        if (wParam == IDC_PAL_FOREBACK && HIWORD(lParam) == 0) {
            palState.fPickFore = !palState.fPickFore;
            SetWindowText(pal.button, LoadResString(palState.fPickFore ? IDS_PAL_FORE : IDS_PAL_BACK));
        }
        return 0;
    case WM_SYSCOMMAND: return OnSysCommand(hwnd, wParam, lParam);
    // A double click on the caption hides the window in place of the default action.
    case WM_NCLBUTTONDBLCLK: return OnHide(hwnd);
    case PLM_SHOW: return OnShow(hwnd);
    case WM_MDIACTIVATE:
    case WM_PALETTECHANGED:
        Activate(hwnd);
        // Forwarded only after Activate, so the tools box finds the new colours in palState.
        if (hwndToolsBox)
            SendMessage(hwndToolsBox, message, wParam, lParam);
        return 0;
    case TLM_REDRAW:
        DrawSwatch(hwnd, wParam == 0);
        if (hwndToolsBox)
            SendMessage(hwndToolsBox, message, wParam, lParam);
        return 0;
    case PLM_REFRESH: return OnRefresh(hwnd);
    case WM_DROPFILES: return SendMessage(hwndFrame, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
