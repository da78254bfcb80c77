// Activation, keyboard focus, mouse capture, the main window, and minimising, maximising and restoring.
#include "export_guard.h"
#include "nonclient.h"
#include "window_manager.h"

#include <algorithm>

namespace user {
namespace {

// These handles may outlive their windows, so GetActiveWindow, GetFocus, GetCapture and MainWindow
// test IsWindow before returning one. ForgetWindow clears those that name a window being dropped.
HWND active;
HWND focus;
HWND capture;
HWND mainWindow;
HWND sysModal;

int Width(const RECT& r)
{
    return r.right - r.left;
}
int Height(const RECT& r)
{
    return r.bottom - r.top;
}

} // namespace

BOOL PlaceWindow(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);

HWND MainWindow()
{
    return IsWindow(mainWindow) ? mainWindow : HWND{};
}

void NotifyMainWindow(HWND hwnd);

// The first window offered takes the role and keeps it while it exists. Later candidates are
// ignored until MainWindow() finds no live window.
void SetMainWindowCandidate(HWND hwnd)
{
    if (!MainWindow()) {
        mainWindow = hwnd;
        NotifyMainWindow(hwnd);
    }
}

// Fits the main window to a new screen size.
void FitMainWindow()
{
    if (Window* w = W(MainWindow())) {
        if (w->style & WS_MINIMIZE)
            return;
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        // ComputeClientRect on a probe rectangle shows how much room frame, caption and menu take.
        // With a 4 pixel frame, a 20 pixel caption and an 18 pixel menu, client is {4, 42, 996,
        // 996}. On a 640 by 480 screen the window then goes to (-4, -24) with size 648 by 508,
        // which leaves the menu bar at the top edge and the frame and caption off the screen.
        RECT probe{0, 0, 1000, 1000};
        RECT client = ComputeClientRect(*w, probe);
        int menu = HasMenuBar(*w) ? MenuBarHeight(*w) : 0;
        int left = -client.left;
        int top = -(client.top - menu);
        int right = f.width + (probe.right - client.right);
        int bottom = f.height + (probe.bottom - client.bottom);
        PlaceWindow(w->handle, {}, left, top, right - left, bottom - top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Activates the window that should follow one that was hidden or is being destroyed.
void ActivateAfterLoss(HWND lost)
{
    // Nothing needs to move unless the lost window was active or held the focus in one of its
    // children.
    if (lost != active && !IsChild(lost, focus))
        return;
    // A lost child leaves the activation where it is and only passes the focus up to its top-level
    // window.
    if (lost != active) {
        SetFocus(TopLevelOf(lost));
        return;
    }
    Window* w = W(lost);
    HWND next;
    // The owner comes first, so closing a dialog returns to the window behind it. A hidden or
    // disabled owner is passed over, and the loop takes the first usable window in
    // TopLevelWindows() order.
    if (w && IsWindow(w->owner) && IsWindowVisible(w->owner) && IsWindowEnabled(w->owner))
        next = w->owner;
    for (HWND h : TopLevelWindows()) {
        if (next)
            break;
        Window* c = W(h);
        if (h != lost && c && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && !c->destroying)
            next = h;
    }
    if (next)
        SetActiveWindow(next);
    else {
        // No window can follow. active is cleared before the sends, so a handler that calls
        // GetActiveWindow already gets null.
        HWND old = active;
        active = {};
        if (IsWindow(old)) {
            Send(old, WM_NCACTIVATE, FALSE, 0);
            Send(old, WM_ACTIVATE, WA_INACTIVE, 0);
        }
        SetFocus({});
    }
}

void CaretWindowGone(HWND hwnd);
void PaletteWindowGone(HWND hwnd);

void ForgetWindow(HWND hwnd)
{
    CaretWindowGone(hwnd);
    PaletteWindowGone(hwnd);
    if (focus == hwnd)
        focus = {};
    if (capture == hwnd)
        capture = {};
    if (active == hwnd)
        active = {};
    if (sysModal == hwnd)
        sysModal = {};
    if (mainWindow == hwnd)
        mainWindow = {};
}

// True for the active window and for windows whose top-level window it is. With no active window
// the answer is false for all.
bool IsForeground(HWND hwnd)
{
    return active && (hwnd == active || IsChild(active, hwnd) || TopLevelOf(hwnd) == active);
}

namespace {

HWND paletteRealizer;

// A realisation changed the system palette: every top-level window hears of it and may realise its own again.
void PaletteChanged(HWND realizer)
{
    // Stored as the top-level window, because PaletteWindowGone compares it with the window that
    // goes away. A null realizer keeps the former one but is still broadcast.
    if (realizer)
        paletteRealizer = TopLevelOf(realizer);
    // The loop runs over a copy because a handler may create or destroy windows, and each handle
    // is tested again just before its turn.
    std::vector<HWND> list = TopLevelWindows();
    for (HWND h : list)
        if (IsWindow(h))
            SendMessage(h, WM_PALETTECHANGED, realizer.value(), 0);
}

} // namespace

void InstallPaletteHooks()
{
    gdi::SetForegroundQuery(&IsForeground);
    gdi::SetPaletteChangedNotify(&PaletteChanged);
}

// The window whose palette fills the system palette is gone: the static colours come back.
void PaletteWindowGone(HWND hwnd)
{
    if (!paletteRealizer || paletteRealizer != hwnd)
        return;
    paletteRealizer = {};
    // The other windows are told only if the reset reports a change. A wParam of 0 says that no
    // window realised a palette.
    if (gdi::ResetSystemPalette()) {
        std::vector<HWND> list = TopLevelWindows();
        for (HWND h : list)
            if (IsWindow(h) && h != hwnd)
                SendMessage(h, WM_PALETTECHANGED, 0, 0);
    }
}

void MinimizeWindow(Window& w)
{
    HWND hwnd = w.handle;
    // The rectangle is saved only from the normal state. Minimising a maximised window keeps the
    // one saved earlier, so RestoreWindow goes back to the size before maximising.
    if (!(w.style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w.normalRect = w.rect;
    w.style &= ~WS_MAXIMIZE;
    w.style |= WS_MINIMIZE;
    const SIZE size = IconicSize(w);
    const int cx = size.cx, cy = size.cy;
    POINT at = w.iconPos;
    // A negative x means that no place was chosen yet. Once chosen, the place stays in iconPos and
    // is used again at the next minimising.
    if (at.x < 0) {
        // Icons line the bottom of the parent's client area, left to right.
        RECT area;
        if (Window* p = W(w.parent))
            area = {0, 0, Width(p->client), Height(p->client)};
        else
            area = {0, 0, Metric(SM_CXSCREEN), Metric(SM_CYSCREEN)};
        int spacing = Metric(SM_CXICONSPACING);
        int slot = 0;
        std::vector<HWND>& list = Siblings(w);
        // Finds the first slot that no minimised sibling's centre falls in. With a spacing of 75
        // and icons 36 wide, slot 1 starts its icon at 75 + 19 = 94. Its centre is 112, and 112 /
        // 75 gives 1 again. The search has no upper end, so a full row runs on past the right
        // edge.
        for (;; ++slot) {
            bool taken = false;
            for (HWND h : list)
                if (Window* o = W(h); o && h != hwnd && (o->style & WS_MINIMIZE) && o->iconPos.x >= 0 &&
                                      (o->iconPos.x + (o->rect.right - o->rect.left) / 2) / spacing == slot)
                    taken = true;
            if (!taken)
                break;
        }
        at = {slot * spacing + (spacing - cx) / 2, area.bottom - Metric(SM_CYICONSPACING) + 4};
        w.iconPos = at;
    }
    PlaceWindow(hwnd, {}, at.x, at.y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // PlaceWindow can run window procedures that destroy the window, so from here on the handle is
    // used and not w.
    if (IsWindow(hwnd) && W(hwnd)->created)
        Send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    // The focus must not stay in a control that the icon hides, so the minimised window takes it
    // itself.
    if (focus == hwnd || IsChild(hwnd, focus))
        SetFocus(hwnd);
}

void MaximizeWindow(Window& w)
{
    HWND hwnd = w.handle;
    if (!(w.style & (WS_MINIMIZE | WS_MAXIMIZE)))
        w.normalRect = w.rect;
    RECT area;
    if (Window* p = W(w.parent))
        area = {0, 0, Width(p->client), Height(p->client)};
    else
        area = {0, 0, Metric(SM_CXSCREEN), Metric(SM_CYSCREEN)};
    RECT probe{0, 0, 1000, 1000};
    // The styles change before the measuring, so ComputeClientRect sees the window as maximised.
    w.style &= ~WS_MINIMIZE;
    w.style |= WS_MAXIMIZE;
    RECT client = ComputeClientRect(w, probe);
    int frameX = client.left - probe.left;
    int frameRight = probe.right - client.right;
    int frameBottom = probe.bottom - client.bottom;
    int frameTop = client.top - probe.top;
    // A maximised child's frame and caption lie outside its parent's client area; a top-level window keeps its
    // caption on the screen.
    RECT r{area.left - frameX, area.top - frameTop, area.right + frameRight, area.bottom + frameBottom};
    // A top-level window grows by the frame width alone. With a frame of 4 on a 640 by 480 screen
    // it covers {-4, -4, 644, 484}.
    if (!(w.style & WS_CHILD)) {
        int f = FrameWidth(w);
        r = {area.left - f, area.top - f, area.right + f, area.bottom + f};
    }
    PlaceWindow(hwnd, {}, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (IsWindow(hwnd))
        Send(hwnd, WM_SIZE, SIZE_MAXIMIZED,
             MAKELPARAM(static_cast<WORD>(Width(W(hwnd)->client)), static_cast<WORD>(Height(W(hwnd)->client))));
}

void RestoreWindow(Window& w)
{
    HWND hwnd = w.handle;
    // Both bits go, so a window that was maximised before it was minimised comes back at its
    // normal size.
    w.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    RECT r = w.normalRect;
    PlaceWindow(hwnd, {}, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (IsWindow(hwnd))
        Send(hwnd, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(Width(W(hwnd)->client)), static_cast<WORD>(Height(W(hwnd)->client))));
}

} // namespace user

using namespace user;

HWND GetActiveWindow()
{
    return IsWindow(active) ? active : HWND{};
}

HWND SetActiveWindow(HWND hwnd)
{
    return edge::Guarded(
        [&]() -> HWND {
            HWND top = TopLevelOf(hwnd);
            Window* w = W(top);
            if (!w || w->destroying)
                return {};
            HWND old = GetActiveWindow();
            // The window is active already, so no activation messages are sent. The focus is only
            // pulled in if it lies outside.
            if (old == top) {
                if (!focus || TopLevelOf(focus) != top)
                    SetFocus(top);
                return old;
            }
            if (IsWindow(old)) {
                Send(old, WM_NCACTIVATE, FALSE, 0);
                Send(old, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(top.value(), IsIconic(old) ? 1 : 0));
            }
            // The handlers of the old window may have destroyed the new one.
            if (!IsWindow(top))
                return old;
            // Set before the messages below, so that a SetFocus from a WM_ACTIVATE handler finds
            // top active and does not activate it again.
            active = top;
            PlaceWindow(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // Walks up the owner chain, so that owners at each level remember this window as their
            // latest popup.
            for (HWND o = W(top)->owner; Window* ow = W(o); o = ow->owner)
                ow->lastActivePopup = top;
            Send(top, WM_NCACTIVATE, TRUE, 0);
            Send(top, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(old.value(), IsIconic(top) ? 1 : 0));
            // The window coming to the front may realise its palette in the foreground.
            if (IsWindow(top))
                Send(top, WM_QUERYNEWPALETTE, 0, 0);
            return old;
        },
        [] { return HWND{}; });
}

HWND GetFocus()
{
    return IsWindow(focus) ? focus : HWND{};
}

// Returns the previous focus. A dead handle changes nothing, while null takes the focus away from
// all windows.
HWND SetFocus(HWND hwnd)
{
    HWND old = GetFocus();
    if (hwnd && !IsWindow(hwnd))
        return old;
    if (hwnd == old)
        return old;
    if (hwnd) {
        HWND top = TopLevelOf(hwnd);
        // The focus belongs inside the active window, so activation comes first. Its handlers may
        // already have focused hwnd, and then nothing is left to do.
        if (top != GetActiveWindow()) {
            SetActiveWindow(top);
            if (GetFocus() == hwnd)
                return old;
        }
    }
    // Activating may have put the focus on another control: that one loses it now.
    const HWND losing = GetFocus();
    // Stored before WM_KILLFOCUS, so the loser's handler sees the new owner. If that handler moves
    // the focus elsewhere, the test below withholds a WM_SETFOCUS that would be out of date.
    focus = hwnd;
    if (IsWindow(losing))
        Send(losing, WM_KILLFOCUS, hwnd.value(), 0);
    if (focus == hwnd && IsWindow(hwnd))
        Send(hwnd, WM_SETFOCUS, losing.value(), 0);
    return old;
}

HWND SetCapture(HWND hwnd)
{
    HWND old = GetCapture();
    // A dead or null handle ends the capture. The former holder gets no message about the change.
    capture = IsWindow(hwnd) ? hwnd : HWND{};
    return old;
}

void ReleaseCapture()
{
    capture = {};
}

HWND GetCapture()
{
    return IsWindow(capture) ? capture : HWND{};
}
