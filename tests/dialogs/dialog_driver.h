// Driving the library's modal dialogs in tests: a script runs inside the dialog's own message loop, types into
// fields as a user does (focus in, new text, focus out) and presses buttons; what the dialog showed can be
// saved as a picture to look at.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// An owner window for the dialogs.
HWND Owner();

// Runs open() while script answers the first dialog that becomes active.
int Answer(std::function<void(HWND)> script, const std::function<int()>& open);

// WM_COMMAND from control id with a notification code.
void Command(HWND dialog, int id, WORD code = 0);
std::string Text(HWND dialog, int id);
// Focuses the edit, replaces its text, and (unless stay) moves the focus to the dialog's next control.
void TypeInto(HWND dialog, int id, const std::string& text, bool stay = false);
bool Enabled(HWND dialog, int id);
// The first child of a dialog showing exactly this text, or null.
HWND FindText(HWND dialog, const std::string& text);
bool Visible(HWND dialog, int id);

// The texts of the message boxes shown since the last call (each was answered with its default button).
std::vector<std::string> MessageBoxes();

// Saves the screen as <name>.png in the folder PICTORIX_SCREENSHOTS names, when it is set.
void SaveShot(const std::string& name);

} // namespace dlgtest
