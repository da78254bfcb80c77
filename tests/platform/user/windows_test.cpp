// Windows: classes, extra bytes, properties, the tree and its z-order, creation and destruction.
#include "desktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the window calls through the public interface and checks both their results and the
// messages a window procedure receives. Register makes the classes, and unless a test passes
// another procedure their windows run through Recording, which notes each message in the shared
// list below and then lets DefWindowProc act on it. The list grows until somebody clears it, so a
// test that compares it clears it just before the call it watches. Classes have to be registered
// before the first window of that name is made.
std::vector<UINT> seen;

LRESULT Recording(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    seen.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Returns zero when the class cannot be registered, which the tests read as false. The brush is a
// system colour number plus one, the form in which a class names a system colour instead of a real
// brush.
ATOM Register(const char* name, WNDPROC proc = &Recording, int extra = 0, UINT style = 0)
{
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = extra;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(COLOR_WINDOW + 1));
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

TEST(Windows, ExtraBytesAreLittleEndianAtByteOffsetsAndBoundsChecked)
{
    ASSERT_TRUE(Register("extra", &Recording, 16));
    HWND w = CreateWindow("extra", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    ASSERT_TRUE(w);
    // The long covers bytes 10 to 13 with its low word first, so the word at 10 is 0x5678 and the
    // word at 12 is 0x1234.
    SetWindowLong(w, 10, 0x12345678);
    EXPECT_EQ(GetWindowWord(w, 10), 0x5678);
    EXPECT_EQ(GetWindowWord(w, 12), 0x1234);
    SetWindowWord(w, 8, 0xBEEF);
    // Bytes 8 and 9 now hold 0xBEEF and form the low half; the word at 10 is untouched and forms
    // the high half.
    EXPECT_EQ(GetWindowLong(w, 8), 0x5678BEEF);
    // Past the end: nothing is read or written.
    EXPECT_EQ(SetWindowLong(w, 14, 1), 0);
    // With 16 extra bytes a long at 14 would need bytes 14 to 17. The word at 14 does fit, so its
    // 0 shows that the refused write did not store half of its value either.
    EXPECT_EQ(GetWindowLong(w, 14), 0);
    EXPECT_EQ(GetWindowWord(w, 14), 0);
    EXPECT_EQ(GetWindowWord(w, -100), 0);
    DestroyWindow(w);
    EXPECT_EQ(GetWindowLong(w, 10), 0); // a dead handle fails harmlessly
}

TEST(Windows, ClassesAndProperties)
{
    ASSERT_TRUE(Register("Thing"));
    EXPECT_FALSE(Register("THING")) << "class names are compared without regard to case";
    HWND w = CreateWindow("thing", "T", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    char name[32];
    // The length leaves out the terminating zero, and the name comes back as it was registered,
    // not as CreateWindow spelled it.
    EXPECT_EQ(GetClassName(w, name, sizeof name), 5);
    EXPECT_STREQ(name, "Thing");
    // Property names ignore case as well: what is stored as "Data" is taken out as "data", and
    // removing it hands the stored value back.
    EXPECT_TRUE(SetProp(w, "Data", HANDLE(WORD(7))));
    EXPECT_EQ(RemoveProp(w, "data").value(), 7);
    EXPECT_FALSE(RemoveProp(w, "DATA")) << "gone once removed";
    EXPECT_FALSE(CreateWindow("nothing", "", WS_POPUP, 0, 0, 1, 1, {}, {}, {}, nullptr));
    EXPECT_FALSE(UnregisterClass("Thing", {})) << "a class in use stays";
    DestroyWindow(w);
    EXPECT_TRUE(UnregisterClass("Thing", {}));
}

TEST(Windows, CreationSendsItsMessagesInOrder)
{
    Register("order");
    seen.clear();
    HWND w = CreateWindow("order", "Order", WS_OVERLAPPEDWINDOW, 10, 10, 200, 150, {}, {}, {}, nullptr);
    ASSERT_TRUE(w);
    // The whole list is compared, so one extra message fails the test. The window is made without
    // WS_VISIBLE, so no showing or painting belongs here.
    std::vector<UINT> expected{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    EXPECT_EQ(seen, expected);
    seen.clear();
    DestroyWindow(w);
    // The size is unsigned, so with fewer than two messages the index below would wrap round; the
    // assertion has to come first.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], static_cast<UINT>(WM_DESTROY));
    EXPECT_EQ(seen.back(), static_cast<UINT>(WM_NCDESTROY));
    EXPECT_FALSE(IsWindow(w));
}

HWND madeInCreate;

// Returning 0 from WM_CREATE accepts the window, so the null handle that the test sees comes from
// the destruction and not from a refusal. The child's handle leaves through madeInCreate.
LRESULT SelfDestroying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        madeInCreate = CreateWindow("order", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, hwnd, HMENU(WORD(1)), {}, nullptr);
        MoveWindow(hwnd, 40, 50, 60, 70, FALSE);
        DestroyWindow(hwnd);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST(Windows, AWindowMayMoveMakeChildrenAndDestroyItselfInCreate)
{
    Register("order");
    Register("selfish", &SelfDestroying);
    HWND w = CreateWindow("selfish", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    EXPECT_FALSE(w);
    EXPECT_TRUE(madeInCreate);
    EXPECT_FALSE(IsWindow(madeInCreate)) << "its children went with it";
}

TEST(Windows, PopupsAnswerTheirOwnerAndEarlierChildrenLieOnTop)
{
    Register("order");
    HWND frame = CreateWindow("order", "F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, {}, {}, {}, nullptr);
    HWND child = CreateWindow("order", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame, HMENU(WORD(3)), {}, nullptr);
    HWND popup = CreateWindow("order", "", WS_POPUP, 0, 0, 50, 50, child, {}, {}, nullptr);
    EXPECT_EQ(GetParent(child), frame);
    EXPECT_EQ(GetParent(popup), frame) << "a popup's owner is the top-level window of the window given";
    HWND later = CreateWindow("order", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame, HMENU(WORD(4)), {}, nullptr);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), child);
    // The first child covers 0 to 49 and the later one 10 to 59 in both directions. Point 20 lies
    // in both and goes to the first; point 55 lies in the later one alone.
    EXPECT_EQ(WindowFromPoint(ui::ScreenPoint(frame, {20, 20})), child);
    EXPECT_EQ(WindowFromPoint(ui::ScreenPoint(frame, {55, 55})), later);
    EXPECT_EQ(GetDlgCtrlID(later), 4);
}

TEST(Windows, AdjustWindowRectGivesTheWindowAroundAClientArea)
{
    ASSERT_TRUE(Register("adjust"));
    const HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    struct Case {
        DWORD style;
        bool withMenu;
    } cases[] = {
        {WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, true},
        {WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, false},
        {WS_POPUP | WS_BORDER, false},
        {WS_POPUP | WS_DLGFRAME, false},
        {WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION, false},
        {WS_POPUP, false},
    };
    HWND parent = CreateWindow("adjust", "", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, {}, {}, {}, nullptr);
    for (const Case& c : cases) {
        // The client area wanted is 155 by 73. AdjustWindowRect grows the rectangle in place, and
        // the window is then made from the grown one.
        RECT r{10, 20, 10 + 155, 20 + 73};
        AdjustWindowRect(&r, c.style, c.withMenu);
        HWND w = CreateWindow("adjust", "", c.style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                              (c.style & WS_CHILD) ? parent : HWND{}, c.withMenu ? menu : HMENU{}, {}, nullptr);
        ASSERT_TRUE(w);
        RECT client;
        GetClientRect(w, &client);
        EXPECT_EQ(client.right, 155) << std::hex << c.style;
        // The menu bar's dividing line is not counted.
        EXPECT_EQ(client.bottom, c.withMenu ? 72 : 73) << std::hex << c.style << (c.withMenu ? " with a menu" : "");
        // Destroying a window destroys the menu attached to it, so the menu is taken off first and
        // remains ours to destroy after the loop.
        if (c.withMenu)
            SetMenu(w, HMENU{});
        DestroyWindow(w);
    }
    DestroyMenu(menu);
    DestroyWindow(parent);
}

} // namespace

namespace {

// The window rectangle that AdjustWindowRect gives around a client is the one a window of that style has
// around that client, for each frame; a menu bar adds one row, its dividing line aside.
TEST(Windows, AdjustWindowRectMatchesTheFrameOfEachStyle)
{
    ASSERT_TRUE(Register("adjust"));
    const DWORD styles[] = {WS_POPUP, WS_POPUP | WS_BORDER, WS_OVERLAPPEDWINDOW,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_POPUP | WS_DLGFRAME};
    for (const DWORD style : styles) {
        HWND w = CreateWindow("adjust", "", style, 10, 20, 300, 200, {}, {}, {}, nullptr);
        ASSERT_TRUE(w);
        RECT window{}, client{};
        GetWindowRect(w, &window);
        GetClientRect(w, &client);
        POINT corner{0, 0};
        ClientToScreen(w, &corner);
        // This is the client area where it really lies on the screen, so the comparison checks the
        // frame on each of the four sides and not just its total size.
        RECT adjusted{corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
        AdjustWindowRect(&adjusted, style, FALSE);
        EXPECT_EQ(adjusted, window) << "style " << std::hex << style;
        RECT withMenu{0, 0, 100, 100};
        AdjustWindowRect(&withMenu, style, TRUE);
        RECT without{0, 0, 100, 100};
        AdjustWindowRect(&without, style, FALSE);
        // Both rectangles start from the same client area, so the frame cancels out and the menu
        // bar's height is left.
        EXPECT_EQ(without.top - withMenu.top, GetSystemMetrics(SM_CYMENU));
        DestroyWindow(w);
    }
}

} // namespace
