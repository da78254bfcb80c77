// Program Manager: one window that lists the groups with their items; a double click on an item starts it.
// As the DDE server "PROGMAN" it answers conversations on the topic "PROGMAN" and carries out their
// execute commands, acknowledging each positively exactly when it was carried out.
#include "dde_commands.h"
#include "group_store.h"

#include <win/dos.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kList = 1;
// List lines and the item each stands for (groups have none).
std::vector<progman::Item> g_lines;
// The group that items are added to: the one last created or shown.
std::string g_shown;

bool IsProgman(ATOM atom)
{
    if (!atom)
        return true;
    char name[32] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    return lstrcmpi(name, "PROGMAN") == 0;
}

void Refresh(HWND hwnd)
{
    HWND list = GetDlgItem(hwnd, kList);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    g_lines.clear();
    for (const progman::Group& group : progman::LoadGroups()) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(group.title.c_str()));
        g_lines.push_back({});
        for (const progman::Item& item : group.items) {
            const std::string line = "    " + item.title;
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            g_lines.push_back(item);
        }
    }
}

void StartSelected(HWND hwnd)
{
    const LRESULT index = SendDlgItemMessage(hwnd, kList, LB_GETCURSEL, 0, 0);
    if (index < 0 || std::size_t(index) >= g_lines.size() || g_lines[std::size_t(index)].command.empty())
        return;
    const progman::Item& item = g_lines[std::size_t(index)];
    if (!item.directory.empty())
        DosSetCurrentDirectory(item.directory.c_str());
    WinExec(item.command.c_str(), SW_SHOWNORMAL);
}

LRESULT OnInitiate(HWND hwnd, HWND client, LPARAM lParam)
{
    if (client == hwnd || !IsProgman(LOWORD(lParam)) || !IsProgman(HIWORD(lParam)))
        return 0;
    SendMessage(client, WM_DDE_ACK, hwnd.value(), MAKELPARAM(GlobalAddAtom("PROGMAN"), GlobalAddAtom("PROGMAN")));
    return 0;
}

LRESULT OnExecute(HWND hwnd, HWND client, LPARAM lParam)
{
    const HGLOBAL block(HIWORD(lParam));
    bool done = false;
    if (const char* text = static_cast<const char*>(GlobalLock(block))) {
        std::vector<progman::Command> commands;
        done = progman::ParseCommands(std::string_view(text, strnlen(text, GlobalSize(block))), commands) &&
               progman::Execute(commands, g_shown);
        GlobalUnlock(block);
    }
    Refresh(hwnd);
    PostMessage(client, WM_DDE_ACK, hwnd.value(), MAKELPARAM(done ? 0x8000 : 0, block.value()));
    return 0;
}

LRESULT OnSize(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    MoveWindow(GetDlgItem(hwnd, kList), 0, 0, r.right, r.bottom, TRUE);
    return 0;
}

LRESULT OnCreate(HWND hwnd)
{
    CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0, 0,
                 hwnd, HMENU(kList), HINSTANCE(WORD(GetWindowWord(hwnd, GWW_HINSTANCE))), nullptr);
    Refresh(hwnd);
    return 0;
}

LRESULT ManagerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_SIZE: return OnSize(hwnd);
    case WM_COMMAND:
        if (wParam == kList && HIWORD(lParam) == LBN_DBLCLK)
            StartSelected(hwnd);
        return 0;
    case WM_DDE_INITIATE: return OnInitiate(hwnd, HWND(WORD(wParam)), lParam);
    case WM_DDE_EXECUTE: return OnExecute(hwnd, HWND(WORD(wParam)), lParam);
    case WM_DDE_TERMINATE: PostMessage(HWND(WORD(wParam)), WM_DDE_TERMINATE, hwnd.value(), 0); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

extern "C" int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show)
{
    if (previous) {
        if (HWND running = FindWindow("PROGMAN", nullptr))
            ShowWindow(running, SW_RESTORE);
        return 0;
    }
    WNDCLASS wc{};
    wc.lpfnWndProc = ManagerProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH).value());
    wc.lpszClassName = "PROGMAN";
    if (!RegisterClass(&wc))
        return 0;
    HWND hwnd = CreateWindow("PROGMAN", "Program Manager", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 240,
                             nullptr, nullptr, instance, nullptr);
    if (!hwnd)
        return 0;
    ShowWindow(hwnd, show);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}
