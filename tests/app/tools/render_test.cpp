// Shapes, stamps, runs and probe readings written into images: against the same shape drawn at once by GDI, the
// selection cut, the floating piece, the colour at each depth and a refused undo.
#include "floatsel.h"
#include "render.h"
#include "run_list.h"
#include "tool_fixture.h"
#include "tools.h"

#include "qivmms_guards.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <array>

using namespace tooltest;

namespace {

// The pixels of a shape drawn at once into one monochrome bitmap of the image's size.
std::vector<bool> Reference(int w, int h, const std::function<void(HDC)>& draw)
{
    // Draws the shape in white on black and reports which pixels are no longer black. The callback
    // has to draw in white, as black leaves no mark.
    const HDC dc = CreateCompatibleDC(HDC{});
    const HBITMAP bmp = CreateBitmap(w, h, 1, 1, nullptr);
    const HGDIOBJ old = SelectObject(dc, bmp);
    // A bitmap created without bits has undefined contents, so it is cleared first.
    PatBlt(dc, 0, 0, w, h, BLACKNESS);
    draw(dc);
    std::vector<bool> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<std::size_t>(y) * w + x] = GetPixel(dc, x, y) != RGB(0, 0, 0);
    // A bitmap cannot be deleted properly while it is selected into a device context, so the old
    // one goes back first.
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    return out;
}

// Tool options, palette and the document log are globals shared by the tests, so SetUp resets
// them. A test opens its image with Open, sets its options, draws, and then compares pixels and
// the log.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log() = DocumentLog{};
        toolState = TOOLSTATE{};
        toolState.wTool = TOOL_ELLIPSE;
        palState.bForeIndex = 7;
        // Red is the low byte of a COLORREF, so this colour reads back from a 24-bit image as
        // 0x996633.
        palState.crFore = 0x02336699;
        palState.bBackIndex = 2;
        palState.crBack = 0x02010203;
    }
    // Fills the image with a checkerboard of 0 and 1. Both values differ from the foreground index
    // 7 and from 0x996633, so a painted pixel is told from an untouched one at 8 and 24 bits.
    void Open(int bits, int w, int h)
    {
        image_ = mms::OwnedImage(MakeImage(bits, w, h, [](int x, int y) { return DWORD((x + y) % 2); }));
        doc_.emplace(w, h);
        doc_->setImage(image_.get());
    }
    void TearDown() override
    {
        // A test may stop before it has opened a document, and a piece may still float when it
        // ends.
        if (doc_)
            if (const HGLOBAL f{GetWindowWord(doc_->hwnd(), DOCWW_FLOAT)})
                FreeFloatRecord(f);
    }
    std::optional<Document> doc_;
    mms::OwnedImage image_;
};

TEST_F(RenderTest, AWideLineSavesUndoForItsGrownBoxAndPaintsTheForegroundOnly)
{
    Open(24, 60, 40);
    toolState.wTool = TOOL_LINE;
    toolState.nLineWidth = 3;
    const Pixels before = Read(image_.get());
    // The line's box grows by the width of 3 on each side: 10 - 3 = 7 and 20 + 3 = 23, the undo
    // rectangle expected below.
    const RECT line{10, 10, 20, 20};
    ASSERT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &line, nullptr, SHAPE_LINE, RTS_FINAL), 1);
    ASSERT_EQ(Log().undoRects.size(), 1u);
    const RECT u = Log().undoRects[0];
    EXPECT_EQ(u.left, 7);
    EXPECT_EQ(u.top, 7);
    EXPECT_EQ(u.right, 23);
    EXPECT_EQ(u.bottom, 23);
    EXPECT_EQ(Log().undoLabels[0], UL_TOOL_BASE + TOOL_LINE);
    const Pixels after = Read(image_.get());
    int painted = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (after[y * 60 + x] != before[y * 60 + x]) {
                ++painted;
                // Besides holding the right colour, a changed pixel must lie inside the saved
                // rectangle, or undo could not bring it back.
                ASSERT_EQ(after[y * 60 + x], 0x996633u);
                ASSERT_TRUE(x >= 7 && x < 23 && y >= 7 && y < 23);
            }
    // A line one pixel wide would paint about 10 pixels here, so more than 20 shows that the width
    // was used.
    EXPECT_GT(painted, 20);
}

