// Painting: update regions, erasing, window contexts and scrolling, checked on the screen's pixels.
#include "desktop.h"

#include <win/gdi.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

LRESULT Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Register(const char* name, int color)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &Plain;
    wc.hbrBackground = HBRUSH(static_cast<WORD>(color + 1));
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

TEST(Paint, UncoveredPartsOfASiblingAreErased)
{
    ui::UseScreen(320, 240, 24);
    Register("gray", COLOR_APPWORKSPACE);
    Register("white", COLOR_WINDOW);
    HWND parent =
        CreateWindow("gray", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 320, 240, {}, {}, {}, nullptr);
    HWND under = CreateWindow("white", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 10, 10, 100, 100,
                              parent, HMENU(WORD(1)), {}, nullptr);
    HWND over = CreateWindow("gray", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 50, 50, 100, 100, parent,
                             HMENU(WORD(2)), {}, nullptr);
    SetWindowPos(over, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ui::Pump();
    EXPECT_EQ(ui::Shot().at(80, 80), 0x808080u);
    MoveWindow(under, 10, 10, 200, 200, TRUE);
    MoveWindow(over, 200, 150, 100, 80, TRUE);
    ui::Pump();
    EXPECT_EQ(ui::Shot().at(80, 80), 0xFFFFFFu);
    EXPECT_EQ(ui::Shot().at(150, 150), 0xFFFFFFu);
    EXPECT_EQ(ui::Shot().at(250, 50), 0x808080u);
    std::string why;
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
}

TEST(Paint, RearrangedOverlappingChildrenAreRepaintedWhole)
{
    ui::UseScreen(400, 300, 24);
    Register("gray", COLOR_APPWORKSPACE);
    Register("white", COLOR_WINDOW);
    HWND parent =
        CreateWindow("gray", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, {}, {}, {}, nullptr);
    HWND kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = CreateWindow("white", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME,
                               i * 22, i * 22, 300, 220, parent, HMENU(WORD(i + 1)), {}, nullptr);
        SetWindowPos(kids[i], HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
    ui::Pump();
    for (int i = 0; i < 3; ++i)
        SetWindowPos(kids[i], {}, 0, i * 100, 400, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    ui::Pump();
    ui::Screen s = ui::Shot();
    for (int i = 0; i < 3; ++i) {
        RECT c;
        GetClientRect(kids[i], &c);
        POINT corner = ui::ScreenPoint(kids[i], {c.right - 2, c.bottom - 2});
        POINT start = ui::ScreenPoint(kids[i], {1, 1});
        EXPECT_EQ(s.at(corner.x, corner.y), 0xFFFFFFu) << i;
        EXPECT_EQ(s.at(start.x, start.y), 0xFFFFFFu) << i;
    }
}

TEST(Paint, AnUpdateRegionOfSeveralPartsIsErasedWhole)
{
    ui::UseScreen(320, 240, 24);
    Register("white", COLOR_WINDOW);
    HWND w = CreateWindow("white", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, {}, {}, {}, nullptr);
    ui::Pump();
    HDC dc = GetDC(w);
    RECT all{0, 0, 320, 240};
    FillRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH).value()));
    ReleaseDC(w, dc);
    RECT a{10, 10, 60, 60}, b{100, 120, 200, 200}, c{30, 30, 150, 140};
    InvalidateRect(w, &a, TRUE);
    InvalidateRect(w, &b, TRUE);
    InvalidateRect(w, &c, TRUE);
    ui::Pump();
    ui::Screen s = ui::Shot();
    for (POINT p : {POINT{15, 15}, POINT{110, 190}, POINT{140, 130}, POINT{59, 59}})
        EXPECT_EQ(s.at(p.x, p.y), 0xFFFFFFu) << p.x << "," << p.y;
    for (POINT p : {POINT{5, 5}, POINT{250, 100}, POINT{150, 10}, POINT{170, 110}})
        EXPECT_EQ(s.at(p.x, p.y), 0x000000u) << p.x << "," << p.y;
}

} // namespace

