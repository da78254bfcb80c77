// The floating piece against an array model: lifting over the document's edges, moving a shaped piece,
// blending, dropping and taking the drop back, the opacity, and the combinations of its selection.
#include "composition.h"
#include "floatsel.h"
#include "tool_fixture.h"
#include "tools.h"

#include "qivmms_guards.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <optional>

using namespace tooltest;

namespace {

// A small document, so that the tests can compare every pixel of it with an array.
constexpr int W = 40, H = 30;

// Gives a pixel from its place alone, so a piece copied from the wrong spot or with a wrong row
// length does not match the model.
DWORD Noise(int x, int y, int bits)
{
    // The arithmetic is unsigned and wraps modulo 2^32. At (0, 0) the value is 977.
    const DWORD v = static_cast<DWORD>((x * 2654435761u) ^ (y * 40503u + 977u) ^ (x * y * 31u));
    // Different bits serve each depth. For 977 that is 1 at one bit (977 >> 7 is 7, an odd
    // number), 30 at eight bits and 0x0003D1 at 24.
    return bits == 1 ? (v >> 7) & 1 : bits == 8 ? (v >> 5) & 0xFF : v & 0xFFFFFF;
}

// Compares squares, so no rounding comes in, and the rim counts as inside. With centre (10, 10)
// and radius 6, (16, 10) is in since 36 <= 36, while (15, 14) is out since 25 + 16 = 41.
bool InCircle(int x, int y, int cx, int cy, int r)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Returns a copy of the piece's record as it is now. After a move or a combination the place in an
// older copy is stale and the record has to be read again, but hImage in the copy still names the
// piece's own image. EXPECT is used because ASSERT cannot stand in a function that returns a
// value.
FLOATSEL Record(const Document& doc)
{
    FLOATSEL r{};
    EXPECT_TRUE(GetFloatRecord(doc.hwnd(), &r));
    return r;
}

struct Param {
    int bits;
    bool file;
};

// Holds one document with a noise image, at the depth and storage of the case. The tests change
// the selection first and then call the float function that brings the piece into line with it.
class FloatTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override
    {
        // This comes before the image is made, so that the image is created with the file backing
        // in force.
        if (GetParam().file)
            backing_.emplace();
        bits_ = GetParam().bits;
        image_ = mms::OwnedImage(MakeImage(bits_, W, H, [&](int x, int y) { return Noise(x, y, bits_); }));
        ASSERT_TRUE(image_);
        doc_.setImage(image_.get());
        palState.bBackIndex = 1;
        // A COLORREF keeps red in its low byte: red 0x30, green 0x20, blue 0x10, under the 0x02
        // palette flag.
        palState.crBack = 0x02102030;
    }
    void TearDown() override
    {
        // A merge or a detach leaves this word 0, so a piece is freed here only if the test ended
        // with one still attached.
        if (const HGLOBAL h = HGLOBAL(GetWindowWord(doc_.hwnd(), DOCWW_FLOAT)))
            FreeFloatRecord(h);
    }
    // The background as Read reports it. At 24 bits red is on top, so the COLORREF 0x102030 reads
    // as 0x302010; at the other depths it is the index set in SetUp.
    DWORD Back() const { return bits_ == 24 ? 0x302010u : 1u; }

    // Members are destroyed in reverse order, so the backing, declared first, outlives the image
    // made under it.
    std::optional<FileBacked> backing_;
    int bits_ = 8;
    Document doc_{W, H};
    mms::OwnedImage image_;
};

