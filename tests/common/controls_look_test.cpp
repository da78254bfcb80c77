// What the controls look like on the screen, and the spin control's repeat timing on the host's clock.
#include "desktop.h"
#include "qivmisc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Creates real controls in a plain parent window, lets them paint, and compares the pixels of a
// screen shot with the expected colours. Messages have to be pumped before a shot or a timed
// check, since painting and timers are served from the queue. The timing test moves the clock
// forward by hand, so its steps fall on exact milliseconds. The dialog test changes the screen
// itself and sets it back at the end for the tests that follow.
LRESULT Parent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlsLook : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = Parent;
        wc.hInstance = GetModuleHandle(nullptr);
        // Windows takes a system colour index plus 1 as a class brush, so that index 0 is not
        // mistaken for no brush.
        wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
        wc.lpszClassName = "LookParent";
        RegisterClass(&wc);
    }
    void SetUp() override
    {
        // A popup at 0, 0 without a border or caption: its client area starts at the screen's
        // corner, so a child's coordinates are also its screen coordinates in the shots.
        parent_ = CreateWindow("LookParent", "Controls", WS_POPUP | WS_VISIBLE, 0, 0, 320, 120, HWND{}, HMENU{},
                               GetModuleHandle(nullptr), nullptr);
        ASSERT_TRUE(parent_);
    }
    // Destroying the parent destroys its children too, so the tests may leave their controls
    // standing.
    void TearDown() override { DestroyWindow(parent_); }
    // Takes the edges of the control, not its size, so the same numbers can be reused in the pixel
    // checks. For a child window the menu argument carries its id.
    HWND Child(LPCSTR cls, DWORD style, int id, RECT r, LPCSTR text = "")
    {
        return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                            parent_, HMENU(static_cast<WORD>(id)), GetModuleHandle(nullptr), nullptr);
    }
    HWND parent_{};
};

