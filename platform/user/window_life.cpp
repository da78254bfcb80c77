// Creating, placing, showing and destroying windows.
#include "export_guard.h"
#include "window_dcs.h"
#include "window_manager.h"

#include "user/clipboard_host.h"

#include "win/kernel.h"

#include <algorithm>

namespace user {

// Takes windows through their whole life: CreateWindowEx builds a record, places it and sends the
// creation messages, PlaceWindow carries out later changes of place, order and visibility, and
// DestroyWindow takes the window apart again. SetWindowPos, MoveWindow, ShowWindow and the hiding
// step of DestroyWindow all go through PlaceWindow, so repainting and WM_WINDOWPOSCHANGED are
// handled in one place. The sibling lists run from top to bottom, and both stacking and the search
// for the window at a point rely on that. A message handler may destroy the window it is called
// for, so code that goes on after a send looks the record up again by handle.
HWND MainWindow();
void SetMainWindowCandidate(HWND hwnd);
void ActivateAfterLoss(HWND lost);

namespace {

int cascadeStep = 0;

bool IsMain(const Window& w)
{
    return w.handle == MainWindow();
}

// The rectangle a top-level main window takes: its client area and menu bar fill the screen, its caption and
// frame lie outside it.
RECT MainWindowRect(const Window& w)
{
    gdi::ScreenFormat f = gdi::GetScreenFormat();
    // A sample rectangle: the distances between it and its client area give the widths of the
    // frame, caption and menu bar.
    RECT probe{0, 0, 1000, 1000};
    RECT client = ComputeClientRect(w, probe);
    int menu = HasMenuBar(w) ? MenuBarHeight(w) : 0;
    // The menu height is taken off the top margin so that the menu bar stays on the screen. With a
    // client area of {4, 42, 996, 996}, a menu 18 high and a 640 by 480 screen, the result is {-4,
    // -24, 644, 484}.
    return {-client.left, -(client.top - menu), f.width + (probe.right - client.right),
            f.height + (probe.bottom - client.bottom)};
}

// Tells the chain of parents about a child's creation or destruction. It does nothing for windows
// that are not children or that have WS_EX_NOPARENTNOTIFY.
void SendParentNotify(Window& w, WORD event)
{
    if (!(w.style & WS_CHILD) || (w.exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    for (HWND p = w.parent; IsWindow(p);) {
        Window* pw = W(p);
        Send(p, WM_PARENTNOTIFY, event, MAKELPARAM(w.handle.value(), w.id));
        // A top-level ancestor is still told, but the climb ends there; an ancestor with
        // WS_EX_NOPARENTNOTIFY ends it in the same way.
        if (!(pw->style & WS_CHILD) || (pw->exStyle & WS_EX_NOPARENTNOTIFY))
            break;
        p = pw->parent;
    }
}

// Index 0 is the top. In [A, B, C], placing C after A gives [A, C, B].
void InsertInZOrder(Window& w, HWND after)
{
    std::vector<HWND>& list = Siblings(w);
    // Taken out first, so that the window is not listed twice and the place found below is not
    // shifted by its old entry.
    list.erase(std::remove(list.begin(), list.end(), w.handle), list.end());
    if (after == HWND_BOTTOM) {
        list.push_back(w.handle);
        return;
    }
    // No separate topmost layer is kept in this list: both topmost values put the window at the
    // front, just as a null handle does.
    if (!after || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
        list.insert(list.begin(), w.handle);
        return;
    }
    auto it = std::find(list.begin(), list.end(), after);
    // A handle that is not among the siblings puts the window at the bottom.
    list.insert(it == list.end() ? list.end() : it + 1, w.handle);
}

// Owned windows stay above their owners.
void RaiseOwned(HWND owner)
{
    std::vector<HWND>& list = TopLevelWindows();
    // Gathered first, because the list is rearranged below.
    std::vector<HWND> owned;
    for (HWND h : list)
        if (Window* w = W(h); w && w->owner == owner)
            owned.push_back(h);
    // Going backwards while inserting at the front keeps their order: [O, X, Y] with X and Y owned
    // by O becomes [X, Y, O].
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        list.erase(std::remove(list.begin(), list.end(), *it), list.end());
        list.insert(list.begin(), *it);
    }
    // Windows owned by the raised ones must in turn lie above them.
    for (HWND h : owned)
        RaiseOwned(h);
}

// Offers default limits and lets the window change them. The window may be gone when this returns,
// so the caller has to look it up again before using its record.
MINMAXINFO MinMaxInfo(Window& w)
{
    MINMAXINFO info{};
    RECT parent;
    if (Window* p = W(w.parent))
        parent = {0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
    else {
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        parent = {0, 0, f.width, f.height};
    }
    int frame = FrameWidth(w);
    // A maximized window hangs its frame over the edges: with a frame of 4 on a 640 by 480 screen
    // it is 648 by 488, placed at -4, -4.
    info.ptMaxSize = {parent.right + 2 * frame, parent.bottom + 2 * frame};
    info.ptMaxPosition = {-frame, -frame};
    info.ptMinTrackSize = {Metric(SM_CXMINTRACK), Metric(SM_CYMINTRACK)};
    info.ptMaxTrackSize = {Metric(SM_CXSCREEN) + 2 * frame, Metric(SM_CYSCREEN) + 2 * frame};
    Send(w.handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info;
}

} // namespace

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

// Moves, sizes, shows, hides and reorders a window, and repaints what changed on the screen.
BOOL PlaceWindow(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = W(hwnd);
    if (!w || hwnd == Desktop())
        return FALSE;
    WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
    // The present values stand in for the ones the caller leaves out, so the comparisons below
    // find no move or no change of size.
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = Width(w->rect);
        pos.cy = Height(w->rect);
    }
    // The window may adjust the position and size here before they are used. During creation it is
    // not asked.
    if (w->created)
        Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = W(hwnd)))
        return FALSE;
    // A negative size becomes 0, so the rectangle cannot turn inside out.
    pos.cx = std::max(pos.cx, 0);
    pos.cy = std::max(pos.cy, 0);

