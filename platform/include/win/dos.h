// The DOS calls that the suite makes, as plain functions. Drives: C: is private to this desktop (the
// folder PICTORIX_HOME: WINDOWS, TEMP and the programs' folders), H: is the user's home and Z: the host's
// root; D: is a CD-ROM drive. Names keep their case and may be long; a look-up takes the exact name first and otherwise
// ignores case. Results follow DOS: 0 or a positive value on success, a DOS error code on failure.
#pragma once

#include <win/types.h>

extern "C" {

// DOS error codes.
inline constexpr WORD DOSERR_FILE_NOT_FOUND = 2;
inline constexpr WORD DOSERR_PATH_NOT_FOUND = 3;
inline constexpr WORD DOSERR_TOO_MANY_FILES = 4;
inline constexpr WORD DOSERR_ACCESS_DENIED = 5;
inline constexpr WORD DOSERR_INVALID_HANDLE = 6;
inline constexpr WORD DOSERR_NOT_ENOUGH_MEMORY = 8;
inline constexpr WORD DOSERR_INVALID_DRIVE = 15;
inline constexpr WORD DOSERR_NOT_SAME_DEVICE = 17;
inline constexpr WORD DOSERR_NO_MORE_FILES = 18;
inline constexpr WORD DOSERR_WRITE_FAULT = 29;
inline constexpr WORD DOSERR_SHARING_VIOLATION = 32;
inline constexpr WORD DOSERR_DISK_FULL = 39;
inline constexpr WORD DOSERR_FILE_EXISTS = 80;
inline constexpr WORD DOSERR_NAME_TOO_LONG = 206;

// File attributes.
inline constexpr BYTE DOSATTR_READONLY = 0x01;
inline constexpr BYTE DOSATTR_HIDDEN = 0x02;
inline constexpr BYTE DOSATTR_DIRECTORY = 0x10;
inline constexpr BYTE DOSATTR_ARCHIVE = 0x20;
inline constexpr WORD DOSATTR_MISSING = 0xFFFF; // what DosGetAttributes gives for a path that does not exist

// Free bytes of a drive (1 = A:, 0 = the current drive), computed in 64 bits and saturated to
// 0xFFFFFFFE; 0xFFFFFFFF for a drive that does not exist (function 36h).
DWORD DosDiskFreeSpace(BYTE drive);
// Free space in DOS terms (function 36h): sectors per cluster, bytes per sector, free and total clusters.
// Returns FALSE for a drive that does not exist.
BOOL DosGetDiskFree(BYTE drive, WORD* sectorsPerCluster, WORD* bytesPerSector, WORD* freeClusters, WORD* totalClusters);
// The CD-ROM extension's drive check (multiplex interrupt 2Fh, function 150Bh) for `drive` (0 = A:): the
// extension's signature 0xADAD goes to `signature`, and the result is not 0 when the drive is a CD-ROM drive.
WORD DosCdRomDriveCheck(WORD drive, WORD* signature);
// Renames or moves a file within a drive (function 56h); 0 or a DOS error code.
WORD DosRename(LPCSTR from, LPCSTR to);
// Puts the complete file `replacement` (written and closed by the caller, best beside the target) in place
// of `target` in one step: it is flushed, takes the target's permissions, and a symbolic link at the target
// keeps pointing at the file it named. A read-only target is refused. On any failure the target is whole
// and the replacement file is still there for the caller to delete. 0 or a DOS error code.
WORD DosReplaceFile(LPCSTR replacement, LPCSTR target);
// Creates a file that is not there yet (function 5Bh), open for reading and writing, with the attribute bits of
// _lcreat; *file gets its handle. DOSERR_FILE_EXISTS, and nothing touched, when a file, folder or link already
// holds the name. 0 or a DOS error code (*file then HFILE_ERROR).
WORD DosCreateNew(LPCSTR path, WORD attribute, HFILE* file);
WORD DosDelete(LPCSTR path);
WORD DosMakeDirectory(LPCSTR path);
WORD DosRemoveDirectory(LPCSTR path);
WORD DosSetCurrentDirectory(LPCSTR path);
// The current directory of a drive (0 the current drive) without the drive and leading backslash.
WORD DosGetCurrentDirectory(BYTE drive, LPSTR buffer, UINT size);
// The current drive, 0 = A:.
BYTE DosGetCurrentDrive();
// Makes `drive` (0 = A:) current; returns the number of drives.
BYTE DosSetCurrentDrive(BYTE drive);
// Attributes of a file or folder, or DOSATTR_MISSING when it does not exist (function 43h).
WORD DosGetAttributes(LPCSTR path);
WORD DosSetAttributes(LPCSTR path, WORD attributes);
// Date and time of an open file in DOS form (function 57h).
WORD DosGetFileTime(HFILE file, WORD* date, WORD* time);
WORD DosSetFileTime(HFILE file, WORD date, WORD time);
// The full DOS path of `path` (absolute, with `.` and `..` resolved, `..` stopping at the root);
// DOSERR_NAME_TOO_LONG when it does not fit in `size` bytes.
WORD DosFullPath(LPCSTR path, LPSTR buffer, UINT size);

// The DOS path of a host path (absolute or relative to the host's current folder), on the drive that holds
// it most closely; DOSERR_NAME_TOO_LONG when it does not fit in `size` bytes.
WORD DosPathFromHost(const char* hostPath, LPSTR buffer, UINT size);

// Listing a folder (functions 4Eh and 4Fh). The pattern may hold * and ?, compared without case.
#pragma pack(push, 1)
struct DOSFINDDATA {
    BYTE reserved[21];
    BYTE attrib;
    WORD time;
    WORD date;
    DWORD size;
    char name[260];
};
#pragma pack(pop)
static_assert(sizeof(DOSFINDDATA) == 30 + 260);
// attributes: the hidden, system and folder entries that may be listed besides normal files.
WORD DosFindFirst(LPCSTR pattern, WORD attributes, DOSFINDDATA* found);
WORD DosFindNext(DOSFINDDATA* found);
// Ends a listing early (the listing also ends by itself at DOSERR_NO_MORE_FILES).
void DosFindClose(DOSFINDDATA* found);

// Character devices: a name such as "QRNSCAN$" that a platform service has registered opens as a device
// (function 3Dh); _lclose closes it.
HFILE DosOpen(LPCSTR path, BYTE access);
// IOCTL write of control data to a character device (function 4403h); the bytes written, or -1.
int DosIoctlWrite(HFILE device, const void* data, WORD bytes);

// Addresses of a GlobalDosAlloc block: from its selector (low word of the result) or its real-mode segment
// (high word), with an offset; null when no such block exists.
void* DosSelectorToPointer(WORD selector, WORD offset = 0);
void* DosSegmentToPointer(WORD segment, WORD offset = 0);
// A real-mode address segment:offset as one 32-bit value, as a device finds it in a command block.
void* DosRealModePointer(DWORD segmentOffset);

} // extern "C"
