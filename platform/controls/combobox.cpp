// The combo box control: an edit field or a selection field with a list that is always shown
// (simple), drops down below an edit field (drop-down), or drops down below a field that only shows
// the selection (drop-down list).
#include "control_common.h"
#include "listbox_internal.h"

#include <algorithm>

namespace controls {
namespace {

// Runs a combo box as cooperating windows: the box itself, a LISTBOX that holds the items and the
// selection, and, unless the box is a drop-down list, an EDIT field. ComboBoxProc keeps a
// ComboState for the box and turns most CB_ messages into LB_ messages to the list. Changes come
// back as WM_COMMAND from the children: OnCommand updates the field through ShowSelection and then
// tells the parent. ComboEditProc and ComboListProc stand in front of the children's own
// procedures and reach the same state through the box. DropDown and CloseUp form a pair around the
// dropped flag, and the list holds the mouse capture between them.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

// Created for the box by AttachState and shared with the procedures of the list and the edit
// field. OnCreate sets edit for the kinds that have a field, so a test of s.edit tells those kinds
// from a drop-down list.
struct ComboState {
    HWND edit;
    HWND list;
    int fieldHeight = 0;   // height of the edit or selection field
    // Taken from the height the window was created with, so it includes the field; DropDown
    // subtracts fieldHeight to get the room for the list.
    int droppedHeight = 0; // height of the dropped list
    bool dropped = false;
    // Draws the button sunk. OnButtonDown sets it, but the list has the capture by the time the
    // mouse is released, so ComboListProc clears it.
    bool buttonPushed = false;
    bool tracking = false; // the button is held by the mouse
    // True while the focus is anywhere in the combo box, edit field included, so that moves
    // between its own windows are not reported to the parent as leaving and entering.
    bool focused = false;
    bool extendedUI = false;
    // Set while ShowSelection writes to the edit field; OnCommand then drops the field's
    // notifications.
    bool fillingField = false;
    DWORD listScrollStyle = WS_VSCROLL;
    // What CloseUp goes back to when the user cancels; -1 means that nothing was selected.
    int selectionAtDrop = -1;
    HFONT font;
};

// The kind is a number in the two lowest style bits, not a set of flags: simple is 1, drop-down 2,
// drop-down list 3. It has to be compared with ==, since 3 & 1 would make a drop-down list look
// simple.
DWORD Kind(HWND hwnd)
{
    return StyleOf(hwnd) & 0x03;
}

bool HasEdit(HWND hwnd)
{
    return Kind(hwnd) == CBS_SIMPLE || Kind(hwnd) == CBS_DROPDOWN;
}

ComboState* StateOf(HWND combo)
{
    return GetState<ComboState>(combo);
}

int ButtonWidth()
{
    return GetSystemMetrics(SM_CXVSCROLL);
}

// The client area cut off at the field height, so in a simple box it leaves out the list below. A
// window shorter than the field limits the result to its own height.
RECT FieldRect(HWND hwnd, const ComboState& s)
{
    RECT c;
    GetClientRect(hwnd, &c);
    return {0, 0, c.right, std::min(c.bottom, s.fieldHeight)};
}

RECT ButtonRect(HWND hwnd, const ComboState& s)
{
    const RECT f = FieldRect(hwnd, s);
    return {f.right - ButtonWidth(), f.top, f.right, f.bottom};
}

void NotifyParent(HWND hwnd, WORD code)
{
    Notify(hwnd, code);
}

// The list is the one holder of the selection and nothing is cached here, so the answer stays
// right after items are added or deleted. It is negative when nothing is selected.
int CurrentSelection(const ComboState& s)
{
    return static_cast<int>(SendMessage(s.list, LB_GETCURSEL, 0, 0));
}

// The list answers a negative length for an index it doesn't have, and the result is then empty.
// Otherwise the buffer has one extra byte for the terminator that LB_GETTEXT writes: "Red" has
// length 3, is read into 4 bytes and is cut back to 3.
std::string ItemText(const ComboState& s, int index)
{
    const auto length = SendMessage(s.list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length < 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(s.list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool OwnerDrawn(HWND hwnd)
{
    return (StyleOf(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

void PaintSelectionField(HWND hwnd, ComboState& s, HDC hdc)
{
    RECT field = FieldRect(hwnd, s);
    field.right -= ButtonWidth();
    // Asking for the brush also sets the text and background colours on the device context, so it
    // must come before the text is drawn.
    const HBRUSH brush = ControlBrush(hwnd, hdc, CTLCOLOR_EDIT);
    const HBRUSH frame = CreateSolidBrush(SysColor(COLOR_WINDOWFRAME));
    FrameBrush(hdc, field, frame);
    DeleteObject(frame);
    RECT inner = field;
    InflateRect(&inner, -1, -1);
    FillBrush(hdc, inner, brush);
    const int index = CurrentSelection(s);
    RECT item = inner;
    InflateRect(&item, -1, -1);
    // While the list is dropped it shows the highlight itself, so the field shows it only when
    // closed.
    const bool highlight = s.focused && !s.dropped;
    if (OwnerDrawn(hwnd)) {
        // An empty field with the focus is still sent to the parent, with item -1 and zero item
        // data, so that the parent can draw the focus there.
        if (index >= 0 || s.focused) {
            DRAWITEMSTRUCT dis;
            dis.CtlType = ODT_COMBOBOX;
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
            dis.itemID = static_cast<UINT>(index);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.itemState = (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
            dis.hwndItem = hwnd;
            dis.hDC = hdc;
            dis.rcItem = item;
            dis.itemData = index >= 0 ? SendMessage(s.list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) : 0;
            SendMessage(GetParent(hwnd), WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
        }
        return;
    }
    if (highlight) {
        FillSolid(hdc, item, SysColor(COLOR_HIGHLIGHT));
        SetTextColor(hdc, SysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (index >= 0) {
        RECT text = item;
        text.left += 1;
        // The previous font is not selected back here; PaintTo holds a SavedDC around the whole
        // painting.
        SelectObject(hdc, ControlFont(s.font));
        DrawLabel(hdc, ItemText(s, index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, IsWindowEnabled(hwnd) != 0);
    }
    if (highlight)
        DrawFocusRect(hdc, &item);
}

void PaintButton(HWND hwnd, const ComboState& s, HDC hdc)
{
    RECT button = ButtonRect(hwnd, s);
    const HBRUSH frame = CreateSolidBrush(SysColor(COLOR_WINDOWFRAME));
    FrameBrush(hdc, button, frame);
    DeleteObject(frame);
    InflateRect(&button, -1, -1);
    RECT face = DrawBevel(hdc, button, s.buttonPushed, 1);
    const COLORREF color = IsWindowEnabled(hwnd) ? SysColor(COLOR_BTNTEXT) : SysColor(COLOR_GRAYTEXT);
    // A down arrow over a short bar.
    RECT arrow = face;
    // Lifting the bottom by 3 leaves room for the bar, which is drawn on the row face.bottom - 2.
    // With a face of 14 by 14 the arrow gets 14 by 11 and a base of 5 pixels, while the bar has
    // half = 3 and so is 7 pixels wide.
    arrow.bottom -= 3;
    DrawArrow(hdc, arrow, Arrow::Down, color);
    const int cx = (face.left + face.right) / 2;
    const int half = std::max(1, std::min(face.right - face.left, face.bottom - face.top) / 4);
    DrawGlyphLine(hdc, cx - half, cx + half + 1, arrow.bottom + 1, color);
}

void PaintTo(HWND hwnd, ComboState& s, HDC hdc)
{
    SavedDC saved(hdc);
    RECT c;
    GetClientRect(hwnd, &c);
    // In a simple box the edit field and the list are child windows that draw themselves, and
    // there is no button, so the background is enough.
    if (Kind(hwnd) == CBS_SIMPLE) {
        FillBrush(hdc, c, ControlBrush(hwnd, hdc, CTLCOLOR_DLG));
        return;
    }
    if (Kind(hwnd) == CBS_DROPDOWNLIST)
        PaintSelectionField(hwnd, s, hdc);
    PaintButton(hwnd, s, hdc);
}

// Draws at once instead of waiting for WM_PAINT, so a change of button or selection shows even
// while the mouse is held. A hidden window is skipped.
void Repaint(HWND hwnd, ComboState& s)
{
    if (!IsWindowVisible(hwnd))
        return;
    WindowDC dc(hwnd);
    PaintTo(hwnd, s, dc.dc());
}

// The selection moved in the list: the field follows.
void ShowSelection(HWND hwnd, ComboState& s)
{
    if (HasEdit(hwnd)) {
        const int index = CurrentSelection(s);
        const std::string text = index >= 0 ? ItemText(s, index) : std::string();
        // The field's change comes from the list, not from typing: no CBN_EDITCHANGE for it.
        s.fillingField = true;
        SendMessage(s.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        s.fillingField = false;
        // Selects the text from the start to the end, so that the next character typed replaces
        // it. Without the focus the field's selection is left alone.
        if (s.focused)
            SendMessage(s.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
    } else {
        Repaint(hwnd, s);
    }
}

// Hides the list and ends the drop. With accept the list's present selection stands; without it
// the one from before the drop comes back. For example, if item 2 was selected at the drop and the
// arrows moved to 5, Escape selects 2 again and the parent gets CBN_SELCHANGE, CBN_SELENDCANCEL
// and CBN_CLOSEUP in that order. A call while the list is closed does nothing, so no notification
// is sent twice.
void CloseUp(HWND hwnd, ComboState& s, bool accept)
{
    if (!s.dropped)
        return;
    // Cleared before the capture is released and the list hidden, so that messages caused by those
    // steps find the list closed and a nested CloseUp returns at once.
    s.dropped = false;
    if (GetCapture() == s.list)
        ReleaseCapture();
    ShowWindow(s.list, SW_HIDE);
    if (!accept && CurrentSelection(s) != s.selectionAtDrop) {
        // LB_SETCURSEL sends no LBN_SELCHANGE, so the field and the parent have to be told here.
        SendMessage(s.list, LB_SETCURSEL, static_cast<WPARAM>(s.selectionAtDrop), 0);
        ShowSelection(hwnd, s);
        NotifyParent(hwnd, CBN_SELCHANGE);
    }
    NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    NotifyParent(hwnd, CBN_CLOSEUP);
    Repaint(hwnd, s);
}

// Sizes, places and shows the list, then gives it the capture. It does nothing for a simple box or
// an open list, which keeps selectionAtDrop from being overwritten during a drop.
void DropDown(HWND hwnd, ComboState& s)
{
    if (s.dropped || Kind(hwnd) == CBS_SIMPLE)
        return;
    // The parent often fills the list in answer to this, so the selection, count and item height
    // are read after it.
    NotifyParent(hwnd, CBN_DROPDOWN);
    s.dropped = true;
    s.selectionAtDrop = CurrentSelection(s);
    RECT r;
    GetWindowRect(hwnd, &r);
    const int width = r.right - r.left;
    RECT listWindow, listClient;
    GetWindowRect(s.list, &listWindow);
    GetClientRect(s.list, &listClient);
    // Borders and any horizontal scroll bar: the part of the list's height that can't show items.
    const int frame = (listWindow.bottom - listWindow.top) - (listClient.bottom - listClient.top);
    const int count = static_cast<int>(SendMessage(s.list, LB_GETCOUNT, 0, 0));
    const int itemHeight = std::max(1, static_cast<int>(SendMessage(s.list, LB_GETITEMHEIGHT, 0, 0)));
    // At least one item fits, and the list is not made taller than its items need. With a dropped
    // height of 110, a field of 22, items of 16 and a frame of 2, the room is 88. Three items
    // reduce it to 50; with ten it stays 88, and the rounding below takes off (88 - 2) % 16 = 6,
    // leaving 82, or five whole items.
    int height = std::max(s.droppedHeight - s.fieldHeight, frame + itemHeight);
    // An empty list counts as one item, so that it still opens as a visible box.
    height = std::min(height, std::max(1, count) * itemHeight + frame);
    // Unless the style says otherwise, the dropped list shows whole items only.
    if (!(StyleOf(hwnd) & (CBS_NOINTEGRALHEIGHT | CBS_OWNERDRAWVARIABLE)))
        height -= (height - frame) % itemHeight;
    // The list opens below the field, or above the box if it would run past the bottom of the
    // screen. On a screen of 480 with the box at 420, a field of 22 and a height of 82, the list
    // would end at 524, so it goes to 338.
    int top = r.top + s.fieldHeight;
    if (top + height > GetSystemMetrics(SM_CYSCREEN))
        top = std::max(0, r.top - height);
    SetWindowPos(s.list, HWND_TOP, r.left, top, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    const int index = CurrentSelection(s);
    if (index >= 0)
        SendMessage(s.list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0);
    // With the capture the list also gets clicks made outside it, which is how ComboListProc
    // learns that it should close.
    SetCapture(s.list);
    Repaint(hwnd, s);
}

void Toggle(HWND hwnd, ComboState& s)
{
    if (s.dropped)
        CloseUp(hwnd, s, true);
    else
        DropDown(hwnd, s);
}

// Keys that the combo box handles, whether its own or arriving through its edit field. Returns true
// when the key was used.
bool OnKey(HWND hwnd, ComboState& s, WPARAM key)
{
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        Toggle(hwnd, s);
        return true;
    }
    // Used only while the list is open. When it is closed, Return and Escape are left for others,
    // such as a dialog's default and cancel buttons.
    if (s.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
        CloseUp(hwnd, s, key == VK_RETURN);
        return true;
    }
    // In the extended interface a plain Down opens the list instead of moving the selection. This
    // test has to come before the one that passes arrow keys to the list.
    if (s.extendedUI && !s.dropped && key == VK_DOWN && Kind(hwnd) != CBS_SIMPLE) {
        DropDown(hwnd, s);
        return true;
    }
    // Up, Down and the page keys move the list's selection in each kind of box. Home, End, Left
    // and Right do so only without an edit field, because a field needs them for its caret.
    if (key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
        (!HasEdit(hwnd) && (key == VK_HOME || key == VK_END || key == VK_LEFT || key == VK_RIGHT))) {
        WPARAM listKey = key;
        if (key == VK_LEFT)
            listKey = VK_UP;
        if (key == VK_RIGHT)
            listKey = VK_DOWN;
        // The list tells the combo box of a new selection (LBN_SELCHANGE), which shows it and tells the parent.
        SendMessage(s.list, WM_KEYDOWN, listKey, 0);
        return true;
    }
    return false;
}

void OnChar(HWND hwnd, ComboState& s, WPARAM code)
{
    // An edit field takes typed characters itself. Without one they go to the list, except control
    // characters such as Return, Escape and Tab.
    if (HasEdit(hwnd) || code < 0x20)
        return;
    SendMessage(s.list, WM_CHAR, code, 0);
}

// The subclassed edit field: the combo box sees its arrow keys, focus and changes.
LRESULT ComboEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND combo = GetParent(edit);
    ComboState* s = StateOf(combo);
    if (s) {
        switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (OnKey(combo, *s, wParam))
                return 0;
            break;
        case WM_CHAR:
            if (s->dropped && (wParam == '\r' || wParam == 27))
                return 0;
            break;
        case WM_GETDLGCODE: {
            LRESULT code = EditProc(edit, message, wParam, lParam);
            // Asks a dialog to hand over Return and Escape while the list is open; otherwise it
            // would use them for its own buttons.
            if (s->dropped)
                code |= DLGC_WANTMESSAGE;
            return code;
        }
        case WM_SETFOCUS:
            if (!s->focused) {
                s->focused = true;
                NotifyParent(combo, CBN_SETFOCUS);
            }
            break;
        case WM_KILLFOCUS: {
            // The field handles the loss of focus first, so that it is finished before the parent
            // hears of it and perhaps acts on the box.
            const LRESULT result = EditProc(edit, message, wParam, lParam);
            const HWND next = HWND(wParam);
            // Focus going to the box or its list stays inside the combo box. Anything else closes
            // the list, keeping the selection, and is reported once.
            if (next != combo && next != s->list && s->focused) {
                s->focused = false;
                CloseUp(combo, *s, true);
                NotifyParent(combo, CBN_KILLFOCUS);
            }
            return result;
        }
        default: break;
        }
    }
    return EditProc(edit, message, wParam, lParam);
}

// Measures the field, then creates the list and, if the kind has one, the edit field. The window's
// created height becomes the dropped height before a drop-down box is shrunk to its field.
void OnCreate(HWND hwnd, ComboState& s, const CREATESTRUCT* cs)
{
    const DWORD style = StyleOf(hwnd);
    const DWORD kind = style & 0x03;
    {
        WindowDC dc(hwnd);
        const HFONT old = SelectObject(dc.dc(), ControlFont(s.font));
        // Font height plus 6, so a font 16 pixels high gives a field of 22. The font must be
        // selected first, since MeasureFont measures whatever the device context holds.
        s.fieldHeight = MeasureFont(dc.dc()).height + 6;
        SelectObject(dc.dc(), old);
    }
    s.droppedHeight = cs->cy;
    const HINSTANCE instance = cs->hInstance;
    DWORD listStyle = WS_BORDER | WS_VSCROLL | (s.listScrollStyle & WS_HSCROLL) | LBS_NOTIFY;
    if (style & CBS_SORT)
        listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED)
        listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE)
        listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS)
        listStyle |= LBS_HASSTRINGS;
    if (style & CBS_DISABLENOSCROLL)
        listStyle |= LBS_DISABLENOSCROLL;
    if (kind == CBS_SIMPLE) {
        listStyle |= WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT;
        s.list =
            CreateWindow("LISTBOX", nullptr, listStyle, 0, s.fieldHeight, cs->cx, std::max(0, cs->cy - s.fieldHeight),
                         hwnd, HMENU(static_cast<WORD>(kListId)), instance, nullptr);
    } else {
        listStyle |= WS_POPUP | LBS_NOINTEGRALHEIGHT;
        // A pop-up, because a child window would be clipped to the box, which is only as high as
        // its field.
        s.list = CreateWindowEx(0, "LISTBOX", nullptr, listStyle, 0, 0, cs->cx, s.droppedHeight, hwnd,
                                HMENU(static_cast<WORD>(kListId)), instance, nullptr);
        SetWindowProc(s.list, ComboListProc);
        // The resize can reach OnSize before the edit field exists, which is why OnSize tests
        // s.edit.
        SetWindowPos(hwnd, nullptr, 0, 0, cs->cx, s.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The list must report to the box, yet a pop-up's parent is another window. ComboListProc
    // reads this handle back to find the state.
    SendMessage(s.list, LBM_SETNOTIFYWINDOW, hwnd.value(), 0);
    if (kind != CBS_DROPDOWNLIST) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;
        if (style & CBS_OEMCONVERT)
            editStyle |= ES_OEMCONVERT;
        // One pixel wider than the space left of the button, so that the two borders share a line:
        // with a box of 100 and a button of 16, the field covers 0 to 84 and the button starts at
        // 84.
        const int width = kind == CBS_SIMPLE ? cs->cx : cs->cx - ButtonWidth() + 1;
        s.edit = CreateWindow("EDIT", cs->lpszName, editStyle, 0, 0, width, s.fieldHeight, hwnd,
                              HMENU(static_cast<WORD>(kEditId)), instance, nullptr);
        SetWindowProc(s.edit, ComboEditProc);
    }
}

void OnSize(HWND hwnd, ComboState& s)
{
    RECT c;
    GetClientRect(hwnd, &c);
    if (Kind(hwnd) == CBS_SIMPLE) {
        MoveWindow(s.edit, 0, 0, c.right, s.fieldHeight, TRUE);
        MoveWindow(s.list, 0, s.fieldHeight, c.right, std::max(0, c.bottom - s.fieldHeight), TRUE);
    } else if (s.edit) {
        MoveWindow(s.edit, 0, 0, c.right - ButtonWidth() + 1, s.fieldHeight, TRUE);
    }
}

void OnButtonDown(HWND hwnd, ComboState& s, POINT p)
{
    if (Kind(hwnd) == CBS_SIMPLE)
        return;
    const RECT button = ButtonRect(hwnd, s);
    const RECT field = FieldRect(hwnd, s);
    const bool onButton = PtInRect(&button, p) != 0;
    // In a drop-down list the whole field acts as the button; with an edit field, clicks beside
    // the button don't open the list.
    if (!onButton && !(Kind(hwnd) == CBS_DROPDOWNLIST && PtInRect(&field, p)))
        return;
    SetFocus(s.edit ? s.edit : hwnd);
    if (s.dropped) {
        CloseUp(hwnd, s, true);
        return;
    }
    // Set before DropDown, whose final Repaint then shows the button sunk.
    s.buttonPushed = true;
    DropDown(hwnd, s);
}

// A selection made by the program: the field follows, but the parent gets no CBN_SELCHANGE. The
// list's answer is passed on unchanged.
LRESULT SetCurSel(HWND hwnd, ComboState& s, WPARAM index)
{
    const LRESULT result = SendMessage(s.list, LB_SETCURSEL, index, 0);
    ShowSelection(hwnd, s);
    return result;
}

LRESULT OnGetText(HWND hwnd, ComboState& s, WPARAM size, LPARAM lParam)
{
    if (HasEdit(hwnd))
        return SendMessage(s.edit, WM_GETTEXT, size, lParam);
    char* out = reinterpret_cast<char*>(lParam);
    if (!out || size == 0)
        return 0;
    const int index = CurrentSelection(s);
    const std::string text = index >= 0 ? ItemText(s, index) : std::string();
    // Leaves room for the terminator: "Green" with a size of 4 gives "Gre" and returns 3. The size
    // of 0 was turned away above, so size - 1 can't wrap round.
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
    std::copy_n(text.data(), n, out);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT OnSetText(HWND hwnd, ComboState& s, LPARAM lParam)
{
    if (HasEdit(hwnd))
        return SendMessage(s.edit, WM_SETTEXT, 0, lParam);
    const char* text = reinterpret_cast<const char*>(lParam);
    // A drop-down list can't show text that is not in its list, so setting its text means
    // selecting the item that matches in full. Starting at -1 searches from the first item; with
    // no match the selection stays as it was.
    const auto found =
        SendMessage(s.list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text ? text : ""));
    if (found < 0)
        return CB_ERR;
    SetCurSel(hwnd, s, static_cast<WPARAM>(found));
    return TRUE;
}

// Notifications from the list and the edit field.
void OnCommand(HWND hwnd, ComboState& s, WPARAM, LPARAM lParam)
{
    // The layout that Notify sends: the notification code in the high word and the sender's window
    // in the low word.
    const WORD code = HIWORD(static_cast<DWORD>(lParam));
    const HWND from = HWND(LOWORD(static_cast<DWORD>(lParam)));
    if (from == s.edit) {
        if (s.fillingField)
            return;
        if (code == EN_CHANGE)
            NotifyParent(hwnd, CBN_EDITCHANGE);
        else if (code == EN_UPDATE)
            NotifyParent(hwnd, CBN_EDITUPDATE);
        return;
    }
    if (from == s.list) {
        if (code == LBN_SELCHANGE) {
            ShowSelection(hwnd, s);
            NotifyParent(hwnd, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK && Kind(hwnd) == CBS_SIMPLE) {
            NotifyParent(hwnd, CBN_DBLCLK);
        } else if (code == LBN_SETFOCUS && Kind(hwnd) == CBS_SIMPLE && !s.focused) {
            s.focused = true;
            NotifyParent(hwnd, CBN_SETFOCUS);
        }
    }
}

void OnSetFocus(HWND hwnd, ComboState& s)
{
    // The focus is handed on to the field, and ComboEditProc reports it to the parent, so nothing
    // is reported here.
    if (s.edit) {
        SetFocus(s.edit);
        SendMessage(s.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        return;
    }
    if (!s.focused) {
        s.focused = true;
        NotifyParent(hwnd, CBN_SETFOCUS);
    }
    Repaint(hwnd, s);
}

void OnKillFocus(HWND hwnd, ComboState& s, HWND next)
{
    // With an edit field, ComboEditProc decides when the focus has left, since the box itself
    // gives it up each time it passes it to the field.
    if (s.edit || next == s.list)
        return;
    // Cleared before CloseUp, so that its repaint already draws the field without the highlight.
    s.focused = false;
    CloseUp(hwnd, s, true);
    Repaint(hwnd, s);
    NotifyParent(hwnd, CBN_KILLFOCUS);
}

} // namespace

// The dropped list of a drop-down combo box: a click outside it closes it; a click in it chooses.
LRESULT ComboListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A pop-up's parent is its owner, the combo box's top-level window: the list names its combo box itself.
    const HWND combo(static_cast<WORD>(ListBoxProc(list, LBM_GETNOTIFYWINDOW, 0, 0)));
    ComboState* s = StateOf(combo);
    if (!s || !s->dropped)
        return ListBoxProc(list, message, wParam, lParam);
    switch (message) {
    case WM_LBUTTONDOWN: {
        const POINT p = PointOf(lParam);
        RECT client, window;
        GetClientRect(list, &client);
        if (PtInRect(&client, p))
            return ListBoxProc(list, message, wParam, lParam);
        POINT screen = p;
        ClientToScreen(list, &screen);
        GetWindowRect(list, &window);
        // Under capture a click on the list's scroll bar arrives as a client click with a point
        // outside the client area. Screen coordinates show that it is still within the window.
        if (PtInRect(&window, screen)) {
            // The list's scroll bar: let the window manager track it, then keep the capture.
            ReleaseCapture();
            SendMessage(list, WM_NCLBUTTONDOWN, HTVSCROLL,
                        MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
            // Tested again, because the list may have been closed while the scroll bar was
            // handled; a closed list must not hold the capture.
            if (s->dropped)
                SetCapture(list);
            return 0;
        }
        CloseUp(combo, *s, true);
        return 0;
    }
    case WM_LBUTTONUP: {
        // Read before the list handles the release, which can end the tracking.
        const bool wasTracking = SendMessage(list, LBM_ISTRACKING, 0, 0) != 0;
        const LRESULT result = ListBoxProc(list, message, wParam, lParam);
        RECT client;
        GetClientRect(list, &client);
        if (s->buttonPushed) {
            s->buttonPushed = false;
            Repaint(combo, *s);
        }
        // Releasing over the list after a press or drag in it chooses the item and closes. The
        // release that follows the click on the button was not tracked, so the list stays open and
        // takes the capture back if it was lost.
        if (wasTracking && PtInRect(&client, PointOf(lParam)))
            CloseUp(combo, *s, true);
        else if (s->dropped && GetCapture() != list)
            SetCapture(list);
        return result;
    }
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON) {
            // Dragging from the button into the list selects as the pointer goes.
            if (!SendMessage(list, LBM_ISTRACKING, 0, 0)) {
                RECT client;
                GetClientRect(list, &client);
                // The made-up button press starts the list's own tracking at the first point
                // inside it. Moves before that are swallowed, so the selection stays put.
                if (PtInRect(&client, PointOf(lParam)))
                    ListBoxProc(list, WM_LBUTTONDOWN, wParam, lParam);
                return 0;
            }
        }
        return ListBoxProc(list, message, wParam, lParam);
    default: return ListBoxProc(list, message, wParam, lParam);
    }
}

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ComboState* state = AttachState<ComboState>(hwnd, message);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ComboState& s = *state;
    switch (message) {
    case WM_NCCREATE: {
        // WS_VSCROLL and WS_HSCROLL of a combo box are its list's; the box itself has no scroll bars.
        const DWORD style = StyleOf(hwnd);
        s.listScrollStyle = style & (WS_VSCROLL | WS_HSCROLL);
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE: OnCreate(hwnd, s, reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_DESTROY:
        // A pop-up list is not a child of the box and has to be destroyed here; a simple box's
        // list is a child and goes with it.
        if (s.list && Kind(hwnd) != CBS_SIMPLE)
            DestroyWindow(s.list);
        s.list = nullptr;
        return 0;
    case WM_PAINT: {
        Paint paint(hwnd);
        PaintTo(hwnd, s, paint.dc());
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: OnSize(hwnd, s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTMESSAGE : 0);
    case WM_SETFOCUS: OnSetFocus(hwnd, s); return 0;
    case WM_KILLFOCUS: OnKillFocus(hwnd, s, HWND(wParam)); return 0;
    case WM_ENABLE:
        if (s.edit)
            EnableWindow(s.edit, wParam != 0);
        EnableWindow(s.list, wParam != 0);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s.font = HFONT(wParam);
        if (s.edit)
            SendMessage(s.edit, WM_SETFONT, wParam, lParam);
        SendMessage(s.list, WM_SETFONT, wParam, lParam);
        {
            WindowDC dc(hwnd);
            const HFONT old = SelectObject(dc.dc(), ControlFont(s.font));
            s.fieldHeight = MeasureFont(dc.dc()).height + 6;
            SelectObject(dc.dc(), old);
        }
        if (Kind(hwnd) != CBS_SIMPLE) {
            RECT r;
            GetClientRect(hwnd, &r);
            SetWindowPos(hwnd, nullptr, 0, 0, r.right, s.fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        // Called directly as well, because SetWindowPos causes no WM_SIZE when the height comes
        // out the same, and a simple box is not resized at all.
        OnSize(hwnd, s);
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s.font.value();
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, s, PointOf(lParam)); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Unused Alt combinations must still reach DefWindowProc, or the menu and system keys
        // would stop working while the box has the focus.
        if (!OnKey(hwnd, s, wParam) && message == WM_SYSKEYDOWN)
            return DefWindowProc(hwnd, message, wParam, lParam);
        return 0;
    case WM_CHAR: OnChar(hwnd, s, wParam); return 0;
    case WM_COMMAND: OnCommand(hwnd, s, wParam, lParam); return 0;
    case WM_SETTEXT: return OnSetText(hwnd, s, lParam);
    case WM_GETTEXT: return OnGetText(hwnd, s, wParam, lParam);
    case WM_GETTEXTLENGTH: {
        if (HasEdit(hwnd))
            return SendMessage(s.edit, WM_GETTEXTLENGTH, 0, 0);
        const int index = CurrentSelection(s);
        return index >= 0 ? static_cast<LRESULT>(ItemText(s, index).size()) : 0;
    }
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
        // Owner-draw messages of the list go to the combo box's parent as the combo box's own.
        auto* record = reinterpret_cast<UINT*>(lParam);
        // The records of these four messages begin with the same two fields, control type and
        // control id, so the same writes serve them all.
        record[0] = ODT_COMBOBOX;
        record[1] = static_cast<UINT>(GetDlgCtrlID(hwnd));
        if (message == WM_DRAWITEM)
            reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem = hwnd;
        return SendMessage(GetParent(hwnd), message, static_cast<WPARAM>(GetDlgCtrlID(hwnd)), lParam);
    }
    case CB_GETEDITSEL: return s.edit ? SendMessage(s.edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_SETEDITSEL: return s.edit ? (SendMessage(s.edit, EM_SETSEL, 0, lParam), TRUE) : CB_ERR;
    case CB_LIMITTEXT: return s.edit ? (SendMessage(s.edit, EM_LIMITTEXT, wParam, 0), TRUE) : CB_ERR;
    case CB_ADDSTRING: return SendMessage(s.list, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING: return SendMessage(s.list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        const LRESULT result = SendMessage(s.list, LB_DELETESTRING, wParam, 0);
        // The deleted item may have been the one shown. Text in an edit field stands on its own
        // and is left as it is.
        if (!HasEdit(hwnd))
            Repaint(hwnd, s);
        return result;
    }
    case CB_RESETCONTENT:
        SendMessage(s.list, LB_RESETCONTENT, 0, 0);
        if (s.edit)
            SendMessage(s.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        Repaint(hwnd, s);
        return CB_OKAY;
    case CB_DIR: return SendMessage(s.list, LB_DIR, wParam, lParam);
    case CB_GETCOUNT: return SendMessage(s.list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return SendMessage(s.list, LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: return SetCurSel(hwnd, s, wParam);
    case CB_GETLBTEXT: return SendMessage(s.list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessage(s.list, LB_GETTEXTLEN, wParam, 0);
    case CB_FINDSTRING: return SendMessage(s.list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessage(s.list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        const LRESULT found = SendMessage(s.list, LB_FINDSTRING, wParam, lParam);
        if (found < 0)
            return CB_ERR;
        SetCurSel(hwnd, s, static_cast<WPARAM>(found));
        return found;
    }
    case CB_SHOWDROPDOWN:
        if (wParam)
            DropDown(hwnd, s);
        else
            CloseUp(hwnd, s, true);
        return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam) {
            RECT r;
            GetWindowRect(hwnd, &r);
            // In screen coordinates, from the top of the box to the end of the dropped list,
            // whether or not it is open.
            r.bottom = r.top + std::max(s.droppedHeight, s.fieldHeight);
            *reinterpret_cast<RECT*>(lParam) = r;
        }
        return CB_OKAY;
    case CB_GETITEMDATA: return SendMessage(s.list, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return SendMessage(s.list, LB_SETITEMDATA, wParam, lParam);
    case CB_SETITEMHEIGHT:
        // Index -1 means the field and any other index an item of the list. The cast turns 0xFFFF
        // into -1.
        if (static_cast<std::int16_t>(wParam) == -1) {
            s.fieldHeight = std::max(1, static_cast<int>(LOWORD(static_cast<DWORD>(lParam))));
            OnSize(hwnd, s);
            return CB_OKAY;
        }
        return SendMessage(s.list, LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT:
        return static_cast<std::int16_t>(wParam) == -1 ? s.fieldHeight
                                                       : SendMessage(s.list, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI: s.extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s.extendedUI;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace controls
