// Reading the settings and starting and stopping the platform.
#include "export_guard.h"
#include "kernel/host.h"
#include "kernel/module_file.h"
#include "kernel/modules.h"
#include "kernel/objects.h"
#include "kernel/paths.h"
#include "kernel/settings.h"

#include <win/module.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// One object serves the whole process. It is never deleted, so code that runs during exit can
// still read it. CurrentSettings hands out the same object as const, so a reference taken before
// LoadSettings shows the values loaded later.
Settings& MutableSettings()
{
    static auto* settings = new Settings;
    return *settings;
}

std::string Environment(const char* name)
{
    // getenv gives null for an unset variable. Turning that into an empty string makes unset and
    // set-to-nothing the same for every reader below.
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::uint64_t HostMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGE_SIZE);
    // sysconf gives -1 when it cannot tell, and then 1 GiB is assumed. The factors are widened
    // before the multiplication so that the product is formed in 64 bits.
    return pages > 0 && size > 0 ? std::uint64_t(pages) * std::uint64_t(size) : std::uint64_t(1) << 30;
}

// The folder that holds the platform library, where the suite's modules are built beside it.
fs::path PlatformFolder()
{
    Dl_info info{};
    // Any function of this library would do as the address to look up. The name found may be
    // relative to the current folder, hence the absolute path. When the lookup fails, the current
    // folder stands in.
    if (dladdr(reinterpret_cast<void*>(&HostMemory), &info) && info.dli_fname)
        return fs::absolute(info.dli_fname).parent_path();
    return fs::current_path();
}

// The hooks are empty until RegisterHost fills them, so each use tests its hook first.
HostHooks& Host()
{
    static auto* hooks = new HostHooks;
    return *hooks;
}

// PICTORIX_SCREEN: WIDTHxHEIGHTxDEPTH with a depth of 1, 4, 8 or 24.
bool ReadScreen(Settings& s)
{
    const std::string text = Environment("PICTORIX_SCREEN");
    if (text.empty())
        return true;
    unsigned width = 0, height = 0, depth = 0;
    char end = 0;
    // The trailing %c catches leftovers: "640x480x8" converts 3 items, "640x480x8b" converts 4 and
    // "640x480" only 2, so just the first passes. The upper bounds also keep the casts to int
    // below in range.
    if (std::sscanf(text.c_str(), "%ux%ux%u%c", &width, &height, &depth, &end) != 3 || width < 320 || height < 200 ||
        width > 8192 || height > 8192 || (depth != 1 && depth != 4 && depth != 8 && depth != 24)) {
        std::fprintf(stderr,
                     "pictorix: PICTORIX_SCREEN must be WIDTHxHEIGHTxDEPTH (at least 320x200, depth 1, 4, 8 or 24), "
                     "not \"%s\"\n",
                     text.c_str());
        return false;
    }
    // The fields are written after every check has passed, so a refused text leaves them as they
    // were.
    s.screenWidth = static_cast<int>(width);
    s.screenHeight = static_cast<int>(height);
    s.screenDepth = static_cast<int>(depth);
    return true;
}

enum class RealFile { Keep, Replace };

// A link at `link` to `source`. A real file found there keeps its place unless `real` says to replace it;
// false with a line on stderr.
bool LinkTo(const fs::path& source, const fs::path& link, RealFile real = RealFile::Keep)
{
    std::error_code e;
    // A link that already leads to the source is left untouched, which makes repeated starts
    // cheap. A link that leads elsewhere is replaced, even under Keep.
    if (fs::is_symlink(link, e) && fs::read_symlink(link, e) == source)
        return true;
    // symlink_status looks at the name itself and does not follow it, so a link whose target has
    // gone is still seen as a link and is renewed below.
    if (real == RealFile::Keep && fs::exists(fs::symlink_status(link, e)) && !fs::is_symlink(link, e))
        return true; // a real file put there by someone keeps its place
    // The result of the removal is not looked at: create_symlink sets the error again, and it
    // fails if the old entry is still there.
    fs::remove(link, e);
    fs::create_symlink(source, link, e);
    if (e) {
        std::fprintf(stderr, "pictorix: cannot link %s: %s\n", link.c_str(), e.message().c_str());
        return false;
    }
    return true;
}

// Links in C:\<folder> to every file the build put beside the platform, so that programs run from there.
// A copy that an installation left under a build file's name gives way to the link, so that the folder
// always runs what was built last.
bool LinkProgramFolder(const char* name)
{
    const Settings& s = CurrentSettings();
    const fs::path folder = s.driveC / name;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "pictorix: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
    for (const std::string& file : FolderNames(s.moduleDir)) {
        // The test follows links, so a link to a regular file counts, while folders are passed
        // over. The platform's own program and every name that begins with "libpictorix" are left
        // out.
        const fs::path source = s.moduleDir / file;
        if (!fs::is_regular_file(source, error) || file == "pictorix" || file.rfind("libpictorix", 0) == 0)
            continue;
        if (!LinkTo(source, folder / file, RealFile::Replace))
            return false;
    }
    return true;
}

