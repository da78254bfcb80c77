// Fills, merges, copies and pastes through selections and mask images, against a naive per-pixel model, at the
// stored depths 1, 8 and 24, in memory and in temporary files.
#include "composition.h"
#include "selection_masks.h"
#include "tool_fixture.h"

#include "qivmms_guards.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using namespace tooltest;

namespace {

// Test pixels computed from the coordinates alone, so an expected value can be worked out again
// without keeping a copy of the image. All arithmetic that can overflow is unsigned and wraps.
DWORD Noise(int x, int y, int bits)
{
    const DWORD v = static_cast<DWORD>((x * 2654435761u) ^ (y * 40503u + 977u) ^ (x * y * 31u));
    // The low bits of the products vary least, so the shallow depths take theirs from higher up:
    // bit 7 at 1 bit, bits 5 to 12 at 8 bits.
    return bits == 1 ? (v >> 7) & 1 : bits == 8 ? (v >> 5) & 0xFF : v & 0xFFFFFF;
}

// The value a colour argument stands for in the nominal form Read() gives.
DWORD Nominal(DWORD colour, int bits)
{
    // Any non-zero colour sets a 1-bit pixel, so 0x123 gives 1 just as 1 does.
    if (bits == 1)
        return colour ? 1 : 0;
    if (bits == 8)
        return colour & 0xFF;
    // A COLORREF holds red in its low byte, the nominal form holds it in the high one. RGB(200,
    // 10, 40) is 0x280AC8 and becomes 0xC80A28.
    return (DWORD(GetRValue(colour)) << 16) | (DWORD(GetGValue(colour)) << 8) | GetBValue(colour);
}

// The shape of the selections, asked again by the checks as their model. The centre lies at x =
// 21.5, between two columns, so columns 7 to 36 are covered. On rows 3 and 23 the y term alone is
// 1 and the half column pushes the sum above it, which leaves rows 4 to 22.
bool InEllipse(int x, int y)
{
    const double dx = (x - 21.5) / 15.0, dy = (y - 13.0) / 10.0;
    return dx * dx + dy * dy <= 1.0;
}

struct Depth {
    int bits;
    bool file;
};

// Each case runs at one stored depth, its images in memory or in temporary files.
class DepthTest : public ::testing::TestWithParam<Depth> {
protected:
    DepthTest()
    {
        // Has to happen before the test body makes its first image, since the backing is meant to
        // decide where images are stored.
        if (GetParam().file)
            backing_.emplace();
    }
    const int bits = GetParam().bits;

private:
    // Empty in the memory cases. As a member of the fixture it outlives the images, which are
    // locals of the test body.
    std::optional<FileBacked> backing_;
};

TEST_P(DepthTest, CopySelectedPixelsWritesOnlyTheSelectionInsideOrOutside)
{
    Document doc(45, 30);
    doc.selectWhere(InEllipse);
    for (BOOL outside : {FALSE, TRUE}) {
        // Made anew in each pass, because the copy changes the destination and the second pass
        // needs unwritten pixels to compare with.
        mms::OwnedImage dst(MakeImage(bits, 45, 30, [&](int x, int y) { return Noise(x, y, bits); }));
        // The shifted arguments make the source differ from the destination, so a pixel that was
        // wrongly copied or wrongly left shows up.
        mms::OwnedImage src(MakeImage(bits, 40, 28, [&](int x, int y) { return Noise(x + 100, y * 3, bits); }));
        ASSERT_TRUE(dst && src);
        if (GetParam().file) {
            EXPECT_EQ(MmsKind(dst.get()), MMS_KIND_FILE);
        }
        const Pixels before = Read(dst.get());
        // The source's (2, 1) falls on the clip's corner (3, 2); the selection point (5, 4) does too.
        const RECT clip{3, 2, 44, 29};
        ASSERT_EQ(CopySelectedPixels(dst.get(), &clip, src.get(), 2, 1, doc.selection(), 5, 4, outside), 0u);
        const Pixels after = Read(dst.get());
        const Pixels source = Read(src.get());
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 45; ++x) {
                // Both offsets count from the clip's corner. Destination (10, 10) reads source (9,
                // 9) and asks the selection at (12, 12).
                const int sx = x - 3 + 2, sy = y - 2 + 1, selx = x - 3 + 5, sely = y - 2 + 4;
                // The source may end before the clip does: it is 40 wide, so the last column
                // written is 40, and columns 41 to 43 keep their pixels although they lie in the
                // clip.
                const bool inClip = x >= 3 && x < 44 && y >= 2 && y < 29 && sx < 40 && sy < 28;
                // A point past the document counts as unselected. Destination row 28 falls on
                // selection row 30, one below the last, so it is copied when the outside is asked
                // for and left alone otherwise.
                const bool sel = selx < 45 && sely < 30 && InEllipse(selx, sely);
                const bool written = inClip && (outside ? !sel : sel);
                const DWORD expected = written ? source[sy * 40 + sx] : before[y * 45 + x];
                ASSERT_EQ(after[y * 45 + x], expected) << "at " << x << "," << y << " outside " << outside;
            }
    }
}

