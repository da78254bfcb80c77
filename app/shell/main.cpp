// The editor's entry: hands a second start to the running one, checks that it may run, binds the display
// driver of the screen, registers the window classes, makes the frame, reads the settings, opens the file of
// the command line (or shows the start-up picture) and runs the message loop.
#include "commands.h"
#include "frame.h"
#include "neighbours.h"
#include "program.h"
#include "settings.h"
#include "startup.h"
#include "status_bar.h"

#include "qivmisc.h"

#include <windows.h>

#include <cstring>

namespace {

// The first word: leading blanks skipped, cut at the next blank.
void FirstWord(LPCSTR line, char* word, std::size_t size)
{
    word[0] = '\0';
    while (*line == ' ' || *line == '\t')
        ++line;
    std::size_t n = 0;
    while (line[n] && line[n] != ' ' && line[n] != '\t')
        ++n;
    if (n < size) { // a name too long for the buffer opens nothing rather than a cut name
        std::memcpy(word, line, n);
        word[n] = '\0';
    }
}

// A minimised frame needs a separate restore, since raising its window leaves it an icon. It is
// shown without activation and painted at once.
void BringToTop(HWND frame)
{
    BringWindowToTop(frame);
    if (IsIconic(frame)) {
        ShowWindow(frame, SW_SHOWNOACTIVATE);
        UpdateWindow(frame);
    }
}

} // namespace

// Tries three readings in turn: text in quotes, the whole trimmed line as one file name, then its
// first word. The second makes an unquoted name with blanks work, as in C:\MY PICS\A.BMP, provided
// the file exists. A name that doesn't fit the buffer leaves file empty.
void CommandLineFile(LPCSTR commandLine, char* file, std::size_t size)
{
    file[0] = '\0';
    if (!commandLine || size == 0)
        return;
    while (*commandLine == ' ' || *commandLine == '\t')
        ++commandLine;
    std::size_t n = std::strlen(commandLine);
    while (n > 0 && (commandLine[n - 1] == ' ' || commandLine[n - 1] == '\t'))
        --n;
    if (n == 0)
        return;
    if (commandLine[0] == '"') {
        const char* end = std::strchr(commandLine + 1, '"');
        // For "A.BMP" x the closing quote is at offset 6, so the length is 6 - 0 - 1 = 5. Without
        // a closing quote, everything after the opening one is the name.
        const std::size_t length = end ? static_cast<std::size_t>(end - commandLine - 1) : n - 1;
        if (length < size) {
            std::memcpy(file, commandLine + 1, length);
            file[length] = '\0';
        }
        return;
    }
    if (n < size) {
        std::memcpy(file, commandLine, n);
        file[n] = '\0';
        if (QIV_MISC_FILEEXISTS(file))
            return;
    }
    FirstWord(commandLine, file, size);
}

// Matches on the window class alone, so a frame is found whatever its title says at the moment.
HWND FindRunningFrame()
{
    const HWND frame = FindWindow(FRAME_CLASS, nullptr);
    if (frame)
        BringToTop(frame);
    return frame;
}

void HandToRunningInstance(LPCSTR commandLine)
{
    // The title needs its own copy because LoadResString returns one shared buffer that its next
    // call overwrites.
    char title[64];
    lstrcpyn(title, LoadResString(IDS_APPNAME), sizeof title);
    const HWND frame = FindWindow(FRAME_CLASS, title);
    if (!frame)
        return;
    BringToTop(frame);
    // This buffer is local, so the name has to go by SendMessage, which returns only after the
    // frame has handled it. A posted message would outlive the buffer.
    char file[128];
    CommandLineFile(commandLine, file, sizeof file);
    if (file[0])
        SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(file));
}

// Versions 1.56 and 1.11 are the oldest that the program works with.
constexpr WORD kMinorBefore156 = 55, kMinorBefore111 = 10;

