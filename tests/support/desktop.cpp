// The window-driving helpers of tests, over the headless host.
#include "desktop.h"
#include "png_file.h"

#include "host/headless/headless.h"

#include <win/gdi.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>

#include "gdi/surface.h"

namespace user {
// Turns key chords, typed text, mouse gestures and menu paths into events pushed to the headless
// host, which take effect when a message loop such as Pump reads them. A test therefore pushes
// input, pumps, and only then looks at windows or at a Shot. The helpers build on each other:
// Press and Type end in KeyDown and KeyUp, the mouse gestures in MoveTo and Button, and Menu uses
// both kinds. The one piece of state kept here is whether Pump has met WM_QUIT.
int ScanCodeOf(int vk, bool* extended);
void ScreenResized();
} // namespace user

namespace ui {
namespace {

// Set by Pump and cleared only by TakeQuit, so a quit seen in one Pump is still there after later
// ones.
bool quitSeen = false;

host::Event Key(host::EventType type, int vk)
{
    host::Event e;
    e.type = type;
    e.vk = vk;
    e.scan = user::ScanCodeOf(vk, &e.extended);
    return e;
}

// Gives the virtual key of a name in any letter case: first from the table, then as a function
// key, then as a single letter or digit. An unknown name gives 0, which Press (for its last key)
// and Type take as nothing to press.
int NamedKey(const std::string& name)
{
    static const std::pair<const char*, int> kNames[] = {
        {"ENTER", VK_RETURN},
        {"RETURN", VK_RETURN},
        {"ESC", VK_ESCAPE},
        {"ESCAPE", VK_ESCAPE},
        {"TAB", VK_TAB},
        {"SPACE", VK_SPACE},
        {"BACKSPACE", VK_BACK},
        {"DELETE", VK_DELETE},
        {"DEL", VK_DELETE},
        {"INSERT", VK_INSERT},
        {"HOME", VK_HOME},
        {"END", VK_END},
        {"PAGEUP", VK_PRIOR},
        {"PAGEDOWN", VK_NEXT},
        {"LEFT", VK_LEFT},
        {"RIGHT", VK_RIGHT},
        {"UP", VK_UP},
        {"DOWN", VK_DOWN},
        {"CTRL", VK_CONTROL},
        {"SHIFT", VK_SHIFT},
        {"ALT", VK_MENU},
        {"-", 0xBD},
        {"=", 0xBB},
        {",", 0xBC},
        {".", 0xBE},
        {"/", 0xBF},
        {";", 0xBA},
        {"'", 0xDE},
        {"[", 0xDB},
        {"]", 0xDD},
        {"\\", 0xDC},
        {"`", 0xC0},
    };
    std::string up;
    for (char c : name)
        up += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (auto& [n, vk] : kNames)
        if (up == n)
            return vk;
    // "F5" gives VK_F1 + 5 - 1, the code of F5. A lone "F" is too short for this test and falls
    // through to the letters.
    if (up.size() >= 2 && up[0] == 'F' && std::isdigit(static_cast<unsigned char>(up[1])))
        return VK_F1 + std::stoi(up.substr(1)) - 1;
    // The virtual keys of letters and digits equal their upper-case ASCII codes.
    if (up.size() == 1 && std::isalnum(static_cast<unsigned char>(up[0])))
        return up[0];
    return 0;
}

void Button(host::EventType type, POINT p, int button)
{
    host::Event e;
    e.type = type;
    e.x = p.x;
    e.y = p.y;
    e.button = button;
    host::headless::Push(e);
}

// Reduces a label to what a test writes: "&Open\tCtrl+O" becomes "Open", since the marker is
// skipped and the text ends at the tab. In "A && B" the first "&" is kept and the second skipped,
// which gives "A & B".
std::string Plain(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        if (text[i] == '\t')
            break;
        out += text[i];
    }
    return out;
}

} // namespace

void KeyDown(int vk)
{
    host::headless::Push(Key(host::EventType::KeyDown, vk));
}
void KeyUp(int vk)
{
    host::headless::Push(Key(host::EventType::KeyUp, vk));
}

// Every part but the last is held down in the order written, the last is pressed and released, and
// the held keys come up in reverse. "Ctrl+Shift+F5" thus gives Ctrl down, Shift down, F5 down and
// up, Shift up, Ctrl up. A single name such as "Alt" is itself the last part, and an empty string
// pushes nothing.
void Press(const std::string& keys)
{
    std::vector<int> held;
    std::string rest = keys;
    // "Ctrl++" names the plus key; otherwise '+' separates the parts.
    std::vector<std::string> parts;
    std::string part;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '+' && !part.empty()) {
            parts.push_back(part);
            part.clear();
        } else {
            part += rest[i];
        }
    }
    if (!part.empty())
        parts.push_back(part);
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        int vk = NamedKey(parts[i]);
        KeyDown(vk);
        held.push_back(vk);
    }
    int vk = parts.empty() ? 0 : NamedKey(parts.back());
    if (vk) {
        KeyDown(vk);
        KeyUp(vk);
    }
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        KeyUp(*it);
}

