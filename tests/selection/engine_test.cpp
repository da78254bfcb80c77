// The selection engine's tiles against a plain bitmap: random sequences of New, Add, Subtract, And, Inverse,
// moves, cancelled moves, Select None and undo, compared in every query and in the outline runs; and what the
// engine gives back when the selection goes.
#include "combine.h"
#include "outline_rows.h"
#include "outline_runs.h"
#include "queries.h"
#include "selection_object.h"

#include "qivmms.h"
#include "qivsel.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using namespace sel;

namespace {

// A selection as a set of pixels, with the one undo step the engine keeps.
struct Model {
    std::set<std::pair<int, int>> pixels; // (x, y)
    // Chooses which undo data counts: when true, only undoDx and undoDy are used and the `undo`
    // set is stale.
    bool undoIsMove = false;
    bool hasUndo = false;
    std::set<std::pair<int, int>> undo;
    int undoDx = 0, undoDy = 0;

    bool has(int x, int y) const { return pixels.count({x, y}) != 0; }
    // The old pixels must go into `undo` before `next` replaces them. Saving an unchanged set
    // still makes a new undo step, as the engine is expected to do.
    void Save(std::set<std::pair<int, int>> next)
    {
        undo = pixels;
        undoIsMove = false;
        hasUndo = true;
        pixels = std::move(next);
    }
    // Nothing is clipped, so shifted pixels may have negative coordinates or lie past the image,
    // just as moved tiles may.
    static std::set<std::pair<int, int>> Shifted(const std::set<std::pair<int, int>>& s, int dx, int dy)
    {
        std::set<std::pair<int, int>> out;
        for (auto [x, y] : s)
            out.insert({x + dx, y + dy});
        return out;
    }
};

// Right and bottom are exclusive: {10, 10, 30, 20} gives 20 x 10 pixels, and a rectangle without
// width or height gives none.
std::set<std::pair<int, int>> RectPixels(const RECT& r)
{
    std::set<std::pair<int, int>> out;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.insert({x, y});
    return out;
}

// A checkerboard mask image of w x h at (x, y), as the shape of SEL_SHAPE_MASK.
MHANDLE CheckerImage(int w, int h, std::set<std::pair<int, int>>& pixels, int x0, int y0)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = 8;
    info.header.wWidth = static_cast<WORD>(w);
    info.header.wHeight = static_cast<WORD>(h);
    info.header.wFlags = IMGF_GRAY;
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    EXPECT_FALSE(IsFailure(image));
    for (int y = 0; y < h; ++y) {
        std::vector<BYTE> row(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x) {
            // Cells are 3 wide and 2 high, starting with an unselected one: (3, 0) gives 1 + 0,
            // odd, so 200; (3, 2) gives 1 + 1, even, so 0. A mask of at most 3 x 2 therefore has
            // no pixels at all, which the random test can produce. The value 200 has the 0x80 bit
            // set, the bit the row queries are tested by.
            row[x] = ((x / 3 + y / 2) & 1) ? 200 : 0;
            if (row[x])
                pixels.insert({x0 + x, y0 + y});
        }
        const RECT line{0, y, w, y + 1};
        QIV_MMS_WRITERECT(image, &line, row.data(), MMS_FMT_STORED, 0, 0);
    }
    return image;
}

// Each test gets a fresh selection on a W x H image and changes it through Apply and Undo, which
// keep h_ current. TearDown then turns every test into a leak check as well.
class Engine : public ::testing::Test {
protected:
    static constexpr int W = 90;
    static constexpr int H = 70;

