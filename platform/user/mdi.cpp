// MDI: the "MDICLIENT" window and its children; creation, destruction, activation, maximising into the frame's
// menu bar, minimising, tiling, cascading, arranging icons, the window list and scrolling.
#include "export_guard.h"
#include "menus.h"
#include "messages.h"
#include "nonclient.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace user {

void RegisterSystemClasses();
void MaximizeWindow(Window& w);
HWND ChooseMdiWindow(HWND frame, const std::vector<HWND>& windows, HWND active);

namespace {

// The state of one MDICLIENT window. ClientProc allocates it in WM_CREATE, keeps the pointer in
// the window's mdi field and deletes it in WM_NCDESTROY. Sending a message can therefore end its
// life, which is why Create and Destroy look it up again after such calls.
struct Client {
    HWND frame;
    HMENU windowMenu;
    // Commands firstId to firstId + 8 are the listed windows and firstId + 9 is "More Windows...".
    // RefreshWindowList and DefFrameProc both depend on this layout.
    UINT firstId = 0;
    std::vector<HWND> children; // in creation order: the window list
    HWND active;
    // Null when no child is maximised. While it is set, the frame's menu bar and caption carry the
    // child's controls and title, so it has to be changed together with AddMaximizedControls and
    // RemoveMaximizedControls.
    HWND maximized;
    std::string frameTitle; // the frame's own title, while a child is maximised
    // Counts the children placed at a default position; Create takes it modulo 8, and Cascade sets
    // it to the number of windows it arranged.
    int cascade = 0;
    bool scrolls = false;     // made with WS_HSCROLL or WS_VSCROLL: the bars come and go with the children
    bool placingBars = false; // the bars are being shown or hidden, which resizes the client
};

// Null for a window that is gone or is not an MDI client, so the functions below use it as their
// test for a valid client handle.
Client* ClientOf(HWND client)
{
    Window* w = W(client);
    return w && w->mdi ? reinterpret_cast<Client*>(w->mdi) : nullptr;
}

// Gives a null handle unless the parent is an MDI client, which lets DefMDIChildProc run for a
// window that has no such parent.
HWND ClientOfChild(HWND child)
{
    Window* w = W(child);
    if (!w || !(w->style & WS_CHILD))
        return {};
    return ClientOf(w->parent) ? w->parent : HWND{};
}

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

std::string TitleOf(HWND hwnd)
{
    Window* w = W(hwnd);
    return w ? w->text : std::string{};
}

constexpr std::size_t kListed = 9; // windows named in the Window menu; the rest are behind "More Windows..."
constexpr int kLineStep = 8;       // pixels that a scroll arrow moves the children

// Hidden children are left out, so the position in this list, and with it the number in the menu,
// can differ from the position in children.
std::vector<HWND> ShownChildren(const Client& c)
{
    std::vector<HWND> shown;
    for (HWND h : c.children)
        if (IsWindow(h) && (W(h)->style & WS_VISIBLE))
            shown.push_back(h);
    return shown;
}

// The window list at the end of the Window menu: a separator and "&1 Title" for each child, the active one checked.
void RefreshWindowList(HWND client)
{
    Client* c = ClientOf(client);
    if (!c || !IsMenu(c->windowMenu))
        return;
    // The list is rebuilt from nothing each time. Ten ids are removed: nine windows and the "More
    // Windows..." command.
    for (UINT i = 0; i < 10; ++i)
        DeleteMenu(c->windowMenu, c->firstId + i, MF_BYCOMMAND);
    int count = GetMenuItemCount(c->windowMenu);
    // The list's own separator is recognised by the id 0xFFFE that is given to it below, so a
    // separator that the program put at the end of its menu stays.
    if (count > 0 && (GetMenuState(c->windowMenu, static_cast<UINT>(count - 1), MF_BYPOSITION) & MF_SEPARATOR) &&
        FindMenu(c->windowMenu)->items.back().id == 0xFFFE)
        DeleteMenu(c->windowMenu, static_cast<UINT>(count - 1), MF_BYPOSITION);
    std::vector<HWND> shown = ShownChildren(*c);
    if (shown.empty())
        return;
    // The active window is always listed: past the ninth, it takes the ninth place.
    const auto active = std::find(shown.begin(), shown.end(), c->active);
    // With eleven windows and the active one at index 10, the rotation moves it to index 8 and
    // shifts those at 8 and 9 to 9 and 10. The order of the others is kept.
    if (active != shown.end() && static_cast<std::size_t>(active - shown.begin()) >= kListed)
        std::rotate(shown.begin() + kListed - 1, active, active + 1);
    AppendMenu(c->windowMenu, MF_SEPARATOR, 0, nullptr);
    FindMenu(c->windowMenu)->items.back().id = 0xFFFE;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Windows that are not listed keep ids past the "More Windows..." command's.
        UINT id = c->firstId + static_cast<UINT>(i < kListed ? i : i + 1);
        // The menu id is stored in the child itself, which is how DefFrameProc finds the window
        // for a command. With firstId 100, the first nine get 100 to 108, 109 is left to "More
        // Windows...", and the tenth gets 110.
        SetWindowWord(shown[i], GWW_ID, static_cast<WORD>(id));
        if (i >= kListed)
            continue;
        std::string text = "&" + std::to_string(i + 1) + " " + TitleOf(shown[i]);
        AppendMenu(c->windowMenu, MF_STRING | (shown[i] == c->active ? MF_CHECKED : 0u), id, text.c_str());
    }
    if (shown.size() > kListed)
        AppendMenu(c->windowMenu, MF_STRING, c->firstId + kListed, "&More Windows...");
}