void Type(const std::string& text)
{
    // The two strings run in parallel: a shifted character and the key that bears it stand at the
    // same index. "?" is at 20 in the first, and 20 in the second is "/", so it is typed as Shift
    // and "/". A change to one string needs the same change in the other.
    static constexpr char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
    static constexpr char kBase[] = "`1234567890-=[]\\;',./";
    for (char c : text) {
        bool shift = std::isupper(static_cast<unsigned char>(c)) != 0;
        char key = c;
        // strchr also finds the terminating null, so the test of c keeps a null character in the
        // text from matching.
        if (const char* s = std::strchr(kShifted, c); s && c) {
            shift = true;
            key = kBase[s - kShifted];
        }
        int vk;
        if (std::isalpha(static_cast<unsigned char>(key)))
            vk = std::toupper(static_cast<unsigned char>(key));
        else if (key == ' ')
            vk = VK_SPACE;
        else
            vk = NamedKey(std::string(1, key));
        // A character without a key, such as a line break, is left out before Shift goes down, so
        // no modifier stays pressed.
        if (!vk)
            continue;
        if (shift)
            KeyDown(VK_SHIFT);
        KeyDown(vk);
        KeyUp(vk);
        if (shift)
            KeyUp(VK_SHIFT);
    }
}

void MoveTo(POINT p)
{
    host::Event e;
    e.type = host::EventType::MouseMove;
    e.x = p.x;
    e.y = p.y;
    host::headless::Push(e);
}

void Click(POINT p, int button)
{
    MoveTo(p);
    Button(host::EventType::ButtonDown, p, button);
    Button(host::EventType::ButtonUp, p, button);
    // Two clicks in a row are not a double click unless asked for.
    Advance(GetDoubleClickTime() + 1);
}

// No clock advance separates the two presses, unlike two calls of Click, so they fall within the
// double-click time.
void DoubleClick(POINT p)
{
    MoveTo(p);
    Button(host::EventType::ButtonDown, p, 0);
    Button(host::EventType::ButtonUp, p, 0);
    Button(host::EventType::ButtonDown, p, 0);
    Button(host::EventType::ButtonUp, p, 0);
}

// The moves are evenly spaced and the last falls exactly on `to`: from x 20 to 120 in 4 steps they
// are at 45, 70, 95 and 120. With no steps the button goes down at `from` and comes up at `to`
// without a move between.
void Drag(POINT from, POINT to, int steps)
{
    MoveTo(from);
    Button(host::EventType::ButtonDown, from, 0);
    for (int i = 1; i <= steps; ++i)
        MoveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    Button(host::EventType::ButtonUp, to, 0);
}

void ButtonDown(POINT screen, int button)
{
    MoveTo(screen);
    Button(host::EventType::ButtonDown, screen, button);
}

// Pushes no move of its own; the release carries its point with it.
void ButtonUp(POINT screen, int button)
{
    Button(host::EventType::ButtonUp, screen, button);
}

