// The status bar along the foot of the frame and its cursor-position field. Every long operation of the
// program and its libraries reports progress to it with the STB_* messages, which the common services'
// progress box also answers (STB_SETTEXT, STB_PROGRESS and STB_ESCHINT are declared in qivmisc.h).
#pragma once

#include "qivmisc.h"

#include <windows.h>

inline constexpr char STATUSBAR_CLASS[] = "qivStatusBar";
inline constexpr char CURPOS_CLASS[] = "CurPos";

inline constexpr UINT STB_CURSORPOS = 1076;     // lParam MAKELONG(x, y): the image point under the mouse
inline constexpr UINT STB_EXTRATEXT = 1080;     // wParam 5 reference text, 7 clear, else show lParam's text
inline constexpr UINT STB_ENABLETOOLS = 1124;   // wParam 0 enables the Tools button
inline constexpr UINT STB_ENABLEPALETTE = 1125; // wParam 0 enables the Palette button, else disables it
inline constexpr UINT STB_ENABLEINFO = 1126;    // wParam 0 enables the Image Info button, else disables it
inline constexpr WPARAM STB_EXTRA_REFERENCE = 5;
inline constexpr WPARAM STB_EXTRA_CLEAR = 7;

// Buttons (WM_COMMAND to the bar with these ids and a high word 0 presses them).
inline constexpr WORD IDC_STB_TOOLS = 1124;
inline constexpr WORD IDC_STB_PALETTE = 1125;
inline constexpr WORD IDC_STB_INFO = 1126;
inline constexpr WORD IDC_STB_CURPOS = 10;

extern "C" {
LRESULT STATUSBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CURPOSWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}

// The status bar's text for a command or string id (STB_SETTEXT with METER_TEXTID); nothing without a bar.
void ShowStatusText(WORD id);
// Takes every key-down waiting for the status bar, which holds the keyboard focus while a long operation runs:
// true when Escape was among them. The bar keeps the focus, or gets it back.
bool EscapePressed();
