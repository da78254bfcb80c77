// Pattern: the nine fill patterns in the chosen colours; a click picks one, a double click on a colour button
// picks that colour.
#include "dlgids.h"
#include "fill_patterns.h"
#include "library.h"
#include "tool_fields.h"

#include "qivmisc.h"

#include <cstring>

using namespace dlg;

namespace {

// Shows the fill patterns in the current colours and returns the chosen pattern with its two
// colours. DLG_PATTERN passes the caller's record to PATTERNDLGPROC, and OnInit copies its values
// into the shared g_pat. Clicks and colour choices change only g_pat, from which painting draws,
// and OK writes the result back to the record. The dotted pen lives from WM_INITDIALOG to
// WM_DESTROY, and the record must stay valid for as long as the dialog runs.
struct PatternWork {
    PATTERNPARAM* param = nullptr;
    DWORD foreground = 0, background = 0;
    int selected = 0;
    std::array<PatternPixels, kPatternCount> pixels{};
    HPEN dotted{};
};
PatternWork g_pat;

// Resolves a stored colour value with the caller's palette, so g_pat.param must be set before
// anything is drawn.
COLORREF Colour(DWORD value)
{
    return FillColour(value, g_pat.param->lpPalette, g_pat.param->wColors);
}

// Relies on the cell markers having consecutive control ids, counted from IDC_PATTERN_CELL0.
RECT CellRect(HWND dialog, int n)
{
    return ChildRect(dialog, static_cast<WORD>(IDC_PATTERN_CELL0 + n));
}

// The dotted frame two pixels outside the 32 x 32 cell drawn in the middle of the marker. It inverts what it
// covers, so drawing it again takes it away and leaves the dialog's own background.
void SelectionFrame(HWND dialog, HDC dc, int n)
{
    const RECT cell = CellRect(dialog, n);
    // For a marker from 10 to 50 the cell starts at 14 and the frame at 11. Rectangle leaves out
    // its right and bottom edges, so the 38 wide frame ends at 48, two clear pixels beyond the
    // cell's last one at 45.
    const int x = (cell.left + cell.right - 32) / 2 - 3, y = (cell.top + cell.bottom - 32) / 2 - 3;
    const HGDIOBJ oldPen = SelectObject(dc, g_pat.dotted);
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // In this mode black pen pixels invert the screen and white ones leave it as it is.
    const int oldRop = SetROP2(dc, R2_NOTXORPEN);
    Rectangle(dc, x, y, x + 38, y + 38);
    SetROP2(dc, oldRop);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    for (int n = 0; n < kPatternCount; ++n)
        DrawPatternCell(dc, CellRect(dialog, n), g_pat.pixels[static_cast<std::size_t>(n)], Colour(g_pat.foreground),
                        Colour(g_pat.background));
    // Drawn within the clipping of BeginPaint, so only freshly erased background is inverted and
    // an intact part of the frame stays.
    SelectionFrame(dialog, dc, g_pat.selected);
    EndPaint(dialog, &ps);
}

void OnClick(HWND dialog, LPARAM lParam)
{
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (int n = 0; n < kPatternCount; ++n) {
        const RECT cell = CellRect(dialog, n);
        // The selected cell is skipped, as drawing its frame once more would remove it. A click
        // outside the cells changes nothing.
        if (n != g_pat.selected && PtInRect(&cell, p)) {
            const HDC dc = GetDC(dialog);
            // The first call takes the old frame away and the second draws the new one, so no
            // repaint is needed.
            SelectionFrame(dialog, dc, g_pat.selected);
            SelectionFrame(dialog, dc, n);
            ReleaseDC(dialog, dc);
            g_pat.selected = n;
            return;
        }
    }
}

void DrawColourButton(const DRAWITEMSTRUCT& item)
{
    const HBRUSH brush = CreateSolidBrush(Colour(item.CtlID == IDC_PATTERN_FORE ? g_pat.foreground : g_pat.background));
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    FrameRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void OnColourButton(HWND dialog, WORD id)
{
    // A reference into g_pat, so that DLG_COLSEL changes the working colour directly and the
    // caller's record stays as it was until OK.
    DWORD& value = id == IDC_PATTERN_FORE ? g_pat.foreground : g_pat.background;
    if (DLG_COLSEL(dialog, &value, g_pat.param->wColors, g_pat.param->lpPalette))
        InvalidateRect(dialog, nullptr, TRUE);
}

void OnInit(HWND dialog, PATTERNPARAM* param)
{
    QIV_MISC_CENTERDIALOG(dialog);
    g_pat.param = param;
    g_pat.foreground = param->dwForeground;
    g_pat.background = param->dwBackground;
    // A pattern number out of range starts at the first pattern, which keeps selected a valid
    // index into pixels.
    g_pat.selected = param->bPattern < kPatternCount ? param->bPattern : 0;
    g_pat.dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    // The patterns are expanded once here, so painting and OK need not load them again.
    for (int n = 0; n < kPatternCount; ++n)
        g_pat.pixels[static_cast<std::size_t>(n)] = Expand(LoadPattern(n));
}

void OnDestroy()
{
    if (g_pat.dotted)
        DeleteObject(g_pat.dotted);
    // Cleared so that the deleted pen cannot be used or deleted again through g_pat.
    g_pat.dotted = HPEN{};
}

} // namespace

extern "C" BOOL PATTERNDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<PATTERNPARAM*>(lParam)); return TRUE;
    case WM_PAINT: OnPaint(hDlg); return TRUE;
    case WM_LBUTTONDOWN: OnClick(hDlg, lParam); return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_PATTERN_FORE || wParam == IDC_PATTERN_BACK) {
            DrawColourButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: {
            PATTERNPARAM& p = *g_pat.param;
            p.dwForeground = g_pat.foreground;
            p.dwBackground = g_pat.background;
            p.bPattern = static_cast<BYTE>(g_pat.selected);
            // The record gets the pattern's bits as well as its number, packed from the same
            // pixels that were shown.
            const PatternBits bits = Pack(g_pat.pixels[static_cast<std::size_t>(g_pat.selected)]);
            std::memcpy(p.abPattern, bits.data(), bits.size());
            EndDialog(hDlg, 1);
            return TRUE;
        }
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        case IDC_PATTERN_FORE:
        case IDC_PATTERN_BACK:
            // Single clicks on a colour button are consumed without effect.
            if (HIWORD(lParam) == BN_DOUBLECLICKED)
                OnColourButton(hDlg, static_cast<WORD>(wParam));
            return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

extern "C" BOOL DLG_PATTERN(HWND owner, PATTERNPARAM* lpPat)
{
    if (!lpPat)
        return FALSE;
    // Cancel gives 0 and a dialog that could not be made gives -1, so only a comparison with 1
    // means OK.
    return DialogBoxParam(g_instance, MAKEINTRESOURCE(IDD_PATTERN), owner, PATTERNDLGPROC,
                          reinterpret_cast<LPARAM>(lpPat)) == 1;
}
