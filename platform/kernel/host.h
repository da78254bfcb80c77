// The display host, which platform/host registers and StartPlatform starts when a display is wanted.
#pragma once

#include <win/module.h>

#include <functional>
#include <string>

namespace win::kernel {

struct HostHooks {
    // Starts the host; false with a line on stderr when it cannot (no display, say). It may be called with
    // Display after Headless, and must then switch to the display.
    std::function<bool(HostKind kind)> start;
    std::function<void()> stop;
    // Milliseconds since the desktop started, for GetTickCount; the headless host's clock advances only
    // when a test says so. Empty: the host's real clock.
    std::function<DWORD()> clock;
};

// The host's clock, or the real one.
DWORD HostMilliseconds();

// Called from a static object's constructor in the host's sources.
void RegisterHost(HostHooks hooks);

} // namespace win::kernel