TEST_F(RenderTest, AShapeDrawnInBandsEqualsOneDrawnAtOnce)
{
    // 700 pixels wide: bands of 22 rows cut the ellipse many times.
    Open(8, 720, 200);
    // The first field asks for a filled shape and the second is the line width, matching the
    // reference below: a pen of 5 with a white brush here, a pen of 4 with no brush for the
    // rectangle.
    toolState.dsEllipse = DRAWSHAPEOPT{1, 5, 0, 0, 0};
    toolState.dsRect = DRAWSHAPEOPT{0, 4, 0, 0, 0};
    const RECT ellipse{8, 5, 708, 190};
    ASSERT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &ellipse, nullptr, SHAPE_ELLIPSE, RTS_FINAL), 1);
    const RECT rect{30, 20, 600, 150};
    ASSERT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &rect, nullptr, SHAPE_RECT, RTS_FINAL), 1);
    // Both shapes go into one mask, since both are painted in the same foreground and where they
    // overlap makes no difference.
    const std::vector<bool> ref = Reference(720, 200, [](HDC dc) {
        const HPEN thick = CreatePen(PS_SOLID, 5, RGB(255, 255, 255));
        SelectObject(dc, thick);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, 8, 5, 708, 190);
        const HPEN four = CreatePen(PS_SOLID, 4, RGB(255, 255, 255));
        SelectObject(dc, four);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 30, 20, 600, 150);
        // Selecting a stock pen releases the last created one, so that both can be deleted.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        DeleteObject(thick);
        DeleteObject(four);
    });
    const Pixels p = Read(image_.get());
    // The whole image is compared, so a gap or a doubled row where two bands meet would show, as
    // would paint outside the shapes.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 720; ++x)
            ASSERT_EQ(p[y * 720 + x], ref[y * 720 + x] ? 7u : DWORD((x + y) % 2)) << x << "," << y;
}

TEST_F(RenderTest, TheSelectionCutsWhatIsDrawn)
{
    Open(8, 50, 40);
    // A disc of radius about 12 around (25, 20), wholly inside the 50 x 40 image.
    doc_->selectWhere([](int x, int y) { return (x - 25) * (x - 25) + (y - 20) * (y - 20) < 150; });
    toolState.dsRect = DRAWSHAPEOPT{1, 1, 0, 0, 0};
    // The filled rectangle passes the image on all sides, so the selection alone decides which
    // pixels are painted.
    const RECT all{-5, -5, 60, 60};
    ASSERT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &all, nullptr, SHAPE_RECT, RTS_FINAL), 1);
    const Pixels p = Read(image_.get());
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(p[y * 50 + x], doc_->selected(x, y) ? 7u : DWORD((x + y) % 2)) << x << "," << y;
    // The undo covers the selection's bounds only.
    RECT bounds{};
    QIV_SEL_GETSELECTIONRECT(doc_->selection(), &bounds);
    // The rectangle drawn is far larger than the disc, so bounds equal to the selection's show
    // that the undo area was cut as well.
    EXPECT_EQ(Log().undoRects[0].left, bounds.left);
    EXPECT_EQ(Log().undoRects[0].bottom, bounds.bottom);
}

