// The progress meter of the distribution disk: a sunken bar that fills from the left as the position
// approaches the range, with the percentage in its middle. Message 0x400 sets the range and 0x402 the
// position (both in wParam); the parent's WM_CTLCOLOR gives the bar's brush, the text colour and the
// background.
#include "meter_control.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT MTM_SETRANGE = 0x400;
constexpr UINT MTM_SETPOS = 0x402;
constexpr const char* kClass = "qivmtr";
// Window words: the range and the position.
constexpr int kRange = 0, kPosition = 2;

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    SetBkColor(dc, RGB(255, 255, 255));
    SetTextColor(dc, RGB(0, 0, 255));
    HBRUSH bar(WORD(SendMessage(GetParent(hwnd), WM_CTLCOLOR, dc.value(), MAKELPARAM(hwnd.value(), CTLCOLOR_STATIC))));
    const COLORREF back = GetBkColor(dc), fore = GetTextColor(dc);
    HBRUSH own = nullptr;
    if (!bar)
        bar = own = CreateSolidBrush(fore);

    const UINT range = GetWindowWord(hwnd, kRange), position = GetWindowWord(hwnd, kPosition);
    const UINT percent = range ? UINT(std::min<unsigned long>(100, 100UL * position / range)) : 0;
    RECT done = r, rest = r;
    done.right = rest.left = r.left + int((r.right - r.left) * long(percent) / 100);
    char text[8];
    std::snprintf(text, sizeof text, "%u%%", percent);
    const HFONT font(WORD(SendMessage(GetParent(hwnd), WM_GETFONT, 0, 0)));
    const HFONT old = font ? SelectObject(dc, font) : HFONT();
    // The text takes the bar's background on the filled part and the bar's colour on the rest.
    FillRect(dc, &done, bar);
    HBRUSH backBrush = CreateSolidBrush(back);
    FillRect(dc, &rest, backBrush);
    DeleteObject(backBrush);
    SetBkMode(dc, TRANSPARENT);
    HRGN clip = CreateRectRgnIndirect(&done);
    SelectClipRgn(dc, clip);
    SetTextColor(dc, back);
    DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetRectRgn(clip, rest.left, rest.top, rest.right, rest.bottom);
    SelectClipRgn(dc, clip);
    SetTextColor(dc, fore);
    DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
    if (old)
        SelectObject(dc, old);
    if (own)
        DeleteObject(own);
    EndPaint(hwnd, &ps);
}

LRESULT Set(HWND hwnd, int word, WPARAM value)
{
    SetWindowWord(hwnd, word, WORD(value));
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    return 0;
}

} // namespace

extern "C" LRESULT MeterWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case MTM_SETRANGE: return Set(hwnd, kRange, wParam);
    case MTM_SETPOS: return Set(hwnd, kPosition, wParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(hwnd); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MeterWndProc;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClass(&wc) != 0;
}

extern "C" int WEP(int)
{
    UnregisterClass(kClass, GetModuleHandle("QIVMETER"));
    return 1;
}
