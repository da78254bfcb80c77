// QIVKH31, the shutter key: one key combination (Ctrl or Ctrl+Shift, or plain, or Shift, with a function key,
// a digit or a letter) that works whichever application has the focus. When it is released the library sends a
// chosen WM_COMMAND to a chosen window and hides the key from the focused application. The library also offers
// the "Define Shutter Key" dialog in which the user presses the new combination. Its state is one for the
// whole system.
#pragma once

#include <windows.h>

// Dialog 100 "Define Shutter Key" and its controls.
inline constexpr WORD KH_DLG_DEFINE = 100;
inline constexpr WORD IDC_KH_CURRENT = 102;
inline constexpr WORD IDC_KH_NEW = 103;
inline constexpr WORD IDC_KH_DISABLE = 104;
// From the hook to the dialog: wParam the virtual key, lParam MAKELONG(Ctrl down, Shift down).
inline constexpr UINT KH_NEWKEY = WM_USER + 1;

extern "C" {

// The keyboard hook: 1 to swallow the key, else the next hook's result.
LRESULT KEYBOARDHOOK(int code, WPARAM virtualKey, LPARAM keyData);
// Installs the hook and stores the target, command and key; 0 when a target is set already, else 1.
WORD QIV_KH_HOOKKEYBOARD(HWND target, WORD command, WORD ctrl, WORD shift, WORD virtualKey);
// Removes the hook; 0 when none is set, else 1.
WORD QIV_KH_UNHOOKKEYBOARD();
// Stores a new key; returns the previous one as MAKELONG(virtual key, ctrl × 256 + shift), each flag's low byte.
DWORD QIV_KH_HOOKCHANGEHOTKEY(WORD ctrl, WORD shift, WORD virtualKey);
// Runs the "Define Shutter Key" dialog: TRUE after OK, FALSE after Cancel or when it cannot be made.
BOOL QIV_KH_DLGDEFINEHOTKEY(HWND owner);
BOOL DEFINEHOTKEYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
