// The installer's background: the whole screen in a blue gradient of 128 shades, the product's picture in
// the lower left and its caption in the upper left, white with a black shadow. The caption slides in from
// the right the first time the window is painted. A double click opens the Task List.
#include "installer_steps.h"
#include "setup_ids.h"

#include <algorithm>
#include <vector>

namespace setup {
namespace {

constexpr int kShades = 128, kTile = 32, kStripe = 4, kSlideStep = 8;

struct Background {
    HPALETTE palette;
    HFONT large, small;
    HBITMAP logo;
    bool slid = false;
};

Background& Look()
{
    static Background look;
    return look;
}

HPALETTE MakePalette()
{
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + (kShades - 1) * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = 0x300;
    log->palNumEntries = kShades;
    for (int i = 0; i < kShades; ++i)
        log->palPalEntry[i] = {0, 0, BYTE(255 - ((i * 25) >> 4)), 0};
    return CreatePalette(log);
}

HFONT MakeFont(int height)
{
    return CreateFont(height, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Times New Roman");
}

LRESULT OnCreate(HWND hwnd)
{
    Background& b = Look();
    SetWindowText(hwnd, State().info.appName.c_str());
    RECT r;
    GetClientRect(hwnd, &r);
    const int height = std::max<int>(r.bottom, GetSystemMetrics(SM_CYSCREEN));
    b.palette = MakePalette();
    b.large = MakeFont(height / 11);
    b.small = MakeFont(height / 30);
    b.logo = LoadBitmap(State().instance, MAKEINTRESOURCE(IDB_LOGO));
    b.slid = false;
    return 0;
}

// One tile in stripes of four pixels, each stripe the shade of its height in the window.
void PaintTile(HDC dc, const RECT& tile, int clientHeight)
{
    for (int y = tile.top; y < tile.bottom; y += kStripe) {
        const int shade = std::min(kShades - 1, int(long(y) * kShades / std::max(1, clientHeight)));
        HBRUSH brush = CreateSolidBrush(PALETTEINDEX(WORD(shade)));
        RECT stripe{tile.left, y, tile.right, std::min<int>(tile.bottom, y + kStripe)};
        FillRect(dc, &stripe, brush);
        DeleteObject(brush);
    }
}

// The tiles ring by ring from the outside in: top row, right column, bottom row, left column. The last row
// and column take the remainder together with a whole tile.
void PaintGradient(HDC dc, const RECT& client)
{
    const int columns = std::max(1, int(client.right / kTile)), rows = std::max(1, int(client.bottom / kTile));
    auto tile = [&](int c, int r) {
        RECT t{c * kTile, r * kTile, c == columns - 1 ? client.right : (c + 1) * kTile,
               r == rows - 1 ? client.bottom : (r + 1) * kTile};
        PaintTile(dc, t, client.bottom);
    };
    int left = 0, top = 0, right = columns - 1, bottom = rows - 1;
    while (left <= right && top <= bottom) {
        for (int c = left; c <= right; ++c)
            tile(c, top);
        for (int r = top + 1; r <= bottom; ++r)
            tile(right, r);
        if (top < bottom)
            for (int c = right - 1; c >= left; --c)
                tile(c, bottom);
        if (left < right)
            for (int r = bottom - 1; r > top; --r)
                tile(left, r);
        ++left, ++top, --right, --bottom;
    }
}

void PaintLogo(HDC dc, const RECT& client)
{
    Background& b = Look();
    if (!b.logo)
        return;
    BITMAP bm{};
    GetObject(b.logo, sizeof bm, &bm);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP old = SelectObject(memory, b.logo);
    const int x = client.right * 5 / 100;
    const int bottom = client.bottom - client.bottom * 6 / 100;
    BitBlt(dc, x, bottom - bm.bmHeight, bm.bmWidth, bm.bmHeight, memory, 0, 0, SRCPAINT);
    SelectObject(memory, old);
    DeleteDC(memory);
}

// Text in white with a black shadow below and right of it; returns the width drawn.
int ShadowText(HDC dc, HFONT font, int x, int y, const std::string& text)
{
    HFONT old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint(dc, text.c_str(), int(text.size()), &size);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOut(dc, x + size.cy / 10, y + size.cy * 8 / 100, text.c_str(), int(text.size()));
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, x, y, text.c_str(), int(text.size()));
    SelectObject(dc, old);
    return size.cx;
}

// Caption1 in the large font; with a caption2, "TM  " small behind it, then caption2, " " and "Setup".
void PaintCaption(HDC dc, int x, int y)
{
    const Installer& s = State();
    Background& b = Look();
    x += ShadowText(dc, b.large, x, y, s.info.caption1);
    if (!s.info.caption2.empty()) {
        x += ShadowText(dc, b.small, x, y, "TM  ");
        ShadowText(dc, b.large, x, y, s.info.caption2 + " " + s.title);
    }
}

void PaintScene(HDC dc, const RECT& client)
{
    PaintGradient(dc, client);
    PaintLogo(dc, client);
}

// The caption's first appearance: it moves in from the right edge in steps of eight pixels.
void SlideCaption(HWND hwnd, HDC dc, const RECT& client, int x, int y)
{
    HDC scene = CreateCompatibleDC(dc);
    HBITMAP picture = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HBITMAP oldPicture = SelectObject(scene, picture);
    HPALETTE oldPalette = SelectPalette(scene, Look().palette, FALSE);
    RealizePalette(scene);
    PaintScene(scene, client);
    HDC frame = CreateCompatibleDC(dc);
    HBITMAP frameBits = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HBITMAP oldFrame = SelectObject(frame, frameBits);
    for (int at = client.right - kSlideStep; at > x; at -= kSlideStep) {
        BitBlt(frame, 0, 0, client.right, client.bottom, scene, 0, 0, SRCCOPY);
        PaintCaption(frame, at, y);
        BitBlt(dc, 0, 0, client.right, client.bottom, frame, 0, 0, SRCCOPY);
        PumpMessages();
        if (!IsWindow(hwnd))
            break;
    }
    SelectObject(frame, oldFrame);
    DeleteObject(frameBits);
    DeleteDC(frame);
    SelectPalette(scene, oldPalette, FALSE);
    SelectObject(scene, oldPicture);
    DeleteObject(picture);
    DeleteDC(scene);
}

LRESULT OnPaint(HWND hwnd)
{
    Background& b = Look();
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HPALETTE old = SelectPalette(dc, b.palette, FALSE);
    RealizePalette(dc);
    RECT client;
    GetClientRect(hwnd, &client);
    const int x = client.right * 5 / 100, y = client.bottom * 6 / 100;
    if (!b.slid) {
        b.slid = true;
        SlideCaption(hwnd, dc, client, x, y);
    }
    PaintScene(dc, client);
    PaintCaption(dc, x, y);
    SelectPalette(dc, old, FALSE);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT OnPalette(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    HPALETTE old = SelectPalette(dc, Look().palette, FALSE);
    const UINT changed = RealizePalette(dc);
    SelectPalette(dc, old, FALSE);
    ReleaseDC(hwnd, dc);
    if (changed)
        InvalidateRect(hwnd, nullptr, FALSE);
    return changed;
}

LRESULT OnDestroy()
{
    Background& b = Look();
    for (HGDIOBJ object : {HGDIOBJ(b.palette), HGDIOBJ(b.large), HGDIOBJ(b.small), HGDIOBJ(b.logo)})
        if (object)
            DeleteObject(object);
    b = Background{};
    return 0;
}

LRESULT BackgroundProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDBLCLK: WinExec("TASKMAN.EXE", SW_SHOWNORMAL); return 0;
    case WM_QUERYNEWPALETTE: return OnPalette(hwnd);
    case WM_PALETTECHANGED: return HWND(WORD(wParam)) == hwnd ? 0 : OnPalette(hwnd);
    case WM_DESTROY: return OnDestroy();
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

bool RegisterBackgroundClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = BackgroundProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_SETUP));
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "QIVsetup";
    return RegisterClass(&wc) != 0;
}

} // namespace setup
