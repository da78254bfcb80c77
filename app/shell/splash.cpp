// The splash picture shown at start-up and by About: a borderless document window of its own in the middle of
// the MDI client, closed by the first key or click.
#include "commands.h"
#include "document.h"
#include "program.h"
#include "status_bar.h"

#include "qformat.h"
#include "qivmisc.h"

#include <cstring>

namespace {

// Shows a picture in a temporary MDI child and holds the caller in a message loop of its own until
// a key or mouse button is pressed. The window class lives only as long as one call, so each exit
// after registration unregisters it. QIVLOGOPROC alters a few messages and leaves the rest to the
// document window procedure.
constexpr char kLogoClass[] = "QIVLOGO";

void ShowReady()
{
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, IDS_READY);
}

void Centre(HWND hwnd)
{
    RECT area, r;
    GetClientRect(GetParent(hwnd), &area);
    GetWindowRect(hwnd, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The size is kept; a 320 x 200 window in an 800 x 600 client goes to 240, 200.
    SetWindowPos(hwnd, HWND{}, (area.right - w) / 2, (area.bottom - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW);
}

} // namespace

extern "C" LRESULT QIVLOGOPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Replaces the style the MDI client gave the window, leaving a plain bordered child.
    case WM_NCCREATE: SetWindowLong(hwnd, GWL_STYLE, WS_CHILD | WS_BORDER); break;
    case WM_CLOSE: ReleaseCapture(); break;
    case WM_ERASEBKGND: return 1;
    default:
        if (message >= WM_MOUSEFIRST && message <= 0x209)
            return 0;
        break;
    }
    const LRESULT result = QIVMDICHILDWNDPROC(hwnd, message, wParam, lParam);
    // Centring waits until the document procedure has handled creation and accepted it.
    if (message == WM_CREATE && result == 0)
        Centre(hwnd);
    return result;
}

BOOL ShowSplash(LPCSTR picture)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = QIVLOGOPROC;
    wc.cbWndExtra = DOC_EXTRABYTES;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursor(HINSTANCE{}, IDC_ARROW);
    wc.hbrBackground = HBRUSH(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = kLogoClass;
    // Registration fails while the class exists, so a nested call returns here.
    if (!RegisterClass(&wc))
        return FALSE;
    char path[128];
    MHANDLE image = 0;
    if (picture && std::strlen(picture) < sizeof path) {
        lstrcpyn(path, picture, sizeof path);
        if (QIV_FMT_ISFILESUPPORTED(path))
            image = QIV_FMT_LOADFILE(path, hwndStatus);
    }
    if (!image || IsFailure(image) || image == MMS_NOIMAGE) {
        ShowReady();
        UnregisterClass(kLogoClass, hInstance);
        return FALSE;
    }
    MDICREATESTRUCT mdi{};
    mdi.szClass = kLogoClass;
    mdi.szTitle = "";
    mdi.hOwner = hInstance;
    mdi.x = mdi.y = mdi.cx = mdi.cy = CW_USEDEFAULT;
    mdi.lParam = LPARAM(image);
    const HWND splash = HWND(SendMessage(hwndClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mdi)));
    if (!splash) {
        // No window took the image over, so it is freed here.
        QIV_MMS_FREEIMG(image);
        ShowReady();
        UnregisterClass(kLogoClass, hInstance);
        return FALSE;
    }
    // The loader's progress text is over; the splash waits with the bar ready.
    ShowReady();
    // With the capture set, clicks on the frame's caption or menu also arrive as the client-area
    // messages tested below.
    SetCapture(hwndClient);
    MSG msg;
    for (;;) {
        if (!GetMessage(&msg, HWND{}, 0, 0)) {
            // The program is ending: the main loop must see the quit too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // The closing key or click is not dispatched, so it triggers nothing else.
        if (msg.message == WM_KEYDOWN || msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)
            break;
        DispatchMessage(&msg);
    }
    if (IsWindow(splash))
        SendMessage(splash, WM_CLOSE, 0, 0);
    UnregisterClass(kLogoClass, hInstance);
    ShowReady();
    return TRUE;
}
