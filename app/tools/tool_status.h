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
// The third text field of the status bar, where a search shows its counter as it changes.
inline constexpr WPARAM STB_EXTRA_COUNTER = 6;

// The status bar while a colour-range search runs: its text and the counter it starts from, and the keyboard
// focus, so that keys typed meanwhile reach the bar and Escape there stops the search. At the end the counter
// goes and the focus returns to the window that had it.
class SearchStatus {
public:
    explicit SearchStatus(int counter);
    ~SearchStatus();
    SearchStatus(const SearchStatus&) = delete;
    SearchStatus& operator=(const SearchStatus&) = delete;

private:
    HWND focus_;
};
