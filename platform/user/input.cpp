// Input: host events become keyboard and mouse messages when the queue hands them out, so that focus, capture and
// the windows under the pointer are those of that moment. Also the key states, the keyboard hooks and the pointer.
#include "export_guard.h"
#include "messages.h"

#include "host/host.h"
#include "user/clipboard_host.h"
#include "win/kernel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>

namespace user {

HWND MainWindow();
void FitMainWindow();
void ScreenResized();
HDROP MakeDrop(const std::vector<std::string>& hostPaths);

namespace {

std::uint64_t g_lastSerial = 0;

// Queued as {event, time}, so each new entry draws a fresh serial, while a copy of an entry keeps
// its number. PeekInput relies on both.
struct Pending {
    host::Event event;
    DWORD time = 0;
    std::uint64_t serial = ++g_lastSerial; // tells an event from the one that took its place in the queue
};

// A null task makes the hook serve all tasks.
struct Hook {
    HHOOK handle;
    int id = 0;
    HOOKPROC proc = nullptr;
    HTASK task;
};

// Holds two views of the keyboard. async follows the host as Absorb takes events in, while keys
// follows the messages as PeekInput hands them out, so a program that is behind with its queue
// still sees key states that match the message it is handling.
struct State {
    std::deque<Pending> raw;
    std::deque<host::Event> polled;
    BYTE keys[256] = {};  // as of the messages handed out: 0x80 down, 0x01 toggled
    BYTE async[256] = {}; // as of the host: 0x80 down, 0x01 pressed since the last GetAsyncKeyState
    POINT cursor{};
    bool clipped = false;
    RECT clip{};
    std::vector<Hook> hooks; // the newest first
    // Skips 0 and 0xFFFF when it wraps, since a null handle means failure to the caller of
    // SetWindowsHookEx.
    WORD nextHook = 1;
    HWND lastDownWindow;
    UINT lastDownMessage = 0;
    DWORD lastDownTime = 0;
    POINT lastDownPoint{};
    UINT doubleClickTime = 500;
    // The last key pressed anew, with repeats left out. A mouse press or ForgetLastKeyDown sets it
    // to 0.
    int lastKeyDown = 0;
    bool swapped = false;
    bool desktopClipboardChanged = false; // the host told of another program's clipboard
};

State& S()
{
    static State state;
    return state;
}

// The right and bottom edges are exclusive, hence the - 1. std::clamp needs a low bound not above
// the high one, which std::max ensures: a clip from 10 to 10 gives the bounds 10 and 10, not 10
// and 9.
void ClampToClip(POINT& p)
{
    State& s = S();
    if (!s.clipped)
        return;
    p.x = std::clamp(p.x, s.clip.left, std::max(s.clip.left, s.clip.right - 1));
    p.y = std::clamp(p.y, s.clip.top, std::max(s.clip.top, s.clip.bottom - 1));
}

// Called when the host loses the focus, because the real release may then go to another program.
// async is corrected at once, and the queued releases bring the windows and keys up to date in
// message order.
void ReleaseAllKeys()
{
    State& s = S();
    for (int vk = 1; vk < 256; ++vk) {
        if (!(s.async[vk] & 0x80))
            continue;
        s.async[vk] &= static_cast<BYTE>(~0x80);
        host::Event up;
        up.type = host::EventType::KeyUp;
        up.vk = vk;
        up.scan = static_cast<int>(MapVirtualKey(static_cast<UINT>(vk), 0));
        s.raw.push_back({up, host::Now()});
    }
}

// Climbs from the window under the pointer through its parents to the first that accepts files,
// and gives up at a window that is not a child. The drop handle is made only once a target is
// known.
void DeliverDrop(const host::Event& e)
{
    POINT pt{e.x, e.y};
    HWND target = WindowFromPoint(pt);
    while (Window* w = W(target)) {
        if (w->exStyle & WS_EX_ACCEPTFILES)
            break;
        target = (w->style & WS_CHILD) ? w->parent : HWND{};
    }
    if (!target)
        return;
    HDROP drop = MakeDrop(e.files);
    if (drop)
        PostMessage(target, WM_DROPFILES, drop.value(), 0);
}

// Updates the host-side state and queues what must become a message later. Mouse positions are
// clamped in e itself, so the queued event and the cursor agree.
void Absorb(host::Event& e)
{
    State& s = S();
    DWORD now = host::Now();
    switch (e.type) {
    case host::EventType::KeyDown:
        if (e.vk > 0 && e.vk < 256) {
            // Only a change from up to down counts as a press since the last query. Auto-repeat of
            // a held key does not set the bit again.
            if (!(s.async[e.vk] & 0x80))
                s.async[e.vk] |= 0x01;
            s.async[e.vk] |= 0x80;
        }
        s.raw.push_back({e, now});
        break;
    case host::EventType::KeyUp:
        if (e.vk > 0 && e.vk < 256)
            s.async[e.vk] &= static_cast<BYTE>(~0x80);
        s.raw.push_back({e, now});
        break;
    case host::EventType::MouseMove: {
        POINT p{e.x, e.y};
        ClampToClip(p);
        e.x = p.x;
        e.y = p.y;
        s.cursor = p;
        // Moves that follow each other collapse into the latest, so a slow program is not flooded.
        // Only the last entry may be replaced, because a move before a click or key must keep its
        // place.
        if (!s.raw.empty() && s.raw.back().event.type == host::EventType::MouseMove)
            s.raw.back() = {e, now};
        else
            s.raw.push_back({e, now});
        break;
    }
    case host::EventType::ButtonDown:
    case host::EventType::ButtonUp: {
        // The click carries its own position, so the cursor is right even if no move came before
        // it.
        POINT p{e.x, e.y};
        ClampToClip(p);
        e.x = p.x;
        e.y = p.y;
        s.cursor = p;
        int vk = e.button == 0 ? VK_LBUTTON : e.button == 1 ? VK_RBUTTON : VK_MBUTTON;
        if (e.type == host::EventType::ButtonDown)
            s.async[vk] |= 0x81;
        else
            s.async[vk] &= static_cast<BYTE>(~0x80);
        s.raw.push_back({e, now});
        break;
    }
    case host::EventType::Text: {
        // Each byte of the UTF-8 text becomes a WM_CHAR of its own, so a character beyond ASCII arrives whole.
        for (char c : e.text) {
            // Build reads only the first byte of a text event, so each event may hold just one. An
            // e with acute accent, bytes C3 A9, becomes two events in that order.
            host::Event one = e;
            one.text.assign(1, c);
            s.raw.push_back({std::move(one), now});
        }
        break;
    }
    case host::EventType::Wheel: s.raw.push_back({e, now}); break;
    case host::EventType::Close:
        if (HWND main = MainWindow())
            PostMessage(main, WM_CLOSE, 0, 0);
        break;
    case host::EventType::Resize:
        if (gdi::SetScreenFormat(e.width, e.height, gdi::GetScreenFormat().depth))
            ScreenResized();
        break;
    case host::EventType::FocusLost: ReleaseAllKeys(); break;
    case host::EventType::Drop: DeliverDrop(e); break;
    // Only noted here. TakeHostInput acts on it after the whole batch, so several notices in one
    // batch cause one synchronisation.
    case host::EventType::Clipboard: s.desktopClipboardChanged = true; break;
    }
}

// What a raw event becomes now.
struct Built {
    // Stays false when no window can take the event.
    bool valid = false;
    MSG msg{};
    // HTERROR marks a disabled window, whose mouse message is not delivered.
    int hit = HTCLIENT;
    bool key = false;
    bool mouse = false;
    bool wheel = false;
};

// Packs the lParam of a key message with a repeat count fixed at 1. For scan code 0x1E a first
// press gives 0x001E0001 and its release 0xC01E0001, with bits 30 and 31 set.
LPARAM KeyData(const host::Event& e, bool up, bool alt, bool wasDown)
{
    DWORD data = 1u | (static_cast<DWORD>(e.scan & 0xFF) << 16);
    if (e.extended)
        data |= 1u << 24;
    if (alt)
        data |= 1u << 29;
    if (wasDown || up)
        data |= 1u << 30;
    if (up)
        data |= 1u << 31;
    return static_cast<LPARAM>(data);
}

// Reads async, so it tells the buttons as the host has them now. That may be later than the event
// being built, which Build makes up for.
WORD MouseKeys()
{
    State& s = S();
    WORD k = 0;
    if (s.async[VK_LBUTTON] & 0x80)
        k |= MK_LBUTTON;
    if (s.async[VK_RBUTTON] & 0x80)
        k |= MK_RBUTTON;
    if (s.async[VK_MBUTTON] & 0x80)
        k |= MK_MBUTTON;
    if (s.async[VK_SHIFT] & 0x80)
        k |= MK_SHIFT;
    if (s.async[VK_CONTROL] & 0x80)
        k |= MK_CONTROL;
    return k;
}

// Works out target and message from the focus, capture and windows of this moment. It changes
// neither the queue nor the key states itself, since PeekInput may build the same event several
// times. For the mouse it sends WM_NCHITTEST, so other code can run inside it.
Built Build(const Pending& p)
{
    State& s = S();
    Built b;
    const host::Event& e = p.event;
    b.msg.time = p.time;
    b.msg.pt = {e.x, e.y};
    switch (e.type) {
    case host::EventType::KeyDown:
    case host::EventType::KeyUp: {
        bool up = e.type == host::EventType::KeyUp;
        HWND target = GetFocus();
        // Alt is taken from keys, not async, so it fits the order of the messages. The press of
        // Alt itself counts too, although keys does not show it yet.
        bool alt = (s.keys[VK_MENU] & 0x80) != 0 || (e.vk == VK_MENU && !up);
        bool sys = alt || e.vk == VK_F10 || e.vk == VK_MENU;
        // Without a focus the key goes to the active window as a system key, so a minimised or
        // bare window can still answer menu keys.
        if (!target) {
            target = GetActiveWindow();
            sys = true;
        }
        if (!target)
            return b;
        b.msg.hwnd = target;
        b.msg.message = up ? (sys ? WM_SYSKEYUP : WM_KEYUP) : (sys ? WM_SYSKEYDOWN : WM_KEYDOWN);
        b.msg.wParam = static_cast<WPARAM>(e.vk);
        // For the Alt key itself the context bit is set on the press and clear on the release;
        // other keys carry it while Alt is held. The old state in keys, not updated until
        // PeekInput commits the key, tells a repeat from a first press.
        b.msg.lParam = KeyData(e, up, alt && e.vk != VK_MENU ? true : (alt && !up), (s.keys[e.vk & 0xFF] & 0x80) != 0);
        b.msg.pt = s.cursor;
        b.key = true;
        b.valid = true;
        return b;
    }
    case host::EventType::Text: {
        HWND target = GetFocus();
        // Unlike keys, text does not fall back on the active window.
        if (!target || e.text.empty())
            return b;
        b.msg.hwnd = target;
        b.msg.message = WM_CHAR;
        b.msg.wParam = static_cast<BYTE>(e.text[0]);
        b.msg.lParam = 1;
        b.msg.pt = s.cursor;
        b.valid = true;
        return b;
    }
    case host::EventType::Wheel: {
        // The wheel scrolls what lies under the pointer: the nearest window with a scroll bar.
        HWND target = WindowFromPoint(b.msg.pt);
        // A window qualifies only if its bar is visible and its range is not empty. Otherwise the
        // search moves to the parent and ends at a window that is not a child.
        while (Window* w = W(target)) {
            if ((w->style & WS_VSCROLL) && w->vscroll.visible && w->vscroll.maxPos > w->vscroll.minPos)
                break;
            target = (w->style & WS_CHILD) ? w->parent : HWND{};
        }
        if (!target || target == Desktop())
            return b;
        b.msg.hwnd = target;
        b.msg.message = WM_VSCROLL;
        // A positive delta scrolls up. lParam carries the delta along, where a real scroll bar
        // would put its handle.
        b.msg.wParam = e.delta > 0 ? SB_LINEUP : SB_LINEDOWN;
        b.msg.lParam = e.delta;
        b.wheel = true;
        b.valid = true;
        return b;
    }
    default: break;
    }

    // Mouse.
    POINT pt{e.x, e.y};
    // The capturing window gets the event as a client hit wherever the pointer is, and is not
    // asked for a hit test.
    HWND target = GetCapture();
    int hit = HTCLIENT;
    if (!target) {
        target = WindowFromPoint(pt);
        if (!target || target == Desktop())
            return b;
        Window* w = W(target);
        // A disabled window is not asked either. The event is kept valid so that CommitMouse can
        // still set the cursor before dropping it.
        if (w->style & WS_DISABLED) {
            b.msg.hwnd = target;
            hit = HTERROR;
        } else {
            // Only the low 16 bits of the answer count, read as signed, so 0xFFFF becomes -1,
            // which is HTTRANSPARENT.
            hit = static_cast<int>(static_cast<std::int16_t>(
                SendMessage(target, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)))));
            // A transparent child passes the point to the window beneath it, which is asked in
            // turn. A top-level window's answer ends the search.
            while (hit == HTTRANSPARENT && W(target) && (W(target)->style & WS_CHILD)) {
                target = WindowBeneath(target, pt);
                hit = static_cast<int>(static_cast<std::int16_t>(SendMessage(
                    target, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)))));
            }
        }
    }
    // A hit test handler may have destroyed the window.
    if (!IsWindow(target))
        return b;
    UINT message = WM_MOUSEMOVE;
    int button = e.button;
    if (s.swapped && button < 2)
        button = 1 - button;
    static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
    button = std::clamp(button, 0, 2);
    if (e.type == host::EventType::ButtonDown) {
        message = kDown[button];
        Window* w = W(target);
        // A second press counts as double when it hits the same window with the same button, in
        // time and within 2 pixels each way. Presses at time 1000 on (100, 50) and at 1400 on
        // (102, 49) qualify with the limit of 500. Client presses also need CS_DBLCLKS, while
        // those on the frame or caption do not.
        bool dbl = (hit != HTCLIENT || (w->cls && (w->cls->style & CS_DBLCLKS))) && s.lastDownWindow == target &&
                   s.lastDownMessage == message && p.time - s.lastDownTime <= s.doubleClickTime &&
                   std::abs(pt.x - s.lastDownPoint.x) <= 2 && std::abs(pt.y - s.lastDownPoint.y) <= 2;
        // Each double-click message lies 2 above its button-down message, such as 0x0201 and
        // 0x0203.
        if (dbl)
            message += 2;
    } else if (e.type == host::EventType::ButtonUp) {
        message = kUp[button];
    }
    b.hit = hit;
    b.msg.hwnd = target;
    b.mouse = true;
    b.valid = true;
    if (hit == HTCLIENT) {
        POINT c = pt;
        ScreenToClient(target, &c);
        b.msg.message = message;
        b.msg.wParam = MouseKeys();
        // The event's own button is forced to match the event. If the user has already let go by
        // the time a press is handed out, MouseKeys no longer reports the button, yet the message
        // must show it down.
        if (e.type == host::EventType::ButtonDown)
            b.msg.wParam |= button == 0 ? MK_LBUTTON : button == 1 ? MK_RBUTTON : MK_MBUTTON;
        if (e.type == host::EventType::ButtonUp)
            b.msg.wParam &= static_cast<WORD>(~(button == 0 ? MK_LBUTTON : button == 1 ? MK_RBUTTON : MK_MBUTTON));
        b.msg.lParam = MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y));
    } else {
        // The non-client messages run in the same order as the client ones, so one offset converts
        // them: 0x0201 becomes 0x00A1. Their coordinates stay in screen units.
        b.msg.message = message + (WM_NCMOUSEMOVE - WM_MOUSEMOVE);
        b.msg.wParam = static_cast<WPARAM>(hit);
        b.msg.lParam = MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
    }
    return b;
}

