// The shell's drag-and-drop functions and the registration database.
// A window that accepts files gets WM_DROPFILES with an HDROP in wParam; the receiver reads the names with
// DragQueryFile and frees the drop with DragFinish.
#pragma once

#include "win/types.h"

using HKEY = DWORD;

inline constexpr HKEY HKEY_CLASSES_ROOT = 1;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_BADKEY = 2;
inline constexpr LONG ERROR_CANTWRITE = 5;
inline constexpr LONG ERROR_OUTOFMEMORY = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 7;

inline constexpr UINT REG_SZ = 1;

extern "C" {

// Marks a window as a drop target (accept TRUE) or no longer one.
void DragAcceptFiles(HWND hwnd, BOOL accept);
// With index 0xFFFF: the number of files. Otherwise copies the index'th name (a DOS path) into buffer, at most
// size bytes with the terminating zero, and returns its length; with a null buffer returns the length needed.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Frees the drop and its names.
void DragFinish(HDROP drop);

// The registration database: keys under HKEY_CLASSES_ROOT, each with an optional text value.
LONG RegCreateKey(HKEY key, LPCSTR subKey, HKEY* result);
LONG RegCloseKey(HKEY key);
LONG RegSetValue(HKEY key, LPCSTR subKey, DWORD type, LPCSTR value, DWORD size);
// size holds the buffer's size on entry and the value's length with its zero on return.
LONG RegQueryValue(HKEY key, LPCSTR subKey, LPSTR value, LONG* size);

} // extern "C"
