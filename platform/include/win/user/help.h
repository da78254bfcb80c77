// Help: the WinHelp commands and the call that shows a topic.
#pragma once

#include "win/types.h"

// WinHelp commands
inline constexpr UINT HELP_CONTEXT = 0x0001;
inline constexpr UINT HELP_QUIT = 0x0002;
inline constexpr UINT HELP_INDEX = 0x0003;
inline constexpr UINT HELP_HELPONHELP = 0x0004;
inline constexpr UINT HELP_SETINDEX = 0x0005;
inline constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
inline constexpr UINT HELP_FORCEFILE = 0x0009;
inline constexpr UINT HELP_KEY = 0x0101;
inline constexpr UINT HELP_COMMAND = 0x0102;
inline constexpr UINT HELP_PARTIALKEY = 0x0105;
inline constexpr UINT HELP_MULTIKEY = 0x0201;
inline constexpr UINT HELP_SETWINPOS = 0x0203;

extern "C" {

// Help: shows a topic of a plain-text help file in the help viewer. `data` is a context number (HELP_CONTEXT,
// HELP_SETINDEX) or a keyword string (HELP_KEY, HELP_PARTIALKEY, HELP_COMMAND) passed as a pointer.
BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, LPARAM data);

} // extern "C"
