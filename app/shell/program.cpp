// The program-wide state, the shared string buffer, the wait cursor, the frame timer and the hot-key hook.
#include "program.h"

#include "frame.h"
#include "qivmisc.h"
#include "qivsel.h"

HINSTANCE hInstance;
HWND hwndFrame;
HWND hwndClient;
HWND hwndStatus;
HWND hwndToolsBox;
HWND hwndPalette;
HWND hwndActiveDoc;
HACCEL hAccel;
HGLOBAL hPrtParam;

HINSTANCE hDriver;
DSP_GETHANDLEPALETTE QIV_DSP_GETHANDLEPALETTE;
DSP_FHANDLETODISPLAY QIV_DSP_FHANDLETODISPLAY;
DSP_GETDIBPALETTE QIV_DSP_GETDIBPALETTE;
DSP_DIBTODISPLAY QIV_DSP_DIBTODISPLAY;
DSP_GETDSPMSSTATUS QIV_DSP_GETDSPMSSTATUS;
DSP_SETDSPMSSTATUS QIV_DSP_SETDSPMSSTATUS;
DWORD dwPixelsPer64K;
WORD wScreenDepth;

HINSTANCE hShell;
PFN_DRAGQUERYFILE pfnDragQueryFile;
PFN_DRAGFINISH pfnDragFinish;
PFN_DRAGACCEPTFILES pfnDragAcceptFiles;

BOOL fTwainOpen;
BOOL fFrameInactive;
BOOL fPauseMarching;
char szProgramDir[128];

namespace {

char stringBuffer[256];

// The shutter hot-key library: nothing binds it, so the handle stays 0 and every request does nothing.
struct HotKeyHook {
    HINSTANCE library{};
    DWORD (*changeHotKey)(WORD key) = nullptr;
    int suspendCount = 0;
    WORD savedKey = 0; // low byte the virtual key, high byte the modifiers
} hotKey;

bool HotKeyBound()
{
    return hotKey.library.value() > HINSTANCE_ERROR && hotKey.changeHotKey != nullptr;
}

} // namespace

void SetDriverGamma(float gamma)
{
    if (!QIV_DSP_SETDSPMSSTATUS)
        return;
    const int value = static_cast<int>(gamma * 100.0f);
    for (int status : {DSP_STATUS_GAMMARED, DSP_STATUS_GAMMAGREEN, DSP_STATUS_GAMMABLUE})
        QIV_DSP_SETDSPMSSTATUS(status, value);
}

LPSTR LoadResString(WORD id)
{
    if (LoadString(hInstance, id, stringBuffer, sizeof stringBuffer) <= 0)
        stringBuffer[0] = '\0';
    return stringBuffer;
}

void BeginWaitCursor()
{
    QIV_MISC_CURSORWAIT();
}

void EndWaitCursor()
{
    QIV_MISC_CURSORENDWAIT();
}

WaitCursor::WaitCursor()
{
    BeginWaitCursor();
}

WaitCursor::~WaitCursor()
{
    EndWaitCursor();
}

BOOL StartFrameTimer()
{
    return SetTimer(hwndFrame, FRAME_TIMER_ID, FRAME_TIMER_MS, nullptr) != 0;
}

void StopFrameTimer()
{
    KillTimer(hwndFrame, FRAME_TIMER_ID);
}

void FrameTimerTick()
{
    // Input first: the ants only march while nothing waits for the frame.
    MSG waiting;
    if (PeekMessage(&waiting, hwndFrame, 0, 0, PM_NOREMOVE))
        return;
    if (!fPauseMarching && hwndToolsBox)
        SendMessage(hwndToolsBox, WM_TIMER, 0, 0);
    if (hwndActiveDoc && !IsIconic(hwndActiveDoc) && !fPauseMarching && !fFrameInactive)
        QIV_SEL_SELECTTIMER(hwndActiveDoc, 0);
}

int SuspendHotKey(int resume)
{
    if (resume == 0) {
        const int before = hotKey.suspendCount--;
        if (before == 0 && HotKeyBound()) {
            hotKey.savedKey = LOWORD(hotKey.changeHotKey(0));
            return 1;
        }
        return 0;
    }
    if (++hotKey.suspendCount == 0 && HotKeyBound()) {
        hotKey.changeHotKey(hotKey.savedKey);
        return 1;
    }
    return 0;
}
