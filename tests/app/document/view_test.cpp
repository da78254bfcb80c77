// Zooming and scrolling a document, with the grid, rulers and double view: what is drawn step by step always
// equals a fresh repaint, and the scroll positions follow the zoom's whole screen pixels.
#include "document_files.h"
#include "editor_fixture.h"
#include "private_home.h"

#include "commands.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using editor::Editor;

DOCVIEWINFO View(HWND doc)
{
    DOCVIEWINFO v{};
    SendMessage(doc, DCM_GETVIEW, 0, reinterpret_cast<LPARAM>(&v));
    return v;
}

void Scroll(HWND doc, UINT bar, WORD code, int thumb = 0)
{
    SendMessage(doc, bar, code, MAKELONG(static_cast<WORD>(thumb), 0));
    SendMessage(doc, bar, SB_ENDSCROLL, 0);
    editor::Settle();
}

// Every window below parent, however deep, is invalidated (all) or drawn until nothing is left to draw.
void InvalidateAll(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        InvalidateRect(child, nullptr, TRUE);
        InvalidateAll(child);
    }
}

void PaintAll(HWND parent)
{
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT pending;
        // A pane draws one band for each paint message.
        for (int band = 0; band < 1000 && GetUpdateRect(child, &pending, FALSE); ++band)
            UpdateWindow(child);
        PaintAll(child);
    }
}

class Views : public Editor, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        Editor::SetUp();
        ui::UseScreen(800, 600, GetParam());
    }
    HWND Open(int width, int height, int bits)
    {
        docfiles::WriteBmp(editor::DriveC() / "view.bmp", docfiles::Pattern(width, height, bits), 150);
        frame_ = editor::Start("C:\\view.bmp");
        std::vector<HWND> docs;
        // A large file loads in strips, letting other tasks run between them.
        for (int round = 0; frame_ && docs.empty() && round < 100; ++round) {
            docs = docfiles::Documents(frame_);
            editor::Settle();
        }
        for (const auto& box : win::testing::TakeMessageBoxes())
            ADD_FAILURE() << "message box: " << box.text;
        return docs.size() == 1 ? docs[0] : HWND{};
    }
    // Everything is drawn again, the editor's task included, and the screen must not change.
    void ExpectFreshRepaint(const char* step)
    {
        editor::Settle();
        PaintAll(frame_);
        const ui::Screen before = ui::Shot();
        RedrawWindow(GetDesktopWindow(), nullptr, HRGN{}, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        InvalidateAll(frame_);
        editor::Settle();
        PaintAll(frame_);
        const ui::Screen after = ui::Shot();
        int differing = 0, fx = -1, fy = -1;
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x)
                if (before.at(x, y) != after.at(x, y) && !differing++) {
                    fx = x;
                    fy = y;
                }
        EXPECT_EQ(differing, 0) << step << ": the first at (" << fx << ", " << fy << ")";
        if (differing)
            ui::SavePng(before, (pictorix_test::PrivateHome() / (std::string(step) + ".png")).string());
    }
    HWND frame_{};
};

