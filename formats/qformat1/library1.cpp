// QFORMAT1's start-up, strings, message boxes and screen traits.
#include "library1.h"

namespace formats {
namespace {

// Keeps the module handle that LibMain receives and serves the rest of the library from it: texts
// from the string table, message boxes, and measurements of the screen. LibMain has to run first,
// because Format1String loads through that handle and Show1 gets its text from Format1String.
HINSTANCE g_instance1;

} // namespace

std::string Format1String(WORD id)
{
    char text[256] = {};
    LoadString(g_instance1, id, text, sizeof text);
    return text;
}

void Show1(WORD id, HWND owner, const std::string& caption, bool icon)
{
    // A cancelled save reports text 0, so it ends without a box.
    if (id == 0)
        return;
    MessageBox(owner, Format1String(id).c_str(), caption.c_str(), MB_OK | (icon ? MB_ICONHAND : 0));
}

ScreenTraits QueryScreen()
{
    ScreenTraits s;
    s.iconWidth = GetSystemMetrics(SM_CXICON);
    s.iconHeight = GetSystemMetrics(SM_CYICON);
    s.cursorWidth = GetSystemMetrics(SM_CXCURSOR);
    s.cursorHeight = GetSystemMetrics(SM_CYCURSOR);
    const HDC dc = GetDC(HWND{});
    const int bits = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
    ReleaseDC(HWND{}, dc);
    // The cap keeps 24 and 32 bits out of the shift; 4 planes of 1 bit give 1 << 4 = 16 colours.
    s.colors = bits >= 16 ? 65536 : 1 << bits;
    if (s.iconWidth <= 0 || s.iconWidth > 255)
        s.iconWidth = s.iconHeight = 32;
    return s;
}

void ScreenResolution(WORD& x, WORD& y)
{
    const HDC dc = GetDC(HWND{});
    x = static_cast<WORD>(GetDeviceCaps(dc, LOGPIXELSX));
    y = static_cast<WORD>(GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(HWND{}, dc);
}

} // namespace formats

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    formats::g_instance1 = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