    // The old state is saved before anything is changed; what the window uncovers is repainted
    // from it.
    bool wasVisible = IsVisibleOnScreen(*w);
    RECT oldScreen = ScreenWindowRect(*w);
    RECT oldRect = w->rect;
    RECT oldClient = w->client;

    RECT rect{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
    bool moved = rect.left != oldRect.left || rect.top != oldRect.top;
    bool sized = Width(rect) != Width(oldRect) || Height(rect) != Height(oldRect);
    w->rect = rect;
    NCCALCSIZE_PARAMS params{};
    // WM_NCCALCSIZE receives the new window rectangle in the first slot and leaves the client
    // rectangle there. The other two slots hold the old window and client rectangles.
    params.rgrc[0] = rect;
    params.rgrc[1] = oldRect;
    params.rgrc[2] = oldClient;
    params.lppos = &pos;
    if (w->created)
        Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    else
        params.rgrc[0] = ComputeClientRect(*w, rect);
    if (!(w = W(hwnd)))
        return FALSE;
    w->client = params.rgrc[0];
    // The client area is compared apart from the window, since a new frame or menu bar can change
    // it while the window rectangle stays the same.
    bool clientSized = Width(w->client) != Width(oldClient) || Height(w->client) != Height(oldClient);
    bool clientMoved = w->client.left != oldClient.left || w->client.top != oldClient.top;

    if (!(flags & SWP_NOZORDER)) {
        InsertInZOrder(*w, after);
        // Raising an owner would otherwise cover the windows it owns. Windows with a parent are
        // ordered among their siblings alone.
        if (!w->parent)
            RaiseOwned(hwnd);
    }
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;

    bool visible = IsVisibleOnScreen(*w);
    // Leaving out SWP_NOZORDER counts as a change, even if the order turns out the same.
    bool changed =
        moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) || !(flags & SWP_NOZORDER);
    if (changed && !(flags & SWP_NOREDRAW)) {
        // The old visible regions no longer hold, so they are dropped before any repainting is
        // asked for. SWP_NOREDRAW skips the repainting but not this step, as drawing must still be
        // clipped to the new layout.
        gdi::InvalidateVisibleRegions();
        if (wasVisible)
            ExposeScreenRect(oldScreen);
        if (visible)
            InvalidateWindowArea(hwnd, nullptr, true, true, true);
    } else if (changed) {
        gdi::InvalidateVisibleRegions();
    }

