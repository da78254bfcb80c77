// Window classes and windows: registration, creation and destruction, the window tree and its z-order,
// extra bytes, properties and text.
#include "export_guard.h"
#include "window_manager.h"

#include "host/host.h"
#include "kernel/text.h"
#include "win/kernel.h"
#include "win/testing.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace user {
namespace {

// Keeps the window classes and window records in one State, reached through S(), and answers the
// public calls from it. A handle becomes a record through W(), and a null result means there is no
// such window. A class may go only while no window's `cls` points at it, so both ways of removing
// one scan the window table first. Z-order is simply the order of the handle lists: `children`
// under a parent, `topLevel` for windows without one. Record pointers die with FreeWindowRecord,
// so the enumerators that run callbacks walk copied lists of handles and test each handle again.
struct State {
    State();
    HandleTable<Window> windows;
    // Held by pointer so that a class keeps its address when the vector grows or closes a gap;
    // Window::cls points straight at it.
    std::vector<std::unique_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;
    HWND desktop;
    // Front is topmost. The desktop itself is never put in here.
    std::vector<HWND> topLevel;
};

State& S()
{
    // Built on the first call, so other start-up code may use it whatever the order of static
    // initialisation.
    static State state;
    return state;
}

// The windows still held: every one but the desktop, which lasts as long as the process.
State::State()
{
    // The lambda looks the state up when it runs. It must not run before this constructor ends,
    // because S() would then re-enter the initialisation of its own static.
    win::testing::RegisterWindowCounter([] {
        const State& s = S();
        return static_cast<unsigned>(s.windows.size() - (s.desktop ? 1 : 0));
    });
}

bool SameName(const std::string& a, LPCSTR b)
{
    return b && win::kernel::SameNameIgnoringCase(a, b);
}

std::string ResourceName(LPCSTR name)
{
    // Null has to be caught first: it would otherwise pass for the number 0 and come out as "#0".
    // Number 123 becomes "#123".
    if (!name)
        return {};
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(RESOURCE_ID(name));
    return name;
}

WindowClass* FindClassByAtom(ATOM atom)
{
    for (auto& c : S().classes)
        if (c->atom == atom)
            return c.get();
    return nullptr;
}

// Extra bytes: a read or write must lie wholly inside them.
bool InExtra(const std::vector<BYTE>& extra, int offset, int size)
{
    // The sign test comes first because a negative offset would turn into a huge unsigned number
    // in the cast. With 4 extra bytes, a WORD at offset 2 fits (2 + 2 <= 4), while one at offset 3
    // does not (5 > 4).
    return offset >= 0 && static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) <= extra.size();
}

template <class T>
T ReadExtra(const std::vector<BYTE>& extra, int offset)
{
    // Stays zero when the read falls outside the bytes, so callers can't tell that from a stored
    // zero. The copy goes through memcpy because an offset need not be aligned for T.
    T value{};
    if (InExtra(extra, offset, sizeof(T)))
        std::memcpy(&value, extra.data() + offset, sizeof(T));
    return value;
}

// Returns the value that was there before. A write that does not fit changes nothing and returns
// zero.
template <class T>
T WriteExtra(std::vector<BYTE>& extra, int offset, T value)
{
    T old{};
    if (!InExtra(extra, offset, sizeof(T)))
        return old;
    std::memcpy(&old, extra.data() + offset, sizeof(T));
    std::memcpy(extra.data() + offset, &value, sizeof(T));
    return old;
}

} // namespace

// The pointer is good only until the record is freed. After anything that can run a window
// procedure or a callback, look the handle up again.
Window* FindWindowRecord(HWND hwnd)
{
    Window* w = S().windows.find(hwnd.value());
    return w;
}

HWND Desktop()
{
    State& s = S();
    if (!s.desktop) {
        host::EnsureHost();
        auto w = std::make_unique<Window>();
        w->style = WS_VISIBLE | WS_CLIPCHILDREN;
        gdi::ScreenFormat f = gdi::GetScreenFormat();
        w->rect = {0, 0, f.width, f.height};
        w->client = w->rect;
        w->created = true;
        // Taken before the move below, which empties `w`; the record itself stays where it is, now
        // owned by the table.
        Window* raw = w.get();
        s.desktop = HWND(s.windows.add(std::move(w)));
        raw->handle = s.desktop;
        // Must follow the assignment of `s.desktop`: a call to Desktop() during the registration
        // then finds the handle set and does not build a second desktop.
        RegisterSystemClasses();
    }
    return s.desktop;
}

