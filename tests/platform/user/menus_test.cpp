// Menus, accelerators, scroll bars of windows, dialogs from a module's resources, message boxes and MDI.
#include "desktop.h"
#include "utest.h"

#include <win/kernel.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One message as a window procedure got it. The window is not kept, so messages from the frame,
// from a test's extra windows and from MDI children stand in one list, told apart by message and
// parameters alone.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Filled by the window procedures below, which are plain functions and so cannot reach the
// fixture. SetUp empties it once the frame stands, and a test clears it again before a step whose
// messages it wants to count or index from 0.
std::vector<Seen> seen;

// A message is recorded before it is handled, so one that DefWindowProc sends while handling
// another stands after it in the list. The tests that check order rely on this.
LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_INITMENU:
    case WM_INITMENUPOPUP:
    case WM_MENUSELECT:
    case WM_SIZE:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_MDIACTIVATE:
    case WM_LBUTTONDBLCLK:
    case WM_PAINTICON: seen.push_back({message, wParam, lParam}); break;
    case WM_NCLBUTTONDBLCLK:
        seen.push_back({message, wParam, lParam});
        return 0; // recorded only: the default would open the menu again
    default: break;
    }
    // The low four bits of a WM_SYSCOMMAND wParam belong to the system, so they are masked off
    // before comparing. The menu and scroll commands go on to DefWindowProc, which runs the menus
    // and scroll bars under test. Others, such as SC_CLOSE, are recorded and dropped, so a test
    // can see that a close was asked for and still use the window.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) != SC_KEYMENU && (wParam & 0xFFF0) != SC_MOUSEMENU &&
        (wParam & 0xFFF0) != SC_VSCROLL && (wParam & 0xFFF0) != SC_HSCROLL)
        return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Unlike Proc, this keeps nothing back from the default procedure, so an SC_MINIMIZE sent to a
// child does minimise it.
LRESULT ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MDIACTIVATE || message == WM_PAINTICON)
        seen.push_back({message, wParam, lParam});
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

// Gives the recorded messages in order of arrival. With 0 there is no filter and the result runs
// index for index with the list; 0 is WM_NULL, which neither procedure records.
std::vector<UINT> Messages(UINT only = 0)
{
    std::vector<UINT> m;
    for (const Seen& s : seen)
        if (!only || s.message == only)
            m.push_back(s.message);
    return m;
}

// Gives the item number of each recorded WM_COMMAND, in order. Comparing the whole vector also
// proves that no second command came.
std::vector<WPARAM> Commands()
{
    std::vector<WPARAM> c;
    for (const Seen& s : seen)
        if (s.message == WM_COMMAND)
            c.push_back(s.wParam);
    return c;
}

class Ui : public ::testing::Test {
protected:
    // Runs once, before the first SetUp, because LoadLibrary there names the module without a path
    // and needs this folder to find it.
    static void SetUpTestSuite() { win::testing::AddModuleFolder(PICTORIX_TEST_BIN_DIR); }
    void SetUp() override
    {
        module = LoadLibrary("UTEST.DLL");
        // LoadLibrary reports failure as a number below 32, not as null, so testing for a non-zero
        // handle would let an error code through.
        ASSERT_GE(module.value(), 32);
        WNDCLASS wc{};
        wc.lpfnWndProc = &Proc;
        // A class background may be a system colour index plus one in place of a real brush. The
        // one added keeps index 0 apart from "no brush".
        wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
        wc.lpszClassName = "ui";
        RegisterClass(&wc);
        // The same structure is changed and registered three times, so a field set for one class
        // carries over to the next. CS_DBLCLKS comes after the first two classes for that reason:
        // the frame and the MDI children must not have it.
        wc.lpfnWndProc = &ChildProc;
        wc.lpszClassName = "uichild";
        RegisterClass(&wc);
        wc.style = CS_DBLCLKS; // a window that asks for double clicks in its client area
        wc.lpfnWndProc = &Proc;
        wc.lpszClassName = "uidbl";
        RegisterClass(&wc);
        // The frame covers 0,0 to 400,300 on the screen, and tests with fixed points count on
        // that. The menu now belongs to the window and is destroyed with it.
        frame = CreateWindow("ui", "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, {},
                             LoadMenu(module, "MAINMENU"), {}, nullptr);
        ASSERT_TRUE(frame);
        // Creating and showing the window causes WM_SIZE and painting. They are worked off first
        // and then forgotten, so a test starts with an empty list.
        ui::Pump();
        seen.clear();
    }
    // The frame takes its MDI client and children with it, so nothing a test made outlives it.
    void TearDown() override
    {
        if (IsWindow(frame))
            DestroyWindow(frame);
    }
    // Runs the loop the way a program with accelerators does.
    void Loop(HACCEL keys)
    {
        // Takes what is already queued and returns when the queue is empty, so keys must be
        // pressed before the call. A key that TranslateAccelerator accepts has already become its
        // command; dispatching it as well would let the same key act twice.
        MSG msg;
        while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
            if (!TranslateAccelerator(frame, keys, &msg)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
        }
    }
    HINSTANCE module;
    HWND frame;
};

