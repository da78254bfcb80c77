// The selection rectangles, Escape polling, the nesting wait cursor, menu searches and module paths.
#include "desktop.h"
#include "qivmisc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LRESULT Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window of a class of this test's own, registered once; `icon` makes a class that paints an icon when its
// window is minimised.
HWND TestWindow(const char* className, HICON icon, DWORD style)
{
    WNDCLASS wc{};
    // The class stays registered after its window is gone, so a second call finds it and skips the
    // registration. The icon therefore counts only in the first call for a class name.
    if (!GetClassInfo(GetModuleHandle(nullptr), className, &wc)) {
        wc.lpfnWndProc = Plain;
        wc.hInstance = GetModuleHandle(nullptr);
        wc.hIcon = icon;
        wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
        wc.lpszClassName = className;
        RegisterClass(&wc);
    }
    return CreateWindow(className, "", style | WS_VISIBLE, 0, 0, 200, 120, HWND{}, HMENU{}, GetModuleHandle(nullptr),
                        nullptr);
}

// WS_POPUP without a border puts the client area at the window's own corner, (0, 0) of the screen.
// Points drawn through the window's DC can thus be looked up at the same coordinates in a
// screenshot.
HWND PlainWindow()
{
    return TestWindow("DrawingTestWindow", HICON{}, WS_POPUP);
}

// A minimised window of a class with an icon.
HWND IconWindow()
{
    const HWND window = TestWindow("DrawingTestIcon", LoadIcon(HINSTANCE{}, IDI_APPLICATION), WS_OVERLAPPEDWINDOW);
    ShowWindow(window, SW_MINIMIZE);
    return window;
}

TEST(Drawing, TheRubberBandErasesItselfAndTheAntsMarch)
{
    const HWND window = PlainWindow();
    ui::Pump();
    const ui::Screen before = ui::Shot();
    const HDC dc = GetDC(window);
    // The corners are given the wrong way round: left 150, top 90, right 20, bottom 10. The right
    // and bottom edges are exclusive, hence the checks at x = 149 and y = 89. The 130 and 80
    // passed along are the band's width and height.
    const RECT band{150, 90, 20, 10};
    EXPECT_EQ(QIV_MISC_DRAWSELECT(dc, &band, 130, 80), 1);
    ui::Pump();
    const ui::Screen drawn = ui::Shot();
    // The edges are inverted, whatever the order of the corners given (the corners, inverted twice, are not).
    EXPECT_NE(drawn.at(40, 10), before.at(40, 10));
    EXPECT_NE(drawn.at(20, 30), before.at(20, 30));
    EXPECT_NE(drawn.at(149, 30), before.at(149, 30));
    EXPECT_NE(drawn.at(40, 89), before.at(40, 89));
    EXPECT_EQ(drawn.at(60, 50) == before.at(60, 50) && drawn.at(85, 50) == before.at(85, 50) &&
                  drawn.at(70, 47) == before.at(70, 47),
              true)
        << "the inside stays, but for the label";
    QIV_MISC_DRAWSELECT(dc, &band, 130, 80);
    ui::Pump();
    EXPECT_EQ(ui::Shot(), before) << "a second call erases it";
    EXPECT_EQ(QIV_MISC_DRAWSELECT(dc, nullptr, 1, 1), 0);

    // Each call takes the phase that the one before returned. It moves on by 2 and starts over
    // after 6, and without a rectangle the phase comes back unchanged.
    int phase = 0;
    std::vector<int> phases;
    phases.reserve(5);
    for (int i = 0; i < 5; ++i)
        phases.push_back(phase = QIV_MISC_FLASHSELECT(dc, &band, phase));
    EXPECT_EQ(phases, (std::vector<int>{2, 4, 6, 0, 2}));
    EXPECT_EQ(QIV_MISC_FLASHSELECT(dc, nullptr, 5), 5);
    ReleaseDC(window, dc);
    DestroyWindow(window);
}