TEST_P(DepthTest, FillsSolidAndPatternedThroughTheSelection)
{
    Document doc(45, 30);
    doc.selectWhere(InEllipse);
    // 32 rows of 4 bytes, one bit a pixel. The factor 37 is odd, so the 128 bytes all differ and a
    // wrong row or byte offset is noticed.
    BYTE pattern[128];
    for (int i = 0; i < 128; ++i)
        pattern[i] = static_cast<BYTE>(i * 37 + 11);
    const DWORD fore = bits == 24 ? RGB(200, 10, 40) : 1, back = bits == 24 ? RGB(5, 99, 250) : 0;
    mms::OwnedImage img(MakeImage(bits, 45, 30, [&](int x, int y) { return Noise(x, y, bits); }));
    const Pixels before = Read(img.get());
    const RECT clip{7, 3, 40, 25};
    // The selection point equals the clip's corner, so the selection lies unshifted on the image,
    // while the pattern starts at (7, 3) and not at the image's origin.
    ASSERT_EQ(FillSelectionPattern(img.get(), &clip, doc.selection(), 7, 3, pattern, fore, back, FALSE), 0u);
    Pixels after = Read(img.get());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 45; ++x) {
            const bool inside = x >= 7 && x < 40 && y >= 3 && y < 25 && InEllipse(x, y);
            const int px = (x - 7) % 32, py = (y - 3) % 32;
            // The leftmost pixel is the highest bit. Pixel (17, 4) is pattern point (10, 1), which
            // is byte 5, bit 5; that byte is 196, the bit is clear, and the pixel gets the back
            // colour.
            const bool on = inside && ((pattern[py * 4 + px / 8] >> (7 - px % 8)) & 1);
            const DWORD expected = !inside ? before[y * 45 + x] : Nominal(on ? fore : back, bits);
            ASSERT_EQ(after[y * 45 + x], expected) << x << "," << y;
        }
    // With no clip the whole image is open, and this time the outside is filled. The pixels inside
    // the ellipse must still hold what the pattern fill left there.
    ASSERT_EQ(FillSelection(img.get(), nullptr, doc.selection(), 0, 0, fore, TRUE), 0u);
    const Pixels filled = Read(img.get());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 45; ++x)
            ASSERT_EQ(filled[y * 45 + x], InEllipse(x, y) ? after[y * 45 + x] : Nominal(fore, bits));
}

