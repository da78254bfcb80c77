// The geometry workers on coordinate-coded images of every pixel kind: turns, flips and rolls there and back are
// identities, each mapping agrees with a floating-point or hand-written map, and masks move with the pixels.
#include "fake_document.h"
#include "geometry_workers.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

using namespace imageops;

namespace {

// The tests fill small images with values computed from each pixel's coordinates, run a worker,
// and compare the result with a map written out in the test. Coded goes through Write and Set, and
// Read goes through Get, so one pixel layout per kind serves both directions. Read returns an
// independent table of numbers, which stays valid when an image is reused as the next output. The
// last test works on a selection instead, and limits the memory that the process may use, so there
// the order of the calls matters.
struct Kind {
    WORD bits;
    WORD kind;
};
// The order counts: besides looping over the table, tests pick entries by index, with kKinds[1]
// for 8 bits and kKinds[2] for 24 bits.
constexpr Kind kKinds[] = {{1, PIXKIND_1}, {8, PIXKIND_8}, {24, PIXKIND_24}};

// The sizes are narrowed to WORD, so a side above 65535 would wrap. Header fields not set here
// stay zero.
mms::OwnedImage NewImage(WORD bits, int width, int height)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = bits;
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    return mms::OwnedImage::Create(info);
}

// The value that codes (x, y) in a pixel of the kind; 1-bit pixels keep one bit of it.
DWORD Code(WORD kind, int x, int y)
{
    // Unsigned arithmetic makes any overflow wrap in a defined way. Pixel (1, 0) gives 7919, or
    // 0x1EEF, which 24 bits keep whole and 8 bits cut to 0xEF, 239. The 1-bit form starts row 0
    // with 0, 1, 1, 0, so shifted or mirrored pixels tend to show.
    const DWORD v = static_cast<DWORD>(x) * 7919u + static_cast<DWORD>(y) * 104729u;
    return kind == PIXKIND_24 ? (v & 0xFFFFFF) : kind == PIXKIND_8 ? (v & 0xFF) : ((x * 3 + y * 5) / 2 & 1);
}

DWORD Get(WORD kind, std::span<const BYTE> row, int x)
{
    // This byte offset is used for 24-bit pixels only; the other kinds index by x itself.
    const std::size_t i = 3 * static_cast<std::size_t>(x);
    if (kind == PIXKIND_24)
        return row[i] | (row[i + 1] << 8) | (row[i + 2] << 16);
    if (kind == PIXKIND_8)
        return row[x];
    return GetBit(row.data(), x);
}

// The inverse of Get: the lowest byte of the value goes first, and a 1-bit pixel is set by any
// value other than 0.
void Set(WORD kind, std::span<BYTE> row, int x, DWORD v)
{
    const std::size_t i = 3 * static_cast<std::size_t>(x);
    if (kind == PIXKIND_24) {
        row[i] = v & 0xFF;
        row[i + 1] = (v >> 8) & 0xFF;
        row[i + 2] = (v >> 16) & 0xFF;
    } else if (kind == PIXKIND_8) {
        row[x] = static_cast<BYTE>(v);
    } else {
        SetBit(row.data(), x, v != 0);
    }
}

using Pixels = std::vector<std::vector<DWORD>>;

// The table takes its size from the image's own header, not from the caller, so comparing two
// tables with == also compares the widths and heights of the images.
Pixels Read(MHANDLE image, WORD kind)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(image, &h);
    Pixels out(h.wHeight, std::vector<DWORD>(h.wWidth));
    mms::ForEachRow(image, mms::Access::Read, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < h.wWidth; ++x)
            out[y][x] = Get(kind, row, x);
    });
    return out;
}

// The table must have an entry for each row of the image, since pixels[y] is not checked.
void Write(MHANDLE image, WORD kind, const Pixels& pixels)
{
    mms::ForEachRow(image, mms::Access::Write, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        // Clearing the whole row first gives the bits and bytes after the last pixel a known
        // value. A 37-pixel row of 1-bit pixels, for example, uses only five bits of its fifth
        // byte.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < static_cast<int>(pixels[y].size()); ++x)
            Set(kind, row, x, pixels[y][x]);
    });
}