// The frame's caption: its own title, followed by the maximised child's title while there is one. It is set
// past the frame's procedure, which would take the whole caption for the frame's own title.
void ShowFrameCaption(const Client& c, HWND maximized)
{
    std::string caption = c.frameTitle;
    // "Editor" with a maximised "a.txt" reads "Editor - [a.txt]"; a null handle leaves the frame's
    // title alone.
    if (IsWindow(maximized))
        caption += " - [" + TitleOf(maximized) + "]";
    DefWindowProc(c.frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

// The frame's menu bar shows the maximised child's system menu at its left end and a restore button at its right.
void AddMaximizedControls(Client& c, HWND child)
{
    HMENU menu = GetMenu(c.frame);
    Menu* m = FindMenu(menu);
    if (!m)
        return;
    HMENU sys = GetSystemMenu(child, FALSE);
    MenuItem sysItem;
    sysItem.flags = MF_POPUP | MF_BITMAP;
    sysItem.popup = sys;
    // The child's handle in data, together with MF_BITMAP, marks an item as one of these controls.
    // RemoveMaximizedControls and MdiChildOfMenuItem rely on that pair.
    sysItem.data = static_cast<LPARAM>(child.value());
    // Inserting at the front moves the program's own menus one position to the right for as long
    // as a child is maximised.
    m->items.insert(m->items.begin(), sysItem);
    MenuItem restore;
    restore.flags = MF_BITMAP | MF_HELP;
    // SC_RESTORE lies above 0xF000, so as a WM_COMMAND it reaches the branch of DefFrameProc that
    // hands system commands to the active child.
    restore.id = SC_RESTORE;
    restore.data = static_cast<LPARAM>(child.value());
    m->items.push_back(restore);
    ShowFrameCaption(c, child);
    DrawMenuBar(c.frame);
}

void RemoveMaximizedControls(Client& c)
{
    Menu* m = FindMenu(GetMenu(c.frame));
    if (m) {
        // Bitmap items without data belong to the program and are kept.
        std::erase_if(m->items, [](const MenuItem& it) { return (it.flags & MF_BITMAP) && it.data; });
        // The selection is an index into the items, which have just moved, so it is dropped.
        m->selected = -1;
    }
    // The frame is checked separately from its menu, since the caption must be reset even when
    // there is no menu.
    if (IsWindow(c.frame)) {
        ShowFrameCaption(c, {});
        DrawMenuBar(c.frame);
    }
}

void UpdateScrollRanges(HWND client);

// Makes a child the active one: the old child is told first, then the new one is raised, told and
// given the focus, and the Window menu is redone. A null child only deactivates the old one.
void Activate(HWND client, HWND child)
{
    Client* c = ClientOf(client);
    // This return also ends recursion. Setting the focus makes DefMDIChildProc ask for activation
    // again if the child is not yet the active one.
    if (!c || c->active == child)
        return;
    HWND old = c->active;
    // Set before any message goes out, so that handlers that ask for the active child already see
    // the new one.
    c->active = child;
    if (IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        // Both children get the same lParam, with the activated window in the low word and the
        // deactivated one in the high word; wParam says which of the two is being addressed.
        SendMessage(old, WM_MDIACTIVATE, FALSE, MAKELPARAM(child.value(), old.value()));
    }
    if (IsWindow(child)) {
        // A maximised child hands the maximised state to the one activated.
        if (IsWindow(old) && c->maximized == old && child != old) {
            // The controls are swapped from the old child to the new one. The frame's title is not
            // read again here, because frameTitle still holds it from when the first child was
            // maximised.
            RemoveMaximizedControls(*c);
            c->maximized = {};
            ShowWindow(old, SW_RESTORE);
            ShowWindow(child, SW_SHOWMAXIMIZED);
            c->maximized = child;
            AddMaximizedControls(*c, child);
        }
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SendMessage(child, WM_NCACTIVATE, TRUE, 0);
        SendMessage(child, WM_MDIACTIVATE, TRUE, MAKELPARAM(child.value(), old.value()));
        HWND f = GetFocus();
        // The focus moves only if it is not already inside the child, and only if the frame is the
        // active window or there is none. Activating a child in a background frame thus does not
        // pull the input away.
        if (f != child && !IsChild(child, f) && (GetActiveWindow() == c->frame || !GetActiveWindow()))
            SetFocus(child);
    }
    // The check mark and the ninth place in the list both depend on the active child.
    RefreshWindowList(client);
}

HWND NextChild(Client& c, HWND from, bool previous)
{
    std::vector<HWND> order;
    if (Window* w = W(c.frame))
        (void)w;
    // Hidden and disabled children are passed over, and the rest stay in creation order.
    Window* cw = nullptr;
    for (HWND h : c.children)
        if ((cw = W(h)) && (cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED))
            order.push_back(h);
    if (order.empty())
        return {};
    auto it = std::find(order.begin(), order.end(), from);
    // A starting window that is not eligible itself leads to the first that is.
    if (it == order.end())
        return order.front();
    std::ptrdiff_t i = it - order.begin();
    std::ptrdiff_t n = static_cast<std::ptrdiff_t>(order.size());
    // Going back adds n - 1 instead of subtracting 1, so the remainder is never negative: of
    // three, index 0 goes back to (0 + 2) % 3 = 2. A lone child comes back as its own neighbour,
    // which WM_MDINEXT checks for.
    return order[static_cast<std::size_t>((i + (previous ? n - 1 : 1)) % n)];
}

// The child that comes to the front when the active one goes: the highest of the others, which is the one used
// last before it.
HWND ChildBelow(Client& c, HWND leaving)
{
    // GetWindow walks the siblings from the top of the stacking order down, so the first match is
    // the highest.
    for (HWND h = GetWindow(GetParent(leaving), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
        const Window* w = W(h);
        // The search in children leaves out windows that were put into the client by other means
        // than WM_MDICREATE.
        if (h != leaving && w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
            std::ranges::find(c.children, h) != c.children.end())
            return h;
    }
    return {};
}

void RestoreMaximized(Client& c)
{
    if (IsWindow(c.maximized)) {
        // The handle is copied because the field is cleared before the window is restored; the
        // messages that ShowWindow causes then find no maximised child.
        HWND old = c.maximized;
        RemoveMaximizedControls(c);
        c.maximized = {};
        ShowWindow(old, SW_RESTORE);
    }
}

// Only one child is maximised at a time: the one before it is restored.
void MaximizeChild(Client& c, HWND child)
{
    // Has to come before the title is read: with another child still maximised, the frame's text
    // would include that child's title, and it would be saved as the frame's own.
    RestoreMaximized(c);
    c.frameTitle = TitleOf(c.frame);
    // The client's scroll bars go first, so that the child fills the whole client area.
    c.maximized = child;
    // With maximized already set, this call takes its early path and sets both scroll ranges to
    // zero.
    UpdateScrollRanges(GetParent(child));
    ShowWindow(child, SW_SHOWMAXIMIZED);
    c.maximized = child;
    AddMaximizedControls(c, child);
}

// Creates a child, adds it to the list, then shows, maximises if needed and activates it. Returns
// a null handle if the window was not made or the client went away meanwhile.
HWND Create(HWND client, const MDICREATESTRUCT* mcs)
{
    Client* c = ClientOf(client);
    if (!c || !mcs)
        return {};
    RECT rc;
    GetClientRect(client, &rc);
    // The offset between neighbours in a cascade. It lets the caption of the window behind show;
    // Cascade uses the same formula, so both line up.
    int step = Metric(SM_CYCAPTION) + Metric(SM_CYFRAME) - 1;
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    if (x == CW_USEDEFAULT) {
        // Default positions repeat after eight children: the ninth has slot 8 % 8 = 0 and starts
        // at the corner again. A default x also replaces y.
        int slot = c->cascade++ % 8;
        x = y = slot * step;
    }
    // A default width sets the height as well, both to three quarters of the client: 800 by 600
    // gives 600 by 450.
    if (cx == CW_USEDEFAULT) {
        cx = Width(rc) * 3 / 4;
        cy = Height(rc) * 3 / 4;
    }
    // Normally the caller can add just these four style bits, and the rest is fixed. With
    // MDIS_ALLCHILDSTYLES on the client, the caller's style is taken whole and only WS_CHILD is
    // added.
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                  WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                  (static_cast<DWORD>(mcs->style) & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL));
    if (Window* cw = W(client); cw && (cw->style & MDIS_ALLCHILDSTYLES))
        style = WS_CHILD | static_cast<DWORD>(mcs->style);
    // A new child also starts maximised when another one is, so the maximised view carries over to
    // it.
    bool maximize = (style & WS_MAXIMIZE) || IsWindow(c->maximized);
    // The window is created hidden and at normal size. MaximizeChild does the maximising later,
    // because the menu controls, the caption and the maximized field have to follow.
    style &= ~(WS_MAXIMIZE | WS_VISIBLE);
    // A provisional id; RefreshWindowList replaces it once the child is visible.
    UINT id = c->firstId + static_cast<UINT>(c->children.size());
    HWND child = CreateWindowEx(0, mcs->szClass, mcs->szTitle, style, x, y, cx, cy, client,
                                HMENU(static_cast<WORD>(id)), mcs->hOwner, const_cast<MDICREATESTRUCT*>(mcs));
    // Creation runs window procedures that may destroy the client, so the pointer is fetched again
    // before it is used.
    if (!child || !(c = ClientOf(client)))
        return {};
    c->children.push_back(child);
    ShowWindow(child, SW_SHOWNA);
    // Maximising comes first so that Activate finds this child already in maximized and skips its
    // hand-over from the old one.
    if (maximize)
        MaximizeChild(*c, child);
    Activate(client, child);
    UpdateScrollRanges(client);
    return child;
}

// Removes a child in a fixed order: its maximised state, its activation, its place in the list,
// then the window. Handles that are not direct children of this client are ignored.
void Destroy(HWND client, HWND child)
{
    Client* c = ClientOf(client);
    if (!c || !IsWindow(child) || W(child)->parent != client)
        return;
    // As the field is cleared here, the Activate call below does not maximise the child that comes
    // next.
    if (c->maximized == child) {
        RemoveMaximizedControls(*c);
        c->maximized = {};
    }
    if (c->active == child) {
        // Chosen while the leaving child is still in the stacking order, as ChildBelow starts from
        // its parent.
        const HWND next = ChildBelow(*c, child);
        if (!next) {
            // The last child is deactivated before it goes.
            c->active = {};
            SendMessage(child, WM_NCACTIVATE, FALSE, 0);
            SendMessage(child, WM_MDIACTIVATE, FALSE, MAKELPARAM(0, child.value()));
        } else {
            Activate(client, next);
        }
    }
    // The activation messages above may have destroyed the client.
    if (!(c = ClientOf(client)))
        return;
    // Taken out of the list before the window goes, so that code that runs during its destruction
    // no longer finds it there.
    std::erase(c->children, child);
    DestroyWindow(child);
    if ((c = ClientOf(client))) {
        if (IsWindow(c->active) && !IsWindow(c->maximized))
            (void)0;
        RefreshWindowList(client);
        UpdateScrollRanges(client);
        // With no child left, the client takes the focus, but only while its frame is the active
        // window.
        if (!c->active && IsWindow(c->frame) && GetActiveWindow() == c->frame)
            SetFocus(client);
    }
}

void Maximize(HWND client, HWND child)
{
    Client* c = ClientOf(client);
    if (!c || !IsWindow(child))
        return;
    if (c->maximized == child)
        return;
    // MaximizeChild restores an earlier maximised child itself, so Activate has no maximised state
    // left to hand over.
    MaximizeChild(*c, child);
    Activate(client, child);
    UpdateScrollRanges(client);
}

void Restore(HWND client, HWND child)
{
    Client* c = ClientOf(client);
    if (!c || !IsWindow(child))
        return;
    // The same message also restores an icon, in which case there are no controls to remove.
    if (c->maximized == child) {
        RemoveMaximizedControls(*c);
        c->maximized = {};
    }
    ShowWindow(child, SW_RESTORE);
    Activate(client, child);
    UpdateScrollRanges(client);
}

// The children that Tile and Cascade may move: visible and not minimised, in creation order, and
// without the disabled ones if the caller asks for that.
std::vector<HWND> Arrangeable(Client& c, bool skipDisabled)
{
    std::vector<HWND> list;
    for (HWND h : c.children) {
        Window* w = W(h);
        if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
            continue;
        if (skipDisabled && (w->style & WS_DISABLED))
            continue;
        list.push_back(h);
    }
    return list;
}

// Tells Tile and Cascade whether to keep a strip free at the bottom for minimised children.
bool HasIcons(Client& c)
{
    for (HWND h : c.children)
        if (IsIconic(h) && IsWindowVisible(h))
            return true;
    return false;
}

void ArrangeIcons(HWND client)
{
    Client* c = ClientOf(client);
    if (!c)
        return;
    RECT rc;
    GetClientRect(client, &rc);
    int spacing = Metric(SM_CXICONSPACING);
    int slot = 0;
    // At least one icon per row, which also keeps the divisions below from dividing by zero in a
    // very narrow client.
    int perRow = std::max(1, Width(rc) / spacing);
    for (HWND h : c->children) {
        Window* w = W(h);
        if (!w || !(w->style & WS_MINIMIZE) || !(w->style & WS_VISIBLE))
            continue;
        const int cx = IconicSize(*w).cx;
        int row = slot / perRow;
        // The icon is centred in its cell. With a spacing of 75, five per row and an icon 35 wide,
        // slot 6 is in row 1, column 1, at x = 75 + 20 = 95.
        int x = (slot % perRow) * spacing + (spacing - cx) / 2;
        // Rows are counted from the bottom edge upwards, so row 0 is the lowest.
        int y = rc.bottom - (row + 1) * Metric(SM_CYICONSPACING) + 4;
        w->iconPos = {x, y};
        SetWindowPos(h, {}, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++slot;
    }
}

void Tile(HWND client, WORD how)
{
    Client* c = ClientOf(client);
    if (!c)
        return;
    // A maximised child is restored first, since it could not keep its state and take a place in
    // the grid.
    RestoreMaximized(*c);
    std::vector<HWND> list = Arrangeable(*c, (how & MDITILE_SKIPDISABLED) != 0);
    if (list.empty())
        return;
    RECT rc;
    GetClientRect(client, &rc);
    // Only one row of icons is allowed for, however many there are.
    if (HasIcons(*c))
        rc.bottom -= Metric(SM_CYICONSPACING);
    int n = static_cast<int>(list.size());
    // Columns side by side (vertical) or rows one above the other (horizontal), in a near-square grid.
    int major = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    bool horizontal = (how & MDITILE_HORIZONTAL) != 0;
    int placed = 0;
    for (int band = 0; band < major; ++band) {
        // The first n % major bands take one window more. Five windows make two bands, of three
        // and two.
        int inBand = n / major + (band < n % major ? 1 : 0);
        for (int k = 0; k < inBand; ++k, ++placed) {
            RECT r;
            if (!horizontal) {
                // Each edge is multiplied out before it is divided, so neighbours share the same
                // edge and rounding leaves no gap: a width of 100 in three bands has its edges at
                // 0, 33, 66 and 100.
                int x0 = rc.left + Width(rc) * band / major, x1 = rc.left + Width(rc) * (band + 1) / major;
                int y0 = rc.top + Height(rc) * k / inBand, y1 = rc.top + Height(rc) * (k + 1) / inBand;
                r = {x0, y0, x1, y1};
            } else {
                int y0 = rc.top + Height(rc) * band / major, y1 = rc.top + Height(rc) * (band + 1) / major;
                int x0 = rc.left + Width(rc) * k / inBand, x1 = rc.left + Width(rc) * (k + 1) / inBand;
                r = {x0, y0, x1, y1};
            }
            SetWindowPos(list[static_cast<std::size_t>(placed)], {}, r.left, r.top, Width(r), Height(r),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    UpdateScrollRanges(client);
}

void Cascade(HWND client, WORD how)
{
    Client* c = ClientOf(client);
    if (!c)
        return;
    RestoreMaximized(*c);
    std::vector<HWND> list = Arrangeable(*c, (how & MDITILE_SKIPDISABLED) != 0);
    RECT rc;
    GetClientRect(client, &rc);
    if (HasIcons(*c))
        rc.bottom -= Metric(SM_CYICONSPACING);
    int step = Metric(SM_CYCAPTION) + Metric(SM_CYFRAME) - 1;
    int n = static_cast<int>(list.size());
    // Shrinks the windows so that all steps fit, but not below two thirds of the client. With a
    // width of 600 and a step of 23, four windows are 531 wide; twenty would be 163 and get 400
    // instead.
    int cx = std::max(Width(rc) - step * (n - 1), Width(rc) * 2 / 3);
    int cy = std::max(Height(rc) - step * (n - 1), Height(rc) * 2 / 3);
    // The windows keep their stacking: the one on top (the active one) takes the front place, and the list
    // is placed back to front.
    std::vector<HWND> order;
    // The stacking order is read in full before any window moves, because each SetWindowPos below
    // changes it.
    for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (std::ranges::find(list, h) != list.end())
            order.push_back(h);
    std::reverse(order.begin(), order.end());
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        // Positions wrap when a window would leave the client: with 600 - 400 + 1 = 201 places,
        // the tenth window has 207 % 201 = 6. The lower bound of 1 keeps the divisor valid when
        // there is no room to shift.
        int x = (i * step) % std::max(1, Width(rc) - cx + 1);
        int y = (i * step) % std::max(1, Height(rc) - cy + 1);
        SetWindowPos(order[static_cast<std::size_t>(i)], HWND_TOP, x, y, cx, cy, SWP_NOACTIVATE);
    }
    // An active icon is not cascaded, yet it stays above its siblings.
    if (IsWindow(c->active) && IsIconic(c->active))
        SetWindowPos(c->active, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The next child with a default position continues the staircase where this one ended.
    c->cascade = n;
    UpdateScrollRanges(client);
}

// The client's scroll bars cover the children that lie outside it.
void UpdateScrollRanges(HWND client)
{
    Client* c = ClientOf(client);
    Window* cw = W(client);
    // A client made without scroll bars is left alone. A maximised child fills the client, so both
    // ranges become empty.
    if (!c || !cw || !c->scrolls || IsWindow(c->maximized)) {
        if (cw && c && IsWindow(c->maximized)) {
            SetScrollRange(client, SB_HORZ, 0, 0, TRUE);
            SetScrollRange(client, SB_VERT, 0, 0, TRUE);
        }
        return;
    }
    // Showing or hiding a bar resizes the client, and its WM_SIZE comes back here: the bars are chosen once,
    // together, from the room the client has without them, and the calls on the way are left out. Chosen one
    // at a time from the room of the moment, each bar undid the other without end.
    if (c->placingBars)
        return;
    c->placingBars = true;
    const int bar = Metric(SM_CXVSCROLL);
    RECT room;
    GetClientRect(client, &room);
    // A visible bar has already taken its width from the client area, so it is added back to get
    // the full room.
    if ((cw->style & WS_VSCROLL) && cw->vscroll.visible)
        room.right += bar;
    if ((cw->style & WS_HSCROLL) && cw->hscroll.visible)
        room.bottom += bar;
    RECT children{};
    // Collects the bounding rectangle of the visible children, starting from an empty one that
    // does not count in the union.
    for (HWND child : c->children) {
        Window* w = W(child);
        if (w && (w->style & WS_VISIBLE)) {
            RECT r = w->rect;
            UnionRect(&children, &children, &r);
        }
    }
    bool h = children.left < room.left || children.right > room.right;
    bool v = children.top < room.top || children.bottom > room.bottom;
    // Each bar takes room from the other direction.
    v = v || (h && children.bottom > room.bottom - bar);
    // In a room of 400 by 300 with bars 16 wide, children that reach 390 across and 310 down need
    // the vertical bar; that leaves 384 across, so the horizontal bar is needed too.
    h = h || (v && children.right > room.right - bar);
    v = v || (h && children.bottom > room.bottom - bar);
    RECT rc = room;
    if (v)
        rc.right -= bar;
    if (h)
        rc.bottom -= bar;
    RECT all;
    UnionRect(&all, &rc, &children);
    if (!h)
        SetScrollRange(client, SB_HORZ, 0, 0, TRUE);
    else {
        // The range is how far the children stick out on either side: with 384 visible and
        // children from -50 to 500, it runs from -50 to 116.
        SetScrollRange(client, SB_HORZ, all.left - rc.left, all.right - rc.right, TRUE);
        // Ranges are measured from where the children are now, so the current view is position 0.
        SetScrollPos(client, SB_HORZ, 0, TRUE);
    }
    if (!v)
        SetScrollRange(client, SB_VERT, 0, 0, TRUE);
    else {
        SetScrollRange(client, SB_VERT, all.top - rc.top, all.bottom - rc.bottom, TRUE);
        SetScrollPos(client, SB_VERT, 0, TRUE);
    }
    // Cleared last, after all calls that can resize the client and lead back here.
    c->placingBars = false;
}

// Turns a scroll bar code into a new position and moves the children by the difference. Codes that
// are not listed do nothing.
void Scroll(HWND client, int bar, WORD code, int thumb)
{
    int lo = 0, hi = 0;
    GetScrollRange(client, bar, &lo, &hi);
    int pos = GetScrollPos(client, bar);
    RECT rc;
    GetClientRect(client, &rc);
    int page = bar == SB_HORZ ? Width(rc) : Height(rc);
    int next = 0;
    switch (code) {
    case SB_LINEUP: next = pos - kLineStep; break;
    case SB_LINEDOWN: next = pos + kLineStep; break;
    case SB_PAGEUP: next = pos - page; break;
    case SB_PAGEDOWN: next = pos + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = thumb; break;
    case SB_TOP: next = lo; break;
    case SB_BOTTOM: next = hi; break;
    // When scrolling ends, the ranges are computed afresh from where the children now are, which
    // puts the position back to 0.
    case SB_ENDSCROLL: UpdateScrollRanges(client); return;
    default: return;
    }
    // Limits each kind of step to the range: one line down from 0 with an upper end of 5 goes to
    // 5, not 8.
    next = std::clamp(next, lo, hi);
    if (next == pos)
        return;
    SetScrollPos(client, bar, next, TRUE);
    // The contents move against the scroll position: from 0 to 8, the children shift by -8.
    int d = pos - next;
    ScrollWindow(client, bar == SB_HORZ ? d : 0, bar == SB_VERT ? d : 0, nullptr, nullptr);
}

// The window procedure of the client. The WM_MDI messages go to the functions above, and
// DefFrameProc and DefMDIChildProc change the client's state largely by sending them.
LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
        auto* ccs = cs ? static_cast<CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
        auto* c = new Client;
        c->frame = GetParent(hwnd);
        // Without creation data, the client has no Window menu and its ids start at 0.
        if (ccs) {
            c->windowMenu = ccs->hWindowMenu;
            c->firstId = ccs->idFirstChild;
        }
        c->scrolls = (W(hwnd)->style & (WS_HSCROLL | WS_VSCROLL)) != 0;
        W(hwnd)->mdi = reinterpret_cast<LPARAM>(c);
        return 0;
    }
    case WM_NCDESTROY: {
        Client* c = ClientOf(hwnd);
        // Cleared before the delete, so that ClientOf gives null from here on.
        W(hwnd)->mdi = 0;
        delete c;
        return 0;
    }
    case WM_MDICREATE:
        return static_cast<LRESULT>(Create(hwnd, reinterpret_cast<const MDICREATESTRUCT*>(lParam)).value());
    case WM_MDIDESTROY: Destroy(hwnd, HWND(wParam)); return 0;
    case WM_MDIACTIVATE: {
        HWND child(wParam);
        if (IsWindow(child) && W(child)->parent == hwnd) {
            if (IsIconic(child) && false)
                ShowWindow(child, SW_RESTORE);
            Activate(hwnd, child);
        }
        return 0;
    }
    case WM_MDIGETACTIVE: {
        Client* c = ClientOf(hwnd);
        if (!c)
            return 0;
        // The active child is in the low word; the high word is 1 if that child is maximised.
        return MAKELRESULT(IsWindow(c->active) ? c->active.value() : 0,
                           IsWindow(c->maximized) && c->maximized == c->active ? 1 : 0);
    }
    case WM_MDIMAXIMIZE: Maximize(hwnd, HWND(wParam)); return 0;
    case WM_MDIRESTORE: Restore(hwnd, HWND(wParam)); return 0;
    case WM_MDINEXT: {
        Client* c = ClientOf(hwnd);
        if (!c)
            return 0;
        // A zero wParam means to start from the active child.
        HWND from = wParam ? HWND(wParam) : c->active;
        HWND next = NextChild(*c, from, lParam != 0);
        if (next && next != from) {
            // Going forward sends the window that is left to the bottom of the stack. Going back
            // does not, and neither does leaving a maximised child.
            if (!lParam && IsWindow(from) && c->maximized != from)
                SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            Activate(hwnd, next);
        }
        return 0;
    }
    case WM_MDITILE: Tile(hwnd, static_cast<WORD>(wParam)); return TRUE;
    case WM_MDICASCADE: Cascade(hwnd, static_cast<WORD>(wParam)); return TRUE;
    case WM_MDIICONARRANGE: ArrangeIcons(hwnd); return 0;
    case WM_MDISETMENU: {
        Client* c = ClientOf(hwnd);
        if (!c)
            return 0;
        HMENU old = GetMenu(c->frame);
        HMENU frameMenu(LOWORD(static_cast<DWORD>(lParam)));
        HMENU windowMenu(HIWORD(static_cast<DWORD>(lParam)));
        // A nonzero wParam changes no menu and only refreshes the list and the bar.
        if (!wParam) {
            // The maximised child's controls are items of the frame's menu, so they are taken out
            // of the old menu and put into the new one. A null menu handle keeps the menu in use.
            HWND max = c->maximized;
            if (IsWindow(max))
                RemoveMaximizedControls(*c);
            if (frameMenu)
                SetMenu(c->frame, frameMenu);
            if (windowMenu) {
                c->windowMenu = windowMenu;
            }
            if (IsWindow(max))
                AddMaximizedControls(*c, max);
        }
        RefreshWindowList(hwnd);
        DrawMenuBar(c->frame);
        return static_cast<LRESULT>(old.value());
    }
    case WM_SIZE: {
        UpdateScrollRanges(hwnd);
        // A maximised child follows the client's size.
        Client* c = ClientOf(hwnd);
        if (c && IsWindow(c->maximized))
            if (Window* child = W(c->maximized))
                MaximizeWindow(*child);
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        // The thumb position is sign-extended because a range can start below zero: 0xFFCE means
        // -50.
        Scroll(hwnd, message == WM_HSCROLL ? SB_HORZ : SB_VERT, static_cast<WORD>(wParam),
               static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))));
        return 0;
    case WM_SETFOCUS: {
        Client* c = ClientOf(hwnd);
        // The client passes the focus on to its active child and keeps it when there is none or
        // when that child is an icon.
        if (c && IsWindow(c->active) && !IsIconic(c->active))
            SetFocus(c->active);
        return 0;
    }
    case WM_PARENTNOTIFY:
        if (LOWORD(wParam) == WM_LBUTTONDOWN) {
            // A click in a child's client area activates it.
        }
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

bool IsActiveLooking(const Window& w)
{
    return w.ncActive;
}

void RegisterMdiClientClass()
{
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &ClientProc;
    // A system colour is given as its index plus one, so that index 0 differs from having no
    // brush.
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_APPWORKSPACE + 1));
    wc.hCursor = LoadCursor({}, IDC_ARROW);
    wc.lpszClassName = "MDICLIENT";
    RegisterClass(&wc);
}

// The child that a maximised-child menu item stands for, or null.
HWND MdiChildOfMenuItem(const MenuItem& item)
{
    return (item.flags & MF_BITMAP) && item.data ? HWND(static_cast<WORD>(item.data)) : HWND{};
}

} // namespace user

