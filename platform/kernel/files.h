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
};

OpenedFile* FindFile(HFILE file);
// Opens a host file for the DOS path: the handle, or HFILE_ERROR with `error` set to the DOS error.
HFILE OpenHostFile(std::string_view path, int access, bool create, bool truncate, WORD& error);
// True when a write of `bytes` to `drive` must fail because a test set the drive's free space lower
// (and the write is then charged against it).
bool WriteWouldFill(int drive, std::uint64_t bytes);
WORD DosErrorOf(int hostError);
// A handle on a registered character device.
HFILE OpenDeviceFile(std::string_view name);

} // namespace win::kernel
