// The headless host: the same framebuffer as the desktop host, with input that tests script, a clock that tests
// advance, and screenshots. Tests reach it through tests/support's window-driving helpers.
#pragma once

#include "host/host.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host::headless {

// Queues input as if the user gave it.
void Push(const Event& event);
// Moves the clock on; timers that fall due fire when the program next looks at its queue.
void AdvanceClock(DWORD ms);
DWORD Clock();
// Runs `action` when the program next waits with no input left (inside a modal loop, say). Actions run in the
// order given, one per wait.
void WhenIdle(std::function<void()> action);
// The pixels of the screen as 0x00RRGGBB, rows top-down.
std::vector<std::uint32_t> Screenshot(int& width, int& height);
// What the host shows as the window title, and the cursor it shows.
std::string Title();
CursorImage Cursor();
// Where the program put the pointer with SetCursorPos.
POINT Pointer();
// How many times present() was called with something to show.
unsigned Presents();

} // namespace host::headless