TEST_F(Ui, MenuByMouseSendsInitAndSelectThenTheCommand)
{
    ui::Menu(frame, {"File", "Open..."});
    ui::Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{UT_OPEN});
    // The press on the menu bar also arrives as a WM_SYSCOMMAND. Erasing those from the list
    // itself, not from a copy, leaves WM_INITMENU first and keeps the positions in m valid for
    // looking up the parameters in seen.
    std::erase_if(seen, [](const Seen& s) { return s.message == WM_SYSCOMMAND; });
    std::vector<UINT> m = Messages();
    ASSERT_GE(m.size(), 3u);
    EXPECT_EQ(m[0], static_cast<UINT>(WM_INITMENU));
    auto popup = std::find(m.begin(), m.end(), WM_INITMENUPOPUP);
    ASSERT_NE(popup, m.end());
    // WM_INITMENUPOPUP carries the handle of the popup about to open, here File at position 0 of
    // the bar.
    EXPECT_EQ(seen[static_cast<std::size_t>(popup - m.begin())].wParam, GetSubMenu(GetMenu(frame), 0).value());
    // WM_MENUSELECT names the item while it is highlighted, and ends with 0xFFFF when the menu closes.
    bool named = false;
    for (const Seen& s : seen)
        if (s.message == WM_MENUSELECT && s.wParam == UT_OPEN)
            named = true;
    EXPECT_TRUE(named);
    // Searching from the back finds the final WM_MENUSELECT, the one sent as the menu closes.
    auto last = std::find_if(seen.rbegin(), seen.rend(), [](const Seen& s) { return s.message == WM_MENUSELECT; });
    ASSERT_NE(last, seen.rend());
    EXPECT_EQ(LOWORD(static_cast<DWORD>(last->lParam)), 0xFFFF);
}

TEST_F(Ui, ADoubleClickOnTheMenuBarEndsTheMenuAndReachesTheWindow)
{
    // The point lies halfway down the menu bar and 10 pixels in from the frame's edge, over File.
    // The first press opens that menu; the second ends it and must still reach the window as a
    // double click on HTMENU.
    RECT r;
    GetWindowRect(frame, &r);
    const int bar = r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) - 1;
    const POINT file{r.left + GetSystemMetrics(SM_CXFRAME) + 10, bar + GetSystemMetrics(SM_CYMENU) / 2};
    ui::DoubleClick(file);
    ui::Pump();
    const auto hit =
        std::find_if(seen.begin(), seen.end(), [](const Seen& s) { return s.message == WM_NCLBUTTONDBLCLK; });
    ASSERT_NE(hit, seen.end());
    EXPECT_EQ(hit->wParam, static_cast<WPARAM>(HTMENU));
    // Non-client mouse messages carry screen coordinates as signed 16-bit halves, so the low word
    // goes through short before it is compared.
    EXPECT_EQ(static_cast<short>(LOWORD(static_cast<DWORD>(hit->lParam))), file.x);
    EXPECT_TRUE(Commands().empty());
}

// The first press on the box opens the system menu; the second, within the double-click time, closes the
// window, whether or not its class asks for double clicks, and no double click reaches the window itself.
TEST_F(Ui, ADoubleClickOnTheSystemMenuBoxClosesTheWindow)
{
    // This class asks for double clicks and the frame's does not, so the loop below covers both
    // kinds of window.
    const HWND other =
        CreateWindow("uidbl", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 300, 200, {}, {}, {}, nullptr);
    ASSERT_TRUE(other);
    for (HWND hwnd : {frame, other}) {
        // Activating brings the window to the front, clear of the other one that overlaps it. The
        // last check of each round also expects to find it on top, with no popup left above it.
        SetActiveWindow(hwnd);
        ui::Pump();
        seen.clear();
        RECT r;
        GetWindowRect(hwnd, &r);
        const POINT box{r.left + GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXSIZE) / 2,
                        r.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
        ui::DoubleClick(box);
        ui::Pump();
        // Proc drops SC_CLOSE after recording it, so the record is the evidence and the window is
        // still there for the checks that follow.
        const bool closed = std::any_of(seen.begin(), seen.end(), [](const Seen& s) {
            return s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) == SC_CLOSE;
        });
        EXPECT_TRUE(closed) << (hwnd == frame ? "frame" : "window with double clicks");
        EXPECT_TRUE(Messages(WM_NCLBUTTONDBLCLK).empty());
        EXPECT_TRUE(Messages(WM_LBUTTONDBLCLK).empty());
        EXPECT_EQ(ui::TopWindow(), hwnd) << "the menu closed";
    }
    DestroyWindow(other);
}

TEST_F(Ui, MnemonicsReachNestedPopupsAndGreyItemsSendNothing)
{
    // Keys go to the window with the focus. Alt+F opens File, R opens the popup inside it and 1
    // picks the entry there, so a single command shows that the letters were looked up one level
    // further down each time.
    SetFocus(frame);
    ui::Press("Alt+F");
    ui::Press("R");
    ui::Press("1");
    ui::Pump();
    EXPECT_EQ(Commands(), std::vector<WPARAM>{UT_RECENT});
    seen.clear();
    ui::Press("Alt+F");
    ui::Press("S");
    ui::Pump();
    EXPECT_TRUE(Commands().empty()) << "Save is grey";
    EXPECT_FALSE(IsWindowVisible(ui::TopWindow()) && ui::TopWindow() != frame) << "the menu closed";
}