// A filter window admits its children as well. A range of 0 to 0 admits all messages.
bool MatchesFilter(const MSG& m, HWND filter, UINT first, UINT last)
{
    if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd))
        return false;
    if (first == 0 && last == 0)
        return true;
    return m.message >= first && m.message <= last;
}

bool IsButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK: return true;
    default: return false;
    }
}

// What a removed mouse message does before the window sees it: the cursor shape, activation and the memory of
// the last click. Returns false when the message is eaten.
bool CommitMouse(Built& b, const Pending& p)
{
    State& s = S();
    HWND hwnd = b.msg.hwnd;
    // Takes the non-client offset off again, because WM_SETCURSOR, WM_MOUSEACTIVATE and the click
    // memory use the client numbers.
    UINT baseMessage = b.hit == HTCLIENT ? b.msg.message : b.msg.message - (WM_NCMOUSEMOVE - WM_MOUSEMOVE);
    // While the mouse is captured, the cursor shape is left to the capturing window.
    if (!GetCapture())
        SendMessage(hwnd, WM_SETCURSOR, hwnd.value(),
                    MAKELPARAM(static_cast<WORD>(b.hit), static_cast<WORD>(baseMessage)));
    if (b.hit == HTERROR)
        return false;
    if (p.event.type == host::EventType::ButtonDown) {
        bool dbl =
            baseMessage == WM_LBUTTONDBLCLK || baseMessage == WM_RBUTTONDBLCLK || baseMessage == WM_MBUTTONDBLCLK;
        // A double click wipes the memory, so a third quick press starts over as a single click.
        s.lastDownWindow = dbl ? HWND{} : hwnd;
        s.lastDownMessage = dbl ? 0 : baseMessage;
        s.lastDownTime = p.time;
        s.lastDownPoint = {p.event.x, p.event.y};
        if (IsButtonDown(b.msg.message) && !GetCapture()) {
            HWND top = TopLevelOf(hwnd);
            // The window that was hit may refuse activation or have the click swallowed. With
            // MA_ACTIVATEANDEAT the activation still takes place before the message is dropped.
            LRESULT r = SendMessage(hwnd, WM_MOUSEACTIVATE, top.value(),
                                    MAKELPARAM(static_cast<WORD>(b.hit), static_cast<WORD>(baseMessage)));
            if (r != MA_NOACTIVATE && top != GetActiveWindow() && IsWindow(top))
                SetActiveWindow(top);
            if (r == MA_ACTIVATEANDEAT)
                return false;
        }
    }
    // The sends above may have destroyed the window.
    return IsWindow(hwnd);
}

} // namespace

