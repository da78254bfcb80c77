// The message queue, timers, painting messages, input, focus, capture, hooks and key names.
#include "desktop.h"
#include "host/headless/headless.h"

#include <shellapi.h>
#include <win/gdi.h>
#include <win/kernel.h>

#include "kernel/tasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Drives the window manager through its public calls and checks what its queues deliver. The
// fixture's tests share one window procedure that appends chosen messages to a global list;
// simulated input or pushed host events go in, ui::Pump or a hand-written loop delivers them, and
// the list is compared with what was expected. The list outlives a test, so it is emptied around
// each one and again wherever preparation leaves messages behind. The inter-task tests start a
// second task, pass control with Yield and report back through static variables, since their
// lambdas capture nothing.
struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> seen;
// Switches the paint branch of the procedure below to partial validation. Neither SetUp nor
// TearDown resets it, so a test that sets it must clear it before pumping messages again.
bool validateHalf = false;

// Records first and handles afterwards, so a message that is swallowed further down is still in
// the list. Messages outside the first switch leave no trace: WM_USER + 1 is recorded, WM_USER + 5
// is not.
LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
    case WM_TIMER:
    case WM_USER + 1:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_SYSCOMMAND:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SIZE:
    case WM_VSCROLL:
    case WM_HSCROLL: seen.push_back({hwnd, message, wParam, lParam}); break;
    default: break;
    }
    if (message == WM_PAINT && validateHalf) {
        // Validates only the top half: the rest stays invalid.
        RECT r;
        GetClientRect(hwnd, &r);
        // Integer division rounds down: a client 275 rows high gets rows 0 to 136 validated and
        // keeps 137 to 274 invalid. Returning without DefWindowProc matters, as its BeginPaint
        // would validate everything.
        r.bottom /= 2;
        ValidateRect(hwnd, &r);
        return 0;
    }
    // The command is already in the list, so this drops only the default handling, which for
    // SC_MOVE is a modal loop waiting for more input.
    if (message == WM_SYSCOMMAND)
        return 0; // nothing moves in these tests
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Queue : public ::testing::Test {
protected:
    // Creating and showing the window causes size, focus and paint messages of its own. Pumping
    // delivers them and the clear forgets them, so a test starts with a painted window and an
    // empty list.
    void SetUp() override
    {
        WNDCLASS wc{};
        // Without this style the second press of a double click arrives as another WM_LBUTTONDOWN.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &Proc;
        // A system colour stands in for a brush as its index plus one, which keeps index 0 apart
        // from a null brush.
        wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
        wc.lpszClassName = "queue";
        RegisterClass(&wc);
        window = CreateWindow("queue", "Queue", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, {}, {}, {}, nullptr);
        ui::Pump();
        seen.clear();
    }
    // Each test's window goes with it, and with the window its timers, so that no test sees another's.
    void TearDown() override
    {
        // A test may have destroyed the window itself, as FocusAndActivationMove does.
        if (IsWindow(window))
            DestroyWindow(window);
        ui::Pump();
        seen.clear();
    }
    // Reduces the list to message numbers in order of arrival, so that a whole sequence can be
    // compared at once.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> m;
        m.reserve(seen.size());
        for (const Seen& s : seen)
            m.push_back(s.message);
        return m;
    }
    HWND window;
};

TEST_F(Queue, PostedThenInputThenPaintThenTimer)
{
    // The timer is due before anything else is queued, and the post is made last. The expected
    // order is nearly the reverse, so it can only come from the priorities of the queue.
    SetTimer(window, 7, 10, nullptr);
    ui::Advance(20);
    InvalidateRect(window, nullptr, TRUE);
    SetFocus(window);
    ui::Press("A");
    PostMessage(window, WM_USER + 1, 0, 0);
    seen.clear();
    MSG msg;
    std::vector<UINT> order;
    while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_MOUSEMOVE)
            order.push_back(msg.message);
        // Removing WM_PAINT from the queue does not validate the window. Without the dispatch the
        // same paint would come back on every round and the timer would not get its turn.
        DispatchMessage(&msg);
        // The timer is periodic, so a later tick could lengthen the list if the loop went on.
        if (msg.message == WM_TIMER)
            break;
    }
    // There is no WM_CHAR for the A because this loop does not call TranslateMessage.
    std::vector<UINT> expected{WM_USER + 1, WM_KEYDOWN, WM_KEYUP, WM_PAINT, WM_TIMER};
    EXPECT_EQ(order, expected);
}

