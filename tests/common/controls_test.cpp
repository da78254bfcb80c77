// The spin control, the meter and the owner-drawn buttons, driven through their messages in a parent window
// that records its notifications; and the progress box, which stops on Escape and on Cancel and gives its
// owner back.
#include "../imagestore/modal_driver.h"
#include "qivmisc.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Notifications that reached the parent: (control id, code).
std::vector<std::pair<int, int>> g_notes;
// Key-downs that ParentProc saw, as (wParam, lParam). Like g_notes it outlives a single test, so
// SetUp empties both; a test that counts entries after some preparation must clear the list itself
// first.
std::vector<std::pair<WPARAM, LPARAM>> g_keys;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The 16-bit packing of WM_COMMAND is expected: the control id is the whole of wParam and the
    // notification code is the high word of lParam. Commands end here with 0, while a key-down is
    // noted and still goes on to DefWindowProc.
    if (message == WM_COMMAND) {
        g_notes.emplace_back(wParam, HIWORD(static_cast<DWORD>(lParam)));
        return 0;
    }
    if (message == WM_KEYDOWN)
        g_keys.emplace_back(wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class Controls : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.lpszClassName = "ControlsTestParent";
        RegisterClass(&wc);
    }
    // The lists are emptied before the window exists, so whatever a test finds in them came from
    // its own run. A failed assertion here makes GoogleTest skip the test body.
    void SetUp() override
    {
        g_notes.clear();
        g_keys.clear();
        parent_ = CreateWindow("ControlsTestParent", "Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, HWND{},
                               HMENU{}, GetModuleHandle(nullptr), nullptr);
        ASSERT_TRUE(parent_);
    }
    // Destroying the parent destroys its children too, which is why several tests leave their
    // controls standing at the end.
    void TearDown() override { DestroyWindow(parent_); }

    // For a child window the menu argument of CreateWindow carries the control id, the same id
    // that comes back in g_notes. Each control is 16 pixels wide; with the default height of 30
    // the tests press at y = 2 for up, 15 for the middle and 28 for down.
    HWND Child(LPCSTR className, DWORD style, int id, int height = 30, LPCSTR text = "")
    {
        return CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 16, height, parent_,
                            HMENU(static_cast<WORD>(id)), GetModuleHandle(nullptr), nullptr);
    }
    // Coordinates are relative to the control and may be negative. The casts keep each in its own
    // 16 bits: y = -45 becomes 0xFFD3 in the high word and leaves x untouched.
    static LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

    HWND parent_{};
};

TEST_F(Controls, TheSpinStepsWithinItsRangeAndBeepsOrWrapsAtTheEnds)
{
    for (const bool wrap : {false, true}) {
        g_notes.clear();
        const HWND spin = Child(MISC_CLASS_SPIN, wrap ? SPS_WRAP : 0, 7);
        ASSERT_TRUE(spin);
        // The low word is the minimum and the high word the maximum, and SPM_GETRANGE answers in
        // the same layout.
        SendMessage(spin, SPM_SETRANGE, 0, MAKELPARAM(0, 10));
        EXPECT_EQ(SendMessage(spin, SPM_GETRANGE, 0, 0), MAKELRESULT(0, 10));
        SendMessage(spin, SPM_INITPOS, 10, 0);
        EXPECT_TRUE(g_notes.empty()) << "no notification for the initial value";
        // The value already stands at the maximum of 10, so an upward press has no room. Without
        // SPS_WRAP it stays at 10 and only the release is reported; with it the value goes to 0
        // and SPN_CHANGE comes before SPN_RELEASE. The position is read before the button goes up,
        // so the step must happen on the press.
        SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2));
        EXPECT_EQ(SendMessage(spin, SPM_GETPOS, 0, 0), wrap ? 0 : 10);
        SendMessage(spin, WM_LBUTTONUP, 0, At(5, 2));
        const std::vector<std::pair<int, int>> expected =
            wrap ? std::vector<std::pair<int, int>>{{7, SPN_CHANGE}, {7, SPN_RELEASE}}
                 : std::vector<std::pair<int, int>>{{7, SPN_RELEASE}};
        EXPECT_EQ(g_notes, expected);
        DestroyWindow(spin);
    }
}

