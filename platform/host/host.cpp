// The host in use, and what the window manager tells it: the main window's title and icon.
#include "host/host.h"

#include "gdi/surface.h"
#include "kernel/host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {
namespace {

std::unique_ptr<Host>& Slot()
{
    static std::unique_ptr<Host> host;
    return host;
}

} // namespace

Host* Current()
{
    return Slot().get();
}

void Install(std::unique_ptr<Host> host)
{
    Slot() = std::move(host);
}

DWORD Now()
{
    Host* h = Current();
    return h ? h->now() : 0;
}

// PICTORIX_SCREEN: WIDTHxHEIGHTxDEPTH.
bool ParseScreen(const char* text, int& width, int& height, int& depth)
{
    if (!text || !*text)
        return false;
    int w = 0, h = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text, "%dx%dx%d%c", &w, &h, &d, &tail) != 3)
        return false;
    if (w < 1 || h < 1 || w > 32767 || h > 32767 || (d != 1 && d != 4 && d != 8 && d != 24))
        return false;
    width = w;
    height = h;
    depth = d;
    return true;
}

void EnsureHost()
{
    if (Current())
        return;
    int width = 1024, height = 768, depth = 24;
    if (const char* screen = std::getenv("PICTORIX_SCREEN"); screen && *screen) {
        if (!ParseScreen(screen, width, height, depth))
            std::fprintf(stderr, "pictorix: PICTORIX_SCREEN \"%s\" is not WIDTHxHEIGHTxDEPTH; using 1024x768x24\n",
                         screen);
    }
    InstallHeadless(width, height, depth);
}

namespace {

bool Start(win::HostKind kind)
{
    win::ScreenSetting screen = win::RequestedScreen();
    int depth = screen.depth ? screen.depth : 24;
    if (kind == win::HostKind::Display) {
        // Qt keeps the arguments for the life of the application.
        static int argc = 1;
        static char name[] = "pictorix";
        static char* argv[] = {name, nullptr};
        if (!InstallQt(argc, argv, screen.width, screen.height, depth)) {
            std::fprintf(stderr, "pictorix: cannot open the display\n");
            return false;
        }
        return true;
    }
    if (!Current())
        InstallHeadless(screen.width ? screen.width : 1024, screen.height ? screen.height : 768, depth);
    return true;
}

void Stop() {}

// The kernel starts the host that StartPlatform asks for, and takes its clock for GetTickCount.
[[maybe_unused]] const bool registered = [] {
    win::kernel::RegisterHost({&Start, &Stop, [] { return Now(); }});
    return true;
}();

} // namespace

} // namespace host