TEST_P(FloatTest, LiftingPastTheEdgeGivesBackgroundThere)
{
    // The 15 x 14 rectangle passes the 40 x 30 document by 5 columns on the right and 4 rows at
    // the bottom.
    doc_.selectRect(RECT{30, 20, 45, 34});
    const Pixels before = Read(image_.get());
    // With no earlier piece to hand back the lift answers FLOAT_NONE, which differs from the null
    // that an empty selection gives further down.
    ASSERT_EQ(LiftFloatSelection(doc_.hwnd(), HGLOBAL{}), FLOAT_NONE);
    const FLOATSEL r = Record(doc_);
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.cx, 15);
    EXPECT_EQ(r.cy, 14);
    EXPECT_EQ(r.wOpacity, 100);
    EXPECT_EQ(r.wShape, FLOAT_RECT);
    const Pixels piece = Read(r.hImage);
    for (int y = 0; y < r.cy; ++y)
        for (int x = 0; x < r.cx; ++x) {
            const int dx = x + r.x, dy = y + r.y;
            // Piece column 9 is document column 39 and is copied; column 10 would be 40 and takes
            // the background. The test on dx and dy also keeps the index inside the array.
            const DWORD expected = dx < W && dy < H ? before[dy * W + dx] : Back();
            ASSERT_EQ(piece[y * r.cx + x], expected) << x << "," << y;
        }
    // Lifting copies: the document keeps its pixels under the piece.
    EXPECT_EQ(Read(image_.get()), before);
    // A selection without tiles lifts nothing.
    FreeFloatRecord(DetachFloatSelection(doc_.hwnd()));
    // The first piece was detached and freed above, so a piece found after this lift could only
    // come from the empty selection.
    doc_.selectNone();
    EXPECT_FALSE(SelectionHasTiles(doc_.hwnd()));
    EXPECT_EQ(LiftFloatSelection(doc_.hwnd(), HGLOBAL{}), HGLOBAL{});
    EXPECT_EQ(GetWindowWord(doc_.hwnd(), DOCWW_FLOAT), 0);
}

TEST_P(FloatTest, AMovedShapedPieceShowsTheDocumentInItsCorners)
{
    doc_.selectWhere([](int x, int y) { return InCircle(x, y, 10, 10, 6); });
    const Pixels doc = Read(image_.get());
    ASSERT_TRUE(LiftFloatSelection(doc_.hwnd(), HGLOBAL{}));
    const FLOATSEL lifted = Record(doc_);
    EXPECT_NE(lifted.wShape, FLOAT_RECT);
    const Pixels liftedPixels = Read(lifted.hImage);
    // The selection moves first and the piece follows at the sync. The circle's centre goes to
    // (23, 17), still wholly inside the document, so the model needs no edge check.
    doc_.moveSelection(13, 7);
    ASSERT_EQ(SyncFloatToSelection(doc_.hwnd(), FALSE), 0);
    const FLOATSEL moved = Record(doc_);
    EXPECT_EQ(moved.x, lifted.x + 13);
    EXPECT_EQ(moved.y, lifted.y + 7);
    const Pixels piece = Read(moved.hImage);
    for (int y = 0; y < moved.cy; ++y)
        for (int x = 0; x < moved.cx; ++x) {
            const int dx = x + moved.x, dy = y + moved.y;
            // The shape moves with the piece, so it is tested at the place it was lifted from.
            const bool inShape = InCircle(x + lifted.x, y + lifted.y, 10, 10, 6);
            // Outside the shape the piece must show the document at its new place, not the pixels
            // it had around it when lifted.
            const DWORD expected = inShape ? liftedPixels[y * moved.cx + x] : doc[dy * W + dx];
            ASSERT_EQ(piece[y * moved.cx + x], expected) << x << "," << y;
        }
    // Dropping changes only the shape, and undoing the drop restores the bytes.
    const DWORD merged = MergeFloatSelection(doc_.hwnd());
    // The result packs two words. The low one is the piece's record, which the restore attaches
    // again; the high one is nonzero here because the drop changed pixels.
    ASSERT_NE(HIWORD(merged), 0);
    EXPECT_EQ(GetWindowWord(doc_.hwnd(), DOCWW_FLOAT), 0);
    const Pixels after = Read(image_.get());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Goes from document to piece coordinates, then to the place of the lift: document
            // (23, 17) comes back to (10, 10), the circle's centre. The piece's pixels are indexed
            // only where inShape holds, which includes being inside the piece.
            const int px = x - moved.x, py = y - moved.y;
            const bool inPiece = px >= 0 && py >= 0 && px < moved.cx && py < moved.cy;
            const bool inShape = inPiece && InCircle(px + lifted.x, py + lifted.y, 10, 10, 6);
            ASSERT_EQ(after[y * W + x], inShape ? liftedPixels[py * moved.cx + px] : doc[y * W + x]);
        }
    RestoreFloatSelection(doc_.hwnd(), merged);
    EXPECT_EQ(Read(image_.get()), doc);
    EXPECT_EQ(GetWindowWord(doc_.hwnd(), DOCWW_FLOAT), LOWORD(merged));
}

