// The window classes of the program, the frame's creation, and the services started once the frame stands.
#include "startup.h"

#include "commands.h"
#include "document.h"
#include "frame.h"
#include "neighbours.h"
#include "palette_window.h"
#include "program.h"
#include "settings.h"
#include "status_bar.h"
#include "toolbox.h"
#include "tools.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

// One row of the table in RegisterWindowClasses; the order of the fields is the order of the
// values in each row there.
struct ClassSpec {
    const char* name;
    WNDPROC proc;
    UINT style;
    int extraBytes;
    int background; // COLOR_* + 1, a stock brush below 0 (-1 white), 0 none
    enum class Icon { None, Program, System } icon;
};

// Turns the table's code into what WNDCLASS expects. Windows takes a system colour index plus one
// in place of a brush handle, so COLOR_BTNFACE + 1 passes through as a number and 0 stays free to
// mean no background brush.
HBRUSH Background(int kind)
{
    if (kind == -1)
        return HBRUSH(static_cast<WORD>(GetStockObject(WHITE_BRUSH).value()));
    if (kind > 0)
        return HBRUSH(static_cast<WORD>(kind));
    return HBRUSH{};
}

// The menu bar the frame starts with: the full one, or the short one with PICTORIX_MENU=short.
WORD MenuResource()
{
    const char* choice = std::getenv("PICTORIX_MENU");
    // The comparison ignores case, and an unset variable or any other value gives the full menu.
    return choice && lstrcmpi(choice, "short") == 0 ? IDR_MENU : IDR_MENU_FULL;
}

} // namespace

bool RegisterWindowClasses()
{
    const ClassSpec classes[] = {
        {FRAME_CLASS, QIVFRAMEWNDPROC, 0, 0, 0, ClassSpec::Icon::Program},
        // A class icon makes a minimised document get WM_PAINTICON, where it draws its miniature.
        {DOC_CLASS, QIVMDICHILDWNDPROC, 0, DOC_EXTRABYTES, -1, ClassSpec::Icon::System},
        {PANE_CLASS, PAINTWNDPROC, CS_DBLCLKS, PANE_EXTRABYTES, -1, ClassSpec::Icon::None},
        {STATUSBAR_CLASS, STATUSBARWNDPROC, 0, 0, COLOR_BTNFACE + 1, ClassSpec::Icon::None},
        {CURPOS_CLASS, CURPOSWNDPROC, 0, 0, COLOR_BTNFACE + 1, ClassSpec::Icon::None},
        {TOOLSBOX_CLASS, TOOLSBOXWNDPROC, CS_DBLCLKS, 0, COLOR_BTNFACE + 1, ClassSpec::Icon::None},
        {PALETTE_CLASS, PALETTEWNDPROC, CS_DBLCLKS, 0, COLOR_BTNFACE + 1, ClassSpec::Icon::None},
    };
    // Stops at the first class that fails; the ones before it stay registered until
    // UnregisterWindowClasses runs.
    for (const ClassSpec& entry : classes) {
        // Zeroed anew for each class, so Icon::None leaves hIcon null and no icon carries over
        // from the row before.
        WNDCLASS wc{};
        wc.style = entry.style;
        wc.lpfnWndProc = entry.proc;
        wc.cbWndExtra = entry.extraBytes;
        wc.hInstance = hInstance;
        if (entry.icon == ClassSpec::Icon::Program)
            wc.hIcon = LoadIcon(hInstance, MAKEINTRESOURCE(IDR_ICON));
        else if (entry.icon == ClassSpec::Icon::System)
            wc.hIcon = LoadIcon(HINSTANCE{}, IDI_APPLICATION);
        wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
        wc.hbrBackground = Background(entry.background);
        wc.lpszClassName = entry.name;
        if (!RegisterClass(&wc))
            return false;
    }
    return true;
}

// Call this once the program's windows are gone: Windows refuses to unregister a class that still
// has a window.
void UnregisterWindowClasses()
{
    for (const char* name :
         {FRAME_CLASS, DOC_CLASS, PANE_CLASS, TOOLSBOX_CLASS, PALETTE_CLASS, STATUSBAR_CLASS, CURPOS_CLASS})
        UnregisterClass(name, hInstance);
}

bool CreateFrame()
{
    char title[64];
    lstrcpyn(title, LoadResString(IDS_APPNAME), sizeof title);
    const HMENU menu = LoadMenu(hInstance, MAKEINTRESOURCE(MenuResource()));
    const HWND frame = CreateWindow(FRAME_CLASS, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 2, 2, CW_USEDEFAULT,
                                    CW_USEDEFAULT, HWND{}, menu, hInstance, nullptr);
    // Nothing here sets hwndClient, so it must be set by the time CreateWindow returns; a frame
    // without its MDI client is destroyed again.
    if (!frame || !hwndClient) {
        if (frame)
            DestroyWindow(frame);
        return false;
    }
    // Loaded before the frame is shown, so a failure here never puts a window on the screen.
    hAccel = LoadAccelerators(hInstance, MAKEINTRESOURCE(IDR_ACCEL));
    if (!hAccel) {
        DestroyWindow(frame);
        return false;
    }
    ShowWindow(frame, SW_SHOWNORMAL);
    UpdateWindow(frame);
    // The airbrush's pattern comes with the settings; the tool state owns it.
    if (const HBITMAP airbrush = ReadSettings(frame)) {
        // The bitmap being replaced is deleted first, as the tool state holds the only handle kept
        // here. Without a new one the old pattern stays.
        if (toolState.hbmAirbrush)
            DeleteObject(toolState.hbmAirbrush);
        toolState.hbmAirbrush = airbrush;
    }
    return true;
}

void StartServices()
{
    SetUpDefaultPrinter();
    CreateRulerFonts(TRUE);
}

void OpenFileOrSplash(LPCSTR file)
{
    // An empty string means no file; the pointer itself must not be null.
    if (file[0]) {
        SendMessage(hwndFrame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(file));
        return;
    }
    ShowSplash(StartupPicture());
}

// The result points to a static buffer that each call fills again, so callers must not free it.
// The name is appended directly, so szProgramDir has to end in a path separator.
LPCSTR StartupPicture()
{
    static char path[160];
    lstrcpyn(path, szProgramDir, sizeof path);
    lstrcat(path, STARTUP_PICTURE);
    return path;
}
