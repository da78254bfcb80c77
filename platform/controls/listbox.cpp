// The list box control: sorted or unsorted strings with data, tab stops, single, multiple and
// extended selection, owner-drawn items of fixed or variable height, several columns, the keyboard
// with type-ahead, and directory listings.
#include "control_common.h"
#include "dir_list.h"
#include "list_items.h"
#include "listbox_internal.h"

#include <algorithm>
#include <cstring>

namespace controls {
namespace {

// Runs a list box window: ListBoxProc fetches the window's ListBoxState, takes the selection mode
// from the style and passes messages on to the helpers. ListItems holds the content, caret, top
// and selection, while ItemRect and ItemAt translate between indexes and pixels, both counting
// from s.items.top. Changes of content or size end in Changed, which settles top, then the scroll
// bar, then the picture. Arrow keys, type-ahead and plain clicks meet in MoveCaret, whose result
// decides whether the owner hears of a new selection. Owner-drawn lists leave measuring, drawing
// and, without strings, comparing to messages sent to the owner.
constexpr int kDefaultTabUnits = 32;

struct ListBoxState {
    ListItems items;
    HFONT font;
    int itemHeight = 0;  // fixed height of an item (0 until measured)
    int columnWidth = 0; // LBS_MULTICOLUMN
    // While this is 0, ItemRect ignores the horizontal scroll position and UpdateScrollBar sets no
    // horizontal range for a list of one column.
    int horizontalExtent = 0;
    bool focused = false;
    bool tracking = false;   // mouse selection in progress
    bool trackSelect = true; // extended/multiple: what a drag applies
    int trackStart = 0;
    // While false, Repaint draws nothing, but items, top and scroll bar are still kept up to date.
    bool redraw = true;
    DWORD bars = 0; // WS_VSCROLL and WS_HSCROLL as made: hiding a bar takes its bit out of the style
    // An empty list means default stops, a single entry is a repeating distance, and several are
    // separate positions; see NextTab.
    std::vector<int> tabUnits;
    HWND notifyTo; // where notifications go (a combo box sets itself)
};

DWORD Style(HWND hwnd)
{
    return StyleOf(hwnd);
}

bool OwnerDrawn(HWND hwnd)
{
    return (Style(hwnd) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Lists that are not owner-drawn hold strings whatever their style says. For the others without
// LBS_HASSTRINGS, the lParam of an added item is a plain value and must not be read as a text
// pointer.
bool HasStrings(HWND hwnd)
{
    return !OwnerDrawn(hwnd) || (Style(hwnd) & LBS_HASSTRINGS);
}

// LBS_MULTICOLUMN wins over variable height, because the column arithmetic needs rows of one
// height.
bool Variable(HWND hwnd)
{
    return (Style(hwnd) & LBS_OWNERDRAWVARIABLE) && !(Style(hwnd) & LBS_MULTICOLUMN);
}

bool MultiColumn(HWND hwnd)
{
    return (Style(hwnd) & LBS_MULTICOLUMN) != 0;
}

HWND Owner(HWND hwnd, const ListBoxState& s)
{
    return s.notifyTo ? s.notifyTo : GetParent(hwnd);
}

void NotifyOwner(HWND hwnd, const ListBoxState& s, WORD code)
{
    // A window set as notifyTo hears of events even if the list box lacks LBS_NOTIFY; a plain
    // parent needs the style.
    if (!(Style(hwnd) & LBS_NOTIFY) && !s.notifyTo)
        return;
    const HWND owner = Owner(hwnd, s);
    // The low word of lParam carries the list box handle and the high word the notification code.
    if (owner)
        SendMessage(owner, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd.value(), code));
}

RECT ClientOf(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    return r;
}

int FixedHeight(HWND hwnd, ListBoxState& s)
{
    // The height is measured once and then cached. Setting it back to 0, as WM_SETFONT does for
    // lists that are not owner-drawn, makes the next call measure again with the new font.
    if (s.itemHeight > 0)
        return s.itemHeight;
    WindowDC dc(hwnd);
    const HFONT old = SelectObject(dc.dc(), ControlFont(s.font));
    // At least 1, since callers divide by this height.
    s.itemHeight = std::max(1, MeasureFont(dc.dc()).height);
    SelectObject(dc.dc(), old);
    return s.itemHeight;
}

int HeightOf(HWND hwnd, ListBoxState& s, int index)
{
    // An item whose height has not been measured or set is still 0 and takes the fixed height
    // instead.
    if (Variable(hwnd) && s.items.valid(index) && s.items.at(index).height > 0)
        return s.items.at(index).height;
    return FixedHeight(hwnd, s);
}

int RowsPerColumn(HWND hwnd, ListBoxState& s)
{
    const RECT c = ClientOf(hwnd);
    return std::max(1, (c.bottom - c.top) / FixedHeight(hwnd, s));
}

int ColumnWidth(HWND hwnd, const ListBoxState& s)
{
    // With no width set by LB_SETCOLUMNWIDTH, a column takes half the client width, so two columns
    // show.
    if (s.columnWidth > 0)
        return s.columnWidth;
    const RECT c = ClientOf(hwnd);
    return std::max(1, (c.right - c.left) / 2);
}

// How many whole items fit from `top` on.
int VisibleCount(HWND hwnd, ListBoxState& s)
{
    const RECT c = ClientOf(hwnd);
    if (MultiColumn(hwnd))
        return RowsPerColumn(hwnd, s) * std::max(1, (c.right - c.left) / ColumnWidth(hwnd, s));
    if (!Variable(hwnd))
        return std::max(1, (c.bottom - c.top) / FixedHeight(hwnd, s));
    // An item cut by the lower edge is not counted: in a client height of 100, three items of 40
    // give 2. The result is still at least 1, so paging and scrolling by it make progress even
    // when the first item is too tall.
    int y = 0, n = 0;
    for (int i = s.items.top; i < s.items.count(); ++i) {
        y += HeightOf(hwnd, s, i);
        if (y > c.bottom - c.top)
            break;
        ++n;
    }
    return std::max(1, n);
}

RECT ItemRect(HWND hwnd, ListBoxState& s, int index)
{
    const RECT c = ClientOf(hwnd);
    if (MultiColumn(hwnd)) {
        const int rows = RowsPerColumn(hwnd, s);
        const int h = FixedHeight(hwnd, s), w = ColumnWidth(hwnd, s);
        // Items run down a column and then on to the next. With 5 rows and top 5, item 13 lies in
        // column 13 / 5 - 1 = 1 and row 3. This relies on top being the first item of a column,
        // which SetTop keeps so.
        const int firstColumn = s.items.top / rows;
        const int column = index / rows - firstColumn, row = index % rows;
        return {column * w, row * h, column * w + w, row * h + h};
    }
    int y = 0;
    if (index >= s.items.top) {
        for (int i = s.items.top; i < index; ++i)
            y += HeightOf(hwnd, s, i);
    } else {
        // Items above top get a negative y: with heights of 10 and top 3, item 1 starts at -20.
        for (int i = index; i < s.items.top; ++i)
            y -= HeightOf(hwnd, s, i);
    }
    return {c.left - (s.horizontalExtent > 0 ? GetScrollPos(hwnd, SB_HORZ) : 0), y, c.right,
            y + HeightOf(hwnd, s, index)};
}

int ItemAt(HWND hwnd, ListBoxState& s, POINT p)
{
    if (s.items.count() == 0)
        return -1;
    if (MultiColumn(hwnd)) {
        const int rows = RowsPerColumn(hwnd, s);
        const int column = std::max(0, p.x) / ColumnWidth(hwnd, s);
        // The reverse of ItemRect. With 5 rows and top 5, a point in column 1 and row 3 gives (1 +
        // 1) * 5 + 3 = 13. The row is clamped because the client may be higher than its whole
        // rows, and the last item stands in for the empty places after it.
        const int row = std::clamp(p.y / FixedHeight(hwnd, s), 0, rows - 1);
        return std::min(s.items.count() - 1, (s.items.top / rows + column) * rows + row);
    }
    // A point above the client gives the item just before top, so a drag beyond the upper edge
    // moves the caret there and scrolls the list up.
    if (p.y < 0)
        return std::max(0, s.items.top - 1);
    int y = 0;
    for (int i = s.items.top; i < s.items.count(); ++i) {
        y += HeightOf(hwnd, s, i);
        if (p.y < y)
            return i;
    }
    // A point below the last item counts as that item, so for a list that is not empty the result
    // is a valid index.
    return s.items.count() - 1;
}

// Asks the owner for a height. Index -1 asks for the fixed height of the whole list, and a valid
// index for that item alone. The height known so far goes into the message beforehand, so an owner
// that leaves the field untouched accepts it.
void MeasureItem(HWND hwnd, ListBoxState& s, int index)
{
    if (!OwnerDrawn(hwnd))
        return;
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_LISTBOX;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    mis.itemID = static_cast<UINT>(std::max(index, 0));
    mis.itemHeight = static_cast<UINT>(FixedHeight(hwnd, s));
    mis.itemData = s.items.valid(index) ? s.items.at(index).data : 0;
    SendMessage(Owner(hwnd, s), WM_MEASUREITEM, static_cast<WPARAM>(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
    if (index < 0)
        s.itemHeight = std::max(1, static_cast<int>(mis.itemHeight));
    else if (s.items.valid(index))
        s.items.at(index).height = std::max(1, static_cast<int>(mis.itemHeight));
}

// Returns the first tab stop beyond x, with x measured from the start of the text. Stops are in
// quarters of the average character width: at a width of 8, 32 units are 64 pixels.
int NextTab(const ListBoxState& s, int averageWidth, int x)
{
    const int unit = std::max(1, averageWidth);
    for (int units : s.tabUnits) {
        const int stop = units * unit / 4;
        if (stop > x)
            return stop;
    }
    // Past the explicit stops the grid repeats. With a step of 64, x = 70 gives (70 / 64 + 1) * 64
    // = 128. An x exactly on a stop moves on to the next one, so a tab takes up some space.
    const int step = std::max(1, (s.tabUnits.size() == 1 ? s.tabUnits[0] : kDefaultTabUnits) * unit / 4);
    return (x / step + 1) * step;
}

void DrawItemText(HDC hdc, const ListBoxState& s, bool tabs, int x, int y, std::string_view text)
{
    const int average = MeasureFont(hdc).averageWidth;
    if (!tabs) {
        TextOut(hdc, x, y, text.data(), static_cast<int>(text.size()));
        return;
    }
    int offset = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        // Without a further tab the length is huge and substr cuts it at the end of the text. The
        // last piece is therefore drawn before the loop returns.
        const std::string_view piece = text.substr(start, tab - start);
        TextOut(hdc, x + offset, y, piece.data(), static_cast<int>(piece.size()));
        offset += TextWidth(hdc, piece);
        if (tab == std::string_view::npos)
            return;
        offset = NextTab(s, average, offset);
        start = tab + 1;
    }
}

void DrawItem(HWND hwnd, ListBoxState& s, HDC hdc, int index, UINT action)
{
    RECT r = ItemRect(hwnd, s, index);
    const bool selected = s.items.isSelected(index);
    const bool focus = s.focused && index == s.items.caret;
    // The owner draws the whole item from the state flags, including selection and focus; nothing
    // is filled or framed for it here.
    if (OwnerDrawn(hwnd)) {
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = action;
        dis.itemState =
            (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = r;
        dis.itemData = s.items.at(index).data;
        SendMessage(Owner(hwnd, s), WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // The normal colours are those the DC holds on entry, as PaintTo has set it up.
    const COLORREF normalText = GetTextColor(hdc), normalBack = GetBkColor(hdc);
    if (selected) {
        FillSolid(hdc, r, SysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, SysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        FillSolid(hdc, r, normalBack);
        SetTextColor(hdc, IsWindowEnabled(hwnd) ? normalText : SysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(hdc, TRANSPARENT);
    const std::string& text = s.items.at(index).text;
    DrawItemText(hdc, s, (Style(hwnd) & LBS_USETABSTOPS) != 0, r.left + 2, r.top, text);
    // Must be put back, since the next item reads its normal colour from the same DC. Otherwise
    // the items after a selected one would take over the highlight text colour.
    SetTextColor(hdc, normalText);
    if (focus) {
        RECT f = r;
        DrawFocusRect(hdc, &f);
    }
}

void PaintTo(HWND hwnd, ListBoxState& s, HDC hdc)
{
    SavedDC saved(hdc);
    const RECT c = ClientOf(hwnd);
    // Obtained before the items are drawn, because colours chosen in the DC at this point become
    // the normal colours of DrawItem.
    const HBRUSH brush = ControlBrush(hwnd, hdc, CTLCOLOR_LISTBOX);
    FillBrush(hdc, c, brush);
    SelectObject(hdc, ControlFont(s.font));
    for (int i = s.items.top; i < s.items.count(); ++i) {
        const RECT r = ItemRect(hwnd, s, i);
        // Later items lie further down or to the right, so the first one outside the client ends
        // the loop.
        if (r.top >= c.bottom || r.left >= c.right)
            break;
        DrawItem(hwnd, s, hdc, i, ODA_DRAWENTIRE);
    }
    // An empty list shows where the focus is by a rectangle at the top.
    if (s.focused && s.items.count() == 0) {
        RECT f{c.left, c.top, c.right, c.top + FixedHeight(hwnd, s)};
        DrawFocusRect(hdc, &f);
    }
}

// Draws at once instead of invalidating, so the window shows the new state before the message
// returns.
void Repaint(HWND hwnd, ListBoxState& s)
{
    if (!s.redraw || !IsWindowVisible(hwnd))
        return;
    {
        WindowDC dc(hwnd);
        PaintTo(hwnd, s, dc.dc());
    }
}

void UpdateScrollBar(HWND hwnd, ListBoxState& s)
{
    // A hidden bar no longer has its bit in the style. Adding the bits noted at creation lets a
    // list that grows again get its bar back.
    const DWORD style = Style(hwnd) | s.bars;
    if (MultiColumn(hwnd)) {
        if (!(style & WS_HSCROLL))
            return;
        const RECT c = ClientOf(hwnd);
        const int rows = RowsPerColumn(hwnd, s);
        // Rounded up so that a partly filled column counts: 11 items in 5 rows make 3 columns.
        // With 2 of them shown, the bar runs from 0 to 1, in columns and not in items.
        const int columns = (s.items.count() + rows - 1) / rows;
        const int shown = std::max(1, (c.right - c.left) / ColumnWidth(hwnd, s));
        SetScrollRange(hwnd, SB_HORZ, 0, std::max(0, columns - shown), FALSE);
        SetScrollPos(hwnd, SB_HORZ, s.items.top / rows, TRUE);
        return;
    }
    if (style & WS_VSCROLL) {
        int maxTop = 0;
        if (Variable(hwnd)) {
            const RECT c = ClientOf(hwnd);
            int y = 0, i = s.items.count();
            while (i > 0 && y + HeightOf(hwnd, s, i - 1) <= c.bottom - c.top)
                y += HeightOf(hwnd, s, --i);
            maxTop = i;
        } else {
            maxTop = std::max(0, s.items.count() - VisibleCount(hwnd, s));
        }
        // An empty range would hide the bar, so with LBS_DISABLENOSCROLL it gets a range of 0 to 1
        // and is greyed instead.
        if (maxTop == 0 && (style & LBS_DISABLENOSCROLL)) {
            SetScrollRange(hwnd, SB_VERT, 0, 1, FALSE);
            EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH);
        } else {
            int lo = 0, hi = 0;
            GetScrollRange(hwnd, SB_VERT, &lo, &hi);
            if (hi != maxTop || lo != 0)
                SetScrollRange(hwnd, SB_VERT, 0, maxTop, FALSE);
            if (style & LBS_DISABLENOSCROLL)
                EnableScrollBar(hwnd, SB_VERT, ESB_ENABLE_BOTH);
        }
        SetScrollPos(hwnd, SB_VERT, s.items.top, TRUE);
    }
    if ((style & WS_HSCROLL) && s.horizontalExtent > 0) {
        const RECT c = ClientOf(hwnd);
        SetScrollRange(hwnd, SB_HORZ, 0, std::max(0, s.horizontalExtent - (c.right - c.left)), TRUE);
    }
}

// Gives the largest top that still fills the client as far as the items allow, so that scrolling
// stops with the last item in view. For several columns this is the first item of a column.
int MaxTop(HWND hwnd, ListBoxState& s)
{
    if (MultiColumn(hwnd)) {
        const int rows = RowsPerColumn(hwnd, s);
        const RECT c = ClientOf(hwnd);
        const int shown = std::max(1, (c.right - c.left) / ColumnWidth(hwnd, s));
        const int columns = (s.items.count() + rows - 1) / rows;
        return std::max(0, columns - shown) * rows;
    }
    if (Variable(hwnd)) {
        const RECT c = ClientOf(hwnd);
        int y = 0, i = s.items.count();
        // Walks back from the last item while the heights fit. In a client height of 100, with
        // last heights 50, 30 and 40, the sum goes 40, 70 and would reach 120, so top stops at the
        // second item from the end.
        while (i > 0 && y + HeightOf(hwnd, s, i - 1) <= c.bottom - c.top)
            y += HeightOf(hwnd, s, --i);
        return i;
    }
    return std::max(0, s.items.count() - VisibleCount(hwnd, s));
}

void SetTop(HWND hwnd, ListBoxState& s, int top)
{
    top = std::clamp(top, 0, MaxTop(hwnd, s));
    // A column must start at its first item: with 5 rows, top 7 becomes 5.
    if (MultiColumn(hwnd))
        top -= top % RowsPerColumn(hwnd, s);
    s.items.top = top;
}

// Makes the caret item visible.
void ShowCaretItem(HWND hwnd, ListBoxState& s)
{
    const int caret = s.items.caret;
    if (!s.items.valid(caret))
        return;
    // Several columns scroll by whole columns. With 5 rows and 3 columns shown, perPage is 15;
    // from top 0, caret 17 gives 15 - 15 + 5 = 5, which makes the caret's column the last one
    // shown.
    if (MultiColumn(hwnd)) {
        const int rows = RowsPerColumn(hwnd, s);
        const int perPage = VisibleCount(hwnd, s);
        if (caret < s.items.top)
            SetTop(hwnd, s, caret - caret % rows);
        else if (caret >= s.items.top + perPage)
            SetTop(hwnd, s, (caret / rows) * rows - perPage + rows);
        return;
    }
    if (caret < s.items.top) {
        SetTop(hwnd, s, caret);
        return;
    }
    // Goes one item at a time because with varied heights the number that fits changes with top.
    while (caret >= s.items.top + VisibleCount(hwnd, s) && s.items.top < caret)
        ++s.items.top;
}

// Without LBS_NOINTEGRALHEIGHT a list box shows whole items only: it gives up the part of its height
// that would show the last one cut. Items of varied height, and a box lower than one item, keep their size.
void FitWholeItems(HWND hwnd, ListBoxState& s)
{
    if (Style(hwnd) & (LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE))
        return;
    const RECT c = ClientOf(hwnd);
    const int height = c.bottom - c.top;
    // A client height of 103 with items of 16 leaves 7 to spare, and the window shrinks by that to
    // show 6 whole items. The resize brings another WM_SIZE, which finds nothing to spare and ends
    // there.
    const int spare = height % FixedHeight(hwnd, s);
    if (height < FixedHeight(hwnd, s) || spare == 0)
        return;
    RECT w;
    GetWindowRect(hwnd, &w);
    SetWindowPos(hwnd, nullptr, 0, 0, w.right - w.left, w.bottom - w.top - spare,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// To be called after the items, their heights or the client size change. The order matters: the
// scroll bar and the picture are both derived from top, so top is brought into range first.
void Changed(HWND hwnd, ListBoxState& s)
{
    SetTop(hwnd, s, s.items.top);
    UpdateScrollBar(hwnd, s);
    Repaint(hwnd, s);
}

// Serves LB_ADDSTRING, LB_INSERTSTRING and LB_DIR. With sortedAdd the index is ignored and the
// place follows from the sorting, or is the end of an unsorted list; otherwise the item goes to
// the index, where -1 is the end. Returns the index of the new item.
LRESULT AddOrInsert(HWND hwnd, ListBoxState& s, int index, LPARAM lParam, bool sortedAdd)
{
    std::string text;
    std::intptr_t data = 0;
    if (HasStrings(hwnd)) {
        const char* p = reinterpret_cast<const char*>(lParam);
        text = p ? p : "";
    } else {
        data = lParam;
    }
    int at;
    // The style is read at each addition, so that a dialog may turn sorting off after creation.
    s.items.sorted = (Style(hwnd) & LBS_SORT) != 0;
    if (sortedAdd && s.items.sorted && !HasStrings(hwnd)) {
        // Owner-drawn items without strings are ordered by the owner's WM_COMPAREITEM.
        at = s.items.count();
        for (int i = 0; i < s.items.count(); ++i) {
            COMPAREITEMSTRUCT cis;
            cis.CtlType = ODT_LISTBOX;
            cis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
            cis.hwndItem = hwnd;
            cis.itemID1 = static_cast<UINT>(-1);
            cis.itemData1 = data;
            cis.itemID2 = static_cast<UINT>(i);
            cis.itemData2 = s.items.at(i).data;
            const auto order = static_cast<int>(SendMessage(
                Owner(hwnd, s), WM_COMPAREITEM, static_cast<WPARAM>(cis.CtlID), reinterpret_cast<LPARAM>(&cis)));
            // The new item goes before the first one it ranks below, so it lands after its equals.
            // If the owner places it before none, it stays at the end.
            if (order < 0) {
                at = i;
                break;
            }
        }
        at = s.items.insert(at, text, data);
    } else if (sortedAdd) {
        at = s.items.add(text, data);
    } else {
        at = s.items.insert(index, text, data);
    }
    if (at < 0)
        return LB_ERR;
    if (HasStrings(hwnd) && OwnerDrawn(hwnd))
        s.items.at(at).data = 0;
    // The item must already be stored, as its measured height is written into it, and Changed then
    // needs that height for top and the scroll bar.
    if (Variable(hwnd))
        MeasureItem(hwnd, s, at);
    Changed(hwnd, s);
    return at;
}

void DeleteItemNotice(HWND hwnd, ListBoxState& s, int index)
{
    if (!OwnerDrawn(hwnd))
        return;
    DELETEITEMSTRUCT dis;
    dis.CtlType = ODT_LISTBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = hwnd;
    dis.itemData = s.items.at(index).data;
    SendMessage(Owner(hwnd, s), WM_DELETEITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

LRESULT Delete(HWND hwnd, ListBoxState& s, int index)
{
    if (!s.items.valid(index))
        return LB_ERR;
    // Sent before the removal, while the index and the item's data are still there for the owner
    // to use.
    DeleteItemNotice(hwnd, s, index);
    const int left = s.items.remove(index);
    Changed(hwnd, s);
    return left;
}

void Reset(HWND hwnd, ListBoxState& s)
{
    // Goes from last to first, and the items stay in place until the owner has been told of them
    // all.
    for (int i = s.items.count() - 1; i >= 0; --i)
        DeleteItemNotice(hwnd, s, i);
    s.items.clear();
    Changed(hwnd, s);
}

// Moves the caret by keyboard or mouse, applying the selection rules of the list's mode. Returns
// true when the selection changed.
bool MoveCaret(HWND hwnd, ListBoxState& s, int index, bool shift, bool control)
{
    if (s.items.count() == 0)
        return false;
    // Callers may pass a target beyond either end, such as -1 for Up on the first item; it stops
    // at the end it passed.
    index = std::clamp(index, 0, s.items.count() - 1);
    bool changed = false;
    switch (s.items.mode) {
    case SelectionMode::Single:
        changed = s.items.current() != index;
        s.items.setCurrent(index);
        break;
    case SelectionMode::Extended:
        // Shift selects from the anchor to the index and leaves the anchor alone. With anchor 2,
        // going to 5 and then back to 3 selects 2 to 5 and then 2 to 3, because the old selection
        // is cleared first. Control keeps it.
        if (shift) {
            const std::vector<int> before = s.items.selectedIndexes();
            if (!control)
                s.items.setSelected(-1, false);
            s.items.selectRange(s.items.anchor, index, true);
            changed = before != s.items.selectedIndexes();
        } else if (!control) {
            const std::vector<int> before = s.items.selectedIndexes();
            s.items.setSelected(-1, false);
            s.items.setSelected(index, true);
            s.items.anchor = index;
            changed = before != s.items.selectedIndexes();
        }
        break;
    // In multiple mode moving the caret selects nothing; a click or Space does that.
    case SelectionMode::Multiple:
    case SelectionMode::None: break;
    }
    s.items.caret = index;
    ShowCaretItem(hwnd, s);
    UpdateScrollBar(hwnd, s);
    Repaint(hwnd, s);
    return changed;
}

void OnButtonDown(HWND hwnd, ListBoxState& s, POINT p, WPARAM keys)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    const int index = ItemAt(hwnd, s, p);
    // An empty list takes the focus but starts no tracking and no capture.
    if (index < 0)
        return;
    const bool shift = (keys & MK_SHIFT) != 0, control = (keys & MK_CONTROL) != 0;
    bool changed = false;
    if (s.items.mode == SelectionMode::Multiple) {
        s.items.setSelected(index, !s.items.isSelected(index));
        s.items.caret = index;
        changed = true;
        Repaint(hwnd, s);
    } else if (s.items.mode == SelectionMode::Extended && control && !shift) {
        s.items.setSelected(index, !s.items.isSelected(index));
        // A drag goes on with what the click did: a control click that deselects its item makes
        // the drag deselect the range as well.
        s.trackSelect = s.items.isSelected(index);
        s.items.anchor = s.items.caret = index;
        changed = true;
        Repaint(hwnd, s);
    } else {
        changed = MoveCaret(hwnd, s, index, shift, control);
        s.trackSelect = true;
    }
    s.trackStart = index;
    s.tracking = true;
    // The capture keeps mouse moves coming while the pointer is outside the window, which
    // scrolling by dragging depends on.
    SetCapture(hwnd);
    if (changed)
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
}

void OnMouseMove(HWND hwnd, ListBoxState& s, POINT p)
{
    if (!s.tracking || s.items.mode == SelectionMode::Multiple)
        return;
    const RECT c = ClientOf(hwnd);
    int index = ItemAt(hwnd, s, p);
    // Below the client the target is the first item not wholly shown, so each move scrolls the
    // list on a little instead of jumping to the end.
    if (p.y >= c.bottom && !MultiColumn(hwnd))
        index = std::min(s.items.count() - 1, s.items.top + VisibleCount(hwnd, s));
    // Moves within the item that already has the caret change nothing and cause no repaint.
    if (index < 0 || index == s.items.caret)
        return;
    bool changed = false;
    if (s.items.mode == SelectionMode::Extended) {
        const std::vector<int> before = s.items.selectedIndexes();
        // Without control the selection is rebuilt from the anchor at each step, so a drag that
        // turns back gives up the items it leaves.
        if (!(GetKeyState(VK_CONTROL) < 0))
            s.items.setSelected(-1, false);
        s.items.selectRange(s.items.anchor, index, s.trackSelect);
        s.items.caret = index;
        ShowCaretItem(hwnd, s);
        UpdateScrollBar(hwnd, s);
        Repaint(hwnd, s);
        changed = before != s.items.selectedIndexes();
    } else {
        changed = MoveCaret(hwnd, s, index, false, false);
    }
    if (changed)
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
}

void OnButtonUp(HWND, ListBoxState& s)
{
    // Also reached on loss of focus and on WM_CANCELMODE, so the capture is released only if a
    // press here took it.
    if (!s.tracking)
        return;
    s.tracking = false;
    ReleaseCapture();
}

// Type-ahead: the next item after the caret whose text starts with the character.
int FindByChar(const ListBoxState& s, char c)
{
    const char text[2] = {c, '\0'};
    // The search starts after the caret and tries the caret item last, so repeating a letter
    // cycles through its items. With apple, avocado and banana and the caret on apple, "a" goes to
    // avocado, and the next "a" back to apple.
    return s.items.find(s.items.caret, text, false);
}

// LBS_WANTKEYBOARDINPUT: the owner may handle a key (-2), choose the item to go to (0 or more), or
// leave the key to the list (-1). Returns true when the list has nothing more to do.
bool AskOwnerForItem(HWND hwnd, ListBoxState& s, UINT message, WPARAM key)
{
    if (!(Style(hwnd) & LBS_WANTKEYBOARDINPUT))
        return false;
    const auto answer = static_cast<int>(
        SendMessage(Owner(hwnd, s), message, key, MAKELPARAM(hwnd.value(), static_cast<WORD>(s.items.caret))));
    if (answer == -2)
        return true;
    if (answer < 0)
        return false;
    // The owner's choice counts as a plain move without shift or control, and MoveCaret clamps it
    // to the list.
    if (MoveCaret(hwnd, s, answer, false, false))
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
    return true;
}

void OnKeyDown(HWND hwnd, ListBoxState& s, WPARAM key)
{
    if (AskOwnerForItem(hwnd, s, WM_VKEYTOITEM, key))
        return;
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    const int page = VisibleCount(hwnd, s);
    // Left and right jump a whole column in a list with several columns; otherwise they act as up
    // and down.
    const int rows = MultiColumn(hwnd) ? RowsPerColumn(hwnd, s) : 1;
    int target = s.items.caret;
    switch (key) {
    case VK_UP: target -= 1; break;
    case VK_DOWN: target += 1; break;
    case VK_LEFT: target -= MultiColumn(hwnd) ? rows : 1; break;
    case VK_RIGHT: target += MultiColumn(hwnd) ? rows : 1; break;
    // One item less than a page, so that an item of the old page stays in view; at least 1, so
    // that the key still moves in a very low box.
    case VK_PRIOR: target -= std::max(1, page - 1); break;
    case VK_NEXT: target += std::max(1, page - 1); break;
    case VK_HOME: target = 0; break;
    case VK_END: target = s.items.count() - 1; break;
    case VK_SPACE:
        if (s.items.mode == SelectionMode::Multiple || (s.items.mode == SelectionMode::Extended && control)) {
            if (s.items.valid(s.items.caret)) {
                s.items.setSelected(s.items.caret, !s.items.isSelected(s.items.caret));
                s.items.anchor = s.items.caret;
                Repaint(hwnd, s);
                NotifyOwner(hwnd, s, LBN_SELCHANGE);
            }
        }
        return;
    default: return;
    }
    if (s.items.count() == 0)
        return;
    // In single mode a list with nothing selected selects the caret item on the first move.
    if (s.items.mode == SelectionMode::Single && s.items.current() < 0 && (key == VK_UP || key == VK_DOWN))
        target = std::max(0, s.items.caret);
    if (MoveCaret(hwnd, s, target, shift, control))
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
}

void OnChar(HWND hwnd, ListBoxState& s, WPARAM code)
{
    // Leaves out control codes, and Space, which OnKeyDown handles as a selection key.
    if (code < 0x20 || code > 0xFF || code == ' ')
        return;
    if (AskOwnerForItem(hwnd, s, WM_CHARTOITEM, code))
        return;
    if (!HasStrings(hwnd))
        return;
    const int found = FindByChar(s, static_cast<char>(code));
    if (found >= 0 && MoveCaret(hwnd, s, found, false, false))
        NotifyOwner(hwnd, s, LBN_SELCHANGE);
}

void OnScroll(HWND hwnd, ListBoxState& s, WPARAM code, LPARAM lParam)
{
    const int step = MultiColumn(hwnd) ? RowsPerColumn(hwnd, s) : 1;
    // In a single column a page keeps one item of the old view. Several columns scroll by the full
    // page, and by at least one column.
    const int page = std::max(step, VisibleCount(hwnd, s) - (MultiColumn(hwnd) ? 0 : 1));
    int top = s.items.top;
    switch (code) {
    case SB_LINEUP: top -= step; break;
    case SB_LINEDOWN: top += step; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_TOP: top = 0; break;
    // Too far on purpose: SetTop cuts it back to the last useful top.
    case SB_BOTTOM: top = s.items.count(); break;
    case SB_THUMBTRACK:
    // The thumb position counts columns in a multicolumn list, so it is multiplied by the rows:
    // position 3 with 5 rows gives top 15.
    case SB_THUMBPOSITION: top = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))) * step; break;
    default: return;
    }
    if (top == s.items.top)
        return;
    SetTop(hwnd, s, top);
    UpdateScrollBar(hwnd, s);
    Repaint(hwnd, s);
}

// The message carries no buffer size. The caller must provide room for the length reported by
// LB_GETTEXTLEN plus the closing zero, or for one intptr_t when the list holds no strings. A null
// buffer just gets the length.
LRESULT GetText(HWND hwnd, const ListBoxState& s, int index, LPARAM lParam)
{
    if (!s.items.valid(index))
        return LB_ERR;
    if (!HasStrings(hwnd)) {
        if (lParam)
            std::memcpy(reinterpret_cast<void*>(lParam), &s.items.at(index).data, sizeof(std::intptr_t));
        return sizeof(std::intptr_t);
    }
    const std::string& text = s.items.at(index).text;
    if (lParam) {
        char* out = reinterpret_cast<char*>(lParam);
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

LRESULT SetSel(HWND hwnd, ListBoxState& s, bool select, int index)
{
    if (s.items.mode == SelectionMode::Single)
        return LB_ERR;
    if (!s.items.setSelected(index, select))
        return LB_ERR;
    // Index -1 addresses all items at once, and then the caret stays where it is.
    if (index >= 0)
        s.items.caret = index;
    Repaint(hwnd, s);
    return 0;
}

LRESULT SetCurSel(HWND hwnd, ListBoxState& s, int index)
{
    if (s.items.mode != SelectionMode::Single)
        return LB_ERR;
    if (!s.items.setCurrent(index < 0 ? ListItems::kNone : index))
        return LB_ERR;
    if (index >= 0)
        ShowCaretItem(hwnd, s);
    UpdateScrollBar(hwnd, s);
    Repaint(hwnd, s);
    // Clearing the selection returns LB_ERR although it succeeds, so the result alone does not
    // tell it from a bad index.
    return index < 0 ? LB_ERR : index;
}

LRESULT SelectString(HWND hwnd, ListBoxState& s, int after, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    const int found = s.items.find(after, text ? text : "", false);
    if (found < 0)
        return LB_ERR;
    // Single mode replaces the selection, whereas the other modes add the item found to what is
    // already selected.
    if (s.items.mode == SelectionMode::Single) {
        SetCurSel(hwnd, s, found);
    } else {
        s.items.setSelected(found, true);
        s.items.caret = found;
        ShowCaretItem(hwnd, s);
        Repaint(hwnd, s);
    }
    return found;
}

LRESULT GetSelItems(const ListBoxState& s, WPARAM max, LPARAM lParam)
{
    if (s.items.mode == SelectionMode::Single)
        return LB_ERR;
    int* out = reinterpret_cast<int*>(lParam);
    const std::vector<int> selected = s.items.selectedIndexes();
    // Writes and returns no more than the caller has room for: 5 selected items with max 3 give
    // the first 3.
    const std::size_t n = std::min<std::size_t>(selected.size(), max);
    for (std::size_t i = 0; out && i < n; ++i)
        out[i] = selected[i];
    return static_cast<LRESULT>(n);
}

void OnCreate(HWND hwnd, ListBoxState& s)
{
    const DWORD style = Style(hwnd);
    // Must be noted before the first UpdateScrollBar, which may hide a bar and with it take the
    // bit out of the style.
    s.bars = style & (WS_VSCROLL | WS_HSCROLL);
    s.items.sorted = (style & LBS_SORT) != 0;
    if (OwnerDrawn(hwnd))
        MeasureItem(hwnd, s, -1);
    s.redraw = !(style & LBS_NOREDRAW);
    UpdateScrollBar(hwnd, s);
}

LRESULT Directory(HWND hwnd, ListBoxState& s, UINT attributes, LPARAM lParam)
{
    const char* fileSpec = reinterpret_cast<const char*>(lParam);
    const std::vector<std::string> entries = ListDirectory(fileSpec ? fileSpec : "*.*", attributes);
    const bool redraw = s.redraw;
    // Keeps the list from repainting for each entry. The earlier setting is put back afterwards,
    // so a list whose redraw was already off stays silent.
    s.redraw = false;
    int last = LB_ERR;
    // The result is the index of the entry added last, which in a sorted list need not be the last
    // item; it is LB_ERR when there were no entries.
    for (const std::string& entry : entries)
        last = static_cast<int>(AddOrInsert(hwnd, s, -1, reinterpret_cast<LPARAM>(entry.c_str()), true));
    s.redraw = redraw;
    Changed(hwnd, s);
    return last;
}

} // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ListBoxState* state = AttachState<ListBoxState>(hwnd, message);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ListBoxState& s = *state;
    // The selection mode follows the style, which an owner may change after creation.
    const DWORD style = Style(hwnd);
    // Extended is tested first, so it wins when both style bits are set.
    s.items.mode = (style & LBS_EXTENDEDSEL)   ? SelectionMode::Extended
                   : (style & LBS_MULTIPLESEL) ? SelectionMode::Multiple
                                               : SelectionMode::Single;
    // Sign-extended from 16 bits, so 0xFFFF arrives as -1: the end for LB_INSERTSTRING, the start
    // for a search, no selection for LB_SETCURSEL.
    const int index = static_cast<std::int16_t>(wParam);
    switch (message) {
    case WM_CREATE: OnCreate(hwnd, s); return 0;
    case WM_PAINT: {
        Paint paint(hwnd);
        PaintTo(hwnd, s, paint.dc());
        return 0;
    }
    // PaintTo fills the whole background itself, so erasing beforehand would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        FitWholeItems(hwnd, s);
        Changed(hwnd, s);
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        s.focused = true;
        Repaint(hwnd, s);
        NotifyOwner(hwnd, s, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.focused = false;
        OnButtonUp(hwnd, s);
        Repaint(hwnd, s);
        NotifyOwner(hwnd, s, LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT:
        s.font = HFONT(wParam);
        // An owner-drawn list keeps the height its owner gave, whatever the font.
        if (!OwnerDrawn(hwnd))
            s.itemHeight = 0;
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s.font.value();
    case WM_SETREDRAW:
        s.redraw = wParam != 0;
        // Switching redraw on again catches up with everything that changed in the meantime.
        if (s.redraw)
            Changed(hwnd, s);
        return 0;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, s, PointOf(lParam), wParam); return 0;
    case WM_LBUTTONDBLCLK:
        // The second press of a double click comes as this message instead of WM_LBUTTONDOWN, so
        // it is handled as a press first and the owner hears of LBN_DBLCLK after any
        // LBN_SELCHANGE.
        OnButtonDown(hwnd, s, PointOf(lParam), wParam);
        NotifyOwner(hwnd, s, LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, s, PointOf(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: OnButtonUp(hwnd, s); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, s, wParam); return 0;
    case WM_CHAR: OnChar(hwnd, s, wParam); return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: OnScroll(hwnd, s, wParam, lParam); return 0;
    case LB_ADDSTRING: return AddOrInsert(hwnd, s, -1, lParam, true);
    case LB_INSERTSTRING: return AddOrInsert(hwnd, s, index, lParam, false);
    case LB_DELETESTRING: return Delete(hwnd, s, index);
    case LB_RESETCONTENT: Reset(hwnd, s); return 0;
    case LB_SETSEL: return SetSel(hwnd, s, wParam != 0, static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))));
    case LB_SETCURSEL: return SetCurSel(hwnd, s, index);
    case LB_GETSEL: return s.items.valid(index) ? (s.items.isSelected(index) ? 1 : 0) : LB_ERR;
    case LB_GETCURSEL:
        if (s.items.mode == SelectionMode::Single)
            return s.items.current() < 0 ? LB_ERR : s.items.current();
        // With several selections there is no single current item, so the caret answers instead.
        return s.items.count() ? s.items.caret : LB_ERR;
    case LB_GETTEXT: return GetText(hwnd, s, index, lParam);
    case LB_GETTEXTLEN:
        if (!s.items.valid(index))
            return LB_ERR;
        return HasStrings(hwnd) ? static_cast<LRESULT>(s.items.at(index).text.size())
                                : static_cast<LRESULT>(sizeof(std::intptr_t));
    case LB_GETCOUNT: return s.items.count();
    case LB_SELECTSTRING: return SelectString(hwnd, s, index, lParam);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // Items without strings are found by comparing their data with lParam itself. The search
        // starts after the index and wraps: with 4 items and index 3 it tries 0, 1, 2, 3.
        if (!HasStrings(hwnd)) {
            for (int k = 1; k <= s.items.count(); ++k) {
                const int i = (index + k + s.items.count()) % s.items.count();
                if (s.items.at(i).data == lParam)
                    return i;
            }
            return LB_ERR;
        }
        const int found = s.items.find(index, text ? text : "", message == LB_FINDSTRINGEXACT);
        return found < 0 ? LB_ERR : found;
    }
    case LB_DIR: return Directory(hwnd, s, wParam, lParam);
    case LB_GETTOPINDEX: return s.items.top;
    case LB_SETTOPINDEX:
        // An empty list has no valid index, but setting its top to 0 still succeeds.
        if (!s.items.valid(index) && !(index == 0 && s.items.count() == 0))
            return LB_ERR;
        SetTop(hwnd, s, index);
        UpdateScrollBar(hwnd, s);
        Repaint(hwnd, s);
        return 0;
    case LB_GETSELCOUNT: return s.items.mode == SelectionMode::Single ? LB_ERR : s.items.selectedCount();
    case LB_GETSELITEMS: return GetSelItems(s, wParam, lParam);
    case LB_SELITEMRANGE: {
        if (s.items.mode == SelectionMode::Single)
            return LB_ERR;
        const int first = LOWORD(static_cast<DWORD>(lParam)), last = HIWORD(static_cast<DWORD>(lParam));
        s.items.selectRange(first, last, wParam != 0);
        Repaint(hwnd, s);
        return 0;
    }
    case LB_SETTABSTOPS:
        s.tabUnits = ReadTabStops(wParam, lParam);
        Repaint(hwnd, s);
        return TRUE;
    case LB_GETHORIZONTALEXTENT: return s.horizontalExtent;
    case LB_SETHORIZONTALEXTENT:
        s.horizontalExtent = wParam;
        UpdateScrollBar(hwnd, s);
        return 0;
    case LB_SETCOLUMNWIDTH:
        s.columnWidth = wParam;
        Changed(hwnd, s);
        return 0;
    case LB_GETITEMRECT:
        if (!s.items.valid(index) || !lParam)
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = ItemRect(hwnd, s, index);
        return 0;
    case LB_GETITEMDATA: return s.items.valid(index) ? s.items.at(index).data : LB_ERR;
    case LB_SETITEMDATA:
        if (!s.items.valid(index))
            return LB_ERR;
        s.items.at(index).data = lParam;
        return 0;
    case LB_SETCARETINDEX:
        if (!s.items.valid(index))
            return LB_ERR;
        // Moves the focus item and scrolls to it without touching the selection.
        s.items.caret = index;
        ShowCaretItem(hwnd, s);
        UpdateScrollBar(hwnd, s);
        Repaint(hwnd, s);
        return 0;
    case LB_GETCARETINDEX: return s.items.caret;
    case LB_SETITEMHEIGHT: {
        const int height = LOWORD(static_cast<DWORD>(lParam));
        if (height <= 0 || height > 255)
            return LB_ERR;
        // With variable heights the value belongs to one item; otherwise it sets the height of all
        // items and the index is ignored.
        if (Variable(hwnd)) {
            if (!s.items.valid(index))
                return LB_ERR;
            s.items.at(index).height = height;
        } else {
            s.itemHeight = height;
        }
        Changed(hwnd, s);
        return 0;
    }
    case LB_GETITEMHEIGHT: return HeightOf(hwnd, s, Variable(hwnd) ? index : 0);
    // From here on Owner returns this window, so owner-draw messages go to it as well as
    // notifications. Zero brings back the parent.
    case LBM_SETNOTIFYWINDOW: s.notifyTo = HWND(wParam); return 0;
    case LBM_GETNOTIFYWINDOW: return s.notifyTo.value();
    case LBM_ISTRACKING: return s.tracking;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace controls