// A dialog lists its group box before the controls inside it: the box lies on top in the z-order, and the
// controls without WS_CLIPSIBLINGS still show above its face.
TEST(Paint, ControlsCreatedAfterAnOverlappingSiblingShowAboveIt)
{
    ui::UseScreen(320, 240, 24);
    Register("gray", COLOR_APPWORKSPACE);
    Register("white", COLOR_WINDOW);
    HWND dialog = CreateWindow("gray", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, {}, {}, {}, nullptr);
    HWND group =
        CreateWindow("white", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 150, dialog, HMENU(WORD(1)), {}, nullptr);
    HWND inside = CreateWindow("gray", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 40, 40, 80, 30, dialog, HMENU(WORD(2)),
                               {}, nullptr);
    Register("black", COLOR_WINDOWTEXT);
    HWND clipped = CreateWindow("black", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 180, 130, 60, 60, dialog,
                                HMENU(WORD(3)), {}, nullptr);
    ui::Pump();
    ui::Screen s = ui::Shot();
    EXPECT_EQ(s.at(60, 55), 0x808080u) << "the later sibling shows";
    EXPECT_EQ(s.at(40, 40), 0x000000u) << "with its border";
    EXPECT_EQ(s.at(20, 20), 0xFFFFFFu) << "the box shows around it";
    EXPECT_EQ(s.at(190, 140), 0xFFFFFFu) << "a sibling with WS_CLIPSIBLINGS stays beneath";
    EXPECT_EQ(s.at(230, 180), 0x000000u) << "and shows beside the box";

    // Repainting the box alone repaints what lies on it, and moving and closing keep the screen whole.
    InvalidateRect(group, nullptr, TRUE);
    ui::Pump();
    EXPECT_EQ(ui::Shot().at(60, 55), 0x808080u);
    std::string why;
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    MoveWindow(inside, 100, 20, 80, 30, TRUE);
    MoveWindow(group, 20, 30, 180, 150, TRUE);
    ui::Pump();
    EXPECT_EQ(ui::Shot().at(140, 35), 0x808080u);
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    DestroyWindow(clipped);
    ui::Pump();
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    DestroyWindow(dialog);
}

TEST(Paint, ChildrenPaintedBeforeTheirParentArePaintedAgainAfterIt)
{
    ui::UseScreen(320, 240, 24);
    Register("gray", COLOR_APPWORKSPACE);
    Register("white", COLOR_WINDOW);
    HWND parent = CreateWindow("gray", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, {}, {}, {}, nullptr);
    HWND child =
        CreateWindow("white", "", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, parent, HMENU(WORD(1)), {}, nullptr);
    ui::Pump();
    ASSERT_EQ(ui::Shot().at(100, 100), 0xFFFFFFu);
    InvalidateRect(parent, nullptr, TRUE);
    UpdateWindow(child); // the child paints first; its parent then erases over it
    ui::Pump();
    EXPECT_EQ(ui::Shot().at(100, 100), 0xFFFFFFu);
    std::string why;
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(&why)) << why;
    DestroyWindow(parent);
}

namespace {

// Scrolling moves every pixel of the client that stays inside it, also those that come from the part that
// scrolls out of the uncovered strip's way, and only the strip is painted again.
TEST(Paint, ScrollWindowMovesEveryRemainingRow)
{
    ui::UseScreen(320, 240, 24);
    Register("white", COLOR_WINDOW);
    HWND w = CreateWindow("white", "", WS_POPUP | WS_VISIBLE, 20, 30, 100, 60, {}, {}, {}, nullptr);
    ui::Pump();
    HDC dc = GetDC(w);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            SetPixel(dc, x, y, RGB(x * 2, y * 4, 7));
    ReleaseDC(w, dc);
    ScrollWindow(w, -3, -8, nullptr, nullptr);
    const ui::Screen s = ui::Shot();
    for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 97; ++x)
            ASSERT_EQ(s.at(20 + x, 30 + y), static_cast<std::uint32_t>((x + 3) * 2 << 16 | (y + 8) * 4 << 8 | 7))
                << x << "," << y;
    ui::Pump();
    EXPECT_EQ(ui::Shot().at(20 + 50, 30 + 55), 0xFFFFFFu);
    EXPECT_EQ(ui::Shot().at(20 + 98, 30 + 10), 0xFFFFFFu);
    DestroyWindow(w);
}

} // namespace

