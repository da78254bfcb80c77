// The editor's program-wide state: the handles of the frame and its children, the active document, the bound
// display driver, drag and drop, and the wait cursor. One copy, filled at start-up; every part of the program
// reads it, and each window sets its own handle when it is created.
#pragma once

#include "qivdsp.h"
#include "qivmms.h"

#include <windows.h>

// ---- Handles ----------------------------------------------------------------------------------------------------

extern HINSTANCE hInstance;
extern HWND hwndFrame;     // class qivframe
extern HWND hwndClient;    // the MDI client
extern HWND hwndStatus;    // the status bar; set by the bar on creation
extern HWND hwndToolsBox;  // set by the tools box on creation
extern HWND hwndPalette;   // set by the palette window on creation
extern HWND hwndActiveDoc; // the active document window, 0 when none
extern HACCEL hAccel;      // accelerator table 2
extern HGLOBAL hPrtParam;  // the print parameter record, 0 when there is no default printer

// ---- The display driver -----------------------------------------------------------------------------------------

extern HINSTANCE hDriver;
extern DSP_GETHANDLEPALETTE QIV_DSP_GETHANDLEPALETTE; // entry 2
extern DSP_FHANDLETODISPLAY QIV_DSP_FHANDLETODISPLAY; // entry 10
extern DSP_GETDIBPALETTE QIV_DSP_GETDIBPALETTE;       // entry 4
extern DSP_DIBTODISPLAY QIV_DSP_DIBTODISPLAY;         // entry 5
extern DSP_GETDSPMSSTATUS QIV_DSP_GETDSPMSSTATUS;     // entry 6
extern DSP_SETDSPMSSTATUS QIV_DSP_SETDSPMSSTATUS;     // entry 7
extern DWORD dwPixelsPer64K;                          // band size of the screen class: pixels of one band below 64 KB
extern WORD wScreenDepth;                             // bits per pixel times planes

// Sets the three gamma settings of the bound driver to gamma x 100; nothing when no driver is bound.
void SetDriverGamma(float gamma);

// ---- Drag and drop through the shell library ----------------------------------------------------------------------

extern HINSTANCE hShell; // 0 when drag and drop is off
using PFN_DRAGQUERYFILE = UINT (*)(HDROP drop, UINT index, LPSTR file, UINT size);
using PFN_DRAGFINISH = void (*)(HDROP drop);
using PFN_DRAGACCEPTFILES = void (*)(HWND hwnd, BOOL accept);
extern PFN_DRAGQUERYFILE pfnDragQueryFile;
extern PFN_DRAGFINISH pfnDragFinish;
extern PFN_DRAGACCEPTFILES pfnDragAcceptFiles;

// ---- Flags --------------------------------------------------------------------------------------------------------

extern BOOL fTwainOpen;        // an acquisition session of the TWAIN glue is open
extern BOOL fFrameInactive;    // the frame is not the active top-level window
extern BOOL fPauseMarching;    // a menu is open or a scroll thumb is dragged: the frame timer rests
extern char szProgramDir[128]; // the program's folder with its trailing backslash; set by ReadSettings

// ---- Helpers ------------------------------------------------------------------------------------------------------

// Loads string id of the program into one shared 256-byte buffer and returns it; an empty string when the
// string does not exist. The next call overwrites the buffer.
LPSTR LoadResString(WORD id);

// The hourglass for the length of a command; nests, and the outermost restores the cursor it replaced.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
void BeginWaitCursor();
void EndWaitCursor();

// The frame timer (id 1, 700 ms): tools-box ticks and the marching ants of the active document's selection.
BOOL StartFrameTimer();
void StopFrameTimer();
void FrameTimerTick();

// The shutter hot key around the full-screen view: 0 suspends it, 1 resumes it. No hot-key library is bound,
// so both answer 0.
int SuspendHotKey(int resume);
