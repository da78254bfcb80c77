// QIVMeter: a percentage bar whose filled part is drawn in the text colour, with the percentage centred
// across it and readable on both parts.
#include "controls.h"
#include "textformat.h"

#include <algorithm>

namespace misc {

namespace {

constexpr int kRangeWord = 0;
constexpr int kPositionWord = 2;

LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    WORD range = GetWindowWord(hwnd, kRangeWord), position = GetWindowWord(hwnd, kPositionWord);
    if (range == 0) {
        range = 1;
        position = 0;
    }
    char text[16];
    const int length = textformat::FormatV(text, sizeof text, "%d%%", MulDiv(position, 100, range));

    const HFONT font = HFONT(static_cast<WORD>(SendMessage(hwnd, WM_GETFONT, 0, 0)));
    const HGDIOBJ oldFont = font ? HGDIOBJ(SelectObject(dc, font)) : HGDIOBJ{};
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    const LRESULT brush = SendMessage(GetParent(hwnd), WM_CTLCOLOR, static_cast<WPARAM>(dc.value()),
                                      MAKELPARAM(hwnd.value(), CTLCOLOR_METER));
    const HGDIOBJ oldBrush = brush ? SelectObject(dc, HGDIOBJ(static_cast<WORD>(brush))) : HGDIOBJ{};

    RECT client{};
    GetClientRect(hwnd, &client);
    const int split = MulDiv(client.right, position, range);
    const RECT filled{0, 0, split, client.bottom}, rest{split, 0, client.right, client.bottom};
    SIZE x{};
    GetTextExtentPoint(dc, "X", 1, &x);
    SetTextAlign(dc, TA_CENTER);
    const int tx = client.right / 2, ty = (client.bottom - x.cy) / 2;
    const COLORREF background = GetBkColor(dc), foreground = GetTextColor(dc);
    SetBkColor(dc, foreground);
    SetTextColor(dc, background);
    ExtTextOut(dc, tx, ty, ETO_OPAQUE | ETO_CLIPPED, &filled, text, static_cast<UINT>(length), nullptr);
    SetBkColor(dc, background);
    SetTextColor(dc, foreground);
    ExtTextOut(dc, tx, ty, ETO_OPAQUE | ETO_CLIPPED, &rest, text, static_cast<UINT>(length), nullptr);

    if (oldBrush)
        SelectObject(dc, oldBrush);
    if (oldFont)
        SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
    return 0;
}

} // namespace

} // namespace misc

using namespace misc;

extern "C" LRESULT METERWNDFN(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        SetWindowWord(hwnd, kRangeWord, 100);
        SetWindowWord(hwnd, kPositionWord, 50);
        return 0;
    case MTM_SETRANGE:
        SetWindowWord(hwnd, kRangeWord, wParam ? wParam : 100);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case MTM_GETRANGE: return GetWindowWord(hwnd, kRangeWord);
    case MTM_SETPOS:
        SetWindowWord(hwnd, kPositionWord, std::min(wParam, GetWindowWord(hwnd, kRangeWord)));
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case MTM_GETPOS: return GetWindowWord(hwnd, kPositionWord);
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_PAINT: return OnPaint(hwnd);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
