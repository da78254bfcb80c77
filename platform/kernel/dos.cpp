// The DOS calls: free space, rename, delete, folders, attributes, file times, listings and character
// devices.
#include "export_guard.h"
#include "kernel/devices.h"
#include "kernel/files.h"
#include "kernel/paths.h"
#include "kernel/replace.h"
#include "kernel/test_hooks.h"

#include <win/dos.h>
#include <win/kernel.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// The map is made on first use and never destroyed, so device calls made while the process shuts
// down still find it. Its keys are in the upper case that UpperName gives; DeviceNamed would not
// find a key stored otherwise.
std::map<std::string, CharacterDevice>& Devices()
{
    static auto* devices = new std::map<std::string, CharacterDevice>;
    return *devices;
}

// Changes a to z alone and leaves other bytes as they are, so the result does not depend on the
// host's locale. Device look-up and wildcard matching both rest on it.
std::string UpperName(std::string_view name)
{
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The device a path names: "QRNSCAN$", "\DEV\QRNSCAN$" or any folder followed by the device's name.
CharacterDevice* DeviceNamed(std::string_view path)
{
    // Cutting after the last backslash, slash or colon leaves the final name: "C:\WORK\qrnscan$"
    // gives "QRNSCAN$". The pointer returned leads into the map, so it holds until
    // UnregisterDevice erases the entry; registering the name again changes the device in place.
    const auto slash = path.find_last_of("\\/:");
    const std::string name = UpperName(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto it = Devices().find(name);
    return it == Devices().end() ? nullptr : &it->second;
}

// Turns the drive number of a DOS call, where 0 is the current drive and 1 is A:, into the
// zero-based number that KindOfDrive and DriveRoot take: 3 becomes 2, which is C:.
int DriveNumber(BYTE drive)
{
    return drive == 0 ? CurrentDrive() : drive - 1;
}

// `exists` tells a drive that is not there from one without room, since both return 0. A drive
// whose host file system cannot be queried counts as present and full.
std::uint64_t FreeBytes(int drive, bool& exists)
{
    exists = KindOfDrive(drive) != DriveKind::None;
    if (!exists)
        return 0;
    // The forced figure is kept under the one-based drive number, hence the + 1. It wins over the
    // host's figure, so callers see the same number that WriteWouldFill draws on.
    if (const auto forced = FreeSpaceOverride(static_cast<BYTE>(drive + 1)))
        return *forced;
    struct statvfs st {};
    if (::statvfs(DriveRoot(drive).c_str(), &st) != 0)
        return 0;
    return std::uint64_t(st.f_bavail) * std::uint64_t(st.f_frsize);
}

// Packs local time into the two DOS words: year from 1980, month and day in 7, 4 and 5 bits; hour,
// minute and half seconds in 5, 6 and 5. 24 August 1995, 13:45:30 gives (15 << 9) | (8 << 5) | 24
// = 1F18h and (13 << 11) | (45 << 5) | 15 = 6DAFh.
void DosDateTime(std::time_t when, WORD& date, WORD& time)
{
    std::tm local{};
    localtime_r(&when, &local);
    // Seven bits hold 0 to 127, so years outside 1980 to 2107 are pulled to the nearer end;
    // otherwise they would spill out of the field. Month and day stay as they were.
    const int year = std::clamp(local.tm_year + 1900, 1980, 2107);
    date = static_cast<WORD>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    time = static_cast<WORD>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

// The reverse of DosDateTime, read as local time. 1F18h and 6DAFh give back 24 August 1995,
// 13:45:30; an odd second comes back one lower, because the word counts in steps of two.
std::time_t FromDosDateTime(WORD date, WORD time)
{
    std::tm local{};
    // tm_year counts from 1900 and the DOS field from 1980, hence 80; tm_mon starts at 0 and the
    // DOS month at 1.
    local.tm_year = ((date >> 9) & 0x7F) + 80;
    local.tm_mon = ((date >> 5) & 0x0F) - 1;
    local.tm_mday = date & 0x1F;
    local.tm_hour = (time >> 11) & 0x1F;
    local.tm_min = (time >> 5) & 0x3F;
    local.tm_sec = (time & 0x1F) * 2;
    // -1 lets mktime decide whether summer time applies on that date; a fixed 0 would shift summer
    // times by an hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // "*.*" matches names without an extension too, as on DOS.
    if (pattern == "*.*")
        return true;
    // `star` is the place of the last "*" met and `mark` the place in the name up to which it
    // reaches. On a mismatch the "*" takes in one more character and matching resumes after it.
    // "A*C" against "ABCC": the "*" first takes "B", the first "C" matches but a character is left
    // over, so it takes "BC" and the last "C" fits.
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) { return UpperName(std::string_view(&a, 1)) == UpperName(std::string_view(&b, 1)); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // Going back to the latest "*" alone is enough, as an earlier one could gain nothing
            // by taking more. `mark` grows at each return, so the loop ends.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // The name is used up here; what remains of the pattern must be able to match nothing, which
    // stars can.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    // "NAME.*" also matches "NAME".
    if (p + 2 == pattern.size() && pattern[p] == '.' && pattern[p + 1] == '*')
        return true;
    return p == pattern.size();
}

// A call on one named file or folder: no name at all is refused with missing, a name that leads nowhere on the
// host with its own error; work gets the host's path. Running out of memory ends in DOSERR_NOT_ENOUGH_MEMORY.
template <class Work>
WORD OnHostPath(LPCSTR path, WORD missing, Work&& work)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!path)
                return missing;
            fs::path host;
            if (WORD e = HostPathOf(path, host))
                return e;
            return work(host);
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}

// Builds the DOS attributes from the host's mode bits and name. Whatever is not a folder gets the
// archive bit, since the host keeps no such mark.
BYTE AttributesOf(const fs::path& host, const struct stat& st)
{
    BYTE attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= DOSATTR_DIRECTORY;
    else
        attributes |= DOSATTR_ARCHIVE;
    // Read-only means that owner, group and others all lack the write bit: mode 0444 is read-only,
    // 0464 is not. DosSetAttributes clears the same three bits to match.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= DOSATTR_READONLY;
    const std::string name = host.filename().string();
    // A leading dot hides a name on the host. "." and ".." are left out, or DosFindFirst would
    // drop them from listings that do not ask for hidden entries.
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= DOSATTR_HIDDEN;
    return attributes;
}

// The result of one DosFindFirst, taken whole at that moment, so files made or deleted later do
// not disturb the walk. `next` is the index of the entry to hand out next.
struct Listing {
    std::vector<DOSFINDDATA> entries;
    std::size_t next = 0;
};

std::map<DWORD, Listing>& Listings()
{
    static auto* listings = new std::map<DWORD, Listing>;
    return *listings;
}

// Numbers start at 1 and grow, so in the map's order the first listing is the oldest, which
// DosFindFirst uses when it drops listings.
DWORD& NextListing()
{
    static DWORD next = 1;
    return next;
}

// Hands out the next entry of the listing whose number stands at the front of `reserved`. The
// caller must therefore pass the record that DosFindFirst filled, with those bytes untouched. A
// finished listing and an unknown number give the same answer.
WORD NextEntry(DOSFINDDATA* found)
{
    DWORD id;
    std::memcpy(&id, found->reserved, sizeof id);
    auto it = Listings().find(id);
    if (it == Listings().end())
        return DOSERR_NO_MORE_FILES;
    Listing& listing = it->second;
    if (listing.next >= listing.entries.size()) {
        // The listing is dropped at its end, so a caller that reads to the end need not call
        // DosFindClose. Later calls no longer find the number and again report no more files.
        Listings().erase(it);
        return DOSERR_NO_MORE_FILES;
    }
    const DOSFINDDATA& entry = listing.entries[listing.next++];
    // The listing's number at the front of `reserved` must survive for the next call, so the bytes
    // after it and the other fields are copied one by one instead of the whole record.
    std::memcpy(found->reserved + sizeof id, entry.reserved + sizeof id, sizeof found->reserved - sizeof id);
    found->attrib = entry.attrib;
    found->time = entry.time;
    found->date = entry.date;
    found->size = entry.size;
    std::memcpy(found->name, entry.name, sizeof found->name);
    return 0;
}

} // namespace