void ScreenResized()
{
    if (Window* d = W(Desktop())) {
        // The desktop takes the new size before the visible regions are dropped and the main
        // window is fitted, so that whatever is worked out afterwards starts from the new screen.
        // The repaint comes last, when the windows are in place.
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        d->rect = d->client = {0, 0, f.width, f.height};
    }
    gdi::InvalidateVisibleRegions();
    FitMainWindow();
    InvalidateWindowArea(Desktop(), nullptr, true, true, true);
}

void TakeHostInput()
{
    State& s = S();
    host::Host* h = host::Current();
    if (!h)
        return;
    if (!h->pending())
        return;
    s.polled.clear();
    h->poll(s.polled);
    for (host::Event& e : s.polled)
        Absorb(e);
    s.polled.clear();
    // Viewers hear of another program's clipboard at once, so that paste commands follow it.
    if (s.desktopClipboardChanged) {
        // Cleared before the call, so a notice that arrives during the synchronisation is kept for
        // the next round.
        s.desktopClipboardChanged = false;
        clipboard::SyncWithDesktop();
    }
}

// Hands out the first queued event that builds into a message for this task and passes the filter.
// Entries for others stay in the queue in their order. msg is written only when the result is
// true.
bool PeekInput(MSG& msg, HWND filter, UINT first, UINT last, bool remove, HTASK task)
{
    State& s = S();
    for (std::size_t i = 0; i < s.raw.size();) {
        // Building sends WM_NCHITTEST, which may run a window of another task that reads the queue meanwhile:
        // the event is built from a copy, and when the queue changed under it the search starts again.
        const Pending event = s.raw[i];
        Built b = Build(event);
        // The serial also catches a mouse move that was replaced in the same slot, where the index
        // alone would look unchanged.
        if (i >= s.raw.size() || s.raw[i].serial != event.serial) {
            i = 0;
            continue;
        }
        if (!b.valid) {
            // Nobody takes it, now or later: a key with no window to go to, a click on the bare desktop.
            if (i == 0) {
                // An unclaimed event is dropped only at the front of the queue. A dropped key is
                // still recorded in keys, so GetKeyState does not lose track of it.
                if (s.raw.front().event.type == host::EventType::KeyDown ||
                    s.raw.front().event.type == host::EventType::KeyUp)
                    s.keys[s.raw.front().event.vk & 0xFF] =
                        static_cast<BYTE>(s.raw.front().event.type == host::EventType::KeyDown
                                              ? (s.keys[s.raw.front().event.vk & 0xFF] | 0x80) ^ 0x01
                                              : s.keys[s.raw.front().event.vk & 0xFF] & ~0x80);
                s.raw.pop_front();
                continue;
            }
            ++i;
            continue;
        }
        Window* w = W(b.msg.hwnd);
        // Another task's event is left for that task to fetch. A null task, or a window without
        // one, passes the test.
        if (task && w && w->task && w->task != task) {
            ++i;
            continue;
        }
        // Clicks on a disabled window skip the filter, because no caller will receive them
        // whatever range it asks for.
        if (b.hit != HTERROR && !MatchesFilter(b.msg, filter, first, last)) {
            ++i;
            continue;
        }
        // A mere look steps over such a click; the next call that removes messages consumes it.
        if (b.hit == HTERROR && !remove) {
            ++i;
            continue;
        }
        if (b.key) {
            int vk = b.msg.wParam & 0xFF;
            // The hooks learn from the code whether the key is being removed or only looked at. A
            // key they swallow still changes keys, although no window sees it.
            if (KeyboardHooksSwallow(remove ? HC_ACTION : HC_NOREMOVE, b.msg.wParam, b.msg.lParam)) {
                if (remove || true) {
                    bool down = b.msg.message == WM_KEYDOWN || b.msg.message == WM_SYSKEYDOWN;
                    s.keys[vk] = static_cast<BYTE>(down ? (s.keys[vk] | 0x80) ^ ((s.keys[vk] & 0x80) ? 0 : 0x01)
                                                        : (s.keys[vk] & ~0x80));
                    s.raw.erase(s.raw.begin() + static_cast<std::ptrdiff_t>(i));
                }
                continue;
            }
            if (remove) {
                bool down = b.msg.message == WM_KEYDOWN || b.msg.message == WM_SYSKEYDOWN;
                // Bit 30 is clear only on a first press, so repeats do not count here.
                if (down && !(b.msg.lParam & (1L << 30)))
                    s.lastKeyDown = vk;
                // The toggle bit flips on a press from the up state and stays put on repeats. From
                // 0x00 a press gives 0x81, the release 0x01, the next press 0x80 and its release
                // 0x00.
                if (down)
                    s.keys[vk] = static_cast<BYTE>((s.keys[vk] & 0x80) ? s.keys[vk] : ((s.keys[vk] | 0x80) ^ 0x01));
                else
                    s.keys[vk] &= static_cast<BYTE>(~0x80);
            }
        }
        if (!remove) {
            msg = b.msg;
            return true;
        }
        // The event is copied and erased before CommitMouse runs, because its sends may lead to
        // another read of the queue, which must not find this event again.
        Pending p = s.raw[i];
        s.raw.erase(s.raw.begin() + static_cast<std::ptrdiff_t>(i));
        if (b.mouse) {
            if (p.event.type == host::EventType::ButtonDown)
                s.lastKeyDown = 0;
            int vk = p.event.button == 0 ? VK_LBUTTON : p.event.button == 1 ? VK_RBUTTON : VK_MBUTTON;
            if (p.event.type == host::EventType::ButtonDown)
                s.keys[vk] = static_cast<BYTE>((s.keys[vk] | 0x80) ^ 0x01);
            else if (p.event.type == host::EventType::ButtonUp)
                s.keys[vk] &= static_cast<BYTE>(~0x80);
            // When the message is eaten, the search goes on at the same index, which now holds the
            // next event.
            if (!CommitMouse(b, p))
                continue;
        }
        // A turn of the wheel is a whole scroll action: like the scroll bar's, it ends with SB_ENDSCROLL.
        if (b.wheel)
            PostMessage(b.msg.hwnd, b.msg.message, SB_ENDSCROLL, 0);
        msg = b.msg;
        return true;
    }
    return false;
}