POINT Centre(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Click(HWND hwnd)
{
    Click(Centre(hwnd));
}

POINT ScreenPoint(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

void Wheel(POINT p, int notches)
{
    host::Event e;
    e.type = host::EventType::Wheel;
    e.x = p.x;
    e.y = p.y;
    e.delta = notches;
    host::headless::Push(e);
}

void Pump()
{
    MSG msg;
    // The bound ends the loop even if handling messages keeps producing new ones, so a test cannot
    // hang here.
    for (int guard = 0; guard < 100000; ++guard) {
        // PM_NOYIELD keeps the peek from giving control to other tasks.
        if (!PeekMessage(&msg, {}, 0, 0, PM_REMOVE | PM_NOYIELD))
            return;
        // The quit is noted and the loop goes on, so messages queued behind it are still
        // dispatched.
        if (msg.message == WM_QUIT) {
            quitSeen = true;
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

bool TakeQuit()
{
    return std::exchange(quitSeen, false);
}

void Advance(DWORD ms)
{
    host::headless::AdvanceClock(ms);
}

void WhenIdle(std::function<void()> step)
{
    host::headless::WhenIdle(std::move(step));
}

Screen Shot()
{
    Screen s;
    s.pixels = host::headless::Screenshot(s.width, s.height);
    return s;
}

bool SavePng(const Screen& s, const std::string& path)
{
    return pictorix_test::WritePng(path, s.width, s.height, s.pixels);
}

void KeepShot(const std::string& name)
{
    if (const char* folder = std::getenv("PICTORIX_KEEP_SHOTS"))
        SavePng(Shot(), std::string(folder) + "/" + name + ".png");
}

// The first paint finishes pending incremental drawing before the first shot; otherwise work
// merely waiting would count as a difference. Then everything is invalidated, painted again and
// compared, size included.
bool ScreenMatchesFullRepaint(std::string* difference, const std::function<void()>& settle)
{
    const auto paint = [&] { settle ? settle() : Pump(); };
    paint();
    Screen before = Shot();
    RedrawWindow(GetDesktopWindow(), nullptr, {}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A null window makes InvalidateRect reach all windows, with their backgrounds erased.
    InvalidateRect({}, nullptr, TRUE);
    paint();
    Screen after = Shot();
    if (before == after)
        return true;
    if (difference) {
        int count = 0, fx = -1, fy = -1;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                if (before.at(x, y) != after.at(x, y)) {
                    // The old count is tested, so the position is stored once, for the first
                    // difference in row order.
                    if (!count++) {
                        fx = x;
                        fy = y;
                    }
                }
        std::ostringstream out;
        // std::hex comes after the count and the position, which stay decimal; only the two pixel
        // values are in hexadecimal.
        out << count << " pixels differ, the first at (" << fx << ", " << fy << "): " << std::hex << before.at(fx, fy)
            << " before, " << after.at(fx, fy) << " after a full repaint";
        *difference = out.str();
    }
    return false;
}

void UseScreen(int width, int height, int depth)
{
    GetDesktopWindow();
    // The format changes before the windows are told, so that they are laid out for the new size;
    // Pump then lets them paint.
    gdi::SetScreenFormat(width, height, depth);
    user::ScreenResized();
    Pump();
}

HWND TopWindow()
{
    for (HWND h = GetTopWindow({}); h; h = GetWindow(h, GW_HWNDNEXT))
        if (IsWindowVisible(h))
            return h;
    return {};
}

std::string WindowText(HWND hwnd)
{
    // GetWindowText needs room for its terminating null, hence the extra character; the resize to
    // the count it returns drops it again.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Searches depth first: a child's own text is tested, then everything below it, before its next
// sibling. Where several windows match, the first in that order wins.
HWND FindChild(HWND parent, const std::string& text)
{
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char buffer[256] = {};
        GetWindowText(c, buffer, sizeof buffer);
        if (Plain(buffer) == text)
            return c;
        if (HWND deeper = FindChild(c, text))
            return deeper;
    }
    return {};
}

// The first name is clicked on the bar, the others are reached by keys inside the popups. A name
// that is not found ends the walk silently, and whatever was pushed up to then stays queued, so a
// test notices a wrong path only by its missing effect.
void Menu(HWND owner, const std::vector<std::string>& path)
{
    // The menu bar item is clicked where it is drawn; the popups' items are chosen by their positions there.
    HMENU menu = GetMenu(owner);
    if (!menu || path.empty())
        return;
    RECT wr;
    GetWindowRect(owner, &wr);
    RECT cr;
    GetClientRect(owner, &cr);
    POINT client{0, 0};
    ClientToScreen(owner, &client);
    int barHeight = GetSystemMetrics(SM_CYMENU);
    // The bar's top is worked back from the client area, which assumes a bar of one row. With the
    // client area at y 42 and a bar height of 19 it is 22, and the click goes to 22 + 9 = 31.
    int top = client.y - barHeight - 1;
    // Find the bar item by walking the items with their measured widths.
    HDC dc = GetDC(owner);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // x is the left edge of the item being looked at, moved on by each width that does not match.
    // With texts 28 and 30 wide before it, the third item starts at client.x + 44 + 46.
    int x = client.x;
    int count = GetMenuItemCount(menu);
    int index = -1;
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        std::string plain = Plain(text);
        SIZE s{};
        GetTextExtentPoint(dc, plain.c_str(), static_cast<int>(plain.size()), &s);
        int cx = s.cx + 16;
        // A bitmap item has no text to measure, so its width is taken from the bar's height.
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_BITMAP)
            cx = barHeight + 2;
        if (plain == path[0]) {
            index = i;
            break;
        }
        x += cx;
    }
    SelectObject(dc, old);
    ReleaseDC(owner, dc);
    if (index < 0)
        return;
    POINT at{x + 4, top + barHeight / 2};
    MoveTo(at);
    Button(host::EventType::ButtonDown, at, 0);
    Button(host::EventType::ButtonUp, at, 0);
    // Then the popups, with the keyboard by each item's position: arrows land on the item and Enter picks it.
    HMENU popup = GetSubMenu(menu, index);
    for (std::size_t level = 1; level < path.size() && popup; ++level) {
        int n = GetMenuItemCount(popup);
        int target = -1;
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            GetMenuString(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            if (Plain(text) == path[level]) {
                target = i;
                break;
            }
        }
        if (target < 0)
            return;
        // The first selectable item is selected when a popup opens by the keyboard; from the bar by the mouse,
        // Down selects it.
        int steps = 0;
        // Separators are passed over by the arrow keys and are not counted. For New, Open, a
        // separator and Exit, reaching Exit takes 3 presses in the popup opened from the bar, but
        // 2 in a deeper one, where New is already selected.
        for (int i = 0; i <= target; ++i)
            if (!(GetMenuState(popup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR))
                ++steps;
        if (level > 1)
            --steps;
        for (int i = 0; i < steps; ++i)
            Press("Down");
        // An item on the way opens its submenu with Right, and the walk goes on there; if it has
        // none, popup becomes null and the loop ends. Only the last item gets Enter.
        if (level + 1 < path.size()) {
            Press("Right");
            popup = GetSubMenu(popup, target);
        } else {
            Press("Enter");
        }
    }
}

} // namespace ui