// GetModuleHandle finds only modules that are already loaded and loads none itself. A library that
// is absent therefore fails the check just like one that is too old.
bool CheckLibraryVersions()
{
    struct Required {
        const char* module;
        WORD minorAbove; // major 1 needs a minor above this; any major above 1 passes
    };
    static constexpr Required kRequired[] = {
        {"QIVMISC", kMinorBefore156}, {"QIVMMS", kMinorBefore156},  {"QFORMAT", kMinorBefore156},
        {"QIVCVT", kMinorBefore156},  {"QIVCAP", kMinorBefore156},  {"QIVSEL", kMinorBefore111},
        {"QIVDLG", kMinorBefore111},  {"QIVJPEG", kMinorBefore156}, {"QIVPRT", kMinorBefore156},
    };
    for (const Required& library : kRequired) {
        const HMODULE module = GetModuleHandle(library.module);
        if (!module || !VersionAtLeast(QIV_MISC_GETINSTANCEVERSION(module), library.minorAbove))
            return false;
    }
    return true;
}

// The major number is in the high word and the minor in the low one. With minorAbove 55,
// 0x00010038 (1.56) passes, 0x00010037 (1.55) fails and 2.0 passes whatever its minor.
bool VersionAtLeast(DWORD version, WORD minorAbove)
{
    const WORD major = HIWORD(version);
    const WORD minor = LOWORD(version);
    return major > 1 || (major == 1 && minor > minorAbove);
}

const char* DriverForDepth(int depth)
{
    switch (depth) {
    case 8: return "QIVD256.DLL";
    case 1: return "QIVDMONO.DLL";
    case 4: return "QIVD16.DLL";
    default: return "QIVD16M.DLL";
    }
}

// Pixels that fit in 65536 bytes. At 4 bits two share a byte, giving 131072; at 1 bit eight do,
// giving 524288; at three bytes each it is 65536 / 3 = 21845, or 0x5555.
DWORD PixelsPer64K(int depth)
{
    switch (depth) {
    case 8: return 0x10000;
    case 4: return 0x20000;
    case 1: return 0x80000;
    default: return 0x5555; // three bytes a pixel
    }
}

BindResult BindDisplayDriver()
{
    const HDC ic = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    // Planar screens spread a pixel over planes, so both values count: 1 bit on 4 planes is depth
    // 4.
    const int depth = GetDeviceCaps(ic, BITSPIXEL) * GetDeviceCaps(ic, PLANES);
    DeleteDC(ic);
    wScreenDepth = static_cast<WORD>(depth);
    dwPixelsPer64K = PixelsPer64K(depth);
    const HINSTANCE driver = LoadLibrary(DriverForDepth(depth));
    // A failed LoadLibrary returns an error code below HINSTANCE_ERROR instead of zero. hDriver is
    // set only after this test, so ReleaseLibraries never frees an error code.
    if (driver.value() < HINSTANCE_ERROR)
        return BindResult::NotLoaded;
    hDriver = driver;
    QIV_DSP_GETHANDLEPALETTE =
        reinterpret_cast<DSP_GETHANDLEPALETTE>(GetProcAddress(driver, MAKEINTRESOURCE(DSP_ORD_GETHANDLEPALETTE)));
    QIV_DSP_FHANDLETODISPLAY =
        reinterpret_cast<DSP_FHANDLETODISPLAY>(GetProcAddress(driver, MAKEINTRESOURCE(DSP_ORD_FHANDLETODISPLAY)));
    QIV_DSP_GETDIBPALETTE =
        reinterpret_cast<DSP_GETDIBPALETTE>(GetProcAddress(driver, MAKEINTRESOURCE(DSP_ORD_GETDIBPALETTE)));
    QIV_DSP_DIBTODISPLAY =
        reinterpret_cast<DSP_DIBTODISPLAY>(GetProcAddress(driver, MAKEINTRESOURCE(DSP_ORD_DIBTODISPLAY)));
    QIV_DSP_GETDSPMSSTATUS =
        reinterpret_cast<DSP_GETDSPMSSTATUS>(GetProcAddress(driver, MAKEINTRESOURCE(DSP_ORD_GETDSPMSSTATUS)));
    QIV_DSP_SETDSPMSSTATUS =
        reinterpret_cast<DSP_SETDSPMSSTATUS>(GetProcAddress(driver, MAKEINTRESOURCE(DSP_ORD_SETDSPMSSTATUS)));
    if (!VersionAtLeast(QIV_MISC_GETINSTANCEVERSION(driver), kMinorBefore156)) {
        FreeLibrary(driver);
        hDriver = {};
        return BindResult::TooOld;
    }
    return BindResult::Bound;
}

