// A seeded random user of the running editor: it walks the frame's real menus, answers dialogs with keys,
// text and clicks, picks tools, clicks and drags in documents, presses Escape, opens the sample images, and
// starts the editor again whenever it ends. With short memory the heap holds little beyond the program,
// so images go to files; with faults, allocations and file writes fail now and then.
//
// A run stops at its first fault: a dialog that neither Escape nor Enter closes, an editor that does not
// start, or objects still held after the editor ended. Crashes and memory errors end the process, and a
// watchdog ends it when one action takes too long; both print the seed and the last actions so that the run
// can be repeated.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace monkey {

enum class Mode { Plain, ShortMemory, Faults };

struct Options {
    std::uint32_t seed = 1;
    long actions = 500;
    Mode mode = Mode::Plain;
    bool log = false;      // prints every action
    int hangSeconds = 120; // one action longer than this is a hang
};

struct Report {
    long actions = 0;  // actions given
    long starts = 0;   // times the editor was started
    long commands = 0; // menu commands given
    long dialogs = 0;  // inputs given to dialogs and message boxes
    std::vector<std::string> faults;
};

// Writes the sample images into C:\MONKEY, then runs. The editor must not be running yet; it is closed at the end.
Report Run(const Options& options);

const char* ModeName(Mode mode);

// The dialog or message box that the editor behind `frame` waits in, or null when it waits for no answer.
HWND WaitingDialog(HWND frame);

} // namespace monkey