mms::OwnedImage Coded(const Kind& k, int width, int height)
{
    mms::OwnedImage image = NewImage(k.bits, width, height);
    Pixels pixels(height, std::vector<DWORD>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y][x] = Code(k.kind, x, y);
    Write(image.get(), k.kind, pixels);
    return image;
}

// Masks hold one byte per pixel, and by default each pixel is fully selected with 255. For the
// value 0 nothing is written, so the mask keeps the contents that AllocMaskImage gave it; the
// tests use that form for masks a worker has to fill.
mms::OwnedImage Mask(int width, int height, BYTE value = 255)
{
    mms::OwnedImage mask(AllocMaskImage(static_cast<WORD>(width), static_cast<WORD>(height)));
    if (value)
        mms::ForEachRow(mask.get(), mms::Access::Write, {.pollEscape = false},
                        [&](std::span<BYTE> row, int) { std::fill(row.begin(), row.end(), value); });
    return mask;
}

const Progress kNoProgress{};

} // namespace

TEST(Geometry, QuarterTurnsFollowTheMapAndFourAreTheIdentity)
{
    for (const Kind& k : kKinds) {
        // Sides such as 37, 70, 130 and 67 are not multiples of 8, so 1-bit rows end inside a byte
        // both before and after the turn. The 3000-pixel side makes one image very wide and its
        // turned form very tall.
        for (const auto& [W, H] : {std::pair{3, 2}, std::pair{3000, 5}, std::pair{37, 70}, std::pair{130, 67}}) {
            SCOPED_TRACE(testing::Message() << "bits " << k.bits << ", " << W << " x " << H);
            const mms::OwnedImage src = Coded(k, W, H);
            const Pixels original = Read(src.get(), k.kind);
            mms::OwnedImage a = NewImage(k.bits, H, W);
            ASSERT_TRUE(RotateQuarterImage(src.get(), W, H, a.get(), k.kind, TRUE, kNoProgress));
            const Pixels turned = Read(a.get(), k.kind);
            // The result has W rows of H pixels. Clockwise, the left source column read from the
            // bottom up becomes the top row: for 3 x 2, turned[0][0] is original[1][0], the bottom
            // left pixel.
            for (int y = 0; y < W; ++y)
                for (int x = 0; x < H; ++x)
                    ASSERT_EQ(turned[y][x], original[H - 1 - x][y]) << x << "," << y;
            // Counter-clockwise, the right source column becomes the top row: for 3 x 2,
            // back[0][0] is original[0][2].
            mms::OwnedImage ccw = NewImage(k.bits, H, W);
            ASSERT_TRUE(RotateQuarterImage(src.get(), W, H, ccw.get(), k.kind, FALSE, kNoProgress));
            const Pixels back = Read(ccw.get(), k.kind);
            for (int y = 0; y < W; ++y)
                for (int x = 0; x < H; ++x)
                    ASSERT_EQ(back[y][x], original[x][W - 1 - y]) << x << "," << y;
            // Three more clockwise quarter turns come back to the start.
            mms::OwnedImage b = NewImage(k.bits, W, H);
            // Width and height change places at every step, so the outputs alternate between H x W
            // and W x H, and each call passes the size of its own source.
            mms::OwnedImage c = NewImage(k.bits, H, W);
            mms::OwnedImage d = NewImage(k.bits, W, H);
            ASSERT_TRUE(RotateQuarterImage(a.get(), H, W, b.get(), k.kind, TRUE, kNoProgress));
            ASSERT_TRUE(RotateQuarterImage(b.get(), W, H, c.get(), k.kind, TRUE, kNoProgress));
            ASSERT_TRUE(RotateQuarterImage(c.get(), H, W, d.get(), k.kind, TRUE, kNoProgress));
            EXPECT_EQ(Read(d.get(), k.kind), original);
        }
    }
}