// A letter that two items share moves between them and chooses neither; Enter chooses the one selected. A
// letter of one enabled item alone, also beside a grey item with the same letter, still chooses it at once.
TEST_F(Ui, ASharedMnemonicSelectsEachItemInTurn)
{
    // Appending the popup with MF_POPUP makes it part of the bar, so the one DestroyMenu at the
    // end frees both. The frame's own menu must be put back before that, or the frame would be
    // left holding a destroyed menu.
    HMENU bar = CreateMenu();
    HMENU popup = CreatePopupMenu();
    AppendMenu(popup, MF_STRING, 801, "&Mode");
    AppendMenu(popup, MF_STRING, 802, "&Other");
    AppendMenu(popup, MF_STRING, 803, "Geo&metry");
    AppendMenu(popup, MF_STRING | MF_GRAYED, 804, "&Perspective");
    AppendMenu(popup, MF_STRING, 805, "Resam&ple");
    AppendMenu(bar, MF_POPUP, popup.value(), "&Image");
    HMENU old = GetMenu(frame);
    SetMenu(frame, bar);
    SetFocus(frame);
    // With Mode (801) selected at first, M moves on to Geometry (803) and Enter takes it; a second
    // M wraps round to 801. O belongs to 802 alone. P is shared by 804 and 805, but 804 is grey,
    // so 805 is chosen without Enter.
    struct Case {
        std::vector<const char*> keys;
        WPARAM chosen;
    };
    // The popup opens with its first item selected, so the search starts after it.
    for (const Case& c :
         {Case{{"M", "Enter"}, 803}, Case{{"M", "M", "Enter"}, 801}, Case{{"O"}, 802}, Case{{"P"}, 805}}) {
        seen.clear();
        ui::Press("Alt+I");
        for (const char* key : c.keys) {
            ui::Press(key);
            if (std::string(key) != "Enter") {
                EXPECT_TRUE(Commands().empty()) << "a shared letter chooses nothing";
            }
        }
        ui::Pump();
        EXPECT_EQ(Commands(), std::vector<WPARAM>{c.chosen}) << c.keys.size() << " keys";
    }
    SetMenu(frame, old);
    DestroyMenu(bar);
}

// A click inside the rectangle the caller passes leaves the popup open; without it the same click closes it.
TEST_F(Ui, APopupMenuStaysOpenForClicksInsideTheCallersRectangle)
{
    // The rectangle is in screen coordinates and holds the point 40,70 clicked below. The popup
    // opens at 200,100, so that click is outside the menu itself and only the rectangle can keep
    // it open.
    const RECT keep{20, 60, 80, 90};
    for (const bool withRect : {true, false}) {
        seen.clear();
        HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 901, "Only");
        // TrackPopupMenu does not return until the menu is gone, so the clicks must be set up
        // beforehand to run inside its loop. The first falls in the rectangle; the second, given
        // only when the menu should still be up, picks its one item.
        ui::WhenIdle([] { ui::Click(POINT{40, 70}); });
        if (withRect)
            ui::WhenIdle([this] {
                const HWND open = ui::TopWindow();
                EXPECT_NE(open, frame) << "the popup is still up";
                ui::Click(open);
            });
        // The result is TRUE in both rounds, also when the menu closes with nothing chosen. What
        // tells the rounds apart is the command: 901 with the rectangle, none without.
        EXPECT_TRUE(TrackPopupMenu(popup, TPM_LEFTALIGN, 200, 100, 0, frame, withRect ? &keep : nullptr));
        ui::Pump();
        EXPECT_EQ(Commands(), withRect ? std::vector<WPARAM>{901} : std::vector<WPARAM>{}) << withRect;
        DestroyMenu(popup);
    }
}

TEST_F(Ui, AbsentItemsAreHarmless)
{
    HMENU menu = GetMenu(frame);
    // A missing item is answered with all bits set, which no real state gives. Zero would not do
    // as the failure value, since it is the state of a plain enabled item, as the check on
    // UT_RECENT below shows.
    EXPECT_EQ(GetMenuState(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_GRAYED), -1);
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_CHECKED), static_cast<DWORD>(-1));
    EXPECT_FALSE(GetSubMenu(menu, 17));
    EXPECT_EQ(GetMenuItemID(menu, -1), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(menu, UT_RECENT, MF_BYCOMMAND), 0u) << "found by command inside a nested popup";
    EXPECT_FALSE(DeleteMenu(menu, 50, MF_BYPOSITION));
}

TEST_F(Ui, AcceleratorsPrepareTheMenuAndDropGreyCommands)
{
    // Three keys are pressed and one command may come out. The other two still cause a
    // WM_INITMENUPOPUP each, because the program gets its chance to enable or grey the items
    // before their state is looked at.
    HACCEL keys = LoadAccelerators(module, "KEYS");
    ASSERT_TRUE(keys);
    SetFocus(frame);
    ui::Press("Ctrl+O");
    ui::Press("Ctrl+S");
    ui::Press("F1");
    Loop(keys);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{UT_OPEN}) << "Save is grey, Help's popup is grey";
    // Each command was looked up with the popup prepared first.
    EXPECT_EQ(Messages(WM_INITMENUPOPUP).size(), 3u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_INITMENU));
    // The command comes as from an accelerator.
    for (const Seen& s : seen) {
        if (s.message == WM_COMMAND) {
            // The high word of lParam is 1 for a command from an accelerator and 0 for one from a
            // menu.
            EXPECT_EQ(HIWORD(static_cast<DWORD>(s.lParam)), 1);
        }
    }
}

