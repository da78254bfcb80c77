// Open files: the _l family and OpenFile. A read-only file stays read-only to the suite whoever runs it,
// and opening for writing never truncates; only creation does.
#include "kernel/files.h"

#include "export_guard.h"
#include "kernel/devices.h"

#include "kernel/handle_table.h"
#include "kernel/modules.h"
#include "kernel/paths.h"
#include "kernel/settings.h"
#include "kernel/test_hooks.h"

#include <win/dos.h>
#include <win/kernel.h>
#include <win/testing.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// DOS hands out 0 to 4 to the standard devices; files start at 5.
constexpr int kFirstHandle = 5;

// Owns the open files and devices. A handle is the slot's index plus kFirstHandle; an empty slot
// is a closed one, and its index waits in `free`. `open` counts the filled slots, so AddFile and
// _lclose must keep the three in step.
struct FileTable {
    std::vector<std::unique_ptr<OpenedFile>> slots;
    std::vector<int> free;
    unsigned open = 0;
};

FileTable& Files()
{
    static auto* table = new FileTable;
    return *table;
}

// Takes the slot closed last before it adds a new one. With handles 5, 6 and 7 open, closing 6
// makes the next open return 6 again, so a handle kept after _lclose may come to name another
// file.
HFILE AddFile(std::unique_ptr<OpenedFile> file)
{
    FileTable& t = Files();
    std::size_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = t.slots.size();
        t.slots.emplace_back();
    }
    t.slots[index] = std::move(file);
    ++t.open;
    return static_cast<HFILE>(index) + kFirstHandle;
}