    if (w->created && (moved || sized || clientMoved || clientSized || (flags & SWP_FRAMECHANGED) ||
                       (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) || !(flags & SWP_NOZORDER))) {
        // What WM_MOVE and WM_SIZE report is the client area: a frame change that resizes it counts as a size.
        pos.flags = flags & ~(SWP_NOMOVE | SWP_NOSIZE);
        // The flags report what happened, not what was asked: a call that gives the size the
        // window already has is reported with SWP_NOSIZE.
        if (!moved && !clientMoved)
            pos.flags |= SWP_NOMOVE;
        if (!sized && !clientSized)
            pos.flags |= SWP_NOSIZE;
        Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    }
    // Done last, when the window is already hidden and has been told so.
    if ((flags & SWP_HIDEWINDOW) && wasVisible)
        ActivateAfterLoss(hwnd);
    return TRUE;
}

} // namespace user

using namespace user;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    // The second function supplies the result when the first one cannot finish.
    return edge::Guarded([&]() -> BOOL { return PlaceWindow(hwnd, insertAfter, x, y, cx, cy, flags); },
                         [] { return FALSE; });
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    // The empty insert-after handle has no effect, because SWP_NOZORDER is set.
    return SetWindowPos(hwnd, {}, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : static_cast<UINT>(SWP_NOREDRAW)));
}

