// Filter runs on a document over gray and true-colour images, whole, under a shaped selection and on a
// floating piece: the result equals a naive convolution of the target, unselected pixels stay, the document
// gets one undo step, and Escape leaves the document as it was.
#include "docwindow.h"
#include "fake_document.h"
#include "filter_module.h"

#include <gtest/gtest.h>

#include <vector>

using testdoc::FakeDocument;

namespace {

// Drives the filter commands through a window handle, as a program would, on a fake document that
// counts what the filters ask of it. A test writes a known texture, takes a snapshot, runs a
// filter and compares the image with a naive convolution of that snapshot. The counters and the
// last label then show whether the change went in by replacing the image, by saving an undo area
// or not at all. Snapshots are taken before the filter runs, because the document's pixels change
// under it.
struct Form {
    WORD bits;
    WORD flags;
    int bpp;
};
constexpr Form kGray{8, IMGF_GRAY, 1};
constexpr Form kRgb{24, 0, 3};
// Differs from the gray form in the missing IMGF_GRAY flag alone; the flag decides whether the
// 8-bit values are levels or table entries.
constexpr Form kIndexed{8, 0, 1};

using Bytes = std::vector<std::vector<BYTE>>; // rows of stored pixel bytes

MHANDLE NewImage(const Form& f, int width, int height)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = f.bits;
    info.header.wFlags = f.flags;
    info.header.wWidth = WORD(width);
    info.header.wHeight = WORD(height);
    return QIV_MMS_ALLOCIMGEXT(&info);
}

// Copies the rows out, so the snapshot keeps its values when a filter changes the image. Polling
// is off so that the helper does not look for an Escape meant for the filter.
Bytes Read(MHANDLE image)
{
    Bytes rows;
    mms::ForEachRow(image, mms::Access::Read, {.pollEscape = false},
                    [&](std::span<BYTE> row, int) { rows.emplace_back(row.begin(), row.end()); });
    return rows;
}

// Needs at least as many rows as the image has, none longer than a stored row, since the copy does
// not check lengths.
void Write(MHANDLE image, const Bytes& rows)
{
    mms::ForEachRow(image, mms::Access::Write, {.pollEscape = false},
                    [&](std::span<BYTE> row, int y) { std::copy(rows[y].begin(), rows[y].end(), row.begin()); });
}

MHANDLE Textured(const Form& f, int width, int height, unsigned seed = 5)
{
    const MHANDLE image = NewImage(f, width, height);
    Bytes rows(height, std::vector<BYTE>(std::size_t(width) * f.bpp));
    for (int y = 0; y < height; ++y)
        for (std::size_t i = 0; i < rows[y].size(); ++i) {
            // The byte comes from the upper half of the state because the low bits of such a
            // generator repeat after short periods. Unsigned overflow wraps, so a seed gives the
            // same texture on each run.
            seed = seed * 1103515245u + 12345u;
            rows[y][i] = BYTE((seed >> 16) & 0xFF);
        }
    Write(image, rows);
    return image;
}

// The kernel over a rectangle of rows, each pixel's missing neighbours taken from the rectangle's own edges.
Bytes Naive(const Bytes& in, RECT rc, int bpp, std::vector<int> w, int n, int divisor, int bias)
{
    const int width = rc.right - rc.left, height = rc.bottom - rc.top, left = n / 2;
    Bytes out(height, std::vector<BYTE>(std::size_t(width) * bpp));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < bpp; ++c) {
                int sum = 0;
                for (int k = 0; k < n; ++k)
                    for (int j = 0; j < n; ++j) {
                        // Clamps inside the rectangle first and moves to image coordinates
                        // afterwards. With left = 6 and n = 5, the first neighbour of column 0 is
                        // -2, held at 0 and read from image column 6, not 4.
                        const int sy = std::clamp(y - left + k, 0, height - 1) + rc.top;
                        const int sx = std::clamp(x - left + j, 0, width - 1) + rc.left;
                        sum += w[k * n + j] * in[sy][sx * bpp + c];
                    }
                // The bias is added after the truncating division, and the divisor must not be 0.
                out[y][x * bpp + c] = BYTE(std::clamp(sum / divisor + bias, 0, 255));
            }
    return out;
}

const std::vector<int> kSharpen3{-1, -1, -1, -1, 9, -1, -1, -1, -1};