TEST_F(Ui, F10AsAnAcceleratorWinsOverTheMenuBar)
{
    // F10 alone normally starts the menu bar through SC_KEYMENU. Loop offers each key to the
    // accelerator table first, so the default handling must not see this one.
    HACCEL keys = LoadAccelerators(module, "KEYS");
    SetFocus(frame);
    ui::Press("F10");
    ui::Press("Esc"); // would close the menu had F10 opened it
    Loop(keys);
    EXPECT_EQ(Commands(), std::vector<WPARAM>{UT_ZOOM_IN});
    for (const Seen& s : seen) {
        // For messages other than WM_SYSCOMMAND the left side is 0, which differs from SC_KEYMENU,
        // so the check bites on system commands alone.
        EXPECT_NE(s.message == WM_SYSCOMMAND ? s.wParam & 0xFFF0 : 0, SC_KEYMENU);
    }
}

TEST_F(Ui, AnEmptyRangeHidesTheScrollBarAndResizesAtOnce)
{
    HWND w = CreateWindow("ui", "Scroll", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 0, 0, 300, 200, {}, {}, {},
                          nullptr);
    RECT before;
    GetClientRect(w, &before);
    seen.clear();
    // Equal ends, here 0 and 0, leave nothing to scroll, and the bar goes away. Nothing is pumped
    // between this call and the next check, so a WM_SIZE that was merely posted would not be
    // counted.
    SetScrollRange(w, SB_VERT, 0, 0, TRUE);
    ASSERT_EQ(Messages(WM_SIZE).size(), 1u) << "WM_SIZE comes before SetScrollRange returns";
    RECT after;
    GetClientRect(w, &after);
    EXPECT_EQ(after.right - before.right, GetSystemMetrics(SM_CXVSCROLL));
    // The low word of WM_SIZE's lParam is the new client width. The program must hear the width
    // with the bar already gone, the same one that GetClientRect gives.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(seen.back().lParam)), after.right);
    SetScrollRange(w, SB_VERT, 0, 50, TRUE);
    GetClientRect(w, &after);
    EXPECT_EQ(after.right, before.right) << "a real range brings the bar back";
    // Hiding and showing the bar moves the client edge. Comparing with a full repaint catches a
    // strip that was uncovered but never drawn again.
    std::string why;
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
}

TEST_F(Ui, DraggingTheThumbTracksThenPositionsThenEnds)
{
    // The pixel sums below rest on this window: no caption, a border of 1 and arrows 16 high. With
    // a height of 216, the drag runs from 25 to 191 below the top, 166 pixels, which is the
    // thumb's whole way and so must end at 100.
    HWND w = CreateWindow("ui", "Scroll", WS_POPUP | WS_BORDER | WS_VSCROLL | WS_VISIBLE, 0, 0, 200, 216, {}, {}, {},
                          nullptr);
    SetScrollRange(w, SB_VERT, 0, 100, TRUE);
    SetScrollPos(w, SB_VERT, 0, TRUE);
    ui::Pump();
    RECT r;
    GetWindowRect(w, &r);
    // The thumb sits just below the top arrow; drag it to the bottom of the track.
    POINT thumb{r.right - 9, r.top + 1 + 16 + 8};
    ui::Drag(thumb, {thumb.x, r.bottom - 1 - 16 - 8}, 5);
    ui::Pump();
    std::vector<WORD> codes;
    for (const Seen& s : seen)
        if (s.message == WM_VSCROLL)
            codes.push_back(static_cast<WORD>(s.wParam));
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes.front(), SB_THUMBTRACK);
    // However many tracking codes the drag gives, the last two are fixed: the final position, then
    // the end of the scroll.
    EXPECT_EQ(codes[codes.size() - 2], SB_THUMBPOSITION);
    EXPECT_EQ(codes.back(), SB_ENDSCROLL);
    auto position = std::find_if(seen.begin(), seen.end(),
                                 [](const Seen& s) { return s.message == WM_VSCROLL && s.wParam == SB_THUMBPOSITION; });
    EXPECT_EQ(LOWORD(static_cast<DWORD>(position->lParam)), 100);
    // A click on the arrow scrolls a line and ends.
    seen.clear();
    ui::Click({r.right - 9, r.bottom - 9});
    ui::Pump();
    codes.clear();
    for (const Seen& s : seen)
        if (s.message == WM_VSCROLL)
            codes.push_back(static_cast<WORD>(s.wParam));
    EXPECT_EQ(codes, (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(Ui, TheWheelScrollsWhatLiesUnderThePointer)
{
    // The window covers 300,200 to 400,280 and lies above the frame. The point 320,220 is inside
    // it but well left of its bar, so the pointer need only be over the window. At 10,220 there is
    // only the frame, which must add no code.
    HWND w = CreateWindow("ui", "Scroll", WS_POPUP | WS_VSCROLL | WS_VISIBLE, 300, 200, 100, 80, {}, {}, {}, nullptr);
    SetScrollRange(w, SB_VERT, 0, 10, TRUE);
    seen.clear();
    ui::Wheel({320, 220}, -1);
    ui::Wheel({10, 220}, -1); // over the frame, which has no scroll bar
    ui::Pump();
    std::vector<WORD> codes;
    for (const Seen& s : seen)
        if (s.message == WM_VSCROLL)
            codes.push_back(static_cast<WORD>(s.wParam));
    EXPECT_EQ(codes, (std::vector<WORD>{SB_LINEDOWN, SB_ENDSCROLL})) << "one scroll action, ended as the bar's are";
}

// Packs what the user did into one number: the first letter of the name, or 1 if it is empty, plus
// 1000 if the box is checked. "Zed" with the box checked gives 90 + 1000 = 1090. Cancel gives -2,
// which stays apart from the -1 of a dialog that could not be created.
BOOL NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // TRUE leaves it to the dialog manager to give the first control the focus. Text typed ahead
    // lands in the name field because of this.
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
        char name[64] = {};
        GetDlgItemText(dialog, UT_NAME, name, sizeof name);
        int result =
            wParam == IDCANCEL ? -2 : (name[0] ? name[0] : 1) + (IsDlgButtonChecked(dialog, UT_GRAY) ? 1000 : 0);
        EndDialog(dialog, result);
        return TRUE;
    }
    return FALSE;
}