TEST_P(FloatTest, StampingBlendsByTheOpacity)
{
    // x 3 puts a 1-bit piece off the byte grid.
    doc_.selectRect(RECT{3, 5, 24, 17});
    const Pixels doc = Read(image_.get());
    ASSERT_TRUE(LiftFloatSelection(doc_.hwnd(), HGLOBAL{}));
    FLOATSEL r = Record(doc_);
    // Filled after the lift with one value, so the blend below has a constant on the piece's side.
    FillImageRect(r.hImage, nullptr, bits_ == 24 ? RGB(200, 100, 51) : 1);
    // The 21 x 12 piece now covers x -3 to 17 and y 14 to 25; its first three columns lie outside
    // the document.
    doc_.moveSelection(-6, 9); // over the left and bottom edges
    SyncFloatToSelection(doc_.hwnd(), FALSE);
    // 250 is beyond the range: the opacity reads back as 100.
    EXPECT_EQ(SetFloatOpacity(doc_.hwnd(), 250), 100);
    EXPECT_EQ(GetFloatOpacity(doc_.hwnd()), 100);
    SetFloatOpacity(doc_.hwnd(), 50);
    // Read again for the position after the move, which the loop below relies on.
    r = Record(doc_);
    const DWORD merged = MergeFloatSelection(doc_.hwnd());
    ASSERT_NE(HIWORD(merged), 0);
    const Pixels after = Read(image_.get());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool in = x >= r.x && x < r.x + r.cx && y >= r.y && y < r.y + r.cy;
            // One bit cannot be blended, so the piece's 1 is written whole. At eight bits the
            // index itself is blended: 201 under the piece's 1 gives (50 + 10050) / 100 = 101.
            DWORD expected = doc[y * W + x];
            if (in && bits_ == 1)
                expected = 1;
            else if (in && bits_ == 8)
                expected = (1 * 50 + expected * 50) / 100;
            else if (in) {
                const DWORD d = expected;
                // Each channel is blended apart and the division truncates: a document red of 11
                // gives (10000 + 550) / 100 = 105.
                const DWORD rr = (200 * 50 + (d >> 16) * 50) / 100, g = (100 * 50 + ((d >> 8) & 255) * 50) / 100,
                            b = (51 * 50 + (d & 255) * 50) / 100;
                expected = rr << 16 | g << 8 | b;
            }
            ASSERT_EQ(after[y * W + x], expected) << x << "," << y;
        }
    RestoreFloatSelection(doc_.hwnd(), merged);
    EXPECT_EQ(Read(image_.get()), doc);
}

TEST_P(FloatTest, APieceOfOpacityZeroIsDroppedWithoutChange)
{
    doc_.selectRect(RECT{2, 2, 12, 12});
    const Pixels doc = Read(image_.get());
    LiftFloatSelection(doc_.hwnd(), HGLOBAL{});
    // The piece is made unlike the noise under it, so that a stamp which ignored the opacity would
    // show.
    FillImageRect(Record(doc_).hImage, nullptr, 0);
    SetFloatOpacity(doc_.hwnd(), 0);
    const DWORD merged = MergeFloatSelection(doc_.hwnd());
    EXPECT_NE(LOWORD(merged), 0);
    // Nothing was written, so there is nothing to take back, but the drop still hands over the
    // record. No restore follows, hence the test frees it itself.
    EXPECT_EQ(HIWORD(merged), 0);
    EXPECT_EQ(Read(image_.get()), doc);
    FreeFloatRecord(HGLOBAL{LOWORD(merged)});
}