// An elliptical mask image of the size: 255 inside, 0 outside.
MHANDLE Ellipse(int width, int height)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = 8;
    info.header.wWidth = WORD(width);
    info.header.wHeight = WORD(height);
    const MHANDLE mask = QIV_MMS_ALLOCIMGEXT(&info);
    mms::ForEachRow(mask, mms::Access::Write, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < width; ++x) {
            // Measures from the pixel's centre, hence the 0.5, so the shape is symmetric. Both
            // axes are scaled to -0.5 to 0.5, and 0.25 is the squared radius: a corner of a 20 x
            // 16 mask gives about 0.445 and stays 0.
            const double dx = (x + 0.5) / width - 0.5, dy = (y + 0.5) / height - 0.5;
            row[x] = dx * dx + dy * dy <= 0.25 ? 255 : 0;
        }
    });
    return mask;
}

} // namespace

TEST(FilterModule, WholeImageRunsEqualANaiveConvolutionAndMakeOneUndoStep)
{
    for (const Form& f : {kGray, kRgb}) {
        SCOPED_TRACE(f.bits);
        FakeDocument doc(Textured(f, 23, 17));
        const Bytes before = Read(doc.image());
        ASSERT_TRUE(filters::FilterCommand(doc.hwnd(), 5503, HWND{}));
        EXPECT_EQ(doc.replace, 1);
        EXPECT_EQ(doc.lastLabel, UL_SHARPENMORE);
        EXPECT_EQ(Read(doc.image()), Naive(before, RECT{0, 0, 23, 17}, f.bpp, kSharpen3, 3, 1, 0));
        // The 6 x 6 average of its own command carries the smoothing label.
        ASSERT_TRUE(filters::FilterCommand(doc.hwnd(), 5402, HWND{}));
        EXPECT_EQ(doc.lastLabel, UL_SHARPEN);
        // Takes back the second command alone, so the sharpened image must return and not the
        // first texture; a run that made two steps or none would fail here.
        doc.Undo();
        EXPECT_EQ(Read(doc.image()), Naive(before, RECT{0, 0, 23, 17}, f.bpp, kSharpen3, 3, 1, 0));
    }
}

TEST(FilterModule, SelectionRunsWriteOnlySelectedPixelsAndReadNothingOutside)
{
    for (const Form& f : {kGray, kRgb}) {
        SCOPED_TRACE(f.bits);
        FakeDocument doc(Textured(f, 40, 30));
        const Bytes before = Read(doc.image());
        const RECT rc{6, 5, 26, 21};
        // The mask has to match the rectangle: 26 - 6 = 20 wide and 21 - 5 = 16 high.
        const MHANDLE mask = Ellipse(20, 16);
        const Bytes maskBytes = Read(mask);
        doc.SelectMask(rc.left, rc.top, mask);
        ASSERT_TRUE(filters::SquareKernelFilter(doc.hwnd(), 5, 0, 0, 0, 1, HWND{}));
        EXPECT_EQ(doc.saveUndo, 1);
        EXPECT_EQ(doc.lastLabel, UL_AVERAGE);
        // The convolution covers the whole rectangle, so pixels inside it but outside the ellipse
        // still feed their neighbours, while pixels beyond the rectangle do not.
        const Bytes expected = Naive(before, rc, f.bpp, std::vector<int>(25, 1), 5, 25, 0);
        const Bytes after = Read(doc.image());
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                // The bounds are tested first; the mask is indexed just when the point lies in the
                // rectangle, which keeps the subscripts valid.
                const bool inside = x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom &&
                                    maskBytes[y - rc.top][x - rc.left] != 0;
                for (int c = 0; c < f.bpp; ++c) {
                    const BYTE want =
                        inside ? expected[y - rc.top][(x - rc.left) * f.bpp + c] : before[y][x * f.bpp + c];
                    ASSERT_EQ(after[y][x * f.bpp + c], want) << x << "," << y;
                }
            }
        doc.Undo();
        EXPECT_EQ(Read(doc.image()), before);
    }
}

TEST(FilterModule, FloatingPieceIsFilteredAndTheDocumentStays)
{
    FakeDocument doc(Textured(kRgb, 30, 30));
    const Bytes image = Read(doc.image());
    // A piece one row high makes all three kernel rows read the same pixels, so the weights add up
    // by column to -3, 6, -3.
    doc.Float(Textured(kRgb, 9, 1, 77), 4, 4);
    const Bytes piece = Read(doc.piece());
    ASSERT_TRUE(filters::EdgeFilter(doc.hwnd(), 2, HWND{}));
    EXPECT_EQ(Read(doc.piece()), Naive(piece, RECT{0, 0, 9, 1}, 3, {-1, 2, -1, -1, 2, -1, -1, 2, -1}, 3, 1, 0));
    EXPECT_EQ(Read(doc.image()), image);
    EXPECT_EQ(doc.replace, 1);
}

