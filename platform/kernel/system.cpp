// What the system says about itself: version, mode and time; the error mode; and the fatal exit.
#include "kernel/host.h"

#include <win/kernel.h>

#include <cstdio>
#include <cstdlib>

namespace {
UINT gErrorMode = 0;
}

DWORD GetVersion()
{
    // Windows 3.10 (major in the low byte) on DOS 6.00 (major in the high byte of the high word).
    return 0x06000A03u;
}

DWORD GetWinFlags()
{
    return WF_PMODE | WF_CPU486 | WF_ENHANCED | WF_80x87;
}

DWORD GetTickCount()
{
    return win::kernel::HostMilliseconds();
}

DWORD GetCurrentTime()
{
    return GetTickCount();
}

UINT SetErrorMode(UINT mode)
{
    const UINT previous = gErrorMode;
    gErrorMode = mode;
    return previous;
}

UINT CurrentErrorMode()
{
    return gErrorMode;
}

void FatalExit(int code)
{
    std::fprintf(stderr, "pictorix: fatal exit %d\n", code);
    std::exit(code);
}
