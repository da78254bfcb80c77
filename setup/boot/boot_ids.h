// Resource ids of the bootstrap, shared by its resource table and its code.
#pragma once

#include <windows.h>

// The box shown while the bootstrap prepares the installer.
inline constexpr WORD IDD_BOOT_WAIT = 11;