TEST_P(DepthTest, MergeImagesPlacesBothOnTheUnionAndFillsTheGap)
{
    mms::OwnedImage a(MakeImage(bits, 13, 7, [&](int x, int y) { return Noise(x, y, bits); }));
    mms::OwnedImage b(MakeImage(bits, 9, 5, [&](int x, int y) { return Noise(x + 50, y + 9, bits); }));
    const DWORD fill = bits == 24 ? RGB(1, 2, 3) : 1;
    // In turn: overlapping at the top left (18 x 10 result), apart with a gap (25 x 14), wholly
    // inside the first image (13 x 7), and overlapping at the bottom left (15 x 9).
    for (POINT offset : {POINT{-5, -3}, POINT{16, 9}, POINT{3, 1}, POINT{-2, 4}}) {
        mms::OwnedImage m(MergeImages(a.get(), b.get(), &offset, fill));
        ASSERT_TRUE(m);
        // A negative offset moves the result's origin up or left. The first image then no longer
        // starts at (0, 0): for (-5, -3) it starts at (5, 3).
        const int left = std::min(0, int(offset.x)), top = std::min(0, int(offset.y));
        const int w = std::max(13, int(offset.x) + 9) - left, h = std::max(7, int(offset.y) + 5) - top;
        ASSERT_EQ(Width(m.get()), w);
        ASSERT_EQ(Height(m.get()), h);
        const Pixels pa = Read(a.get()), pb = Read(b.get()), pm = Read(m.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int ix = x + left, iy = y + top;
                DWORD expected = Nominal(fill, bits);
                if (ix >= 0 && ix < 13 && iy >= 0 && iy < 7)
                    expected = pa[iy * 13 + ix];
                const int bx = ix - offset.x, by = iy - offset.y;
                // Tested after the first image and overwriting its value, because the second image
                // lies on top where the two overlap.
                if (bx >= 0 && bx < 9 && by >= 0 && by < 5)
                    expected = pb[by * 9 + bx];
                ASSERT_EQ(pm[y * w + x], expected) << x << "," << y;
            }
    }
}

TEST_P(DepthTest, PastesThroughAMaskImageAndThroughMaskAndSelection)
{
    Document doc(45, 30);
    doc.selectRect(RECT{10, 5, 30, 20});
    mms::OwnedImage src(MakeImage(bits, 20, 14, [&](int x, int y) { return Noise(x + 7, y + 70, bits); }));
    mms::OwnedImage mask(MakeImage(1, 20, 14, [](int x, int y) { return DWORD((x + y) % 3 == 0); }));
    RGBQUAD blue[256];
    for (auto& c : blue)
        c = RGBQUAD{255, 0, 0, 0};
    // All 256 entries are set and later read back whatever the depth, so the colour table is
    // checked on 1-bit and 24-bit images as well.
    QIV_MMS_SETCOLTAB(src.get(), 0, 256, blue);
    for (int pass = 0; pass < 2; ++pass) {
        mms::OwnedImage dst(MakeImage(bits, 45, 30, [&](int x, int y) { return Noise(x, y, bits); }));
        const Pixels before = Read(dst.get());
        const RECT at{19, 12, 39, 26}; // overhangs the selection's right and bottom edges
        if (pass == 0)
            ASSERT_TRUE(PasteThroughMask(dst.get(), &at, src.get(), 0, 0, mask.get()));
        else
            ASSERT_EQ(PasteThroughMaskAndSelection(dst.get(), &at, src.get(), 0, 0, mask.get(), doc.selection(), 19, 12,
                                                   FALSE),
                      0u);
        const Pixels after = Read(dst.get()), s = Read(src.get());
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 45; ++x) {
                const int sx = x - 19, sy = y - 12;
                bool put = sx >= 0 && sx < 20 && sy >= 0 && sy < 14 && (sx + sy) % 3 == 0;
                // The paste starts at (19, 12), already right of and below the selection's top
                // left corner, so just the right and bottom edges need testing.
                if (pass == 1)
                    put = put && x < 30 && y < 20;
                ASSERT_EQ(after[y * 45 + x], put ? s[sy * 20 + sx] : before[y * 45 + x]) << x << "," << y;
            }
        RGBQUAD table[256];
        QIV_MMS_GETCOLTAB(dst.get(), 0, 256, table);
        // Only the paste through the mask alone takes the pasted image's colours.
        EXPECT_EQ(table[0].rgbBlue, pass == 0 ? 255 : 0) << "pass " << pass;
        // Red 250 can't come from the pasted table, which has no red, so it shows that the
        // destination kept its own.
        EXPECT_EQ(table[5].rgbRed, pass == 0 ? 0 : 250) << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DepthTest,
                         ::testing::Values(Depth{1, false}, Depth{8, false}, Depth{24, false}, Depth{1, true},
                                           Depth{24, true}),
                         [](const auto& info) {
                             // Gives names such as 1Memory and 24File. They must be unique and
                             // made of letters, digits or underscores.
                             return std::to_string(info.param.bits) + (info.param.file ? "File" : "Memory");
                         });

