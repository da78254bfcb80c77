// Start-up and exit of the display manager: its window classes live as long as the library.
#include "manager.h"

namespace dspms {

namespace {

HINSTANCE g_instance{};
ManagerState g_state;

} // namespace

HINSTANCE Instance()
{
    return g_instance;
}

ManagerState& State()
{
    return g_state;
}

} // namespace dspms

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    dspms::g_instance = instance;
    return dspms::RegisterClasses();
}

extern "C" int WEP(int)
{
    dspms::UnregisterClasses();
    return 1;
}