// Tests the mode bits instead of asking the host for access, because the superuser may write to a
// file of mode 0444.
bool ReadOnlyOnDisk(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

// Host errors without a case of their own count as access denied, so a failure never turns into 0,
// which means success.
WORD DosErrorOf(int hostError)
{
    switch (hostError) {
    case ENOENT: return DOSERR_FILE_NOT_FOUND;
    case ENOTDIR: return DOSERR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return DOSERR_ACCESS_DENIED;
    case EMFILE:
    case ENFILE: return DOSERR_TOO_MANY_FILES;
    case ENOSPC: return DOSERR_DISK_FULL;
    case EEXIST: return DOSERR_FILE_EXISTS;
    case ENAMETOOLONG: return DOSERR_NAME_TOO_LONG;
    case EXDEV: return DOSERR_NOT_SAME_DEVICE;
    default: return DOSERR_ACCESS_DENIED;
    }
}

// Returns null for HFILE_ERROR, for the standard devices 0 to 4, for numbers past the table and
// for closed handles. The table keeps ownership, and the pointer ends with _lclose.
OpenedFile* FindFile(HFILE file)
{
    const FileTable& t = Files();
    const long index = static_cast<long>(file) - kFirstHandle;
    if (index < 0 || static_cast<std::size_t>(index) >= t.slots.size())
        return nullptr;
    return t.slots[index].get();
}

unsigned CountOpenFiles()
{
    return Files().open;
}

// Besides answering, this takes the bytes off the forced free space, so call it once for a write
// that is about to happen. With 1000 bytes left, a write of 600 passes and leaves 400; a second
// one of 600 is refused and the 400 stay. Without a forced figure the host's own write decides.
bool WriteWouldFill(int drive, std::uint64_t bytes)
{
    if (ShouldFailWrite())
        return true;
    const auto left = FreeSpaceOverride(static_cast<BYTE>(drive + 1));
    if (!left)
        return false;
    if (bytes > *left)
        return true;
    win::testing::SetFreeDiskSpace(static_cast<BYTE>(drive + 1), *left - bytes);
    return false;
}

namespace {

// Whether a handle opened with `share` forbids another open for `access`. Compatibility mode shares
// freely here, since every task lives in this one process.
bool Denies(int share, int access)
{
    // Reading and writing together falls under both partial denials: it is neither plain READ nor
    // plain WRITE.
    switch (share) {
    case OF_SHARE_EXCLUSIVE: return true;
    case OF_SHARE_DENY_WRITE: return access != READ;
    case OF_SHARE_DENY_READ: return access != WRITE;
    default: return false;
    }
}

// Tells whether the new open clashes with a handle already in the table. Files are compared by
// host device and node, so two names that lead to one file count as the same.
bool SharingForbids(const struct stat& st, int access, int share)
{
    for (const auto& slot : Files().slots) {
        if (!slot || slot->device || slot->fileDevice != st.st_dev || slot->fileNode != st.st_ino)
            continue;
        // Both directions count. A file open for writing cannot be opened with
        // OF_SHARE_DENY_WRITE, and one held with OF_SHARE_DENY_WRITE cannot be opened for writing.
        if (Denies(slot->share, access) || Denies(share, slot->access))
            return true;
    }
    return false;
}

// A link that the desktop made on C: to a file of the build (a program folder's modules, the stand-ins).
// Creating a file under its name replaces the link: the desktop never writes into the build.
bool LinksIntoBuild(const fs::path& host)
{
    std::error_code error;
    if (!fs::is_symlink(host, error))
        return false;
    // Resolves the links on the way, as is done for each folder below; otherwise one place reached
    // by two names would not compare as equal.
    const fs::path target = fs::weakly_canonical(host, error);
    if (error)
        return false;
    std::vector<fs::path> folders = ExtraModuleFolders();
    folders.push_back(CurrentSettings().moduleDir);
    for (const fs::path& folder : folders) {
        // The path from the folder to the target tells whether it lies inside: mods/X.DLL seen
        // from mods is "X.DLL", while other/X.DLL is "../other/X.DLL" and begins with "..". A
        // folder that cannot be resolved is passed over.
        const fs::path relative = target.lexically_relative(fs::weakly_canonical(folder, error));
        if (!error && !relative.empty() && *relative.begin() != "..")
            return true;
    }
    return false;
}

} // namespace

// The common way to open or create a file on disk. It resolves the name, refuses what DOS would
// refuse, opens the host file and enters it in the table. On failure it returns HFILE_ERROR with
// the DOS code in `error`; on success `error` is 0.
HFILE OpenHostFile(std::string_view path, int mode, Creation creation, WORD& error)
{
    const bool create = creation != Creation::OpenExisting;
    const bool truncate = creation == Creation::Truncate;
    // The low two bits are the access and bits 4 to 6 the sharing: mode 42h gives access 2,
    // reading and writing, and sharing 40h.
    const int access = mode & 3;
    const int share = mode & 0x70;
    std::string full;
    if ((error = FullDosPath(path, full)))
        return HFILE_ERROR;
    fs::path host;
    if ((error = HostPathOf(full, host)))
        return HFILE_ERROR;
    int flags = O_CLOEXEC;
    switch (access & 3) {
    case READ: flags |= O_RDONLY; break;
    case WRITE: flags |= O_WRONLY; break;
    default: flags |= O_RDWR; break;
    }
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as not existing.
    const bool exists = ::stat(host.c_str(), &st) == 0;
    if (exists && creation == Creation::New) {
        error = DOSERR_FILE_EXISTS;
        return HFILE_ERROR;
    }
    if (exists && S_ISDIR(st.st_mode)) {
        error = DOSERR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    if (exists && (access & 3) != READ && ReadOnlyOnDisk(st)) {
        error = DOSERR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    // The refusals must come before the open, because O_TRUNC empties the file as it opens it, and
    // another handle may be reading it.
    if (exists && SharingForbids(st, access, share)) {
        error = DOSERR_SHARING_VIOLATION;
        return HFILE_ERROR;
    }
    if (create)
        flags |= O_CREAT;
    if (truncate)
        flags |= O_TRUNC;
    // Also refuses a name that something took since the look-up above, or that a dangling link holds.
    if (creation == Creation::New)
        flags |= O_EXCL;
    // Removing the link first lets O_CREAT make a plain file in its place; opened through the
    // link, O_TRUNC would empty the build's own file. It comes after the checks, so a refused call
    // leaves the link there.
    if (create && truncate && LinksIntoBuild(host))
        ::unlink(host.c_str());
    const int fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0) {
        error = DosErrorOf(errno);
        return HFILE_ERROR;
    }
    // Until the table holds the file, memory that runs out closes the descriptor and takes back a file made here.
    struct Opening {
        // The destructor acts while `fd` is not negative. `made` is set just for a file that was
        // not there before, so a failure does not delete one that was.
        int fd;
        const fs::path& host;
        bool made;
        ~Opening()
        {
            if (fd < 0)
                return;
            ::close(fd);
            if (made)
                ::unlink(host.c_str());
        }
    } opening{fd, host, create && !exists};
    auto file = std::make_unique<OpenedFile>();
    file->fd = fd;
    // Zero-based, so "C:\..." gives 2. _hwrite hands it to WriteWouldFill to charge the right
    // drive.
    file->drive = full[0] - 'A';
    file->access = access;
    file->share = share;
    struct stat opened {};
    // Asks the open descriptor again, because `st` holds nothing for a file just made and
    // describes the old target where a link was replaced. SharingForbids relies on these two
    // values.
    if (::fstat(fd, &opened) == 0) {
        file->fileDevice = opened.st_dev;
        file->fileNode = opened.st_ino;
    }
    // Keep the names as they are on disk.
    file->dosPath = DosPathOf(host);
    const HFILE handle = AddFile(std::move(file));
    // The table holds the file now, and _lclose will close the descriptor. Setting -1 keeps the
    // destructor from closing it on return.
    opening.fd = -1;
    error = 0;
    return handle;
}

// A device takes a handle from the same table but has no host file, so file calls test `device`
// before they use the descriptor. The name is kept as given; DosIoctlWrite and _lclose find the
// device by it.
HFILE OpenDeviceFile(std::string_view name)
{
    auto file = std::make_unique<OpenedFile>();
    file->device = true;
    file->dosPath = std::string(name);
    return AddFile(std::move(file));
}

} // namespace win::kernel

using namespace win::kernel;

// Opens existing files and does not look for devices, which DosOpen does. The DOS error code is
// lost here: the caller learns just that the open failed.
HFILE _lopen(LPCSTR path, int mode)
{
    return edge::Guarded(
        [&]() -> HFILE {
            WORD error = 0;
            return path ? OpenHostFile(path, mode & 0x73, Creation::OpenExisting, error) : HFILE_ERROR;
        },
        [] { return HFILE_ERROR; });
}

// Creates a file or empties an existing one. The read-only bit is the one part of `attribute` that
// has an effect.
HFILE _lcreat(LPCSTR path, int attribute)
{
    return edge::Guarded(
        [&]() -> HFILE {
            if (!path)
                return HFILE_ERROR;
            WORD error = 0;
            const HFILE file = OpenHostFile(path, READ_WRITE, Creation::Truncate, error);
            if (file != HFILE_ERROR && (attribute & DOSATTR_READONLY)) {
                // Created read-only: this handle may still write, later opens may not.
                ::fchmod(FindFile(file)->fd, 0444);
            }
            return file;
        },
        [] { return HFILE_ERROR; });
}

// Fails when the name exists, where _lcreat would empty the file. It returns the DOS error or 0,
// and `file` holds HFILE_ERROR from the start, so a failure does not leave an old handle in it.
WORD DosCreateNew(LPCSTR path, WORD attribute, HFILE* file)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!file)
                return DOSERR_INVALID_HANDLE;
            *file = HFILE_ERROR;
            if (!path)
                return DOSERR_PATH_NOT_FOUND;
            WORD error = 0;
            *file = OpenHostFile(path, READ_WRITE, Creation::New, error);
            if (*file != HFILE_ERROR && (attribute & DOSATTR_READONLY))
                ::fchmod(FindFile(*file)->fd, 0444);
            return error;
        },
        [] { return DOSERR_NOT_ENOUGH_MEMORY; });
}

