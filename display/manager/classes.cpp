// The manager's three window classes, registered for the whole system while the library is loaded.
#include "manager.h"

namespace dspms {

namespace {

// Registers the window classes of one table system-wide and removes them again by walking the same
// table, so both directions cover the same names. A name that is already known is left as it
// stands, which lets registration be repeated without failing.
struct ClassEntry {
    const char* name;
    WNDPROC proc;
};

constexpr ClassEntry kClasses[] = {
    {DSP_CLASS_VIEWER, QIVVIEWWNDPROC},
    {DSP_CLASS_VIEW, DSPVIEWWNDPROC},
    {DSP_CLASS_MTFVIEW, MTFVIEWWNDPROC},
};

} // namespace

bool RegisterClasses()
{
    for (const ClassEntry& c : kClasses) {
        WNDCLASS wc{};
        if (GetClassInfo(Instance(), c.name, &wc) || GetClassInfo(HINSTANCE{}, c.name, &wc))
            continue;
        wc = {};
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = c.proc;
        // Two extra bytes give window word 0, where a view keeps the handle of its state.
        wc.cbWndExtra = 2;
        wc.hInstance = Instance();
        wc.hIcon = LoadIcon(HINSTANCE{}, IDI_APPLICATION);
        wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH).value());
        wc.lpszClassName = c.name;
        if (!RegisterClass(&wc))
            return false;
    }
    return true;
}

void UnregisterClasses()
{
    for (const ClassEntry& c : kClasses)
        UnregisterClass(c.name, Instance());
}

} // namespace dspms
