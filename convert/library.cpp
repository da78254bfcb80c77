// Start-up and exit of the conversion library.
#include "library.h"

#include "conversion.h"

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    cvt::g_instance = instance;
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
