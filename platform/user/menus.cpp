// Menus: the records and their functions, the menu bar's layout and drawing, popup menu windows, and the modal
// loop that works them by mouse and keyboard (mnemonics, nested popups, WM_INITMENUPOPUP, WM_MENUSELECT).
#include "menus.h"

#include "host/host.h"
#include "messages.h"
#include "nonclient.h"
#include "tracking.h"
#include "win/kernel.h"
#include "win/module.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace user {
namespace {

HandleTable<Menu>& Menus()
{
    static HandleTable<Menu> table;
    return table;
}

constexpr int kItemPadX = 8;
constexpr int kPopupCheck = 16;
constexpr int kPopupArrow = 16;

HFONT MenuFont()
{
    return SystemFont();
}

SIZE TextSize(HDC hdc, const std::string& text)
{
    // Measure without the mnemonic marks.
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        plain += text[i];
    }
    SIZE s{};
    GetTextExtentPoint(hdc, plain.c_str(), static_cast<int>(plain.size()), &s);
    return s;
}

HDC MeasureDC()
{
    static HDC dc;
    if (!dc) {
        dc = CreateCompatibleDC({});
        SelectObject(dc, MenuFont());
    }
    return dc;
}

int ItemHeight()
{
    TEXTMETRIC tm{};
    GetTextMetrics(MeasureDC(), &tm);
    return tm.tmHeight + 6;
}

std::pair<std::string, std::string> SplitAccel(const std::string& text)
{
    auto tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

char Mnemonic(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

} // namespace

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
        if (!(it.flags & MF_POPUP) && !(it.flags & MF_SEPARATOR) && it.id == item) {
            if (owner)
                *owner = menu;
            if (index)
                *index = static_cast<int>(i);
            return &it;
        }
    }
    for (MenuItem& it : m->items)
        if (it.flags & MF_POPUP)
            if (MenuItem* found = FindItem(it.popup, item, flags, owner, index))
                return found;
    return nullptr;
}

// The popup that holds `menu` as an item, and that item's position there.
bool FindParentOf(HMENU root, HMENU menu, HMENU& parent, int& index)
{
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

// ---------------------------------------------------------------------------------------------------------------
// The menu bar
// ---------------------------------------------------------------------------------------------------------------

void LayoutMenuBar(const Window& w, int width)
{
    Menu* m = FindMenu(w.menu);
    if (!m)
        return;
    HDC dc = MeasureDC();
    int h = Metric(SM_CYMENU);
    int x = 0, y = 0;
    std::size_t helpFrom = m->items.size();
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        int cx;
        if (it.flags & MF_BITMAP)
            cx = h + 2;
        else
            cx = TextSize(dc, SplitAccel(it.text).first).cx + 2 * kItemPadX;
        if ((it.flags & (MF_MENUBREAK | MF_MENUBARBREAK)) || (x > 0 && x + cx > width)) {
            x = 0;
            y += h;
        }
        if ((it.flags & MF_HELP) && helpFrom == m->items.size())
            helpFrom = i;
        it.rect = {x, y, x + cx, y + h};
        x += cx;
    }
    // Items from the first one flagged MF_HELP on lie at the right end of the last row.
    if (helpFrom < m->items.size()) {
        int shift = width - m->items.back().rect.right;
        if (shift > 0)
            for (std::size_t i = helpFrom; i < m->items.size(); ++i)
                if (m->items[i].rect.top == m->items.back().rect.top)
                    OffsetRect(&m->items[i].rect, shift, 0);
    }
    m->barWidth = width;
    m->rows = m->items.empty() ? 1 : m->items.back().rect.bottom / h;
}

int MenuBarRowsHeight(const Window& w)
{
    int f = FrameWidth(w);
    int width = (w.rect.right - w.rect.left) - 2 * f;
    LayoutMenuBar(w, width);
    Menu* m = FindMenu(w.menu);
    int rows = m ? std::max(1, m->rows) : 1;
    return rows * Metric(SM_CYMENU) + 1;
}