TEST_F(ControlsLook, SpinMeterAndButtonsDrawTheirParts)
{
    Child(MISC_CLASS_SPIN, 0, 1, {10, 10, 26, 50});
    Child(MISC_CLASS_SPIN, SPS_OLDLOOK, 2, {40, 10, 56, 50});
    const HWND meter = Child(MISC_CLASS_METER, 0, 3, {70, 10, 218, 24});
    SendMessage(meter, MTM_SETPOS, 25, 0);
    const HWND check = Child(MISC_CLASS_MYRB, 3, 4, {70, 40, 170, 58}, "Check");
    SendMessage(check, RBM_SETCHECK, 1, 0);
    Child(MISC_CLASS_MYRB, 9, 5, {70, 64, 170, 82}, "Radio");
    const HWND threeState = Child(MISC_CLASS_MYRB, 6, 6, {180, 40, 280, 58}, "Three");
    SendMessage(threeState, RBM_SETCHECK, 1, 0);
    ui::Pump();
    const ui::Screen shot = ui::Shot();
    // The picture is saved just when the environment names a folder for it; the checks do not
    // depend on it.
    if (const char* dir = std::getenv("PICTORIX_SHOTS"))
        ui::SavePng(shot, std::string(dir) + "/controls.png");

    // Shot pixels are 0xRRGGBB. The two probes lie near the left and right ends of the meter, well
    // clear of the boundary at a quarter of its width.
    EXPECT_EQ(shot.at(70 + 2, 10 + 1), 0x000000u) << "the meter's filled quarter is in the text colour";
    EXPECT_EQ(shot.at(218 - 3, 10 + 1), 0xFFFFFFu) << "the rest in the window colour";
    EXPECT_EQ(shot.at(70 + 8, 40 + 8), 0xFF0000u) << "a checked box has the red interior";
    for (int x = 180; x < 196; ++x)
        for (int y = 40; y < 56; ++y)
            ASSERT_EQ(shot.at(x, y), 0xC0C0C0u) << "the three-state style draws no box, " << x << ", " << y;
    EXPECT_EQ(shot.at(10 + 3, 10 + 20), 0xC0C0C0u) << "the spin's middle is the button face";
    // Painting everything again gives the same picture as the changes drew.
    InvalidateRect(parent_, nullptr, TRUE);
    for (HWND child = GetWindow(parent_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, TRUE);
    ui::Pump();
    const ui::Screen again = ui::Shot();
    // Comparing the whole area catches anything drawn on a state change that a full repaint would
    // not draw, or the reverse.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 320; ++x)
            ASSERT_EQ(again.at(x, y), shot.at(x, y)) << x << ", " << y;
}

LRESULT GrayDialog(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The erase message goes to the suite's dialog procedure, and the class has no background
    // brush, so the face in the shot comes from that procedure.
    if (message == WM_ERASEBKGND || message == WM_NCDESTROY)
        return QIV_MISC_MYDEFDLGPROC(hwnd, message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The light gray face of the suite's dialogs is solid on every screen, the nearest colour each has: a mix of dots
// would lie behind the labels.
TEST(DialogLook, TheFaceIsSolidAtEveryDepth)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = GrayDialog;
    wc.hInstance = GetModuleHandle(nullptr);
    wc.lpszClassName = "GrayDialog";
    RegisterClass(&wc);
    const HDC screen = GetDC(HWND{});
    // The screen's size and depth are noted before the loop changes them, to be restored after it.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN),
              bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(HWND{}, screen);
    // With 24 bits and with 16 colours the gray itself is available. With one bit the choice is
    // black or white, and 192 is nearer to 255 than to 0.
    for (const auto& [depth, face] : {std::pair{24, 0xC0C0C0u}, std::pair{4, 0xC0C0C0u}, std::pair{1, 0xFFFFFFu}}) {
        ui::UseScreen(160, 120, depth);
        const HWND dialog = CreateWindow("GrayDialog", "", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, HWND{}, HMENU{},
                                         GetModuleHandle(nullptr), nullptr);
        ui::Pump();
        const ui::Screen shot = ui::Shot();
        // All 19,200 pixels must have the one colour; a dotted mix would lower the count even if
        // its average looked right.
        EXPECT_EQ(std::count(shot.pixels.begin(), shot.pixels.end(), face), 160 * 120) << depth;
        DestroyWindow(dialog);
    }
    ui::UseScreen(width, height, bits);
}

// The caller's icons stand for the interiors even when no pushed icon is given, and are never used as brushes.
TEST_F(ControlsLook, AButtonGivenIconsWithoutAPushedIconDrawsThem)
{
    const HICON icon = LoadIcon(HINSTANCE{}, IDI_HAND);
    ASSERT_TRUE(icon);
    const HWND button = Child(MISC_CLASS_MYRB, 3, 7, {200, 40, 240, 80});
    SendMessage(button, RBM_SETICONS, 0, MAKELPARAM(icon.value(), icon.value()));
    ui::Pump();
    const ui::Screen shot = ui::Shot();

    const HDC screen = GetDC(HWND{});
    const HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context, not the memory one: a new memory context holds a monochrome
    // bitmap, and a bitmap compatible with it would lose the colours.
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(HWND{}, screen);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    const RECT all{0, 0, 32, 32};
    const HBRUSH face = CreateSolidBrush(RGB(192, 192, 192));
    // The icon's transparent parts show what lies behind them, so the reference needs the same
    // gray face as the control.
    FillRect(memory, &all, face);
    DrawIcon(memory, 0, 0, icon);
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const COLORREF c = GetPixel(memory, x, y);
            // A COLORREF keeps red in its lowest byte, while the shot keeps it in the highest:
            // pure red is 0x0000FF here and 0xFF0000 there.
            const unsigned expected = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            differing += shot.at(200 + x, 40 + y) != expected;
        }
    // The old bitmap goes back first, because a bitmap must not be deleted while it is selected
    // into a context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteObject(face);
    DeleteDC(memory);
    EXPECT_EQ(differing, 0) << "the control shows the caller's icon";

    SendMessage(button, RBM_SETCHECK, 1, 0);
    EXPECT_EQ(SendMessage(button, RBM_GETSTATE, 0, 0), 1) << "the icon mode is not part of the reported state";
    DestroyWindow(button);
}

TEST_F(ControlsLook, AHeldArrowRepeatsAfter400AndThenEvery50Milliseconds)
{
    const HWND spin = Child(MISC_CLASS_SPIN, 0, 1, {10, 10, 26, 50});
    SendMessage(spin, SPM_SETRANGE, 0, MAKELPARAM(0, 100));
    auto value = [&] { return static_cast<int>(SendMessage(spin, SPM_GETPOS, 0, 0)); };
    // The point 5, 2 lies in the upper arrow of a control 40 pixels high, so the press counts
    // upward.
    SendMessage(spin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 2));
    EXPECT_EQ(value(), 1) << "one step at once";
    // Stopping one millisecond short and then adding it pins the first delay to exactly 400.
    ui::Advance(399);
    ui::Pump();
    EXPECT_EQ(value(), 1);
    ui::Advance(1);
    ui::Pump();
    EXPECT_EQ(value(), 2);
    ui::Advance(50);
    ui::Pump();
    EXPECT_EQ(value(), 3);
    SendMessage(spin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 38));
    // 200 milliseconds would be four steps at the repeat rate, so a pause that failed would show
    // clearly.
    ui::Advance(200);
    ui::Pump();
    EXPECT_EQ(value(), 3) << "off the arrow the stepping pauses";
    SendMessage(spin, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 2));
    // Back on the arrow, one repeat interval is enough for the next step; the first delay of 400
    // does not start again.
    ui::Advance(50);
    ui::Pump();
    EXPECT_EQ(value(), 4);
    SendMessage(spin, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    // Waits longer than the first delay, so a timer left running or started anew after the release
    // would change the value.
    ui::Advance(500);
    ui::Pump();
    EXPECT_EQ(value(), 4);
}

} // namespace