TEST_P(FloatTest, CombinationsRebuildOrRemoveThePiece)
{
    doc_.selectRect(RECT{5, 5, 25, 20});
    const Pixels doc = Read(image_.get());
    LiftFloatSelection(doc_.hwnd(), HGLOBAL{});
    // Both handles are kept from before the combination, because the old record and its image are
    // compared and read after the new piece has replaced them.
    const HGLOBAL first{GetWindowWord(doc_.hwnd(), DOCWW_FLOAT)};
    const MHANDLE firstImage = Record(doc_).hImage;

    // Add: the new bounds, the old piece at its place, the document elsewhere.
    FillImageRect(firstImage, nullptr, bits_ == 24 ? 0x0000FF : 0);
    // The union of the two rectangles has the bounds 5..35 x 5..28, hence the 30 x 23 piece below.
    doc_.selectRect(RECT{20, 10, 35, 28}, SEL_MODE_ADD);
    const HGLOBAL beforeAdd = CombineFloatSelection(doc_.hwnd(), MAKELONG(IDM_SEL_RECTANGLE, IDM_COMBINE_ADD));
    EXPECT_EQ(beforeAdd, first);
    FLOATSEL added = Record(doc_);
    EXPECT_EQ(added.x, 5);
    EXPECT_EQ(added.cx, 30);
    EXPECT_EQ(added.cy, 23);
    const Pixels piece = Read(added.hImage);
    for (int y = 0; y < added.cy; ++y)
        for (int x = 0; x < added.cx; ++x) {
            const int dx = x + 5, dy = y + 5;
            // No lower limit is needed, since dx and dy start at 5. The corners of the bounds that
            // neither rectangle covers, such as (30, 6), show the document as well.
            const bool old = dx < 25 && dy < 20;
            ASSERT_EQ(piece[y * added.cx + x], old ? Read(firstImage)[0] : doc[dy * W + dx]) << x << "," << y;
        }
    // Freed only after the loop, which still reads the first image.
    FreeFloatRecord(beforeAdd);

    // And with nothing: the piece goes, and the caller gets its record once, for undo.
    const HGLOBAL current{GetWindowWord(doc_.hwnd(), DOCWW_FLOAT)};
    // This rectangle does not touch the selection, which starts at (5, 5), so their intersection
    // is empty.
    doc_.selectRect(RECT{0, 0, 2, 2}, SEL_MODE_AND);
    const HGLOBAL removed = CombineFloatSelection(doc_.hwnd(), MAKELONG(IDM_SEL_RECTANGLE, IDM_COMBINE_AND));
    EXPECT_EQ(removed, current);
    EXPECT_EQ(GetWindowWord(doc_.hwnd(), DOCWW_FLOAT), 0);
    EXPECT_EQ(FreeFloatRecord(removed), 0);
    EXPECT_EQ(Read(image_.get()), doc);
}

TEST_P(FloatTest, AFailedStampLeavesPieceAndDocumentAsTheyWere)
{
    doc_.selectRect(RECT{4, 4, 20, 20});
    LiftFloatSelection(doc_.hwnd(), HGLOBAL{});
    FillImageRect(Record(doc_).hImage, nullptr, 0);
    const Pixels doc = Read(image_.get());
    const WORD piece = GetWindowWord(doc_.hwnd(), DOCWW_FLOAT);
    // Armed just before the merge and reset right after it, so that the failure hits neither the
    // setup nor the reads that check the result.
    win::testing::FailAllocation(1);
    const DWORD merged = MergeFloatSelection(doc_.hwnd());
    win::testing::ResetTestHooks();
    // Either outcome is accepted, but not a mixture: a result of 0 must mean that the piece is
    // still attached and the document untouched.
    if (merged == 0) {
        EXPECT_EQ(GetWindowWord(doc_.hwnd(), DOCWW_FLOAT), piece);
        EXPECT_EQ(Read(image_.get()), doc);
    } else {
        // The allocation that failed was not one the stamp needed: it stamped.
        RestoreFloatSelection(doc_.hwnd(), merged);
        EXPECT_EQ(Read(image_.get()), doc);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, FloatTest,
                         ::testing::Values(Param{1, false}, Param{8, false}, Param{24, false}, Param{8, true},
                                           Param{1, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.bits) + (info.param.file ? "File" : "Memory");
                         });

} // namespace
