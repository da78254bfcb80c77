// Scroll bars: those of windows (SB_HORZ, SB_VERT) and the scroll bar control (SB_CTL), their codes, styles and
// messages.
#pragma once

#include "win/types.h"

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_CTL = 2;
inline constexpr int SB_BOTH = 3;

inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINELEFT = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_LINERIGHT = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGELEFT = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_PAGERIGHT = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_LEFT = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_RIGHT = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

// EnableScrollBar
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;
inline constexpr UINT ESB_DISABLE_LTUP = 0x0001;
inline constexpr UINT ESB_DISABLE_RTDN = 0x0002;

inline constexpr DWORD SBS_HORZ = 0x0000;
inline constexpr DWORD SBS_VERT = 0x0001;

// Messages of the scroll bar control; SetScrollPos, SetScrollRange, GetScrollPos, GetScrollRange and
// EnableScrollBar with SB_CTL send them. Positions are 16-bit signed values in wParam (and lParam for the maximum).
inline constexpr UINT SBM_SETPOS = 0x00E0; // wParam pos, lParam redraw; returns the old position
inline constexpr UINT SBM_GETPOS = 0x00E1;
inline constexpr UINT SBM_SETRANGE = 0x00E2;       // wParam min, lParam max; no redraw
inline constexpr UINT SBM_GETRANGE = 0x00E3;       // returns MAKELONG(min, max)
inline constexpr UINT SBM_ENABLE_ARROWS = 0x00E4;  // wParam ESB_*
inline constexpr UINT SBM_SETRANGEREDRAW = 0x00E6; // as SBM_SETRANGE, then redraws

extern "C" {

// Scroll bars of windows (SB_HORZ, SB_VERT) and of scroll bar controls (SB_CTL). A range of 0..0 hides a window's
// bar and resizes its client area at once.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);

} // extern "C"