using namespace user;

// The default procedure for a frame window. It works through the client handle it is given, and
// with a null one the MDI steps are skipped.
LRESULT DefFrameProc(HWND frame, HWND client, UINT message, WPARAM wParam, LPARAM lParam)
{
    return edge::Guarded(
        [&]() -> LRESULT {
            Client* c = ClientOf(client);
            switch (message) {
            case WM_COMMAND:
                // The ninth id after firstId is the "More Windows..." command. The chooser gets
                // the visible children in creation order, not in the order of the menu.
                if (c && wParam == c->firstId + kListed && c->children.size() > kListed) {
                    const HWND chosen = ChooseMdiWindow(frame, ShownChildren(*c), c->active);
                    if (IsWindow(chosen)) {
                        if (IsIconic(chosen))
                            SendMessage(client, WM_MDIRESTORE, chosen.value(), 0);
                        SendMessage(client, WM_MDIACTIVATE, chosen.value(), 0);
                    }
                    return 0;
                }
                // The upper bound is one higher than the number of children because "More
                // Windows..." takes an id in between: with firstId 100 and twelve children, the
                // last id is 112.
                if (c && wParam >= c->firstId && wParam < c->firstId + c->children.size() + 1) {
                    for (HWND h : c->children)
                        if (IsWindow(h) && GetWindowWord(h, GWW_ID) == wParam) {
                            // An icon is restored before it is activated, so choosing it from the
                            // menu opens it.
                            if (IsIconic(h))
                                SendMessage(client, WM_MDIRESTORE, h.value(), 0);
                            SendMessage(client, WM_MDIACTIVATE, h.value(), 0);
                            return 0;
                        }
                }
                // Ids from 0xF000 up are system commands, which come from the controls of a
                // maximised child and belong to that child.
                if (c && IsWindow(c->active) && wParam >= 0xF000) {
                    SendMessage(c->active, WM_SYSCOMMAND, wParam, lParam);
                    return 0;
                }
                return 0;
            case WM_SIZE:
                if (IsWindow(client)) {
                    RECT rc;
                    GetClientRect(frame, &rc);
                    // The client is stretched over the whole client area; a frame that wants room
                    // for anything else has to place the client itself and not pass WM_SIZE on.
                    MoveWindow(client, 0, 0, rc.right, rc.bottom, TRUE);
                }
                return 0;
            case WM_SETFOCUS:
                // The client's own WM_SETFOCUS then passes the focus to the active child.
                if (IsWindow(client))
                    SetFocus(client);
                return 0;
            case WM_NCACTIVATE:
                // The active child's caption is lit and dimmed along with the frame's.
                if (c && IsWindow(c->active))
                    SendMessage(c->active, WM_NCACTIVATE, wParam, 0);
                return DefWindowProc(frame, message, wParam, lParam);
            case WM_SETTEXT:
                if (c && IsWindow(c->maximized)) {
                    // While a child is maximised, new text replaces only the frame's part of the
                    // caption. A null text counts as empty.
                    c->frameTitle = reinterpret_cast<LPCSTR>(lParam) ? reinterpret_cast<LPCSTR>(lParam) : "";
                    ShowFrameCaption(*c, c->maximized);
                    return TRUE;
                }
                return DefWindowProc(frame, message, wParam, lParam);
            case WM_MENUCHAR:
                if (c && IsWindow(c->active) && wParam == '-')
                    return MAKELRESULT(0, MNC_CLOSE);
                return DefWindowProc(frame, message, wParam, lParam);
            default: return DefWindowProc(frame, message, wParam, lParam);
            }
        },
        [] { return LRESULT{0}; });
}