// With the selection's masks in temporary files and no memory to read one back, a shape drawn through it fails
// once and takes back what it wrote, instead of leaving the selected rows undrawn; with memory it is drawn.
TEST_F(RenderTest, AShapeThroughASelectionThatCannotBeReadFailsOnce)
{
    Open(8, 50, 40);
    // Little room: the selection's masks go to temporary files. Bands far enough apart are a tile each.
    win::testing::LeaveMemoryRoom(0x50000);
    // Rows 0 to 5, 12 to 17, 24 to 29 and 36 to 39 are selected: four separate bands.
    doc_->selectWhere([](int, int y) { return y % 12 < 6; });
    win::testing::SetMemoryBudget(0);
    toolState.dsRect = DRAWSHAPEOPT{1, 1, 0, 0, 0};
    const RECT all{-5, -5, 60, 60};
    // The pass without memory runs first, so the second also shows that the failure left the
    // selection usable.
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room);
        // The selection lets go of the mask it holds when its document is left.
        QIV_SEL_QIVSELECTIONPROC(doc_->hwnd(), doc_->pane(), WM_MDIACTIVATE, 0, 0);
        // Left and then entered again: the selection is active for the drawing but has to read its
        // mask back from the file.
        QIV_SEL_QIVSELECTIONPROC(doc_->hwnd(), doc_->pane(), WM_MDIACTIVATE, 1, 0);
        // Drops any message and cancel count left from before, so that the numbers below belong to
        // this drawing alone.
        win::testing::TakeMessageBoxes();
        Log().cancels = 0;
        win::testing::LeaveMemoryRoom(room ? 0x100000 : 0);
        const int drawn = RenderToolShape(doc_->hwnd(), HDC{}, 1, &all, nullptr, SHAPE_RECT, RTS_FINAL);
        // The limit ends before the messages and pixels are collected, so that the checks do not
        // run short of memory themselves.
        win::testing::SetMemoryBudget(0);
        const std::size_t boxes = win::testing::TakeMessageBoxes().size();
        if (!room) {
            // -1 means failure, as with a refused undo; 0 is kept for a shape that had nothing to
            // draw.
            EXPECT_EQ(drawn, -1);
            EXPECT_EQ(boxes, 1u);
            EXPECT_EQ(Log().cancels, 1) << "what was written goes back";
            continue;
        }
        ASSERT_EQ(drawn, 1);
        EXPECT_EQ(boxes, 0u);
        const Pixels p = Read(image_.get());
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(p[y * 50 + x], y % 12 < 6 ? 7u : DWORD((x + y) % 2)) << x << "," << y;
    }
}

TEST_F(RenderTest, DrawingWhileAPieceFloatsWritesThePiece)
{
    Open(24, 50, 40);
    doc_->selectRect(RECT{10, 10, 30, 25});
    ASSERT_TRUE(LiftFloatSelection(doc_->hwnd(), HGLOBAL{}));
    const Pixels doc = Read(image_.get());
    FLOATSEL r{};
    GetFloatRecord(doc_->hwnd(), &r);
    toolState.dsRect = DRAWSHAPEOPT{1, 1, 0, 0, 0};
    // The rectangle covers the document as well as the piece, so drawing that went to the wrong
    // image would show in it.
    const RECT all{0, 0, 50, 40};
    ASSERT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &all, nullptr, SHAPE_RECT, RTS_FINAL), 1);
    EXPECT_EQ(Read(image_.get()), doc);
    // The handle was read before the drawing, so the piece's image was painted in place and not
    // replaced.
    for (DWORD v : Read(r.hImage))
        ASSERT_EQ(v, 0x996633u);
}

TEST_F(RenderTest, ColoursAtEachDepthAndTheEraser)
{
    Open(1, 40, 20);
    palState.bForeIndex = 0; // a stroke with index 0 clears bits
    HBITMAP pen{};
    {
        // The bitmap is made from the screen's context, because one made from a fresh memory
        // context would be monochrome.
        const HDC screen = GetDC(HWND{});
        pen = CreateCompatibleBitmap(screen, 32, 32);
        ReleaseDC(HWND{}, screen);
        const HDC dc = CreateCompatibleDC(HDC{});
        const HGDIOBJ old = SelectObject(dc, pen);
        PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
        PatBlt(dc, 12, 12, 8, 8, WHITENESS); // 12..19: around the centre 16
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    // The pattern's centre (16, 16) lands on the given point, so its white square from 12 to 19
    // covers 10 + 12 - 16 = 6 up to 13 in both directions.
    ASSERT_EQ(StampPattern(doc_->hwnd(), POINT{10, 10}, pen, STAMP_PEN), 1);
    Pixels p = Read(image_.get());
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in = x >= 6 && x < 14 && y >= 6 && y < 14;
            ASSERT_EQ(p[y * 40 + x], in ? 0u : DWORD((x + y) % 2)) << x << "," << y;
        }
    // The eraser paints the background (index 2: a set bit) and leaves the foreground as it was.
    ASSERT_EQ(StampPattern(doc_->hwnd(), POINT{30, 10}, pen, STAMP_ERASER), 1);
    EXPECT_EQ(palState.bForeIndex, 0);
    p = Read(image_.get());
    // Both pixels checked were 0 on the checkerboard, as 30 + 10 and 26 + 6 are even. The second
    // is the top-left corner of the stamped square, 30 + 12 - 16 = 26.
    EXPECT_EQ(p[10 * 40 + 30], 1u);
    EXPECT_EQ(p[6 * 40 + 26], 1u);
    // Outside the image: nothing.
    EXPECT_EQ(StampPattern(doc_->hwnd(), POINT{-40, 5}, pen, STAMP_PEN), 0);
    DeleteObject(pen);
}

