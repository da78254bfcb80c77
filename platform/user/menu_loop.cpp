// The modal loop that works menus by mouse and keyboard: the menu bar, system menus and popups at any point,
// with mnemonics, nested popups, WM_INITMENUPOPUP and WM_MENUSELECT.
#include "export_guard.h"
#include "menus.h"

#include "nonclient.h"
#include "tracking.h"

#include <algorithm>
#include <cctype>

namespace user {
namespace {

// The letter after the first single '&' marks the item's key; the result is uppercase, or 0 when
// the text has none. "Save &As" gives 'A', and "R&&D &Plan" gives 'P' because the doubled '&'
// stands for a literal one and is stepped over. A '&' at the very end marks nothing, since the
// loop stops one short of it.
char Mnemonic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            // toupper is only defined for values of unsigned char, so a letter above 127 must not
            // reach it as a negative char.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

// One open level of a menu loop: the menu and, for popups, its window.
struct Level {
    HMENU menu;
    HWND window; // null for the menu bar
};

// The state of one run, passed through all the functions below. The Track functions fill it and
// open the first level, RunLoop works it until `done`, and Deliver then posts what was chosen.
// `levels` runs from the bar or first popup at index 0 to the deepest open popup at the back.
struct Loop {
    HWND owner;
    bool system = false; // the owner's system menu alone
    bool bar = false;    // the first level is the menu bar
    std::vector<Level> levels;
    // 0 means that nothing was chosen, and Deliver then posts nothing.
    UINT chosen = 0;
    bool chosenSystem = false;
    HWND target; // where the command goes when not to the owner
    bool done = false;
    // Set while keys drive the menu and cleared by mouse movement over it. It makes a newly opened
    // popup start with an item selected, and drops MF_MOUSESELECT from WM_MENUSELECT.
    bool keyboard = false;
    // Empty unless a caller of TrackPopup gives one; an empty rectangle contains no point, so the
    // test in RunLoop then never matches.
    RECT exclude{};
    RECT closeBox{};    // a system menu opened by a press on this box: a second press there closes the window
    DWORD openedAt = 0; // the time of that press
};

// Moves the highlight within one level, redraws that level and reports the change to the owner. An
// unchanged index returns early, so mouse moves inside one item don't repeat WM_MENUSELECT. An
// index of -1 clears the highlight and reports the id 0xFFFF with no flags.
void SelectItem(Loop& loop, std::size_t level, int index)
{
    Level& lv = loop.levels[level];
    Menu* m = FindMenu(lv.menu);
    if (!m || m->selected == index)
        return;
    m->selected = index;
    if (lv.window)
        InvalidateRect(lv.window, nullptr, FALSE);
    else
        DrawMenuBar(loop.owner);
    UINT flags = 0;
    WPARAM id = 0xFFFF;
    if (index >= 0 && index < static_cast<int>(m->items.size())) {
        const MenuItem& it = m->items[static_cast<std::size_t>(index)];
        flags = it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_BITMAP);
        flags |= MF_HILITE;
        if (loop.system || (loop.levels.size() > 0 && lv.menu == GetSystemMenu(loop.owner, FALSE)))
            flags |= MF_SYSMENU;
        if (!loop.keyboard)
            flags |= MF_MOUSESELECT;
        // An item that opens a popup has no command of its own, so the popup's handle is reported
        // in its place.
        id = (it.flags & MF_POPUP) ? it.popup.value() : static_cast<WPARAM>(it.id);
    } else {
        flags = 0;
    }
    // Sent last, because the owner's handler may change or destroy the menu; neither `m` nor `lv`
    // is used after it.
    SendMessage(loop.owner, WM_MENUSELECT, id, MAKELPARAM(static_cast<WORD>(flags), lv.menu.value()));
}

// Closes from the deepest level upwards and keeps those before `level`. With the bar, a popup and
// a nested popup open, level 1 destroys both popups, nested one first, and leaves the bar; level 0
// closes everything.
void CloseLevelsFrom(Loop& loop, std::size_t level)
{
    while (loop.levels.size() > level) {
        Level lv = loop.levels.back();
        // The selection lives in the menu record, which outlasts the loop, so it has to be cleared
        // or the item would still be highlighted afterwards. A menu destroyed meanwhile is passed
        // over, but its window still goes.
        if (Menu* m = FindMenu(lv.menu))
            m->selected = -1;
        if (lv.window)
            DestroyWindow(lv.window);
        else
            DrawMenuBar(loop.owner);
        loop.levels.pop_back();
    }
}

// Opens `popup` below (from the bar) or beside (from a popup) the item at `itemScreen`.
void OpenPopup(Loop& loop, HMENU popup, const RECT& itemScreen, bool fromBar, int indexInParent, bool isSystem)
{
    Menu* m = FindMenu(popup);
    if (!m)
        return;
    SendMessage(loop.owner, WM_INITMENUPOPUP, popup.value(),
                MAKELPARAM(static_cast<WORD>(indexInParent), static_cast<WORD>(isSystem ? 1 : 0)));
    // The owner may rebuild or destroy the menu while handling WM_INITMENUPOPUP, so the earlier
    // pointer can't be trusted and the handle is looked up again. The size is measured only after
    // this, to take in items the handler added or removed.
    if (!(m = FindMenu(popup)))
        return;
    SIZE size = LayoutPopup(*m);
    // A nested popup overlaps its parent by 3 pixels; one from the bar starts at the item's left
    // edge.
    int x = fromBar ? itemScreen.left : itemScreen.right - 3;
    int y = fromBar ? itemScreen.bottom : itemScreen.top - 3;
    int sw = Metric(SM_CXSCREEN), sh = Metric(SM_CYSCREEN);
    // Too wide for the screen, a popup from the bar slides left, while a nested one flips to the
    // other side of its parent. On an 800 pixel screen, a nested popup 200 wide beside an item
    // from 500 to 700 would start at 697 and end at 897, so it goes to 500 - 200 + 3 = 303.
    if (x + size.cx > sw)
        x = fromBar ? std::max(0, sw - size.cx) : std::max(0, itemScreen.left - size.cx + 3);
    // At the bottom edge it is the other way round: a popup from the bar flips above the item, a
    // nested one slides up until it fits.
    if (y + size.cy > sh)
        y = std::max(0, fromBar ? itemScreen.top - size.cy : sh - size.cy);
    HWND window = CreatePopupWindow(popup, loop.owner, x, y, size);
    // On failure `levels` stays as it was; callers compare its size to learn whether a popup
    // opened.
    if (!window)
        return;
    m->selected = -1;
    loop.levels.push_back({popup, window});
    // Shown without activation, so that the owner stays the active window while its menu is open.
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
}

// Item rectangles are stored relative to the popup's client area or to the bar, and a level
// without a window is the bar. A dead menu or an index out of range gives an empty rectangle,
// which no point hits.
RECT ItemScreenRect(Loop& loop, std::size_t level, int index)
{
    Level& lv = loop.levels[level];
    Menu* m = FindMenu(lv.menu);
    if (!m || index < 0 || index >= static_cast<int>(m->items.size()))
        return {};
    RECT r = m->items[static_cast<std::size_t>(index)].rect;
    if (lv.window) {
        POINT o{0, 0};
        ClientToScreen(lv.window, &o);
        OffsetRect(&r, o.x, o.y);
    } else if (Window* w = W(loop.owner)) {
        Layout l = ComputeLayout(*w, w->rect);
        POINT o = WindowOrigin(*w);
        OffsetRect(&r, o.x + l.menu.left, o.y + l.menu.top);
    }
    return r;
}

// Grey items count as selectable: they can be highlighted, and are only refused when chosen.
bool Selectable(const MenuItem& it)
{
    return !(it.flags & MF_SEPARATOR);
}

// Opens the popup of the selected item at `level`, if it has one.
void OpenSelected(Loop& loop, std::size_t level)
{
    Level& lv = loop.levels[level];
    Menu* m = FindMenu(lv.menu);
    if (!m || m->selected < 0)
        return;
    MenuItem& it = m->items[static_cast<std::size_t>(m->selected)];
    if (!(it.flags & MF_POPUP) || (it.flags & (MF_GRAYED | MF_DISABLED)))
        return;
    // Deeper levels must go first, so that the new popup lands directly after its parent at `level
    // + 1`.
    CloseLevelsFrom(loop, level + 1);
    // The menu's own `system` mark also catches the system menu of another window that hangs in
    // this bar. The result becomes the high word of WM_INITMENUPOPUP's lParam.
    bool isSystem = loop.system || it.popup == GetSystemMenu(loop.owner, FALSE) ||
                    (FindMenu(it.popup) && FindMenu(it.popup)->system);
    // `lv`, `m` and `it` are not used after this call: OpenPopup appends to `levels`, which may
    // move its elements, and sends a message whose handler may change the items.
    OpenPopup(loop, it.popup, ItemScreenRect(loop, level, m->selected), !lv.window, m->selected, isSystem);
    // Opened by key, the popup starts on its first item that isn't a separator. The size test
    // tells whether it opened at all.
    if (loop.keyboard && loop.levels.size() > level + 1) {
        Menu* sub = FindMenu(loop.levels.back().menu);
        for (std::size_t i = 0; sub && i < sub->items.size(); ++i)
            if (Selectable(sub->items[i])) {
                SelectItem(loop, loop.levels.size() - 1, static_cast<int>(i));
                break;
            }
    }
}

// Chooses the item: a command ends the loop, a popup opens.
void Choose(Loop& loop, std::size_t level, int index)
{
    Menu* m = FindMenu(loop.levels[level].menu);
    if (!m || index < 0 || index >= static_cast<int>(m->items.size()))
        return;
    MenuItem& it = m->items[static_cast<std::size_t>(index)];
    if (it.flags & MF_SEPARATOR)
        return;
    if (it.flags & MF_POPUP) {
        SelectItem(loop, level, index);
        OpenSelected(loop, level);
        return;
    }
    // A grey item closes the menu with `chosen` still 0, so no command follows.
    if (it.flags & (MF_GRAYED | MF_DISABLED)) {
        loop.done = true;
        return;
    }
    // The command is only noted here; Deliver posts it once the popups are gone.
    loop.chosen = it.id;
    loop.chosenSystem = loop.system || m->system;
    // A system menu can be worked from another window's bar, and its command belongs to the window
    // that the menu was made for.
    if (m->system && IsWindow(m->sysOwner))
        loop.target = m->sysOwner;
    if (HWND child = MdiChildOfMenuItem(it)) {
        // The restore button of a maximised MDI child.
        loop.chosenSystem = true;
        loop.target = child;
    }
    loop.done = true;
}

// Which level and item lie under a screen point; false when none.
bool ItemAt(Loop& loop, POINT p, std::size_t& level, int& index)
{
    // Searched from the deepest level to the first, because nested popups lie over their parents.
    // The test decrements before the body runs, so three levels are visited as 2, 1, 0 without the
    // unsigned index passing below zero.
    for (std::size_t l = loop.levels.size(); l-- > 0;) {
        Menu* m = FindMenu(loop.levels[l].menu);
        if (!m)
            continue;
        for (std::size_t i = 0; i < m->items.size(); ++i) {
            RECT r = ItemScreenRect(loop, l, static_cast<int>(i));
            if (PtInRect(&r, p)) {
                level = l;
                index = static_cast<int>(i);
                return true;
            }
        }
        if (Level& lv = loop.levels[l]; lv.window) {
            RECT wr;
            GetWindowRect(lv.window, &wr);
            // A point in a popup's window but on no item still counts as over the menu, with index
            // -1. A click there therefore neither chooses anything nor closes the menu as an
            // outside click would.
            if (PtInRect(&wr, p)) {
                level = l;
                index = -1;
                return true;
            }
        }
    }
    return false;
}

// Steps to the next item that isn't a separator, wrapping at both ends. It tries at most `n`
// positions, so a menu of nothing but separators keeps its selection and the loop still ends.
void MoveSelection(Loop& loop, std::size_t level, int step)
{
    Menu* m = FindMenu(loop.levels[level].menu);
    if (!m || m->items.empty())
        return;
    int n = static_cast<int>(m->items.size());
    int i = m->selected;
    for (int k = 0; k < n; ++k) {
        // With 5 items, going down from 4 gives (4 + 1 + 5) % 5 = 0. With nothing selected, down
        // starts from -1 and reaches 0, and up starts from 0 and reaches 4. Adding `n` keeps the
        // left side of % from going negative.
        i = ((i < 0 ? (step > 0 ? -1 : 0) : i) + step + n) % n;
        if (Selectable(m->items[static_cast<std::size_t>(i)])) {
            SelectItem(loop, level, i);
            return;
        }
    }
}

// Keys act on the deepest open level. `levels` must not be empty, or `top` would wrap round. Other
// keys fall through unhandled, and letters arrive separately through HandleChar.
void HandleKey(Loop& loop, WPARAM vk)
{
    loop.keyboard = true;
    std::size_t top = loop.levels.size() - 1;
    bool inBar = loop.bar && top == 0;
    switch (vk) {
    case VK_ESCAPE:
        if (top == 0 || (loop.bar && top == 1)) {
            // Escape in a popup hanging from the bar goes back to the bar, whose item stays
            // selected; only a second one there ends the loop.
            if (loop.bar && top == 1) {
                CloseLevelsFrom(loop, 1);
                return;
            }
            loop.done = true;
        } else {
            CloseLevelsFrom(loop, top);
        }
        return;
    case VK_RETURN: {
        Menu* m = FindMenu(loop.levels[top].menu);
        if (m && m->selected >= 0)
            Choose(loop, top, m->selected);
        return;
    }
    case VK_UP:
    case VK_DOWN:
        if (inBar) {
            OpenSelected(loop, 0);
            return;
        }
        MoveSelection(loop, top, vk == VK_DOWN ? 1 : -1);
        return;
    case VK_LEFT:
    case VK_RIGHT:
        if (inBar) {
            MoveSelection(loop, 0, vk == VK_RIGHT ? 1 : -1);
            return;
        }
        // Right goes into the selected item's popup if it has one. A grey popup item also stops
        // here, though OpenSelected then opens nothing.
        if (vk == VK_RIGHT) {
            Menu* m = FindMenu(loop.levels[top].menu);
            if (m && m->selected >= 0 && (m->items[static_cast<std::size_t>(m->selected)].flags & MF_POPUP)) {
                OpenSelected(loop, top);
                return;
            }
        } else if (top >= (loop.bar ? 2u : 1u)) {
            // Left closes a nested popup and returns to its parent. Under a bar, level 1 is not
            // nested but the bar's own popup, so the limit is 2 there and 1 otherwise.
            CloseLevelsFrom(loop, top);
            return;
        }
        // What is left moves to the neighbouring menu of the bar: its popup closes, the selection
        // steps along, and the new item's popup opens. Without a bar there is nowhere to go and
        // the key does nothing.
        if (loop.bar) {
            CloseLevelsFrom(loop, 1);
            MoveSelection(loop, 0, vk == VK_RIGHT ? 1 : -1);
            OpenSelected(loop, 0);
        }
        return;
    default: break;
    }
}

void HandleChar(Loop& loop, char ch)
{
    loop.keyboard = true;
    std::size_t top = loop.levels.size() - 1;
    Menu* m = FindMenu(loop.levels[top].menu);
    if (!m)
        return;
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // A mnemonic that one enabled item holds chooses it; one that several enabled items share moves the
    // selection to the next of them, so that each stays reachable and Enter chooses. Grey items count only
    // when no enabled one has the letter: the first is then chosen, which sends nothing.
    const int count = static_cast<int>(m->items.size());
    int firstGrey = -1, first = -1, next = -1, matches = 0;
    for (int i = 0; i < count; ++i) {
        const MenuItem& it = m->items[static_cast<std::size_t>(i)];
        if (Mnemonic(it.text) != up || !Selectable(it))
            continue;
        if (it.flags & (MF_GRAYED | MF_DISABLED)) {
            if (firstGrey < 0)
                firstGrey = i;
            continue;
        }
        ++matches;
        if (first < 0)
            first = i;
        // The first match past the selection. If items 1 and 4 share a letter and 1 is selected,
        // `next` is 4; with 4 selected it stays -1 and the choice below wraps to `first`, item 1.
        if (next < 0 && i > m->selected)
            next = i;
    }
    if (matches > 1) {
        SelectItem(loop, top, next >= 0 ? next : first);
        return;
    }
    if (const int only = matches == 1 ? first : firstGrey; only >= 0) {
        SelectItem(loop, top, only);
        Choose(loop, top, only);
        return;
    }
    // No item has the letter, so the owner is asked. Its answer carries an action in the high word
    // and an item position in the low word; any other action only beeps.
    LRESULT r = SendMessage(loop.owner, WM_MENUCHAR, static_cast<WPARAM>(static_cast<BYTE>(ch)),
                            MAKELPARAM(static_cast<WORD>(m->popup ? MF_POPUP : 0), loop.levels[top].menu.value()));
    WORD action = HIWORD(static_cast<DWORD>(r));
    int index = LOWORD(static_cast<DWORD>(r));
    if (action == MNC_CLOSE)
        loop.done = true;
    else if (action == MNC_EXECUTE)
        Choose(loop, top, index);
    else if (action == MNC_SELECT)
        SelectItem(loop, top, index);
    else
        MessageBeep(0);
}

// Takes messages until `done` is set or the owner is gone. The caller must have opened at least
// one level, as the idle branch reads the last one. `buttonDown` tells that the press which
// started the menu may still be held, so dragging along the bar opens its popups.
void RunLoop(Loop& loop, bool buttonDown)
{
    SendMessage(loop.owner, WM_ENTERMENULOOP, 0, 0);
    // Capture brings mouse messages from outside the menu here too, which is how a click elsewhere
    // can close it.
    SetCapture(loop.owner);
    bool pressed = buttonDown;
    // -1 equals no bar item, so a first press is never taken for a second one.
    int lastPressIndex = -1;
    DWORD lastPressTime = 0;
    if (buttonDown && loop.bar) {
        // The press that opened the menu counts as the first of a double click.
        std::size_t level = 0;
        int index = -1;
        POINT at{};
        GetCursorPos(&at);
        if (ItemAt(loop, at, level, index) && level == 0) {
            lastPressIndex = index;
            lastPressTime = static_cast<DWORD>(GetMessageTime());
        }
    }
    MSG msg;
    // Any message sent or dispatched in the loop may destroy the owner, so it is tested on each
    // pass.
    while (!loop.done && IsWindow(loop.owner)) {
        if (!PeekMessage(&msg, {}, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            // With the queue empty, the owner is told once before the wait; the window passed is
            // null while only the bar is open.
            SendMessage(loop.owner, WM_ENTERIDLE, MSGF_MENU, loop.levels.back().window.value());
            WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_NCLBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_NCRBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP: {
            // The second press of a double click is a press like the first: it never reaches the window beneath.
            if (msg.message == WM_LBUTTONDBLCLK || msg.message == WM_NCLBUTTONDBLCLK)
                msg.message = msg.message == WM_LBUTTONDBLCLK ? WM_LBUTTONDOWN : WM_NCLBUTTONDOWN;
            if (msg.message == WM_RBUTTONDBLCLK || msg.message == WM_NCRBUTTONDBLCLK)
                msg.message = msg.message == WM_RBUTTONDBLCLK ? WM_RBUTTONDOWN : WM_NCRBUTTONDOWN;
            bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN ||
                        msg.message == WM_RBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN;
            bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP || msg.message == WM_RBUTTONUP ||
                      msg.message == WM_NCRBUTTONUP;
            std::size_t level = 0;
            int index = -1;
            // `level` and `index` mean something only when this is true.
            bool over = ItemAt(loop, msg.pt, level, index);
            // A double click on the box that opened a window's system menu closes that window.
            if ((msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) &&
                PtInRect(&loop.closeBox, msg.pt) && msg.time - loop.openedAt <= GetDoubleClickTime()) {
                loop.done = true;
                // Posted, not sent, so that the window is not closed from within the loop that is
                // still working its menu.
                PostMessage(loop.owner, WM_SYSCOMMAND, SC_CLOSE,
                            MAKELPARAM(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y)));
                break;
            }
            // A second press on the same bar item within the double-click time ends the menu and goes to the
            // bar's window as a double click on its menu bar (a maximised MDI child's box closes the child).
            if (down && msg.message != WM_RBUTTONDOWN && msg.message != WM_NCRBUTTONDOWN && over && level == 0 &&
                loop.bar) {
                // Unsigned subtraction stays right when the tick count wraps: a press at 0x10
                // after one at 0xFFFFFFF0 gives 0x20, 32 milliseconds.
                if (index == lastPressIndex && msg.time - lastPressTime <= GetDoubleClickTime()) {
                    loop.done = true;
                    PostMessage(loop.owner, WM_NCLBUTTONDBLCLK, HTMENU,
                                MAKELPARAM(static_cast<WORD>(msg.pt.x), static_cast<WORD>(msg.pt.y)));
                    break;
                }
                lastPressIndex = index;
                lastPressTime = msg.time;
            }
            if (down)
                pressed = true;
            if (!over) {
                // The caller's rectangle (the button that opened the menu, say) takes clicks without closing it.
                if (PtInRect(&loop.exclude, msg.pt))
                    break;
                if (down) {
                    loop.done = true; // a click outside closes the menu
                    break;
                }
                // The release ends the loop only if a popup is open or there is no bar; with the
                // bar alone showing, the menu stays active.
                if (up && pressed && !loop.keyboard) {
                    // Released outside after a drag: nothing chosen.
                    if (loop.levels.size() > 1 || !loop.bar)
                        loop.done = true;
                }
                break;
            }
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
                // While the bar was entered by key and no popup is open, a mouse that merely
                // passes over it must not take the selection away.
                if (!pressed && loop.keyboard && level == 0 && loop.bar && loop.levels.size() == 1)
                    break;
                loop.keyboard = false;
            }
            if (index >= 0) {
                CloseLevelsFrom(loop, level + 1);
                SelectItem(loop, level, index);
                // Looked up afresh, because SelectItem has sent WM_MENUSELECT and its handler may
                // have destroyed the menu.
                Menu* m = FindMenu(loop.levels[level].menu);
                bool popup = m && (m->items[static_cast<std::size_t>(index)].flags & MF_POPUP);
                // In the bar a popup opens only with the button down; inside popups, hovering is
                // enough.
                if (popup && (pressed || level > 0 || !loop.bar))
                    OpenSelected(loop, level);
                // Commands are chosen on release, so one can press on the bar, drag to an item and
                // let go.
                if (up && !popup)
                    Choose(loop, level, index);
            }
            if (up)
                pressed = false;
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // Alt or F10 leaves the menu from any depth, with nothing chosen.
            if (msg.wParam == VK_MENU || msg.wParam == VK_F10) {
                loop.done = true;
                break;
            }
            HandleKey(loop, msg.wParam);
            // Produces the WM_CHAR or WM_SYSCHAR that carries a mnemonic to HandleChar.
            TranslateMessage(&msg);
            break;
        case WM_CHAR:
        case WM_SYSCHAR: HandleChar(loop, static_cast<char>(msg.wParam)); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: break;
        // Everything else goes on to its window, so painting and timers continue while the menu is
        // open.
        default: DispatchMessage(&msg); break;
        }
    }
    ReleaseCapture();
    CloseLevelsFrom(loop, 0);
    if (IsWindow(loop.owner)) {
        // Flags of 0xFFFF with a null menu are the signal that the menu has closed; an owner
        // showing help text for items can clear it then.
        SendMessage(loop.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
        SendMessage(loop.owner, WM_EXITMENULOOP, 0, 0);
    }
}

// Must follow RunLoop, so that capture is released and the popups are closed before the command is
// posted. System commands go to `target`, or to the owner if that window is missing; ordinary
// commands go to the owner.
void Deliver(Loop& loop)
{
    if (!loop.chosen || !IsWindow(loop.owner))
        return;
    HWND to = IsWindow(loop.target) ? loop.target : loop.owner;
    if (loop.chosenSystem)
        PostMessage(to, WM_SYSCOMMAND, static_cast<WPARAM>(loop.chosen), 0);
    else
        PostMessage(loop.owner, WM_COMMAND, static_cast<WPARAM>(loop.chosen), 0);
}

} // namespace

void TrackMenuBarWithMouse(HWND hwnd, POINT start)
{
    Window* w = W(hwnd);
    if (!w)
        return;
    Layout l = ComputeLayout(*w, w->rect);
    POINT o = WindowOrigin(*w);
    // The layout is relative to the window, while `start` is a screen point, so the box is shifted
    // by the window's origin.
    RECT sys = l.sysBox;
    OffsetRect(&sys, o.x, o.y);
    // A child window or one without a bar can only offer its system menu. The last argument is
    // true just for a press on the box, since only that may begin a double click that closes the
    // window.
    if (PtInRect(&sys, start) || (w->style & WS_CHILD) || !HasMenuBar(*w)) {
        TrackSystemMenu(hwnd, start, PtInRect(&sys, start) != FALSE);
        return;
    }
    Loop loop;
    loop.owner = hwnd;
    loop.bar = true;
    // The null window is what marks this level as the bar for drawing, hit testing and closing.
    loop.levels.push_back({w->menu, {}});
    SendMessage(hwnd, WM_INITMENU, w->menu.value(), 0);
    std::size_t level;
    int index;
    if (ItemAt(loop, start, level, index) && index >= 0) {
        SelectItem(loop, 0, index);
        OpenSelected(loop, 0);
    }
    RunLoop(loop, true);
    Deliver(loop);
}

// A `mnemonic` of 0 enters the bar on its first item, a space opens the system menu, and a letter
// goes straight to the item that has it.
void TrackMenuBarWithKeyboard(HWND hwnd, char mnemonic)
{
    HWND owner = TopLevelOf(hwnd);
    Window* w = W(owner);
    if (!w)
        return;
    Loop loop;
    loop.owner = owner;
    loop.keyboard = true;
    if (mnemonic == ' ' || !HasMenuBar(*w)) {
        if (!(w->style & WS_SYSMENU))
            return;
        // The point just inside the frame and under the caption; TrackSystemMenu uses it only if
        // the window has no system box.
        POINT at = WindowOrigin(*w);
        at.y += FrameWidth(*w) + CaptionHeight(*w);
        at.x += FrameWidth(*w);
        TrackSystemMenu(owner, at);
        return;
    }
    loop.bar = true;
    loop.levels.push_back({w->menu, {}});
    SendMessage(owner, WM_INITMENU, w->menu.value(), 0);
    Menu* m = FindMenu(w->menu);
    if (!m || m->items.empty())
        return;
    if (mnemonic) {
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(mnemonic)));
        bool found = false;
        for (std::size_t i = 0; i < m->items.size(); ++i)
            if (Mnemonic(m->items[i].text) == up) {
                SelectItem(loop, 0, static_cast<int>(i));
                // A popup item opens here and the loop carries on from it. A plain command sets
                // `done` at once, so RunLoop only sends its opening and closing messages and
                // Deliver posts the command.
                Choose(loop, 0, static_cast<int>(i));
                found = true;
                break;
            }
        if (!found) {
            MessageBeep(0);
            return;
        }
    } else {
        SelectItem(loop, 0, 0);
    }
    RunLoop(loop, false);
    Deliver(loop);
}