TEST(Composition, FillImageRectSetsOrClearsEveryBitOfA1BitImage)
{
    mms::OwnedImage img(MakeImage(1, 37, 5, [](int x, int y) { return DWORD((x ^ y) & 1); }));
    ASSERT_EQ(FillImageRect(img.get(), nullptr, 0x123), 0u);
    for (DWORD v : Read(img.get()))
        ASSERT_EQ(v, 1u);
    // Reaches past the left and bottom edges and ends one bit into the second byte of a row, whose
    // other seven bits must stay set.
    const RECT part{-4, 2, 9, 99};
    ASSERT_EQ(FillImageRect(img.get(), &part, 0), 0u);
    const Pixels p = Read(img.get());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(p[y * 37 + x], (x < 9 && y >= 2) ? 0u : 1u);
}

TEST(Composition, RowsWiderThanABatchAreStillWritten)
{
    // 40000 bytes a row do not fit a 32000-byte batch; one row a batch still goes.
    mms::OwnedImage img(MakeImage(8, 40000, 3, [](int, int) { return DWORD(0); }));
    ASSERT_TRUE(img);
    ASSERT_EQ(FillImageRect(img.get(), nullptr, 77), 0u);
    for (DWORD v : Read(img.get()))
        ASSERT_EQ(v, 77u);
}

TEST(Composition, CopySelectionToImage)
{
    Document doc(45, 30);
    mms::OwnedImage img(MakeImage(24, 45, 30, [](int x, int y) { return Noise(x, y, 24); }));
    // Without a selection: the whole image.
    mms::OwnedImage whole(CopySelectionToImage(img.get(), doc.selection(), 0, 0, 0));
    ASSERT_TRUE(whole);
    EXPECT_EQ(Read(whole.get()), Read(img.get()));
    // A piece at (30, 20) that reaches past the document: only the part of the selection inside it is copied.
    doc.selectWhere(InEllipse);
    mms::OwnedImage piece(MakeImage(24, 20, 15, [](int x, int y) { return Noise(x * 5, y, 24); }));
    mms::OwnedImage cut(CopySelectionToImage(piece.get(), doc.selection(), 30, 20, RGB(9, 8, 7)));
    ASSERT_TRUE(cut);
    // The ellipse's bounds within the document: x 7..36, y 3..23; shifted to the piece: x -23..6 -> none.
    RECT r{};
    QIV_SEL_GETSELECTIONRECT(doc.selection(), &r);
    ASSERT_EQ(Width(cut.get()), r.right - r.left);
    const Pixels c = Read(cut.get()), p = Read(piece.get());
    for (int y = 0; y < Height(cut.get()); ++y)
        for (int x = 0; x < Width(cut.get()); ++x) {
            const int dx = x + r.left, dy = y + r.top; // document position
            const int px = dx - 30, py = dy - 20;      // position in the piece
            // Four pixels meet all conditions: document (30, 20), (31, 20), (32, 20) and (30, 21),
            // which are the piece's (0, 0), (1, 0), (2, 0) and (0, 1). The rest of the result has
            // the fill colour.
            const bool take = InEllipse(dx, dy) && px >= 0 && py >= 0 && px < 20 && py < 15;
            ASSERT_EQ(c[y * Width(cut.get()) + x], take ? p[py * 20 + px] : 0x090807u) << x << "," << y;
        }
}