TEST_F(Ui, DialogKeysTabMnemonicsEnterAndEscape)
{
    // DialogBox returns only when the dialog has ended, so its keys are queued before the call and
    // read by the dialog's own loop. Each call builds a new dialog, so the name is empty and the
    // box unchecked again the next time.
    ui::Type("Zed");
    ui::Press("Tab");
    ui::Press("Space"); // checks Gray
    ui::Press("Enter");
    EXPECT_EQ(DialogBox(module, "NAMEBOX", frame, &NameProc), 'Z' + 1000);
    ui::Press("Alt+G");
    ui::Press("Alt+N");
    ui::Type("q");
    ui::Press("Enter");
    EXPECT_EQ(DialogBox(module, "NAMEBOX", frame, &NameProc), 'q' + 1000);
    ui::Press("Esc");
    EXPECT_EQ(DialogBox(module, "NAMEBOX", frame, &NameProc), -2);
    // A template that does not exist gives -1 without running the dialog procedure, so no keys are
    // queued for it. They would stay behind for whatever ran next.
    EXPECT_EQ(DialogBox(module, "NOSUCHBOX", frame, &NameProc), -1);
    EXPECT_TRUE(IsWindowEnabled(frame));
}

// Carries the inner dialog's result out to the test, since OuterProc ends its own dialog with 7
// whatever the inner one gave.
int inner = 0;

// Takes over OK alone; the rest, Cancel and WM_INITDIALOG included, goes to NameProc. The keys are
// queued before the inner DialogBox so that its loop, not the outer one, reads them.
BOOL OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && wParam == IDOK) {
        // A dialog on top of a dialog; its owner is disabled meanwhile.
        ui::Type("i");
        ui::Press("Enter");
        // The template must come from the same module as the outer dialog, so the instance is read
        // back from the dialog's own window word.
        inner = DialogBox(GetWindowWord(dialog, GWW_HINSTANCE) ? HINSTANCE(GetWindowWord(dialog, GWW_HINSTANCE))
                                                               : HINSTANCE{},
                          "NAMEBOX", dialog, &NameProc);
        EXPECT_TRUE(IsWindowEnabled(dialog));
        EndDialog(dialog, 7);
        return TRUE;
    }
    return NameProc(dialog, message, wParam, lParam);
}

TEST_F(Ui, ModalDialogsNest)
{
    // Runs while the outer dialog waits for input. At that moment the dialog's owner, the frame,
    // must be disabled. Enter then presses OK, OuterProc opens the second dialog, and that one
    // ends with 'i' before the outer ends with 7.
    ui::WhenIdle([] {
        EXPECT_FALSE(IsWindowEnabled(GetParent(ui::TopWindow())));
        ui::Press("Enter");
    });
    EXPECT_EQ(DialogBox(module, "NAMEBOX", frame, &OuterProc), 7);
    EXPECT_EQ(inner, 'i');
}

TEST_F(Ui, AModelessDialogWorksThroughIsDialogMessage)
{
    // CreateDialog returns at once, so here the test runs the loop. IsDialogMessage has to see
    // each message first: it turns Tab into a move of the focus, and what it takes it also
    // dispatches, so such a message must not be dispatched again.
    HWND dialog = CreateDialog(module, "NAMEBOX", frame, &NameProc);
    ASSERT_TRUE(dialog);
    ShowWindow(dialog, SW_SHOW);
    ui::Type("m");
    ui::Press("Tab");
    MSG msg;
    while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE))
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    char name[8] = {};
    GetDlgItemText(dialog, UT_NAME, name, sizeof name);
    EXPECT_STREQ(name, "m");
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, UT_GRAY));
    DestroyWindow(dialog);
}

TEST(MessageBoxes, EveryButtonSetAnswersEnterWithItsDefaultAndEscapeOnlyWithCancel)
{
    // An answer of 0 means "no answer", so the box really runs and reads the queued keys. The
    // answerer is shared by the whole program, which is why each test that sets one takes it away
    // again at the end.
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return 0; });
    // Where a case has no MB_DEFBUTTON flag, Enter takes the first button. MB_DEFBUTTON3 with
    // Abort, Retry and Ignore moves it to the third, so the answer is IDIGNORE.
    struct Case {
        UINT type;
        int answer;
        const char* keys;
    } cases[] = {
        {MB_OK, IDOK, "Enter"},
        {MB_OK, IDOK, "Esc"}, // a lone OK takes Escape too
        {MB_OKCANCEL, IDCANCEL, "Esc"},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL, "Enter"},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE, "Enter"},
        {MB_ABORTRETRYIGNORE, IDRETRY, "R"},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDNO, "N"},
        {MB_YESNO | MB_ICONHAND, IDNO, "Right"}, // the arrow moves to No, then Enter
        {MB_RETRYCANCEL | MB_ICONEXCLAMATION, IDRETRY, "Enter"},
    };
    for (const Case& c : cases) {
        ui::Press(c.keys);
        if (std::string(c.keys) == "Right")
            ui::Press("Enter");
        EXPECT_EQ(MessageBox({}, "Text", "Caption", c.type), c.answer) << c.type << " " << c.keys;
    }
    // Escape does nothing where there is no Cancel.
    ui::Press("Esc");
    ui::Press("Y");
    EXPECT_EQ(MessageBox({}, "Text", "Caption", MB_YESNO), IDYES);
    win::testing::SetMessageBoxAnswerer(nullptr);
}

