// Open files: the _l family and OpenFile. A read-only file stays read-only to the suite whoever runs it,
// and opening for writing never truncates; only creation does.
#include "kernel/files.h"

#include "kernel/handle_table.h"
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
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// DOS hands out 0 to 4 to the standard devices; files start at 5.
constexpr int kFirstHandle = 5;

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

bool ReadOnlyOnDisk(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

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

HFILE OpenHostFile(std::string_view path, int access, bool create, bool truncate, WORD& error)
{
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
    const bool exists = ::stat(host.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        error = DOSERR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    if (exists && (access & 3) != READ && ReadOnlyOnDisk(st)) {
        error = DOSERR_ACCESS_DENIED;
        return HFILE_ERROR;
    }
    if (create)
        flags |= O_CREAT;
    if (truncate)
        flags |= O_TRUNC;
    const int fd = ::open(host.c_str(), flags, 0666);
    if (fd < 0) {
        error = DosErrorOf(errno);
        return HFILE_ERROR;
    }
    auto file = std::make_unique<OpenedFile>();
    file->fd = fd;
    file->drive = full[0] - 'A';
    // Keep the names as they are on disk.
    file->dosPath = DosPathOf(host);
    error = 0;
    return AddFile(std::move(file));
}

} // namespace win::kernel

using namespace win::kernel;

HFILE _lopen(LPCSTR path, int mode)
{
    WORD error = 0;
    return path ? OpenHostFile(path, mode & 3, false, false, error) : HFILE_ERROR;
}

HFILE _lcreat(LPCSTR path, int attribute)
{
    if (!path)
        return HFILE_ERROR;
    WORD error = 0;
    const HFILE file = OpenHostFile(path, READ_WRITE, true, true, error);
    if (file != HFILE_ERROR && (attribute & DOSATTR_READONLY)) {
        // Created read-only: this handle may still write, later opens may not.
        ::fchmod(FindFile(file)->fd, 0444);
    }
    return file;
}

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
    while (done < bytes) {
        const ssize_t n = ::read(f->fd, static_cast<char*>(buffer) + done, static_cast<std::size_t>(bytes - done));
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

long _hwrite(HFILE file, const void* buffer, long bytes)
{
    OpenedFile* f = FindFile(file);
    if (!f || bytes < 0 || f->device)
        return HFILE_ERROR;
    if (bytes == 0) {
        // A write of nothing ends the file at the current position.
        const off_t position = ::lseek(f->fd, 0, SEEK_CUR);
        return position >= 0 && ::ftruncate(f->fd, position) == 0 ? 0 : HFILE_ERROR;
    }
    if (!buffer || WriteWouldFill(f->drive, static_cast<std::uint64_t>(bytes)))
        return HFILE_ERROR;
    long done = 0;
    while (done < bytes) {
        const ssize_t n =
            ::write(f->fd, static_cast<const char*>(buffer) + done, static_cast<std::size_t>(bytes - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return HFILE_ERROR;
        done += n;
    }
    return done;
}

LONG _llseek(HFILE file, LONG offset, int origin)
{
    OpenedFile* f = FindFile(file);
    if (!f || origin < 0 || origin > 2 || f->device)
        return HFILE_ERROR;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    const off_t position = ::lseek(f->fd, offset, whence);
    if (position < 0 || position > 0x7FFFFFFF)
        return HFILE_ERROR;
    return static_cast<LONG>(position);
}

HFILE _lclose(HFILE file)
{
    FileTable& t = Files();
    OpenedFile* f = FindFile(file);
    if (!f)
        return HFILE_ERROR;
    const int result = f->fd >= 0 ? ::close(f->fd) : 0;
    const std::size_t index = static_cast<std::size_t>(file - kFirstHandle);
    t.slots[index].reset();
    t.free.push_back(static_cast<int>(index));
    --t.open;
    return result == 0 ? 0 : HFILE_ERROR;
}