// Drag and drop is optional: without the shell library, or with one of its three functions absent,
// the program runs on with all three pointers null and hShell unset.
void BindDragAndDrop()
{
    if (!QIV_MISC_FILEEXISTS("SHELL.DLL") && !GetModuleHandle("SHELL"))
        return;
    const HINSTANCE shell = LoadLibrary("SHELL.DLL");
    if (shell.value() < HINSTANCE_ERROR)
        return;
    pfnDragQueryFile = reinterpret_cast<PFN_DRAGQUERYFILE>(GetProcAddress(shell, "DragQueryFile"));
    pfnDragFinish = reinterpret_cast<PFN_DRAGFINISH>(GetProcAddress(shell, "DragFinish"));
    pfnDragAcceptFiles = reinterpret_cast<PFN_DRAGACCEPTFILES>(GetProcAddress(shell, "DragAcceptFiles"));
    if (!pfnDragQueryFile || !pfnDragFinish || !pfnDragAcceptFiles) {
        FreeLibrary(shell);
        pfnDragQueryFile = nullptr;
        pfnDragFinish = nullptr;
        pfnDragAcceptFiles = nullptr;
        return;
    }
    hShell = shell;
    // Only windows that exist by now are registered for drops, so this must run after the frame
    // and its children are made.
    for (HWND window : {hwndFrame, hwndClient, hwndPalette, hwndToolsBox})
        if (window)
            pfnDragAcceptFiles(window, TRUE);
}

// Each message goes to the first taker: an open acquisition, then the MDI system keys such as
// Ctrl+F4, then the frame's accelerators. What one of them takes must not be dispatched again. The
// window handles are tested on each pass because they can become null while the loop runs.
void RunMessageLoop()
{
    MSG msg;
    while (GetMessage(&msg, HWND{}, 0, 0)) {
        if (fTwainOpen && TwainProcessMessage(&msg))
            continue;
        if (hwndClient && TranslateMDISysAccel(hwndClient, &msg))
            continue;
        if (hwndFrame && TranslateAccelerator(hwndFrame, hAccel, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Clearing each handle after freeing it makes a second call harmless.
void ReleaseLibraries()
{
    if (hShell) {
        FreeLibrary(hShell);
        hShell = {};
    }
    if (hDriver) {
        FreeLibrary(hDriver);
        hDriver = {};
    }
}

// The order matters: the checks that can end the start come before any window exists, and the
// display driver is bound before the frame is made. The early exits after the binding release the
// driver again.
extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int /*show*/)
{
    hInstance = instance;
    if (previous) {
        HandToRunningInstance(commandLine);
        return 0;
    }
    // Catches a running frame even when no previous instance was passed. This path only raises it
    // and drops the command line.
    if (FindRunningFrame())
        return 0;
    const DWORD flags = GetWinFlags();
    if (!(flags & (WF_STANDARD | WF_ENHANCED))) {
        _QIV_MISC_MPERROR(IDS_REALMODE);
        return 0;
    }
    if (!QIV_MISC_CHECKWINDOWSLANGUAGE())
        return 0;
    if (!CheckLibraryVersions()) {
        _QIV_MISC_MPERROR(IDS_OLDDLLS);
        return 0;
    }
    switch (BindDisplayDriver()) {
    case BindResult::NotLoaded: return 0;
    case BindResult::TooOld: _QIV_MISC_MPERROR(IDS_OLDDLLS); return 0;
    case BindResult::Bound: break;
    }
    if (!RegisterWindowClasses() || !CreateFrame()) {
        ReleaseLibraries();
        return 0;
    }
    StartServices();

    char file[128];
    CommandLineFile(commandLine, file, sizeof file);
    OpenFileOrSplash(file);

    // The frame may already be gone: it can be closed while the splash waits for a key.
    if (IsWindow(hwndFrame) && !StartFrameTimer())
        _QIV_MISC_MPERROR(IDS_NOTIMERS);
    BindDragAndDrop();
    RunMessageLoop();
    ReleaseLibraries();
    return 0;
}