BOOL BringWindowToTop(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // A visible window that is not a child is activated; a hidden one or a child is only put at
    // the top of its siblings.
    if (!(W(hwnd)->style & WS_CHILD) && IsWindowVisible(hwnd)) {
        SetActiveWindow(hwnd);
        return TRUE;
    }
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menuOrId, HINSTANCE instance, void* param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param)
{
    return edge::Guarded(
        [&]() -> HWND {
            Desktop();
            WindowClass* cls = FindClass(className, instance);
            if (!cls)
                return {};
            bool child = (style & WS_CHILD) != 0;
            // A child must have a live parent. For other windows the parent is optional, but one
            // that is given must exist.
            if (child && !IsWindow(parent))
                return {};
            if (parent && !child && !IsWindow(parent))
                return {};

            Window* w = NewWindowRecord(*cls);
            if (!w)
                return {};
            // The handle is kept apart from the record, which may be freed during creation, and
            // the cleanup below works from it.
            const HWND hwnd = w->handle;
            // Memory that runs out while the window is made takes the half-made window away again.
            return edge::Guarded(
                [&]() -> HWND {
                    // These states are held back and applied through ShowWindow at the end, so
                    // that the window takes the usual steps into them.
                    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
                    w->exStyle = exStyle;
                    if (!child && !(style & WS_POPUP))
                        w->style |= WS_CLIPSIBLINGS | WS_CAPTION; // overlapped windows always have a caption
                    w->instance = instance;
                    w->task = CurrentTask();
                    w->text = windowName ? windowName : "";
                    if (child) {
                        w->parent = parent;
                        // The same argument is the child's identifier here and the menu of other
                        // windows below.
                        w->id = menuOrId.value();
                        W(parent)->children.push_back(hwnd); // children made earlier lie on top
                    } else {
                        // The owner is the top-level window of the window given.
                        HWND owner = parent;
                        // If a button is given as the parent of a dialog, the dialog is owned by
                        // the top-level window that holds the button.
                        while (Window* o = W(owner)) {
                            if (!(o->style & WS_CHILD))
                                break;
                            owner = o->parent;
                        }
                        w->owner = owner;
                        w->menu = menuOrId;
                        // The class menu is used only when the caller gave none. A name such as
                        // "#12" means the resource numbered 12, any other the resource of that
                        // name.
                        if (!w->menu && !cls->menuName.empty()) {
                            const std::string& name = cls->menuName;
                            w->menu = name[0] == '#'
                                          ? LoadMenu(cls->instance,
                                                     MAKEINTRESOURCE(static_cast<WORD>(std::stoi(name.substr(1)))))
                                          : LoadMenu(cls->instance, name.c_str());
                        }
                        TopLevelWindows().insert(TopLevelWindows().begin(), hwnd);
                        RaiseOwned(owner);
                        // Popups are not offered as the main window. This has to come before the
                        // placement below, which asks whether this window is the main one.
                        if (!(style & WS_POPUP))
                            SetMainWindowCandidate(hwnd);
                    }

                    // Default placement of overlapped windows.
                    if (!child && !(style & WS_POPUP)) {
                        gdi::ScreenFormat f = gdi::GetScreenFormat();
                        if (x == CW_USEDEFAULT) {
                            int step = Metric(SM_CYCAPTION) + Metric(SM_CYFRAME);
                            // The given y is ignored. With a caption of 20 and a frame of 4,
                            // windows start at 0, 24, 48 and so on up to 168, and the ninth is
                            // back at 0.
                            x = y = step * (cascadeStep++ % 8);
                        }
                        if (width == CW_USEDEFAULT) {
                            // The given height is ignored as well: a 640 by 480 screen gives 480
                            // by 360.
                            width = f.width * 3 / 4;
                            height = f.height * 3 / 4;
                        }
                    } else {
                        // Children and popups have no cascade or default size; the default values
                        // become 0.
                        if (x == CW_USEDEFAULT)
                            x = y = 0;
                        if (width == CW_USEDEFAULT)
                            width = height = 0;
                    }
                    w->rect = {x, y, x + width, y + height};
                    // The main window's requested place and size are overruled.
                    if (IsMain(*w))
                        w->rect = MainWindowRect(*w);
                    if ((style & WS_THICKFRAME) || (style & WS_CAPTION) == WS_CAPTION) {
                        // This sends WM_GETMINMAXINFO, so windows with a caption or sizing frame
                        // receive it before WM_NCCREATE.
                        MINMAXINFO info = MinMaxInfo(*w);
                        if (!(w = W(hwnd)))
                            return {};
                        if (!IsMain(*w)) {
                            // The upper limit is raised to at least the minimum, since std::clamp
                            // needs its bounds in order. A minimum of 100 with a maximum of 50
                            // gives 100.
                            int cx = std::clamp(Width(w->rect), static_cast<int>(info.ptMinTrackSize.x),
                                                std::max(info.ptMinTrackSize.x, info.ptMaxTrackSize.x));
                            int cy = std::clamp(Height(w->rect), static_cast<int>(info.ptMinTrackSize.y),
                                                std::max(info.ptMinTrackSize.y, info.ptMaxTrackSize.y));
                            // A child keeps the size it was asked for, although it has received
                            // the message.
                            if (style & WS_CHILD) {
                                cx = Width(w->rect);
                                cy = Height(w->rect);
                            }
                            w->rect.right = w->rect.left + cx;
                            w->rect.bottom = w->rect.top + cy;
                        }
                    }
                    w->normalRect = w->rect;
                    // A first value for handlers that run before WM_NCCALCSIZE has been answered.
                    w->client = ComputeClientRect(*w, w->rect);

                    CREATESTRUCT cs{};
                    cs.lpCreateParams = param;
                    cs.hInstance = instance;
                    cs.hMenu = child ? HMENU(w->id) : w->menu;
                    cs.hwndParent = child ? parent : w->owner;
                    cs.x = w->rect.left;
                    cs.y = w->rect.top;
                    cs.cx = Width(w->rect);
                    cs.cy = Height(w->rect);
                    // The caller's full style, including the visible, minimized and maximized bits
                    // that the record does not have yet.
                    cs.style = static_cast<LONG>(style);
                    cs.lpszName = windowName;
                    cs.lpszClass = className;
                    cs.dwExStyle = exStyle;

                    // Zero from WM_NCCREATE refuses the window, as -1 from WM_CREATE does below;
                    // both destroy what has been built so far.
                    if (!Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
                        DestroyWindow(hwnd);
                        return {};
                    }
                    if (!(w = W(hwnd)))
                        return {};
                    NCCALCSIZE_PARAMS params{};
                    params.rgrc[0] = w->rect;
                    // With FALSE the message takes a single rectangle. It is the first member of
                    // the structure, so the same pointer serves.
                    Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params));
                    if (!(w = W(hwnd)))
                        return {};
                    w->client = params.rgrc[0];
                    if (Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
                        DestroyWindow(hwnd);
                        return {};
                    }
                    // The window may have destroyed itself inside WM_CREATE.
                    if (!(w = W(hwnd)))
                        return {};
                    // From here on PlaceWindow sends its messages. A window that moves itself
                    // inside WM_CREATE is placed without them.
                    w->created = true;
                    // Sent directly, since creation does not go through PlaceWindow. Both messages
                    // describe the client area and carry 16-bit values.
                    Send(hwnd, WM_SIZE, SIZE_RESTORED,
                         MAKELPARAM(static_cast<WORD>(Width(w->client)), static_cast<WORD>(Height(w->client))));
                    if (!(w = W(hwnd)))
                        return {};
                    Send(hwnd, WM_MOVE, 0,
                         MAKELPARAM(static_cast<WORD>(w->client.left), static_cast<WORD>(w->client.top)));
                    if (!(w = W(hwnd)))
                        return {};
                    // The parents hear of the child only after it has handled its own creation
                    // messages.
                    SendParentNotify(*w, WM_CREATE);
                    if (!IsWindow(hwnd))
                        return {};
                    // Minimizing wins if both bits are set.
                    if (style & WS_MINIMIZE)
                        ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
                    else if (style & WS_MAXIMIZE)
                        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
                    if (IsWindow(hwnd) && (style & WS_VISIBLE))
                        ShowWindow(hwnd, SW_SHOW);
                    // Showing the window sends messages too, so it may be gone by now.
                    return IsWindow(hwnd) ? hwnd : HWND{};
                },
                [hwnd] {
                    DestroyWindow(hwnd);
                    return HWND{};
                });
        },
        [] { return HWND{}; });
}

