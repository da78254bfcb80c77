// KERNEL: memory, files, profiles, modules and resources, tasks, atoms and text. Handles are 16-bit; a dead
// or foreign handle fails harmlessly. Paths are DOS paths (see dos.h for the drives); text is UTF-8.
#pragma once

#include <win/types.h>

#include <cstdarg>

extern "C" {

// ---- Global memory ---------------------------------------------------------------------------------
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_MODIFY = 0x0080;
inline constexpr UINT GMEM_DISCARDABLE = 0x0100;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = 0x2000;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
// GlobalFlags: the lock count is in the low byte.
inline constexpr UINT GMEM_DISCARDED = 0x4000;
inline constexpr UINT GMEM_LOCKCOUNT = 0x00FF;

// Allocates `bytes` (may be 0 only with GMEM_MOVEABLE: a discarded block). Null on failure, also when
// the budget of PICTORIX_MEMORY is spent.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Changes the size (or with GMEM_MODIFY the flags) of a block; the handle stays when the block is
// moveable. Null on failure, the old block left as it was.
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags);
// Frees an unlocked block: null on success, the handle when it fails.
HGLOBAL GlobalFree(HGLOBAL mem);
// Raises the lock count and gives the block's address (null for a bad or discarded block).
void* GlobalLock(HGLOBAL mem);
// Lowers the lock count: TRUE while the block stays locked.
BOOL GlobalUnlock(HGLOBAL mem);
// The exact size asked for, 0 for a bad or discarded handle.
DWORD GlobalSize(HGLOBAL mem);
// GMEM_DISCARDABLE, GMEM_DISCARDED and the lock count; GMEM_INVALID_HANDLE for a bad handle.
inline constexpr UINT GMEM_INVALID_HANDLE = 0x8000;
UINT GlobalFlags(HGLOBAL mem);
// Largest free block that could be allocated now, in bytes.
DWORD GlobalCompact(DWORD minFree);
// Free bytes of the global heap (the budget left).
DWORD GetFreeSpace(UINT flags);
// Blocks below the 1 MB line for device drivers: the high word is the real-mode segment, the low word the
// selector; 0 on failure. dos.h turns either into an address.
DWORD GlobalDosAlloc(DWORD bytes);
// Frees such a block by its selector: 0 on success, the selector when it fails.
UINT GlobalDosFree(UINT selector);

// ---- Files -----------------------------------------------------------------------------------------
inline constexpr int OFS_MAXPATHNAME = 128;

#pragma pack(push, 1)
struct OFSTRUCT {
    BYTE cBytes;     // size of the record
    BYTE fFixedDisk; // nonzero for a fixed disk
    WORD nErrCode;   // DOS error code when the call failed
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME]; // the full DOS path of the file
};
#pragma pack(pop)
static_assert(sizeof(OFSTRUCT) == 136);

inline constexpr UINT OF_READ = 0x0000;
inline constexpr UINT OF_WRITE = 0x0001;
inline constexpr UINT OF_READWRITE = 0x0002;
inline constexpr UINT OF_SHARE_EXCLUSIVE = 0x0010;
inline constexpr UINT OF_SHARE_DENY_WRITE = 0x0020;
inline constexpr UINT OF_SHARE_DENY_READ = 0x0030;
inline constexpr UINT OF_SHARE_DENY_NONE = 0x0040;
inline constexpr UINT OF_PARSE = 0x0100;
inline constexpr UINT OF_DELETE = 0x0200;
inline constexpr UINT OF_CREATE = 0x1000;
inline constexpr UINT OF_EXIST = 0x4000;
inline constexpr UINT OF_REOPEN = 0x8000;

// Opens, creates (truncating), tests, deletes or parses a file and fills `of` (full path, error code).
// OF_WRITE and OF_READWRITE open an existing file without truncating it; the OF_SHARE_* bits are kept as
// for _lopen. HFILE_ERROR on failure.
HFILE OpenFile(LPCSTR path, OFSTRUCT* of, UINT mode);

inline constexpr int READ = 0;
inline constexpr int WRITE = 1;
inline constexpr int READ_WRITE = 2;
// Opens an existing file with READ, WRITE or READ_WRITE and OF_SHARE_* bits: an open that another handle's
// sharing mode forbids fails (compatibility mode shares freely).
HFILE _lopen(LPCSTR path, int mode);
// Creates or truncates a file; attribute 0 normal, 1 read-only, 2 hidden, 4 system.
HFILE _lcreat(LPCSTR path, int attribute);
// Read and write return the bytes moved, or HFILE_ERROR (as UINT: 0xFFFF.. all bits) on failure.
UINT _lread(HFILE file, void* buffer, UINT bytes);
UINT _lwrite(HFILE file, const void* buffer, UINT bytes);
long _hread(HFILE file, void* buffer, long bytes);
long _hwrite(HFILE file, const void* buffer, long bytes);
// Moves the file pointer (origin 0 start, 1 current, 2 end) and returns the new position, or -1.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// A name for a temporary file: drive letter, or 0 with TF_FORCEDRIVE clear for the temporary drive;
// `prefix` gives the first three characters and `unique` (0: choose and create the file) the number.
// The name, at most 144 bytes, goes to `tempFile`; returns the number used.
inline constexpr BYTE TF_FORCEDRIVE = 0x80;
int GetTempFileName(BYTE drive, LPCSTR prefix, UINT unique, LPSTR tempFile);
// The letter of the drive that holds temporary files (C:); the argument is ignored.
BYTE GetTempDrive(char driveLetter);

inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
// 0 for a drive that does not exist; drive 0 is A:.
UINT GetDriveType(int drive);

// The Windows and system folders on C:, at most `size` bytes with the terminating zero; returns the length
// (or the size needed when the buffer is too small).
UINT GetWindowsDirectory(LPSTR buffer, UINT size);
UINT GetSystemDirectory(LPSTR buffer, UINT size);

UINT SetErrorMode(UINT mode);

// ---- Profiles (INI files): sections and keys are compared without regard to case -------------------
// Copies the value (or `defaultValue`) into `buffer`; with a null key, the section's key names, each
// zero-terminated, then one more zero. Returns the characters copied without the final zero.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
// Writes a value; a null value deletes the key, a null key the section.
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size, LPCSTR file);
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR file);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);

// ---- Modules and resources -------------------------------------------------------------------------
// Loads a library by module name in any case ("qivmms"), by file name or by DOS path with any extension.
// A module is loaded once and counted. Below 32 on failure: 2 file not found, 5 a program, 11 not a
// module, 20 its entry (or an import's) refused to start; the reason also goes to stderr.
HINSTANCE LoadLibrary(LPCSTR name);
inline constexpr WORD HINSTANCE_ERROR = 32; // results of LoadLibrary below this are failures
void FreeLibrary(HINSTANCE library);
// By ordinal (MAKEINTRESOURCE(n)) or by name without regard to case; null when the module has no such
// export.
FARPROC GetProcAddress(HINSTANCE module, LPCSTR name);
// The loaded module of that name (or file name or path); null when it is not loaded.
HMODULE GetModuleHandle(LPCSTR name);
int GetModuleUsage(HINSTANCE module);
// The module's file as a DOS path; returns its length.
int GetModuleFileName(HINSTANCE module, LPSTR buffer, int size);
// The instance of the calling task (its data segment in the 16-bit system).
HINSTANCE GetTaskDS();

HRSRC FindResource(HINSTANCE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);
// The resource's data: raw bytes; for a bitmap the packed DIB; for strings, dialogs, menus and
// accelerators the records of win/resource.h.
void* LockResource(HGLOBAL resource);
#define UnlockResource(h) GlobalUnlock(h)
BOOL FreeResource(HGLOBAL resource);
DWORD SizeofResource(HINSTANCE module, HRSRC resource);
// Copies string `id` of the module's string table (at most size - 1 bytes, zero-terminated); returns its
// length, 0 when there is none.
int LoadString(HINSTANCE module, UINT id, LPSTR buffer, int size);

// ---- Tasks -----------------------------------------------------------------------------------------
// Starts a program as a new task and runs it until it first waits for a message; above 31 on success,
// otherwise 0 out of memory, 2 file not found, 3 path not found, 11 not a program.
UINT WinExec(LPCSTR commandLine, UINT show);
// Lets other tasks run; returns when the caller is scheduled again.
void Yield();
BOOL IsTask(HTASK task);
// 3.10: low byte 3, next byte 10 (0x0A03); high word the DOS version 6.0.
DWORD GetVersion();
inline constexpr DWORD WF_PMODE = 0x0001;
inline constexpr DWORD WF_CPU486 = 0x0008;
inline constexpr DWORD WF_STANDARD = 0x0010;
inline constexpr DWORD WF_ENHANCED = 0x0020;
inline constexpr DWORD WF_80x87 = 0x0400;
// 386 enhanced mode on a 486 with a coprocessor.
DWORD GetWinFlags();
DWORD GetTickCount();
// Ends the program at once with the exit code.
void FatalExit(int code);

// ---- Atoms (local to the desktop; global atoms are the same table) ---------------------------------
ATOM AddAtom(LPCSTR name);
ATOM DeleteAtom(ATOM atom);
UINT GetAtomName(ATOM atom, LPSTR buffer, int size);
ATOM GlobalAddAtom(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomName(ATOM atom, LPSTR buffer, int size);

// ---- Text ------------------------------------------------------------------------------------------
// Formats into `buffer` of at most 1024 bytes (the terminating zero included); %d %u %i %x %X %c %s %ld
// %lu %lx %lX, with flags -, #, 0, width and precision. Returns the length written.
int wsprintf(LPSTR buffer, LPCSTR format, ...);
int wvsprintf(LPSTR buffer, LPCSTR format, va_list arguments);

int lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
// Copies at most size - 1 characters and a terminating zero.
LPSTR lstrcpyn(LPSTR destination, LPCSTR source, int size);
LPSTR lstrcat(LPSTR destination, LPCSTR source);
int lstrcmpi(LPCSTR a, LPCSTR b);

// Case changes touch ASCII letters only. A pointer below 0x10000 passed to AnsiUpper/AnsiLower is one
// character, converted and returned the same way.
LPSTR AnsiUpper(LPSTR text);
LPSTR AnsiLower(LPSTR text);

// number * numerator / denominator with a 64-bit intermediate, rounded to the nearest integer (halves away
// from zero); -1 when the denominator is 0 or the result does not fit in an int.
int MulDiv(int number, int numerator, int denominator);

} // extern "C"
