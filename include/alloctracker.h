// The allocation tracker: a global block listing handles that a caller allocated through it, so that they can
// be freed together. The common services track global memory; the image memory manager adds images and blocks
// through the hooks below. One source (common/builtin/alloctracker.cpp) built into both.
#pragma once

#include <windows.h>

namespace alloctracker {

// Operations on entries that are not global memory, chosen by the entry's flags word (the high byte of the
// operation word when the entry was made). A hook returns false (or 0) when the flags are not its kind.
struct Kinds {
    // Allocates for flags from arg; sets handle (0 on failure) and returns true when the flags are its kind.
    bool (*allocate)(WORD flags, LPVOID arg, DWORD& handle) = nullptr;
    // Reallocates handle from arg; sets the new handle (0 on failure) and returns true when its kind.
    bool (*reallocate)(WORD flags, DWORD handle, LPVOID arg, DWORD& result) = nullptr;
    // Frees handle; sets ok and returns true when its kind.
    bool (*free)(WORD flags, DWORD handle, bool& ok) = nullptr;
    // Called when a global reallocation fails (the image memory manager shows a message).
    void (*reallocFailed)() = nullptr;
};

// Serves one operation (low byte of op; see TRACK_* in qivmisc.h). Returns the new tracker or handle, 1, or 0.
DWORD Serve(HGLOBAL tracker, WORD op, LPVOID arg, const Kinds& kinds);

} // namespace alloctracker
