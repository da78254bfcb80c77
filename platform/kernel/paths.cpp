// Drives, the current folder of each, and the translation of DOS paths to host paths and back.
#include "kernel/paths.h"

#include "export_guard.h"

#include "kernel/settings.h"
#include "kernel/text.h"

#include <win/dos.h>

#include <dirent.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// The paths' shared state: FullDosPath reads it to complete a relative path, and SetCurrentDrive,
// SetCurrentDirectory, MountCdRomFolder and InitialisePaths write it. It has no lock of its own,
// unlike the disc below. Entries in `current` have no leading or trailing backslash, since
// CurrentDirectory puts "X:\" straight in front of them.
struct PathState {
    int drive = 2;                         // C:
    std::array<std::string, 26> current{}; // per drive, the part after "X:\" (empty at the root)
};

// The host folder in the CD-ROM drive, when one was put there; any task may ask for it.
struct CdRomDisc {
    std::mutex lock;
    fs::path folder;
};

CdRomDisc& Disc()
{
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static CdRomDisc* disc = new CdRomDisc;
    return *disc;
}

fs::path CdRomRoot()
{
    CdRomDisc& disc = Disc();
    std::lock_guard<std::mutex> hold(disc.lock);
    // The returned path is built before `hold` lets go of the lock, so the caller has its own copy
    // even if the disc is changed straight afterwards.
    return disc.folder.empty() ? CurrentSettings().home / "D" : disc.folder;
}

PathState& State()
{
    static PathState* state = new PathState;
    return *state;
}

// Changes ASCII letters only, whatever the locale.
char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Both kinds of slash separate, and empty parts are dropped: "\PHOTOS//1993\" gives PHOTOS and
// 1993.
std::vector<std::string> SplitComponents(std::string_view text)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!part.empty())
                parts.push_back(std::move(part));
            // A string that was moved from has unspecified contents, so it is emptied before the
            // next part is gathered.
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

