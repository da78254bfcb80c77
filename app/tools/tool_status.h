// What the tools show in the status bar: the size of a shape being dragged, the search counter, and the texts
// by id.
#pragma once

#include <windows.h>

inline constexpr WORD IDS_SHAPE_LINESTATUS = 550; // "%s from (%d,%d) to (%d,%d)"
inline constexpr WORD IDS_SHAPE_BOXSTATUS = 551;  // "(%d,%d - %d,%d)  %s %d x %d Pixels"
inline constexpr WORD IDS_SHAPE_LINE = 560;
inline constexpr WORD IDS_SHAPE_RECTANGLE = 561;
inline constexpr WORD IDS_SHAPE_SQUARE = 562;
inline constexpr WORD IDS_SHAPE_ROUNDRECT = 563;
inline constexpr WORD IDS_SHAPE_ELLIPSE = 564;
inline constexpr WORD IDS_SHAPE_CIRCLE = 565;
inline constexpr WORD IDS_SEARCH_BORDER = 570; // "Search border, Esc to abort. Border ="

// The second and third text fields of the status bar (the search counter).
void ShowSearchCounter(WPARAM field, int count);
// True when the user pressed Escape since the last call (the status bar has the focus during a search).
bool EscapePressed();