POINT CursorPosition()
{
    return S().cursor;
}

bool LastKeyDownWas(int vk)
{
    return S().lastKeyDown == vk;
}

void ForgetLastKeyDown()
{
    S().lastKeyDown = 0;
}

// Pushes an event as if the host had delivered it; the headless host and the wheel use it.
void QueueHostEvent(const host::Event& e)
{
    // Absorb clamps positions in place, so it gets a copy and the caller's event stays as it was.
    host::Event copy = e;
    Absorb(copy);
}

// Returns a reference into keys, so a write through it changes what GetKeyState reports.
BYTE& SyncKeyState(int vk)
{
    return S().keys[vk & 0xFF];
}

// ---------------------------------------------------------------------------------------------------------------
// Hooks
// ---------------------------------------------------------------------------------------------------------------

namespace {

// Runs only the first matching hook at or after from. Older hooks get their turn only if that one
// calls CallNextHookEx. With no match the result is 0, which lets a key through.
LRESULT CallChain(int id, std::size_t from, int code, WPARAM wParam, LPARAM lParam)
{
    State& s = S();
    HTASK task = CurrentTask();
    for (std::size_t i = from; i < s.hooks.size(); ++i) {
        Hook& h = s.hooks[i];
        if (h.id != id || (h.task && h.task != task))
            continue;
        return h.proc(code, wParam, lParam);
    }
    return 0;
}

} // namespace