// A count below the one asked for means the end of the file was reached, since _hread goes on
// until then; an error gives HFILE_ERROR as an unsigned number.
UINT _lread(HFILE file, void* buffer, UINT bytes)
{
    const long n = _hread(file, buffer, static_cast<long>(bytes));
    return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

long _hread(HFILE file, void* buffer, long bytes)
{
    OpenedFile* f = FindFile(file);
    if (!f || bytes < 0 || (!buffer && bytes > 0) || f->device)
        return HFILE_ERROR;
    long done = 0;
    // The host may return less than asked, so reading goes on until the count is full or read
    // gives 0, the end of the file. Asked for 100 bytes with 60 left, it returns 60. An error part
    // way gives HFILE_ERROR, though bytes already read have reached the buffer.
    while (done < bytes) {
        const ssize_t n = ::read(f->fd, static_cast<char*>(buffer) + done, static_cast<std::size_t>(bytes - done));
        // A signal broke off the call before it read anything, so it is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return HFILE_ERROR;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT bytes)
{
    const long n = _hwrite(file, buffer, static_cast<long>(bytes));
    return n < 0 ? static_cast<UINT>(HFILE_ERROR) : static_cast<UINT>(n);
}

// Success means that the whole count was written; a disk that fills part way gives HFILE_ERROR and
// not a short count.
long _hwrite(HFILE file, const void* buffer, long bytes)
{
    OpenedFile* f = FindFile(file);
    // A null buffer is not refused here, because a write of nothing does not need one.
    if (!f || bytes < 0 || f->device)
        return HFILE_ERROR;
    if (bytes == 0) {
        // A write of nothing ends the file at the current position.
        const off_t position = ::lseek(f->fd, 0, SEEK_CUR);
        return position >= 0 && ::ftruncate(f->fd, position) == 0 ? 0 : HFILE_ERROR;
    }
    // The buffer is tested first, so that a call refused for a null one takes nothing off the
    // forced free space.
    if (!buffer || WriteWouldFill(f->drive, static_cast<std::uint64_t>(bytes)))
        return HFILE_ERROR;
    long done = 0;
    while (done < bytes) {
        const ssize_t n =
            ::write(f->fd, static_cast<const char*>(buffer) + done, static_cast<std::size_t>(bytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress also ends in an error; otherwise the loop could run
        // forever.
        if (n <= 0)
            return HFILE_ERROR;
        done += n;
    }
    return done;
}

// Returns the new position from the start of the file. `origin` is 0 for the start, 1 for the
// current position and 2 for the end, and other values are refused.
LONG _llseek(HFILE file, LONG offset, int origin)
{
    OpenedFile* f = FindFile(file);
    if (!f || origin < 0 || origin > 2 || f->device)
        return HFILE_ERROR;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(f->fd, offset, whence);
    // The result is a signed 32-bit number, so a position past 7FFFFFFFh cannot be returned and is
    // reported as an error.
    if (position < 0 || position > 0x7FFFFFFF)
        return HFILE_ERROR;
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file)
{
    return edge::Guarded(
        [&]() -> HFILE {
            FileTable& t = Files();
            OpenedFile* f = FindFile(file);
            if (!f)
                return HFILE_ERROR;
            // The device is told while its record still exists, since the path comes from it;
            // after reset() `f` no longer points to anything.
            if (f->device)
                DeviceClosed(f->dosPath);
            const int result = f->fd >= 0 ? ::close(f->fd) : 0;
            const std::size_t index = static_cast<std::size_t>(file - kFirstHandle);
            // The slot is given up even when close reports an error, so the handle is invalid
            // after this call in either case.
            t.slots[index].reset();
            t.free.push_back(static_cast<int>(index));
            --t.open;
            return result == 0 ? 0 : HFILE_ERROR;
        },
        [] { return HFILE_ERROR; });
}

namespace {

// The folder OpenFile searches for a bare name that is not in the current folder: the Windows folder, the
// system folder and the running program's folder.
bool SearchForFile(std::string_view name, std::string& found)
{
    // The order is the order of preference: a file in the current folder wins over one of the same
    // name in the Windows folder.
    std::vector<std::string> folders = {CurrentDirectory(CurrentDrive()), "C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM"};
    char program[260];
    if (GetModuleFileName(GetTaskDS(), program, sizeof program) > 0) {
        std::string folder = program;
        // A program in the root, such as "C:\APP.EXE", gives "C:", and the loop below puts the
        // backslash back.
        folders.push_back(folder.substr(0, folder.find_last_of('\\')));
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder;
        if (candidate.back() != '\\')
            candidate += '\\';
        candidate += name;
        fs::path host;
        std::error_code error;
        // Just regular files count, so a folder that bears the name does not stop the search.
        if (HostPathOf(candidate, host) == 0 && fs::is_regular_file(host, error)) {
            FullDosPath(candidate, found);
            return true;
        }
    }
    return false;
}

HFILE OpenFileFailed(OFSTRUCT* of, WORD error)
{
    if (of)
        of->nErrCode = error;
    return HFILE_ERROR;
}

} // namespace

// Fills the record and then parses, deletes, creates, tests or opens, as the mode says. The return
// is a handle for a plain open or create, 0 for OF_PARSE, 1 for a successful OF_DELETE or
// OF_EXIST, and HFILE_ERROR on failure with the code in nErrCode.
HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT mode)
{
    return edge::Guarded(
        [&]() -> HFILE {
            if (!of)
                return HFILE_ERROR;
            // OF_REOPEN takes the name from the record and ignores `path`. It is copied out here
            // because the record's name is written again below.
            const std::string given = (mode & OF_REOPEN) ? std::string(of->szPathName) : std::string(path ? path : "");
            of->cBytes = sizeof(OFSTRUCT);
            of->nErrCode = 0;
            std::string full;
            if (WORD error = FullDosPath(given, full))
                return OpenFileFailed(of, error);
            const bool bare = given.find_first_of("\\/:") == std::string::npos;
            // Creating and parsing must keep to the current folder; a search could make OF_CREATE
            // empty a file of that name in the Windows folder.
            if (bare && !(mode & (OF_CREATE | OF_PARSE))) {
                fs::path host;
                std::error_code error;
                // SearchForFile changes `full` just when it finds something. Otherwise the name in
                // the current folder stays, and the open below fails on it with its own error.
                if (HostPathOf(full, host) != 0 || !fs::exists(host, error))
                    SearchForFile(given, full);
            }
            // The full name must fit the record: a path that does not is refused, never cut.
            if (full.size() >= sizeof of->szPathName)
                return OpenFileFailed(of, DOSERR_NAME_TOO_LONG);
            // Written before the file is touched, so the record holds the name that was tried even
            // when the open fails.
            std::memcpy(of->szPathName, full.c_str(), full.size() + 1);
            of->fFixedDisk = KindOfDrive(full[0] - 'A') == DriveKind::Removable ? 0 : 1;
            if (mode & OF_PARSE)
                return 0;
            if (mode & OF_DELETE) {
                // Deleting goes through DosDelete, so read-only files and folders are refused here
                // too.
                const WORD error = DosDelete(full.c_str());
                return error ? OpenFileFailed(of, error) : 1;
            }
            WORD error = 0;
            HFILE file = HFILE_ERROR;
            if (mode & OF_CREATE) {
                // A created file is open for reading and writing whatever access bits come with OF_CREATE, as the
                // create call of DOS gives it: callers write into a file they created with OF_CREATE alone.
                file = OpenHostFile(full, READ_WRITE | static_cast<int>(mode & 0x70), Creation::Truncate, error);
            } else {
                // OF_EXIST comes this way too: the file is really opened, so one that sharing or
                // access rules forbid is reported as an error.
                file = OpenHostFile(full, static_cast<int>(mode & 0x73), Creation::OpenExisting, error);
            }
            if (file == HFILE_ERROR)
                return OpenFileFailed(of, error);
            if (const OpenedFile* f = FindFile(file)) {
                // Report the name as it is on disk.
                if (f->dosPath.size() < sizeof of->szPathName)
                    std::memcpy(of->szPathName, f->dosPath.c_str(), f->dosPath.size() + 1);
                struct stat st {};
                if (::fstat(f->fd, &st) == 0) {
                    WORD date = 0, time = 0;
                    DosGetFileTime(file, &date, &time);
                    // The first two bytes of `reserved` are the DOS date and the next two the DOS
                    // time, from the opened file.
                    std::memcpy(of->reserved, &date, 2);
                    std::memcpy(of->reserved + 2, &time, 2);
                }
            }
            if (mode & OF_EXIST) {
                _lclose(file);
                return 1;
            }
            return file;
        },
        [] { return HFILE_ERROR; });
}

BYTE GetTempDrive(char)
{
    return 'C';
}

// Builds folder, "~", up to three characters of the prefix, four hex digits and ".TMP": prefix
// "DOCS" with number 2Fh gives "~DOC002F.TMP". No length is passed, so the caller's buffer must
// hold the folder, a backslash, up to 12 characters and the closing zero.
int GetTempFileName(BYTE drive, LPCSTR prefix, UINT unique, LPSTR tempFile)
{
    return edge::Guarded(
        [&]() -> int {
            if (!tempFile)
                return 0;
            std::string folder = "C:\\TEMP";
            if (drive & TF_FORCEDRIVE) {
                // The flag shares the byte with the drive letter and must be taken out before the
                // letter is read. A letter with no drive behind it leaves the folder at C:\TEMP.
                char letter = static_cast<char>(drive & ~TF_FORCEDRIVE);
                if (letter >= 'a' && letter <= 'z')
                    letter = static_cast<char>(letter - 'a' + 'A');
                if (letter >= 'A' && letter <= 'Z' && KindOfDrive(letter - 'A') != DriveKind::None)
                    folder = CurrentDirectory(letter - 'A');
            }
            // A root such as "D:\" ends in a backslash and other folders do not; nameFor adds its
            // own, so it is removed here.
            if (folder.back() == '\\')
                folder.pop_back();
            std::string start = "~";
            for (int i = 0; prefix && prefix[i] && i < 3; ++i)
                start += prefix[i];
            auto nameFor = [&](UINT number) {
                char digits[8];
                std::snprintf(digits, sizeof digits, "%04X", number & 0xFFFF);
                return folder + "\\" + start + digits + ".TMP";
            };
            // With a number given, just the name is built: no file is made, and none is looked
            // for.
            if (unique != 0) {
                const std::string name = nameFor(unique);
                std::memcpy(tempFile, name.c_str(), name.size() + 1);
                return static_cast<int>(unique & 0xFFFF);
            }
            // Choose a number from the clock and make the file, so that nobody else takes the name.
            UINT number = (GetTickCount() & 0xFFFF) | 1;
            // 10000h tries go through the 16-bit numbers once, wrapping from FFFFh to 0. Zero is
            // skipped because a return of 0 means failure.
            for (unsigned tries = 0; tries < 0x10000; ++tries, number = (number + 1) & 0xFFFF) {
                if (number == 0)
                    continue;
                const std::string name = nameFor(number);
                fs::path host;
                if (HostPathOf(name, host) != 0)
                    break;
                // O_EXCL makes the test and the creation one step: a name taken by another process
                // meanwhile gives EEXIST, and the next number is tried. Other errors would come
                // back for each number, so they end the search.
                const int fd = ::open(host.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd < 0) {
                    if (errno == EEXIST)
                        continue;
                    break;
                }
                ::close(fd);
                std::memcpy(tempFile, name.c_str(), name.size() + 1);
                return static_cast<int>(number);
            }
            // A failure leaves an empty name together with the 0.
            tempFile[0] = 0;
            return 0;
        },
        [] { return 0; });
}

// `drive` is zero-based here, and a type forced for tests wins. The range is checked first because
// the forced types are looked up by a one-byte number, into which a larger value would wrap.
UINT GetDriveType(int drive)
{
    if (drive >= 0 && drive < 26)
        if (const auto type = DriveTypeOverride(BYTE(drive + 1)))
            return *type;
    switch (KindOfDrive(drive)) {
    case DriveKind::Removable: return DRIVE_REMOVABLE;
    case DriveKind::Fixed:
    case DriveKind::Home:
    case DriveKind::HostRoot: return DRIVE_FIXED;
    case DriveKind::CdRom: return DRIVE_REMOTE; // CD-ROM drives report themselves as network drives
    case DriveKind::None: break;
    }
    return 0;
}

// Returns the length without the closing zero when the folder was copied, or the size needed with
// it when it was not. "C:\WINDOWS" has 10 characters: a buffer of 11 gives 10, one of 10 gives 11
// and stays untouched. A result below `size` therefore means success.
static UINT CopyFolder(const char* folder, LPSTR buffer, UINT size)
{
    const UINT length = static_cast<UINT>(std::strlen(folder));
    if (!buffer || size < length + 1)
        return length + 1;
    std::memcpy(buffer, folder, length + 1);
    return length;
}

UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    return CopyFolder("C:\\WINDOWS", buffer, size);
}
UINT GetSystemDirectory(LPSTR buffer, UINT size)
{
    return CopyFolder("C:\\WINDOWS\\SYSTEM", buffer, size);
}
