// How menus look: measuring their items, laying out the menu bar and popups, drawing them, and the window class
// that shows a popup.
#include "export_guard.h"
#include "menus.h"

#include "nonclient.h"

#include <algorithm>

namespace user {
namespace {

// On the bar this is added on both sides of the text, so a 30 pixel caption takes 46. LayoutPopup
// uses one unit after the text, or three when there is an accelerator column to set apart.
constexpr int kItemPadX = 8;
constexpr int kPopupCheck = 16;
constexpr int kPopupArrow = 16;

HFONT MenuFont()
{
    return SystemFont();
}

// A '&' is dropped and the character after it is kept, so "&File" is measured as "File" and "&&"
// as "&". A lone '&' at the very end has nothing to mark and counts as text.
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

// One memory DC is created on first use and kept from then on. The font is selected into it just
// that once, and it is the one the paint code selects, so measured widths match what is drawn.
HDC MeasureDC()
{
    static HDC dc;
    if (!dc) {
        dc = CreateCompatibleDC({});
        gdi::KeepForSystem(dc);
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

// "Open\tCtrl+O" becomes "Open" and "Ctrl+O". Without a tab the second part is empty, which
// callers test before measuring or drawing the accelerator.
std::pair<std::string, std::string> SplitAccel(const std::string& text)
{
    auto tab = text.find('\t');
    if (tab == std::string::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

} // namespace

// Stores each item's rectangle in the shared Menu, relative to the bar's top left corner; whoever
// draws must offset it. The result holds only for the given width, so it has to run again when the
// width or the items change.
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
        // An item that would pass the right edge starts a new row: at width 200, x 150 and cx 60
        // give 210 and wrap, while cx 50 still fits. The x > 0 test keeps an item wider than the
        // whole bar from wrapping off a row that is still empty.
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
        // The free space to the right of the last item. With width 400 and a last right edge of
        // 300, the help items move by 100; those that ended up on an earlier row stay put.
        int shift = width - m->items.back().rect.right;
        if (shift > 0)
            for (std::size_t i = helpFrom; i < m->items.size(); ++i)
                if (m->items[i].rect.top == m->items.back().rect.top)
                    OffsetRect(&m->items[i].rect, shift, 0);
    }
    m->barWidth = width;
    m->rows = m->items.empty() ? 1 : m->items.back().rect.bottom / h;
}

// The row count depends on where items wrap, so the layout runs first, for the window width less
// the frame on both sides. The extra pixel is the line DrawMenuBarInto draws along the bottom. A
// missing menu still counts as one row.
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
    // Unselected grey text looks engraved: a highlight copy goes down first, one pixel right and
    // below, and the grey text then covers most of it. In the opposite order the light copy would
    // overwrite the grey.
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
        // The accelerator is right-aligned short of the column where PaintPopup puts the submenu
        // arrow.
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
    // Laying out again for the actual bar width ensures the rectangles used below are current.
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
                // The slot is three pixels high, so its one pixel frame leaves a single
                // highlighted row in the middle.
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

namespace {

constexpr char kPopupClass[] = "#32768";

// Relies on LayoutPopup having set the item rectangles and on CreatePopupWindow having stored the
// menu handle in window word 0. If the handle no longer finds a menu, just the empty box is
// painted.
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
                // A dark line directly above a light one reads as a groove. For a separator from 3
                // to 11, cy is 7 and the lines lie at 6 and 7.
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
                // The short stroke falls over three columns and the long one rises over five,
                // starting at the height where the first ended. Both fit in the kPopupCheck pixels
                // that DrawItemText leaves free.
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
    // PaintPopup covers the whole client area, so reporting the background as erased avoids a
    // needless fill and flicker.
    case WM_ERASEBKGND: return 1;
    // A click in the popup must not take activation away from the window that is active.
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
    // Room for one WORD at offset 0, the menu handle that PaintPopup reads back.
    wc.cbWndExtra = 2;
    wc.lpszClassName = kPopupClass;
    RegisterClass(&wc);
}

} // namespace

// Two passes are needed: the widest text and accelerator must be known before any rectangle can be
// set, as all items share one width.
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
    // With text 60 and accelerator 40 this is 16 + 60 + 40 + 24 + 16 = 156; with no accelerators,
    // 16 + 60 + 8 + 16 = 100.
    int width = kPopupCheck + textWidth + (accelWidth ? accelWidth + 3 * kItemPadX : kItemPadX) + kPopupArrow;
    int y = 3;
    // A margin of 3 surrounds the items. With h at 22, an item, a separator and an item occupy 3
    // to 25, 25 to 33 and 33 to 55, and the returned height is 58.
    for (MenuItem& it : m.items) {
        int ih = (it.flags & MF_SEPARATOR) ? 8 : h;
        it.rect = {3, y, 3 + width, y + ih};
        y += ih;
    }
    return {width + 6, y + 3};
}

// The size should come from LayoutPopup for the same menu. The window is created without
// WS_VISIBLE, so the handle is in place before the caller shows it; the result is null if creation
// fails.
HWND CreatePopupWindow(HMENU popup, HWND owner, int x, int y, SIZE size)
{
    RegisterPopupClass();
    HWND window = CreateWindowEx(0, kPopupClass, "", WS_POPUP, x, y, size.cx, size.cy, owner, {}, {}, nullptr);
    if (window)
        SetWindowWord(window, 0, popup.value());
    return window;
}

} // namespace user

using namespace user;

void DrawMenuBar(HWND hwnd)
{
    edge::Guarded(
        [&] {
            Window* w = W(hwnd);
            if (!w || !HasMenuBar(*w))
                return;
            // A change of the bar's rows changes the client area.
            RECT client = ComputeClientRect(*w, w->rect);
            // For example, an added item may have wrapped the bar onto a second row.
            // SWP_FRAMECHANGED has the frame worked out anew without moving, sizing or activating
            // the window, and the direct drawing below is then skipped.
            if (client != w->client) {
                SetWindowPos(hwnd, {}, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
                return;
            }
            DrawNonClient(hwnd);
        },
        [] {});
}
