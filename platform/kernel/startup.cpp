// Reading the settings and starting and stopping the platform.
#include "kernel/modules.h"
#include "kernel/objects.h"
#include "kernel/paths.h"
#include "kernel/settings.h"

#include <win/module.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

Settings& MutableSettings()
{
    static auto* settings = new Settings;
    return *settings;
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::uint64_t HostMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : std::uint64_t(1) << 30;
}

// The folder that holds the platform library, where the suite's modules are built beside it.
fs::path PlatformFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&HostMemory), &info) && info.dli_fname)
        return fs::absolute(info.dli_fname).parent_path();
    return fs::current_path();
}

} // namespace

ObjectTable& Objects()
{
    static auto* table = new ObjectTable;
    return *table;
}

const Settings& CurrentSettings()
{
    return MutableSettings();
}

bool LoadSettings()
{
    Settings& s = MutableSettings();
    const std::string userHome = Environment("HOME");
    s.userHome = userHome.empty() ? fs::path("/") : fs::path(userHome);

    std::string home = Environment("PICTORIX_HOME");
    if (home.empty()) {
        const std::string data = Environment("XDG_DATA_HOME");
        if (!data.empty())
            home = data + "/pictorix";
        else if (!userHome.empty())
            home = userHome + "/.local/share/pictorix";
        else {
            std::fprintf(stderr, "pictorix: neither PICTORIX_HOME nor HOME is set\n");
            return false;
        }
    }
    s.home = fs::absolute(home).lexically_normal();
    s.driveC = s.home / "C";

    const std::string memory = Environment("PICTORIX_MEMORY");
    if (memory.empty()) {
        s.memoryBudget = std::min<std::uint64_t>(HostMemory() / 2, std::uint64_t(2047) << 20);
    } else {
        char* end = nullptr;
        errno = 0;
        const unsigned long long mb = std::strtoull(memory.c_str(), &end, 10);
        if (errno || *end || memory[0] == '-' || mb == 0 || mb > 2047) {
            std::fprintf(stderr, "pictorix: PICTORIX_MEMORY must be a size in MB from 1 to 2047, not \"%s\"\n",
                         memory.c_str());
            return false;
        }
        s.memoryBudget = mb << 20;
    }
    s.moduleDir = PlatformFolder();
    return true;
}

// The folders every desktop has on C:.
bool PrepareDriveC()
{
    const Settings& s = CurrentSettings();
    std::error_code error;
    for (const fs::path& folder : {s.driveC / "WINDOWS" / "SYSTEM", s.driveC / "TEMP", s.home / "A", s.home / "D"}) {
        fs::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "pictorix: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
            return false;
        }
    }
    return true;
}

} // namespace win::kernel

namespace win {

bool StartPlatform(const PlatformOptions& options)
{
    using namespace win::kernel;
    if (!LoadSettings())
        return false;
    MutableSettings().headless = options.host == HostKind::Headless;
    if (!PrepareDriveC())
        return false;
    InitialisePaths();
    return StartLinkedModules();
}

void StopPlatform()
{
    win::kernel::EndModules();
}

} // namespace win
