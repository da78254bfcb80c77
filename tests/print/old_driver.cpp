// A printer driver that offers only DeviceMode. Its set-up keeps an environment for the port: the device name
// followed by how many times the set-up ran.
#include "old_driver.h"

#include <cstring>

extern "C" BOOL LibMain(HINSTANCE, WORD, LPSTR)
{
    return TRUE;
}

extern "C" int WEP(int)
{
    return 1;
}

void DeviceMode(HWND, HMODULE, LPCSTR device, LPCSTR port)
{
    char environment[40] = {};
    GetEnvironment(port, environment, sizeof environment);
    std::strncpy(environment, device ? device : "", 31);
    environment[32] = static_cast<char>(environment[32] + 1);
    SetEnvironment(port, environment, sizeof environment);
}