namespace {

// WM_DESTROY reaches a parent before its children, and WM_NCDESTROY reaches it after them. The
// caller sets `destroying` first, so that a nested DestroyWindow call for the same window does
// nothing.
void DestroyTree(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w)
        return;
    Send(hwnd, WM_DESTROY);
    if (!(w = W(hwnd)))
        return;
    // A copy, because each child takes itself out of the parent's list as it goes.
    std::vector<HWND> children = w->children;
    for (HWND c : children) {
        // A child whose handler is already destroying it is left to that call.
        if (Window* cw = W(c); cw && !cw->destroying) {
            cw->destroying = true;
            DestroyTree(c);
        }
    }
    if (!W(hwnd))
        return;
    Send(hwnd, WM_NCDESTROY);
    if (!(w = W(hwnd)))
        return;
    // Everything that still refers to the handle lets go of it after the last message. The record
    // is freed at the very end, because the steps before that read it.
    ForgetWindow(hwnd);
    NotifyDestroyed(hwnd);
    clipboard::WindowDestroyed(hwnd);
    DropUpdate(*w);
    DestroyOwnDc(*w);
    if (w->sysMenu)
        DestroyMenu(w->sysMenu);
    // Children are passed over, since their argument was an identifier. IsMenu leaves out a menu
    // the window has already destroyed itself.
    if (!(w->style & WS_CHILD) && w->menu && IsMenu(w->menu))
        DestroyMenu(w->menu);
    std::vector<HWND>& list = Siblings(*w);
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
    FreeWindowRecord(hwnd);
}

} // namespace