    void SetUp() override
    {
        // Counted before the selection exists, so that its own blocks are part of what TearDown
        // expects back.
        before_ = win::testing::CountKernelObjects().globalBlocks;
        h_ = CreateSelection();
        ASSERT_NE(h_, 0u);
        SetSize();
    }
    void TearDown() override
    {
        DestroySelection(h_);
        const MemoryCounts own = CountOwnMemory();
        EXPECT_EQ(own.masks, 0u);
        EXPECT_EQ(own.outlines, 0u);
        EXPECT_EQ(own.undos, 0u);
        EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before_);
    }
    void SetSize()
    {
        LockedSelection s(h_);
        s.header().wImageWidth = W;
        s.header().wImageHeight = H;
    }
    // A second call redoes what the first undid, because the engine swaps the two states. On
    // failure h_ keeps its old value, so TearDown still has a selection to destroy.
    bool Undo()
    {
        const MHANDLE result = SwapUndo(h_);
        if (result)
            h_ = result;
        return result != 0;
    }
    // A combine may answer with a different handle, which must replace h_ or later calls would use
    // the old one. Zero means the combine was refused, and h_ stays as it was.
    MHANDLE Apply(MHANDLE (*combine)(MHANDLE, Shape&), const void* data, WORD kind)
    {
        Shape shape(data, kind);
        const MHANDLE result = combine(h_, shape);
        if (result)
            h_ = result;
        return result;
    }

    // Every query and the outline agree with the model.
    void Check(const Model& m, const std::string& step)
    {
        // The ASSERT macros below leave only Check, not the calling test, so a random run goes on
        // after a mismatch; this trace tells which step it came from.
        SCOPED_TRACE(step);
        RECT all{};
        const int any = QIV_SEL_GETSELECTIONRECTALL(h_, &all);
        // Only containment is asserted: a rectangle larger than the pixels passes, and with no
        // pixels at all `any` may have either value.
        for (auto [x, y] : m.pixels) {
            ASSERT_TRUE(any);
            ASSERT_TRUE(x >= all.left && x < all.right && y >= all.top && y < all.bottom);
        }
        // The loops go one pixel beyond the rectangle on every side, so selection leaking over its
        // edge is caught too.
        for (int y = all.top - 1; y <= all.bottom; ++y) {
            SELROW row{};
            const int covered = QIV_SEL_GETYSELECTION(h_, y, &row);
            for (int x = all.left - 1; x <= all.right; ++x) {
                bool selected = false;
                // The range test must come first, since lpMask starts at column row.x: with row.x
                // 10, column 12 is lpMask[2]. Columns outside the span count as unselected.
                if (covered && x >= row.x && x < row.x + row.cx)
                    selected = (row.lpMask[x - row.x] & 0x80) != 0;
                ASSERT_EQ(selected, m.has(x, y)) << "row query at " << x << "," << y;
                ASSERT_EQ(QIV_SEL_PTINSELECTION(h_, x, y), m.has(x, y) ? 1 : 0) << "point at " << x << "," << y;
            }
            // The outline: the boundary pixels of the bitmap, exactly.
            std::set<int> drawn;
            for (const Span& s : OutlineRow(h_, y))
                for (int x = s.start; x < s.end; ++x)
                    drawn.insert(x);
            // A boundary pixel is a selected one with at least one unselected neighbour left,
            // right, above or below; diagonals do not count. In a 3 x 3 square that is every pixel
            // but the centre. Pixels outside the image are usually unselected, so the outline also
            // runs along the image edge.
            std::set<int> boundary;
            for (int x = all.left; x < all.right; ++x)
                if (m.has(x, y) && (!m.has(x - 1, y) || !m.has(x + 1, y) || !m.has(x, y - 1) || !m.has(x, y + 1)))
                    boundary.insert(x);
            ASSERT_EQ(drawn, boundary) << "outline of row " << y;
            // Rows outside the rectangle are left out because this query answers -1 there, not 0.
            if (any && y >= all.top && y < all.bottom) {
                // The filler 0x55 has its 0x80 bit clear, so a byte left unwritten under a
                // selected pixel shows up as a mismatch.
                std::vector<BYTE> buffer(static_cast<std::size_t>(all.right - all.left), 0x55);
                const int r = QIV_SEL_GETYSELECTIONALL(h_, y, buffer.data());
                ASSERT_EQ(r, covered ? 1 : 0);
                for (int x = all.left; r == 1 && x < all.right; ++x)
                    ASSERT_EQ((buffer[x - all.left] & 0x80) != 0, m.has(x, y));
            }
        }
        ASSERT_EQ(HasUndo(h_), m.hasUndo);
    }

    MHANDLE h_ = 0;
    unsigned before_ = 0;
};

} // namespace

TEST_F(Engine, NewObjectIsEmpty)
{
    LockedSelection s(h_);
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.header().nSlots, 5);
    EXPECT_EQ(s.header().mhUndo, 0u);
    // Starts with non-zero values to show that the query clears the rectangle even when it returns
    // 0.
    RECT r{1, 2, 3, 4};
    EXPECT_EQ(QIV_SEL_GETSELECTIONRECT(h_, &r), 0);
    EXPECT_EQ(r, RECT{});
}

