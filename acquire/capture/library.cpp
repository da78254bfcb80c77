// Start-up and exit of the capture library.
#include "capture.h"

namespace cap {
HINSTANCE g_instance{};
}

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    cap::g_instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