BOOL DestroyWindow(HWND hwnd)
{
    return edge::Guarded(
        [&]() -> BOOL {
            Window* w = W(hwnd);
            // Destroying a window again from its own WM_DESTROY handler ends here with FALSE.
            if (!w || hwnd == Desktop() || w->destroying)
                return FALSE;
            w->destroying = true;
            SendParentNotify(*w, WM_DESTROY);
            // Owned windows go first.
            if (!(w->style & WS_CHILD)) {
                // Collected first, because each destruction changes the list of top-level windows.
                std::vector<HWND> owned;
                for (HWND h : TopLevelWindows())
                    if (Window* o = W(h); o && o->owner == hwnd)
                        owned.push_back(h);
                for (HWND h : owned)
                    DestroyWindow(h);
            }
            if (!(w = W(hwnd)))
                return TRUE;
            // Hidden while it still exists, so that the screen beneath is repainted and activation
            // moves on through PlaceWindow.
            if (w->style & WS_VISIBLE)
                PlaceWindow(hwnd, {}, 0, 0, 0, 0,
                            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            DestroyTree(hwnd);
            // The windows that were clipped by this one now have larger visible regions.
            gdi::InvalidateVisibleRegions();
            return TRUE;
        },
        [] { return FALSE; });
}

namespace user {

void MinimizeWindow(Window& w);
void MaximizeWindow(Window& w);
void RestoreWindow(Window& w);

} // namespace user

BOOL ShowWindow(HWND hwnd, int command)
{
    return edge::Guarded(
        [&]() -> BOOL {
            Window* w = W(hwnd);
            if (!w || hwnd == Desktop())
                return FALSE;
            // The result says whether the window was visible before, not whether the call worked.
            BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
            bool topLevel = !(w->style & WS_CHILD);
            bool activate = false;
            switch (command) {
            case SW_HIDE:
                // Hiding a hidden window sends no message.
                if (!wasVisible)
                    return FALSE;
                Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
                if (!W(hwnd))
                    return wasVisible;
                PlaceWindow(hwnd, {}, 0, 0, 0, 0,
                            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                return wasVisible;
            case SW_SHOWMINIMIZED:
            case SW_MINIMIZE:
            case SW_SHOWMINNOACTIVE:
                // A window already in the wanted state is not changed again, but it can still be
                // shown or activated below.
                if (!(w->style & WS_MINIMIZE))
                    MinimizeWindow(*w);
                // Of the three minimizing commands, only this one activates the window.
                activate = command == SW_SHOWMINIMIZED;
                break;
            case SW_SHOWMAXIMIZED:
                if (!(w->style & WS_MAXIMIZE))
                    MaximizeWindow(*w);
                activate = true;
                break;
            case SW_SHOWNORMAL:
            case SW_RESTORE:
            case SW_SHOWNOACTIVATE:
                if (w->style & (WS_MINIMIZE | WS_MAXIMIZE))
                    RestoreWindow(*w);
                activate = command != SW_SHOWNOACTIVATE;
                break;
            case SW_SHOW: activate = true; break;
            case SW_SHOWNA: break;
            default: return wasVisible;
            }
            // The change of state may have run handlers that destroyed the window.
            if (!W(hwnd))
                return wasVisible;
            // A window that is already visible gets no further WM_SHOWWINDOW.
            if (!wasVisible) {
                Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
                if (!W(hwnd))
                    return wasVisible;
                PlaceWindow(hwnd, {}, 0, 0, 0, 0,
                            SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Children are shown without being activated.
            if (activate && topLevel && IsWindow(hwnd))
                SetActiveWindow(hwnd);
            return wasVisible;
        },
        [] { return FALSE; });
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = W(hwnd);
    if (!w)
        return FALSE;
    // The result is the state before the call; asking for the state the window already has sends
    // nothing.
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        // Sent while the window is still enabled, so that it can end what it is doing; the handler
        // may destroy it.
        Send(hwnd, WM_CANCELMODE);
        if (!(w = W(hwnd)))
            return wasDisabled;
        w->style |= WS_DISABLED;
        // A disabled window must not keep the keyboard, even through one of its children.
        if (hwnd == GetFocus() || IsChild(hwnd, GetFocus()))
            SetFocus({});
        if (hwnd == GetCapture())
            ReleaseCapture();
        Send(hwnd, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

void GetWindowRect(HWND hwnd, RECT* rect)
{
    Window* w = W(hwnd);
    // A dead window or a null pointer leaves the caller's rectangle as it was.
    if (!w || !rect)
        return;
    *rect = ScreenWindowRect(*w);
}

void GetClientRect(HWND hwnd, RECT* rect)
{
    // The result starts at 0, 0; only its size comes from the window.
    Window* w = W(hwnd);
    if (!w || !rect)
        return;
    *rect = {0, 0, Width(w->client), Height(w->client)};
}

void ClientToScreen(HWND hwnd, POINT* point)
{
    Window* w = W(hwnd);
    if (!w || !point)
        return;
    // The client area's corner on the screen is added here and taken off in ScreenToClient, so the
    // two undo each other.
    POINT o = ClientOrigin(*w);
    point->x += o.x;
    point->y += o.y;
}

void ScreenToClient(HWND hwnd, POINT* point)
{
    Window* w = W(hwnd);
    if (!w || !point)
        return;
    POINT o = ClientOrigin(*w);
    point->x -= o.x;
    point->y -= o.y;
}

void MapWindowPoints(HWND from, HWND to, POINT* points, UINT count)
{
    // A handle with no window keeps the origin 0, 0 and so stands for screen coordinates. From a
    // client origin of 100, 50 to one of 30, 20, the point 5, 5 becomes 75, 35.
    POINT a{}, b{};
    if (Window* w = W(from))
        a = ClientOrigin(*w);
    if (Window* w = W(to))
        b = ClientOrigin(*w);
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += a.x - b.x;
        points[i].y += a.y - b.y;
    }
}

namespace {

// Finds the deepest visible child at a screen point, or none. The list runs from the top down, so
// the first child that contains the point decides and those beneath it are not tried.
HWND ChildAt(HWND parent, POINT screen, bool skipDisabled)
{
    Window* p = W(parent);
    if (!p)
        return {};
    for (HWND c : p->children) {
        Window* w = W(c);
        if (!w || !(w->style & WS_VISIBLE))
            continue;
        RECT wr = ScreenWindowRect(*w);
        RECT cr = ScreenClientRect(*w);
        if (!PtInRect(&wr, screen))
            continue;
        // A disabled child gives the point to its parent, not to a sibling that lies under it.
        if (skipDisabled && (w->style & WS_DISABLED))
            return parent;
        // On the frame, or on a minimized child, the search goes no deeper, since grandchildren
        // lie in the client area.
        if (!PtInRect(&cr, screen) || (w->style & WS_MINIMIZE))
            return c;
        HWND deeper = ChildAt(c, screen, skipDisabled);
        return deeper ? deeper : c;
    }
    return {};
}

} // namespace

// Finds what a child covers at a point: it goes on down the sibling list from just below `hwnd`
// and falls back to the parent when no sibling is there.
HWND user::WindowBeneath(HWND hwnd, POINT screen)
{
    Window* w = W(hwnd);
    if (!w || !(w->style & WS_CHILD))
        return {};
    Window* p = W(w->parent);
    if (!p)
        return {};
    auto it = std::find(p->children.begin(), p->children.end(), hwnd);
    if (it == p->children.end())
        return w->parent;
    for (++it; it != p->children.end(); ++it) {
        Window* s = W(*it);
        if (!s || !(s->style & WS_VISIBLE))
            continue;
        RECT wr = ScreenWindowRect(*s);
        if (!PtInRect(&wr, screen))
            continue;
        // The same rule as in ChildAt: a disabled sibling hides those below it and leaves the
        // point to the parent.
        if (s->style & WS_DISABLED)
            return w->parent;
        RECT cr = ScreenClientRect(*s);
        if (!PtInRect(&cr, screen) || (s->style & WS_MINIMIZE))
            return *it;
        HWND deeper = ChildAt(*it, screen, true);
        return deeper ? deeper : *it;
    }
    return w->parent;
}

HWND WindowFromPoint(POINT point)
{
    return edge::Guarded(
        [&]() -> HWND {
            for (HWND h : TopLevelWindows()) {
                Window* w = W(h);
                if (!w || !(w->style & WS_VISIBLE))
                    continue;
                RECT r = ScreenWindowRect(*w);
                if (!PtInRect(&r, point))
                    continue;
                RECT cr = ScreenClientRect(*w);
                // A disabled top-level window is itself the answer, as it has no parent to pass
                // the point to; its children are not searched.
                if ((w->style & WS_DISABLED) || (w->style & WS_MINIMIZE) || !PtInRect(&cr, point))
                    return h;
                HWND c = ChildAt(h, point, true);
                return c ? c : h;
            }
            // No visible top-level window contains the point.
            return Desktop();
        },
        [] { return HWND{}; });
}