TEST(Geometry, HalfTurnsAndFlipsMirrorAndTwiceAreTheIdentity)
{
    for (const Kind& k : kKinds) {
        // Ten 1-bit pixels fill one byte and two bits of the next, so a mirror cannot simply
        // reverse whole bytes: pixel 0 has to come from bit 1 of the second byte. With three rows,
        // the middle one must stay in its place.
        for (const auto& [W, H] : {std::pair{10, 3}, std::pair{3000, 4}}) {
            SCOPED_TRACE(testing::Message() << "bits " << k.bits << ", width " << W);
            const mms::OwnedImage src = Coded(k, W, H);
            const Pixels original = Read(src.get(), k.kind);
            mms::OwnedImage half = NewImage(k.bits, W, H), horz = NewImage(k.bits, W, H), vert = NewImage(k.bits, W, H),
                            again = NewImage(k.bits, W, H);
            ASSERT_TRUE(RotateHalfImage(src.get(), W, H, half.get(), k.kind, kNoProgress));
            ASSERT_TRUE(FlipImageHorizontal(src.get(), W, H, horz.get(), k.kind, kNoProgress));
            ASSERT_TRUE(FlipImageVertical(src.get(), W, H, vert.get(), k.kind, kNoProgress));
            const Pixels h = Read(half.get(), k.kind), fh = Read(horz.get(), k.kind), fv = Read(vert.get(), k.kind);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // A half turn mirrors both axes at once, while each flip below mirrors just
                    // one.
                    ASSERT_EQ(h[y][x], original[H - 1 - y][W - 1 - x]);
                    ASSERT_EQ(fh[y][x], original[y][W - 1 - x]);
                    ASSERT_EQ(fv[y][x], original[H - 1 - y][x]);
                }
            // The same output serves both round trips, so the second one must overwrite every
            // pixel left by the first.
            ASSERT_TRUE(FlipImageHorizontal(horz.get(), W, H, again.get(), k.kind, kNoProgress));
            EXPECT_EQ(Read(again.get(), k.kind), original);
            ASSERT_TRUE(RotateHalfImage(half.get(), W, H, again.get(), k.kind, kNoProgress));
            EXPECT_EQ(Read(again.get(), k.kind), original);
        }
    }
}

