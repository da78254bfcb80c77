// The tools box: a small captioned child of the frame with the sixteen tools in two columns, the floating
// piece's lift, merge and delete buttons and the colour swatches. It keeps the tool pictures, the selection
// shape menu and the tool cursors; every option it gathers is kept in the tool state.
#pragma once

#include <windows.h>

inline constexpr char TOOLSBOX_CLASS[] = "qivToolsBox";

// Messages of the tools box.
inline constexpr UINT TLM_SHOW = 0x464;   // show it (the status bar's button); the frame's menu item follows
inline constexpr UINT TLM_REDRAW = 0x468; // redraw the colour swatches

// Client size; the palette window hides the swatches' 56 pixels while it is shown.
inline constexpr int TOOLSBOX_WIDTH = 55;
inline constexpr int TOOLSBOX_HEIGHT = 299;
inline constexpr int TOOLSBOX_SWATCHES = 56;

// Hit indexes: 0..15 the tools, then the action buttons and swatches, 21 nothing.
inline constexpr int TB_LIFT = 16;
inline constexpr int TB_FORESWATCH = 17;
inline constexpr int TB_BACKSWATCH = 18;
inline constexpr int TB_MERGE = 19;
inline constexpr int TB_DELETE = 20;
inline constexpr int TB_NOTHING = 21;

// The selection shape menu.
inline constexpr WORD IDR_SELECTIONMENU = 12;
// The selection shapes, Free Hand .. Move Frame, and the combine modes New, Add, Sub, And.
inline constexpr int kSelectionShapes = 8, kCombineModes = 4;

// The button of a hit index, inclusive bounds in client coordinates.
RECT ToolsBoxButton(int index);
// The first index whose button holds the point, TB_NOTHING for none (enabled or not).
int ToolsBoxHitTest(POINT client);

// Reloads the cursors of the current tool, shape and combine mode.
void ReloadToolCursors();
// The cursor that shows the current tool, and the one shown where a click has no effect.
HCURSOR CurrentToolCursor();
HCURSOR SecondaryToolCursor();
// A tool cursor by resource id (the system cross when the program has none of that id).
HCURSOR ToolCursor(WORD id);

// Cursor ids that are not a tool's own: the hand, the cursors that follow a drag, and the transforms' handles.
inline constexpr WORD CURSOR_HAND = 171, CURSOR_MOVEFRAME = 170, CURSOR_TEXT = 119;
inline constexpr WORD CURSOR_TRACK_SELECT = 140, CURSOR_TRACK_SHAPE = 172, CURSOR_TRACK_PIECE = 121;
inline constexpr WORD CURSOR_STRETCH = 122, CURSOR_PERSPECTIVE = 123, CURSOR_SKEW = 124, CURSOR_ROTATE = 125;
inline constexpr WORD CURSOR_DISTORT = 120;

extern "C" LRESULT TOOLSBOXWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