// A fill's runs, more than one block of them: each run painted in the foreground colour, undo saved for their
// bounds, and the status bar's meter moved block by block and closed at the end.
TEST_F(RenderTest, FillRunsPaintsEveryRunAndMovesTheMeterByBlock)
{
    // Two full blocks of runs and a third of 540, so that the painting has to cross from block to
    // block twice.
    constexpr int kRows = 2 * SEL_MAXSPANSPERBLOCK + 540;
    Open(8, 6, kRows);
    const Pixels before = Read(image_.get());
    RunListBuilder runs;
    // The start shifts with the row: the runs cover x 1 to 2, 2 to 3 and 3 to 4 in turn, so a run
    // painted in the wrong row does not pass unseen.
    for (int y = 0; y < kRows; ++y)
        runs.add(1 + y % 3, y, 2);
    EXPECT_EQ(FillRuns(doc_->hwnd(), runs.finish(), FALSE, TRUE), 1);
    const Pixels after = Read(image_.get());
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < 6; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 6 + x;
            const bool painted = x >= 1 + y % 3 && x < 3 + y % 3;
            ASSERT_EQ(after[i], painted ? 7u : before[i]) << x << "," << y;
        }
    // One undo covers all three blocks. Its rectangle is half open: the rightmost painted column
    // is 4, so the right side is 5.
    ASSERT_EQ(Log().undoRects.size(), 1u);
    EXPECT_EQ((std::array{Log().undoRects[0].left, Log().undoRects[0].top, Log().undoRects[0].right,
                          Log().undoRects[0].bottom}),
              (std::array<LONG, 4>{1, 0, 5, kRows}));
    // The meter is set to the number of runs done as each block starts, and -1 closes it. The
    // last, partial block adds no position of its own.
    EXPECT_EQ(Log().progress, (std::vector<long>{0, SEL_MAXSPANSPERBLOCK, 2L * SEL_MAXSPANSPERBLOCK, -1}));
    EXPECT_EQ(Log().status, "#500");
}

TEST_F(RenderTest, ARefusedUndoDrawsNothing)
{
    Open(8, 30, 30);
    Log().refuseUndo = true;
    const Pixels before = Read(image_.get());
    const RECT r{2, 2, 20, 20};
    toolState.dsRect = DRAWSHAPEOPT{1, 1, 0, 0, 0};
    // The two functions report a refusal differently: -1 from RenderToolShape, 0 from FillRuns.
    EXPECT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &r, nullptr, SHAPE_RECT, RTS_FINAL), -1);
    RunListBuilder runs;
    runs.add(1, 1, 10);
    EXPECT_EQ(FillRuns(doc_->hwnd(), runs.finish(), FALSE, TRUE), 0);
    EXPECT_EQ(Read(image_.get()), before);
    // A shape whose corners coincide draws nothing and asks nothing.
    Log().refuseUndo = false;
    const RECT point{5, 5, 5, 5};
    EXPECT_EQ(RenderToolShape(doc_->hwnd(), HDC{}, 1, &point, nullptr, SHAPE_RECT, RTS_FINAL), 0);
    // The log holds the two requests that were refused, and the shape without extent has added
    // none.
    EXPECT_EQ(Log().undoRects.size(), 2u);
}