namespace {

// The caption's text area of a window: the bar's rows between its boxes; each column tells whether any of its
// pixels is ink.
struct CaptionText {
    std::vector<std::uint32_t> pixels;
    std::vector<bool> ink;
};

std::uint32_t Rgb(int index)
{
    const COLORREF c = GetSysColor(index);
    return (std::uint32_t(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// A document-like window titled with a long path to photo-a.bmp, inside a parent that fills the screen.
HWND PathTitledChild(HWND& parent, const std::string& folders)
{
    ui::UseScreen(320, 240, 24);
    Register("white", COLOR_WINDOW);
    parent = CreateWindow("white", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 320, 240, {}, {}, {}, nullptr);
    return CreateWindow("white", (folders + "photo-a.bmp [1:1]").c_str(),
                        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_OVERLAPPEDWINDOW, 20, 20, 240, 120, parent,
                        HMENU(WORD(1)), {}, nullptr);
}

CaptionText ReadCaption(HWND hwnd)
{
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    const ui::Screen s = ui::Shot();
    const int mid = (rc.left + rc.right) / 2;
    int top = rc.top;
    while (top < rc.bottom && s.at(mid, top) != Rgb(COLOR_ACTIVECAPTION) &&
           s.at(mid, top) != Rgb(COLOR_INACTIVECAPTION))
        ++top;
    CaptionText t;
    if (top == rc.bottom)
        return t;
    const std::uint32_t bar = s.at(mid, top);
    // The bar's top row lies above the text; from the middle it runs to the boxes at either end.
    int left = mid, right = mid;
    while (left > rc.left && s.at(left - 1, top) == bar)
        --left;
    while (right + 1 < rc.right && s.at(right + 1, top) == bar)
        ++right;
    const int rows = GetSystemMetrics(SM_CYCAPTION) - 2;
    for (int x = left; x <= right; ++x) {
        bool any = false;
        for (int y = top; y < top + rows; ++y) {
            t.pixels.push_back(s.at(x, y));
            any = any || s.at(x, y) != bar;
        }
        t.ink.push_back(any);
    }
    return t;
}

} // namespace

// A title that is a long path keeps its end, the file name, whole: nothing is cut at either end of the bar,
// and titles that differ only in the file name look different.
TEST(Paint, ACaptionTooLongForItsBarKeepsItsEnd)
{
    const std::string folders = "c:\\pictures\\holiday\\the long way round\\day one\\";
    HWND parent{};
    HWND w = PathTitledChild(parent, folders);
    ui::Pump();
    const CaptionText a = ReadCaption(w);
    ASSERT_GT(a.ink.size(), 8u);
    EXPECT_NE(std::count(a.ink.begin(), a.ink.end(), true), 0);
    EXPECT_FALSE(a.ink[0] || a.ink[1]) << "the text runs into the bar's left end";
    EXPECT_FALSE(a.ink[a.ink.size() - 1] || a.ink[a.ink.size() - 2]) << "the text runs into the bar's right end";
    SetWindowText(w, (folders + "photo-b.bmp [1:1]").c_str());
    ui::Pump();
    EXPECT_NE(ReadCaption(w).pixels, a.pixels) << "the file name is not shown";
    DestroyWindow(parent);
}

// The title under a minimised window's icon is a caption too: a long path shows its end, the file name.
TEST(Paint, AnIconTitleTooLongForItsLinesKeepsItsEnd)
{
    HWND parent{};
    const std::string folders = "c:\\pictures\\holiday pictures of the second week\\";
    HWND w = PathTitledChild(parent, folders);
    ShowWindow(w, SW_MINIMIZE);
    ui::Pump();
    ASSERT_TRUE(IsIconic(w));
    const ui::Screen a = ui::Shot();
    SetWindowText(w, (folders + "photo-b.bmp [1:1]").c_str());
    ui::Pump();
    EXPECT_NE(ui::Shot(), a) << "the file name is not shown";
    DestroyWindow(parent);
}

// A window narrower than its caption's boxes leaves its text no room: an empty title and a short one are drawn
// as nothing and as an ellipsis at most, and the window paints.
TEST(Paint, ACaptionWithoutRoomForItsTextStillPaints)
{
    HWND parent{};
    HWND w = PathTitledChild(parent, "");
    for (const char* title : {"", "x", "photo.bmp"}) {
        SCOPED_TRACE(title);
        SetWindowText(w, title);
        MoveWindow(w, 20, 20, 3 * GetSystemMetrics(SM_CXSIZE) - 4, 80, TRUE);
        ui::Pump();
        EXPECT_EQ(GetUpdateRect(w, nullptr, FALSE), FALSE) << "the window was left unpainted";
    }
    DestroyWindow(parent);
}

// The brush of a system colour that a window gets for its scroll bar belongs to the window manager: deleting it
// is refused, a changed colour brings a new brush, and neither counts as held.
TEST(Paint, SystemColourBrushesAreTheWindowManagersOwn)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "sysbrush";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND w = CreateWindow("sysbrush", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
    ASSERT_TRUE(w);
    const HDC dc = GetDC(w);
    const auto scrollBarBrush = [&] {
        return HBRUSH(static_cast<WORD>(DefWindowProc(w, WM_CTLCOLOR, dc.value(), MAKELPARAM(0, CTLCOLOR_SCROLLBAR))));
    };
    const unsigned held = win::testing::CountObjects().gdiObjects;
    const HBRUSH first = scrollBarBrush();
    ASSERT_TRUE(first);
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_EQ(scrollBarBrush(), first);
    const int index = COLOR_SCROLLBAR;
    const COLORREF colour = GetSysColor(index);
    const COLORREF other = RGB(1, 2, 3);
    SetSysColors(1, &index, &other);
    LOGBRUSH log{};
    GetObject(scrollBarBrush(), sizeof log, &log);
    EXPECT_EQ(log.lbColor, other);
    SetSysColors(1, &index, &colour);
    EXPECT_EQ(win::testing::CountObjects().gdiObjects, held);
    ReleaseDC(w, dc);
    DestroyWindow(w);
}

// Every way to a window's context: none for a dead window, the desktop's for no window, the window context
// starting at the frame, and GetDCEx's region (in screen coordinates) limiting what its context draws.
TEST(Paint, WindowContextsOfEveryKind)
{
    ui::UseScreen(320, 240, 24);
    Register("contexts", COLOR_WINDOW);
    const HWND w = CreateWindow("contexts", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 20, 20, 40, 30, {}, {}, {}, nullptr);
    const HWND dead = CreateWindow("contexts", "", WS_POPUP, 0, 0, 5, 5, {}, {}, {}, nullptr);
    ASSERT_TRUE(w && dead);
    DestroyWindow(dead);
    ui::Pump();
    EXPECT_FALSE(GetDC(dead));
    EXPECT_FALSE(GetWindowDC(dead));
    EXPECT_FALSE(GetDCEx(dead, {}, 0));
    for (const HDC dc : {GetDC({}), GetWindowDC({}), GetDCEx({}, {}, 0)}) {
        EXPECT_EQ(WindowFromDC(dc), GetDesktopWindow());
        ReleaseDC({}, dc);
    }

    // The screen's context draws over the windows; the desktop window's leaves them out.
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255)), green = CreateSolidBrush(RGB(0, 255, 0));
    const RECT screen{0, 0, 320, 240};
    HDC whole = GetDC(GetDesktopWindow());
    FillRect(whole, &screen, blue);
    ReleaseDC(GetDesktopWindow(), whole);
    EXPECT_NE(ui::Shot().at(40, 35), 0x0000FFu) << "the desktop window's context drew over a window";
    whole = GetDC({});
    FillRect(whole, &screen, green);
    ReleaseDC({}, whole);
    EXPECT_EQ(ui::Shot().at(40, 35), 0x00FF00u) << "the screen's context left a window out";
    DeleteObject(blue);
    DeleteObject(green);
    InvalidateRect({}, nullptr, TRUE);
    ui::Pump();

    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const RECT corner{0, 0, 1, 1}, all{0, 0, 40, 30};
    HDC dc = GetWindowDC(w);
    FillRect(dc, &corner, red);
    ReleaseDC(w, dc);
    const HRGN part = CreateRectRgn(26, 26, 36, 31);
    dc = GetDCEx(w, part, DCX_INTERSECTRGN);
    FillRect(dc, &all, red);
    ReleaseDC(w, dc);
    const ui::Screen s = ui::Shot();
    EXPECT_EQ(s.at(20, 20), 0xFF0000u);
    for (int y = 21; y < 49; ++y)
        for (int x = 21; x < 59; ++x)
            ASSERT_EQ(s.at(x, y) == 0xFF0000u, x >= 26 && x < 36 && y >= 26 && y < 31) << x << "," << y;
    DeleteObject(part);
    DeleteObject(red);
    DestroyWindow(w);
}

namespace {

// A window destroyed in the middle of its paint takes its own context with it, and the paint's region too.
TEST(Paint, AnOwnContextGoesWithItsWindowInTheMiddleOfAPaint)
{
    WNDCLASS wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = &Plain;
    wc.lpszClassName = "own context";
    ASSERT_TRUE(RegisterClass(&wc));
    const auto before = win::testing::CountObjects();
    const HWND w = CreateWindow("own context", "", WS_POPUP | WS_VISIBLE, 10, 10, 30, 20, {}, {}, {}, nullptr);
    ASSERT_TRUE(w);
    ReleaseDC(w, GetDC(w));
    PAINTSTRUCT ps{};
    ASSERT_TRUE(BeginPaint(w, &ps));
    DestroyWindow(w);
    const auto after = win::testing::CountObjects();
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    EXPECT_EQ(after.deviceContexts, before.deviceContexts);
}

// A monochrome screen's system colours are black and white, text opposite its surface, so that no surface of
// the system's colours is a mix of dots; a colour set by SetSysColors holds there too.
TEST(Paint, AMonochromeScreenHasABlackAndWhiteScheme)
{
    ui::UseScreen(320, 240, 1);
    for (int index = 0; index <= COLOR_ENDCOLORS; ++index)
        EXPECT_TRUE(index == COLOR_GRAYTEXT || Rgb(index) == 0u || Rgb(index) == 0xFFFFFFu) << index;
    for (const auto& [text, surface] :
         {std::pair{COLOR_CAPTIONTEXT, COLOR_ACTIVECAPTION},
          std::pair{COLOR_INACTIVECAPTIONTEXT, COLOR_INACTIVECAPTION}, std::pair{COLOR_MENUTEXT, COLOR_MENU},
          std::pair{COLOR_WINDOWTEXT, COLOR_WINDOW}, std::pair{COLOR_HIGHLIGHTTEXT, COLOR_HIGHLIGHT},
          std::pair{COLOR_BTNTEXT, COLOR_BTNFACE}, std::pair{COLOR_BTNSHADOW, COLOR_BTNFACE}})
        EXPECT_NE(Rgb(text), Rgb(surface)) << text;
    Register("workspace", COLOR_APPWORKSPACE);
    HWND w = CreateWindow("workspace", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, {}, {}, {}, nullptr);
    ui::Pump();
    const ui::Screen mono = ui::Shot();
    EXPECT_TRUE(std::all_of(mono.pixels.begin(), mono.pixels.end(), [](std::uint32_t p) { return p == 0xFFFFFFu; }));
    DestroyWindow(w);
    const int index = COLOR_HIGHLIGHT;
    const COLORREF navy = RGB(0, 0, 128);
    SetSysColors(1, &index, &navy);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), navy);
    ui::UseScreen(320, 240, 24);
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), navy);
    EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), RGB(128, 128, 128)) << "a colour screen keeps the gray scheme";
}

} // namespace