void RegisterDevice(const std::string& name, CharacterDevice device)
{
    Devices()[UpperName(name)] = std::move(device);
}
void UnregisterDevice(const std::string& name)
{
    Devices().erase(UpperName(name));
}

// _lclose passes the path kept with the handle. Nothing happens when the device has been
// unregistered since or has no `closed` function.
void DeviceClosed(const std::string& path)
{
    if (CharacterDevice* device = DeviceNamed(path); device && device->closed)
        device->closed();
}

} // namespace win::kernel

using namespace win::kernel;

DWORD DosDiskFreeSpace(BYTE drive)
{
    return edge::Guarded(
        [&]() -> DWORD {
            bool exists = false;
            const std::uint64_t bytes = FreeBytes(DriveNumber(drive), exists);
            if (!exists)
                return 0xFFFFFFFFu;
            // FFFFFFFFh is the answer for a drive that does not exist, so free space stops one
            // below it.
            return static_cast<DWORD>(std::min<std::uint64_t>(bytes, 0xFFFFFFFEu));
        },
        [] { return 0xFFFFFFFFu; });
}

BOOL DosGetDiskFree(BYTE drive, WORD* sectorsPerCluster, WORD* bytesPerSector, WORD* freeClusters, WORD* totalClusters)
{
    return edge::Guarded(
        [&]() -> BOOL {
            bool exists = false;
            const int number = DriveNumber(drive);
            const std::uint64_t bytes = FreeBytes(number, exists);
            if (!exists)
                return FALSE;
            // Clusters of 32 KB, as many as a 16-bit count holds: free space reads as at most 2 GB.
            constexpr std::uint64_t kCluster = std::uint64_t{64} * 512;
            // The count stays at its highest value when the host cannot tell the size of the disk.
            std::uint64_t total = 0xFFFF;
            struct statvfs st {};
            if (::statvfs(DriveRoot(number).c_str(), &st) == 0)
                total = std::min<std::uint64_t>(std::uint64_t(st.f_blocks) * st.f_frsize / kCluster, 0xFFFF);
            if (sectorsPerCluster)
                *sectorsPerCluster = 64;
            if (bytesPerSector)
                *bytesPerSector = 512;
            if (freeClusters)
                *freeClusters = static_cast<WORD>(std::min<std::uint64_t>(bytes / kCluster, 0xFFFF));
            // The total is never reported below the free count. With free space forced to 1 GB on
            // a 512 MB disk, 16384 clusters in all would stand against 32768 free, so the total
            // becomes 32768.
            if (totalClusters)
                *totalClusters = static_cast<WORD>(
                    std::max<std::uint64_t>(total, std::min<std::uint64_t>(bytes / kCluster, 0xFFFF)));
            return TRUE;
        },
        [] { return FALSE; });
}