TEST_F(Engine, RectanglesBecomeStrips)
{
    // Strips here hold 325 rows of 100 pixels, 32,500 in all: 3 x 325 = 975, which leaves 25 for
    // the last. The heights add up to 1000 although the image has only 70 rows, so New does not
    // clip to it.
    const RECT tall{0, 0, 100, 1000};
    ASSERT_NE(Apply(CombineNew, &tall, SEL_SHAPE_RECT), 0u);
    {
        // The inner block ends this lock before the next Apply, which may replace h_.
        LockedSelection s(h_);
        ASSERT_EQ(s.count(), 4);
        const int rows[] = {325, 325, 325, 25};
        const BYTE flags[] = {1, 3, 3, 2};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.tile(i).cy, rows[i]);
            EXPECT_EQ(s.tile(i).flags, flags[i]);
        }
        EXPECT_EQ(s.header().bSingleRect, 1);
    }
    // One pixel wide, 20,000 rows stay below those 32,500 pixels and fit one strip.
    // SEL_SHAPE_QUIET leaves bSingleRect at 0 even for a plain rectangle.
    const RECT thin{3, 0, 4, 40000 / 2};
    ASSERT_NE(Apply(CombineNew, &thin, SEL_SHAPE_RECT | SEL_SHAPE_QUIET), 0u);
    LockedSelection s(h_);
    EXPECT_EQ(s.count(), 1);
    EXPECT_EQ(s.tile(0).cy, 20000);
    EXPECT_EQ(s.header().bSingleRect, 0);
}

TEST_F(Engine, OutlineOfAFilledRectangle)
{
    const RECT r{10, 20, 110, 70};
    ASSERT_NE(Apply(CombineNew, &r, SEL_SHAPE_RECT), 0u);
    std::vector<Span> top = OutlineRow(h_, 20);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].start, 10);
    EXPECT_EQ(top[0].end, 110);
    // Away from the top and bottom rows only the two side pixels are boundary. Span ends are
    // exclusive, so each side is a run of length 1.
    std::vector<Span> middle = OutlineRow(h_, 40);
    ASSERT_EQ(middle.size(), 2u);
    EXPECT_EQ(middle[0].start, 10);
    EXPECT_EQ(middle[0].end, 11);
    EXPECT_EQ(middle[1].start, 109);
    EXPECT_EQ(middle[1].end, 110);
}

TEST_F(Engine, FindTouchingRunMargins)
{
    // With the extra row the shape ends at 201, exclusive, and the margin is 4 on both sides: 205
    // - 201 = 4 touches and 206 - 201 = 5 does not; above, a group ending at 96 leaves 100 - 96 =
    // 4 and touches, one ending at 95 leaves 5.
    auto group = [](int y, int cy) { return Tile{0, y, 10, cy, 0, 0, 0}; };
    int first = 0, last = 0;
    // Shape rows 100..199: cy passed is one more than its height.
    EXPECT_EQ(FindTouchingRun({group(205, 10)}, 100, 101, first, last), 1);
    EXPECT_EQ(FindTouchingRun({group(206, 10)}, 100, 101, first, last), 0);
    EXPECT_EQ(FindTouchingRun({group(86, 10)}, 100, 101, first, last), 1); // ends at row 95
    EXPECT_EQ(FindTouchingRun({group(85, 10)}, 100, 101, first, last), 0); // ends at row 94
    // After a miss `first` is one past the single group, which has index 0.
    EXPECT_EQ(first, 1);
}