std::vector<HWND>& TopLevelWindows()
{
    return S().topLevel;
}

std::vector<HWND>& Siblings(Window& w)
{
    // A window without a parent belongs to the top-level list. The reference is to the live list,
    // so changing it changes the z-order.
    if (Window* p = W(w.parent))
        return p->children;
    return S().topLevel;
}

WindowClass* FindClass(LPCSTR name, HINSTANCE instance)
{
    if (!name)
        return nullptr;
    if (IS_INTRESOURCE(name))
        return FindClassByAtom(RESOURCE_ID(name));
    WindowClass* global = nullptr;
    // A class private to `instance` wins at once. Failing that, a global class of the name is
    // taken, and only without one the first private class of another instance.
    for (auto& c : S().classes) {
        if (!SameName(c->name, name))
            continue;
        if (!c->global && c->instance == instance)
            return c.get();
        if (c->global || !global)
            global = c.get();
    }
    return global;
}

HWND TopLevelOf(HWND hwnd)
{
    Window* w = W(hwnd);
    // Climbs by the WS_CHILD style, not by whether `parent` is set. An unknown handle, or a chain
    // that breaks on the way, gives null.
    while (w && (w->style & WS_CHILD))
        w = W(w->parent);
    return w ? w->handle : HWND{};
}

