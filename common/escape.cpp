// Escape polling during long operations.
#include "qivmisc.h"

namespace {

BOOL CheckEscape(UINT flags)
{
    MSG msg{};
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE | flags)) {
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            return TRUE;
        DispatchMessage(&msg);
    }
    return FALSE;
}

} // namespace

extern "C" BOOL QIV_MISC_CHECKESCPRESS()
{
    return CheckEscape(0);
}

extern "C" BOOL QIV_MISC_CHECKESCPRESSNOYIELD()
{
    return CheckEscape(PM_NOYIELD);
}

extern "C" BOOL QIV_MISC_PEEKESC()
{
    MSG msg{};
    while (PeekMessage(&msg, HWND{}, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        if (msg.wParam == VK_ESCAPE)
            return TRUE;
    return FALSE;
}

extern "C" BOOL QIV_MISC_WAITESCPRESS(BOOL anyMessage)
{
    const UINT first = anyMessage ? 0 : WM_KEYDOWN, last = anyMessage ? 0 : WM_KEYDOWN;
    MSG msg{};
    for (;;) {
        if (PeekMessage(&msg, HWND{}, first, last, PM_REMOVE | PM_NOYIELD)) {
            if (msg.message == WM_PAINT || msg.message == WM_PAINTICON)
                DispatchMessage(&msg); // a paint stays queued until its window or icon has painted
            else if (msg.wParam == VK_ESCAPE)
                return TRUE;
        } else {
            // Nothing waiting: let the host deliver input without dispatching anything.
            WaitMessage();
        }
    }
}
