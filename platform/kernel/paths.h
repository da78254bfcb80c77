// DOS paths over the host's file system. Drives: A: a removable disk and D: a CD-ROM (both folders under
// PICTORIX_HOME, for installation media; a host folder may be put in D: as its disc instead), C: the private fixed disk
// (PICTORIX_HOME/C), H: the user's home and Z: the host's root. A look-up takes the exact name first and otherwise the
// first name, in sorted order, that differs only in the case of ASCII letters; `..` stops at a drive's root.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace win::kernel {

inline constexpr std::size_t kMaxDosPath = 259; // characters of a full path, without the terminating zero

enum class DriveKind : BYTE { None, Removable, Fixed, CdRom, Home, HostRoot };

DriveKind KindOfDrive(int drive); // 0 = A:
std::filesystem::path DriveRoot(int drive);
// Puts a host folder in the CD-ROM drive D: as its disc; an empty path takes it out again, and D: is then the
// folder D under PICTORIX_HOME. D:'s current folder goes back to its root. False, with nothing changed, when
// the folder does not exist.
bool MountCdRomFolder(const std::filesystem::path& folder);

// The full DOS path ("C:\WINDOWS\WIN.INI"): drive letter upper case, backslashes, no `.` or `..`, no
// trailing backslash except at the root. 0, or DOSERR_INVALID_DRIVE, DOSERR_PATH_NOT_FOUND (empty) or
// DOSERR_NAME_TOO_LONG.
WORD FullDosPath(std::string_view path, std::string& full);
// The host path for a DOS path; names that do not exist yet are kept as given.
WORD HostPathOf(std::string_view path, std::filesystem::path& host);
// The DOS path of a host path, on the most specific drive that holds it.
std::string DosPathOf(const std::filesystem::path& host);

int CurrentDrive();
void SetCurrentDrive(int drive);
// The current folder of a drive (0 = A:), or of the current drive, as a full DOS path ("C:\PHOTOS").
std::string CurrentDirectory(int drive);
std::string CurrentDirectory();
// True for a DOS path that names a folder that is there; false too when memory runs out.
bool IsDirectory(std::string_view path);
WORD SetCurrentDirectory(std::string_view path);
// Sets the starting drive and folder from the host's current directory.
void InitialisePaths();

// The names in a host folder, without "." and ".."; none when it cannot be read. Memory that runs out throws
// std::bad_alloc to the caller's guard (the error-code forms of std::filesystem's listing end the process then).
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

} // namespace win::kernel