TEST(FilterModule, EscapeRestoresTheRectangleAndLeavesAWholeImageAlone)
{
    FakeDocument doc(Textured(kGray, 40, 40));
    const Bytes before = Read(doc.image());
    doc.SelectRect(RECT{3, 3, 30, 30});
    // The key is queued before the filter starts, so the run finds it when it polls and has to
    // give up.
    PostMessage(doc.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(filters::SmoothSharpenFilter(doc.hwnd(), 0, HWND{}));
    // The selection run must report its cancellation to the document once, and the pixels must be
    // as they were.
    EXPECT_EQ(doc.cancel, 1);
    EXPECT_EQ(Read(doc.image()), before);

    FakeDocument whole(Textured(kGray, 40, 40));
    const Bytes wholeBefore = Read(whole.image());
    PostMessage(whole.hwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
    SetFocus(whole.hwnd());
    EXPECT_FALSE(filters::EqualizeImage(whole.hwnd(), HWND{}));
    // No new image may have been handed to the document, so there is nothing to put back.
    EXPECT_EQ(whole.replace, 0);
    EXPECT_EQ(Read(whole.image()), wholeBefore);
}

TEST(FilterModule, IndexedImagesInvertThroughTheirTableAndAreNotConvolved)
{
    FakeDocument doc(Textured(kIndexed, 12, 12));
    IMGINFOEXT info{};
    QIV_MMS_GETIMGINFOEXT(doc.image(), &info);
    // Blue, green and red get different ramps, so a swapped or skipped channel shows up in the
    // checks below.
    for (int i = 0; i < 256; ++i)
        info.colors[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    QIV_MMS_SETIMGINFOEXT(doc.image(), &info);
    const Bytes pixels = Read(doc.image());
    EXPECT_FALSE(filters::FilterCommand(doc.hwnd(), 5351 + 1, HWND{}));
    EXPECT_FALSE(filters::EqualizeImage(doc.hwnd(), HWND{}));
    // Both refused commands must leave no undo step behind; the sum covers the two ways of making
    // one.
    EXPECT_EQ(doc.saveUndo + doc.replace, 0);
    ASSERT_TRUE(filters::InvertImage(doc.hwnd(), HWND{}));
    IMGINFOEXT inverted{};
    QIV_MMS_GETIMGINFOEXT(doc.image(), &inverted);
    // Entry 10 starts with blue 10 and red 10 / 2 = 5, which become 245 and 250.
    EXPECT_EQ(inverted.colors[10].rgbBlue, 245);
    EXPECT_EQ(inverted.colors[10].rgbRed, 250);
    EXPECT_EQ(doc.colorTables, 1);
    EXPECT_EQ(doc.newPalette, 1);
    // The colours change through the table alone, so the stored indexes must be the same bytes as
    // before.
    EXPECT_EQ(Read(doc.image()), pixels);
    doc.Undo();
    QIV_MMS_GETIMGINFOEXT(doc.image(), &inverted);
    EXPECT_EQ(inverted.colors[10].rgbBlue, 10);
}

TEST(FilterModule, InvertOfBitsKeepsThePaddingAndEqualisationWorksOnTinyTargets)
{
    FakeDocument bits(NewImage(Form{1, 0, 1}, 10, 2));
    Write(bits.image(), Bytes{{0xF0, 0x40}, {0x00, 0x00}});
    ASSERT_TRUE(filters::InvertImage(bits.hwnd(), HWND{}));
    const Bytes inverted = Read(bits.image());
    EXPECT_EQ(inverted[0][0], 0x0F);
    // Ten pixels leave two in the second byte; the mask 0xC0 picks them out. 0x40 holds 01 there,
    // which inverts to 10, or 0x80.
    EXPECT_EQ(inverted[0][1] & 0xC0, 0x80);

    FakeDocument tiny(NewImage(kGray, 4, 2));
    Write(tiny.image(), Bytes{{0, 50, 100, 150}, {200, 250, 250, 250}});
    ASSERT_TRUE(filters::EqualizeImage(tiny.hwnd(), HWND{}));
    const Bytes out = Read(tiny.image());
    // Eight pixels are far fewer than the 256 levels, so the exact spread is left open: the
    // darkest must reach 0 and brighter levels must stay apart and in order.
    EXPECT_EQ(out[0][0], 0);
    EXPECT_LT(out[0][1], out[0][2]);
    EXPECT_LT(out[1][0], out[1][1]);
}