TEST(Composition, SelectionRowsAndMaskImage)
{
    Document doc(45, 30);
    doc.selectWhere(InEllipse);
    // Three columns before the document and five after it, 53 in all. Those must read as
    // unselected: 0 in the inside rows, 255 in the outside ones.
    const RECT rc{-3, 10, 50, 12};
    std::vector<BYTE> in(MaskPitch(53) * 2), out(MaskPitch(53) * 2);
    BuildSelectionRows(doc.selection(), &rc, in.data(), FALSE);
    BuildSelectionRows(doc.selection(), &rc, out.data(), TRUE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 53; ++x) {
            const bool sel = x - 3 >= 0 && x - 3 < 45 && InEllipse(x - 3, y + 10);
            ASSERT_EQ(in[y * MaskPitch(53) + x], sel ? 255 : 0);
            ASSERT_EQ(out[y * MaskPitch(53) + x], sel ? 0 : 255);
        }
    // A selection moved partly off the image: limited to the image or whole.
    doc.selectRect(RECT{40, 25, 45, 30});
    // The move goes through begin, move and end, with x in the low word and y in the high one. It
    // shifts the rectangle by (3, 2) to (43, 27)-(48, 32), past the right and bottom edges of the
    // 45 x 30 document.
    QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), doc.pane(), SELM_BEGINMOVE, 0, MAKELONG(0, 0));
    QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), doc.pane(), SELM_MOVE, 0, MAKELONG(3, 2));
    QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), doc.pane(), SELM_ENDMOVE, 0, MAKELONG(3, 2));
    mms::OwnedImage limited(MakeSelectionMask(doc.selection(), FALSE));
    mms::OwnedImage all(MakeSelectionMask(doc.selection(), TRUE));
    ASSERT_TRUE(limited && all);
    // Columns 43 and 44 and rows 27 to 29 remain on the image, hence 2 x 3; the whole mask keeps
    // the 5 x 5 of the rectangle.
    EXPECT_EQ(Width(limited.get()), 2);
    EXPECT_EQ(Height(limited.get()), 3);
    EXPECT_EQ(Width(all.get()), 5);
    EXPECT_EQ(Height(all.get()), 5);
    for (DWORD v : Read(all.get()))
        EXPECT_EQ(v, 1u);
    doc.selectNone();
    EXPECT_EQ(MakeSelectionMask(doc.selection(), TRUE), MMS_NOIMAGE);
    EXPECT_EQ(MakeSelectionMask(0, TRUE), MMS_NOIMAGE);
}

TEST(Composition, AFailedWriteFailsTheOperation)
{
    // Declared before the images so that it is destroyed after them.
    FileBacked backing;
    mms::OwnedImage a(MakeImage(8, 45, 30, [](int x, int y) { return Noise(x, y, 8); }));
    mms::OwnedImage b(MakeImage(8, 20, 20, [](int, int) { return DWORD(3); }));
    ASSERT_EQ(MmsKind(a.get()), MMS_KIND_FILE);
    win::testing::FailWrite(1);
    const DWORD filled = FillImageRect(a.get(), nullptr, 9);
    // Set again so that the merge meets a failure of its own, whatever the fill used up.
    win::testing::FailWrite(1);
    const POINT at{4, 4};
    const MHANDLE merged = MergeImages(a.get(), b.get(), &at, 0);
    // The results are judged after the hooks are reset and the message boxes taken, so neither
    // carries over into later tests.
    win::testing::ResetTestHooks();
    win::testing::TakeMessageBoxes();
    EXPECT_TRUE(IsFailure(filled));
    EXPECT_TRUE(IsFailure(merged) || merged == MMS_NOIMAGE);
}

} // namespace