TEST(Geometry, AnyAngleSizesAndMappingAgreeWithFloatingPoint)
{
    // At 45 degrees a 100 x 100 square spans 100 x 1.414, cut to 141. At 0 degrees the frame is
    // 101 x 51, one more than the source on each side, so callers cannot assume the source's own
    // size even for no turn.
    EXPECT_EQ(AnyAngleImageSize(100, 100, 45).cx, 141);
    EXPECT_EQ(AnyAngleImageSize(100, 50, 0).cx, 101);
    EXPECT_EQ(AnyAngleImageSize(100, 50, 0).cy, 51);

    // With 24 bits each code names one pixel: the largest here, 60 x 7919 + 39 x 104729 = 4559571,
    // is below 2^24, and no two pixels of a 61 x 40 image share a code. The 8-bit codes would
    // repeat.
    const Kind k = kKinds[2];
    const int W = 61, H = 40;
    const mms::OwnedImage src = Coded(k, W, H);
    for (WORD degrees : {WORD{0}, WORD{7}, WORD{30}, WORD{200}}) {
        SCOPED_TRACE(degrees);
        const SIZE s = AnyAngleImageSize(W, H, degrees);
        mms::OwnedImage dst = NewImage(24, s.cx, s.cy);
        // Read back, this colour is 0x030201, or 197121, which is not the code of any source
        // pixel. Background and copied pixels therefore cannot be confused.
        const FillColor back{.index = 0, .rgb = RGB(1, 2, 3)};
        ASSERT_TRUE(RotateImageAnyAngle(src.get(), W, H, dst.get(), s.cx, s.cy, k.kind, degrees, back, kNoProgress));
        const Pixels out = Read(dst.get(), k.kind);
        const double r = degrees * std::numbers::pi / 180;
        // The centres of both images are whole pixels.
        const int centreX = s.cx / 2, centreY = s.cy / 2, sourceX = W / 2, sourceY = H / 2;
        int filled = 0;
        for (int y = 0; y < s.cy; ++y)
            for (int x = 0; x < s.cx; ++x) {
                const double dx = x - centreX, dy = y - centreY;
                // The map runs backwards, from an output pixel to its source. At 30 degrees, a
                // pixel 10 to the right of the centre gives fx = 8.66 + 30 = 38.66 and fy = 20 - 5
                // = 15.
                const double fx = dy * std::sin(r) + dx * std::cos(r) + sourceX;
                const double fy = dy * std::cos(r) - dx * std::sin(r) + sourceY;
                if (out[y][x] == 0x030201) {
                    // Background only where the exact map leaves the source, give or take a pixel.
                    EXPECT_TRUE(fx < 1 || fx > W - 2 || fy < 1 || fy > H - 2) << x << "," << y;
                    continue;
                }
                ++filled;
                // Find the source pixel by its code: the integer map truncates toward zero, so it lies within a
                // pixel of the exact map.
                bool near = false;
                // The nearest pixel and its neighbours are tried, cut off at the image's edges:
                // for 38.66 and 15 that is columns 38 to 40 and rows 14 to 16. If the point lies
                // too far outside, the loops are empty and the assertion fails.
                const int rx = int(std::lround(fx)), ry = int(std::lround(fy));
                for (int sy = std::max(0, ry - 1); sy <= std::min(H - 1, ry + 1) && !near; ++sy)
                    for (int sx = std::max(0, rx - 1); sx <= std::min(W - 1, rx + 1); ++sx)
                        near = near || Code(k.kind, sx, sy) == out[y][x];
                ASSERT_TRUE(near) << x << "," << y << " maps to " << fx << "," << fy;
            }
        // A turn keeps the area, so more than 2196 of the 2440 source pixels' worth must be
        // filled.
        EXPECT_GT(filled, W * H * 9 / 10);
    }
}

TEST(Geometry, TurnedPieceIsCroppedToItsSelectionAndItsSpansCoverIt)
{
    const Kind k = kKinds[1];
    const mms::OwnedImage piece = Coded(k, 20, 10);
    const mms::OwnedImage mask = Mask(20, 10);
    // The rectangle has the piece's size, 20 x 10, but lies away from the origin, so bounds that
    // ignored the position would stand out in the comparisons with the spans.
    const RECT rc{100, 50, 120, 60};
    const TurnedPiece turned = RotatePieceAnyAngleMask(piece.get(), rc, mask.get(), 30, k.kind, kNoProgress);
    ASSERT_TRUE(mms::IsHandle(turned.image));
    ASSERT_TRUE(turned.spans);
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(turned.image, &h);
    EXPECT_EQ(h.wWidth, turned.bounds.right - turned.bounds.left);
    EXPECT_EQ(h.wHeight, turned.bounds.bottom - turned.bounds.top);
    // The spans count every taken pixel once, and their rows lie in the bounds.
    auto* list = static_cast<const BYTE*>(GlobalLock(turned.spans));
    SELSPANLIST head;
    // The head and the blocks behind it are copied out rather than read through a cast pointer, so
    // their alignment in the list does not matter.
    std::memcpy(&head, list, sizeof head);
    long pixels = 0;
    for (int b = 0; b < head.nBlocks; ++b) {
        SELSPANBLOCK block;
        std::memcpy(&block, list + sizeof head + b * sizeof block, sizeof block);
        const auto* spans = static_cast<const SELSPAN*>(GlobalLock(block.hBlock));
        for (int i = 0; i < block.nSpans; ++i) {
            // Adding up the widths counts a pixel twice if two spans overlap, which would push the
            // sum away from the piece's area.
            pixels += spans[i].cx;
            EXPECT_GE(spans[i].y, turned.bounds.top);
            EXPECT_LT(spans[i].y, turned.bounds.bottom);
        }
        GlobalUnlock(block.hBlock);
        // The caller owns the span blocks as well as the list. The block handles are stored in the
        // list, so each block is freed while the list is still locked, and the list goes last.
        GlobalFree(block.hBlock);
    }
    GlobalUnlock(turned.spans);
    GlobalFree(turned.spans);
    // The piece has 20 x 10 = 200 selected pixels; the tolerance of 30 allows for rounding along
    // the slanted edges.
    EXPECT_NEAR(pixels, 200, 30);
    // The head is a copy on the stack, so it can still be read after the list has been freed.
    EXPECT_EQ(head.rcBounds.left, turned.bounds.left);
    QIV_MMS_FREEIMG(turned.image);
}

