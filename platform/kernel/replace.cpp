// Safe replacement of files: a file is replaced only by a complete, flushed new one, in one rename that
// keeps the old file's permissions and follows a symbolic link.
#include "kernel/replace.h"

#include "export_guard.h"
#include "kernel/files.h"
#include "kernel/paths.h"
#include "kernel/test_hooks.h"

#include <win/dos.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

// The file a chain of symbolic links ends at (the path itself when it is no link or does not exist).
fs::path FollowLinks(fs::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(path, error))
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

bool SyncFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void SyncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A name beside `target` that does not exist yet.
fs::path SiblingName(const fs::path& target)
{
    for (unsigned n = 0;; ++n) {
        fs::path candidate = target;
        candidate += ".new" + std::to_string(::getpid()) + "-" + std::to_string(n);
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error)))
            return candidate;
    }
}

WORD WriteAll(const fs::path& path, std::string_view bytes, int drive)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return DosErrorOf(errno);
    WORD error = 0;
    if (WriteWouldFill(drive, bytes.size()))
        error = DOSERR_DISK_FULL;
    for (std::size_t done = 0; !error && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? DosErrorOf(errno) : DOSERR_DISK_FULL;
        else
            done += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0)
        error = DOSERR_WRITE_FAULT;
    if (::close(fd) != 0 && !error)
        error = DOSERR_WRITE_FAULT;
    if (error)
        ::unlink(path.c_str());
    return error;
}

} // namespace

WORD CommitReplacement(const fs::path& replacement, const fs::path& target)
{
    const fs::path real = FollowLinks(target);
    const fs::path folder = real.parent_path(); // taken first: once the file is in place, nothing may fail
    struct stat old {};
    const bool exists = ::stat(real.c_str(), &old) == 0;
    if (exists && (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return DOSERR_ACCESS_DENIED; // a read-only file stays as it is
    if (exists && !S_ISREG(old.st_mode))
        return DOSERR_ACCESS_DENIED;
    if (ShouldFailWrite() || !SyncFile(replacement))
        return DOSERR_WRITE_FAULT;
    if (exists && ::chmod(replacement.c_str(), old.st_mode & 07777) != 0)
        return DosErrorOf(errno);
    if (::rename(replacement.c_str(), real.c_str()) != 0) {
        if (errno != EXDEV)
            return DosErrorOf(errno);
        // The link leads to another file system: copy beside the real file, then rename there.
        const fs::path beside = SiblingName(real);
        std::error_code error;
        fs::copy_file(replacement, beside, error);
        if (error || !SyncFile(beside)) {
            fs::remove(beside, error);
            return DOSERR_WRITE_FAULT;
        }
        if (exists)
            ::chmod(beside.c_str(), old.st_mode & 07777);
        if (::rename(beside.c_str(), real.c_str()) != 0) {
            const WORD e = DosErrorOf(errno);
            fs::remove(beside, error);
            return e;
        }
        fs::remove(replacement, error);
    }
    SyncFolder(folder);
    return 0;
}

WORD ReplaceWithBytes(const fs::path& target, std::string_view bytes, int drive)
{
    const fs::path real = FollowLinks(target);
    const fs::path temporary = SiblingName(real);
    if (WORD error = WriteAll(temporary, bytes, drive))
        return error;
    // The temporary file goes again unless it became the target, also when memory runs out on the way.
    struct Temporary {
        const fs::path& path;
        bool kept = false;
        ~Temporary()
        {
            if (!kept)
                ::unlink(path.c_str());
        }
    } written{temporary};
    const WORD error = CommitReplacement(temporary, real);
    written.kept = error == 0;
    return error;
}

} // namespace win::kernel

using namespace win::kernel;

WORD DosReplaceFile(LPCSTR replacement, LPCSTR target)
{
    return edge::Guarded(
        [&]() -> WORD {
            if (!replacement || !target)
                return DOSERR_FILE_NOT_FOUND;
            fs::path from, to;
            if (WORD e = HostPathOf(replacement, from))
                return e;
            if (WORD e = HostPathOf(target, to))
                return e;
            struct stat st {};
            if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
                return DOSERR_FILE_NOT_FOUND;
            return CommitReplacement(from, to);
        },
        [] { return WORD{DOSERR_NOT_ENOUGH_MEMORY}; });
}
