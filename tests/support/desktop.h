// Driving windows in tests through the headless host, so that a test reads like use:
//
//     ui::Press("Alt+F");
//     ui::Click(okButton);
//     ui::Drag({20, 20}, {120, 80});
//     ui::Pump();
//     EXPECT_TRUE(ui::ScreenMatchesFullRepaint());
//
// Input is queued and takes effect when the program reads its queue: Pump() runs the message loop until nothing
// is left. Inside a modal loop (a dialog, a menu, a message box), input queued before the loop started reaches
// it; WhenIdle() runs a step once the loop waits.
#pragma once

#include <win/user.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ui {

// Keys: "a", "Enter", "Esc", "Tab", "F10", "Ctrl+Z", "Shift+Tab", "Alt+F", "Ctrl+Shift+F5", "Left", "Space", ...
void Press(const std::string& keys);
void KeyDown(int vk);
void KeyUp(int vk);
// Types text as key presses (letters, digits, spaces and US punctuation).
void Type(const std::string& text);

// The mouse, in screen coordinates.
void MoveTo(POINT screen);
void Click(POINT screen, int button = 0);
void DoubleClick(POINT screen);
void Drag(POINT from, POINT to, int steps = 4);
// One button pressed or released, for a drag that ends in another way than its release.
void ButtonDown(POINT screen, int button = 0);
void ButtonUp(POINT screen, int button = 0);
// The centre of a window, in screen coordinates; a click there.
POINT Centre(HWND hwnd);
void Click(HWND hwnd);
// A point given in the client coordinates of a window.
POINT ScreenPoint(HWND hwnd, POINT client);
void Wheel(POINT screen, int notches);

// Picks a menu item by the mouse: the menu bar item with text `bar` (without "&"), then the items on the way.
void Menu(HWND owner, const std::vector<std::string>& path);

// Runs the message loop of the calling task until the queue is empty; the answer to the last WM_QUIT is kept.
void Pump();
// True when Pump saw WM_QUIT since the last call.
bool TakeQuit();
void Advance(DWORD ms);
void WhenIdle(std::function<void()> step);

// The screen as 0x00RRGGBB pixels.
struct Screen {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    friend bool operator==(const Screen&, const Screen&) = default;
};
Screen Shot();
// Writes a PNG (for a person to look at); false when it cannot be written.
bool SavePng(const Screen& screen, const std::string& path);
// Saves the screen as NAME.png in the folder that PICTORIX_KEEP_SHOTS names, when it is set: pictures of a run
// for a person to look at.
void KeepShot(const std::string& name);
// Repaints everything and tells whether the screen stayed the same: what incremental painting drew equals a
// full repaint. `settle` lets the programs paint, before each shot; by default the calling task's loop
// runs (Pump), which paints only the caller's windows. A test of another task passes its own.
bool ScreenMatchesFullRepaint(std::string* difference = nullptr, const std::function<void()>& settle = {});

// Gives the screen a new size and depth (1, 4, 8 or 24); the windows are laid out and painted again.
void UseScreen(int width, int height, int depth);

// The window a menu, message box or dialog put up most recently, or null: the top-level window on top.
HWND TopWindow();
// The first child of `parent` (recursively) whose text, without "&", is `text`.
HWND FindChild(HWND parent, const std::string& text);
// The whole text of a window: a caption, a control's text.
std::string WindowText(HWND hwnd);

} // namespace ui