// `drive` is zero-based here, with no value for the current drive. The signature is written
// whatever the drive is, so the return value alone tells whether it is a CD-ROM.
WORD DosCdRomDriveCheck(WORD drive, WORD* signature)
{
    if (signature)
        *signature = 0xADAD;
    return drive < 26 && KindOfDrive(drive) == DriveKind::CdRom ? 1 : 0;
}

WORD DosRename(LPCSTR from, LPCSTR to)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!from || !to)
                return DOSERR_FILE_NOT_FOUND;
            std::string fullFrom, fullTo;
            if (WORD e = FullDosPath(from, fullFrom))
                return e;
            if (WORD e = FullDosPath(to, fullTo))
                return e;
            // Both names are full by now and start with the drive letter. Moving between drives is
            // refused even where the host holds both on one file system.
            if (fullFrom[0] != fullTo[0])
                return DOSERR_NOT_SAME_DEVICE;
            fs::path hostFrom, hostTo;
            HostPathOf(fullFrom, hostFrom);
            HostPathOf(fullTo, hostTo);
            struct stat st {};
            // lstat looks at a link itself, so a link is renamed and not the file it leads to,
            // even when its target is gone.
            if (::lstat(hostFrom.c_str(), &st) != 0)
                return DOSERR_FILE_NOT_FOUND;
            // DOS does not rename onto an existing name (a change of case only is allowed).
            struct stat target {};
            if (::lstat(hostTo.c_str(), &target) == 0) {
                if (!(target.st_ino == st.st_ino && target.st_dev == st.st_dev))
                    return DOSERR_ACCESS_DENIED;
                // The same file under another case: take the new name as written.
                hostTo = hostTo.parent_path() / fs::path(fullTo.substr(fullTo.find_last_of('\\') + 1));
            }
            if (::rename(hostFrom.c_str(), hostTo.c_str()) != 0)
                return DosErrorOf(errno);
            return 0;
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}

