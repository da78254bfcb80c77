// WinHelp and its viewer: one window that shows a topic of a plain-text help file, with Contents,
// Search and Back, and scrolls when the topic is longer than the window.
#include "export_guard.h"
#include "help_file.h"

#include "controls/control_common.h"
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/user.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace help {
namespace {

// Shows help topics in a single viewer window and answers WinHelp calls. WinHelp loads the
// requested file through OpenFile, which creates the window when needed, then picks a topic by
// command and hands it to Show. Show records history, resets scrolling and asks for a repaint;
// OnPaint and UpdateScrollBar both lay the topic out anew from RowsOf and RowHeights. The window
// procedure, the search dialog and WinHelp share the one Viewer returned by V(), which is reset
// when the window is destroyed.
constexpr char kViewerClass[] = "PictorixHelp";
constexpr int kBarHeight = 26;
constexpr int kMargin = 8;
constexpr WORD kContents = 101, kSearch = 102, kBack = 103;

// Help about the viewer itself, for HELP_HELPONHELP and the WINHELP.HLP file.
constexpr char kHelpOnHelp[] =
    "# How to Use Help\n"
    "@keys Help; Using Help\n"
    "Help shows one topic at a time. Scroll with the scroll bar, the arrow keys, Page Up and "
    "Page Down.\n"
    "\n"
    "## Buttons\n"
    "Contents shows the first topic of the help file.\n"
    "Search lists the keywords and titles of the file; choose one and press Show.\n"
    "Back returns to the topic you saw before.\n";

// State of the single viewer. A default Viewer{} has a null window and an empty path, which is how
// the other functions see that nothing is open.
struct Viewer {
    HWND window;
    std::string path; // the file shown, as the caller named it
    HelpFile file;
    // Index of the topic that Contents shows and that Show falls back to; HELP_SETINDEX changes
    // it.
    int indexTopic = 0;
    int topic = 0;
    // Topics left behind, newest last. They are indices into file, so they mean nothing once
    // another file is loaded.
    std::vector<int> history;
    // Index of the row at the top of the page, not a pixel offset. UpdateScrollBar keeps it in
    // range.
    int scrollLine = 0;
    HFONT textFont;
    HFONT titleFont;
};

Viewer& V()
{
    static Viewer viewer;
    return viewer;
}

// Compares the names as written, ignoring ASCII case. "C:\A.HLP" and "A.HLP" count as different
// files even when they lead to the same one.
bool SameFile(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return fold(x) == fold(y);
           });
}

