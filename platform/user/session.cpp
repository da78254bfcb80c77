// The desktop as a whole: the host window's title, files dropped from the desktop, beeps and the end of the
// session.
#include "cursors_icons.h"
#include "export_guard.h"
#include "messages.h"

#include "host/host.h"
#include "kernel/paths.h"
#include "win/kernel.h"

#include <cstring>

namespace user {

HWND MainWindow();

namespace {
unsigned beeps = 0;
} // namespace

unsigned BeepCount()
{
    return beeps;
}

void RegisterMdiClientClass();
void RegisterDialogClass();

} // namespace user

// The standard controls live beside the window manager; a platform built without them still links.
namespace controls {
[[gnu::weak]] void RegisterStandardControls();
} // namespace controls

namespace user {

void InstallPaletteHooks();

void RegisterSystemClasses()
{
    InstallPaletteHooks();
    RegisterMdiClientClass();
    RegisterDialogClass();
    if (&controls::RegisterStandardControls != nullptr)
        controls::RegisterStandardControls();
    InstallIdleHandler();
}

// The host window shows the main window's title and its class icon (the application icon without one).
void NotifyMainWindow(HWND hwnd)
{
    host::Host* h = host::Current();
    Window* w = W(hwnd);
    if (!h || !w)
        return;
    h->setTitle(w->text);
    HICON icon = w->cls && w->cls->icon ? w->cls->icon : LoadIcon({}, IDI_APPLICATION);
    if (Picture* p = FindPicture(icon.value()))
        h->setIcon(p->width, p->height, p->pixels, p->transparent);
}

void NotifyTitleChanged(HWND hwnd)
{
    if (hwnd != MainWindow())
        return;
    if (host::Host* h = host::Current())
        if (Window* w = W(hwnd))
            h->setTitle(w->text);
}

} // namespace user

using namespace user;

void MessageBeep(UINT)
{
    ++beeps;
}

BOOL ExitWindows(DWORD, UINT)
{
    return edge::Guarded(
        [&]() -> BOOL {
            std::vector<HWND> list = TopLevelWindows();
            std::vector<HWND> asked;
            for (HWND h : list) {
                if (!IsWindow(h))
                    continue;
                asked.push_back(h);
                if (!SendMessage(h, WM_QUERYENDSESSION, 0, 0)) {
                    for (HWND a : asked)
                        if (IsWindow(a))
                            SendMessage(a, WM_ENDSESSION, FALSE, 0);
                    return FALSE;
                }
            }
            for (HWND a : asked)
                if (IsWindow(a))
                    SendMessage(a, WM_ENDSESSION, TRUE, 0);
            for (HWND a : asked)
                if (IsWindow(a))
                    DestroyWindow(a);
            PostQuitMessage(0);
            return TRUE;
        },
        [] { return FALSE; });
}
