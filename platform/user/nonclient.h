// The non-client area's layout and drawing, shared by the frame, the menu bar, the scroll bars and the boxes
// that the window manager draws itself.
#pragma once

#include "window_manager.h"

#include <climits>

namespace user {

// Where the parts of a window lie, relative to its window rectangle's top-left corner. Empty parts are absent.
struct Layout {
    RECT window{};
    RECT client{};
    RECT caption{};
    RECT sysBox{};
    RECT minBox{};
    RECT maxBox{};
    RECT menu{};
    RECT vscroll{};
    RECT hscroll{};
    RECT sizeBox{};
};
Layout ComputeLayout(const Window& w, const RECT& windowRect);

// A minimised window is its icon, centred at the top, above its title of up to two lines; this is its size, as
// wide as the longer of the two.
SIZE IconicSize(const Window& w);
int HitTest(const Window& w, POINT screen);

// A scroll bar's parts, in the coordinates of the rectangle given.
struct ScrollGeometry {
    RECT arrow1{};
    RECT arrow2{};
    RECT page1{};
    RECT page2{};
    RECT thumb{};
    int trackStart = 0;
    int trackLength = 0;
    int thumbLength = 0;
};
inline constexpr int kNoTrack = INT_MIN;
ScrollGeometry ScrollBarGeometry(const RECT& r, bool vertical, const ScrollBarState& s, int trackPos);
void DrawScrollBar(HDC hdc, const RECT& r, bool vertical, const ScrollBarState& s, int pressedPart, int trackPos);

// What the mouse holds down in a window's scroll bar, so that it is drawn pressed.
struct Tracking {
    HWND hwnd;
    int bar = -1;
    int part = -1;
    int trackPos = kNoTrack;
};
Tracking CurrentTracking();

// A caption button held down.
struct Pressed {
    HWND hwnd;
    int hit = HTNOWHERE;
};
Pressed PressedBox();

// The caption looks active for the active window, and for an MDI child that is the active one of its client.
bool IsActiveLooking(const Window& w);

// The menu bar (menus.cpp).
int MenuBarRowsHeight(const Window& w);
void DrawMenuBarInto(HDC hdc, const Window& w, const RECT& bar);

// Drawing helpers in the classic look.
void Fill(HDC hdc, const RECT& r, int color);
void Line(HDC hdc, int x0, int y0, int x1, int y1, int color);
void Bevel(HDC hdc, const RECT& r, bool pressed);
void Arrow(HDC hdc, const RECT& r, int dir, int color, int size);

} // namespace user