TEST(Drawing, PeekEscTakesKeyDownsAndDispatchesNothing)
{
    const HWND window = PlainWindow();
    ui::Pump();
    // The 'A' lies in front of the Escape, so the call must remove an unrelated key-down to reach
    // it. The WM_USER message shows that it takes nothing but key-downs, and the second call finds
    // none and answers FALSE.
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    PostMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessage(window, WM_USER, 0, 0);
    EXPECT_EQ(QIV_MISC_PEEKESC(), TRUE);
    MSG msg{};
    EXPECT_FALSE(PeekMessage(&msg, HWND{}, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) << "neither key-down is left";
    EXPECT_TRUE(PeekMessage(&msg, HWND{}, WM_USER, WM_USER, PM_REMOVE)) << "other messages stay";
    EXPECT_EQ(QIV_MISC_PEEKESC(), FALSE);
    DestroyWindow(window);
}

TEST(Drawing, WaitingForEscapePaintsWhatNeedsItAndWaits)
{
    // A window that needs painting paints, its client or its icon, so the wait does wait (and the host's idle
    // step gives the key) rather than take the same paint again and again.
    for (HWND (*make)() : {PlainWindow, IconWindow}) {
        const HWND window = make();
        ui::Pump();
        InvalidateRect(window, nullptr, TRUE);
        // The key press is arranged before the wait begins, because the call below does not return
        // until Escape arrives.
        ui::WhenIdle([] { ui::Press("Esc"); });
        EXPECT_EQ(QIV_MISC_WAITESCPRESS(TRUE), TRUE);
        // An empty update region afterwards shows that the wait loop really painted the window and
        // did not merely skip its paint message.
        RECT update{};
        EXPECT_FALSE(GetUpdateRect(window, &update, FALSE)) << (make == IconWindow ? "the icon" : "the client");
        DestroyWindow(window);
    }
}

TEST(Drawing, TheWaitCursorNests)
{
    const HCURSOR arrow = LoadCursor(HINSTANCE{}, IDC_ARROW), wait = LoadCursor(HINSTANCE{}, IDC_WAIT);
    // SetCursor returns the cursor it replaces, so setting a cursor that should already be there
    // reads the current one without changing it. The checks below use it in that way.
    SetCursor(arrow);
    QIV_MISC_CURSORENDWAIT();
    EXPECT_EQ(SetCursor(arrow), arrow) << "an end without a start changes nothing";
    // The first start returns the cursor it replaced. Two starts need two ends: after one end the
    // wait cursor is still up, and only the second brings the arrow back.
    EXPECT_EQ(QIV_MISC_CURSORWAIT(), arrow);
    QIV_MISC_CURSORWAIT();
    QIV_MISC_CURSORENDWAIT();
    EXPECT_EQ(SetCursor(wait), wait) << "still waiting";
    QIV_MISC_CURSORENDWAIT();
    EXPECT_EQ(SetCursor(arrow), arrow) << "back to the cursor from before";
}

TEST(Drawing, MenuSearchesAndModulePaths)
{
    // Builds three popups with one item each, ids 100 to 102, and a deeper popup with id 300
    // inside the last. Items 102 and 300 both give offset 2, the place in the bar of the popup
    // that contains them.
    const HMENU bar = CreateMenu();
    for (int p = 0; p < 3; ++p) {
        const HMENU popup = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, static_cast<UINT>(100 + p), "Item");
        if (p == 2) {
            const HMENU inner = CreatePopupMenu();
            AppendMenu(inner, MF_STRING, 300, "Deep");
            AppendMenu(popup, MF_POPUP, inner.value(), "More");
        }
        AppendMenu(bar, MF_POPUP, popup.value(), "Popup");
    }
    EXPECT_EQ(QIV_MISC_FINDMENUOFFSET(bar, 102), 2);
    EXPECT_EQ(QIV_MISC_FINDMENUOFFSET(bar, 300), 2) << "nested popups count";
    EXPECT_EQ(QIV_MISC_FINDMENUOFFSET(bar, 999), -1);
    EXPECT_NE(QIV_MISC_ISIDINMENU(bar, 101), 0);
    EXPECT_EQ(QIV_MISC_ISIDINMENU(bar, 999), 0);
    EXPECT_EQ(QIV_MISC_MYFINDMENU(bar, 999), 0xFFFFFFFFu);
    // Destroys the attached popups along with the bar, the nested one included, so they need no
    // calls of their own.
    DestroyMenu(bar);

    // Room for 128 characters and the terminator. The path comes back with its trailing backslash,
    // so a file name can be appended directly.
    char path[129];
    QIV_MISC_GETMODULEPATH(GetModuleHandle("QIVMISC"), path);
    const std::string folder = path;
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_NE(QIV_MISC_FILEEXISTS((folder + "QIVMISC.DLL").c_str()), 0);
    EXPECT_EQ(QIV_MISC_FILEEXISTS((folder + "NOSUCH.DLL").c_str()), 0);
}

} // namespace