// Outside stand-ins go where the suite looks for them; the build marks their files with the folder. The
// module folders that tests add before the start count too.
bool PlaceStandIns()
{
    const Settings& s = CurrentSettings();
    std::vector<fs::path> files;
    // This is a copy, so the insertion does not alter the shared list. The build's folder comes
    // first and a later link replaces an earlier one, so when two files share a name and a place,
    // the one from an added folder wins.
    std::vector<fs::path> folders = ExtraModuleFolders();
    folders.insert(folders.begin(), s.moduleDir);
    for (const fs::path& modules : folders)
        for (const std::string& name : FolderNames(modules))
            if (std::error_code error; fs::is_regular_file(modules / name, error))
                files.push_back(modules / name);
    for (const fs::path& file : files) {
        // An empty place means that the file carries no mark and stays where it is.
        const std::string place = PlacementOf(file);
        if (place.empty())
            continue;
        fs::path folder = s.driveC;
        std::size_t start = 0;
        // The place is split at its backslashes: "WINDOWS\SYSTEM" adds "WINDOWS", then start moves
        // to 8 and "SYSTEM" is added, giving C/WINDOWS/SYSTEM under the home folder.
        for (;;) {
            const std::size_t end = place.find('\\', start);
            folder /= place.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        std::error_code e;
        fs::create_directories(folder, e);
        if (!LinkTo(file, folder / file.filename()))
            return false;
    }
    return true;
}

} // namespace

// The whole set is replaced, so a hook left empty in the new set is empty from then on.
void RegisterHost(HostHooks hooks)
{
    Host() = std::move(hooks);
}

DWORD HostMilliseconds()
{
    if (Host().clock)
        return Host().clock();
    using namespace std::chrono;
    // The steady clock does not jump when the system time is changed. The cast keeps the low 32
    // bits, so the count wraps to 0 about every 49.7 days.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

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

    // The first of these that is not empty decides: PICTORIX_HOME as it stands, XDG_DATA_HOME with
    // "/pictorix", or HOME with "/.local/share/pictorix". With only HOME=/home/u, drive C: is
    // /home/u/.local/share/pictorix/C.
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
    // The path is made absolute at once, so a later change of the current folder does not move the
    // drives.
    s.home = fs::absolute(home).lexically_normal();
    s.driveC = s.home / "C";
    const std::string disc = Environment("PICTORIX_CDROM");
    s.cdRomDisc = disc.empty() ? fs::path() : fs::absolute(disc).lexically_normal();

    const std::string memory = Environment("PICTORIX_MEMORY");
    if (memory.empty()) {
        // Half of the host's memory, at most 2047 MB: a host with 2 GiB gives 1 GiB, one with 8
        // GiB gives the cap, which still fits in a signed 32-bit number.
        s.memoryBudget = std::min<std::uint64_t>(HostMemory() / 2, std::uint64_t(2047) << 20);
    } else {
        char* end = nullptr;
        errno = 0;
        const unsigned long long mb = std::strtoull(memory.c_str(), &end, 10);
        // errno reports a number too large to hold, and *end a text such as "64M". The minus sign
        // needs its own test because strtoull accepts it and wraps the value around.
        if (errno || *end || memory[0] == '-' || mb == 0 || mb > 2047) {
            std::fprintf(stderr, "pictorix: PICTORIX_MEMORY must be a size in MB from 1 to 2047, not \"%s\"\n",
                         memory.c_str());
            return false;
        }
        s.memoryBudget = mb << 20;
    }
    s.moduleDir = PlatformFolder();
    return ReadScreen(s);
}

// The folders every desktop has on C:.
bool PrepareDriveC()
{
    const Settings& s = CurrentSettings();
    std::error_code error;
    // Missing parents are made too, so this also creates the home folder and C. Folders that exist
    // already are no error.
    for (const fs::path& folder : {s.driveC / "WINDOWS" / "SYSTEM", s.driveC / "TEMP", s.home / "A", s.home / "D"}) {
        fs::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "pictorix: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
            return false;
        }
    }
    return true;
}

namespace {

bool Start(const PlatformOptions& options)
{
    // The settings come first because each later step reads its folders from them. The first step
    // that fails ends the start, and what earlier steps made on disk stays.
    if (!LoadSettings())
        return false;
    if (!PrepareDriveC())
        return false;
    if (const fs::path& disc = CurrentSettings().cdRomDisc; !disc.empty() && !MountCdRomFolder(disc)) {
        std::fprintf(stderr, "pictorix: PICTORIX_CDROM must name a folder, not \"%s\"\n", disc.c_str());
        return false;
    }
    InitialisePaths();
    if (!PlaceStandIns())
        return false;
    if (options.programFolder && !LinkProgramFolder(options.programFolder))
        return false;
    // The linked modules start only after the host has started.
    return StartHost(options.host) && StartLinkedModules();
}

} // namespace

} // namespace win::kernel

namespace win {

bool StartPlatform(const PlatformOptions& options)
{
    return edge::Guarded([&] { return win::kernel::Start(options); },
                         [] {
                             std::fprintf(stderr, "pictorix: out of memory while starting\n");
                             return false;
                         });
}

bool StartHost(HostKind host)
{
    using namespace win::kernel;
    // This is set before the host is looked for, so AnswerMessageBox knows the mode even when no
    // host is registered.
    MutableSettings().headless = host == HostKind::Headless;
    if (!Host().start) {
        if (host == HostKind::Headless)
            return true; // the kernel alone serves a headless desktop until a host registers
        std::fprintf(stderr, "pictorix: this build has no display host\n");
        return false;
    }
    return Host().start(host);
}

ScreenSetting RequestedScreen()
{
    const auto& s = win::kernel::CurrentSettings();
    return {s.screenWidth, s.screenHeight, s.screenDepth};
}

void StopPlatform()
{
    // The modules end while the host is still running, so their closing code can still use it.
    win::kernel::EndModules();
    if (win::kernel::Host().stop)
        win::kernel::Host().stop();
}

} // namespace win