TEST_F(RenderTest, SelectionOutlinesBecomeTheRunsOfTheirFilledShape)
{
    Open(8, 80, 60);
    const RECT ellipse{5, 4, 70, 55};
    SELSPANSHAPE shape{};
    // The outline comes back as a run list in shape.hSpans, which the caller has to free.
    ASSERT_EQ(RasterizeSelShape(doc_->hwnd(), HDC{}, 1, &ellipse, nullptr, 0, SHAPE_ELLIPSE, RTS_FINAL, &shape), 1);
    // The reference has a white pen and a white brush, so the rim belongs to the filled shape.
    const std::vector<bool> ref = Reference(80, 60, [](HDC dc) {
        SelectObject(dc, GetStockObject(WHITE_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, 5, 4, 70, 55);
    });
    std::vector<bool> got(std::size_t{80} * 60);
    // A run is a start, a row and a length: cx pixels from x on, without x + cx itself.
    ForEachRun(shape.hSpans, [&](int x, int y, int cx) {
        for (int i = 0; i < cx; ++i)
            got[y * 80 + x + i] = true;
    });
    EXPECT_EQ(got, ref);
    // A free-hand outline with the winding rule fills its inner loop too.
    const POINT star[] = {{40, 2}, {52, 55}, {5, 20}, {75, 20}, {28, 55}};
    for (WORD winding : {WORD(0), WORD(1)}) {
        toolState.fFreeHandOpt = winding;
        SELSPANSHAPE s{};
        const RECT bounds{5, 2, 75, 55};
        ASSERT_EQ(RasterizeSelShape(doc_->hwnd(), HDC{}, 1, &bounds, star, 5, SHAPE_FREEHAND, RTS_FINAL, &s), 1);
        std::vector<bool> cover(std::size_t{80} * 60);
        ForEachRun(s.hSpans, [&](int x, int y, int cx) {
            for (int i = 0; i < cx; ++i)
                cover[y * 80 + x + i] = true;
        });
        // From (40, 25) to the right two edges are crossed, at about x 45 and x 68, both running
        // downward. The count is 2: even, so the alternate rule leaves the centre empty, but not
        // zero, so the winding rule fills it.
        EXPECT_EQ(cover[25 * 80 + 40], winding != 0) << "the star's centre, winding " << winding;
        // Each pass gets a run list of its own and frees it before the next.
        FreeRunList(s.hSpans);
    }
    FreeRunList(shape.hSpans);
}

TEST_F(RenderTest, TheProbeReadsThePieceOverTheDocumentAndPicks)
{
    Open(24, 30, 30);
    doc_->selectRect(RECT{10, 10, 20, 20});
    LiftFloatSelection(doc_->hwnd(), HGLOBAL{});
    FLOATSEL r{};
    GetFloatRecord(doc_->hwnd(), &r);
    // In the piece's own coordinates: the whole 10 x 10 image, which lies at (10, 10) in the
    // document.
    const RECT all{0, 0, 10, 10};
    QIV_MMS_FILLIMG(r.hImage, &all, RGB(10, 20, 30));
    // (12, 12) lies under the piece, so its fill must be read and not the checkerboard. The last
    // argument picks the colour to set: 1 the foreground, 2 the background.
    ReadProbeColor(doc_->hwnd(), 12, 12, 1);
    EXPECT_EQ(Log().status, "Red = 10, Green = 20, Blue = 30");
    // 0x1E, 0x14 and 0x0A are blue 30, green 20 and red 10, under the palette flag 0x02.
    EXPECT_EQ(palState.crFore, 0x021E140Au);
    EXPECT_EQ(Log().swatchRedraws[0], 1);
    ReadProbeColor(doc_->hwnd(), 0, 1, 2);
    // This point is beside the piece. The checkerboard gives (0, 1) the value 1, whose low byte is
    // blue, and in a COLORREF blue sits in the third byte: 0x010000.
    EXPECT_EQ(Log().status, "Red = 0, Green = 0, Blue = 1");
    EXPECT_EQ(palState.crBack, 0x02010000u);
    // Cleared so that the text of the last reading cannot be taken for a new one.
    Log().status.clear();
    // Column 30 is the first one past the 30-pixel width.
    ReadProbeColor(doc_->hwnd(), 30, 0, 1); // outside: ignored
    EXPECT_EQ(Log().status, "");
}

} // namespace
