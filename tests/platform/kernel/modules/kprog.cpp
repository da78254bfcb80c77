// A small program for the task tests. It records what it was started with in WIN.INI's [kprog] section
// under its instance's number, registers a window class of its own, then yields `steps` times (its command
// line), counting in a static.
#include <windows.h>

#include <cstdlib>

namespace {
int steps = 0; // a static of this instance only
}

extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show)
{
    char section[16];
    wsprintf(section, "kprog%u", instance.value());
    char text[64];
    wsprintf(text, "%d", previous ? 1 : 0);
    WriteProfileString(section, "previous", text);
    WriteProfileString(section, "line", commandLine);
    wsprintf(text, "%d", show);
    WriteProfileString(section, "show", text);
    wsprintf(text, "%d", GetTaskDS() == instance ? 1 : 0);
    WriteProfileString(section, "ds", text);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = "KPROGWINDOW";
    WriteProfileString(section, "class", RegisterClass(&wc) ? "1" : "0");
    const int wanted = std::atoi(commandLine);
    while (steps < wanted) {
        ++steps;
        wsprintf(text, "%d", steps);
        WriteProfileString(section, "steps", text);
        Yield();
    }
    WriteProfileString(section, "done", "1");
    return 0;
}
