// Registers the suite's control classes for the whole system: QIVSpin, QIVMeter and MyRB.
#include "controls.h"

namespace misc {

namespace {

bool Registered(LPCSTR name)
{
    WNDCLASS wc{};
    return GetClassInfo(Instance(), name, &wc) || GetClassInfo(HINSTANCE{}, name, &wc);
}

bool Register(LPCSTR name, UINT style, int extra, WNDPROC proc, HBRUSH background)
{
    if (Registered(name))
        return false;
    WNDCLASS wc{};
    wc.style = style | CS_GLOBALCLASS;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hInstance = Instance();
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    return RegisterClass(&wc) != 0;
}

} // namespace

void RegisterControlClasses()
{
    Register(MISC_CLASS_SPIN, CS_HREDRAW | CS_VREDRAW, kSpinExtra, SPINWNDFN, HBRUSH(COLOR_BTNFACE + 1));
    Register(MISC_CLASS_METER, CS_HREDRAW | CS_VREDRAW, kMeterExtra, METERWNDFN, HBRUSH{});
    if (Register(MISC_CLASS_MYRB, CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, kMyRbExtra, MYRBWNDFN, HBRUSH{}))
        LoadButtonIcons();
}

} // namespace misc