TEST_F(Queue, FiltersByWindowAndRangeLeaveTheRestQueued)
{
    HWND other = CreateWindow("queue", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    // The wParam values 1, 2 and 3 number the posts by age, so each peek below tells which one it
    // found.
    PostMessage(other, WM_USER + 1, 1, 0);
    PostMessage(window, WM_USER + 1, 2, 0);
    PostMessage(window, WM_USER + 5, 3, 0);
    MSG msg;
    // A range of a single message reaches past the two older posts and takes the youngest.
    ASSERT_TRUE(PeekMessage(&msg, window, WM_USER + 5, WM_USER + 5, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3);
    // The window filter skips post 1, which belongs to the other window. PM_NOREMOVE leaves post 2
    // in place, to be found again by the last successful peek.
    ASSERT_TRUE(PeekMessage(&msg, window, WM_USER, WM_USER + 9, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 2);
    // A null window accepts messages for any window of the task, so the oldest post comes first.
    ASSERT_TRUE(PeekMessage(&msg, {}, WM_USER, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 1);
    ASSERT_TRUE(PeekMessage(&msg, {}, WM_USER, WM_USER + 9, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2);
    EXPECT_FALSE(PeekMessage(&msg, {}, WM_USER, WM_USER + 9, PM_REMOVE));
}

// A long operation looks at its queue without waiting, for all messages or only for Escape: what it drew
// meanwhile reaches the host then, and a look with nothing new drawn shows nothing again.
TEST_F(Queue, AnEmptyPeekShowsWhatWasDrawn)
{
    struct Peek {
        UINT first, last, flags;
    };
    for (const Peek& peek : {Peek{0, 0, PM_REMOVE}, Peek{WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD}}) {
        HDC dc = GetDC(window);
        RECT r{10, 10, 60, 40};
        FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(window, dc);
        // Read after the drawing, so that the one extra presentation counted below belongs to the
        // peek and not to FillRect or ReleaseDC.
        const unsigned before = host::headless::Presents();
        MSG msg;
        EXPECT_FALSE(PeekMessage(&msg, {}, peek.first, peek.last, peek.flags));
        EXPECT_EQ(host::headless::Presents(), before + 1) << "peek from " << peek.first;
        EXPECT_FALSE(PeekMessage(&msg, {}, peek.first, peek.last, peek.flags));
        EXPECT_EQ(host::headless::Presents(), before + 1) << "peek from " << peek.first;
    }
}

TEST_F(Queue, QuitEndsGetMessage)
{
    PostQuitMessage(3);
    MSG msg;
    // GetMessage returns zero only for WM_QUIT, which carries the exit code in wParam.
    EXPECT_FALSE(GetMessage(&msg, {}, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3);
}

TEST_F(Queue, APartlyValidatedWindowIsPaintedAgain)
{
    validateHalf = true;
    InvalidateRect(window, nullptr, FALSE);
    MSG msg;
    int paints = 0;
    // The limit of three ends the loop, since the invalid half would supply paints without end.
    for (int i = 0; i < 3 && PeekMessage(&msg, window, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
        DispatchMessage(&msg);
        ++paints;
    }
    // This has to come before the pump, which would otherwise meet the same endless paints.
    validateHalf = false;
    EXPECT_EQ(paints, 3) << "the invalid lower half keeps WM_PAINT coming";
    ui::Pump();
    EXPECT_FALSE(PeekMessage(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "BeginPaint validates the rest";
}

TEST_F(Queue, TimersFireWhenTheirTimeComesAndStopWhenKilled)
{
    ASSERT_EQ(SetTimer(window, 5, 100, nullptr), 5u);
    // At 99 of 100 milliseconds nothing may fire; the single millisecond added next makes the
    // timer due.
    ui::Advance(99);
    ui::Pump();
    EXPECT_TRUE(Messages().empty());
    ui::Advance(1);
    ui::Pump();
    ASSERT_EQ(Messages(), std::vector<UINT>{WM_TIMER});
    EXPECT_EQ(seen[0].wParam, 5);
    EXPECT_TRUE(KillTimer(window, 5));
    // The first call removed the timer, so a second one finds nothing to kill.
    EXPECT_FALSE(KillTimer(window, 5));
    // Five more periods pass, yet the list must keep its single tick.
    ui::Advance(500);
    ui::Pump();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Queue, ClicksBecomeClientMessagesAndDoubleClicks)
{
    // Mouse input is given in screen coordinates, so the client point is converted first.
    POINT at = ui::ScreenPoint(window, {30, 40});
    ui::DoubleClick(at);
    ui::Pump();
    std::vector<UINT> buttons;
    for (const Seen& s : seen)
        if (s.message != WM_MOUSEMOVE)
            buttons.push_back(s.message);
    // The double click message replaces the second press; each press still has its own release.
    std::vector<UINT> expected{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    EXPECT_EQ(buttons, expected);
    // lParam packs the client point with x in the low word and y in the high word, so the 30 and
    // 40 converted above must come back unchanged.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(seen[1].lParam)), 30);
    EXPECT_EQ(HIWORD(static_cast<DWORD>(seen[1].lParam)), 40);
}

TEST_F(Queue, SystemCommandsArriveUnmasked)
{
    RECT r;
    GetWindowRect(window, &r);
    ui::MoveTo({r.left + 60, r.top + 10});
    ui::Drag({r.left + 60, r.top + 10}, {r.left + 80, r.top + 30});
    ui::Pump();
    bool found = false;
    for (const Seen& s : seen)
        if (s.message == WM_SYSCOMMAND) {
            // The low four bits of the command hold the hit-test code: SC_MOVE is 0xF010 and
            // HTCAPTION is 2, so 0xF012 arrives. Code that compares with SC_MOVE has to mask with
            // 0xFFF0 first.
            EXPECT_EQ(s.wParam, SC_MOVE | HTCAPTION);
            found = true;
        }
    // Without this the test would pass when no system command came at all, as the check inside the
    // loop would not run.
    EXPECT_TRUE(found);
}

TEST_F(Queue, CaptureTakesTheMouseOutsideTheWindow)
{
    SetCapture(window);
    // The window covers 0, 0 to 400, 300, so only the capture can bring it a move at this point.
    ui::MoveTo({700, 500});
    ui::Pump();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().message, static_cast<UINT>(WM_MOUSEMOVE));
    EXPECT_EQ(seen.back().hwnd, window);
    // Capture is shared state, and leaving it set would send later mouse input to this window.
    ReleaseCapture();
    EXPECT_FALSE(GetCapture());
}

// The bytes of the WM_CHAR messages seen, all of which must have gone to `target`.
std::string CharactersTo(HWND target)
{
    std::string typed;
    for (const Seen& s : seen)
        if (s.message == WM_CHAR) {
            EXPECT_EQ(s.hwnd, target);
            // Each message contributes one byte, so a character of several bytes is put together
            // again from consecutive messages.
            typed += static_cast<char>(s.wParam);
        }
    return typed;
}

TEST_F(Queue, KeysGoToTheFocusAndBecomeCharacters)
{
    HWND child = CreateWindow("queue", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window, HMENU(WORD(1)), {}, nullptr);
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    // Moving the focus is recorded too, so the list is emptied before typing.
    seen.clear();
    ui::Type("Hi!");
    ui::Pump();
    EXPECT_EQ(CharactersTo(child), "Hi!");
    // The high bit means the key is down. The capital H needs Shift, which must be up again once
    // the typing is over.
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(Queue, TypedTextBeyondAsciiArrivesAsEveryByteInOrder)
{
    HWND child = CreateWindow("queue", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, window, HMENU(WORD(1)), {}, nullptr);
    SetFocus(child);
    seen.clear();
    // Two, three and one bytes make six WM_CHAR messages, which must arrive in exactly this order.
    const std::string text = "\xC3\xA9\xE2\x82\xAC!"; // e acute, the euro sign and an exclamation mark
    host::Event e;
    e.type = host::EventType::Text;
    e.text = text;
    host::headless::Push(e);
    ui::Pump();
    EXPECT_EQ(CharactersTo(child), text);

    HWND edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 60, 0, 200, 24, window, HMENU(WORD(2)), {},
                             nullptr);
    SetFocus(edit);
    // The literal is split because e is a hexadecimal digit, and \x9F followed directly by it
    // would be read as one longer escape.
    e.text = "Gr\xC3\xBC\xC3\x9F"
             "e";
    host::headless::Push(e);
    ui::Pump();
    char got[32] = {};
    GetWindowText(edit, got, sizeof got);
    EXPECT_STREQ(got, "Gr\xC3\xBC\xC3\x9F"
                      "e")
        << "the edit control keeps the whole characters";
    DestroyWindow(edit);
}

// Global because the hook procedure receives no context of its own, yet has to hand this handle to
// CallNextHookEx.
HHOOK hook;
int hooked = 0;

// A nonzero result swallows the key. Only HC_ACTION is counted, since a peek that leaves the key
// queued calls the hook with another code and would count the same key again.
LRESULT KeyHook(int code, WPARAM vk, LPARAM data)
{
    if (code == HC_ACTION && vk == VK_F5) {
        ++hooked;
        return 1;
    }
    return CallNextHookEx(hook, code, vk, data);
}

TEST_F(Queue, AKeyboardHookCanSwallowKeys)
{
    hooked = 0;
    SetFocus(window);
    hook = SetWindowsHookEx(WH_KEYBOARD, &KeyHook, {}, {});
    ASSERT_TRUE(hook);
    ui::Press("F5");
    ui::Press("F6");
    ui::Pump();
    EXPECT_EQ(hooked, 2) << "press and release";
    std::vector<WPARAM> keys;
    // F6 passes through the hook and must be the only key pressed as far as the window knows.
    for (const Seen& s : seen)
        if (s.message == WM_KEYDOWN)
            keys.push_back(s.wParam);
    EXPECT_EQ(keys, std::vector<WPARAM>{VK_F6});
    // The hook would go on seeing the keys of later tests if it stayed. The second call fails
    // because the handle is no longer installed.
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
}

TEST(Keyboard, KeyNamesFromScanCodes)
{
    struct Case {
        UINT vk;
        const char* name;
    } cases[] = {{VK_F5, "F5"},        {'A', "A"},          {'7', "7"},      {VK_ESCAPE, "Esc"},
                 {VK_RETURN, "Enter"}, {VK_SPACE, "Space"}, {VK_F12, "F12"}, {VK_F13, "F13"}};
    for (const Case& c : cases) {
        char name[31];
        // GetKeyNameText expects the scan code in bits 16 to 23, as in the lParam of a key
        // message. Escape has scan code 1, which gives 0x10000.
        LONG data = static_cast<LONG>(MapVirtualKey(c.vk, 0) << 16);
        EXPECT_GT(GetKeyNameText(data, name, sizeof name), 0) << c.name;
        EXPECT_STREQ(name, c.name);
        // Mode 0 maps a key to its scan code and mode 1 maps it back, so two of these keys sharing
        // a scan code would show up here.
        EXPECT_EQ(MapVirtualKey(MapVirtualKey(c.vk, 0), 1), c.vk) << c.name;
    }
    // Room for two characters and the terminator: Esc is cut to Es, and the returned length leaves
    // the terminator out.
    char small[3];
    EXPECT_EQ(GetKeyNameText(static_cast<LONG>(MapVirtualKey(VK_ESCAPE, 0) << 16), small, sizeof small), 2);
    EXPECT_STREQ(small, "Es");
}

TEST_F(Queue, FocusAndActivationMove)
{
    HWND second =
        CreateWindow("queue", "Second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100, {}, {}, {}, nullptr);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(GetFocus(), second);
    // The point is near the first window's client corner, outside the second window that starts at
    // 50, 50, so the click reaches the window behind.
    ui::Click(ui::ScreenPoint(window, {5, 5}));
    ui::Pump();
    EXPECT_EQ(GetActiveWindow(), window) << "a click activates";
    EXPECT_EQ(GetTopWindow({}), window);
    DestroyWindow(window);
    EXPECT_EQ(GetActiveWindow(), second) << "the next window takes over";
    DestroyWindow(second);
}

TEST_F(Queue, FocusGivenToAControlOfAnInactiveWindowLeavesOnlyThatControlFocused)
{
    // Activating `other` first focuses the window itself; that focus must be taken away again.
    HWND other =
        CreateWindow("queue", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 200, 100, {}, {}, {}, nullptr);
    HWND control = CreateWindow("queue", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, other, HMENU(1), {}, nullptr);
    // Creating the other window made it active, so activation goes back first and the focus change
    // starts from an inactive window.
    SetActiveWindow(window);
    ui::Pump();
    ASSERT_EQ(GetFocus(), window);
    seen.clear();
    // The result is the focus from before the call, not the other window that held it in passing.
    EXPECT_EQ(SetFocus(control), window);
    std::vector<std::pair<HWND, UINT>> focus;
    for (const Seen& s : seen)
        if (s.message == WM_SETFOCUS || s.message == WM_KILLFOCUS)
            focus.emplace_back(s.hwnd, s.message);
    // The first pair comes from activating the other window, the second from handing the focus on
    // to its control. Each loss is reported before the matching gain.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {window, WM_KILLFOCUS}, {other, WM_SETFOCUS}, {other, WM_KILLFOCUS}, {control, WM_SETFOCUS}};
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(GetFocus(), control);
    DestroyWindow(other);
}

// A plain test, because the Queue fixture would create a window.
TEST(Queue0, AnEmptyPollIsHarmlessWithoutWindows)
{
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, {}, 0, 0, PM_REMOVE));
}

} // namespace

namespace {

HDROP dropped;

// Keeps the handle from wParam for the test, which reads it after the pump and frees it with
// DragFinish.
LRESULT DropProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DROPFILES)
        dropped = HDROP(wParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(HostInput, FilesDroppedFromTheDesktopArriveAsWmDropFiles)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DropProc;
    wc.lpszClassName = "drop";
    RegisterClass(&wc);
    HWND w = CreateWindow("drop", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, {}, {}, {}, nullptr);
    // A window gets WM_DROPFILES only after it has asked for dropped files.
    DragAcceptFiles(w, TRUE);
    host::Event e;
    e.type = host::EventType::Drop;
    // The point lies inside the window, which spans 100 to 300 across and 100 to 200 down.
    e.x = 150;
    e.y = 130;
    e.files = {"/tmp/a picture.bmp"};
    host::headless::Push(e);
    ui::Pump();
    ASSERT_TRUE(dropped);
    // The index 0xFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFile(dropped, 0xFFFF, nullptr, 0), 1u);
    char name[260];
    ASSERT_GT(DragQueryFile(dropped, 0, name, sizeof name), 0u);
    // The host's path appears under drive Z with backslashes, and the space in it survives.
    EXPECT_STREQ(name, "Z:\\tmp\\a picture.bmp");
    DragFinish(dropped);
    DestroyWindow(w);
}

TEST(HostInput, TheCursorIsClippedAndPlacedAndItsShapeReachesTheHost)
{
    RECT box{100, 100, 200, 150};
    ClipCursor(&box);
    ui::MoveTo({10, 10});
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{100, 100}));
    SetCursorPos(500, 500);
    GetCursorPos(&p);
    // The right and bottom edges of the box are exclusive, so 500, 500 is pulled back to 199, 149,
    // while the top left corner itself can be reached.
    EXPECT_EQ(p, (POINT{199, 149}));
    EXPECT_EQ(host::headless::Pointer(), (POINT{199, 149}));
    // Clipping applies to the whole screen, so it is lifted before a position outside the box is
    // tried.
    ClipCursor(nullptr);
    SetCursorPos(500, 400);
    GetCursorPos(&p);
    EXPECT_EQ(p, (POINT{500, 400}));
    SetCursor(LoadCursor({}, IDC_CROSS));
    host::CursorImage shown = host::headless::Cursor();
    EXPECT_EQ(shown.hotX, 7);
    // A mask of 32 rows with 4 bytes each makes 128. Row 7 therefore starts at byte 28, and 0x80
    // is its leftmost pixel. A clear bit is drawn, a set bit lets the screen through.
    EXPECT_EQ(shown.andMask.size(), 128u);
    // The cross's centre row is drawn, its corner is not.
    EXPECT_EQ(shown.andMask[std::size_t{7} * 4] & 0x80, 0);
    EXPECT_EQ(shown.andMask[0] & 0x80, 0x80);
}

} // namespace

namespace {

HWND receiver;
LRESULT answer = 0;
bool workDoneBeforeReply = false;
bool senderSawReply = false;

LRESULT Receiving(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 7) {
        EXPECT_TRUE(InSendMessage());
        // Releases the sender at once, then goes on with its own work.
        ReplyMessage(41 + static_cast<LRESULT>(wParam));
        // Sampled right after the reply: it stays false as long as ReplyMessage does not itself
        // switch to the sender.
        workDoneBeforeReply = senderSawReply;
        // The sender already has 41 + 1 = 42 as its answer, so this result is dropped.
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(InterTask, AnotherTasksSendRunsInTheReceiversLoopAndReplyMessageReleasesIt)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &Receiving;
    wc.lpszClassName = "receiving";
    RegisterClass(&wc);
    answer = 0;
    workDoneBeforeReply = senderSawReply = false;
    receiver = CreateWindow("receiving", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    // The new task runs until its SendMessage blocks, then control returns here with the answer
    // still 0.
    HTASK sender = win::kernel::StartTask({}, [] {
        answer = SendMessage(receiver, WM_USER + 7, 1, 0);
        senderSawReply = true;
    });
    ASSERT_TRUE(sender);
    EXPECT_EQ(answer, 0) << "the sender waits for the receiver's loop";
    EXPECT_FALSE(InSendMessage());
    MSG msg;
    // A message sent from another task is delivered when the receiver looks at its queue, even if
    // the look removes nothing.
    PeekMessage(&msg, {}, 0, 0, PM_NOREMOVE); // the receiver looks at its queue
    // The bound turns a sender that is not released into a failed expectation rather than a hang.
    for (int i = 0; i < 10 && !senderSawReply; ++i)
        Yield();
    EXPECT_TRUE(senderSawReply);
    EXPECT_EQ(answer, 42);
    EXPECT_FALSE(workDoneBeforeReply) << "the receiver finished its work before the sender ran on";
    DestroyWindow(receiver);
}

LRESULT ReplyingThenWorking(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 8) {
        ReplyMessage(7);
        // The work after the reply lets other tasks run: the sender goes on and ends meanwhile.
        for (int i = 0; i < 10; ++i)
            Yield();
        // Differs from the reply on purpose: the sender must get 7, and 99 would show that the
        // late result replaced it.
        return 99;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(InterTask, ASenderReleasedEarlyMayEndWhileTheReceiverWorksOn)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &ReplyingThenWorking;
    wc.lpszClassName = "replyingthenworking";
    RegisterClass(&wc);
    static HWND target;
    static LRESULT got;
    target = CreateWindow("replyingthenworking", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    HTASK sender = win::kernel::StartTask({}, [] { got = SendMessage(target, WM_USER + 8, 0, 0); });
    ASSERT_TRUE(sender);
    MSG msg;
    // The whole exchange happens inside this peek: the procedure replies, yields, and the sender
    // stores its result and ends. That is why both checks follow without another Yield.
    PeekMessage(&msg, {}, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(got, 7);
    EXPECT_FALSE(IsTask(sender));
    DestroyWindow(target);
}

TEST(InterTask, WaitMessageWaitsForANewMessageWhileOlderOnesStayQueued)
{
    // A loop that takes only keys, with a command queued before it began: it waits, so the desktop runs.
    static HWND own;
    static bool gotKey, spun;
    gotKey = spun = false;
    HTASK looper = win::kernel::StartTask({}, [] {
        own = CreateWindow("BUTTON", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
        // WM_COMMAND lies outside the key range, so the peek below leaves it queued for good.
        PostMessage(own, WM_COMMAND, 5, 0);
        MSG msg;
        // If WaitMessage returned at once for the old command, the rounds would run out and set
        // spun, where an endless loop would hang the test.
        for (int round = 0; round < 10000; ++round) {
            // PM_NOYIELD keeps control in this task, so WaitMessage is what lets others run.
            if (PeekMessage(&msg, {}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE | PM_NOYIELD)) {
                gotKey = true;
                return;
            }
            WaitMessage();
        }
        spun = true;
    });
    ASSERT_TRUE(looper);
    EXPECT_FALSE(spun) << "WaitMessage returned at once for the command queued before";
    PostMessage(own, WM_KEYDOWN, VK_ESCAPE, 0);
    for (int i = 0; i < 10 && IsTask(looper); ++i)
        Yield();
    EXPECT_TRUE(gotKey);
    EXPECT_FALSE(IsTask(looper));
}

TEST(InterTask, AMessagePostedWhileTheReceiverYieldsInItsPeekWakesItsWait)
{
    // The loop of a modal dialog: PeekMessage lets the desktop run when nothing is there, and the desktop posts
    // then; WaitMessage after that empty peek must count the post as new.
    static HWND own;
    static bool got, ended;
    got = ended = false;
    HTASK looper = win::kernel::StartTask({}, [] {
        own = CreateWindow("BUTTON", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
        MSG msg;
        for (;;) {
            if (!PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
                WaitMessage();
                continue;
            }
            got = got || msg.message == WM_USER + 1;
            // A second message ends the loop, so the test can first check that the earlier one was
            // received.
            if (msg.message == WM_USER + 2)
                break;
        }
        DestroyWindow(own);
        ended = true;
    });
    ASSERT_TRUE(looper);
    ASSERT_FALSE(got) << "the looper is inside its first empty peek";
    PostMessage(own, WM_USER + 1, 0, 0);
    for (int i = 0; i < 10 && !got; ++i)
        Yield();
    EXPECT_TRUE(got) << "the posted message stayed in the queue of a waiting loop";
    PostMessage(own, WM_USER + 2, 0, 0);
    for (int i = 0; i < 10 && !ended; ++i)
        Yield();
    EXPECT_TRUE(ended);
}

// A window moved from the keyboard, while a timer of another window is due or the wheel turns over a list:
// the move loop takes only input, and does the rest rather than spin on it; other tasks run, and Enter ends it.
enum class Pending { Timer, Wheel };

class KeyboardMove : public ::testing::TestWithParam<Pending> {};

TEST_P(KeyboardMove, LetsOtherTasksRunAndEndsWithEnter)
{
    static HWND moving, other;
    static int ticks, scrolls;
    static bool moved;
    // The body runs once per parameter and statics keep their values, so they are reset here.
    ticks = scrolls = 0;
    moved = false;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_VSCROLL)
            ++scrolls;
        return DefWindowProc(hwnd, message, wParam, lParam);
    };
    wc.lpszClassName = "scrolled";
    RegisterClass(&wc);
    HTASK mover = win::kernel::StartTask({}, [] {
        moving = CreateWindow("BUTTON", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 10, 10, 80, 60, {}, {}, {}, nullptr);
        other =
            CreateWindow("scrolled", "", WS_POPUP | WS_VSCROLL | WS_VISIBLE, 300, 300, 100, 100, {}, {}, {}, nullptr);
        SetScrollRange(other, SB_VERT, 0, 10, TRUE);
        // The callback runs only when the timer message is dispatched, so ticks show that the move
        // loop does work besides input.
        SetTimer(other, 1, 1, [](HWND, UINT, UINT, DWORD) { ++ticks; });
        // With the low bits zero the command means a move by keyboard. The call returns only when
        // the move is over, so the flag after it marks the end.
        SendMessage(moving, WM_SYSCOMMAND, SC_MOVE, 0); // from the keyboard: it ends with Enter
        moved = true;
        KillTimer(other, 1);
        DestroyWindow(other);
        DestroyWindow(moving);
    });
    ASSERT_TRUE(mover);
    if (GetParam() == Pending::Wheel)
        ui::Wheel({340, 340}, -1);
    ui::Pump();
    for (int i = 0; i < 5; ++i) {
        // Real time has to pass for the timer: five rounds of 5 milliseconds against a period of
        // one, each followed by a chance for the mover to run.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Yield();
    }
    // Neither ticks nor scrolling may end the move; only the Enter posted below does.
    EXPECT_FALSE(moved);
    EXPECT_GT(GetParam() == Pending::Timer ? ticks : scrolls, 0);
    PostMessage(moving, WM_KEYDOWN, VK_RETURN, 0);
    for (int i = 0; i < 10 && IsTask(mover); ++i)
        Yield();
    EXPECT_TRUE(moved);
    EXPECT_FALSE(IsTask(mover));
    // The next parameter registers the name again with its own procedure. The mover has destroyed
    // the windows by now, as a class in use cannot be removed.
    UnregisterClass("scrolled", {});
}

INSTANTIATE_TEST_SUITE_P(Pending, KeyboardMove, ::testing::Values(Pending::Timer, Pending::Wheel),
                         [](const auto& info) { return info.param == Pending::Timer ? "Timer" : "Wheel"; });

} // namespace

TEST(HostInput, AClickPassesThroughAGroupBoxToTheControlBeneathIt)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_BTNFACE + 1));
    wc.lpszClassName = "groupdlg";
    RegisterClass(&wc);
    HWND dialog = CreateWindow("groupdlg", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, {}, {}, {}, nullptr);
    // Created first, the box lies above the check box in the z-order and covers it entirely: 30,
    // 40 to 150, 60 falls within 10, 10 to 210, 130. The click arrives only if hit testing passes
    // through the box.
    CreateWindow("BUTTON", "Options", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 200, 120, dialog, HMENU(WORD(1)), {},
                 nullptr);
    HWND check = CreateWindow("BUTTON", "Sharpen", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 30, 40, 120, 20, dialog,
                              HMENU(WORD(2)), {}, nullptr);
    ui::Pump();
    ui::Click(check);
    ui::Pump();
    // An automatic check box toggles itself, so the state needs no help from the parent.
    EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), 1);
    DestroyWindow(dialog);
}
