// The edit control: single- and multi-line text entry with selection, the clipboard, undo, a length
// limit, password and read-only modes, word wrap and scrolling.
#include "control_common.h"
#include "edit_text.h"

#include "win/kernel.h"

#include <algorithm>
#include <cstring>

namespace controls {
namespace {

// Runs an edit window from the arriving message to the painted line. EditProc fetches the window's
// state and passes messages to helpers, which work on EditText, the holder of text, selection and
// undo. Line breaks are not kept in the state: MakeLayout works them out again with the control's
// font whenever a position, a point or a line count is needed. Changes to the text after creation
// end in Changed, which notifies the parent before and after Refresh; Refresh scrolls, paints
// straight to the window and then places the caret. Positions are byte offsets into UTF-8 text.
constexpr int kMargin = 2;           // pixels between the formatting rectangle and the text
constexpr int kDefaultTabUnits = 32; // dialog units between default tab stops

// One per window, made on WM_NCCREATE and freed on WM_NCDESTROY by AttachState. Apart from the
// text itself it holds view and input state; both scroll offsets are applied in PositionToPoint.
struct EditState {
    EditText text;
    HFONT font;
    // Zero shows the text as it is. Any other value is drawn in place of each character and also
    // blocks copying.
    char passwordChar = 0;
    bool readOnly = false;
    bool focused = false;
    // True from the button press until release, cancel or loss of focus, the time in which this
    // control holds the mouse capture.
    bool selecting = false;
    int scrollX = 0; // pixels of the lines hidden at the left
    int topLine = 0; // first line shown (multi-line)
    bool formatSet = false;
    RECT format{};             // the formatting rectangle set by EM_SETRECT
    std::vector<int> tabUnits; // EM_SETTABSTOPS, in dialog units
    std::string pendingChar;   // UTF-8 bytes of a character still arriving
    // Continuation bytes still expected; zero means that no sequence is open.
    int pendingNeed = 0;
};

DWORD Style(HWND hwnd)
{
    return StyleOf(hwnd);
}

bool MultiLine(HWND hwnd)
{
    return (Style(hwnd) & ES_MULTILINE) != 0;
}

bool Wraps(HWND hwnd)
{
    // Lines wrap only when neither automatic horizontal scrolling nor a horizontal scroll bar lets
    // them run past the right edge.
    const DWORD style = Style(hwnd);
    return (style & ES_MULTILINE) && !(style & ES_AUTOHSCROLL) && !(style & WS_HSCROLL);
}

// A context with the control's font selected, for measuring and drawing.
class FontDC {
public:
    FontDC(HWND hwnd, const EditState& s) : dc_(hwnd), old_(SelectObject(dc_.dc(), ControlFont(s.font))) {}
    ~FontDC() { SelectObject(dc_.dc(), old_); }
    HDC dc() const { return dc_.dc(); }

private:
    // Must stay declared before old_, whose initializer selects the font into this context. On
    // destruction the old font goes back first, and then this member releases the context.
    WindowDC dc_;
    HFONT old_;
};

int UtfLength(std::string_view text)
{
    // Counts the bytes that start a character by skipping continuation bytes (binary 10xxxxxx), so
    // the two bytes C3 A9 count as one.
    int n = 0;
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Tab stops in pixels from the line's start.
int NextTab(const EditState& s, HDC hdc, int x)
{
    const int unit = std::max(1, MeasureFont(hdc).averageWidth);
    int last = 0;
    for (int units : s.tabUnits) {
        // A horizontal dialog unit is a quarter of the average character width: 32 units at width
        // 8 are 64 pixels.
        const int stop = units * unit / 4;
        // The stop must lie strictly beyond x, so that a tab starting exactly on a stop still
        // advances.
        if (stop > x)
            return stop;
        last = stop;
    }
    // A single stop repeats across the line; behind a longer list the default spacing goes on from
    // the last stop. With stops at 64 and 128 pixels, a step of 64 and x at 150, the next stop is
    // 128 + (22 / 64 + 1) * 64 = 192.
    const int step = std::max(1, (s.tabUnits.size() == 1 ? s.tabUnits[0] : kDefaultTabUnits) * unit / 4);
    if (s.tabUnits.size() > 1)
        return x < last ? last : last + ((x - last) / step + 1) * step;
    return (x / step + 1) * step;
}

// Width of a run at the start of a line, with tabs expanded and password characters shown.
int RunWidth(HWND hwnd, const EditState& s, HDC hdc, std::string_view run)
{
    // Comes before the tab handling because a hidden tab is drawn as one password character like
    // the rest. The width is the character count times one glyph.
    if (s.passwordChar) {
        const char c = s.passwordChar;
        return UtfLength(run) * TextWidth(hdc, std::string_view(&c, 1));
    }
    if (!MultiLine(hwnd) || run.find('\t') == std::string_view::npos)
        return TextWidth(hdc, run);
    // x counts from the start of the line, since tab stops do. A run taken from the middle of a
    // line would meet the wrong stops, which is why PaintText and DrawRun measure prefixes and
    // subtract or add the line's origin.
    int x = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = run.find('\t', start);
        // When no tab is left, tab is npos and the length is huge; substr cuts it down to the rest
        // of the run.
        x += TextWidth(hdc, run.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return x;
        x = NextTab(s, hdc, x);
        start = tab + 1;
    }
}

RECT FormatRect(HWND hwnd, const EditState& s)
{
    // A rectangle from EM_SETRECT holds until the next WM_SIZE, which clears formatSet and brings
    // back the one derived from the client area.
    if (s.formatSet)
        return s.format;
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -kMargin, 0);
    if (MultiLine(hwnd))
        r.top += 1;
    return r;
}

// A snapshot of the lines for one text, font and width; any edit or resize makes it stale. Its
// measure function refers to the EditState and the device context, so a Layout must not be used
// after either is gone.
struct Layout {
    std::vector<EditLine> lines;
    int lineHeight = 1;
    RECT format{};
    MeasureText measure;
};

Layout MakeLayout(HWND hwnd, const EditState& s, HDC hdc)
{
    Layout l;
    l.format = FormatRect(hwnd, s);
    // At least 1, because VisibleLines and PointToPosition divide by it.
    l.lineHeight = std::max(1, MeasureFont(hdc).height);
    l.measure = [hwnd, &s, hdc](std::string_view run) { return RunWidth(hwnd, s, hdc, run); };
    l.lines = s.text.layout(l.format.right - l.format.left, Wraps(hwnd), l.measure);
    return l;
}

// Top of the single line, centred in the formatting rectangle.
int SingleLineTop(const Layout& l)
{
    // A line of 16 in a rectangle of 24 starts 4 pixels down. A line taller than the rectangle
    // starts at its top, so the overflow is cut at the bottom.
    return l.format.top + std::max(0, (l.format.bottom - l.format.top - l.lineHeight) / 2);
}

int VisibleLines(const Layout& l)
{
    // Counts whole lines only: 100 pixels at 16 per line give 6. The minimum of 1 keeps page
    // scrolling moving in a very low control.
    return std::max(1, (l.format.bottom - l.format.top) / l.lineHeight);
}

// Where a text position is drawn, in client coordinates (top of its line).
POINT PositionToPoint(HWND hwnd, const EditState& s, const Layout& l, std::size_t position)
{
    const std::size_t line = EditText::lineOf(l.lines, position);
    const EditLine& el = l.lines[line];
    // A position inside the line break is drawn at the end of the line: with start 10 and length
    // 5, position 16 gives 5.
    const std::size_t within = std::min(position, el.start + el.length) - el.start;
    int x = l.measure(std::string_view(s.text.text()).substr(el.start, within));
    int lineWidth = l.measure(std::string_view(s.text.text()).substr(el.start, el.length));
    const int width = l.format.right - l.format.left;
    const DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
    // Stays at 0 for a line wider than the rectangle, so centred and right-aligned text then
    // starts at the left edge like any other.
    int indent = 0;
    if (align == ES_CENTER)
        indent = std::max(0, (width - lineWidth) / 2);
    else if (align == ES_RIGHT)
        indent = std::max(0, width - lineWidth);
    // The result may lie outside the formatting rectangle. ScrollToCaret depends on that to see
    // how far the caret is out of view, so it must not be clamped here.
    x += l.format.left + indent - s.scrollX;
    const int y =
        MultiLine(hwnd) ? l.format.top + (static_cast<int>(line) - s.topLine) * l.lineHeight : SingleLineTop(l);
    return {x, y};
}

std::size_t PointToPosition(HWND hwnd, const EditState& s, const Layout& l, POINT p)
{
    int line = 0;
    if (MultiLine(hwnd)) {
        // Division rounds towards zero, so a point 5 pixels above the rectangle would still count
        // as the top line (-5 / 16 is 0). The extra 1 gives the line above, which lets a drag past
        // the top edge scroll upwards.
        line = s.topLine + (p.y - l.format.top) / l.lineHeight - (p.y < l.format.top ? 1 : 0);
        // Relies on the layout holding at least one line, even for empty text; otherwise the upper
        // bound would fall below the lower.
        line = std::clamp(line, 0, static_cast<int>(l.lines.size()) - 1);
    }
    const EditLine& el = l.lines[static_cast<std::size_t>(line)];
    // The start point already contains the alignment indent and the horizontal scroll, so
    // subtracting it leaves a distance within the line's text.
    const POINT start = PositionToPoint(hwnd, s, l, el.start);
    return s.text.positionAt(el, p.x - start.x, l.measure);
}

void UpdateScrollBars(HWND hwnd, const EditState& s, const Layout& l)
{
    const DWORD style = Style(hwnd);
    if (style & WS_VSCROLL) {
        // The highest top line that still fills the window: 20 lines with 6 visible give 14.
        const int maxLine = std::max(0, static_cast<int>(l.lines.size()) - VisibleLines(l));
        int lo = 0, hi = 0;
        GetScrollRange(hwnd, SB_VERT, &lo, &hi);
        // Equal limits would hide a standard scroll bar, so the range is set to at least 0 to 1
        // even when all lines fit.
        if (hi != maxLine && !(maxLine == 0 && hi == 0))
            SetScrollRange(hwnd, SB_VERT, 0, std::max(maxLine, 1), FALSE);
        SetScrollPos(hwnd, SB_VERT, s.topLine, TRUE);
    }
    if (style & WS_HSCROLL) {
        SetScrollRange(hwnd, SB_HORZ, 0, 100, FALSE);
        const int width = std::max(1, l.format.right - l.format.left);
        // The horizontal bar has no exact range; its position is the offset as a percentage of
        // four widths. An offset of 200 in a rectangle 200 wide gives 25.
        SetScrollPos(hwnd, SB_HORZ, std::min(100, s.scrollX * 100 / (width * 4)), TRUE);
    }
}

// Scrolls so that the caret is shown; returns true when the view moved.
bool ScrollToCaret(HWND hwnd, EditState& s, const Layout& l)
{
    bool moved = false;
    if (MultiLine(hwnd)) {
        const int line = static_cast<int>(EditText::lineOf(l.lines, s.text.caret()));
        const int visible = VisibleLines(l);
        if (line < s.topLine) {
            s.topLine = line;
            moved = true;
        } else if (line >= s.topLine + visible) {
            s.topLine = line - visible + 1;
            moved = true;
        }
        const int maxTop = std::max(0, static_cast<int>(l.lines.size()) - 1);
        if (s.topLine > maxTop) {
            s.topLine = maxTop;
            moved = true;
        }
    }
    if (!Wraps(hwnd)) {
        const POINT p = PositionToPoint(hwnd, s, l, s.text.caret());
        const int width = l.format.right - l.format.left;
        // Scrolling goes a third of the width further than needed, so that typing at the edge does
        // not shift the view with every character. In a width of 300, a caret 10 pixels past the
        // right edge moves the offset by 110.
        const int jump = std::max(1, width / 3);
        if (p.x < l.format.left) {
            s.scrollX = std::max(0, s.scrollX - (l.format.left - p.x) - jump);
            moved = true;
        } else if (p.x >= l.format.right) {
            s.scrollX += p.x - l.format.right + jump;
            moved = true;
        }
    } else if (s.scrollX != 0) {
        s.scrollX = 0;
        moved = true;
    }
    return moved;
}

// Draws a piece of a line at x, with tabs expanded from the line's start `lineX`.
void DrawRun(HWND hwnd, const EditState& s, HDC hdc, int lineX, int x, int y, std::string_view lineText,
             std::size_t from, std::size_t to)
{
    if (from >= to)
        return;
    const std::string_view run = lineText.substr(from, to - from);
    if (s.passwordChar) {
        // One password character for each character, not for each byte, in step with the width
        // that RunWidth reports.
        const std::string shown(static_cast<std::size_t>(UtfLength(run)), s.passwordChar);
        TextOut(hdc, x, y, shown.data(), static_cast<int>(shown.size()));
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = run.find('\t', start);
        const std::string_view piece = run.substr(start, tab - start);
        if (!piece.empty())
            TextOut(hdc, x, y, piece.data(), static_cast<int>(piece.size()));
        if (tab == std::string_view::npos)
            return;
        // Takes the prefix of the whole line including this tab, so the text behind it lands where
        // RunWidth puts the caret. For "a", "b", tab with from at 1, the tab is at 1 in the run
        // and the prefix is 1 + 1 + 1 = 3 bytes.
        const int before = RunWidth(hwnd, s, hdc, lineText.substr(0, from + tab + 1));
        const int next = lineX + before;
        // Tabs are never passed to TextOut, so in opaque mode nothing else would paint the
        // background of the gap.
        if (GetBkMode(hdc) == OPAQUE) {
            const int pieceEnd = x + TextWidth(hdc, piece);
            const RECT gap{pieceEnd, y, next, y + MeasureFont(hdc).height};
            FillSolid(hdc, gap, GetBkColor(hdc));
        }
        x = next;
        start = tab + 1;
    }
}

void PaintText(HWND hwnd, EditState& s, HDC hdc)
{
    // Puts back the font, colours, background mode and clipping that are changed below, whichever
    // caller's context this is.
    SavedDC saved(hdc);
    RECT client;
    GetClientRect(hwnd, &client);
    // Must run before the colours are read below, since the parent may set them on the context
    // while answering.
    const HBRUSH brush = ControlBrush(hwnd, hdc, CTLCOLOR_EDIT);
    // Fills the whole client area before clipping is set, as the margins outside the formatting
    // rectangle need the background too.
    FillBrush(hdc, client, brush);
    SelectObject(hdc, ControlFont(s.font));
    const bool enabled = IsWindowEnabled(hwnd) != 0;
    const COLORREF textColor = enabled ? GetTextColor(hdc) : SysColor(COLOR_GRAYTEXT);
    const COLORREF backColor = GetBkColor(hdc);
    const Layout l = MakeLayout(hwnd, s, hdc);
    IntersectClipRect(hdc, l.format.left, l.format.top, l.format.right, l.format.bottom);
    const bool showSelection = s.text.hasSelection() && (s.focused || (Style(hwnd) & ES_NOHIDESEL));
    const std::size_t selStart = s.text.selStart(), selEnd = s.text.selEnd();
    const std::string_view all = s.text.text();
    const int first = MultiLine(hwnd) ? s.topLine : 0;
    // One line more than the whole ones, so that a partly visible line at the bottom is drawn; the
    // clip rectangle cuts it off.
    const int last = MultiLine(hwnd) ? std::min<int>(static_cast<int>(l.lines.size()), first + VisibleLines(l) + 1) : 1;
    for (int i = first; i < last; ++i) {
        const EditLine& el = l.lines[static_cast<std::size_t>(i)];
        const std::string_view lineText = all.substr(el.start, el.length);
        const POINT origin = PositionToPoint(hwnd, s, l, el.start);
        const std::size_t a = showSelection ? std::clamp(selStart, el.start, el.start + el.length) - el.start : 0;
        const std::size_t b = showSelection ? std::clamp(selEnd, el.start, el.start + el.length) - el.start : 0;
        // Measures from the line's start, so that tabs before the offset are expanded correctly.
        auto xAt = [&](std::size_t offset) { return origin.x + l.measure(lineText.substr(0, offset)); };
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, textColor);
        DrawRun(hwnd, s, hdc, origin.x, origin.x, origin.y, lineText, 0, a);
        DrawRun(hwnd, s, hdc, origin.x, xAt(b), origin.y, lineText, b, lineText.size());
        if (a < b) {
            SetBkMode(hdc, OPAQUE);
            SetBkColor(hdc, SysColor(COLOR_HIGHLIGHT));
            SetTextColor(hdc, SysColor(COLOR_HIGHLIGHTTEXT));
            const RECT band{xAt(a), origin.y, xAt(b), origin.y + l.lineHeight};
            FillSolid(hdc, band, SysColor(COLOR_HIGHLIGHT));
            DrawRun(hwnd, s, hdc, origin.x, xAt(a), origin.y, lineText, a, b);
            // Only the colour is put back here; the background mode and text colour are set anew
            // at the top of the loop.
            SetBkColor(hdc, backColor);
        }
        // A selected line break shows as a small highlighted block after the line.
        if (showSelection && el.next > el.start + el.length && selStart <= el.start + el.length &&
            selEnd > el.start + el.length) {
            const int x = xAt(lineText.size());
            const RECT block{x, origin.y, x + std::max(2, MeasureFont(hdc).averageWidth / 2), origin.y + l.lineHeight};
            FillSolid(hdc, block, SysColor(COLOR_HIGHLIGHT));
        }
    }
}

void PlaceCaret(HWND hwnd, const EditState& s)
{
    // The caret is shared between windows, so a control without the focus must not move it.
    if (!s.focused)
        return;
    FontDC dc(hwnd, s);
    const Layout l = MakeLayout(hwnd, s, dc.dc());
    const POINT p = PositionToPoint(hwnd, s, l, s.text.caret());
    SetCaretPos(p.x, p.y);
}

// Shows the state of the text: scrolls to the caret, repaints and moves the caret.
void Refresh(HWND hwnd, EditState& s, bool scroll = true)
{
    {
        // The inner block ends the measuring context, and the layout with it, before a second
        // context is taken for painting.
        FontDC dc(hwnd, s);
        const Layout l = MakeLayout(hwnd, s, dc.dc());
        // The notifications compare against these, so they are sent just for movement made by
        // ScrollToCaret. With scroll false nothing moves here, and OnVScroll and OnHScroll send
        // their own.
        const int oldTop = s.topLine, oldX = s.scrollX;
        if (scroll)
            ScrollToCaret(hwnd, s, l);
        UpdateScrollBars(hwnd, s, l);
        if (oldTop != s.topLine)
            Notify(hwnd, EN_VSCROLL);
        if (oldX != s.scrollX)
            Notify(hwnd, EN_HSCROLL);
    }
    if (IsWindowVisible(hwnd)) {
        // Painting over a visible caret would leave traces of it when it next blinks. Hiding is
        // counted, so each HideCaret needs its ShowCaret.
        if (s.focused)
            HideCaret(hwnd);
        {
            WindowDC dc(hwnd);
            // Paints at once instead of invalidating, so the new text is on screen before Changed
            // sends EN_CHANGE.
            PaintText(hwnd, s, dc.dc());
        }
        if (s.focused)
            ShowCaret(hwnd);
    }
    // Comes last because the caret's place depends on the scroll offsets settled above.
    PlaceCaret(hwnd, s);
}

// A change the user or the caller made to the text: the parent hears EN_UPDATE before the control
// shows it and EN_CHANGE after.
void Changed(HWND hwnd, EditState& s)
{
    // The parent's code runs inside this call and may ask for the text, so callers must have
    // finished their edit before coming here.
    Notify(hwnd, EN_UPDATE);
    Refresh(hwnd, s);
    Notify(hwnd, EN_CHANGE);
}

// A single-line edit without automatic horizontal scrolling takes only what fits its width; a
// multi-line one without automatic vertical scrolling only as many lines as fit its height.
bool Fits(HWND hwnd, const EditState& s)
{
    const DWORD style = Style(hwnd);
    // Measures the text as it already stands in the state: Insert makes its change first, asks
    // here, and takes it back on a false result.
    FontDC dc(hwnd, s);
    const Layout l = MakeLayout(hwnd, s, dc.dc());
    if (!MultiLine(hwnd))
        return (style & ES_AUTOHSCROLL) || l.measure(s.text.text()) <= l.format.right - l.format.left;
    // A vertical scroll bar counts as permission to scroll, even without ES_AUTOVSCROLL.
    if (!(style & ES_AUTOVSCROLL) && !(style & WS_VSCROLL))
        return static_cast<int>(l.lines.size()) <= VisibleLines(l);
    return true;
}

void Insert(HWND hwnd, EditState& s, std::string_view text)
{
    if (s.readOnly)
        return;
    std::string typed(text);
    const DWORD style = Style(hwnd);
    // Changes ASCII letters only. Bytes of longer UTF-8 characters match neither range and pass
    // through unharmed.
    for (char& c : typed) {
        if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    // A full copy, selection and undo included, so that a refused insertion can be taken back
    // without a trace.
    const EditText before = s.text;
    const bool whole = s.text.replaceSelection(typed);
    if (!Fits(hwnd, s)) {
        s.text = before;
        MessageBeep(0);
        return;
    }
    // Without a difference in the text the parent gets neither EN_UPDATE nor EN_CHANGE.
    if (s.text.text() != before.text())
        Changed(hwnd, s);
    // Follows the change notifications, so the parent already sees the part that was accepted when
    // it hears that the rest was not.
    if (!whole)
        Notify(hwnd, EN_MAXTEXT);
}

void DeleteSelectionOr(HWND hwnd, EditState& s, bool forward)
{
    if (s.readOnly)
        return;
    // Without a selection this removes one character, so Cut and WM_CLEAR check for a selection
    // before they call it.
    if (forward ? s.text.deleteForward() : s.text.deleteBackward())
        Changed(hwnd, s);
}

// The clipboard: CF_TEXT with "\r\n" line breaks.
void CopyToClipboard(HWND hwnd, const EditState& s)
{
    if (!s.text.hasSelection() || s.passwordChar)
        return;
    const std::string_view text = s.text.selectedText();
    if (!OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    // Clipboard text needs a movable block; the extra byte holds the terminator.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (block) {
        char* p = static_cast<char*>(GlobalLock(block));
        if (p) {
            std::memcpy(p, text.data(), text.size());
            p[text.size()] = '\0';
            GlobalUnlock(block);
            // From here the block belongs to the clipboard and must not be freed. Only the branch
            // where locking failed still owns it.
            SetClipboardData(CF_TEXT, block);
        } else {
            GlobalFree(block);
        }
    }
    CloseClipboard();
}

void PasteFromClipboard(HWND hwnd, EditState& s)
{
    if (s.readOnly || !OpenClipboard(hwnd))
        return;
    std::string text;
    const HGLOBAL block = GetClipboardData(CF_TEXT);
    if (block) {
        const char* p = static_cast<const char*>(GlobalLock(block));
        if (p) {
            // Stops at the terminator or at the end of the block, whichever comes first, since a
            // block may be larger than its text or lack the terminator. The block stays the
            // clipboard's and is only unlocked.
            text.assign(p, strnlen(p, GlobalSize(block)));
            GlobalUnlock(block);
        }
    }
    // Closed before the insertion, because Insert notifies the parent, whose code may want the
    // clipboard itself.
    CloseClipboard();
    // Pasted text takes the same way as typed text, so letter case, the length limit and the fit
    // check apply to it.
    if (!text.empty())
        Insert(hwnd, s, text);
}

void Cut(HWND hwnd, EditState& s)
{
    if (s.readOnly || !s.text.hasSelection())
        return;
    CopyToClipboard(hwnd, s);
    DeleteSelectionOr(hwnd, s, false);
}

bool Shift()
{
    // The high bit of the key state, which makes the value negative, means that the key is down.
    return GetKeyState(VK_SHIFT) < 0;
}

bool Control()
{
    return GetKeyState(VK_CONTROL) < 0;
}

void MoveVertically(HWND hwnd, EditState& s, int lines, bool extend)
{
    FontDC dc(hwnd, s);
    const Layout l = MakeLayout(hwnd, s, dc.dc());
    const int line = static_cast<int>(EditText::lineOf(l.lines, s.text.caret()));
    const int target = std::clamp(line + lines, 0, static_cast<int>(l.lines.size()) - 1);
    // The caret keeps its horizontal place. Subtracting the start of the target line below allows
    // for the indent of that line, which differs between centred lines.
    const POINT p = PositionToPoint(hwnd, s, l, s.text.caret());
    const EditLine& el = l.lines[static_cast<std::size_t>(target)];
    const POINT start = PositionToPoint(hwnd, s, l, el.start);
    if (lines < 0 && line + lines < 0)
        s.text.moveTo(0, extend);
    else if (lines > 0 && line + lines >= static_cast<int>(l.lines.size()))
        s.text.moveTo(s.text.size(), extend);
    else
        s.text.moveTo(s.text.positionAt(el, p.x - start.x, l.measure), extend);
    // A page moves the view by as many lines as the caret, which keeps the caret at about the same
    // height in the window. Single steps leave scrolling to ScrollToCaret.
    if (lines < -1 || lines > 1)
        s.topLine = std::max(0, s.topLine + (target - line));
}

void MoveToLineEdge(HWND hwnd, EditState& s, bool end, bool extend)
{
    FontDC dc(hwnd, s);
    const Layout l = MakeLayout(hwnd, s, dc.dc());
    // The line is the one displayed, so in wrapped text the edges are those of a row, not of the
    // paragraph. The end lies before the line break.
    const EditLine& el = l.lines[EditText::lineOf(l.lines, s.text.caret())];
    s.text.moveTo(end ? el.start + el.length : el.start, extend);
}

void OnKeyDown(HWND hwnd, EditState& s, WPARAM key)
{
    const bool shift = Shift(), control = Control();
    const bool multi = MultiLine(hwnd);
    // Cases that break have moved the caret and need the Refresh at the end. Those that return
    // either did nothing or have shown their result through Changed.
    switch (key) {
    case VK_LEFT: s.text.moveLeft(shift, control); break;
    case VK_RIGHT: s.text.moveRight(shift, control); break;
    case VK_UP:
        if (multi)
            MoveVertically(hwnd, s, -1, shift);
        else
            s.text.moveLeft(shift, false);
        break;
    case VK_DOWN:
        if (multi)
            MoveVertically(hwnd, s, 1, shift);
        else
            s.text.moveRight(shift, false);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (!multi)
            return;
        {
            FontDC dc(hwnd, s);
            const int page = VisibleLines(MakeLayout(hwnd, s, dc.dc()));
            MoveVertically(hwnd, s, key == VK_PRIOR ? -page : page, shift);
        }
        break;
    case VK_HOME:
        if (control || !multi)
            s.text.moveTo(0, shift);
        else
            MoveToLineEdge(hwnd, s, false, shift);
        break;
    case VK_END:
        if (control || !multi)
            s.text.moveTo(s.text.size(), shift);
        else
            MoveToLineEdge(hwnd, s, true, shift);
        break;
    case VK_DELETE:
        if (shift)
            Cut(hwnd, s);
        else
            DeleteSelectionOr(hwnd, s, true);
        return;
    case VK_INSERT:
        if (control)
            CopyToClipboard(hwnd, s);
        else if (shift)
            PasteFromClipboard(hwnd, s);
        return;
    case VK_TAB:
        // A multi-line edit that takes every key passes Tab on to the dialog unless Ctrl is held.
        if (multi && (Style(hwnd) & ES_WANTRETURN) && !control) {
            const HWND parent = GetParent(hwnd);
            if (parent)
                PostMessage(parent, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        }
        return;
    default: return;
    }
    Refresh(hwnd, s);
}

// Characters arrive as code points; a run of UTF-8 bytes (0x80 to 0xFF each) is put together first.
bool TakeCharacter(EditState& s, WPARAM code, std::string& out)
{
    // Writes a code point as UTF-8 in one to three bytes: 0x20AC becomes E2 82 AC.
    auto encode = [&out](unsigned c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    };
    if (s.pendingNeed > 0) {
        // The upper bound matters: a code point such as 0x4E80 has the same low bits as a
        // continuation byte but is a character of its own.
        if ((code & 0xC0) == 0x80 && code < 0x100) {
            s.pendingChar += static_cast<char>(code);
            // For E2 82 AC the lead byte sets the need to 2, the first continuation leaves 1, and
            // the second hands out all three bytes. Until then the result is false and OnChar
            // inserts nothing.
            if (--s.pendingNeed == 0) {
                out = s.pendingChar;
                s.pendingChar.clear();
                return true;
            }
            return false;
        }
        // Anything else breaks off the open sequence: its bytes are dropped and this code is
        // treated as a fresh start.
        s.pendingChar.clear();
        s.pendingNeed = 0;
    }
    if (code >= 0xC2 && code <= 0xF4) {
        // The lead byte of a UTF-8 sequence: its continuation bytes follow.
        s.pendingChar.assign(1, static_cast<char>(code));
        // The lead byte tells the length: from F0 three bytes follow, from E0 two, below that one.
        s.pendingNeed = code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : 1;
        return false;
    }
    encode(code);
    return true;
}

void OnChar(HWND hwnd, EditState& s, WPARAM code)
{
    const bool multi = MultiLine(hwnd);
    // Ctrl with a letter arrives as an ASCII control code, such as 0x03 for Ctrl+C and 0x1A for
    // Ctrl+Z.
    switch (code) {
    case 0x08: DeleteSelectionOr(hwnd, s, false); return;
    case 0x03: CopyToClipboard(hwnd, s); return;
    case 0x16: PasteFromClipboard(hwnd, s); return;
    case 0x18: Cut(hwnd, s); return;
    case 0x1A:
        if (!s.readOnly && s.text.undo())
            Changed(hwnd, s);
        return;
    case '\r':
    case '\n':
        // Enter goes in as a "\r\n" pair whichever of the two codes arrives; a single-line control
        // ignores it.
        if (multi)
            Insert(hwnd, s, "\r\n");
        return;
    case '\t':
        if (multi)
            Insert(hwnd, s, "\t");
        return;
    default: break;
    }
    // The remaining control codes and DEL are not text and must not reach the buffer.
    if (code < 0x20 || code == 0x7F)
        return;
    std::string text;
    if (TakeCharacter(s, code, text))
        Insert(hwnd, s, text);
}

std::size_t PositionAtPoint(HWND hwnd, const EditState& s, POINT p)
{
    FontDC dc(hwnd, s);
    return PointToPosition(hwnd, s, MakeLayout(hwnd, s, dc.dc()), p);
}

void OnButtonDown(HWND hwnd, EditState& s, POINT p, bool doubleClick)
{
    // Taking the focus first sets s.focused, without which the Refresh below would neither show
    // the selection nor place the caret.
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    const std::size_t at = PositionAtPoint(hwnd, s, p);
    if (doubleClick) {
        // Steps one character ahead before looking back, so that a click right before a word's
        // first letter finds that word. In "one two" a click at 4 searches back from 5 and gives
        // 4; the loop below then ends at 7.
        const std::size_t start = s.text.prevWord(s.text.nextChar(at) > at ? s.text.nextChar(at) : at);
        std::size_t end = start;
        const std::string& t = s.text.text();
        // Stops at a blank or line break, so the selection does not take in the space after the
        // word. Moving by nextChar keeps the end on a character boundary.
        while (end < t.size() && t[end] != ' ' && t[end] != '\t' && t[end] != '\r' && t[end] != '\n')
            end = s.text.nextChar(end);
        s.text.select(static_cast<long>(start), static_cast<long>(end));
    } else {
        s.text.moveTo(at, Shift());
    }
    s.selecting = true;
    // With the capture, moves and the release still arrive when the pointer leaves the window
    // during a drag.
    SetCapture(hwnd);
    Refresh(hwnd, s);
}

void OnMouseMove(HWND hwnd, EditState& s, POINT p)
{
    if (!s.selecting)
        return;
    const std::size_t at = PositionAtPoint(hwnd, s, p);
    // Repaints only when the pointer has reached another character, not on each small move.
    if (at != s.text.caret()) {
        s.text.moveTo(at, true);
        Refresh(hwnd, s);
    }
}

void OnButtonUp(HWND, EditState& s)
{
    // Also called for WM_CANCELMODE, so the capture is released only if a drag of this control
    // took it.
    if (!s.selecting)
        return;
    s.selecting = false;
    ReleaseCapture();
}

void OnSetFocus(HWND hwnd, EditState& s)
{
    // Set before PlaceCaret, which does nothing without the focus.
    s.focused = true;
    FontDC dc(hwnd, s);
    CreateCaret(hwnd, nullptr, 1, std::max(1, MeasureFont(dc.dc()).height));
    PlaceCaret(hwnd, s);
    // A new caret starts hidden; showing it after PlaceCaret avoids a flash at the old place.
    ShowCaret(hwnd);
    // Without ES_NOHIDESEL the selection is drawn only while focused, so gaining or losing the
    // focus changes the picture.
    if (s.text.hasSelection())
        InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, EN_SETFOCUS);
}

void OnKillFocus(HWND hwnd, EditState& s)
{
    s.focused = false;
    // Ends a drag in progress, or the control would keep the capture after losing the focus.
    if (s.selecting)
        OnButtonUp(hwnd, s);
    DestroyCaret();
    if (s.text.hasSelection())
        InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, EN_KILLFOCUS);
}

// EM_SETSEL: LOWORD(lParam) start, HIWORD(lParam) end; a start of -1 removes the selection and an
// end of -1 (or beyond the text) means the end. Multi-line edits also accept (wParam start, lParam end).
void OnSetSel(HWND hwnd, EditState& s, LPARAM lParam)
{
    const auto start = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    const WORD endWord = HIWORD(static_cast<DWORD>(lParam));
    if (start == -1) {
        s.text.select(-1, 0);
    } else {
        // Start 0 with end 0xFFFF selects the whole text.
        const long end = endWord == 0xFFFF ? -1 : static_cast<long>(endWord);
        s.text.select(start, end);
    }
    Refresh(hwnd, s, true);
}

LRESULT OnGetText(const EditState& s, WPARAM size, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || size == 0)
        return 0;
    const std::string& t = s.text.text();
    // One byte is kept for the terminator; the check for size 0 above keeps this subtraction from
    // wrapping around.
    std::size_t n = std::min<std::size_t>(t.size(), size - 1u);
    // A shortened copy must not end within a character. For the bytes 61 C3 A9 and a buffer of 3,
    // n starts at 2, finds A9 there and drops to 1.
    while (n > 0 && n < t.size() && (static_cast<unsigned char>(t[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, t.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

std::vector<EditLine> LinesOf(HWND hwnd, const EditState& s)
{
    // Lays the text out afresh on each call, so the result is a snapshot that the next edit makes
    // stale.
    FontDC dc(hwnd, s);
    return MakeLayout(hwnd, s, dc.dc()).lines;
}

LRESULT OnLineIndex(HWND hwnd, const EditState& s, WPARAM line)
{
    const std::vector<EditLine> lines = LinesOf(hwnd, s);
    // Taken as 16 bits, so that 0xFFFF and -1 both ask for the caret's line.
    int index = static_cast<std::int16_t>(line);
    if (index == -1)
        index = static_cast<int>(EditText::lineOf(lines, s.text.caret()));
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return -1;
    return static_cast<LRESULT>(lines[static_cast<std::size_t>(index)].start);
}

LRESULT OnLineLength(HWND hwnd, const EditState& s, WPARAM position)
{
    const std::vector<EditLine> lines = LinesOf(hwnd, s);
    const int at = static_cast<std::int16_t>(position);
    if (at == -1) {
        // The characters of the selection's lines that are not selected.
        const EditLine& a = lines[EditText::lineOf(lines, s.text.selStart())];
        const EditLine& b = lines[EditText::lineOf(lines, s.text.selEnd())];
        // Counts what precedes the selection in its first line and what follows it in its last.
        // For "hello" and "world" with a "\r\n" between them and selection 3 to 9, that is 3 + (7
        // + 5 - 9) = 6.
        return static_cast<LRESULT>((s.text.selStart() - a.start) + (b.start + b.length - s.text.selEnd()));
    }
    // The argument is a position in the text, not a line number; the result is the length of the
    // line around it, without its break.
    return static_cast<LRESULT>(lines[EditText::lineOf(lines, static_cast<std::size_t>(std::max(at, 0)))].length);
}

// EM_GETLINE: the buffer's first word holds its size; the line is copied without a terminator.
LRESULT OnGetLine(HWND hwnd, const EditState& s, WPARAM line, LPARAM lParam)
{
    char* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer)
        return 0;
    WORD size = 0;
    // Read before the copy below overwrites it, and by memcpy because the buffer need not be
    // aligned for a WORD.
    std::memcpy(&size, buffer, sizeof size);
    const std::vector<EditLine> lines = LinesOf(hwnd, s);
    const int index = MultiLine(hwnd) ? static_cast<int>(line) : 0;
    if (index < 0 || index >= static_cast<int>(lines.size()))
        return 0;
    const EditLine& el = lines[static_cast<std::size_t>(index)];
    // A longer line is cut to the buffer's size. With no terminator written, the return value is
    // the caller's only measure of the text.
    const std::size_t n = std::min<std::size_t>(el.length, size);
    std::memcpy(buffer, s.text.text().data() + el.start, n);
    return static_cast<LRESULT>(n);
}

void ScrollLines(HWND hwnd, EditState& s, int lines)
{
    const std::vector<EditLine> all = LinesOf(hwnd, s);
    // Allows scrolling until the last line stands at the top, further than the scroll bar's own
    // range goes.
    const int top = std::clamp(s.topLine + lines, 0, std::max(0, static_cast<int>(all.size()) - 1));
    if (top == s.topLine)
        return;
    s.topLine = top;
    // Without scrolling to the caret, or the view would jump straight back whenever the caret is
    // out of sight.
    Refresh(hwnd, s, false);
}

void OnVScroll(HWND hwnd, EditState& s, WPARAM code, LPARAM lParam)
{
    FontDC dc(hwnd, s);
    const int page = VisibleLines(MakeLayout(hwnd, s, dc.dc()));
    switch (code) {
    case SB_LINEUP: ScrollLines(hwnd, s, -1); break;
    case SB_LINEDOWN: ScrollLines(hwnd, s, 1); break;
    case SB_PAGEUP: ScrollLines(hwnd, s, -page); break;
    case SB_PAGEDOWN: ScrollLines(hwnd, s, page); break;
    case SB_TOP: ScrollLines(hwnd, s, -s.topLine); break;
    // Merely a step larger than the line count is expected to be; ScrollLines clamps it to the
    // last line.
    case SB_BOTTOM: ScrollLines(hwnd, s, 1 << 20); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        ScrollLines(hwnd, s, static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))) - s.topLine);
        break;
    default: return;
    }
    Notify(hwnd, EN_VSCROLL);
}

void OnHScroll(HWND hwnd, EditState& s, WPARAM code)
{
    FontDC dc(hwnd, s);
    const int average = std::max(1, MeasureFont(dc.dc()).averageWidth);
    const RECT f = FormatRect(hwnd, s);
    switch (code) {
    // The vertical names serve here because the left and right codes have the same values.
    case SB_LINEUP: s.scrollX = std::max(0, s.scrollX - average); break;
    case SB_LINEDOWN: s.scrollX += average; break;
    case SB_PAGEUP: s.scrollX = std::max(0, s.scrollX - (f.right - f.left)); break;
    case SB_PAGEDOWN: s.scrollX += f.right - f.left; break;
    case SB_TOP: s.scrollX = 0; break;
    default: return;
    }
    Refresh(hwnd, s, false);
    Notify(hwnd, EN_HSCROLL);
}

void OnCreate(HWND hwnd, EditState& s, const CREATESTRUCT* cs)
{
    const DWORD style = Style(hwnd);
    // Replaces the whole text object, so it has to come before the window's initial text is set.
    s.text = EditText((style & ES_MULTILINE) != 0);
    s.readOnly = (style & ES_READONLY) != 0;
    if ((style & ES_PASSWORD) && !(style & ES_MULTILINE))
        s.passwordChar = '*';
    // The name may be a resource number in place of a pointer and must not be read as a string
    // then.
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        s.text.setText(cs->lpszName);
}

LRESULT OnSetText(HWND hwnd, EditState& s, LPARAM lParam)
{
    const char* text = reinterpret_cast<const char*>(lParam);
    s.text.setText(text ? text : "");
    // Both offsets belong to the old text. They are reset before Changed, whose Refresh lays out
    // and paints the new text.
    s.topLine = 0;
    s.scrollX = 0;
    Changed(hwnd, s);
    return TRUE;
}

// A multi-line field that takes Enter takes every key but Escape, which still cancels its dialog.
UINT DialogCode(HWND hwnd, const MSG* msg)
{
    // DLGC_HASSETSEL lets a dialog select the contents when the user tabs into the field.
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // The message is null when the dialog asks in general and not about a particular key.
    const bool escape = msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
    if (MultiLine(hwnd) && (Style(hwnd) & ES_WANTRETURN) && !escape)
        code |= DLGC_WANTALLKEYS;
    return code;
}

} // namespace

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    EditState* state = AttachState<EditState>(hwnd, message);
    // Null before WM_NCCREATE and on WM_NCDESTROY, when AttachState has just freed the state;
    // nothing below may run then.
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    EditState& s = *state;
    switch (message) {
    case WM_NCCREATE:
        DefWindowProc(hwnd, message, wParam, lParam);
        OnCreate(hwnd, s, reinterpret_cast<const CREATESTRUCT*>(lParam));
        return TRUE;
    case WM_PAINT: {
        Paint paint(hwnd);
        PaintText(hwnd, s, paint.dc());
        return 0;
    }
    // Claims the erasing as done, since PaintText fills the background itself; erasing twice would
    // flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        s.formatSet = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return DialogCode(hwnd, reinterpret_cast<const MSG*>(lParam));
    case WM_SETTEXT: return OnSetText(hwnd, s, lParam);
    case WM_GETTEXT: return OnGetText(s, wParam, lParam);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.text.size());
    case WM_SETFONT:
        s.font = HFONT(wParam);
        // The caret is as tall as the font, so a focused control has to make a new one.
        if (s.focused) {
            DestroyCaret();
            OnSetFocus(hwnd, s);
        }
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s.font.value();
    case WM_SETFOCUS: OnSetFocus(hwnd, s); return 0;
    case WM_KILLFOCUS: OnKillFocus(hwnd, s); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_KEYDOWN: OnKeyDown(hwnd, s, wParam); return 0;
    case WM_CHAR: OnChar(hwnd, s, wParam); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(hwnd, s, PointOf(lParam), false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(hwnd, s, PointOf(lParam), true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(hwnd, s, PointOf(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE: OnButtonUp(hwnd, s); return 0;
    case WM_SETCURSOR:
        // Borders and scroll bars keep their default cursor.
        if (LOWORD(static_cast<DWORD>(lParam)) == HTCLIENT) {
            SetCursor(LoadCursor(nullptr, IDC_IBEAM));
            return TRUE;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_VSCROLL: OnVScroll(hwnd, s, wParam, lParam); return 0;
    case WM_HSCROLL: OnHScroll(hwnd, s, wParam); return 0;
    case WM_CUT: Cut(hwnd, s); return 0;
    case WM_COPY: CopyToClipboard(hwnd, s); return 0;
    case WM_PASTE: PasteFromClipboard(hwnd, s); return 0;
    case WM_CLEAR:
        if (s.text.hasSelection())
            DeleteSelectionOr(hwnd, s, false);
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        if (s.readOnly || !s.text.undo())
            return FALSE;
        Changed(hwnd, s);
        return TRUE;
    case EM_CANUNDO: return s.text.canUndo();
    case EM_EMPTYUNDOBUFFER: s.text.emptyUndo(); return 0;
    case EM_GETSEL:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.text.selStart()), static_cast<WORD>(s.text.selEnd())));
    case EM_SETSEL: OnSetSel(hwnd, s, lParam); return TRUE;
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        // Changes the text directly and not through Insert, so this message also works on a
        // read-only control and skips the case conversion and the fit check.
        const EditText before = s.text;
        const bool whole = s.text.replaceSelection(text ? text : "");
        if (s.text.text() != before.text())
            Changed(hwnd, s);
        else
            Refresh(hwnd, s);
        if (!whole)
            Notify(hwnd, EN_MAXTEXT);
        return 0;
    }
    case EM_LIMITTEXT: s.text.setLimit(wParam); return 0;
    case EM_GETMODIFY: return s.text.modified();
    case EM_SETMODIFY: s.text.setModified(wParam != 0); return 0;
    case EM_GETLINECOUNT: return MultiLine(hwnd) ? static_cast<LRESULT>(LinesOf(hwnd, s).size()) : 1;
    case EM_LINEINDEX: return OnLineIndex(hwnd, s, wParam);
    case EM_LINELENGTH: return OnLineLength(hwnd, s, wParam);
    case EM_LINEFROMCHAR: {
        const int at = static_cast<std::int16_t>(wParam);
        // -1 asks for the line in which the selection starts.
        const std::size_t position = at == -1 ? s.text.selStart() : static_cast<std::size_t>(std::max(at, 0));
        return static_cast<LRESULT>(EditText::lineOf(LinesOf(hwnd, s), position));
    }
    case EM_GETLINE: return OnGetLine(hwnd, s, wParam, lParam);
    case EM_GETFIRSTVISIBLELINE: return MultiLine(hwnd) ? s.topLine : 0;
    case EM_LINESCROLL: {
        // Signed words, so that negative counts scroll up or to the left.
        const auto lines = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
        const auto chars = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
        if (!MultiLine(hwnd))
            return FALSE;
        FontDC dc(hwnd, s);
        s.scrollX = std::max(0, s.scrollX + chars * std::max(1, MeasureFont(dc.dc()).averageWidth));
        ScrollLines(hwnd, s, lines);
        // ScrollLines returns without painting when the top line stays the same; this call makes a
        // purely horizontal move visible.
        Refresh(hwnd, s, false);
        return TRUE;
    }
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = FormatRect(hwnd, s);
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (lParam) {
            s.format = *reinterpret_cast<const RECT*>(lParam);
            s.formatSet = true;
            // EM_SETRECTNP stores the same rectangle but leaves the repainting to the caller.
            if (message == EM_SETRECT)
                InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case EM_SETTABSTOPS: s.tabUnits = ReadTabStops(wParam, lParam); return TRUE;
    case EM_SETPASSWORDCHAR:
        if (MultiLine(hwnd))
            return 0;
        // Zero ends password mode and shows the text again.
        s.passwordChar = static_cast<char>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s.passwordChar);
    case EM_SETREADONLY: {
        s.readOnly = wParam != 0;
        const DWORD style = Style(hwnd);
        // Editing consults s.readOnly; the style bit is kept in step for callers that read the
        // window's style.
        SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(s.readOnly ? style | ES_READONLY : style & ~ES_READONLY));
        return TRUE;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace controls