POINT WindowOrigin(const Window& w)
{
    POINT p{w.rect.left, w.rect.top};
    // `rect` is relative to the parent's client area, so the parent's client origin is added, not
    // its window origin. A child at (5, 5) in a parent whose client area starts at screen (10, 30)
    // lies at (15, 35).
    if (const Window* parent = W(w.parent)) {
        POINT o = ClientOrigin(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

POINT ClientOrigin(const Window& w)
{
    POINT p{w.client.left, w.client.top};
    // Recurses up to the window without a parent, whose rectangles are already in screen
    // coordinates.
    if (const Window* parent = W(w.parent)) {
        POINT o = ClientOrigin(*parent);
        p.x += o.x;
        p.y += o.y;
    }
    return p;
}

RECT ScreenWindowRect(const Window& w)
{
    POINT o = WindowOrigin(w);
    return {o.x, o.y, o.x + (w.rect.right - w.rect.left), o.y + (w.rect.bottom - w.rect.top)};
}

RECT ScreenClientRect(const Window& w)
{
    POINT o = ClientOrigin(w);
    return {o.x, o.y, o.x + (w.client.right - w.client.left), o.y + (w.client.bottom - w.client.top)};
}

bool IsVisibleOnScreen(const Window& w)
{
    // Follows parents only: a hidden owner does not count. Style bits decide, so a window wholly
    // covered by others still passes.
    for (const Window* p = &w; p; p = W(p->parent))
        if (!(p->style & WS_VISIBLE))
            return false;
    return true;
}

void ForgetModuleClasses(WORD module)
{
    auto& classes = S().classes;
    for (auto it = classes.begin(); it != classes.end();) {
        WindowClass* c = it->get();
        bool used = false;
        // The table is scanned only for classes of this module. A class still in use is kept,
        // since erasing it would leave those windows with a dangling `cls`.
        if (c->module == module)
            S().windows.forEach([&](WORD, Window& w) { used = used || w.cls == c; });
        if (c->module == module && !used)
            it = classes.erase(it);
        else
            ++it;
    }
}

} // namespace user

using namespace user;

// ---------------------------------------------------------------------------------------------------------------
// Classes
// ---------------------------------------------------------------------------------------------------------------

ATOM RegisterClass(const WNDCLASS* wc)
{
    return edge::Guarded(
        [&]() -> ATOM {
            if (!wc || !wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 ||
                wc->cbClsExtra > 0x7FFF || wc->cbWndExtra > 0x7FFF)
                return 0;
            bool global = (wc->style & CS_GLOBALCLASS) != 0;
            // A name is refused when the same instance already has it, or when both the old and
            // the new class are global. A private class may therefore share its name with another
            // instance's global class, and FindClass then prefers the private one for its own
            // instance.
            for (auto& c : S().classes)
                if (SameName(c->name, wc->lpszClassName) && (c->global || c->instance == wc->hInstance) &&
                    (global || !c->global || c->instance == wc->hInstance))
                    return 0;
            auto c = std::make_unique<WindowClass>();
            c->atom = S().nextAtom++;
            c->name = IS_INTRESOURCE(wc->lpszClassName) ? ResourceName(wc->lpszClassName) : wc->lpszClassName;
            c->style = wc->style;
            c->proc = wc->lpfnWndProc;
            c->clsExtra = wc->cbClsExtra;
            c->wndExtra = wc->cbWndExtra;
            c->instance = wc->hInstance;
            // A program registers under its instance, whose handle is given to a later program once it ends.
            c->module = wc->hInstance ? GetModuleHandle(MAKEINTRESOURCE(wc->hInstance.value())).value() : WORD{0};
            c->icon = wc->hIcon;
            c->cursor = wc->hCursor;
            c->background = wc->hbrBackground;
            c->menuName = ResourceName(wc->lpszMenuName);
            c->global = global;
            c->extra.assign(static_cast<std::size_t>(wc->cbClsExtra), 0);
            // Read now, because `c` is null once it has been moved into the list.
            ATOM atom = c->atom;
            S().classes.push_back(std::move(c));
            return atom;
        },
        [] { return ATOM{}; });
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE instance)
{
    auto& classes = S().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        WindowClass* c = it->get();
        bool match = IS_INTRESOURCE(className) ? c->atom == RESOURCE_ID(className) : SameName(c->name, className);
        if (!match || (c->instance != instance && !c->global))
            continue;
        // The first match settles the call: while any window uses that class, it stays and the
        // result is FALSE.
        bool used = false;
        S().windows.forEach([&](WORD, Window& w) { used = used || w.cls == c; });
        if (used)
            return FALSE;
        classes.erase(it);
        return TRUE;
    }
    return FALSE;
}

BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc)
{
    WindowClass* c = FindClass(className, instance);
    if (!c || !wc)
        return FALSE;
    wc->style = c->style;
    wc->lpfnWndProc = c->proc;
    wc->cbClsExtra = c->clsExtra;
    wc->cbWndExtra = c->wndExtra;
    wc->hInstance = c->instance;
    wc->hIcon = c->icon;
    wc->hCursor = c->cursor;
    wc->hbrBackground = c->background;
    wc->lpszMenuName = nullptr;
    // Points into the class record, so the caller may use it only while the class stays
    // registered.
    wc->lpszClassName = c->name.c_str();
    return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    Window* w = W(hwnd);
    // The desktop record has no class, so it yields 0 here.
    if (!w || !w->cls || !buffer || size <= 0)
        return 0;
    // One byte is kept for the terminator: "MDICLIENT" with a size of 5 gives "MDIC" and returns
    // 4.
    int n = std::min<int>(static_cast<int>(w->cls->name.size()), size - 1);
    std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Window words, longs and pointers
// ---------------------------------------------------------------------------------------------------------------

WORD GetWindowWord(HWND hwnd, int offset)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    switch (offset) {
    case GWW_HINSTANCE: return w->instance.value();
    case GWW_HWNDPARENT: return (w->parent ? w->parent : w->owner).value();
    case GWW_ID: return w->id;
    default: return ReadExtra<WORD>(w->extra, offset);
    }
}

WORD SetWindowWord(HWND hwnd, int offset, WORD value)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    // Read before the switch overwrites it, so each named offset can return the earlier value.
    WORD old = GetWindowWord(hwnd, offset);
    switch (offset) {
    case GWW_HINSTANCE: w->instance = HINSTANCE(value); return old;
    case GWW_HWNDPARENT:
        // Only the owner of a window without a parent can be changed this way. For a window with a
        // parent nothing is stored, and its parent handle is returned.
        if (!w->parent)
            w->owner = HWND(value);
        return old;
    case GWW_ID: w->id = value; return old;
    default: return WriteExtra<WORD>(w->extra, offset, value);
    }
}

LONG GetWindowLong(HWND hwnd, int offset)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    switch (offset) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
    case GWL_WNDPROC: return 0; // a pointer does not fit: GetWindowProc
    default: return ReadExtra<LONG>(w->extra, offset);
    }
}

