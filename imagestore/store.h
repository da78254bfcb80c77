// Internal interface of the image memory manager: its messages, the block store's state that line locks and
// image records reach into, and the temporary directories.
#pragma once

#include "export_guard.h"
#include "qivmms.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace mms {

// --- Messages (messages.cpp)

// The library's instance, kept at load.
HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// Shows message id of the library's table (unless it is one of the silent ids 4099 to 4102) and returns the
// failure result MAKELONG(id, 0x8000). name fills "%s" (NULL: empty).
DWORD MmsFail(WORD id);
DWORD MmsFailFile(WORD id, LPCSTR name);
// MmsFail(ERR_NOMEMORY) when memory is too short to build even the box: then the result alone, silent.
DWORD NoMemory() noexcept;
// Runs an export's body. Memory that runs out inside a container or a string ends the call as a failed global
// allocation does: with ERR_NOMEMORY, shown when a box can still be shown. The failure result is returned, or
// none for an export whose failure is a plain 0.
template <class Body>
auto Guarded(Body&& body) noexcept
{
    return edge::Guarded(body, [] { return NoMemory(); });
}
template <class Body, class Result>
Result Guarded(Body&& body, Result none) noexcept
{
    return edge::Guarded(body, [none] {
        NoMemory();
        return none;
    });
}

// The library's own box: the prefix's third letter S system-modal, T task-modal, else application-modal.
int MmsMessageBox(HWND owner, LPCSTR text, LPCSTR caption);

// --- Block store (blocks.cpp, block_locks.cpp)

struct BlockGeometry {
    WORD kind = 0; // MMS_KIND_FILE or MMS_KIND_MEMORY
    DWORD size = 0;
    WORD pieceSize = 0;
    WORD pieceCount = 0;
    WORD lastPieceSize = 0;
};

// The geometry of a valid block in use, or false.
bool GetBlockGeometry(MHANDLE h, BlockGeometry& out);

// Releases every lock on the block's pieces (each as a last unlock, unchanged) so that it can be freed.
void ReleaseBlockLocks(MHANDLE h);

// Number of block locks in use; of slots in use; of temporary files that exist. For the leak checks of tests.
int LocksInUse();
int SlotsInUse();

// Called at unload: deletes every temporary file that still exists, and the process's temporary folders.
void DeleteAllTempFiles();
void RemoveTempFolders();

// --- Line locks (line_locks.cpp)

// Drops every line-lock set whose locks belong to block h (unlocked unchanged).
void DropLineSetsOf(MHANDLE h);
int LineSetsInUse();

// --- Temporary directories (temp_dirs.cpp)

// Finds the primary directory and empties the others (at load).
void InitTempDirs();
// Copies into out the first directory with at least size + 200 free bytes, asking the user when none has.
// Returns 1, or the failure result ERR_NOMEMORY (shown) when the user cancels.
DWORD ChooseTempDir(DWORD size, std::string& out);
// Free bytes of the drive of a directory (0 for an invalid drive or an empty text).
std::uint64_t DirFreeSpace(const std::string& dir);
// The three directories (primary, second, third); second and third may be empty.
const std::string& TempDir(int which);

// Joins a directory and a file name with one backslash.
std::string JoinPath(const std::string& dir, const char* name);

} // namespace mms