TEST_F(Controls, TheOldLookStepsOnAClickWithoutABeepAtTheEnd)
{
    const HWND spin = Child(MISC_CLASS_SPIN, SPS_OLDLOOK, 6, 30);
    SendMessage(spin, SPM_SETRANGE, 0, MAKELPARAM(0, 2));
    // Three upward clicks against a maximum of 2 run 0, 1, 2, 2. The third changes nothing and
    // must send no SPN_CHANGE, so with the later step down to 1 the count at the end is three, not
    // four.
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2));
    SendMessage(spin, WM_LBUTTONUP, 0, At(5, 2));
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2));
    SendMessage(spin, WM_LBUTTONUP, 0, At(5, 2));
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 2));
    SendMessage(spin, WM_LBUTTONUP, 0, At(5, 2));
    EXPECT_EQ(SendMessage(spin, SPM_GETPOS, 0, 0), 2) << "stops at the maximum";
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 28));
    SendMessage(spin, WM_LBUTTONUP, 0, At(5, 28));
    EXPECT_EQ(SendMessage(spin, SPM_GETPOS, 0, 0), 1) << "the bottom third steps down";
    EXPECT_EQ(std::count(g_notes.begin(), g_notes.end(), std::pair<int, int>{6, SPN_CHANGE}), 3);
}

TEST_F(Controls, DraggingTheMiddleMovesTheValueByItsRoom)
{
    const HWND spin = Child(MISC_CLASS_SPIN, 0, 8, 30);
    SendMessage(spin, SPM_SETRANGE, 0, MAKELPARAM(0, 100));
    struct Case {
        int dy, expected;
    };
    // A positive dy is a move upward, so y falls. Every case starts again from 50: ten pixels move
    // the value by 9 either way, 51 pixels reach the maximum, and 60 pixels, with the pointer at y
    // = -45 above the control, stay at it.
    for (const Case c : {Case{10, 59}, Case{-10, 41}, Case{51, 100}, Case{60, 100}}) {
        SendMessage(spin, SPM_INITPOS, 50, 0);
        SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 15));
        SendMessage(spin, WM_MOUSEMOVE, MK_LBUTTON, At(5, 15 - c.dy));
        EXPECT_EQ(SendMessage(spin, SPM_GETPOS, 0, 0), c.expected) << c.dy << " pixels up";
        SendMessage(spin, WM_LBUTTONUP, 0, At(5, 15 - c.dy));
    }
    // The last case left the value at 100, so the SPM_SETPOS below sets what is already there.
    // Clearing first drops the notifications of the drags.
    g_notes.clear();
    SendMessage(spin, SPM_SETPOS, 100, 0);
    EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{8, SPN_CHANGE}})) << "setting the same value still notifies";
    EXPECT_EQ(SendMessage(spin, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_STATIC));
}

TEST_F(Controls, CancelModeEndsADragInBothLooks)
{
    for (const DWORD look : {DWORD{0}, DWORD{SPS_OLDLOOK}}) {
        const HWND spin = Child(MISC_CLASS_SPIN, look, 9, 30);
        SendMessage(spin, SPM_SETRANGE, 0, MAKELPARAM(0, 100));
        SendMessage(spin, SPM_INITPOS, 50, 0);
        // The press at the middle starts a drag. WM_CANCELMODE has to give up the capture and also
        // forget the drag: the move that follows is ten pixels upward and would change the value
        // if only the capture had gone.
        SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 15));
        SendMessage(spin, WM_CANCELMODE, 0, 0);
        EXPECT_NE(GetCapture(), spin) << look;
        SendMessage(spin, WM_MOUSEMOVE, 0, At(5, 5));
        EXPECT_EQ(SendMessage(spin, SPM_GETPOS, 0, 0), 50) << "a move after the cancel drags nothing, look " << look;
        DestroyWindow(spin);
    }
}

TEST_F(Controls, TheMeterShowsItsShareOfTheRange)
{
    // A new meter is expected to have a range of 100 and a position of 50. A position above the
    // range is cut to it, and a range of 0 falls back to 100.
    const HWND meter = Child(MISC_CLASS_METER, 0, 9, 14);
    EXPECT_EQ(SendMessage(meter, MTM_GETRANGE, 0, 0), 100);
    EXPECT_EQ(SendMessage(meter, MTM_GETPOS, 0, 0), 50);
    SendMessage(meter, MTM_SETRANGE, 200, 0);
    SendMessage(meter, MTM_SETPOS, 300, 0);
    EXPECT_EQ(SendMessage(meter, MTM_GETPOS, 0, 0), 200) << "limited to the range";
    SendMessage(meter, MTM_SETRANGE, 0, 0);
    EXPECT_EQ(SendMessage(meter, MTM_GETRANGE, 0, 0), 100);
    // Forces any pending paint to run now, after the range went from 200 back to 100 under a
    // position that had been set to 200. The drawing code is exercised, but no pixels are
    // compared.
    UpdateWindow(meter);
}

