// The airbrush pattern dialog: the eight spray patterns in one picture, the chosen one marked by inverting it.
#include "library.h"
#include "tool_fields.h"
#include "tool_ids.h"

#include "qivmisc.h"

#include <array>

using namespace dlg;

namespace {

// Lets the user pick one of eight patterns from a single bitmap and returns the bitmap of the
// chosen one. DLG_AIRBRUSH loads g_pattern from the settings, runs the dialog and stores the
// choice only after OK. In between, OnPaint draws the picture and its mark, and OnClick moves the
// mark by inverting pixels on the screen. Both take their position from PictureOrigin, so drawing
// and hit testing agree.
constexpr int kPictureWidth = 149, kPictureHeight = 75, kPictureTop = 15, kButtonsTop = 105;
// The picture's eight cells; the chosen one is marked by inverting its 32 x 32 inside, 2 pixels in.
constexpr int kMarkInset = 2, kMarkSide = 32;
// Around the picture and the buttons: side margins of 15 and 12, 8 between the buttons, 12 below them.
constexpr int kPictureMargin = 15, kButtonMargin = 12, kButtonGap = 8, kBottomMargin = 12;
// The index is the pattern number, row by row. Right and bottom are exclusive, so cells are 35
// pixels wide with 2 between them, and a click in that gap hits none.
constexpr std::array<RECT, 8> kCells = {{{1, 1, 36, 36},
                                         {38, 1, 73, 36},
                                         {75, 1, 110, 36},
                                         {112, 1, 147, 36},
                                         {1, 38, 36, 73},
                                         {38, 38, 73, 73},
                                         {75, 38, 110, 73},
                                         {112, 38, 147, 73}}};

int g_pattern = 0;
// Owned from WM_INITDIALOG to WM_DESTROY.
HBITMAP g_picture{};

POINT PictureOrigin(HWND dialog)
{
    RECT client{};
    GetClientRect(dialog, &client);
    return {(client.right - kPictureWidth) / 2, kPictureTop};
}

// Inverting twice restores the pixels, so the same call sets and removes a mark.
void InvertMark(HWND dialog, HDC dc, int pattern)
{
    const POINT o = PictureOrigin(dialog);
    const RECT& cell = kCells[static_cast<std::size_t>(pattern)];
    PatBlt(dc, o.x + cell.left + kMarkInset, o.y + cell.top + kMarkInset, kMarkSide, kMarkSide, DSTINVERT);
}

// Places the buttons kButtonsTop pixels down and makes the client area hold the picture above them.
void Layout(HWND dialog)
{
    const HWND ok = GetDlgItem(dialog, IDOK), cancel = GetDlgItem(dialog, IDCANCEL);
    RECT button{};
    GetWindowRect(ok, &button);
    const int bw = button.right - button.left, bh = button.bottom - button.top, gap = kButtonGap;
    // With buttons 75 wide this is max(179, 182) = 182, and the buttons then start at (182 - 158)
    // / 2 = 12.
    const int clientWidth = std::max(kPictureWidth + 2 * kPictureMargin, 2 * bw + gap + 2 * kButtonMargin);
    const int clientHeight = kButtonsTop + bh + kBottomMargin;
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // SetWindowPos takes the outer size, so the frame and caption are measured and added.
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    SetWindowPos(dialog, HWND{}, 0, 0, clientWidth + frameX, clientHeight + frameY, SWP_NOMOVE | SWP_NOZORDER);
    const int left = (clientWidth - (2 * bw + gap)) / 2;
    SetWindowPos(ok, HWND{}, left, kButtonsTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetWindowPos(cancel, HWND{}, left + bw + gap, kButtonsTop, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    if (g_picture) {
        const HDC memory = CreateCompatibleDC(dc);
        const HGDIOBJ old = SelectObject(memory, g_picture);
        const POINT o = PictureOrigin(dialog);
        BitBlt(dc, o.x, o.y, kPictureWidth, kPictureHeight, memory, 0, 0, SRCCOPY);
        // The bitmap must leave the memory DC, or it could not be deleted later.
        SelectObject(memory, old);
        DeleteDC(memory);
        // Must follow the BitBlt, which wipes the old mark. Both are clipped to the same update
        // region, so a partial repaint does not invert untouched pixels twice.
        InvertMark(dialog, dc, g_pattern);
    }
    EndPaint(dialog, &ps);
}

void OnClick(HWND dialog, LPARAM lParam)
{
    const POINT o = PictureOrigin(dialog);
    const POINT p{static_cast<short>(LOWORD(lParam)) - o.x, static_cast<short>(HIWORD(lParam)) - o.y};
    for (int n = 0; n < 8; ++n) {
        const RECT& cell = kCells[static_cast<std::size_t>(n)];
        if (n != g_pattern && PtInRect(&cell, p)) {
            const HDC dc = GetDC(dialog);
            // The old mark is removed before g_pattern changes, as its place is found from that
            // number.
            InvertMark(dialog, dc, g_pattern);
            g_pattern = n;
            InvertMark(dialog, dc, g_pattern);
            ReleaseDC(dialog, dc);
            return;
        }
    }
}

} // namespace

extern "C" BOOL AIRBRUSHDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        g_picture = LoadBitmap(g_instance, "BrushBitmap");
        // Layout sets the final size, so centring comes after it.
        Layout(hDlg);
        QIV_MISC_CENTERDIALOG(hDlg);
        return TRUE;
    case WM_PAINT: OnPaint(hDlg); return TRUE;
    case WM_LBUTTONDOWN:
    // The second of two quick presses arrives as a double click; without this case a fast change
    // of cell would be lost.
    case WM_LBUTTONDBLCLK: OnClick(hDlg, lParam); return TRUE;
    case WM_DESTROY:
        if (g_picture)
            DeleteObject(g_picture);
        g_picture = HBITMAP{};
        break;
    case WM_COMMAND:
        // Nothing to do on OK here: DLG_AIRBRUSH stores g_pattern once the dialog has closed.
        if (OkCancel(hDlg, wParam, [] {}))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

extern "C" HBITMAP DLG_AIRBRUSH(HWND owner)
{
    // A stored number above 7 becomes 0, which keeps the index inside the eight cells.
    g_pattern = Current().env.bAirbrushPattern <= 7 ? Current().env.bAirbrushPattern : 0;
    if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_AIRBRUSH), owner, AIRBRUSHDLGPROC) != 1)
        return HBITMAP{};
    Current().env.bAirbrushPattern = static_cast<BYTE>(g_pattern);
    // A newly loaded bitmap, which the caller has to delete; on Cancel the result is null and the
    // settings stay as they were.
    return LoadBitmap(g_instance, DLG_AIRBRUSH_NAMES[g_pattern]);
}