bool KeyboardHooksSwallow(int code, WPARAM vk, LPARAM keyData)
{
    if (S().hooks.empty())
        return false;
    return CallChain(WH_KEYBOARD, 0, code, vk, keyData) != 0;
}

void CallHooksForSend(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (S().hooks.empty())
        return;
    // The hook procedure reads this record through lParam, so the order of the fields is part of
    // the contract. It lives on the stack and is gone once the chain returns.
    struct CallWnd {
        LPARAM lParam;
        WPARAM wParam;
        UINT message;
        HWND hwnd;
    } record{lParam, wParam, message, hwnd};
    CallChain(WH_CALLWNDPROC, 0, HC_ACTION, 0, reinterpret_cast<LPARAM>(&record));
}

// The hooks get the message by address, so a change they make reaches the caller.
void CallGetMessageHooks(MSG& msg, bool removed)
{
    if (S().hooks.empty())
        return;
    CallChain(WH_GETMESSAGE, 0, HC_ACTION, removed ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(&msg));
}

} // namespace user

using namespace user;

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK task)
{
    switch (idHook) {
    case WH_KEYBOARD:
    case WH_GETMESSAGE:
    case WH_CALLWNDPROC:
    case WH_MSGFILTER: break;
    default: return {}; // journal, CBT, mouse, debug and shell hooks are not offered
    }
    if (!proc)
        return {};
    State& s = S();
    WORD handle = s.nextHook++;
    if (s.nextHook == 0 || s.nextHook == 0xFFFF)
        s.nextHook = 1;
    // Inserted at the front, because CallChain walks forward and the newest hook must run first.
    s.hooks.insert(s.hooks.begin(), {HHOOK(handle), idHook, proc, task});
    return HHOOK(handle);
}

