// What the common services do at load and exit besides keeping their instance: the control classes, and on a
// 16-colour Windows 3.0 screen a readable gray-text colour.
#include "controls.h"

namespace {

constexpr COLORREF kUnchanged = 0xFFFFFFFF;
COLORREF g_savedGrayText = kUnchanged;

void AdjustGrayText()
{
    if (LOWORD(GetVersion()) > 0x0300)
        return;
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    if (!ic)
        return;
    const int colours = GetDeviceCaps(ic, BITSPIXEL) * GetDeviceCaps(ic, PLANES);
    DeleteDC(ic);
    if (colours != 4)
        return;
    g_savedGrayText = GetSysColor(COLOR_GRAYTEXT);
    const int element = COLOR_GRAYTEXT;
    const COLORREF gray = 0x02A0A0A0;
    SetSysColors(1, &element, &gray);
}

} // namespace

namespace misc {

void RegisterControls()
{
    AdjustGrayText();
    RegisterControlClasses();
}

void RestoreSystemColors()
{
    if (g_savedGrayText == kUnchanged)
        return;
    const int element = COLOR_GRAYTEXT;
    SetSysColors(1, &element, &g_savedGrayText);
    g_savedGrayText = kUnchanged;
}

} // namespace misc