TEST(MessageBoxes, TestsAnswerAndRecordThem)
{
    // Throws away boxes recorded by earlier tests, so the count of 1 below is this test's own.
    win::testing::TakeMessageBoxes();
    // A non-zero answer stands in for the user, so no key is pressed. Only the matching text gets
    // IDNO; any other box would get IDOK and fail the first check.
    win::testing::SetMessageBoxAnswerer(
        [](const win::testing::MessageBoxRecord& r) { return r.text == "Overwrite?" ? IDNO : IDOK; });
    EXPECT_EQ(MessageBox({}, "Overwrite?", "Save", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL), IDNO);
    auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Save");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL));
    win::testing::SetMessageBoxAnswerer(nullptr);
}

TEST_F(Ui, AModalBoxDisablesItsOwnerWhileItRuns)
{
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return 0; });
    // The check must run while MessageBox is still waiting, as the owner is enabled again by the
    // time it returns. Enter then lets it return.
    ui::WhenIdle([this] {
        EXPECT_FALSE(IsWindowEnabled(frame));
        ui::Press("Enter");
    });
    EXPECT_EQ(MessageBox(frame, "Busy", "Frame", MB_OK | MB_APPLMODAL), IDOK);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetActiveWindow(), frame);
    win::testing::SetMessageBoxAnswerer(nullptr);
}

// Creates a child by the message a program would use; the new window's handle comes back in the
// low word of the result. CW_USEDEFAULT leaves place and size to the client. The class uses
// ChildProc, so its activations are recorded.
HWND MakeChild(HWND client, const char* title)
{
    MDICREATESTRUCT mcs{};
    mcs.szClass = "uichild";
    mcs.szTitle = title;
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    return HWND(static_cast<WORD>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
}

TEST_F(Ui, MdiActivationTheWindowListAndTheLastChildsDeactivation)
{
    HMENU windowMenu = GetSubMenu(GetMenu(frame), 1);
    // Children are numbered from 500 in the order they are made and listed in the menu at position
    // 1. Alpha is therefore command 500 and Beta 501.
    CLIENTCREATESTRUCT ccs{windowMenu, 500};
    RECT rc;
    GetClientRect(frame, &rc);
    HWND client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right, rc.bottom,
                               frame, HMENU(WORD(1)), {}, &ccs);
    ASSERT_TRUE(client);
    HWND a = MakeChild(client, "Alpha");
    HWND b = MakeChild(client, "Beta");
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))), b.value());
    // The Window menu lists both, the active one checked.
    char text[32];
    GetMenuString(windowMenu, 500, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&1 Alpha");
    EXPECT_EQ(GetMenuState(windowMenu, 501, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    // Picking Alpha from the list activates it.
    seen.clear();
    // The command goes straight to DefFrameProc because Proc hands its messages to DefWindowProc,
    // which knows nothing of the MDI client.
    DefFrameProc(frame, client, WM_COMMAND, 500, 0);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))), a.value());
    std::vector<std::pair<WPARAM, LPARAM>> activations;
    for (const Seen& s : seen)
        if (s.message == WM_MDIACTIVATE)
            activations.push_back({s.wParam, s.lParam});
    ASSERT_EQ(activations.size(), 2u);
    // Both windows get the same lParam, the newly active child in the low word and the old one in
    // the high word. wParam tells them which they are: Beta is told FALSE first, then Alpha TRUE.
    EXPECT_EQ(activations[0], (std::pair<WPARAM, LPARAM>{FALSE, MAKELPARAM(a.value(), b.value())}));
    EXPECT_EQ(activations[1], (std::pair<WPARAM, LPARAM>{TRUE, MAKELPARAM(a.value(), b.value())}));
    // Closing the active child brings back the one used before it, not the next one made.
    DefFrameProc(frame, client, WM_COMMAND, 501, 0); // Beta
    // The order of use is now Alpha, Beta, Gamma. Destroying Gamma must lead back to Beta, which
    // also has to be first in the client's stacking order.
    const HWND c = MakeChild(client, "Gamma");
    SendMessage(client, WM_MDIDESTROY, c.value(), 0);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))), b.value());
    EXPECT_EQ(GetWindow(client, GW_CHILD), b);
    // Closing both: the last one hears its deactivation before it goes.
    SendMessage(client, WM_MDIDESTROY, a.value(), 0);
    seen.clear();
    SendMessage(client, WM_MDIDESTROY, b.value(), 0);
    ASSERT_EQ(Messages(WM_MDIACTIVATE).size(), 1u);
    EXPECT_EQ(seen[0].wParam, FALSE);
    // The low word is 0 because no child is left to take over, while the high word still names the
    // one that is going.
    EXPECT_EQ(seen[0].lParam, MAKELPARAM(0, b.value()));
    EXPECT_EQ(SendMessage(client, WM_MDIGETACTIVE, 0, 0), 0);
    EXPECT_EQ(GetMenuItemCount(windowMenu), 2) << "the list went with the children";
}