// The default procedure for a child. Most changes of state are sent to the client as WM_MDI
// messages instead of being done here, so that the list, the controls and the active child stay in
// step.
LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return edge::Guarded(
        [&]() -> LRESULT {
            HWND client = ClientOfChild(hwnd);
            Client* c = ClientOf(client);
            switch (message) {
            case WM_SYSCOMMAND:
                // The low four bits of a system command are not part of its number, so 0xF032 is
                // still SC_MAXIMIZE, 0xF030.
                switch (wParam & 0xFFF0) {
                case SC_MAXIMIZE:
                    if (client)
                        SendMessage(client, WM_MDIMAXIMIZE, hwnd.value(), 0);
                    return 0;
                case SC_RESTORE:
                    if (client)
                        SendMessage(client, WM_MDIRESTORE, hwnd.value(), 0);
                    return 0;
                case SC_NEXTWINDOW:
                    if (client)
                        SendMessage(client, WM_MDINEXT, 0, 0);
                    return 0;
                case SC_MINIMIZE:
                    // Minimising has no message of its own to the client, so the maximised state
                    // is ended here before the window becomes an icon.
                    if (c && c->maximized == hwnd) {
                        RemoveMaximizedControls(*c);
                        c->maximized = {};
                    }
                    ShowWindow(hwnd, SW_MINIMIZE);
                    return 0;
                default: break;
                }
                return DefWindowProc(hwnd, message, wParam, lParam);
            case WM_CLOSE:
                // The client destroys the window, as it must first activate the next child and
                // update its list.
                if (client)
                    SendMessage(client, WM_MDIDESTROY, hwnd.value(), 0);
                return 0;
            case WM_MOUSEACTIVATE:
            case WM_CHILDACTIVATE:
                // Asking only when the child is not yet active keeps activation and focus from
                // calling each other without end.
                if (client && c && c->active != hwnd)
                    SendMessage(client, WM_MDIACTIVATE, hwnd.value(), 0);
                return message == WM_MOUSEACTIVATE ? MA_ACTIVATE : 0;
            case WM_SETFOCUS:
                if (client && c && c->active != hwnd)
                    SendMessage(client, WM_MDIACTIVATE, hwnd.value(), 0);
                return 0;
            case WM_SETTEXT: {
                // The default handling stores the text first, because the list and the caption
                // read the title from the window.
                LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
                if (client) {
                    RefreshWindowList(client);
                    if (c && c->maximized == hwnd && IsWindow(c->frame))
                        ShowFrameCaption(*c, hwnd);
                }
                return r;
            }
            case WM_GETMINMAXINFO: return DefWindowProc(hwnd, message, wParam, lParam);
            case WM_SIZE:
            case WM_MOVE:
                // A child that moves or changes size may now reach outside the client, or no
                // longer do so.
                if (client)
                    UpdateScrollRanges(client);
                return DefWindowProc(hwnd, message, wParam, lParam);
            case WM_MENUCHAR:
                if (wParam == '-')
                    return MAKELRESULT(0, MNC_CLOSE);
                return 0;
            default: return DefWindowProc(hwnd, message, wParam, lParam);
            }
        },
        [] { return LRESULT{0}; });
}

// Turns Ctrl+F4 and Ctrl+F6 or Ctrl+Tab into system commands for the active child. TRUE means that
// the key was used up and the message loop should not process it further.
BOOL TranslateMDISysAccel(HWND client, MSG* msg)
{
    Client* c = ClientOf(client);
    if (!c || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // The high bit of the key state means that Ctrl is held.
    if (!IsWindow(c->active) || !(GetKeyState(VK_CONTROL) & 0x8000))
        return FALSE;
    WPARAM command = 0;
    if (msg->wParam == VK_F4)
        command = SC_CLOSE;
    else if (msg->wParam == VK_F6 || msg->wParam == VK_TAB)
        command = SC_NEXTWINDOW;
    if (!command)
        return FALSE;
    // SC_NEXTWINDOW comes back through DefMDIChildProc as WM_MDINEXT, provided that the child
    // passes the command on.
    SendMessage(c->active, WM_SYSCOMMAND, command, 0);
    return TRUE;
}