WORD DosDelete(LPCSTR path)
{
    return OnHostPath(path, DOSERR_FILE_NOT_FOUND, [](const fs::path& host) -> WORD {
        struct stat st {};
        // With lstat a link counts as a plain entry: deleting it removes the link, also where it
        // leads to a folder. A real folder is refused here and left to DosRemoveDirectory.
        if (::lstat(host.c_str(), &st) != 0)
            return DOSERR_FILE_NOT_FOUND;
        if (S_ISDIR(st.st_mode))
            return DOSERR_ACCESS_DENIED;
        // A read-only file is not deleted, whoever runs the program.
        if (!S_ISLNK(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return DOSERR_ACCESS_DENIED;
        return ::unlink(host.c_str()) == 0 ? 0 : DosErrorOf(errno);
    });
}

WORD DosMakeDirectory(LPCSTR path)
{
    return OnHostPath(path, DOSERR_PATH_NOT_FOUND, [](const fs::path& host) -> WORD {
        // An existing name is reported as access denied, so EEXIST is caught before DosErrorOf
        // would turn it into DOSERR_FILE_EXISTS.
        return ::mkdir(host.c_str(), 0777) == 0 ? 0 : errno == EEXIST ? DOSERR_ACCESS_DENIED : DosErrorOf(errno);
    });
}

WORD DosRemoveDirectory(LPCSTR path)
{
    return OnHostPath(path, DOSERR_PATH_NOT_FOUND, [](const fs::path& host) -> WORD {
        if (::rmdir(host.c_str()) == 0)
            return 0;
        // Failures other than a missing folder, such as one that still holds files or a name that
        // is no folder, come back as access denied.
        return errno == ENOENT ? DOSERR_PATH_NOT_FOUND : DOSERR_ACCESS_DENIED;
    });
}

WORD DosSetCurrentDirectory(LPCSTR path)
{
    return edge::Guarded([&]() -> WORD { return path ? SetCurrentDirectory(path) : DOSERR_PATH_NOT_FOUND; },
                         [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}

WORD DosGetCurrentDirectory(BYTE drive, LPSTR buffer, UINT size)
{
    return edge::Guarded(
        [&]() -> WORD {
            const int number = DriveNumber(drive);
            if (KindOfDrive(number) == DriveKind::None)
                return DOSERR_INVALID_DRIVE;
            // Skips the drive letter, colon and backslash: "C:\WORK" is returned as "WORK" and the
            // root as an empty string. The size check counts the closing zero, and a name that
            // does not fit is refused, not cut.
            const std::string folder = CurrentDirectory(number).substr(3);
            if (!buffer || folder.size() + 1 > size)
                return DOSERR_NAME_TOO_LONG;
            std::memcpy(buffer, folder.c_str(), folder.size() + 1);
            return 0;
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}

BYTE DosGetCurrentDrive()
{
    return static_cast<BYTE>(CurrentDrive());
}

// The number is zero-based, as DosGetCurrentDrive returns it, unlike the calls where 0 means the
// current drive. The result is 26 for whatever drive is passed, so it does not tell whether the
// change took place.
BYTE DosSetCurrentDrive(BYTE drive)
{
    SetCurrentDrive(drive);
    return 26;
}

// The return value carries the attributes, so there is no room for an error code: a null, unusable
// or missing path gives DOSATTR_MISSING.
WORD DosGetAttributes(LPCSTR path)
{
    return edge::Guarded(
        [&]() -> WORD {
            fs::path host;
            if (!path || HostPathOf(path, host))
                return DOSATTR_MISSING;
            struct stat st {};
            if (::stat(host.c_str(), &st) != 0)
                return DOSATTR_MISSING;
            return AttributesOf(host, st);
        },
        [] { return DOSATTR_MISSING; });
}

// The read-only bit is the one attribute that can be changed; the others follow from the file's
// type and name and are ignored here.
WORD DosSetAttributes(LPCSTR path, WORD attributes)
{
    return OnHostPath(path, DOSERR_FILE_NOT_FOUND, [&](const fs::path& host) -> WORD {
        struct stat st {};
        if (::stat(host.c_str(), &st) != 0)
            return DOSERR_FILE_NOT_FOUND;
        // Setting read-only clears the three write bits, clearing it gives back the owner's alone:
        // 0664 becomes 0444 and then 0644. The mask keeps the permission bits and leaves out the
        // file type, which chmod does not take.
        mode_t mode = st.st_mode & 07777;
        if (attributes & DOSATTR_READONLY)
            mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
        else
            mode |= S_IWUSR;
        return ::chmod(host.c_str(), mode) == 0 ? 0 : DosErrorOf(errno);
    });
}

// Takes the time from the open handle, so writes made through it count. Device handles have no
// time and are refused; either result pointer may be null.
WORD DosGetFileTime(HFILE file, WORD* date, WORD* time)
{
    const OpenedFile* f = FindFile(file);
    struct stat st {};
    if (!f || f->device || ::fstat(f->fd, &st) != 0)
        return DOSERR_INVALID_HANDLE;
    WORD d = 0, t = 0;
    DosDateTime(st.st_mtime, d, t);
    if (date)
        *date = d;
    if (time)
        *time = t;
    return 0;
}

WORD DosSetFileTime(HFILE file, WORD date, WORD time)
{
    const OpenedFile* f = FindFile(file);
    if (!f || f->device)
        return DOSERR_INVALID_HANDLE;
    // The first element is the access time and the second the modification time; both get the same
    // value, since DOS passes one.
    const struct timespec times[2] = {{FromDosDateTime(date, time), 0}, {FromDosDateTime(date, time), 0}};
    return ::futimens(f->fd, times) == 0 ? 0 : DosErrorOf(errno);
}

WORD DosFullPath(LPCSTR path, LPSTR buffer, UINT size)
{
    return edge::Guarded(
        [&]() -> WORD {
            std::string full;
            if (!path)
                return DOSERR_PATH_NOT_FOUND;
            if (WORD e = FullDosPath(path, full))
                return e;
            if (!buffer || full.size() + 1 > size)
                return DOSERR_NAME_TOO_LONG;
            std::memcpy(buffer, full.c_str(), full.size() + 1);
            return 0;
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}

WORD DosFindFirst(LPCSTR pattern, WORD attributes, DOSFINDDATA* found)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!pattern || !found)
                return DOSERR_FILE_NOT_FOUND;
            std::string full;
            if (WORD e = FullDosPath(pattern, full))
                return e;
            const auto slash = full.find_last_of('\\');
            // The folder of a root pattern must keep its backslash: "C:\*.TXT" has it at index 2
            // and gives "C:\", while "C:\WORK\*.TXT" has it at 7 and gives "C:\WORK".
            const std::string folder = full.substr(0, slash == 2 ? 3 : slash);
            const std::string mask = full.substr(slash + 1);
            fs::path host;
            HostPathOf(folder, host);
            std::error_code error;
            if (!fs::is_directory(host, error))
                return DOSERR_PATH_NOT_FOUND;
            Listing listing;
            std::vector<std::string> names;
            // Folders below the root list "." and ".." first, as on DOS; a root, three characters
            // long, has neither. They are put in ahead of the sorted names and pass the same
            // filters as the rest.
            if (folder.size() > 3) {
                names.push_back(".");
                names.push_back("..");
            }
            std::vector<std::string> inside = FolderNames(host);
            std::sort(inside.begin(), inside.end());
            names.insert(names.end(), inside.begin(), inside.end());
            for (const std::string& name : names) {
                // A name must fit the record's field with its closing zero. Longer ones are left
                // out, since a shortened name would not open.
                if (name.size() >= sizeof found->name || !WildcardMatch(mask, name))
                    continue;
                struct stat st {};
                // stat follows links, so a link is listed with its target's size and time, and one
                // whose target is gone is passed over.
                if (::stat((host / name).c_str(), &st) != 0)
                    continue;
                const BYTE attrib = AttributesOf(host / name, st);
                // Hidden entries and folders are listed only when asked for.
                if ((attrib & DOSATTR_HIDDEN) && !(attributes & DOSATTR_HIDDEN))
                    continue;
                if ((attrib & DOSATTR_DIRECTORY) && !(attributes & DOSATTR_DIRECTORY))
                    continue;
                DOSFINDDATA entry{};
                entry.attrib = attrib;
                DosDateTime(st.st_mtime, entry.date, entry.time);
                entry.size = static_cast<DWORD>(std::min<std::uint64_t>(st.st_size, 0xFFFFFFFFu));
                std::memcpy(entry.name, name.c_str(), name.size() + 1);
                listing.entries.push_back(entry);
            }
            if (listing.entries.empty())
                return DOSERR_FILE_NOT_FOUND;
            // The number is used up only once there is something to list; an empty result has
            // returned above and leaves nothing stored.
            const DWORD id = NextListing()++;
            Listings()[id] = std::move(listing);
            // A caller may stop a listing without reading it to the end, as DOS allows; the oldest such listings
            // are forgotten so that they do not pile up.
            constexpr std::size_t kOpenListings = 64;
            // The new listing counts among the 64 and has the highest number, so it stays while
            // the lowest goes. A caller still holding a dropped number gets no more files.
            while (Listings().size() > kOpenListings)
                Listings().erase(Listings().begin());
            std::memset(found, 0, sizeof *found);
            std::memcpy(found->reserved, &id, sizeof id);
            return NextEntry(found);
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}

WORD DosFindNext(DOSFINDDATA* found)
{
    return found ? NextEntry(found) : DOSERR_NO_MORE_FILES;
}

// For callers that stop early. Closing a listing that NextEntry has already dropped at its end
// changes nothing.
void DosFindClose(DOSFINDDATA* found)
{
    if (!found)
        return;
    DWORD id;
    std::memcpy(&id, found->reserved, sizeof id);
    Listings().erase(id);
}

HFILE DosOpen(LPCSTR path, BYTE access)
{
    return edge::Guarded(
        [&]() -> HFILE {
            if (!path)
                return HFILE_ERROR;
            // Devices are tried before files, so a registered name hides a file of that name in
            // whatever folder the path gives.
            if (CharacterDevice* device = DeviceNamed(path)) {
                const HFILE file = OpenDeviceFile(path);
                if (file != HFILE_ERROR && device->opened)
                    device->opened();
                return file;
            }
            WORD error = 0;
            // 73h keeps the access bits (0 to 3) and the sharing bits (10h to 70h) and drops the
            // rest.
            return OpenHostFile(path, access & 0x73, Creation::OpenExisting, error);
        },
        [] { return HFILE_ERROR; });
}

// Returns what the device's function returns, or -1 for a handle that is no device. The device is
// looked up anew from the handle's path, so one unregistered while the handle is open gives -1 as
// well.
int DosIoctlWrite(HFILE device, const void* data, WORD bytes)
{
    const OpenedFile* f = FindFile(device);
    if (!f || !f->device)
        return -1;
    CharacterDevice* d = DeviceNamed(f->dosPath);
    return d && d->ioctlWrite ? d->ioctlWrite(data, bytes) : -1;
}

WORD DosPathFromHost(const char* hostPath, LPSTR buffer, UINT size)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!hostPath || !*hostPath)
                return DOSERR_PATH_NOT_FOUND;
            const std::string dos = DosPathOf(hostPath);
            // The DOS path limit holds even when the caller's buffer is larger.
            if (!buffer || dos.size() + 1 > size || dos.size() > kMaxDosPath)
                return DOSERR_NAME_TOO_LONG;
            std::memcpy(buffer, dos.c_str(), dos.size() + 1);
            return 0;
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}
