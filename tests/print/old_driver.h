// A printer driver that offers only DeviceMode: its set-up stores an environment for the port.
#pragma once

#include <windows.h>

extern "C" void DeviceMode(HWND owner, HMODULE driver, LPCSTR device, LPCSTR port);