TEST(Geometry, ShiftsFillRollAndContinueTheEdges)
{
    const Kind k = kKinds[1];
    const int W = 20, H = 20;
    const mms::OwnedImage src = Coded(k, W, H);
    const Pixels original = Read(src.get(), k.kind);
    mms::OwnedImage dst = NewImage(8, W, H);
    const FillColor back{.index = 7};
    // The third argument is the mask, and 0 means none. Shifting right by 5 leaves columns 0 to 4
    // to the fill index 7, and source column 0 arrives in column 5.
    ASSERT_TRUE(ShiftFill(src.get(), dst.get(), 0, W, H, 5, 0, k.kind, back, kNoProgress));
    Pixels out = Read(dst.get(), k.kind);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(out[y][x], 7u);
        ASSERT_EQ(out[y][5], original[y][0]);
    }
    // Roll by the full width or height changes nothing; a roll and its opposite come back.
    ASSERT_TRUE(ShiftRoll(src.get(), dst.get(), W, H, W, 0, k.kind, kNoProgress));
    EXPECT_EQ(Read(dst.get(), k.kind), original);
    ASSERT_TRUE(ShiftRoll(src.get(), dst.get(), W, H, 0, -H, k.kind, kNoProgress));
    EXPECT_EQ(Read(dst.get(), k.kind), original);
    mms::OwnedImage back2 = NewImage(8, W, H);
    ASSERT_TRUE(ShiftRoll(src.get(), dst.get(), W, H, 7, -3, k.kind, kNoProgress));
    ASSERT_TRUE(ShiftRoll(dst.get(), back2.get(), W, H, -7, 3, k.kind, kNoProgress));
    EXPECT_EQ(Read(back2.get(), k.kind), original);
    // Up 3 with neighbouring pixels: the three lowest rows repeat the old last row, moved like the others.
    ASSERT_TRUE(ShiftNeighbour(src.get(), dst.get(), W, H, 2, 3, k.kind, kNoProgress));
    out = Read(dst.get(), k.kind);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // A positive vertical offset moves the image up here, so output row y reads source row
            // y + 3, held at the last row: row 18 reads row 19, not 21.
            const int sy = std::min(y + 3, H - 1);
            // Moving right by 2 leaves columns 0 and 1 without a source, and both repeat source
            // column 0.
            const int sx = x - 2 < 0 ? 0 : x - 2;
            ASSERT_EQ(out[y][x], original[sy][sx]) << x << "," << y;
        }
    // With a mask, pixels whose source is unselected take the fill colour.
    mms::OwnedImage mask = Mask(W, H);
    mms::ForEachRow(mask.get(), mms::Access::Write, {.pollEscape = false}, [](std::span<BYTE> row, int y) {
        // One unselected pixel, (0, 4), is enough: shifted right by 1 it would land at (1, 4). Its
        // code is 100, so finding 7 there proves that the fill replaced it, while the pixel below
        // still moves normally.
        if (y == 4)
            row[0] = 0;
    });
    ASSERT_TRUE(ShiftFill(src.get(), dst.get(), mask.get(), W, H, 1, 0, k.kind, back, kNoProgress));
    out = Read(dst.get(), k.kind);
    EXPECT_EQ(out[4][1], 7u);
    EXPECT_EQ(out[5][1], original[5][0]);
}

