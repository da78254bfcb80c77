// System metrics, system colours and their brushes, and the interface font.
#include "window_manager.h"

#include "gdi/surface.h"

#include <array>

namespace user {
namespace {

// The classic gray scheme.
std::array<COLORREF, COLOR_ENDCOLORS + 1> colors = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // gray text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
};

std::array<HBRUSH, COLOR_ENDCOLORS + 1> brushes{};

} // namespace

int Metric(int index)
{
    gdi::ScreenFormat f = gdi::GetScreenFormat();
    switch (index) {
    case SM_CXSCREEN: return f.width;
    case SM_CYSCREEN: return f.height;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 18;
    case SM_CXFULLSCREEN: return f.width;
    case SM_CYFULLSCREEN: return f.height - 20;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 72;
    case SM_CMETRICS: return SM_CMETRICS;
    default: return 0;
    }
}

COLORREF SysColor(int index)
{
    if (index < 0 || index > COLOR_ENDCOLORS)
        return 0;
    return colors[static_cast<std::size_t>(index)];
}

HBRUSH SysBrush(int index)
{
    if (index < 0 || index > COLOR_ENDCOLORS)
        index = COLOR_WINDOW;
    HBRUSH& b = brushes[static_cast<std::size_t>(index)];
    if (!b)
        b = CreateSolidBrush(colors[static_cast<std::size_t>(index)]);
    return b;
}

HFONT SystemFont()
{
    return HFONT(GetStockObject(SYSTEM_FONT).value());
}

} // namespace user

using namespace user;

int GetSystemMetrics(int index)
{
    return Metric(index);
}

DWORD GetSysColor(int index)
{
    return SysColor(index);
}

void SetSysColors(int count, const int* indexes, const COLORREF* values)
{
    if (!indexes || !values)
        return;
    for (int i = 0; i < count; ++i) {
        int index = indexes[i];
        if (index < 0 || index > COLOR_ENDCOLORS)
            continue;
        colors[static_cast<std::size_t>(index)] = values[i];
        if (HBRUSH& b = brushes[static_cast<std::size_t>(index)]) {
            DeleteObject(b);
            b = {};
        }
    }
    SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    InvalidateRect({}, nullptr, TRUE);
}