TEST_F(Engine, QueriesOfTwoGroupsAndAMovedSelection)
{
    const RECT a{5, 10, 15, 20}, b{30, 50, 40, 60};
    ASSERT_NE(Apply(CombineNew, &a, SEL_SHAPE_RECT), 0u);
    ASSERT_NE(Apply(CombineAdd, &b, SEL_SHAPE_RECT), 0u);
    RECT r{};
    EXPECT_EQ(QIV_SEL_GETSELECTIONRECTALL(h_, &r), 1);
    EXPECT_EQ(r, (RECT{5, 10, 40, 60}));
    SELROW row{};
    EXPECT_EQ(QIV_SEL_GETYSELECTION(h_, 30, &row), 0);
    // 35 bytes are the width of the joint rectangle, 40 - 5. Row 30 lies in the gap between the
    // groups, so the buffer must keep its filler; in row 55 the second group starts at byte 30 - 5
    // = 25.
    std::vector<BYTE> buffer(35, 0x77);
    EXPECT_EQ(QIV_SEL_GETYSELECTIONALL(h_, 30, buffer.data()), 0);
    EXPECT_EQ(buffer[0], 0x77);
    EXPECT_EQ(QIV_SEL_GETYSELECTIONALL(h_, 55, buffer.data()), 1);
    EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + 25, 0), 25);
    EXPECT_EQ(std::count(buffer.begin() + 25, buffer.end(), 0xFF), 10);
    // Row 60 is the exclusive bottom, hence outside: -1, as opposed to 0 for a gap.
    EXPECT_EQ(QIV_SEL_GETYSELECTIONALL(h_, 60, buffer.data()), -1);

    // Moved partly and wholly off the image.
    MoveTiles(h_, -20, -30);
    EXPECT_EQ(QIV_SEL_GETSELECTIONRECTALL(h_, &r), 1);
    EXPECT_EQ(r, (RECT{-15, -20, 20, 30}));
    // This query clips to the image where the ALL variant does not. The clipped result can be
    // empty and still come with a return value of 1, as below.
    EXPECT_EQ(QIV_SEL_GETSELECTIONRECT(h_, &r), 1);
    EXPECT_EQ(r, (RECT{0, 0, 20, 30}));
    MoveTiles(h_, 0, -40);
    EXPECT_EQ(QIV_SEL_GETSELECTIONRECT(h_, &r), 1);
    EXPECT_EQ(r.bottom - r.top, 0) << "wholly above the image: empty";
}

TEST_F(Engine, SpanShapesAreFreedWhole)
{
    auto makeList = [](int blocks) {
        const HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE, sizeof(SELSPANLIST) + blocks * sizeof(SELSPANBLOCK));
        auto* head = static_cast<SELSPANLIST*>(GlobalLock(list));
        head->rcBounds = {10, 10, 30, 13};
        head->nBlocks = static_cast<WORD>(blocks);
        // The block references follow the header directly, which is why the allocation is sized as
        // header plus `blocks` entries. Every span sits in a global block of its own, so freeing
        // only the list would leak.
        auto* refs = reinterpret_cast<SELSPANBLOCK*>(head + 1);
        for (int b = 0; b < blocks; ++b) {
            refs[b].hBlock = GlobalAlloc(GMEM_MOVEABLE, sizeof(SELSPAN));
            refs[b].nSpans = 1;
            auto* span = static_cast<SELSPAN*>(GlobalLock(refs[b].hBlock));
            // The last span reaches past the bounds: it is clipped, not written beyond the mask.
            *span = {static_cast<std::int16_t>(10 + b), static_cast<std::int16_t>(10 + b),
                     static_cast<std::int16_t>(b == 2 ? 500 : 5)};
            GlobalUnlock(refs[b].hBlock);
        }
        GlobalUnlock(list);
        return list;
    };
    SELSPANSHAPE shape{0, 0, makeList(3)};
    ASSERT_NE(Apply(CombineNew, &shape, SEL_SHAPE_SPANS), 0u);
    // Block b covers row 10 + b from column 10 + b: row 10 has columns 10 to 14, row 11 starts at
    // 11 and so misses column 10, and row 12 is cut at column 29 by the bounds.
    EXPECT_EQ(QIV_SEL_PTINSELECTION(h_, 12, 10), 1);
    EXPECT_EQ(QIV_SEL_PTINSELECTION(h_, 29, 12), 1);
    EXPECT_EQ(QIV_SEL_PTINSELECTION(h_, 10, 11), 0);
    // A failing combine (Subtract far from every group) frees the list too.
    SELSPANSHAPE far{0, 0, makeList(3)};
    {
        const HGLOBAL list = far.hSpans;
        auto* head = static_cast<SELSPANLIST*>(GlobalLock(list));
        // The selection stands at rows 10 to 12, so bounds at rows 60 to 62 touch no group and
        // Subtract must refuse.
        head->rcBounds = {10, 60, 30, 63};
        GlobalUnlock(list);
    }
    EXPECT_EQ(Apply(CombineSub, &far, SEL_SHAPE_SPANS), 0u);
    // TearDown finds every global block of both lists given back.
}

