// Settings read once when the platform starts, and the folders they lead to.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace win::kernel {

struct Settings {
    std::filesystem::path home;      // PICTORIX_HOME
    std::filesystem::path driveC;    // home/C: drive C:
    std::filesystem::path userHome;  // drive H:
    std::filesystem::path cdRomDisc; // PICTORIX_CDROM: the folder in drive D: at start, empty for none
    std::filesystem::path moduleDir; // where the platform and the suite's modules were built
    std::uint64_t memoryBudget = 0;  // bytes of the global heap
    bool headless = true;            // no display: message boxes are answered by tests
    int screenWidth = 0;             // PICTORIX_SCREEN, 0 when it is not set
    int screenHeight = 0;
    int screenDepth = 0;
};

const Settings& CurrentSettings();
// Reads the environment; false with one line on stderr for a bad setting.
bool LoadSettings();

} // namespace win::kernel