TEST_P(Views, ZoomScrollGridRulersAndDoubleViewEqualAFreshRepaint)
{
    const HWND doc = Open(900, 700, 24);
    ASSERT_TRUE(doc);
    EXPECT_EQ(docfiles::Title(doc), "c:\\view.bmp [1:2]")
        << "too large for the client area: the first fitting reduction";
    ExpectFreshRepaint("opened");
    editor::Command(frame_, IDM_ZOOM_BASE + 1);
    ExpectFreshRepaint("1:1");
    Scroll(doc, WM_VSCROLL, SB_LINEDOWN);
    Scroll(doc, WM_HSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(View(doc).yScroll, 8);
    EXPECT_EQ(View(doc).xScroll, 32);
    ExpectFreshRepaint("scrolled at 1:1");
    editor::Command(frame_, IDM_ZOOM_BASE + 4);
    editor::Command(frame_, IDM_GRID);
    Scroll(doc, WM_VSCROLL, SB_LINEDOWN);
    ExpectFreshRepaint("grid at 4:1");
    editor::Command(frame_, IDM_RULER_PIXEL);
    Scroll(doc, WM_HSCROLL, SB_LINEDOWN);
    ExpectFreshRepaint("rulers at 4:1");
    editor::Command(frame_, IDM_DOUBLEVIEW);
    Scroll(doc, WM_HSCROLL, SB_THUMBPOSITION, 100);
    ExpectFreshRepaint("double view at 4:1");
    ui::Wheel(ui::ScreenPoint(doc, {60, 60}), -1); // a scroll without a drag: both panes follow
    ExpectFreshRepaint("wheel in double view at 4:1");
    editor::Command(frame_, IDM_ZOOM_BASE - 3);
    ExpectFreshRepaint("double view at 1:3");
    editor::Command(frame_, IDM_DOUBLEVIEW);
    editor::Command(frame_, IDM_RULER_INCH);
    MoveWindow(doc, 0, 0, 200, 150, TRUE);
    editor::Settle();
    Scroll(doc, WM_HSCROLL, SB_THUMBPOSITION, 10);
    EXPECT_EQ(View(doc).xScroll, 12) << "the next whole screen pixel at 1:3";
    ExpectFreshRepaint("inch rulers at 1:3");
    editor::Command(frame_, IDM_RULER_NONE);
    ExpectFreshRepaint("rulers off");
}

TEST_P(Views, RulersThatGrowTheWindowEqualAFreshRepaint)
{
    const HWND doc = Open(300, 200, 24);
    ASSERT_TRUE(doc);
    editor::Command(frame_, IDM_ZOOM_BASE + 4);
    editor::Command(frame_, IDM_GRID);
    ExpectFreshRepaint("grid");
    editor::Command(frame_, IDM_RULER_PIXEL);
    ExpectFreshRepaint("grown for rulers");
    editor::Command(frame_, IDM_DOUBLEVIEW);
    ExpectFreshRepaint("double view");
    editor::Command(frame_, IDM_RULER_NONE);
    ExpectFreshRepaint("shrunk without rulers");
}

TEST_P(Views, LinesScrollAtTheSmallestReductionBothWays)
{
    const HWND doc = Open(4000, 3000, 8);
    ASSERT_TRUE(doc);
    editor::Command(frame_, IDM_ZOOM_BASE + 1);
    editor::Command(frame_, IDM_ZOOM_BASE - 16);
    ASSERT_EQ(View(doc).nZoom, -16);
    // At 1:16 an image this size still needs bars in an 800 x 600 screen only when the window is small.
    MoveWindow(doc, 0, 0, 120, 100, TRUE);
    editor::Settle();
    ASSERT_TRUE(View(doc).bVBar);
    Scroll(doc, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(View(doc).yScroll, 16);
    Scroll(doc, WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(View(doc).yScroll, 32);
    Scroll(doc, WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(View(doc).yScroll, 16) << "a line up moves too";
    ExpectFreshRepaint("scrolled at 1:16");
}

TEST_P(Views, ATinyImageGetsACaptionWideEnoughForItsButtons)
{
    const HWND doc = Open(26, 12, 8);
    ASSERT_TRUE(doc);
    RECT window, client;
    GetWindowRect(doc, &window);
    GetClientRect(doc, &client);
    EXPECT_GE(window.right - window.left, GetSystemMetrics(SM_CXMIN));
    EXPECT_GE(client.right, 26);
    EXPECT_GE(client.bottom, 12);
    EXPECT_EQ(View(doc).nZoom, 1);
    ExpectFreshRepaint("tiny image");
    ui::KeepShot("tiny");
}

// A ruler's labels are whole or left out: at 1:1 the pixel labels stand every 30 pixels, and in a picture 95
// lines high the label 90 would run past the ruler's end, so only its tick is drawn.
TEST_P(Views, ARulerLabelThatWouldBeCutAtTheEndIsLeftOut)
{
    const HWND doc = Open(195, 95, 24);
    ASSERT_TRUE(doc);
    ASSERT_EQ(View(doc).nZoom, 1);
    editor::Command(frame_, IDM_RULER_PIXEL);
    editor::Settle();
    PaintAll(frame_);
    const ui::Screen s = ui::Shot();
    // Columns 0 .. 9 of the vertical ruler hold label ink only (the ticks start at 10); rows 21 + p.
    const auto inkRows = [&](int from, int to) {
        int n = 0;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < 10; ++x) {
                const POINT at = ui::ScreenPoint(doc, {x, 21 + y});
                n += s.at(at.x, at.y) == 0x000000u;
            }
        return n;
    };
    EXPECT_GT(inkRows(62, 74), 0) << "the label 60 is shown";
    EXPECT_EQ(inkRows(90, 95), 0) << "the label 90 is shown cut";
}

HWND VisiblePane(HWND doc)
{
    for (int id : {PANE1_ID, PANE2_ID})
        if (const HWND pane = GetDlgItem(doc, id); pane && IsWindowVisible(pane))
            return pane;
    return {};
}

// The pane's pixels on the screen.
std::vector<std::uint32_t> PanePixels(HWND pane)
{
    const ui::Screen s = ui::Shot();
    RECT r{};
    GetClientRect(pane, &r);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
            const POINT at = ui::ScreenPoint(pane, {x, y});
            pixels.push_back(s.at(at.x, at.y));
        }
    return pixels;
}

// An image in a temporary file, drawn in bands: short of memory its view is still drawn whole, in smaller
// batches; with room for not one of its lines the user is told once, although the message box serves the
// pane's paint messages while it waits, and the view is left white; with memory again it is drawn whole.
TEST_P(Views, AViewThatMemoryRunsShortForTellsOnceAndIsLeftPlain)
{
    docfiles::WriteBmp(editor::DriveC() / "short.bmp", docfiles::Pattern(1500, 400, 24));
    frame_ = editor::Start();
    ASSERT_TRUE(frame_);
    // Room for little beyond what the editor holds: the image goes into a temporary file.
    win::testing::LeaveMemoryRoom(0x50000);
    static char name[] = "C:\\short.bmp";
    PostMessage(frame_, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
    std::vector<HWND> docs;
    for (int round = 0; docs.empty() && round < 100; ++round) {
        editor::Settle();
        docs = docfiles::Documents(frame_);
    }
    ASSERT_EQ(docs.size(), 1u);
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(docfiles::DocImage(docs[0]), &h);
    ASSERT_EQ(HIWORD(h.mhBits), MMS_KIND_FILE);
    const HWND pane = VisiblePane(docs[0]);
    ASSERT_TRUE(pane);
    const auto repaint = [&] {
        InvalidateRect(pane, nullptr, FALSE);
        PaintAll(frame_);
    };
    win::testing::TakeMessageBoxes();
    repaint();
    const std::vector<std::uint32_t> whole = PanePixels(pane);
    ASSERT_NE(std::count(whole.begin(), whole.end(), 0xFFFFFFu), static_cast<std::ptrdiff_t>(whole.size()));
    for (const auto& box : win::testing::TakeMessageBoxes())
        ADD_FAILURE() << "message box: " << box.text;

    // Room for a band's picture, not for a piece of the image's lines.
    std::vector<std::string> told;
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord& box) {
        told.push_back(box.text);
        if (told.size() < 5)
            UpdateWindow(pane);
        return IDOK;
    });
    win::testing::LeaveMemoryRoom(40000);
    repaint();
    win::testing::SetMemoryBudget(0);
    win::testing::SetMessageBoxAnswerer(nullptr);
    EXPECT_EQ(told, std::vector<std::string>{"Out of memory !"});
    win::testing::TakeMessageBoxes();
    const std::vector<std::uint32_t> plain = PanePixels(pane);
    EXPECT_EQ(std::count(plain.begin(), plain.end(), 0xFFFFFFu), static_cast<std::ptrdiff_t>(plain.size()));

    repaint();
    EXPECT_EQ(PanePixels(pane), whole);
    for (const auto& box : win::testing::TakeMessageBoxes())
        ADD_FAILURE() << "message box: " << box.text;
}

// The picture alone on a white screen, centred, framed in black and drawn as the document's pane draws it at 1:1,
// until Esc gives the windows back.
TEST_P(Views, ViewPictureShowsTheImageAloneUntilEsc)
{
    const HWND doc = Open(300, 200, 24);
    ASSERT_TRUE(doc);
    const HWND pane = VisiblePane(doc);
    ASSERT_TRUE(pane);
    const std::vector<std::uint32_t> inPane = PanePixels(pane);
    RECT shownInPane{};
    GetClientRect(pane, &shownInPane);
    ASSERT_EQ(shownInPane.right, 300);
    ASSERT_GE(shownInPane.bottom, 100);
    const ui::Screen windows = ui::Shot();

    editor::Command(frame_, IDM_VIEWPICTURE);
    const ui::Screen shown = ui::Shot();
    const int left = (800 - 300) / 2, top = (600 - 200) / 2;
    for (const POINT white : {POINT{0, 0}, POINT{700, 300}, POINT{799, 599}, POINT{left - 2, top}})
        EXPECT_EQ(shown.at(white.x, white.y), 0xFFFFFFu) << white.x << ", " << white.y;
    for (const POINT frame : {POINT{left - 1, top + 50}, POINT{left + 300, top + 50}, POINT{left + 150, top + 200}})
        EXPECT_EQ(shown.at(frame.x, frame.y), 0x000000u) << frame.x << ", " << frame.y;
    int differing = 0;
    for (int y = 0; y < shownInPane.bottom; ++y)
        for (int x = 0; x < 300; ++x)
            differing += shown.at(left + x, top + y) != inPane[static_cast<std::size_t>(y) * 300 + x];
    EXPECT_EQ(differing, 0);

    ui::Press("Esc");
    editor::Settle();
    EXPECT_EQ(ui::Shot(), windows);
}

INSTANTIATE_TEST_SUITE_P(Depths, Views, testing::Values(24, 8),
                         [](const auto& info) { return std::to_string(info.param) + "bits"; });

} // namespace
