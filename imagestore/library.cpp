// Start-up and exit of the image memory manager, and its version.
#include "store.h"

using namespace mms;

extern "C" BOOL LibMain(HINSTANCE instance, WORD, LPSTR)
{
    SetInstance(instance);
    InitTempDirs();
    return TRUE;
}

extern "C" int WEP(int)
{
    // Temporary files never outlive the library.
    DeleteAllTempFiles();
    return 1;
}

extern "C" DWORD QIV_MMS_GETVERSION()
{
    return QIV_MISC_GETINSTANCEVERSION(Instance());
}
