// The Program Manager group: a hidden client window holds a DDE conversation with Program Manager and
// sends it the execute commands that create the group and add one item for each "[PM Info]" row.
#include "installer_steps.h"
#include "pm_group.h"

#include <cstdint>
#include <cstring>

namespace setup {
namespace {

// Runs a DDE conversation through a client window whose extra word holds the server's handle, zero
// meaning no conversation. Creating the window starts the conversation, Execute sends it one
// command at a time, and destroying it ends the conversation. MakeGroup drives this order and
// AddGroup supplies the commands. Each execute waits for its answer, so a command is finished or
// given up before the next one starts.
constexpr UINT WM_EXECUTE = WM_USER;
constexpr int kServerWord = 0;

HWND Server(HWND client)
{
    return HWND(GetWindowWord(client, kServerWord));
}

void Forget(HWND client)
{
    SetWindowWord(client, kServerWord, 0);
}

void Initiate(HWND client, ATOM app, ATOM topic)
{
    // Sent and not posted, so a server's acknowledgement reaches OnAck before this call returns
    // and OnCreate can test Server right after it.
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.value(), MAKELPARAM(app, topic));
}

LRESULT OnCreate(HWND client, const CREATESTRUCT* create)
{
    const DWORD atoms = DWORD(reinterpret_cast<std::uintptr_t>(create->lpCreateParams));
    // Unpacks what MakeGroup packed: the application atom in the low word, the topic in the high
    // word.
    const ATOM app = LOWORD(atoms), topic = HIWORD(atoms);
    Initiate(client, app, topic);
    // Nobody answered, so the program named by the application atom is started and asked once
    // more.
    if (!Server(client)) {
        char program[64] = {};
        GlobalGetAtomName(app, program, sizeof program);
        WinExec(program, SW_RESTORE);
        Initiate(client, app, topic);
    }
    // Returning -1 makes CreateWindow fail, so MakeGroup gets a null handle when there is no
    // server.
    return Server(client) ? 0 : -1;
}

LRESULT OnAck(HWND client, HWND sender)
{
    // The first server to answer is kept; any other one that answers the broadcast is told to end
    // its conversation.
    if (!Server(client))
        SetWindowWord(client, kServerWord, sender.value());
    else if (sender != Server(client))
        PostMessage(sender, WM_DDE_TERMINATE, client.value(), 0);
    return 0;
}

// Posts the command and waits for its acknowledgement; the wait also ends when the server closes the
// conversation or its window goes.
LRESULT OnExecute(HWND client, HGLOBAL command)
{
    const HWND server = Server(client);
    if (!server || !PostMessage(server, WM_DDE_EXECUTE, client.value(), MAKELPARAM(0, command.value())))
        return 0;
    for (;;) {
        MSG msg;
        // Takes just this window's messages from WM_DDE_TERMINATE to WM_DDE_ACK; others stay
        // queued while the command is pending.
        if (PeekMessage(&msg, client, WM_DDE_TERMINATE, WM_DDE_ACK, PM_REMOVE)) {
            // An acknowledgement from the server ends the wait, and bit 0x8000 of its status
            // decides between 1 and 0.
            if (msg.message == WM_DDE_ACK && HWND(WORD(msg.wParam)) == server)
                return (LOWORD(msg.lParam) & 0x8000) ? 1 : 0;
            if (msg.message == WM_DDE_TERMINATE && HWND(WORD(msg.wParam)) == server) {
                // With the server forgotten, the later WM_DESTROY does not send it a second
                // terminate message.
                Forget(client);
                PostMessage(server, WM_DDE_TERMINATE, client.value(), 0);
                return 0;
            }
            DispatchMessage(&msg);
            continue;
        }
        // A server that has vanished can no longer answer, and without this test the loop would
        // not end.
        if (!IsWindow(server)) {
            Forget(client);
            return 0;
        }
        // Lets other tasks run, among them the server whose answer is awaited.
        Yield();
    }
}

LRESULT OnTerminate(HWND client)
{
    // Serves both a terminate message and the window's destruction; whichever comes first clears
    // the word, so the other does nothing.
    if (const HWND server = Server(client)) {
        PostMessage(server, WM_DDE_TERMINATE, client.value(), 0);
        Forget(client);
    }
    return 0;
}

LRESULT OnData(HWND client, HWND sender, LPARAM lParam)
{
    // Data from a window other than the server is dropped here, with its memory block and its item
    // atom.
    if (sender != Server(client)) {
        GlobalFree(HGLOBAL(LOWORD(lParam)));
        GlobalDeleteAtom(HIWORD(lParam));
    }
    return 0;
}

LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_DDE_ACK: return OnAck(hwnd, HWND(WORD(wParam)));
    case WM_EXECUTE: return OnExecute(hwnd, HGLOBAL(WORD(lParam)));
    case WM_DDE_TERMINATE:
    case WM_DESTROY: return OnTerminate(hwnd);
    case WM_DDE_DATA: return OnData(hwnd, HWND(WORD(wParam)), lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Sends one command text; true when Program Manager carried it out.
bool Execute(HWND client, const std::string& command)
{
    // One byte more than the text, for the terminating zero that the copy below includes.
    HGLOBAL block = GlobalAlloc(GMEM_DDESHARE | GMEM_MOVEABLE, DWORD(command.size() + 1));
    if (!block)
        return false;
    std::memcpy(GlobalLock(block), command.c_str(), command.size() + 1);
    GlobalUnlock(block);
    // SendMessage returns after OnExecute has stopped waiting, so the block stays allocated during
    // the wait and is freed by its sender.
    const bool done = SendMessage(client, WM_EXECUTE, 0, block.value()) != 0;
    GlobalFree(block);
    return done;
}

bool Exists(const std::string& name)
{
    OFSTRUCT of{};
    return OpenFile(name.c_str(), &of, OF_EXIST) != HFILE_ERROR;
}

// The configured group file, or the first alternative name that no file has yet.
std::string GroupFile()
{
    const std::string configured = State().info.groupFile;
    std::string name = configured;
    // Each try starts again from the configured name: if "PICTORIX.GRP" exists, "PICTO001.GRP" is
    // next, then "PICTO002.GRP". An empty name skips the loop, and CreateGroupCommand then leaves
    // the file out.
    for (unsigned counter = 1; !name.empty() && Exists(name) && counter < 1000; ++counter)
        name = AlternativeGroupFile(configured, counter);
    return name;
}

bool AddGroup(HWND client)
{
    const Installer& s = State();
    if (!Execute(client, CreateGroupCommand(s.info.groupTitle, GroupFile())))
        return false;
    // The result of showing the group is ignored, while a failed item below ends the loop and
    // makes the result false. Without any rows the created group counts as success.
    Execute(client, ShowGroupCommand(s.info.groupTitle, 1));
    bool made = true;
    for (const PmRow& row : s.info.pmInfo) {
        made = Execute(client, AddItemCommand(s.info, row, s.destination));
        if (!made)
            break;
    }
    return made;
}

} // namespace

bool RegisterDdeClientClass(HINSTANCE instance)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = ClientProc;
    // Two bytes for the window word at kServerWord, where the server's handle is kept.
    wc.cbWndExtra = 2;
    wc.hInstance = instance;
    wc.lpszClassName = "DDEClient";
    return RegisterClass(&wc) != 0;
}

bool MakeGroup(HINSTANCE instance)
{
    const ATOM app = GlobalAddAtom("PROGMAN"), topic = GlobalAddAtom("PROGMAN");
    void* atoms = reinterpret_cast<void*>(std::uintptr_t(MAKELONG(app, topic)));
    HWND client = CreateWindow("DDEClient", "", 0, 0, 0, 0, 0, nullptr, nullptr, instance, atoms);
    // The atoms may go now: OnCreate, which needs them for the broadcast and the program name, has
    // run inside CreateWindow.
    GlobalDeleteAtom(app);
    GlobalDeleteAtom(topic);
    if (!client)
        return false;
    bool made = false;
    HWND manager = FindWindow("PROGMAN", nullptr);
    if (manager) {
        ShowWindow(manager, SW_RESTORE);
        // Keeps the user's mouse and keyboard input away from Program Manager while the commands
        // run. AddGroup returns on failure too, so the window is enabled again either way.
        EnableWindow(manager, FALSE);
        made = AddGroup(client);
        EnableWindow(manager, TRUE);
    }
    // Sends WM_DESTROY, through which OnTerminate closes a conversation that is still open.
    DestroyWindow(client);
    return made;
}

} // namespace setup
