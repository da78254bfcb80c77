// The kernel's table of open files.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>

namespace win::kernel {

struct OpenedFile {
    int fd = -1;
    std::string dosPath;
    int drive = 2;
    bool device = false; // a character device of a platform service
    void* deviceState = nullptr;
    // The file and how it was opened, for the sharing rules.
    unsigned long long fileDevice = 0, fileNode = 0;
    int access = 0; // READ, WRITE or READ_WRITE
    int share = 0;  // the OF_SHARE_* bits
};

OpenedFile* FindFile(HFILE file);
// Opens a host file for the DOS path: the handle, or HFILE_ERROR with `error` set to the DOS error.
// `mode` holds the access (READ, WRITE, READ_WRITE) and the OF_SHARE_* bits; an open that the sharing
// modes of the file's other handles forbid fails with DOSERR_SHARING_VIOLATION.
// `creation` says what happens when the file is missing or already there.
enum class Creation {
    OpenExisting, // fails when the file is missing
    Truncate,     // creates the file, or empties the one that is there
    New,          // creates the file; fails with DOSERR_FILE_EXISTS when a file or folder of that name is there
};
HFILE OpenHostFile(std::string_view path, int mode, Creation creation, WORD& error);
// True when a write of `bytes` to `drive` must fail because a test set the drive's free space lower
// (and the write is then charged against it).
bool WriteWouldFill(int drive, std::uint64_t bytes);
WORD DosErrorOf(int hostError);
// A handle on a registered character device.
HFILE OpenDeviceFile(std::string_view name);

} // namespace win::kernel