// The name in `folder` for `name`: the exact one, else the first that differs only in case, else `name`.
std::string MatchInFolder(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // Looks at the entry itself without following a link, so a link whose target is gone still
    // counts as an exact match.
    if (fs::symlink_status(folder / name, error).type() != fs::file_type::not_found && !error)
        return name;
    std::vector<std::string> matches;
    for (std::string& candidate : FolderNames(folder))
        if (SameNameIgnoringCase(candidate, name))
            matches.push_back(std::move(candidate));
    if (matches.empty())
        return name;
    // Folder listings come in no fixed order; taking the smallest gives the same file each time.
    // For "readme", "README" wins over "Readme", as 'E' sorts before 'e'.
    return *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::vector<std::string> FolderNames(const fs::path& folder)
{
    std::vector<std::string> names;
    // Closes the folder on every way out, also when adding a name throws.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

DriveKind KindOfDrive(int drive)
{
    switch (drive) {
    case 0: return DriveKind::Removable;
    case 2: return DriveKind::Fixed;
    case 3: return DriveKind::CdRom;
    case 'H' - 'A': return DriveKind::Home;
    case 'Z' - 'A': return DriveKind::HostRoot;
    default: return DriveKind::None;
    }
}

fs::path DriveRoot(int drive)
{
    const Settings& settings = CurrentSettings();
    switch (KindOfDrive(drive)) {
    case DriveKind::Removable: return settings.home / "A";
    case DriveKind::Fixed: return settings.driveC;
    case DriveKind::CdRom: return CdRomRoot();
    case DriveKind::Home: return settings.userHome;
    case DriveKind::HostRoot: return "/";
    case DriveKind::None: break;
    }
    return {};
}

// `full` is emptied before `path` is read, so `path` must not be a view of it. On an error `full`
// is left empty.
WORD FullDosPath(std::string_view path, std::string& full)
{
    full.clear();
    if (path.empty())
        return DOSERR_PATH_NOT_FOUND;
    int drive = State().drive;
    if (path.size() >= 2 && path[1] == ':') {
        const char letter = Upper(path[0]);
        if (letter < 'A' || letter > 'Z')
            return DOSERR_INVALID_DRIVE;
        drive = letter - 'A';
        path.remove_prefix(2);
    }
    if (KindOfDrive(drive) == DriveKind::None)
        return DOSERR_INVALID_DRIVE;
    std::vector<std::string> parts;
    // Without a leading slash the path continues from that drive's own current folder. With C: at
    // PHOTOS, "C:A.BMP" becomes "C:\PHOTOS\A.BMP", while "C:\A.BMP" starts from the root.
    if (path.empty() || (path[0] != '\\' && path[0] != '/'))
        parts = SplitComponents(State().current[drive]);
    for (std::string& part : SplitComponents(path)) {
        if (part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    full = std::string(1, static_cast<char>('A' + drive)) + ":\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            full += '\\';
        full += parts[i];
    }
    if (full.size() > kMaxDosPath) {
        full.clear();
        return DOSERR_NAME_TOO_LONG;
    }
    return 0;
}

WORD HostPathOf(std::string_view path, fs::path& host)
{
    std::string full;
    if (const WORD error = FullDosPath(path, full))
        return error;
    fs::path result = DriveRoot(full[0] - 'A');
    // Once a component is missing, nothing below it can exist, so the remaining names are appended
    // as given without listing folders.
    bool exists = true;
    for (const std::string& part : SplitComponents(std::string_view(full).substr(3))) {
        const std::string name = exists ? MatchInFolder(result, part) : part;
        result /= name;
        std::error_code error;
        exists = exists && fs::symlink_status(result, error).type() != fs::file_type::not_found;
    }
    host = result;
    return 0;
}

std::string DosPathOf(const fs::path& host)
{
    // The path is tidied as text only; links are not resolved, so a folder reached through a link
    // keeps the link's name.
    const fs::path absolute = fs::absolute(host).lexically_normal();
    int bestDrive = -1;
    std::size_t bestLength = 0;
    for (int drive = 0; drive < 26; ++drive) {
        if (KindOfDrive(drive) == DriveKind::None)
            continue;
        const fs::path root = DriveRoot(drive).lexically_normal();
        const fs::path relative = absolute.lexically_relative(root);
        // An empty result or a leading ".." means the path lies outside this root. The root itself
        // gives ".", which passes here and is skipped when the names are joined.
        if (relative.empty() || *relative.begin() == "..")
            continue;
        const std::size_t length = root.string().size();
        // The longest root is the most specific: with the home at /home/u, /home/u/x is on both H:
        // and Z:, and H: wins. On equal lengths the earlier letter stays.
        if (bestDrive < 0 || length > bestLength) {
            bestDrive = drive;
            bestLength = length;
        }
    }
    if (bestDrive < 0)
        bestDrive = 'Z' - 'A';
    const fs::path relative = absolute.lexically_relative(DriveRoot(bestDrive).lexically_normal());
    std::string dos = std::string(1, static_cast<char>('A' + bestDrive)) + ":\\";
    bool first = true;
    for (const fs::path& part : relative) {
        if (part == "." || part.empty())
            continue;
        if (!first)
            dos += '\\';
        dos += part.string();
        first = false;
    }
    return dos;
}

int CurrentDrive()
{
    return State().drive;
}

void SetCurrentDrive(int drive)
{
    if (KindOfDrive(drive) != DriveKind::None)
        State().drive = drive;
}

// `drive` indexes the array unchecked, so it must be from 0 to 25.
std::string CurrentDirectory(int drive)
{
    return std::string(1, static_cast<char>('A' + drive)) + ":\\" + State().current[drive];
}

std::string CurrentDirectory()
{
    return CurrentDirectory(CurrentDrive());
}

bool IsDirectory(std::string_view path)
{
    return edge::Guarded(
        [&] {
            fs::path host;
            std::error_code error;
            return HostPathOf(path, host) == 0 && fs::is_directory(host, error);
        },
        [] { return false; });
}

// Sets the folder of the drive named in the path, but does not make that drive current.
WORD SetCurrentDirectory(std::string_view path)
{
    std::string full;
    if (const WORD error = FullDosPath(path, full))
        return error;
    fs::path host;
    HostPathOf(full, host);
    std::error_code error;
    if (!fs::is_directory(host, error))
        return DOSERR_PATH_NOT_FOUND;
    // Keep the names as they are on disk, so that the folder reads back as the file system spells it.
    const std::string onDisk = DosPathOf(host);
    const int drive = full[0] - 'A';
    State().current[drive] = onDisk.size() > 3 && onDisk[0] == full[0] ? onDisk.substr(3) : full.substr(3);
    return 0;
}

bool MountCdRomFolder(const fs::path& folder)
{
    fs::path root;
    if (!folder.empty()) {
        std::error_code error;
        root = fs::absolute(folder, error).lexically_normal();
        if (error || !fs::is_directory(root, error) || error)
            return false;
        // "/media/disc/" has an empty last name and becomes "/media/disc"; "/" is its own parent
        // and stays as it is.
        if (root.has_parent_path() && root.filename().empty())
            root = root.parent_path(); // no trailing separator, so that DosPathOf compares whole names
    }
    {
        CdRomDisc& disc = Disc();
        std::lock_guard<std::mutex> hold(disc.lock);
        // An empty `root` takes the disc out, and CdRomRoot falls back to the folder D.
        disc.folder = root;
    }
    State().current[3].clear();
    return true;
}

void InitialisePaths()
{
    std::error_code error;
    const fs::path cwd = fs::current_path(error);
    // Without a readable host folder the state is left alone, which at the start means the root of
    // C:.
    if (error)
        return;
    const std::string dos = DosPathOf(cwd);
    const int drive = dos[0] - 'A';
    State().drive = drive;
    State().current[drive] = dos.substr(3);
}

} // namespace win::kernel