// Past nine windows the menu lists the first eight and the active one, then "More Windows...", whose dialog
// lists them all and activates the one picked.
TEST_F(Ui, MoreWindowsListsEveryChildAndActivatesThePick)
{
    HMENU windowMenu = GetSubMenu(GetMenu(frame), 1);
    const int before = GetMenuItemCount(windowMenu);
    CLIENTCREATESTRUCT ccs{windowMenu, 500};
    RECT rc;
    GetClientRect(frame, &rc);
    HWND client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, rc.right, rc.bottom,
                               frame, HMENU(WORD(1)), {}, &ccs);
    std::vector<HWND> docs;
    std::vector<std::string> titles;
    constexpr int kDocs = 11;
    titles.reserve(kDocs);
    for (int i = 1; i <= kDocs; ++i)
        titles.push_back("Doc " + std::to_string(i));
    docs.reserve(titles.size());
    for (const std::string& t : titles)
        docs.push_back(MakeChild(client, t.c_str()));
    ui::Pump();
    // Added to the menu's own items are one separator, nine windows and the "More Windows..."
    // line. Commands 500 to 507 are Doc 1 to Doc 8, 508 is the ninth place and 509 opens the
    // dialog.
    EXPECT_EQ(GetMenuItemCount(windowMenu), before + 1 + 9 + 1);
    char text[32];
    GetMenuString(windowMenu, 508, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "&9 Doc 11") << "the active window takes the ninth place";
    EXPECT_EQ(GetMenuState(windowMenu, 508, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    GetMenuString(windowMenu, static_cast<UINT>(GetMenuItemCount(windowMenu) - 1), text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&More Windows...");

    std::vector<std::string> listed;
    // Set up before the command is sent, because DefFrameProc does not return until the dialog is
    // closed. The titles are copied out here since the list box is gone by the time they are
    // compared.
    ui::WhenIdle([&listed] {
        const HWND dialog = ui::TopWindow();
        const HWND list = GetDlgItem(dialog, 100);
        for (int i = 0; i < SendMessage(list, LB_GETCOUNT, 0, 0); ++i) {
            char item[32] = "";
            SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            listed.emplace_back(item);
        }
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 10) << "the active window is selected";
        RECT inside, outside;
        GetClientRect(list, &inside);
        GetWindowRect(list, &outside);
        // The client width must be smaller than the outer width by at least the width of a scroll
        // bar, which shows that a bar is there and takes up room.
        EXPECT_LT(inside.right, outside.right - outside.left - GetSystemMetrics(SM_CXVSCROLL) + 1)
            << "eleven titles need the scroll bar";
        if (const char* shots = std::getenv("PICTORIX_SCREENSHOTS"))
            ui::SavePng(ui::Shot(), std::string(shots) + "/more-windows.png");
        // Home selects index 0 and two Downs lead to index 2, so Enter picks Doc 3, which is
        // docs[2].
        ui::Press("Home");
        ui::Press("Down");
        ui::Press("Down");
        ui::Press("Enter");
    });
    DefFrameProc(frame, client, WM_COMMAND, 509, 0);
    ui::Pump();
    EXPECT_EQ(listed, titles);
    EXPECT_EQ(LOWORD(static_cast<DWORD>(SendMessage(client, WM_MDIGETACTIVE, 0, 0))), docs[2].value());
    GetMenuString(windowMenu, 508, text, sizeof text, MF_BYCOMMAND);
    // The ninth place goes to the active window only if the first eight lack it. Doc 3 is among
    // them, so the next in line, Doc 9, takes the place.
    EXPECT_STREQ(text, "&9 Doc 9") << "Doc 3 is listed already";
    DestroyWindow(client);
}

// The MDI client's bars are chosen together: children that fit with no bars show none, and children that a bar's
// room pushes out show both, whatever bars were shown before they moved.
TEST_F(Ui, TheMdiClientsBarsFollowItsChildrenAndSettle)
{
    constexpr int kWidth = 380, kHeight = 240;
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    CLIENTCREATESTRUCT ccs{{}, 500};
    HWND client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, 0, 0,
                               kWidth, kHeight, frame, HMENU(WORD(1)), {}, &ccs);
    MDICREATESTRUCT mcs{"uichild", "Wide", {}, 0, 0, 40, 40, 0, 0};
    HWND wide = HWND(static_cast<WORD>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
    mcs.szTitle = "Tall";
    HWND tall = HWND(static_cast<WORD>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
    // In the first case both edges miss the client's border by half a bar: they fit with no bars,
    // but not once a bar is shown. In the second the right edge overhangs by 2, and the horizontal
    // bar it calls for covers the tall child's bottom, so the vertical one follows. In the last
    // two the other edge is two bars clear, so one bar is enough.
    struct Case {
        int right, bottom; // where the wide child's right edge and the tall child's bottom lie
        bool horizontal, vertical;
    };
    for (const bool startWithBars : {false, true})
        for (const Case c :
             {Case{kWidth - bar / 2, kHeight - bar / 2, false, false}, Case{kWidth + 2, kHeight - bar / 2, true, true},
              Case{kWidth + 2, kHeight - 2 * bar, true, false}, Case{kWidth - 2 * bar, kHeight + 2, false, true}}) {
            SCOPED_TRACE(std::to_string(startWithBars) + " " + std::to_string(c.right) + "," +
                         std::to_string(c.bottom));
            // The first move sets what was shown before. With 40 the child sits at 0,0 and fits;
            // with 760 it starts at x 720 and is 760 high, past both edges, so both bars come up.
            // The moves after it must lead to the same end from either start.
            const int start = startWithBars ? 2 * kWidth : 40;
            SetWindowPos(wide, {}, start - 40, 0, 40, start, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(wide, {}, c.right - 40, 0, 40, 40, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(tall, {}, 0, c.bottom - 40, 40, 40, SWP_NOZORDER | SWP_NOACTIVATE);
            ui::Pump();
            // The bars in view are read from the client's style bits, which change as bars come
            // and go, though the window was created with both.
            const LONG style = GetWindowLong(client, GWL_STYLE);
            EXPECT_EQ((style & WS_HSCROLL) != 0, c.horizontal);
            EXPECT_EQ((style & WS_VSCROLL) != 0, c.vertical);
        }
}

TEST_F(Ui, MinimisedChildrenWithAnIconPaintItAndArrangeAlongTheBottom)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &ChildProc;
    // A minimised window whose class has an icon is sent WM_PAINTICON in place of WM_PAINT. The
    // fixture's classes have no icon, so this test registers its own.
    wc.hIcon = LoadIcon({}, IDI_APPLICATION);
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.lpszClassName = "iconic";
    RegisterClass(&wc);
    CLIENTCREATESTRUCT ccs{{}, 500};
    HWND client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 380, 240, frame,
                               HMENU(WORD(1)), {}, &ccs);
    MDICREATESTRUCT mcs{"iconic", "One", {}, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};
    HWND one = HWND(static_cast<WORD>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
    mcs.szTitle = "Two";
    HWND two = HWND(static_cast<WORD>(SendMessage(client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs))));
    ui::Pump();
    seen.clear();
    // Minimising leaves each child to find its own place; the arrange message afterwards puts them
    // side by side. The checks then ask for one row, One left of Two, in the lower half of the
    // client and not below its edge.
    SendMessage(one, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(two, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessage(client, WM_MDIICONARRANGE, 0, 0);
    ui::Pump();
    EXPECT_TRUE(IsIconic(one) && IsIconic(two));
    EXPECT_GE(Messages(WM_PAINTICON).size(), 2u);
    RECT r1, r2, cr;
    GetWindowRect(one, &r1);
    GetWindowRect(two, &r2);
    GetWindowRect(client, &cr);
    EXPECT_EQ(r1.top, r2.top);
    EXPECT_LT(r1.left, r2.left);
    EXPECT_LE(r1.bottom, cr.bottom);
    EXPECT_GT(r1.top, (cr.top + cr.bottom) / 2);
    std::string why;
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
}

// A minimised child shows its title under the icon, highlighted while it is the active one, and a new title
// is drawn at once; the screen stays what a full repaint gives.
TEST_F(Ui, MinimisedChildrenShowTheirTitleUnderTheIcon)
{
    CLIENTCREATESTRUCT ccs{{}, 500};
    HWND client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 380, 240, frame,
                               HMENU(WORD(1)), {}, &ccs);
    HWND one = MakeChild(client, "Picture One");
    HWND two = MakeChild(client, "Two");
    ui::Pump();
    SendMessage(one, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Makes Two the active child, so that the title under the first icon is drawn in its inactive
    // colours.
    SendMessage(client, WM_MDIACTIVATE, two.value(), 0);
    ui::Pump();
    ASSERT_TRUE(IsIconic(one));
    RECT icon, inner;
    GetWindowRect(one, &icon);
    GetClientRect(one, &inner);
    EXPECT_EQ(inner.right, GetSystemMetrics(SM_CXICON) + 2) << "the client area is the icon alone";
    ASSERT_GT(icon.bottom - icon.top, inner.bottom + 10) << "room for the title";
    const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
    // Counts the pixels of one colour in the strip below the client area, where the title is. It
    // takes a new picture of the screen at each call but uses the rectangles measured above, so
    // the icon must stay where it is for the rest of the test.
    const auto titlePixels = [&](COLORREF colour) {
        const ui::Screen shot = ui::Shot();
        int n = 0;
        for (int y = icon.top + inner.bottom; y < icon.bottom; ++y)
            for (int x = icon.left; x < icon.right; ++x) {
                // The screen keeps red in bits 16 to 23 and blue in the lowest byte, while a
                // COLORREF has them the other way round. Pure red is 0xFF0000 here and 0x0000FF
                // after RGB.
                const std::uint32_t p = shot.at(x, y);
                n += RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF) == colour;
            }
        return n;
    };
    EXPECT_GT(titlePixels(GetSysColor(COLOR_WINDOWTEXT)), 20) << "an inactive icon's title";
    EXPECT_EQ(titlePixels(GetSysColor(COLOR_ACTIVECAPTION)), 0);
    std::string why;
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;

    SendMessage(client, WM_MDIACTIVATE, one.value(), 0);
    ui::Pump();
    EXPECT_GT(titlePixels(GetSysColor(COLOR_ACTIVECAPTION)), 50) << "the active icon's title is highlighted";
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    // The picture is taken before the rename, so the difference afterwards shows that the new
    // title was drawn without the child being activated or moved.
    const ui::Screen before = ui::Shot();
    SetWindowText(one, "Renamed");
    ui::Pump();
    EXPECT_NE(ui::Shot(), before);
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    EXPECT_GT(titlePixels(workspace), 0);
    if (const char* shots = std::getenv("PICTORIX_SCREENSHOTS"))
        ui::SavePng(ui::Shot(), std::string(shots) + "/icon-titles.png");
}

} // namespace