LONG SetWindowLong(HWND hwnd, int offset, LONG value)
{
    Window* w = W(hwnd);
    if (!w)
        return 0;
    switch (offset) {
    case GWL_STYLE: {
        LONG old = static_cast<LONG>(w->style);
        // Only the record changes: no message is sent, nothing is repainted, and the client
        // rectangle is not computed again.
        w->style = static_cast<DWORD>(value);
        return old;
    }
    case GWL_EXSTYLE: {
        LONG old = static_cast<LONG>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        return old;
    }
    case GWL_WNDPROC: return 0;
    default: return WriteExtra<LONG>(w->extra, offset, value);
    }
}

WNDPROC GetWindowProc(HWND hwnd)
{
    Window* w = W(hwnd);
    return w ? w->proc : nullptr;
}

WNDPROC SetWindowProc(HWND hwnd, WNDPROC proc)
{
    Window* w = W(hwnd);
    if (!w || !proc)
        return nullptr;
    // Returns the replaced procedure, which a subclassing caller needs in order to pass messages
    // on.
    return std::exchange(w->proc, proc);
}

void* GetWindowPointer(HWND hwnd, int offset)
{
    Window* w = W(hwnd);
    return w ? ReadExtra<void*>(w->extra, offset) : nullptr;
}

void* SetWindowPointer(HWND hwnd, int offset, void* value)
{
    Window* w = W(hwnd);
    // The pointer takes sizeof(void*) bytes, so a 64-bit build needs 8 bytes from `offset` on. If
    // the class asked for fewer in cbWndExtra, nothing is stored and null comes back.
    return w ? WriteExtra<void*>(w->extra, offset, value) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------------------------------------------

namespace {

// Atoms and strings never match each other: an empty `name` marks an atom entry. The result points
// into `props` and is invalid after the next insertion or removal.
Property* FindProp(Window& w, LPCSTR name)
{
    for (Property& p : w.props) {
        if (IS_INTRESOURCE(name) ? (p.name.empty() && p.atom == RESOURCE_ID(name))
                                 : (!p.name.empty() && SameName(p.name, name)))
            return &p;
    }
    return nullptr;
}

} // namespace

BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE value)
{
    Window* w = W(hwnd);
    // An empty string is refused because an empty `name` would make the entry look like an atom.
    if (!w || !name || (!IS_INTRESOURCE(name) && !*name))
        return FALSE;
    if (Property* p = FindProp(*w, name)) {
        p->value = value;
        return TRUE;
    }
    Property p;
    if (IS_INTRESOURCE(name))
        p.atom = RESOURCE_ID(name);
    else
        p.name = name;
    p.value = value;
    w->props.push_back(std::move(p));
    return TRUE;
}

HANDLE RemoveProp(HWND hwnd, LPCSTR name)
{
    Window* w = W(hwnd);
    if (!w || !name)
        return {};
    Property* p = FindProp(*w, name);
    if (!p)
        return {};
    // Copied out before the erase, which shifts later entries down over `*p`. The handle goes back
    // to the caller; nothing here releases what it refers to.
    HANDLE value = p->value;
    w->props.erase(w->props.begin() + (p - w->props.data()));
    return value;
}

// ---------------------------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------------------------

void SetWindowText(HWND hwnd, LPCSTR text)
{
    Send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    // Leaves a valid empty string even if the window procedure writes nothing.
    buffer[0] = 0;
    return static_cast<int>(
        Send(hwnd, WM_GETTEXT, static_cast<WPARAM>(std::min(size, 0xFFFF)), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd)
{
    return static_cast<int>(Send(hwnd, WM_GETTEXTLENGTH));
}

// ---------------------------------------------------------------------------------------------------------------
// The tree
// ---------------------------------------------------------------------------------------------------------------

BOOL IsWindow(HWND hwnd)
{
    Window* w = W(hwnd);
    // The desktop has a record but does not count as a window here. Comparing with the stored
    // handle, rather than calling Desktop(), keeps a mere test from creating it.
    return w && hwnd != S().desktop ? TRUE : FALSE;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* w = W(hwnd);
    // Stops at the first window without WS_CHILD, so ownership never counts. A window is not its
    // own child, as the test starts with its parent.
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == parent)
            return TRUE;
        w = W(w->parent);
    }
    return FALSE;
}

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && IsVisibleOnScreen(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = W(hwnd);
    // Looks at the window's own style only; a disabled parent makes no difference.
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && (w->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = W(hwnd);
    return w && (w->style & WS_MAXIMIZE) ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w)
        return {};
    // For a window without WS_CHILD the answer is its owner, which may be null.
    if (w->style & WS_CHILD)
        return w->parent;
    return w->owner;
}

