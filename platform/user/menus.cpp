// Menus as records: the table of menus, finding items, and the menu functions that build, change and query
// menus, also from menu templates of the resources.
#include "menus.h"

#include "export_guard.h"
#include "win/kernel.h"
#include "win/module.h"

#include <algorithm>
#include <cstring>

namespace user {
namespace {

// Built on first use, so other static objects can create menus during start-up whatever their
// order.
HandleTable<Menu>& Menus()
{
    static HandleTable<Menu> table;
    return table;
}

} // namespace

// Null for an unknown or destroyed handle. Look the menu up again after anything that may destroy
// it, such as a message to a window, and don't keep the pointer.
Menu* FindMenu(HMENU menu)
{
    return Menus().find(menu.value());
}

HMENU NewMenu(bool popup)
{
    auto m = std::make_unique<Menu>();
    m->popup = popup;
    return HMENU(Menus().add(std::move(m)));
}

// Finds an item by command (searching popups too) or by position.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner, int* index)
{
    // A position is looked up in this menu alone. The result points into the item list, so adding
    // or removing items there makes it invalid. When nothing is found, `owner` and `index` keep
    // their old values.
    Menu* m = FindMenu(menu);
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        if (index)
            *index = static_cast<int>(item);
        return &m->items[item];
    }
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        // Popups and separators never match by command, so looking for id 0 does not stop at a
        // separator.
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = menu;
            if (index)
                *index = static_cast<int>(i);
            return &it;
        }
    }
    // Popups are searched only after all direct items, so a command in the menu itself wins over
    // the same id deeper down. `owner` and `index` then name the nested menu that really holds the
    // item.
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            if (MenuItem* found = FindItem(it.popup, item, flags, owner, index))
                return found;
    return nullptr;
}

// The popup that holds `menu` as an item, and that item's position there.
bool FindParentOf(HMENU root, HMENU menu, HMENU& parent, int& index)
{
    // Searches depth first and reports only menus hung as items, so looking for `root` within
    // itself normally finds nothing. `parent` and `index` are set only on success.
    Menu* m = FindMenu(root);
    if (!m)
        return false;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (!(it.flags & MF_POPUP))
            continue;
        if (it.popup == menu) {
            parent = root;
            index = static_cast<int>(i);
            return true;
        }
        if (FindParentOf(it.popup, menu, parent, index))
            return true;
    }
    return false;
}

// Destroys a menu with all the popups beneath it.
void DestroyMenuTree(HMENU menu)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return;
    // The items are moved out and the menu leaves the table before its popups are visited. A popup
    // that led back to this menu would find it gone, so the recursion ends.
    std::vector<MenuItem> items = std::move(m->items);
    Menus().remove(menu.value());
    for (MenuItem& it : items)
        if (it.flags & MF_POPUP)
            DestroyMenuTree(it.popup);
}

} // namespace user

using namespace user;

// ---------------------------------------------------------------------------------------------------------------
// The menu functions
// ---------------------------------------------------------------------------------------------------------------

HMENU CreateMenu()
{
    return edge::Guarded([&]() -> HMENU { return NewMenu(false); }, [] { return HMENU{}; });
}

HMENU CreatePopupMenu()
{
    return edge::Guarded([&]() -> HMENU { return NewMenu(true); }, [] { return HMENU{}; });
}

BOOL DestroyMenu(HMENU menu)
{
    if (!FindMenu(menu))
        return FALSE;
    DestroyMenuTree(menu);
    return TRUE;
}

BOOL IsMenu(HMENU menu)
{
    return FindMenu(menu) ? TRUE : FALSE;
}

HMENU GetMenu(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || (w->style & WS_CHILD))
        return {};
    return w->menu;
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    Window* w = W(hwnd);
    // A null menu is allowed and takes the bar away; an unknown handle is refused. Child windows
    // can't have a bar.
    if (!w || (w->style & WS_CHILD) || (menu && !FindMenu(menu)))
        return FALSE;
    // The former menu is not destroyed, so whoever replaces it still has to dispose of it.
    w->menu = menu;
    // Nothing moves or changes size, but SWP_FRAMECHANGED has the frame worked out again, as the
    // bar takes or frees room above the client area.
    SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return {};
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    return (it.flags & MF_POPUP) ? it.popup : HMENU{};
}

