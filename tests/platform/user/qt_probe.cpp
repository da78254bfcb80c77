// A small program on the desktop host, worked from outside by tests/platform/user/qt_host_test.sh through a
// virtual X display: it reports on standard output what it receives.
#include <win/gdi.h>
#include <win/kernel.h>
#include <win/module.h>
#include <win/user.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Turns window messages into lines on standard output and acts on a few function keys. The entry
// point starts the display platform, makes one window and pumps messages into its window
// procedure, which prints input and size changes and runs the clipboard, size or busy routine from
// inside the key message. Those routines therefore hold up the main loop until they return.
void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Paints the client area and then works on like a long operation: it looks at its queue without ever waiting,
// until F6 comes.
void PaintAndStayBusy(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    ReleaseDC(hwnd, dc);
    Say("busy");
    // Keys dispatched here skip TranslateMessage, so typing while busy yields no "char" lines. A
    // second F5 is dispatched too and nests another such loop, which needs its own F6.
    for (;;) {
        MSG msg;
        if (!PeekMessage(&msg, {}, 0, 0, PM_REMOVE))
            continue;
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_F6)
            break;
        DispatchMessage(&msg);
    }
    // The red was drawn outside WM_PAINT; invalidating with erase lets the class background
    // replace it.
    InvalidateRect(hwnd, nullptr, TRUE);
    Say("idle");
}

void CopyText(HWND hwnd, const char* text)
{
    if (!OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // Counts the terminating null that CF_TEXT requires: the 13 characters of "pictorix text" take
    // 14 bytes.
    const std::size_t bytes = std::strlen(text) + 1;
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes));
    std::memcpy(GlobalLock(data), text, bytes);
    GlobalUnlock(data);
    // On success the clipboard owns the memory, so it must be unlocked before this and not freed
    // afterwards.
    SetClipboardData(CF_TEXT, data);
    CloseClipboard();
}

void PasteText(HWND hwnd)
{
    if (!OpenClipboard(hwnd))
        return;
    // The handle stays the clipboard's: the text is read before CloseClipboard and never freed
    // here.
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* text = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
    Say(std::string("paste ") + (text ? text : "(none)"));
    if (text)
        GlobalUnlock(data);
    CloseClipboard();
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CHAR: Say(std::string("char ") + static_cast<char>(wParam)); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F2)
            CopyText(hwnd, "pictorix text");
        if (wParam == VK_F3)
            PasteText(hwnd);
        if (wParam == VK_F5)
            PaintAndStayBusy(hwnd);
        if (wParam == VK_F4) {
            RECT r;
            GetClientRect(hwnd, &r);
            Say("client " + std::to_string(r.right) + "x" + std::to_string(r.bottom));
        }
        return 0;
    case WM_LBUTTONDOWN:
        // The low word is x and the high word y, so 0x0014000A prints "click 10,20".
        Say("click " + std::to_string(LOWORD(static_cast<DWORD>(lParam))) + "," +
            std::to_string(HIWORD(static_cast<DWORD>(lParam))));
        return 0;
    case WM_LBUTTONDBLCLK:
        Say("double " + std::to_string(LOWORD(static_cast<DWORD>(lParam))) + "," +
            std::to_string(HIWORD(static_cast<DWORD>(lParam))));
        return 0;
    case WM_SIZE:
        Say("size " + std::to_string(LOWORD(static_cast<DWORD>(lParam))) + "x" +
            std::to_string(HIWORD(static_cast<DWORD>(lParam))));
        break;
    case WM_CLOSE:
        Say("close");
        // Sends WM_DESTROY, whose quit message ends the loop in main.
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

int main()
{
    if (!win::StartPlatform({.host = win::HostKind::Display})) {
        Say("no display");
        return 2;
    }
    WNDCLASS wc{};
    // Without this style the second press of a double click would arrive as another
    // WM_LBUTTONDOWN.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Proc;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.hCursor = LoadCursor({}, IDC_ARROW);
    wc.lpszClassName = "probe";
    RegisterClass(&wc);
    HWND main =
        CreateWindow("probe", "Probe", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, {}, {}, {}, nullptr);
    ShowWindow(main, SW_SHOWNORMAL);
    UpdateWindow(main);
    Say("ready");
    MSG msg;
    while (GetMessage(&msg, {}, 0, 0)) {
        // Produces the WM_CHAR messages behind the "char" lines.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Say("quit");
    win::StopPlatform();
    return 0;
}