TEST(Geometry, ScalingTakesTheNearestColumnAndMovesTheMask)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.bits);
        const mms::OwnedImage src = Coded(k, 10, 10);
        const Pixels original = Read(src.get(), k.kind);
        mms::OwnedImage wide = NewImage(k.bits, 20, 10);
        ASSERT_TRUE(ResampleImage(src.get(), 10, 10, wide.get(), 20, 10, k.kind, kNoProgress));
        const Pixels out = Read(wide.get(), k.kind);
        // The first and last columns map to each other, as 9 x 19 / 19 = 9. Between them the
        // division truncates: output columns 0 to 2 read source column 0, and column 3 reads 27 /
        // 19 = 1.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_EQ(out[y][x], original[y][9 * x / 19]);
        // A masked scale to the same size reproduces the piece and its mask exactly.
        const mms::OwnedImage mask = Coded(kKinds[1], 10, 10);
        mms::OwnedImage same = NewImage(k.bits, 10, 10);
        mms::OwnedImage sameMask = Mask(10, 10, 0);
        ASSERT_TRUE(
            ScaleImageMasked(src.get(), 10, 10, same.get(), 10, 10, mask.get(), sameMask.get(), k.kind, kNoProgress));
        const Pixels m = Read(mask.get(), PIXKIND_8), got = Read(same.get(), k.kind);
        EXPECT_EQ(Read(sameMask.get(), PIXKIND_8), m);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                // The colour of an unselected output pixel is left open, so only selected ones are
                // compared.
                if (m[y][x]) {
                    ASSERT_EQ(got[y][x], original[y][x]);
                }
            }
    }
}

TEST(Geometry, SkewMovesRowsAndKeepsOnePixelPieces)
{
    const Kind k = kKinds[1];
    const mms::OwnedImage src = Coded(k, 30, 50);
    const mms::OwnedImage mask = Mask(30, 50);
    mms::OwnedImage dst = NewImage(8, 40, 50);
    mms::OwnedImage dstMask = Mask(40, 50, 0);
    // The offset of -10 moves the top row right by 10 and leaves the bottom row in place, so the
    // output is 30 + 10 pixels wide. The checks look at these two end rows, not at the rounding
    // between them.
    ASSERT_TRUE(SkewRows(src.get(), 30, 50, dst.get(), 40, 50, mask.get(), dstMask.get(), k.kind, -10, kNoProgress));
    const Pixels original = Read(src.get(), k.kind), out = Read(dst.get(), k.kind);
    const Pixels outMask = Read(dstMask.get(), PIXKIND_8);
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(out[0][x + 10], original[0][x]);
        EXPECT_EQ(out[49][x], original[49][x]);
    }
    // The output mask must move with the pixels: in the top row the selection starts at column 10.
    EXPECT_EQ(outMask[0][9], 0u);
    EXPECT_EQ(outMask[0][10], 255u);

    // One row high (horizontal) or one column wide (vertical): the piece is carried over, not lost.
    const mms::OwnedImage line = Coded(k, 30, 1);
    const mms::OwnedImage lineMask = Mask(30, 1);
    // Both directions of lean are tried, and 36 columns leave room for the 30 pixels plus the
    // shift of 6.
    for (short shift : {short{-6}, short{6}}) {
        mms::OwnedImage out1 = NewImage(8, 36, 1);
        mms::OwnedImage out1Mask = Mask(36, 1, 0);
        ASSERT_TRUE(
            SkewRows(line.get(), 30, 1, out1.get(), 36, 1, lineMask.get(), out1Mask.get(), k.kind, shift, kNoProgress));
        const Pixels m = Read(out1Mask.get(), PIXKIND_8);
        // The count proves that all 30 pixels survived, without fixing where in the row they lie.
        EXPECT_EQ(std::count(m[0].begin(), m[0].end(), 255u), 30);
        mms::OwnedImage persp = NewImage(8, 30, 1);
        mms::OwnedImage perspMask = Mask(30, 1, 0);
        ASSERT_TRUE(PerspectiveRows(line.get(), 30, 1, persp.get(), 30, 1, lineMask.get(), perspMask.get(), k.kind,
                                    shift, kNoProgress));
        // A single row has to come through the perspective unchanged, for either sign of the
        // inset.
        EXPECT_EQ(Read(persp.get(), k.kind), Read(line.get(), k.kind));
    }
    const mms::OwnedImage column = Coded(k, 1, 30);
    const mms::OwnedImage columnMask = Mask(1, 30);
    mms::OwnedImage pc = NewImage(8, 1, 30);
    mms::OwnedImage pcMask = Mask(1, 30, 0);
    ASSERT_TRUE(PerspectiveColumns(column.get(), 1, 30, pc.get(), 1, 30, columnMask.get(), pcMask.get(), k.kind, 5,
                                   kNoProgress));
    const Pixels pm = Read(pcMask.get(), PIXKIND_8);
    // Each row of this table has one entry, so the count compares whole rows with {255}. More than
    // half of the 30 rows must stay selected.
    EXPECT_GT(std::count(pm.begin(), pm.end(), std::vector<DWORD>{255u}), 15);
}