// The menu is built on the first request and kept in the window, so changes a program makes to it
// last. The grey states are set again on each request.
HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = W(hwnd);
    if (!w)
        return {};
    // Reverting only drops the changed menu and returns null; the next call builds the standard
    // one again.
    if (revert) {
        if (w->sysMenu)
            DestroyMenu(w->sysMenu);
        w->sysMenu = {};
        return {};
    }
    if (!w->sysMenu) {
        w->sysMenu = CreatePopupMenu();
        // The menu loop reads these two fields to send WM_SYSCOMMAND instead of WM_COMMAND, and to
        // the right window.
        FindMenu(w->sysMenu)->system = true;
        FindMenu(w->sysMenu)->sysOwner = hwnd;
        bool child = (w->style & WS_CHILD) != 0;
        AppendMenu(w->sysMenu, MF_STRING, SC_RESTORE, "&Restore");
        AppendMenu(w->sysMenu, MF_STRING, SC_MOVE, "&Move");
        AppendMenu(w->sysMenu, MF_STRING, SC_SIZE, "&Size");
        AppendMenu(w->sysMenu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(w->sysMenu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
        AppendMenu(w->sysMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(w->sysMenu, MF_STRING, SC_CLOSE, child ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
        if (child) {
            AppendMenu(w->sysMenu, MF_SEPARATOR, 0, nullptr);
            AppendMenu(w->sysMenu, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
        }
    }
    // The items follow the window's state.
    bool min = (w->style & WS_MINIMIZE) != 0, max = (w->style & WS_MAXIMIZE) != 0;
    // A maximised window, for instance, gets Restore enabled and Move, Size and Maximize grey,
    // while Minimize depends on its box style. An item that the program has deleted is not found,
    // and the call changes nothing.
    EnableMenuItem(w->sysMenu, SC_RESTORE, (min || max) ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(w->sysMenu, SC_MOVE, max ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(w->sysMenu, SC_SIZE, (min || max || !(w->style & WS_THICKFRAME)) ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(w->sysMenu, SC_MINIMIZE, (min || !(w->style & WS_MINIMIZEBOX)) ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(w->sysMenu, SC_MAXIMIZE, (max || !(w->style & WS_MAXIMIZEBOX)) ? MF_GRAYED : MF_ENABLED);
    return w->sysMenu;
}

int GetMenuItemCount(HMENU menu)
{
    Menu* m = FindMenu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

// Both a bad position and a popup item give -1; a separator gives 0.
UINT GetMenuItemID(HMENU menu, int position)
{
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    if (it.flags & MF_POPUP)
        return static_cast<UINT>(-1);
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuItem* it = FindItem(menu, item, flags, nullptr, nullptr);
    if (!it)
        return static_cast<UINT>(-1);
    UINT state = it->flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW |
                              MF_MENUBREAK | MF_MENUBARBREAK | MF_HILITE | MF_HELP);
    if (it->flags & MF_POPUP) {
        int count = GetMenuItemCount(it->popup);
        // A popup's state shares the result with its item count: flags in the low byte, count in
        // the high one. A grey popup of 3 items gives 0x0311. The count is -1 if the popup no
        // longer exists, and is raised to 0.
        return MAKEWORD(static_cast<BYTE>(state | MF_POPUP), static_cast<BYTE>(std::max(count, 0)));
    }
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuItem* it = FindItem(menu, item, flags, nullptr, nullptr);
    if (!it || !buffer || size <= 0) {
        // A missing item still leaves an empty string in a usable buffer, so the caller never
        // reads stale text.
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    // One byte is kept for the terminator: "&Restore" into 5 bytes copies 4, "&Res", and returns
    // 4.
    int n = std::min(static_cast<int>(it->text.size()), size - 1);
    std::memcpy(buffer, it->text.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

namespace {

MenuItem MakeItem(UINT flags, UINT newItem, LPCSTR text)
{
    MenuItem it;
    // These bits tell how a call is to act and are no property of the item, so they aren't stored.
    it.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        it.popup = HMENU(static_cast<WORD>(newItem));
    } else {
        it.id = newItem & 0xFFFF;
    }
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        it.text = text;
    // For bitmap and owner-drawn items the pointer is a value to keep, not a string, and must not
    // be read as text.
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        it.data = reinterpret_cast<LPARAM>(text);
    // A plain item with neither text nor id becomes a separator even without the flag.
    if ((flags & MF_SEPARATOR) || (!(flags & (MF_BITMAP | MF_OWNERDRAW | MF_POPUP)) && !text && newItem == 0))
        it.flags |= MF_SEPARATOR;
    return it;
}

} // namespace

BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return FALSE;
    // A popup must exist when it is attached. From then on it is part of this menu's tree and is
    // destroyed with it.
    if ((flags & MF_POPUP) && !FindMenu(HMENU(static_cast<WORD>(newItem))))
        return FALSE;
    m->items.push_back(MakeItem(flags, newItem, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text)
{
    MenuItem* it = FindItem(menu, position, flags, nullptr, nullptr);
    if (!it)
        return FALSE;
    // The old popup would have no parent left, so it is destroyed, unless the new item carries the
    // same handle; destroying it then would leave the item with a dead menu.
    if ((it->flags & MF_POPUP) && !((flags & MF_POPUP) && HMENU(static_cast<WORD>(newItem)) == it->popup))
        DestroyMenu(it->popup);
    *it = MakeItem(flags, newItem, text);
    return TRUE;
}

// Only takes the item out; a popup it held stays alive and can be attached elsewhere. DeleteMenu
// destroys it as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner;
    int index = 0;
    if (!FindItem(menu, position, flags, &owner, &index))
        return FALSE;
    // The item may have been found in a nested popup, so it is erased from the menu that holds it,
    // not from `menu`.
    Menu* m = FindMenu(owner);
    m->items.erase(m->items.begin() + index);
    // A selection past the new end would index outside the list when the menu loop next uses it.
    if (m->selected >= static_cast<int>(m->items.size()))
        m->selected = -1;
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner;
    int index = 0;
    MenuItem* it = FindItem(menu, position, flags, &owner, &index);
    if (!it)
        return FALSE;
    // Copied first, because the removal erases the item that `it` points to.
    HMENU popup = (it->flags & MF_POPUP) ? it->popup : HMENU{};
    // Removed by position in its real owner, so that exactly the item found goes, without a second
    // search.
    RemoveMenu(owner, static_cast<UINT>(index), MF_BYPOSITION);
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

// Returns the earlier grey and disabled bits, or -1 when there is no such item; enabling a grey
// item returns MF_GRAYED. `flags` also says how to search, so only these two bits are taken from
// it.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* it = FindItem(menu, item, flags, nullptr, nullptr);
    if (!it)
        return -1;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* it = FindItem(menu, item, flags, nullptr, nullptr);
    if (!it)
        return static_cast<DWORD>(-1);
    // Works like EnableMenuItem, but on the check mark: only that bit changes, and its old value
    // is returned.
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

namespace {

// Builds a menu from a flat template; returns the number of entries used, 0 on a malformed table.
std::size_t BuildFromTemplate(HMENU menu, const win::MenuItemTemplate* items, std::size_t count)
{
    std::size_t i = 0;
    while (i < count) {
        const win::MenuItemTemplate& t = items[i++];
        UINT flags = t.flags & ~MF_END;
        if (t.flags & MF_POPUP) {
            HMENU popup = CreatePopupMenu();
            // The entries of a popup follow it directly in the table. For File, Open, Exit with
            // MF_END, then Help, the call for File starts at index 1 and uses 2 entries, so `i`
            // moves to 3 and Help comes next.
            std::size_t used = BuildFromTemplate(popup, items + i, count - i);
            i += used;
            AppendMenu(menu, flags, popup.value(), t.text);
        } else if ((t.flags & MF_SEPARATOR) || (!t.text && t.id == 0)) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(menu, flags, t.id, t.text ? t.text : "");
        }
        // MF_END marks the last entry of its level, so it is tested after the entry has been
        // added. On a popup entry it ends the level that holds the popup, once the popup's own
        // entries are read.
        if (t.flags & MF_END)
            break;
    }
    return i;
}

} // namespace

// Returns null when the resource is missing or is not a menu. `size` is passed on as the number of
// template entries, and the caller gets a new menu on each call.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name)
{
    HRSRC res = FindResource(instance, name, RT_MENU);
    const win::ResourceEntry* entry = res ? win::ResourceRecord(res) : nullptr;
    if (!entry || entry->kind != win::ResourceKind::Menu)
        return {};
    HMENU menu = CreateMenu();
    BuildFromTemplate(menu, static_cast<const win::MenuItemTemplate*>(entry->data), entry->size);
    return menu;
}