namespace {

void DrawItemText(HDC hdc, const MenuItem& it, RECT r, bool selected, bool bar)
{
    bool gray = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    SetBkMode(hdc, TRANSPARENT);
    // Not painted (the mode is transparent), but it tells grey text what it lies on.
    SetBkColor(hdc, SysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    auto [text, accel] = SplitAccel(it.text);
    RECT tr = r;
    UINT format = DT_SINGLELINE | DT_VCENTER | (bar ? DT_CENTER : DT_LEFT);
    if (!bar)
        tr.left += kPopupCheck;
    if (gray && !selected) {
        RECT shadow = tr;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(hdc, SysColor(COLOR_BTNHIGHLIGHT));
        DrawText(hdc, text.c_str(), -1, &shadow, format);
        if (!accel.empty()) {
            RECT a = shadow;
            a.right -= kPopupArrow;
            DrawText(hdc, accel.c_str(), -1, &a, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        }
    }
    SetTextColor(hdc, gray ? SysColor(COLOR_GRAYTEXT) : SysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    DrawText(hdc, text.c_str(), -1, &tr, format);
    if (!accel.empty()) {
        RECT a = tr;
        a.right -= kPopupArrow;
        DrawText(hdc, accel.c_str(), -1, &a, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

} // namespace

void DrawMenuBarInto(HDC hdc, const Window& w, const RECT& bar)
{
    Fill(hdc, bar, COLOR_MENU);
    Line(hdc, bar.left, bar.bottom - 1, bar.right - 1, bar.bottom - 1, COLOR_WINDOWFRAME);
    Menu* m = FindMenu(w.menu);
    if (!m)
        return;
    LayoutMenuBar(w, bar.right - bar.left);
    HGDIOBJ old = SelectObject(hdc, MenuFont());
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        RECT r = it.rect;
        OffsetRect(&r, bar.left, bar.top);
        bool selected = m->selected == static_cast<int>(i);
        if (it.flags & MF_BITMAP) {
            // The maximised MDI child's system menu and restore button.
            RECT b = r;
            InflateRect(&b, -1, -1);
            Bevel(hdc, b, selected);
            if (it.flags & MF_POPUP) {
                int cy = (b.top + b.bottom) / 2;
                RECT slot{b.left + 4, cy - 1, b.right - 5, cy + 2};
                Fill(hdc, slot, COLOR_BTNHIGHLIGHT);
                FrameRect(hdc, &slot, SysBrush(COLOR_WINDOWFRAME));
            } else {
                RECT up{b.left, b.top, b.right, (b.top + b.bottom) / 2 + 1};
                RECT down{b.left, (b.top + b.bottom) / 2 - 1, b.right, b.bottom};
                Arrow(hdc, up, 0, COLOR_BTNTEXT, 4);
                Arrow(hdc, down, 1, COLOR_BTNTEXT, 4);
            }
            continue;
        }
        if (selected)
            Fill(hdc, r, COLOR_HIGHLIGHT);
        DrawItemText(hdc, it, r, selected, true);
    }
    SelectObject(hdc, old);
}

// ---------------------------------------------------------------------------------------------------------------
// Popup windows
// ---------------------------------------------------------------------------------------------------------------

namespace {

constexpr char kPopupClass[] = "#32768";

SIZE LayoutPopup(Menu& m)
{
    HDC dc = MeasureDC();
    int h = ItemHeight();
    int textWidth = 0, accelWidth = 0;
    for (MenuItem& it : m.items) {
        auto [text, accel] = SplitAccel(it.text);
        textWidth = std::max(textWidth, static_cast<int>(TextSize(dc, text).cx));
        if (!accel.empty())
            accelWidth = std::max(accelWidth, static_cast<int>(TextSize(dc, accel).cx));
    }
    int width = kPopupCheck + textWidth + (accelWidth ? accelWidth + 3 * kItemPadX : kItemPadX) + kPopupArrow;
    int y = 3;
    for (MenuItem& it : m.items) {
        int ih = (it.flags & MF_SEPARATOR) ? 8 : h;
        it.rect = {3, y, 3 + width, y + ih};
        y += ih;
    }
    return {width + 6, y + 3};
}

void PaintPopup(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    HMENU menu(static_cast<WORD>(GetWindowWord(hwnd, 0)));
    Menu* m = FindMenu(menu);
    RECT rc;
    GetClientRect(hwnd, &rc);
    Bevel(hdc, rc, false);
    RECT inner = rc;
    InflateRect(&inner, -2, -2);
    Fill(hdc, inner, COLOR_MENU);
    if (m) {
        HGDIOBJ old = SelectObject(hdc, MenuFont());
        for (std::size_t i = 0; i < m->items.size(); ++i) {
            const MenuItem& it = m->items[i];
            RECT r = it.rect;
            if (it.flags & MF_SEPARATOR) {
                int cy = (r.top + r.bottom) / 2;
                Line(hdc, r.left + 1, cy - 1, r.right - 2, cy - 1, COLOR_BTNSHADOW);
                Line(hdc, r.left + 1, cy, r.right - 2, cy, COLOR_BTNHIGHLIGHT);
                continue;
            }
            bool selected = m->selected == static_cast<int>(i);
            if (selected)
                Fill(hdc, r, COLOR_HIGHLIGHT);
            DrawItemText(hdc, it, r, selected, false);
            int color = selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
            if (it.flags & MF_CHECKED) {
                // A hand-drawn check mark.
                int x = r.left + 4, y = (r.top + r.bottom) / 2;
                for (int k = 0; k < 3; ++k)
                    Line(hdc, x + k, y - 1 + k, x + k, y + 1 + k, color);
                for (int k = 0; k < 5; ++k)
                    Line(hdc, x + 3 + k, y + 1 - k, x + 3 + k, y + 3 - k, color);
            }
            if (it.flags & MF_POPUP) {
                RECT a{r.right - kPopupArrow, r.top, r.right - 2, r.bottom};
                Arrow(hdc, a, 3, color, 4);
            }
        }
        SelectObject(hdc, old);
    }
    EndPaint(hwnd, &ps);
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: PaintPopup(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterPopupClass()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = &PopupProc;
    wc.cbWndExtra = 2;
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
}

// One open level of a menu loop: the menu and, for popups, its window.
struct Level {
    HMENU menu;
    HWND window; // null for the menu bar
};

struct Loop {
    HWND owner;
    bool system = false; // the owner's system menu alone
    bool bar = false;    // the first level is the menu bar
    std::vector<Level> levels;
    UINT chosen = 0;
    bool chosenSystem = false;
    HWND target; // where the command goes when not to the owner
    bool done = false;
    bool keyboard = false;
    RECT exclude{};
};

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
        id = (it.flags & MF_POPUP) ? it.popup.value() : static_cast<WPARAM>(it.id);
    } else {
        flags = 0;
    }
    SendMessage(loop.owner, WM_MENUSELECT, id, MAKELPARAM(static_cast<WORD>(flags), lv.menu.value()));
}

void CloseLevelsFrom(Loop& loop, std::size_t level)
{
    while (loop.levels.size() > level) {
        Level lv = loop.levels.back();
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
    if (!(m = FindMenu(popup)))
        return;
    RegisterPopupClass();
    SIZE size = LayoutPopup(*m);
    int x = fromBar ? itemScreen.left : itemScreen.right - 3;
    int y = fromBar ? itemScreen.bottom : itemScreen.top - 3;
    int sw = Metric(SM_CXSCREEN), sh = Metric(SM_CYSCREEN);
    if (x + size.cx > sw)
        x = fromBar ? std::max(0, sw - size.cx) : std::max(0, itemScreen.left - size.cx + 3);
    if (y + size.cy > sh)
        y = std::max(0, fromBar ? itemScreen.top - size.cy : sh - size.cy);
    HWND window = CreateWindowEx(0, kPopupClass, "", WS_POPUP, x, y, size.cx, size.cy, loop.owner, {}, {}, nullptr);
    if (!window)
        return;
    SetWindowWord(window, 0, popup.value());
    m->selected = -1;
    loop.levels.push_back({popup, window});
    ShowWindow(window, SW_SHOWNA);
    UpdateWindow(window);
}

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
    CloseLevelsFrom(loop, level + 1);
    bool isSystem = loop.system || it.popup == GetSystemMenu(loop.owner, FALSE) ||
                    (FindMenu(it.popup) && FindMenu(it.popup)->system);
    OpenPopup(loop, it.popup, ItemScreenRect(loop, level, m->selected), !lv.window, m->selected, isSystem);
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
    if (it.flags & (MF_GRAYED | MF_DISABLED)) {
        loop.done = true;
        return;
    }
    loop.chosen = it.id;
    loop.chosenSystem = loop.system || m->system;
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
            if (PtInRect(&wr, p)) {
                level = l;
                index = -1;
                return true;
            }
        }
    }
    return false;
}

void MoveSelection(Loop& loop, std::size_t level, int step)
{
    Menu* m = FindMenu(loop.levels[level].menu);
    if (!m || m->items.empty())
        return;
    int n = static_cast<int>(m->items.size());
    int i = m->selected;
    for (int k = 0; k < n; ++k) {
        i = ((i < 0 ? (step > 0 ? -1 : 0) : i) + step + n) % n;
        if (Selectable(m->items[static_cast<std::size_t>(i)])) {
            SelectItem(loop, level, i);
            return;
        }
    }
}

void HandleKey(Loop& loop, WPARAM vk)
{
    loop.keyboard = true;
    std::size_t top = loop.levels.size() - 1;
    bool inBar = loop.bar && top == 0;
    switch (vk) {
    case VK_ESCAPE:
        if (top == 0 || (loop.bar && top == 1)) {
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
        if (vk == VK_RIGHT) {
            Menu* m = FindMenu(loop.levels[top].menu);
            if (m && m->selected >= 0 && (m->items[static_cast<std::size_t>(m->selected)].flags & MF_POPUP)) {
                OpenSelected(loop, top);
                return;
            }
        } else if (top >= (loop.bar ? 2u : 1u)) {
            CloseLevelsFrom(loop, top);
            return;
        }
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

void RunLoop(Loop& loop, bool buttonDown)
{
    SendMessage(loop.owner, WM_ENTERMENULOOP, 0, 0);
    SetCapture(loop.owner);
    bool pressed = buttonDown;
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
    while (!loop.done && IsWindow(loop.owner)) {
        if (!PeekMessage(&msg, {}, 0, 0, PM_REMOVE | PM_NOYIELD)) {
            SendMessage(loop.owner, WM_ENTERIDLE, MSGF_MENU, loop.levels.back().window.value());
            WaitMessage();
            continue;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
        case WM_RBUTTONUP:
        case WM_NCRBUTTONUP: {
            bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN ||
                        msg.message == WM_RBUTTONDOWN || msg.message == WM_NCRBUTTONDOWN;
            bool up = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP || msg.message == WM_RBUTTONUP ||
                      msg.message == WM_NCRBUTTONUP;
            std::size_t level = 0;
            int index = -1;
            bool over = ItemAt(loop, msg.pt, level, index);
            // A second press on the same bar item within the double-click time ends the menu and goes to the
            // bar's window as a double click on its menu bar (a maximised MDI child's box closes the child).
            if (down && msg.message != WM_RBUTTONDOWN && msg.message != WM_NCRBUTTONDOWN && over && level == 0 &&
                loop.bar) {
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
                if (up && pressed && !loop.keyboard) {
                    // Released outside after a drag: nothing chosen.
                    if (loop.levels.size() > 1 || !loop.bar)
                        loop.done = true;
                }
                break;
            }
            if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
                if (!pressed && loop.keyboard && level == 0 && loop.bar && loop.levels.size() == 1)
                    break;
                loop.keyboard = false;
            }
            if (index >= 0) {
                CloseLevelsFrom(loop, level + 1);
                SelectItem(loop, level, index);
                Menu* m = FindMenu(loop.levels[level].menu);
                bool popup = m && (m->items[static_cast<std::size_t>(index)].flags & MF_POPUP);
                if (popup && (pressed || level > 0 || !loop.bar))
                    OpenSelected(loop, level);
                if (up && !popup)
                    Choose(loop, level, index);
            }
            if (up)
                pressed = false;
            break;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_MENU || msg.wParam == VK_F10) {
                loop.done = true;
                break;
            }
            HandleKey(loop, msg.wParam);
            TranslateMessage(&msg);
            break;
        case WM_CHAR:
        case WM_SYSCHAR: HandleChar(loop, static_cast<char>(msg.wParam)); break;
        case WM_KEYUP:
        case WM_SYSKEYUP: break;
        default: DispatchMessage(&msg); break;
        }
    }
    ReleaseCapture();
    CloseLevelsFrom(loop, 0);
    if (IsWindow(loop.owner)) {
        SendMessage(loop.owner, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
        SendMessage(loop.owner, WM_EXITMENULOOP, 0, 0);
    }
}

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
    RECT sys = l.sysBox;
    OffsetRect(&sys, o.x, o.y);
    if (PtInRect(&sys, start) || (w->style & WS_CHILD) || !HasMenuBar(*w)) {
        TrackSystemMenu(hwnd, start);
        return;
    }
    Loop loop;
    loop.owner = hwnd;
    loop.bar = true;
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

void TrackSystemMenu(HWND hwnd, POINT at)
{
    Window* w = W(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return;
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    Loop loop;
    loop.owner = hwnd;
    loop.system = true;
    SendMessage(hwnd, WM_INITMENU, sys.value(), 0);
    Layout l = ComputeLayout(*w, w->rect);
    RECT item = l.sysBox;
    POINT o = WindowOrigin(*w);
    OffsetRect(&item, o.x, o.y);
    if (IsRectEmpty(&item))
        item = {at.x, at.y, at.x, at.y};
    OpenPopup(loop, sys, item, true, 0, true);
    if (loop.levels.empty())
        return;
    MoveSelection(loop, 0, 1);
    loop.keyboard = true;
    RunLoop(loop, false);
    Deliver(loop);
}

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
    if (flags & TPM_CENTERALIGN)
        x -= size.cx / 2;
    else if (flags & TPM_RIGHTALIGN)
        x -= size.cx;
    RECT item{x, y, x, y};
    OpenPopup(loop, menu, item, true, 0, false);
    if (loop.levels.empty())
        return false;
    RunLoop(loop, (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0);
    Deliver(loop);
    return true;
}

void DestroyMenuTree(HMENU menu)
{
    Menu* m = FindMenu(menu);
    if (!m)
        return;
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
    return NewMenu(false);
}

HMENU CreatePopupMenu()
{
    return NewMenu(true);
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
    if (!w || (w->style & WS_CHILD) || (menu && !FindMenu(menu)))
        return FALSE;
    w->menu = menu;
    SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

void DrawMenuBar(HWND hwnd)
{
    Window* w = W(hwnd);
    if (!w || !HasMenuBar(*w))
        return;
    // A change of the bar's rows changes the client area.
    RECT client = ComputeClientRect(*w, w->rect);
    if (client != w->client) {
        SetWindowPos(hwnd, {}, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return;
    }
    DrawNonClient(hwnd);
}

HMENU GetSubMenu(HMENU menu, int position)
{
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size()))
        return {};
    const MenuItem& it = m->items[static_cast<std::size_t>(position)];
    return (it.flags & MF_POPUP) ? it.popup : HMENU{};
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = W(hwnd);
    if (!w)
        return {};
    if (revert) {
        if (w->sysMenu)
            DestroyMenu(w->sysMenu);
        w->sysMenu = {};
        return {};
    }
    if (!w->sysMenu) {
        w->sysMenu = CreatePopupMenu();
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
        return MAKEWORD(static_cast<BYTE>(state | MF_POPUP), static_cast<BYTE>(std::max(count, 0)));
    }
    return state;
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags)
{
    MenuItem* it = FindItem(menu, item, flags, nullptr, nullptr);
    if (!it || !buffer || size <= 0) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    int n = std::min(static_cast<int>(it->text.size()), size - 1);
    std::memcpy(buffer, it->text.data(), static_cast<std::size_t>(n));
    buffer[n] = 0;
    return n;
}

namespace {

MenuItem MakeItem(UINT flags, UINT newItem, LPCSTR text)
{
    MenuItem it;
    it.flags = flags & ~(MF_BYPOSITION | MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_POPUP) {
        it.popup = HMENU(static_cast<WORD>(newItem));
    } else {
        it.id = newItem & 0xFFFF;
    }
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        it.text = text;
    if (flags & (MF_BITMAP | MF_OWNERDRAW))
        it.data = reinterpret_cast<LPARAM>(text);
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
    if ((flags & MF_POPUP) && !FindMenu(HMENU(static_cast<WORD>(newItem))))
        return FALSE;
    m->items.push_back(MakeItem(flags, newItem, text));
    return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text)
{
    if ((flags & MF_POPUP) && !FindMenu(HMENU(static_cast<WORD>(newItem))))
        return FALSE;
    if ((flags & MF_BYPOSITION) || position == static_cast<UINT>(-1)) {
        Menu* m = FindMenu(menu);
        if (!m)
            return FALSE;
        std::size_t at = std::min<std::size_t>(position, m->items.size());
        m->items.insert(m->items.begin() + static_cast<std::ptrdiff_t>(at), MakeItem(flags, newItem, text));
        return TRUE;
    }
    HMENU owner;
    int index = 0;
    if (!FindItem(menu, position, MF_BYCOMMAND, &owner, &index))
        return FALSE;
    Menu* m = FindMenu(owner);
    m->items.insert(m->items.begin() + index, MakeItem(flags, newItem, text));
    return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text)
{
    MenuItem* it = FindItem(menu, position, flags, nullptr, nullptr);
    if (!it)
        return FALSE;
    if ((it->flags & MF_POPUP) && !((flags & MF_POPUP) && HMENU(static_cast<WORD>(newItem)) == it->popup))
        DestroyMenu(it->popup);
    *it = MakeItem(flags, newItem, text);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    HMENU owner;
    int index = 0;
    if (!FindItem(menu, position, flags, &owner, &index))
        return FALSE;
    Menu* m = FindMenu(owner);
    m->items.erase(m->items.begin() + index);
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
    HMENU popup = (it->flags & MF_POPUP) ? it->popup : HMENU{};
    RemoveMenu(owner, static_cast<UINT>(index), MF_BYPOSITION);
    if (popup)
        DestroyMenu(popup);
    return TRUE;
}

BOOL ChangeMenu(HMENU menu, UINT command, LPCSTR text, UINT newItem, UINT flags)
{
    if (flags & MF_APPEND)
        return AppendMenu(menu, flags, newItem, text);
    if (flags & MF_DELETE)
        return DeleteMenu(menu, command, flags);
    if (flags & MF_REMOVE)
        return RemoveMenu(menu, command, flags);
    if (flags & MF_CHANGE)
        return ModifyMenu(menu, command, flags, newItem, text);
    return InsertMenu(menu, command, flags, newItem, text);
}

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
    DWORD old = it->flags & MF_CHECKED;
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags)
{
    HMENU owner;
    int index = 0;
    MenuItem* it = FindItem(menu, item, flags, &owner, &index);
    if (!it)
        return FALSE;
    Menu* m = FindMenu(owner);
    if (flags & MF_HILITE)
        m->selected = index;
    else if (m->selected == index)
        m->selected = -1;
    if (owner == GetMenu(hwnd))
        DrawMenuBar(hwnd);
    return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT item, UINT flags, HBITMAP unchecked, HBITMAP checked)
{
    MenuItem* it = FindItem(menu, item, flags, nullptr, nullptr);
    if (!it)
        return FALSE;
    it->uncheckedBitmap = unchecked;
    it->checkedBitmap = checked;
    return TRUE;
}

DWORD GetMenuCheckMarkDimensions()
{
    return MAKELONG(static_cast<WORD>(kPopupCheck), static_cast<WORD>(ItemHeight() - 4));
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT* rect)
{
    return TrackPopup(menu, flags, x, y, owner, rect) ? TRUE : FALSE;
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
            std::size_t used = BuildFromTemplate(popup, items + i, count - i);
            i += used;
            AppendMenu(menu, flags, popup.value(), t.text);
        } else if ((t.flags & MF_SEPARATOR) || (!t.text && t.id == 0)) {
            AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(menu, flags, t.id, t.text ? t.text : "");
        }
        if (t.flags & MF_END)
            break;
    }
    return i;
}

} // namespace

HMENU LoadMenuIndirect(const win::MenuItemTemplate* menuTemplate)
{
    if (!menuTemplate)
        return {};
    HMENU menu = CreateMenu();
    BuildFromTemplate(menu, menuTemplate, 0xFFFF);
    return menu;
}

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
