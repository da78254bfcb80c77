// Accelerator tables and TranslateAccelerator. A key that matches an entry becomes WM_COMMAND (WM_SYSCOMMAND for
// the system menu's commands); when the command is a menu item, the owner first hears WM_INITMENU and
// WM_INITMENUPOPUP for the popups that hold it, and the command is dropped when the item or a popup above it is
// grey. An accelerator on F10 wins over the menu bar.
#include "export_guard.h"
#include "menus.h"
#include "messages.h"

#include "win/kernel.h"
#include "win/module.h"

namespace user {

void ForgetLastKeyDown();

namespace {

struct Table {
    std::vector<ACCEL> entries;
};

HandleTable<Table>& Tables()
{
    static HandleTable<Table> tables;
    return tables;
}

bool KeyMatches(const ACCEL& a, const MSG& msg)
{
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    if (a.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        if (a.key != msg.wParam)
            return false;
        return shift == ((a.fVirt & FSHIFT) != 0) && ctrl == ((a.fVirt & FCONTROL) != 0) &&
               alt == ((a.fVirt & FALT) != 0);
    }
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    if (a.key != msg.wParam)
        return false;
    if (a.fVirt & FALT)
        return msg.message == WM_SYSCHAR;
    return msg.message == WM_CHAR;
}

bool Grey(UINT flags)
{
    return (flags & (MF_GRAYED | MF_DISABLED)) != 0;
}

// Sends WM_INITMENUPOPUP for each popup on the way from `root` to the item; false when the item or a popup on the
// way is grey. `found` tells whether the item is in this menu at all.
bool PrepareAndCheck(HWND owner, HMENU root, UINT command, bool system, bool& found)
{
    found = false;
    HMENU holder;
    int index = 0;
    if (!FindItem(root, command, MF_BYCOMMAND, &holder, &index))
        return true;
    found = true;
    // The chain of popups from the root down to the holder.
    std::vector<std::pair<HMENU, int>> chain;
    for (HMENU m = holder; m != root;) {
        HMENU parent;
        int at = 0;
        if (!FindParentOf(root, m, parent, at))
            break;
        chain.insert(chain.begin(), {m, at});
        m = parent;
    }
    for (auto& [popup, at] : chain) {
        SendMessage(owner, WM_INITMENUPOPUP, popup.value(), MAKELPARAM(static_cast<WORD>(at), system ? 1 : 0));
        HMENU parent;
        int pos = 0;
        if (FindParentOf(root, popup, parent, pos))
            if (MenuItem* item = FindItem(parent, static_cast<UINT>(pos), MF_BYPOSITION, nullptr, nullptr);
                item && Grey(item->flags))
                return false;
    }
    MenuItem* item = FindItem(root, command, MF_BYCOMMAND, nullptr, nullptr);
    return item && !Grey(item->flags);
}

} // namespace
} // namespace user

using namespace user;

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name)
{
    return edge::Guarded(
        [&]() -> HACCEL {
            HRSRC res = FindResource(instance, name, RT_ACCELERATOR);
            const win::ResourceEntry* e = res ? win::ResourceRecord(res) : nullptr;
            if (!e || e->kind != win::ResourceKind::Accelerators)
                return {};
            auto t = std::make_unique<Table>();
            auto* entries = static_cast<const win::AcceleratorEntry*>(e->data);
            for (std::size_t i = 0; i < e->size; ++i)
                t->entries.push_back({entries[i].flags, entries[i].key, entries[i].command});
            return HACCEL(Tables().add(std::move(t)));
        },
        [] { return HACCEL{}; });
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg)
{
    Table* t = Tables().find(accel.value());
    if (!t || !msg || !IsWindow(hwnd))
        return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN && msg->message != WM_CHAR &&
        msg->message != WM_SYSCHAR)
        return 0;
    for (const ACCEL& a : t->entries) {
        if (!KeyMatches(a, *msg))
            continue;
        // The key is taken whatever becomes of the command; F10 no longer opens the menu bar.
        ForgetLastKeyDown();
        if (GetCapture())
            return 1;
        HMENU menu = GetMenu(hwnd);
        bool found = false;
        bool enabled = true;
        bool system = false;
        if (menu && !IsIconic(hwnd)) {
            SendMessage(hwnd, WM_INITMENU, menu.value(), 0);
            enabled = PrepareAndCheck(hwnd, menu, a.cmd, false, found);
        }
        if (!found) {
            HMENU sys = GetSystemMenu(hwnd, FALSE);
            if (sys && FindItem(sys, a.cmd, MF_BYCOMMAND, nullptr, nullptr)) {
                SendMessage(hwnd, WM_INITMENU, sys.value(), 0);
                enabled = PrepareAndCheck(hwnd, sys, a.cmd, true, found);
                system = true;
            }
        }
        if (!enabled)
            return 1;
        if (system)
            SendMessage(hwnd, WM_SYSCOMMAND, a.cmd, 0);
        else
            SendMessage(hwnd, WM_COMMAND, a.cmd, MAKELPARAM(0, 1));
        return 1;
    }
    return 0;
}