TEST(Geometry, PerspectiveInsetsTheBottomRow)
{
    const Kind k = kKinds[1];
    const mms::OwnedImage src = Coded(k, 40, 20);
    const mms::OwnedImage mask = Mask(40, 20);
    mms::OwnedImage dst = NewImage(8, 40, 20);
    mms::OwnedImage dstMask = Mask(40, 20, 0);
    ASSERT_TRUE(
        PerspectiveRows(src.get(), 40, 20, dst.get(), 40, 20, mask.get(), dstMask.get(), k.kind, 8, kNoProgress));
    const Pixels m = Read(dstMask.get(), PIXKIND_8), out = Read(dst.get(), k.kind), original = Read(src.get(), k.kind);
    EXPECT_EQ(std::count(m[0].begin(), m[0].end(), 255u), 40);
    // An inset of 8 on each side leaves 40 - 16 = 24 pixels in the last row, columns 8 to 31,
    // while the top row keeps its full 40.
    EXPECT_EQ(std::count(m[19].begin(), m[19].end(), 255u), 24);
    EXPECT_EQ(m[19][7], 0u);
    // The whole source row is squeezed into the inset, not cropped: its first and last pixels,
    // columns 0 and 39, land on the two ends.
    EXPECT_EQ(out[19][8], original[19][0]);
    EXPECT_EQ(out[19][31], original[19][39]);
}

