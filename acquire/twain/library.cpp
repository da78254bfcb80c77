// Start-up and exit of the acquisition glue.
#include "glue.h"

namespace glue {
HINSTANCE g_instance{};
}

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    glue::g_instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
