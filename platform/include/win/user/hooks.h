// Hooks: procedures that watch the messages and input of a task or of every task.
#pragma once

#include "win/types.h"

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;

inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;

extern "C" {

// Hooks. A hook set for a null task watches every task. Keyboard hooks get (HC_ACTION, virtual key, key data)
// and return non-zero to swallow the key.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, HTASK task);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

} // extern "C"