TEST(Geometry, QuadSolveAndTheDistortOfAnUnmovedPiece)
{
    // The arguments are the coefficients of a quadratic, highest power first, and the answer is in
    // thousandths. 1, -3, 2 has the roots 1 and 2 and gives 1000; 0, -4, 2 is linear with the root
    // 0.5 and gives 500. An equation without an unknown gives 0.
    EXPECT_EQ(QuadSolve(0, 0, 5), 0);
    EXPECT_EQ(QuadSolve(1, -3, 2), 1000);
    EXPECT_EQ(QuadSolve(0, -4, 2), 500);
    EXPECT_EQ(QuadSolve(1, 0, 1), 0); // no real root
    // Just beyond the far edge stays on the far edge.
    EXPECT_EQ(QuadSolve(0, -1000, 1001), 1000);

    const Kind k = kKinds[2];
    const mms::OwnedImage src = Coded(k, 6, 4);
    const mms::OwnedImage mask = Mask(6, 4);
    mms::OwnedImage dst = NewImage(24, 6, 4);
    mms::OwnedImage dstMask = Mask(6, 4, 0);
    // The corners are inclusive pixel positions, clockwise from the top left: 6 columns starting
    // at 10 end at 15, and 4 rows starting at 20 end at 23.
    const POINT quad[4] = {{10, 20}, {15, 20}, {15, 23}, {10, 23}};
    ASSERT_TRUE(DistortPiece(src.get(), 6, 4, dst.get(), POINT{16, 24}, POINT{10, 20}, quad, mask.get(), dstMask.get(),
                             k.kind, kNoProgress));
    const Pixels out = Read(dst.get(), k.kind), original = Read(src.get(), k.kind);
    const Pixels m = Read(dstMask.get(), PIXKIND_8);
    // v = trunc(1000 y / 3), sy = trunc(v x 3 / 1000): row 1 takes source row 0, row 2 row 1.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            if (m[y][x]) {
                const int sy = int(1000 * y / 3) * 3 / 1000;
                // Columns come through exactly because 5 divides 1000: x = 3 gives 600, and 600 x
                // 5 / 1000 is 3 again. Thirds do not, so row 1 becomes 333 and then 999 / 1000 =
                // 0.
                const int sx = int(1000 * x / 5) * 5 / 1000;
                EXPECT_EQ(out[y][x], original[sy][sx]) << x << "," << y;
            }
    // The loop skips unselected pixels, so this makes sure that it did compare something.
    EXPECT_EQ(m[1][1], 255u);
}

// The mask image of a selection whose masks live in temporary files, with no memory to read them back: it fails
// once, with the block store's one message, and is made in full once memory is there.
TEST(Geometry, ASelectionMaskFailsOnceWhenASelectedRowCannotBeRead)
{
    // The output mask is allocated before memory is limited, so that the calls under test only
    // have to fill it.
    mms::OwnedImage mask = Mask(60, 40, 0);
    // Little room: the selection's masks go to temporary files. Bands of six rows in every twelve are a tile each.
    win::testing::LeaveMemoryRoom(0x50000);
    testdoc::FakeDocument doc(NewImage(8, 60, 40).release());
    mms::OwnedImage bands = Mask(60, 40, 0);
    mms::ForEachRow(bands.get(), mms::Access::Write, {.pollEscape = false},
                    [](std::span<BYTE> row, int y) { std::fill(row.begin(), row.end(), y % 12 < 6 ? 255 : 0); });
    doc.SelectMask(0, 0, bands.release());
    // This ends the shortage before the loop, which sets its own limit around the one call it
    // measures.
    win::testing::SetMemoryBudget(0);
    const HWND pane = GetWindow(doc.hwnd(), GW_CHILD);
    const RECT rc{0, 0, 60, 40};
    // The failing pass comes first on purpose: the second pass uses the same selection, and so
    // shows that the failure did not damage it.
    for (const unsigned long long room : {0ULL, 0x100000ULL}) {
        SCOPED_TRACE(room);
        // The selection lets go of the mask it holds when its document is left.
        QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), pane, WM_MDIACTIVATE, 0, 0);
        QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), pane, WM_MDIACTIVATE, 1, 0);
        // Messages from the setup are thrown away here, so the count below belongs to
        // SelectionToMask alone.
        win::testing::TakeMessageBoxes();
        win::testing::LeaveMemoryRoom(room);
        const DWORD made = SelectionToMask(doc.selection(), mask.get(), rc);
        // The limit is lifted straight after the call, because collecting messages and reading the
        // mask back need memory of their own.
        win::testing::SetMemoryBudget(0);
        const std::size_t boxes = win::testing::TakeMessageBoxes().size();
        if (room == 0) {
            EXPECT_TRUE(IsFailure(made));
            EXPECT_EQ(boxes, 1u);
            continue;
        }
        ASSERT_FALSE(IsFailure(made));
        EXPECT_EQ(boxes, 0u);
        const Pixels got = Read(mask.get(), PIXKIND_8);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(got[y][x], y % 12 < 6 ? 255u : 0u) << x << "," << y;
    }
}