void TrackSystemMenu(HWND hwnd, POINT at, bool pressOnBox)
{
    Window* w = W(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return;
    // Fetching the menu also brings its grey items in line with the window's present state.
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    Loop loop;
    loop.owner = hwnd;
    loop.system = true;
    SendMessage(hwnd, WM_INITMENU, sys.value(), 0);
    Layout l = ComputeLayout(*w, w->rect);
    RECT item = l.sysBox;
    POINT o = WindowOrigin(*w);
    OffsetRect(&item, o.x, o.y);
    // Without a system box an empty rectangle at `at` stands in, so the popup's top left corner
    // falls on that point if it fits on the screen.
    if (IsRectEmpty(&item))
        item = {at.x, at.y, at.x, at.y};
    if (pressOnBox) {
        loop.closeBox = item;
        loop.openedAt = static_cast<DWORD>(GetMessageTime());
    }
    OpenPopup(loop, sys, item, true, 0, true);
    if (loop.levels.empty())
        return;
    MoveSelection(loop, 0, 1);
    loop.keyboard = true;
    // Passed as false even after a press on the box, so that letting the button go outside the
    // popup leaves it open.
    RunLoop(loop, false);
    Deliver(loop);
}

// Returns true once the popup has been shown, even if it was closed without a choice; the command
// itself arrives later as a posted message.
bool TrackPopup(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude)
{
    if (!FindMenu(menu) || !IsWindow(owner))
        return false;
    Loop loop;
    loop.owner = owner;
    if (exclude)
        loop.exclude = *exclude;
    Menu* m = FindMenu(menu);
    SIZE size = LayoutPopup(*m);
    // For x = 300 and a width of 120, centring starts the popup at 240 and right alignment at 180.
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    // An empty rectangle treated like a bar item: the popup opens below the point, or above it
    // when there is no room beneath.
    RECT item{x, y, x, y};
    OpenPopup(loop, menu, item, true, 0, false);
    if (loop.levels.empty())
        return false;
    // The high bit tells that the button is down now. If so, the menu can be worked by dragging,
    // and a release outside closes it.
    RunLoop(loop, (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0);
    Deliver(loop);
    return true;
}

} // namespace user

using namespace user;

// The unnamed int is accepted but not used.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT* rect)
{
    return edge::Guarded([&]() -> BOOL { return TrackPopup(menu, flags, x, y, owner, rect) ? TRUE : FALSE; },
                         [] { return FALSE; });
}