std::string FileTitleOf(const std::string& path)
{
    // The colon is a separator too, so "C:A.HLP" gives "A.HLP" just as "C:\WIN\A.HLP" does.
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Reads a help file; WINHELP.HLP is the viewer's own help when no such file exists.
bool Load(const std::string& path, HelpFile& out)
{
    const HFILE f = _lopen(path.c_str(), OF_READ);
    if (f == HFILE_ERROR) {
        // Tried only after opening failed, so a real WINHELP.HLP takes precedence over the
        // built-in text.
        if (SameFile(FileTitleOf(path), "WINHELP.HLP")) {
            out = ParseHelpFile(kHelpOnHelp);
            return true;
        }
        return false;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const UINT got = _lread(f, buffer, sizeof buffer);
        if (got == 0 || got == static_cast<UINT>(HFILE_ERROR))
            break;
        text.append(buffer, got);
    }
    _lclose(f);
    out = ParseHelpFile(text);
    // A file without topics counts as a failure, although out has been replaced by then. Pass a
    // scratch object, as OpenFile does, and not the file on show.
    return !out.topics.empty();
}

// ---- Layout and painting ------------------------------------------------------------------------

struct Row {
    std::string text;
    bool bold = false;
};

// The topic as rows: its title, then its lines; blank lines part paragraphs.
std::vector<Row> RowsOf(const Viewer& v)
{
    std::vector<Row> rows;
    // Before a file is loaded there are no topics. The empty result makes painting and scrolling
    // do nothing, which matters for size and paint messages that arrive while the window is being
    // set up.
    if (v.topic < 0 || v.topic >= static_cast<int>(v.file.topics.size()))
        return rows;
    const Topic& t = v.file.topics[static_cast<std::size_t>(v.topic)];
    rows.push_back({t.title, true});
    rows.push_back({"", false});
    for (const std::string& line : t.lines) {
        if (line.starts_with("## "))
            rows.push_back({line.substr(3), true});
        else
            rows.push_back({line, false});
    }
    return rows;
}

// The part of the window below the button bar, with a margin at each side. A client area of 400 by
// 300 gives left 8, top 30, right 392 and bottom 300.
RECT TextArea(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    r.top += kBarHeight;
    InflateRect(&r, -kMargin, 0);
    r.top += kMargin / 2;
    return r;
}

// Each row's height when wrapped to the text area's width.
std::vector<int> RowHeights(HDC hdc, const Viewer& v, const std::vector<Row>& rows, int width)
{
    std::vector<int> heights;
    for (const Row& row : rows) {
        SelectObject(hdc, row.bold ? v.titleFont : v.textFont);
        RECT r{0, 0, std::max(width, 1), 0};
        // An empty string would measure as no height; a space gives a blank row the height of a
        // line.
        std::string text = row.text.empty() ? std::string(" ") : row.text;
        // DT_CALCRECT measures without drawing. The other flags must stay equal to those in
        // OnPaint, or the rows would wrap differently from their measured heights and overlap.
        DrawText(hdc, text.data(), static_cast<int>(text.size()), &r,
                 DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS);
        heights.push_back(std::max(1, static_cast<int>(r.bottom - r.top)));
    }
    return heights;
}

// Works out the scroll range for the current topic and window size and forces scrollLine into it.
// Needed after any change of topic, size or position.
void UpdateScrollBar(HWND hwnd, Viewer& v)
{
    controls::WindowDC dc(hwnd);
    const RECT area = TextArea(hwnd);
    const std::vector<Row> rows = RowsOf(v);
    const std::vector<int> heights = RowHeights(dc.dc(), v, rows, area.right - area.left);
    // The last row that may be at the top and still leave the window filled.
    int maxTop = static_cast<int>(rows.size());
    int y = 0;
    // Adds up rows from the last one upwards while they fit. Ten rows of 20 pixels in an area of
    // 90 stop after four, so maxTop is 6; a topic that fits whole gives 0.
    while (maxTop > 0 && y + heights[static_cast<std::size_t>(maxTop - 1)] <= area.bottom - area.top)
        y += heights[static_cast<std::size_t>(--maxTop)];
    // Callers may set scrollLine to any value beforehand, as Scroll does, and rely on this clamp.
    v.scrollLine = std::clamp(v.scrollLine, 0, maxTop);
    // The range is set without redrawing, so the bar is drawn once, with its new position.
    SetScrollRange(hwnd, SB_VERT, 0, maxTop, FALSE);
    SetScrollPos(hwnd, SB_VERT, v.scrollLine, TRUE);
}

// Paints the bar and the page background as well as the text, because WM_ERASEBKGND leaves the
// background alone.
void OnPaint(HWND hwnd, Viewer& v)
{
    controls::Paint paint(hwnd);
    const HDC hdc = paint.dc();
    RECT client;
    GetClientRect(hwnd, &client);
    RECT bar = client;
    bar.bottom = kBarHeight;
    controls::FillSolid(hdc, bar, controls::SysColor(COLOR_BTNFACE));
    controls::HorizontalLine(hdc, 0, client.right, kBarHeight - 1, controls::SysColor(COLOR_WINDOWFRAME));
    RECT page = client;
    page.top = kBarHeight;
    controls::FillSolid(hdc, page, controls::SysColor(COLOR_WINDOW));
    const RECT area = TextArea(hwnd);
    const std::vector<Row> rows = RowsOf(v);
    const std::vector<int> heights = RowHeights(hdc, v, rows, area.right - area.left);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, controls::SysColor(COLOR_WINDOWTEXT));
    // Keeps text within the side margins and off the button bar. It comes after the fills, which
    // need the full width.
    IntersectClipRect(hdc, area.left, area.top, area.right, client.bottom);
    int y = area.top;
    // Starts at the first visible row and stops at the first one wholly below the window.
    // scrollLine is never negative here thanks to the clamp in UpdateScrollBar.
    for (std::size_t i = static_cast<std::size_t>(v.scrollLine); i < rows.size() && y < client.bottom; ++i) {
        SelectObject(hdc, rows[i].bold ? v.titleFont : v.textFont);
        RECT r{area.left, y, area.right, y + heights[i]};
        std::string text = rows[i].text;
        DrawText(hdc, text.data(), static_cast<int>(text.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        y += heights[i];
    }
}

// Makes a topic current. An index out of range, such as the -1 of a failed lookup, falls back to
// the index topic, so callers can pass lookup results straight in. With remember set, the topic
// being left becomes reachable through Back.
void Show(Viewer& v, int topic, bool remember)
{
    if (topic < 0 || topic >= static_cast<int>(v.file.topics.size()))
        topic = std::clamp(v.indexTopic, 0, std::max(0, static_cast<int>(v.file.topics.size()) - 1));
    // Showing the same topic again adds nothing, and neither does a topic already on top of the
    // history. Going from topic 2 to 5 with an empty history leaves {2}.
    if (remember && topic != v.topic && (v.history.empty() || v.history.back() != v.topic))
        v.history.push_back(v.topic);
    v.topic = topic;
    v.scrollLine = 0;
    const std::string caption = FileTitleOf(v.path) + " - Help";
    SetWindowText(v.window, caption.c_str());
    // Follows the history just updated, so Back is enabled only when there is somewhere to go.
    EnableWindow(GetDlgItem(v.window, kBack), !v.history.empty());
    UpdateScrollBar(v.window, v);
    InvalidateRect(v.window, nullptr, TRUE);
}

// Moves by rows, negative for up. The sum may overshoot either end; UpdateScrollBar brings it
// back.
void Scroll(HWND hwnd, Viewer& v, int lines)
{
    v.scrollLine += lines;
    UpdateScrollBar(hwnd, v);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// ---- Search -------------------------------------------------------------------------------------

constexpr WORD kSearchEdit = 201, kSearchList = 202;

// Carries data between Search and the dialog procedure. file is borrowed from the viewer, start is
// the text to begin with, and chosen is a topic index, or -1 until the user picks one.
struct SearchState {
    const HelpFile* file = nullptr;
    int chosen = -1;
    std::string start;
};

// The label comes directly before the edit field so that its mnemonic moves the focus there. The
// list is sorted, so a position in it says nothing about the topic; each entry carries its topic
// index as item data. LBS_NOTIFY is what makes the list report double clicks.
constexpr win::DialogItemTemplate kSearchItems[] = {
    {"STATIC", "&Type a word, or choose one from the list:", 0xFFFF, 6, 6, 168, 9, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {"EDIT", "", kSearchEdit, 6, 17, 168, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"LISTBOX", "", kSearchList, 6, 33, 168, 80,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT},
    {"BUTTON", "&Show", static_cast<WORD>(IDOK), 180, 6, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", static_cast<WORD>(IDCANCEL), 180, 24, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP},
};
constexpr win::DialogTemplate kSearchDialog{
    "Search",     40,      30,      236,    120, DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    kSearchItems, nullptr, nullptr, "Helv", 8};

SearchState* g_search = nullptr; // the one search dialog open

BOOL SearchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    SearchState* s = g_search;
    if (!s)
        return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        const HWND list = GetDlgItem(dialog, kSearchList);
        for (std::size_t i = 0; i < s->file->topics.size(); ++i) {
            const Topic& t = s->file->topics[i];
            std::vector<std::string> names = t.keys;
            names.push_back(t.title);
            for (const std::string& name : names) {
                // The list box ignores case here, so a name used by several topics is listed once
                // and leads to the first of them.
                if (SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(name.c_str())) >= 0)
                    continue;
                const auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
                // LB_ADDSTRING returns the place where sorting put the name, and the topic index
                // is attached there.
                SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
            }
        }
        SetDlgItemText(dialog, kSearchEdit, s->start.c_str());
        // The first entry is the fallback: when nothing begins with the start text,
        // LB_SELECTSTRING leaves this selection standing.
        SendMessage(list, LB_SETCURSEL, 0, 0);
        if (!s->start.empty())
            SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s->start.c_str()));
        SetFocus(GetDlgItem(dialog, kSearchEdit));
        // FALSE tells the dialog manager to keep the focus set above rather than choose a control
        // itself.
        return FALSE;
    }
    case WM_COMMAND: {
        // The control's number arrives alone in wParam and the notification code in the high word
        // of lParam. Code that packs both into wParam would not match the tests below.
        const WORD code = HIWORD(static_cast<DWORD>(lParam));
        if (wParam == kSearchEdit && code == EN_CHANGE) {
            char text[128] = {};
            GetDlgItemText(dialog, kSearchEdit, text, sizeof text);
            // Selects the first entry that begins with the typed text. With the field empty the
            // selection stays where it was.
            if (*text)
                SendDlgItemMessage(dialog, kSearchList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                                   reinterpret_cast<LPARAM>(text));
            return TRUE;
        }
        if (wParam == IDOK || (wParam == kSearchList && code == LBN_DBLCLK)) {
            const auto at = SendDlgItemMessage(dialog, kSearchList, LB_GETCURSEL, 0, 0);
            // Nothing is selected, so the dialog stays open.
            if (at < 0)
                return TRUE;
            s->chosen =
                static_cast<int>(SendDlgItemMessage(dialog, kSearchList, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    }
    default: return FALSE;
    }
}

// Runs the dialog and shows the topic chosen, remembering the one left. A call made while a search
// is already open does nothing, since the dialog procedure finds its state through the single
// g_search.
void Search(Viewer& v, const std::string& start)
{
    if (g_search)
        return;
    SearchState state;
    state.file = &v.file;
    state.start = start;
    g_search = &state;
    // The dialog is modal, so the state on this stack frame outlives it. g_search is cleared
    // before Show runs.
    const int result = DialogBoxIndirectParam(HINSTANCE{}, &kSearchDialog, v.window, SearchProc, 0);
    g_search = nullptr;
    if (result == IDOK && state.chosen >= 0)
        Show(v, state.chosen, true);
}

// ---- The viewer window --------------------------------------------------------------------------

void OnCreate(HWND hwnd, Viewer& v)
{
    // Stored during WM_CREATE, before CreateWindow has returned, so the size messages that follow
    // already find the window known.
    v.window = hwnd;
    // A negative height asks for the character height rather than the cell height.
    v.textFont = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    v.titleFont = CreateFont(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    const char* labels[] = {"&Contents", "&Search", "&Back"};
    const WORD ids[] = {kContents, kSearch, kBack};
    // The buttons are 72 wide in steps of 76, at x = 4, 80 and 156.
    for (int i = 0; i < 3; ++i)
        CreateWindow("BUTTON", labels[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 4 + i * 76, 3, 72, kBarHeight - 7,
                     hwnd, HMENU(ids[i]), HINSTANCE{}, nullptr);
}

LRESULT ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Viewer& v = V();
    switch (message) {
    case WM_CREATE: OnCreate(hwnd, v); return 0;
    case WM_PAINT: OnPaint(hwnd, v); return 0;
    // Claims the background is erased, which avoids a flash before OnPaint fills it.
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        if (v.window == hwnd) {
            UpdateScrollBar(hwnd, v);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_COMMAND:
        if (wParam == kContents)
            Show(v, v.indexTopic, true);
        else if (wParam == kSearch)
            Search(v, {});
        else if (wParam == kBack && !v.history.empty()) {
            // The entry is removed before Show, which then sets the Back button from what is left.
            // Passing false keeps the topic being left out of the history; otherwise two topics
            // would alternate forever.
            const int previous = v.history.back();
            v.history.pop_back();
            Show(v, previous, false);
        }
        return 0;
    case WM_VSCROLL: {
        RECT area = TextArea(hwnd);
        // A page is one row for every 16 pixels of text area, and at least one: 390 pixels give 24
        // rows. Wrapped rows are taller, so this is an estimate.
        const int page = std::max(1, (area.bottom - area.top) / 16);
        switch (wParam) {
        case SB_LINEUP: Scroll(hwnd, v, -1); break;
        case SB_LINEDOWN: Scroll(hwnd, v, 1); break;
        case SB_PAGEUP: Scroll(hwnd, v, -page); break;
        case SB_PAGEDOWN: Scroll(hwnd, v, page); break;
        case SB_TOP: Scroll(hwnd, v, -v.scrollLine); break;
        // Larger than the row count of an ordinary topic; the clamp turns it into the last
        // position.
        case SB_BOTTOM: Scroll(hwnd, v, 1 << 16); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            // The thumb position comes in the low word of lParam and is absolute, while Scroll
            // takes a difference: thumb at 12 with row 5 on top gives 7.
            Scroll(hwnd, v, static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))) - v.scrollLine);
            break;
        default: break;
        }
        return 0;
    }
    // Keys are sent on as scroll messages, so keyboard and scroll bar share the same steps and
    // limits.
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP: SendMessage(hwnd, WM_VSCROLL, SB_LINEUP, 0); break;
        case VK_DOWN: SendMessage(hwnd, WM_VSCROLL, SB_LINEDOWN, 0); break;
        case VK_PRIOR: SendMessage(hwnd, WM_VSCROLL, SB_PAGEUP, 0); break;
        case VK_NEXT: SendMessage(hwnd, WM_VSCROLL, SB_PAGEDOWN, 0); break;
        case VK_HOME: SendMessage(hwnd, WM_VSCROLL, SB_TOP, 0); break;
        case VK_END: SendMessage(hwnd, WM_VSCROLL, SB_BOTTOM, 0); break;
        case VK_ESCAPE: DestroyWindow(hwnd); break;
        default: break;
        }
        return 0;
    // Frees the fonts made in OnCreate, then resets the whole state. With the path empty again,
    // the next WinHelp call loads its file anew and creates a new window.
    case WM_DESTROY:
        DeleteObject(v.textFont);
        DeleteObject(v.titleFont);
        v = Viewer{};
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Creates and shows the viewer window unless one exists. The window has no owner, so it does not
// close along with the caller's window.
bool EnsureViewer(HWND owner)
{
    Viewer& v = V();
    if (v.window && IsWindow(v.window))
        return true;
    // The class outlives the window, so it is registered once. A failed registration leaves this
    // false and is tried again on the next call.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc;
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
        wc.lpfnWndProc = ViewerProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kViewerClass;
        registered = RegisterClass(&wc) != 0;
        if (!registered)
            return false;
    }
    // On a 640 by 480 screen this gives 480 by 420, placed at x = 140, which leaves 20 pixels free
    // at the right.
    const int width = std::min(480, GetSystemMetrics(SM_CXSCREEN) - 40);
    const int height = std::min(420, GetSystemMetrics(SM_CYSCREEN) - 40);
    const HWND hwnd =
        CreateWindow(kViewerClass, "Help", WS_OVERLAPPEDWINDOW | WS_VSCROLL, GetSystemMetrics(SM_CXSCREEN) - width - 20,
                     20, width, height, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    (void)owner;
    if (!hwnd)
        return false;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    return true;
}

// Opens the file in the viewer (when it is not the one shown); false after telling the user why not.
bool OpenFile(HWND owner, const std::string& path, bool& fresh)
{
    Viewer& v = V();
    fresh = false;
    // The file is already on show: it is not read again, and history and index topic are kept.
    if (v.window && IsWindow(v.window) && SameFile(v.path, path))
        return true;
    // Loaded into a local first, so a failure leaves the file on show and its history untouched.
    HelpFile file;
    if (!Load(path, file)) {
        const std::string text = "The help file " + path + " cannot be found or holds no topics.";
        MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (!EnsureViewer(owner))
        return false;
    // Set only after EnsureViewer has succeeded. The old history and index topic refer to the
    // former file and are dropped with it; the caller still has to call Show, and fresh tells it
    // so.
    v.path = path;
    v.file = std::move(file);
    v.indexTopic = 0;
    v.history.clear();
    fresh = true;
    return true;
}

std::string KeyOf(LPARAM data)
{
    const char* key = reinterpret_cast<const char*>(data);
    return key ? key : "";
}

} // namespace
} // namespace help

// Handles the commands that need no file first, then opens the file, then selects the topic.
// Returns FALSE for a missing file name, a file that cannot be shown or an unsupported command.
extern "C" BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, LPARAM data)
{
    return edge::Guarded(
        [&]() -> BOOL {
            using namespace help;
            Viewer& v = V();
            // Comes before the file name is looked at, so quitting works without one. It succeeds
            // even when no viewer is open.
            if (command == HELP_QUIT) {
                if (v.window && IsWindow(v.window))
                    DestroyWindow(v.window);
                return TRUE;
            }
            std::string path = helpFile ? helpFile : "";
            // Replaces whatever file the caller named.
            if (command == HELP_HELPONHELP)
                path = "WINHELP.HLP";
            if (path.empty())
                return FALSE;
            // Refused before OpenFile, so these commands open no window.
            if (command == HELP_COMMAND || command == HELP_SETWINPOS)
                return FALSE; // help macros and window placement are not understood by this viewer
            bool fresh = false;
            if (!OpenFile(hwnd, path, fresh))
                return FALSE;
            switch (command) {
            case HELP_CONTEXT:
            // An unknown number gives -1, which Show turns into the index topic.
            case HELP_CONTEXTPOPUP: Show(v, v.file.byContext(static_cast<std::uint32_t>(data)), true); break;
            case HELP_SETINDEX: {
                const int topic = v.file.byContext(static_cast<std::uint32_t>(data));
                if (topic < 0)
                    return FALSE;
                v.indexTopic = topic;
                // A newly opened file has no page on show yet. Otherwise only the target of
                // Contents changes and the reader's page stays.
                if (fresh)
                    Show(v, topic, false);
                return TRUE;
            }
            case HELP_KEY:
            case HELP_PARTIALKEY: {
                const std::string key = KeyOf(data);
                // An empty key is kept from byPartialKey, which would take it as a match for the
                // first topic with keys.
                const int topic = command == HELP_KEY ? v.file.byKey(key) : key.empty() ? -1 : v.file.byPartialKey(key);
                // Right after loading, v.topic is not a page the user has seen in this file, so it
                // is remembered only when the file was already open. On a failed lookup the index
                // topic appears behind the search dialog.
                Show(v, topic >= 0 ? topic : v.indexTopic, !fresh);
                // A key that names no topic opens the search with it.
                if (topic < 0)
                    Search(v, key);
                break;
            }
            case HELP_MULTIKEY: {
                // MULTIKEYHELP: a size word, the table's letter, then the key phrase.
                const auto* record = reinterpret_cast<const BYTE*>(data);
                // Skips a UINT and one byte to reach the phrase. The letter is not used, so the
                // phrase is looked up among the ordinary keys.
                const std::string key = record ? reinterpret_cast<const char*>(record + sizeof(UINT) + 1) : "";
                Show(v, v.file.byKey(key), !fresh);
                break;
            }
            case HELP_INDEX:
            case HELP_FORCEFILE:
            case HELP_HELPONHELP:
                // HELP_INDEX always goes to the index topic. The other two show it only for a
                // newly loaded file, so a page being read is not replaced.
                if (fresh || command == HELP_INDEX)
                    Show(v, v.indexTopic, !fresh);
                break;
            default: return FALSE;
            }
            BringWindowToTop(v.window);
            return TRUE;
        },
        [] { return FALSE; });
}
