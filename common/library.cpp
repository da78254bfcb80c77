// Start-up and exit of the common services.
#include "misc.h"

namespace {

HINSTANCE g_instance{};

} // namespace

namespace misc {

HINSTANCE Instance()
{
    return g_instance;
}
void SetInstance(HINSTANCE instance)
{
    g_instance = instance;
}

} // namespace misc

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    misc::SetInstance(instance);
    misc::RegisterControls();
    return TRUE;
}

extern "C" int WEP(int)
{
    misc::RestoreSystemColors();
    return 1;
}
