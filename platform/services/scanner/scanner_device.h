// The simulated scanner behind the character device "QRNSCAN$": what tests may see of it and change.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win::scanner {

// The bed's resolution: pages, the bed picture and the built-in test page are sampled at 300 dpi.
inline constexpr int kBedDpi = 300;

// A pixel of the built-in test page (red, green, blue), at 300 dpi from the bed's top left corner: a chart of
// hues across, light to dark down, a gray wedge along the top, a target of rings, inch lines and scattered marks.
void TestPagePixel(int x, int y, uint8_t rgb[3]);

// Every command the device received, as "function/groups" ("2/2", "5/1", ...), and a way to make the next commands
// of a function fail with a negative status.
std::vector<std::string> CommandLog();
void FailCommand(int function, int times = 1);
// Forgets pages, state, log and injected failures; the bed and feeder are read again from the environment.
void ResetScanner();
// Registers the device (done when the platform loads; tests may call it again after removing it).
void RegisterScanner();

} // namespace win::scanner