BOOL UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = S().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
        return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    auto& hooks = S().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.handle == hook; });
    if (it == hooks.end())
        return 0;
    // Continues with the hooks installed before this one. In a list of C, B, A, all of one kind, a
    // call from B starts at index 2 and reaches A. An unknown handle yields 0 above.
    return CallChain(it->id, static_cast<std::size_t>(it - hooks.begin()) + 1, code, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------------------------
// Key states
// ---------------------------------------------------------------------------------------------------------------

int GetKeyState(int virtualKey)
{
    BYTE k = S().keys[virtualKey & 0xFF];
    if (virtualKey == VK_SHIFT || virtualKey == VK_CONTROL || virtualKey == VK_MENU)
        k = S().keys[virtualKey];
    // The cast makes the result negative while the key is down, so callers can test for less than
    // 0. Down and toggled together give -32767.
    int state = (k & 0x80) ? static_cast<int>(static_cast<std::int16_t>(0x8000)) : 0;
    return state | (k & 0x01);
}

int GetAsyncKeyState(int virtualKey)
{
    return edge::Guarded(
        [&]() -> int {
            // Long operations poll this for Escape: take in what the host has and let the screen be shown.
            TakeHostInput();
            ShowScreen();
            BYTE& k = S().async[virtualKey & 0xFF];
            int state = (k & 0x80) ? static_cast<int>(static_cast<std::int16_t>(0x8000)) : 0;
            if (k & 0x01)
                state |= 1;
            // Reading uses up the pressed bit. A key tapped between two calls gives 1 on the first
            // call and 0 on the second.
            k &= static_cast<BYTE>(~0x01);
            return state;
        },
        [] { return 0; });
}

void GetKeyboardState(BYTE* states256)
{
    // Copies 256 bytes, so the buffer must hold that many. Null is ignored.
    if (states256)
        std::copy(std::begin(S().keys), std::end(S().keys), states256);
}

// ---------------------------------------------------------------------------------------------------------------
// The pointer
// ---------------------------------------------------------------------------------------------------------------

void SetCursorPos(int x, int y)
{
    edge::Guarded(
        [&] {
            POINT p{x, y};
            ClampToClip(p);
            // Stored at once, so CursorPosition() is right before the move queued below is handed
            // out. That move lets the windows react as if the user had moved the pointer.
            S().cursor = p;
            if (host::Host* h = host::Current())
                h->warpPointer(p.x, p.y);
            host::Event move;
            move.type = host::EventType::MouseMove;
            move.x = p.x;
            move.y = p.y;
            QueueHostEvent(move);
        },
        [] {});
}

void GetCursorPos(POINT* point)
{
    edge::Guarded(
        [&] {
            // Takes in waiting host events first, so a loop that polls the position sees it change
            // without reading messages.
            TakeHostInput();
            if (point)
                *point = S().cursor;
        },
        [point] {
            if (point)
                *point = POINT{};
        });
}

void ClipCursor(const RECT* rect)
{
    State& s = S();
    if (!rect) {
        s.clipped = false;
        return;
    }
    RECT screen{0, 0, Metric(SM_CXSCREEN), Metric(SM_CYSCREEN)};
    RECT r;
    // A rectangle that misses the screen leaves no overlap to clip to, so a single pixel at its
    // top left corner stands in.
    if (!IntersectRect(&r, rect, &screen))
        r = {rect->left, rect->top, rect->left + 1, rect->top + 1};
    s.clip = r;
    s.clipped = true;
    POINT p = s.cursor;
    ClampToClip(p);
    // A pointer already inside stays where it is, and no move is queued for it.
    if (p.x != s.cursor.x || p.y != s.cursor.y)
        SetCursorPos(p.x, p.y);
}

UINT GetDoubleClickTime()
{
    return S().doubleClickTime;
}