TEST_F(Engine, MaskShapeAndAnd)
{
    std::set<std::pair<int, int>> checker;
    SELMASKSHAPE mask{4, 6, CheckerImage(30, 20, checker, 4, 6)};
    Model m;
    ASSERT_NE(Apply(CombineNew, &mask, SEL_SHAPE_MASK), 0u);
    m.Save(checker);
    Check(m, "checkerboard");
    const RECT nowhere{70, 50, 80, 60};
    // And succeeds with an empty result and records an undo step, unlike Subtract, which may
    // refuse when it meets no group.
    ASSERT_NE(Apply(CombineAnd, &nowhere, SEL_SHAPE_RECT), 0u);
    m.Save({});
    Check(m, "And with nothing");
    ASSERT_TRUE(Undo());
    std::swap(m.pixels, m.undo);
    Check(m, "undone");
    ASSERT_TRUE(Undo());
    std::swap(m.pixels, m.undo);
    Check(m, "redone");
}

TEST_F(Engine, InverseOfEmptyAndOfFull)
{
    const RECT all{0, 0, W, H};
    // Inverse takes two calls: a quiet New over the whole image, then InvertTiles, which takes the
    // previous selection out of it. Together they count as one undo step, leading back to the
    // selection before the New.
    ASSERT_NE(Apply(CombineNew, &all, SEL_SHAPE_RECT | SEL_SHAPE_QUIET), 0u);
    ASSERT_NE(InvertTiles(h_), 0u);
    Model m;
    m.Save(RectPixels(all));
    Check(m, "inverse of empty");
    ASSERT_NE(Apply(CombineNew, &all, SEL_SHAPE_RECT | SEL_SHAPE_QUIET), 0u);
    ASSERT_NE(InvertTiles(h_), 0u);
    m.Save({});
    Check(m, "inverse of full");
    ASSERT_TRUE(Undo());
    std::swap(m.pixels, m.undo);
    Check(m, "one undo restores the previous selection");
}

TEST_F(Engine, CancelledMoveRestoresTilesAndUndo)
{
    const RECT r{10, 10, 30, 20};
    ASSERT_NE(Apply(CombineNew, &r, SEL_SHAPE_RECT), 0u);
    Model m;
    m.Save(RectPixels(r));
    // BeginDrag comes before the moves so that the cancel can return to this point. The moves add
    // up to (3, 3), and neither they nor the cancel may use up the undo step left by New.
    BeginDrag(h_);
    MoveTiles(h_, 5, 0);
    MoveTiles(h_, -2, 3);
    CancelMoveTiles(h_);
    Check(m, "cancelled");
    ASSERT_TRUE(Undo());
    std::swap(m.pixels, m.undo);
    Check(m, "undo after the cancel still restores the selection before New");
}