HWND GetDesktopWindow()
{
    return edge::Guarded([&]() -> HWND { return Desktop(); }, [] { return HWND{}; });
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    return edge::Guarded(
        [&]() -> HWND {
            Window* w = W(hwnd);
            if (!w)
                return {};
            if (relation == GW_CHILD)
                return w->children.empty() ? HWND{} : w->children.front();
            if (relation == GW_OWNER)
                return w->parent ? HWND{} : w->owner;
            // The desktop is in no sibling list, so it has no neighbours; its own children list is
            // still open to GW_CHILD above.
            if (hwnd == Desktop())
                return {};
            std::vector<HWND>& list = Siblings(*w);
            auto it = std::find(list.begin(), list.end(), hwnd);
            if (it == list.end())
                return {};
            switch (relation) {
            case GW_HWNDFIRST: return list.front();
            case GW_HWNDLAST: return list.back();
            // Next means further down in z-order, previous means nearer the top; past either end
            // the answer is null.
            case GW_HWNDNEXT: return it + 1 == list.end() ? HWND{} : *(it + 1);
            case GW_HWNDPREV: return it == list.begin() ? HWND{} : *(it - 1);
            default: return {};
            }
        },
        [] { return HWND{}; });
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd)
        return TopLevelWindows().empty() ? HWND{} : TopLevelWindows().front();
    return GetWindow(hwnd, GW_CHILD);
}

HTASK GetWindowTask(HWND hwnd)
{
    Window* w = W(hwnd);
    return w ? w->task : HTASK{};
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam)
{
    if (!proc)
        return FALSE;
    // A copy, because `proc` may create, destroy or reorder windows while the loop runs. Windows
    // destroyed meanwhile are skipped by IsWindow, and new ones are not visited.
    std::vector<HWND> list = TopLevelWindows();
    for (HWND h : list)
        if (IsWindow(h) && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

namespace {

// Visits each child before its own children. False means `proc` asked to stop, and it is passed up
// through every level; a child destroyed by `proc` has no record any more, so the recursion
// returns true and the walk goes on.
bool EnumChildren(HWND parent, WNDENUMPROC proc, LPARAM lParam)
{
    Window* w = W(parent);
    if (!w)
        return true;
    std::vector<HWND> list = w->children;
    for (HWND h : list) {
        if (!IsWindow(h))
            continue;
        if (!proc(h, lParam))
            return false;
        if (!EnumChildren(h, proc, lParam))
            return false;
    }
    return true;
}

} // namespace

HWND FindWindow(LPCSTR className, LPCSTR windowName)
{
    // Goes from the top down, so the topmost match wins. A null class or window name matches
    // anything, and the title comparison is exact, including case.
    for (HWND h : TopLevelWindows()) {
        Window* w = W(h);
        if (!w || w->destroying)
            continue;
        if (className) {
            bool match =
                IS_INTRESOURCE(className) ? w->cls->atom == RESOURCE_ID(className) : SameName(w->cls->name, className);
            if (!match)
                continue;
        }
        if (windowName && w->text != windowName)
            continue;
        return h;
    }
    return {};
}

// Window records are made and freed here only; creation and destruction in window_life.cpp use these.
namespace user {

Window* NewWindowRecord(WindowClass& cls)
{
    auto w = std::make_unique<Window>();
    Window* raw = w.get();
    WORD handle = S().windows.add(std::move(w));
    // Without a handle the record never entered the table, so `raw` must not be touched.
    if (!handle)
        return nullptr;
    raw->handle = HWND(handle);
    // The record is not yet in any sibling list, and its parent, styles and rectangles still have
    // their defaults; the caller fills those in.
    raw->cls = &cls;
    raw->proc = cls.proc;
    raw->extra.assign(static_cast<std::size_t>(cls.wndExtra), 0);
    return raw;
}

void FreeWindowRecord(HWND hwnd)
{
    // Only the table entry goes. The handle must already be out of its sibling list, and pointers
    // obtained from W() for it are dead afterwards.
    S().windows.remove(hwnd.value());
}

} // namespace user
