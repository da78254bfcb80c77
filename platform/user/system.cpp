// System metrics, system colours and their brushes, and the interface font.
#include "window_manager.h"

#include "gdi/surface.h"

#include <array>

namespace user {
namespace {

constexpr std::size_t kColors = COLOR_ENDCOLORS + 1;

// Each system colour in the classic gray scheme and on a monochrome screen. A monochrome screen has black and
// white only, so its surfaces are one or the other: a gray would be mixed from dots, and text on it could not be
// read. Gray text stays gray; text drawing half-tones it.
struct Scheme {
    COLORREF classic;
    COLORREF monochrome;
};
constexpr std::array<Scheme, kColors> kSchemes = {{
    {RGB(192, 192, 192), RGB(255, 255, 255)}, // scroll bar
    {RGB(0, 128, 128), RGB(255, 255, 255)},   // desktop
    {RGB(0, 0, 128), RGB(0, 0, 0)},           // active caption
    {RGB(128, 128, 128), RGB(255, 255, 255)}, // inactive caption
    {RGB(255, 255, 255), RGB(255, 255, 255)}, // menu
    {RGB(255, 255, 255), RGB(255, 255, 255)}, // window
    {RGB(0, 0, 0), RGB(0, 0, 0)},             // window frame
    {RGB(0, 0, 0), RGB(0, 0, 0)},             // menu text
    {RGB(0, 0, 0), RGB(0, 0, 0)},             // window text
    {RGB(255, 255, 255), RGB(255, 255, 255)}, // caption text
    {RGB(192, 192, 192), RGB(255, 255, 255)}, // active border
    {RGB(192, 192, 192), RGB(255, 255, 255)}, // inactive border
    {RGB(128, 128, 128), RGB(255, 255, 255)}, // application workspace
    {RGB(0, 0, 128), RGB(0, 0, 0)},           // highlight
    {RGB(255, 255, 255), RGB(255, 255, 255)}, // highlight text
    {RGB(192, 192, 192), RGB(255, 255, 255)}, // button face
    {RGB(128, 128, 128), RGB(0, 0, 0)},       // button shadow
    {RGB(128, 128, 128), RGB(128, 128, 128)}, // gray text
    {RGB(0, 0, 0), RGB(0, 0, 0)},             // button text
    {RGB(192, 192, 192), RGB(0, 0, 0)},       // inactive caption text
    {RGB(255, 255, 255), RGB(255, 255, 255)}, // button highlight
}};

// Colours set by SetSysColors hold at every depth; the others follow the screen's scheme.
std::array<COLORREF, kColors> chosen{};
std::array<bool, kColors> isChosen{};

// One brush set per scheme, so that a brush handed out stays alive when the screen's depth changes.
std::array<std::array<HBRUSH, kColors>, 2> brushes{};

bool Monochrome()
{
    return gdi::GetScreenFormat().depth == 1;
}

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
    const auto i = static_cast<std::size_t>(index);
    if (isChosen[i])
        return chosen[i];
    return Monochrome() ? kSchemes[i].monochrome : kSchemes[i].classic;
}

HBRUSH SysBrush(int index)
{
    if (index < 0 || index > COLOR_ENDCOLORS)
        index = COLOR_WINDOW;
    HBRUSH& b = brushes[Monochrome() ? 1 : 0][static_cast<std::size_t>(index)];
    if (!b) {
        b = CreateSolidBrush(SysColor(index));
        gdi::KeepForSystem(b);
    }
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
        const auto at = static_cast<std::size_t>(index);
        chosen[at] = values[i];
        isChosen[at] = true;
        for (auto& scheme : brushes)
            if (HBRUSH& b = scheme[at]) {
                gdi::ReleaseSystemObject(b);
                b = {};
            }
    }
    SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
    InvalidateRect({}, nullptr, TRUE);
}