TEST_F(Engine, RandomSequencesAgreeWithABitmap)
{
    // The fixed seed makes each run repeat the same steps. Adding or removing a single draw
    // changes everything after it.
    std::mt19937 random(20261229);
    for (int round = 0; round < 3; ++round) {
        Model m;
        // Select None itself leaves an undo step, so it is discarded afterwards to match a fresh
        // Model, which has none.
        ASSERT_NE(SelectNoneTiles(h_), 0u);
        DiscardUndo(h_);
        m = Model{};
        for (int step = 0; step < 60; ++step) {
            const int op = static_cast<int>(random() % 11);
            // x runs from -5 to 74 and y from -5 to 54, so shapes also cross the image edges. The
            // cast to int has to precede the subtraction, as the generator is unsigned.
            const int x = static_cast<int>(random() % (W - 10)) - 5, y = static_cast<int>(random() % (H - 10)) - 5;
            const RECT r{x, y, x + 1 + static_cast<int>(random() % 30), y + 1 + static_cast<int>(random() % 25)};
            std::set<std::pair<int, int>> shape = RectPixels(r);
            std::string name;
            if (op == 0) {
                name = "new";
                ASSERT_NE(Apply(CombineNew, &r, SEL_SHAPE_RECT), 0u);
                m.Save(shape);
            } else if (op == 1 || op == 2) {
                name = "add";
                ASSERT_NE(Apply(CombineAdd, &r, SEL_SHAPE_RECT), 0u);
                std::set<std::pair<int, int>> next = m.pixels;
                next.insert(shape.begin(), shape.end());
                m.Save(next);
            } else if (op == 3) {
                name = "subtract";
                std::set<std::pair<int, int>> next;
                for (auto p : m.pixels)
                    if (!shape.count(p))
                        next.insert(p);
                // A refused Subtract leaves the old undo step standing, so the model is not saved;
                // a successful one counts as a step even if it removed nothing.
                if (Apply(CombineSub, &r, SEL_SHAPE_RECT) != 0u)
                    m.Save(next);
                else
                    ASSERT_EQ(next, m.pixels) << "a refused Subtract had pixels to remove";
            } else if (op == 4) {
                name = "and";
                std::set<std::pair<int, int>> next;
                for (auto p : m.pixels)
                    if (shape.count(p))
                        next.insert(p);
                ASSERT_NE(Apply(CombineAnd, &r, SEL_SHAPE_RECT), 0u);
                m.Save(next);
            } else if (op == 5) {
                name = "inverse";
                const RECT all{0, 0, W, H};
                ASSERT_NE(Apply(CombineNew, &all, SEL_SHAPE_RECT | SEL_SHAPE_QUIET), 0u);
                ASSERT_NE(InvertTiles(h_), 0u);
                // Only image pixels can be in the result: a selected pixel at (-3, 2) is dropped,
                // not inverted.
                std::set<std::pair<int, int>> next;
                for (auto p : RectPixels(all))
                    if (!m.pixels.count(p))
                        next.insert(p);
                m.Save(next);
            } else if (op == 6) {
                name = "move";
                const int dx = static_cast<int>(random() % 9) - 4, dy = static_cast<int>(random() % 9) - 4;
                BeginDrag(h_);
                MoveTiles(h_, dx, 0);
                if (random() % 3 == 0) {
                    name = "cancelled move";
                    MoveTiles(h_, 0, dy);
                    CancelMoveTiles(h_);
                } else {
                    // As a drag ends: back to the start, then the whole move, both recorded.
                    MoveTiles(h_, -dx, 0);
                    MoveTiles(h_, dx, dy);
                    m.pixels = Model::Shifted(m.pixels, dx, dy);
                    m.hasUndo = true;
                    m.undoIsMove = true;
                    // The undo of a move is the opposite offset: (3, -2) is stored as (-3, 2).
                    // Undoing flips the signs again, which makes the next undo a redo.
                    m.undoDx = -dx;
                    m.undoDy = -dy;
                }
            } else if (op == 7 && m.hasUndo) {
                name = "undo";
                ASSERT_TRUE(Undo());
                if (m.undoIsMove) {
                    m.pixels = Model::Shifted(m.pixels, m.undoDx, m.undoDy);
                    m.undoDx = -m.undoDx;
                    m.undoDy = -m.undoDy;
                } else {
                    std::swap(m.pixels, m.undo);
                }
            } else if (op == 8) {
                name = "select none";
                ASSERT_NE(SelectNoneTiles(h_), 0u);
                m.Save({});
            } else if (op == 9 || op == 10) {
                // A checkerboard mask added or subtracted.
                std::set<std::pair<int, int>> checker;
                const int w = 1 + static_cast<int>(random() % 25), h = 1 + static_cast<int>(random() % 20);
                // The test never frees the image itself, not even after a refused Subtract.
                SELMASKSHAPE mask{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                                  CheckerImage(w, h, checker, x, y)};
                std::set<std::pair<int, int>> next = m.pixels;
                if (op == 9) {
                    name = "add checkerboard";
                    next.insert(checker.begin(), checker.end());
                    ASSERT_NE(Apply(CombineAdd, &mask, SEL_SHAPE_MASK), 0u);
                    m.Save(next);
                } else {
                    name = "subtract checkerboard";
                    for (auto p : checker)
                        next.erase(p);
                    if (Apply(CombineSub, &mask, SEL_SHAPE_MASK) != 0u)
                        m.Save(next);
                    else
                        ASSERT_EQ(next, m.pixels);
                }
            } else {
                // Reached by an undo with nothing to undo; the state is unchanged, so Check is
                // skipped.
                continue;
            }
            Check(m, "round " + std::to_string(round) + " step " + std::to_string(step) + " " + name);
        }
    }
}

TEST_F(Engine, PageSizedSelectAllAgainAndAgain)
{
    // 4960 x 7016 needs more strips than half the block slots; the undo step keeps its masks outside them.
    {
        LockedSelection s(h_);
        s.header().wImageWidth = 4960;
        s.header().wImageHeight = 7016;
    }
    const RECT page{0, 0, 4960, 7016};
    // From the second pass on, the selection and its undo step both hold a full page, and the
    // third must also let go of the oldest one.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(Apply(CombineNew, &page, SEL_SHAPE_RECT), 0u) << "Select All " << i;
        EXPECT_EQ(QIV_SEL_PTINSELECTION(h_, 4959, 7015), 1);
    }
    // The step before was a full page too, so the first pixel stays selected.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(QIV_SEL_PTINSELECTION(h_, 0, 0), 1);
}
