// The printing library's start and end.
#include <windows.h>

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}