TEST_F(Controls, AnAutomaticRadioButtonUnchecksItsGroup)
{
    HWND radios[3];
    // WS_GROUP on the first button alone starts a group that takes in all three. Their ids are 20
    // to 22.
    for (int i = 0; i < 3; ++i)
        radios[i] = Child(MISC_CLASS_MYRB, 9 | (i == 0 ? WS_GROUP : 0), 20 + i, 16, "Choice");
    // The first button is checked beforehand so that the click on the third has something to
    // uncheck. Just one BN_CLICKED is expected, from id 22; the button that loses its check
    // reports nothing.
    SendMessage(radios[0], RBM_SETCHECK, 1, 0);
    g_notes.clear();
    SendMessage(radios[2], WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
    SendMessage(radios[2], WM_LBUTTONUP, 0, At(2, 2));
    EXPECT_EQ(SendMessage(radios[2], RBM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(SendMessage(radios[0], RBM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(g_notes, (std::vector<std::pair<int, int>>{{22, BN_CLICKED}}));

    // Pressed inside, released outside: nothing changes.
    g_notes.clear();
    SendMessage(radios[1], WM_LBUTTONDOWN, MK_LBUTTON, At(2, 2));
    SendMessage(radios[1], WM_LBUTTONUP, 0, At(200, 200));
    EXPECT_EQ(SendMessage(radios[1], RBM_GETCHECK, 0, 0), 0);
    EXPECT_TRUE(g_notes.empty());
    EXPECT_EQ(SendMessage(radios[1], WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(DLGC_BUTTON | DLGC_RADIOBUTTON));
}

TEST_F(Controls, TheProgressBoxClosesAtTheEndAndStopsOnEscapeAndCancel)
{
    const HWND box = QIV_MISC_DLGMETERBOX(parent_, "Loading", "ramp.bmp", 100, 0, METERF_AUTOCLOSE);
    ASSERT_TRUE(box);
    EXPECT_FALSE(IsWindowEnabled(parent_)) << "the owner waits";
    // The answer to STB_PROGRESS tells the working code whether to go on: 1 at 50 of 100, and 0 at
    // the end or after the user stopped it.
    EXPECT_EQ(SendMessage(box, STB_PROGRESS, METER_POS, 50), 1);
    modal::Shoot("progress");
    EXPECT_EQ(SendDlgItemMessage(box, MISC_IDC_METER, MTM_GETPOS, 0, 0), 50);
    EXPECT_EQ(SendMessage(box, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>("next.bmp")), 1);
    EXPECT_EQ(SendMessage(box, STB_PROGRESS, METER_POS, 100), 0);
    EXPECT_FALSE(IsWindow(box)) << "closed by itself";
    EXPECT_TRUE(IsWindowEnabled(parent_));

    for (const bool cancel : {false, true}) {
        g_keys.clear();
        const HWND stays = QIV_MISC_DLGMETERBOX(parent_, nullptr, nullptr, 100, 0, METERF_ESCPARENT);
        ASSERT_TRUE(stays);
        // Cancel is sent and handled at once, but Escape is only posted. It lies in the queue
        // until the box handles the next STB_PROGRESS, which therefore has to look for it.
        // Position 10 is far from the end, so the 0 can only mean the stop.
        if (cancel)
            SendMessage(stays, WM_COMMAND, IDCANCEL, 0);
        else
            PostMessage(stays, WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(SendMessage(stays, STB_PROGRESS, METER_POS, 10), 0) << (cancel ? "Cancel" : "Escape");
        EXPECT_TRUE(IsWindow(stays)) << "without auto-close the box waits for its close";
        EXPECT_TRUE(IsWindowEnabled(parent_)) << "but the owner is back";
        // Runs whatever is still queued for any window of the thread, so that a key-down posted to
        // the parent reaches ParentProc before the count. With METERF_ESCPARENT one key is
        // expected after Cancel as well as after Escape.
        MSG msg{};
        while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
        EXPECT_EQ(g_keys.size(), 1u) << "the parent heard of the Escape";
        EXPECT_EQ(SendMessage(stays, STB_PROGRESS, METER_CLOSE, 0), 0);
        EXPECT_FALSE(IsWindow(stays));
    }
}

} // namespace
