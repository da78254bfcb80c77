// Rectangle transfer of images against the per-pixel model, for each depth, format and left edge, with the
// pixels around the rectangle untouched; and its clipping, pitch and results.
#include "mms_fixture.h"
#include "pixel_model.h"

#include <random>

namespace {

using namespace mmstest;

// The main test fills an image with random bytes, saves its stored lines, reads a rectangle
// through QIV_MMS_READRECT and checks it against the model. It then writes random fields back
// through QIV_MMS_WRITERECT and compares the whole image with the saved lines. This is done with
// and without the memory ballast. The other two tests use small images and hand-computed values
// for clipping, pitch, return values and the conversions of 4-bit pixels.
const Kind kKinds[] = {{1, false}, {2, false},  {2, true},   {4, false},  {4, true},   {8, false},
                       {8, true},  {12, false}, {15, false}, {16, false}, {18, false}, {24, false}};
const WORD kFormats[] = {MMS_FMT_STORED, MMS_FMT_PACKED, MMS_FMT_BYTE, MMS_FMT_NOMINAL};

// The stored lines of an image, read through a lock of all of them.
std::vector<std::vector<BYTE>> StoredLines(MHANDLE image)
{
    // The count is far above the height of the images used here; the lock yields just the lines
    // that exist. The rows are copied out, so the result stays valid after the lock ends with this
    // function.
    mms::LockedLines lines(image, 0, 0x7FFF, mms::Access::Read);
    std::vector<std::vector<BYTE>> out;
    for (std::span<const BYTE> row : lines)
        out.emplace_back(row.begin(), row.end());
    return out;
}

TEST(RectTransfer, ReadsAndWritesFollowThePerPixelModelAndTouchNothingElse)
{
    std::mt19937 random(9);
    for (const bool onDisk : {false, true}) {
        // The ballast is made before the images of its pass and so outlives them.
        MemoryBallast ballast(onDisk);
        for (const Kind k : kKinds) {
            for (const WORD format : kFormats) {
                // These edges give the bit offsets 0, 1, 3, 7, 0 and 5 in a 1-bit line. The
                // rightmost rectangle ends at column 24 of 29, so there are always pixels to its
                // right that must not change.
                for (const int left : {0, 1, 3, 7, 8, 13}) {
                    SCOPED_TRACE(testing::Message() << "bits " << k.bits << (k.gray ? " gray" : "") << " format "
                                                    << format << " left " << left << (onDisk ? " on disk" : ""));
                    // Rows 1 to 3 of 5 are transferred, which leaves one row above and one below
                    // to show a write to the wrong line.
                    const int width = 29, height = 5, rw = 11, top = 1, rows = 3;
                    mms::OwnedImage image = MakeImage(static_cast<WORD>(k.bits), width, height, k.gray ? IMGF_GRAY : 0);
                    ASSERT_TRUE(image);
                    ASSERT_FALSE(
                        IsFailure(mms::ForEachRow(image.get(), mms::Access::Write, {}, [&](std::span<BYTE> row, int) {
                            // A 4-bit index pixel takes a whole stored byte, so its upper half
                            // gets random bits too. A stored 0xA3 must still read as 3 * 17 = 51
                            // in the byte format.
                            for (BYTE& b : row)
                                b = static_cast<BYTE>(random());
                        })));
                    const auto before = StoredLines(image.get());
                    const RECT rc{left, top, left + rw, top + rows};

                    // Without a given pitch the rows are rounded up to 4 bytes. Eleven 1-bit
                    // pixels need 2 bytes and take 4, eleven 24-bit pixels need 33 and take 36;
                    // the call returns this pitch times the rows.
                    const std::size_t rowBytes = RowBytes(k, format, rw), pitch = (rowBytes + 3) & ~3u;
                    std::vector<BYTE> buffer(pitch * rows + 8, 0xCD);
                    ASSERT_EQ(QIV_MMS_READRECT(image.get(), &rc, buffer.data(), format), pitch * rows);
                    const int fb = FieldBits(k, format), fields = FieldsPerPixel(k);
                    // The model gets the column within the rectangle, not within the image,
                    // because packed gray takes its nibble by that column: with left 1, image
                    // pixel 1 is column 0 and gives its upper four bits.
                    for (int y = 0; y < rows; ++y)
                        for (int i = 0; i < rw; ++i)
                            for (int c = 0; c < fields; ++c)
                                ASSERT_EQ(GetBits(&buffer[y * pitch], std::size_t(i * fields + c) * fb, fb),
                                          ReadField(k, format, StoredValue(k, before[top + y].data(), left + i, c), i));
                    EXPECT_EQ(buffer[pitch * rows], 0xCD) << "nothing past the rows";

                    // The padding between the rows is randomised as well, and a write must not let
                    // it reach a pixel.
                    for (std::size_t i = 0; i < pitch * rows; ++i)
                        buffer[i] = static_cast<BYTE>(random());
                    ASSERT_EQ(QIV_MMS_WRITERECT(image.get(), &rc, buffer.data(), format, 0, 0), pitch * rows);
                    const auto after = StoredLines(image.get());
                    // The loop covers the whole image, so pixels outside the rectangle are
                    // compared with their values from before the write.
                    for (int y = 0; y < height; ++y) {
                        for (int x = 0; x < width; ++x) {
                            for (int c = 0; c < fields; ++c) {
                                const bool inside = y >= top && y < top + rows && x >= left && x < left + rw;
                                const unsigned expected =
                                    inside ? WriteField(k, format,
                                                        GetBits(&buffer[(y - top) * pitch],
                                                                std::size_t((x - left) * fields + c) * fb, fb))
                                           : StoredValue(k, before[y].data(), x, c);
                                ASSERT_EQ(StoredValue(k, after[y].data(), x, c), expected)
                                    << "pixel " << x << ", " << y;
                            }
                        }
                    }
                }
            }
        }
    }
}

TEST(RectTransfer, ClippingPitchAndResults)
{
    mms::OwnedImage image = MakeImage(1, 16, 4);
    const RECT bits{3, 0, 11, 1};
    BYTE one[4] = {0xFF, 0, 0, 0};
    // One byte of pixels counts as 4 in the result because of the row rounding. The eight ones
    // start at bit 3: five fill the end of byte 0 (0x1F), three the start of byte 1 (0xE0).
    EXPECT_EQ(QIV_MMS_WRITERECT(image.get(), &bits, one, MMS_FMT_STORED, 0, 0), 4u);
    BYTE row[4] = {};
    const RECT line{0, 0, 16, 1};
    // The zeros around the written pixels also show that a new image starts out cleared.
    QIV_MMS_READRECT(image.get(), &line, row, MMS_FMT_STORED);
    EXPECT_EQ(row[0], 0x1F) << "pixels 3 to 10 of row 0 and no other";
    EXPECT_EQ(row[1], 0xE0);

    mms::OwnedImage wide = MakeImage(8, 100, 50);
    // The buffer has room for exactly the clipped rectangle; a width of 100 is a multiple of 4, so
    // no padding is added.
    std::vector<BYTE> all(std::size_t{100} * 50);
    const RECT huge{0, 0, 5000, 5000};
    EXPECT_EQ(QIV_MMS_READRECT(wide.get(), &huge, all.data(), MMS_FMT_STORED), 100u * 50) << "100 x 50 pixels";
    // A rectangle that starts at the image's width has nothing left after clipping, which gives 0
    // and not a failure result.
    const RECT outside{100, 0, 120, 1};
    EXPECT_EQ(QIV_MMS_READRECT(wide.get(), &outside, all.data(), MMS_FMT_STORED), 0u);
    // A negative edge is not moved to 0: nothing is transferred, though columns 0 to 9 lie inside
    // the image.
    const RECT negative{-1, 0, 10, 1};
    EXPECT_EQ(QIV_MMS_READRECT(wide.get(), &negative, all.data(), MMS_FMT_STORED), 0u);

    // With a pitch the rows lie that far apart and nothing is written between them.
    std::vector<BYTE> pitched(std::size_t{3} * 7, 0xEE);
    const RECT part{0, 0, 5, 3};
    // The result counts whole pitches, 3 * 7 = 21, although only 5 bytes of each row carry pixels.
    EXPECT_EQ(QIV_MMS_READRECT1(wide.get(), &part, pitched.data(), MMS_FMT_STORED, 7), 21u);
    EXPECT_EQ(pitched[5], 0xEE);
    EXPECT_EQ(QIV_MMS_READRECT1(wide.get(), &part, pitched.data(), MMS_FMT_STORED, 4), FailureResult(MMS_ERR_PARAMETER))
        << "a pitch shorter than a row";
    mms::OwnedImage mono = MakeImage(1, 20, 2);
    // Twenty 1-bit pixels take 3 bytes, so the array holds the two rows exactly. Clearing the last
    // row up to a multiple of 4 would run past its end.
    BYTE packed[2 * 3];
    std::fill(std::begin(packed), std::end(packed), 0xEE);
    const RECT monoRows{0, 0, 20, 2};
    EXPECT_EQ(QIV_MMS_READRECT1(mono.get(), &monoRows, packed, MMS_FMT_STORED, 3), 6u);
    EXPECT_EQ(packed[3], 0) << "the second row starts at the pitch, cleared only to it";

    // An unknown format copies the stored form of an 8-bit image and is refused by the others (where nothing
    // could be transferred).
    std::vector<BYTE> stored(std::size_t{3} * 8), odd(std::size_t{3} * 8, 0xEE);
    EXPECT_EQ(QIV_MMS_READRECT(wide.get(), &part, stored.data(), MMS_FMT_STORED), 24u);
    EXPECT_EQ(QIV_MMS_READRECT(wide.get(), &part, odd.data(), 1), 24u);
    // Only the 5 pixel bytes of the first row are compared.
    EXPECT_TRUE(std::equal(stored.begin(), stored.begin() + 5, odd.begin()));
    EXPECT_EQ(QIV_MMS_WRITERECT(wide.get(), &part, odd.data(), 16, 0, 0), 24u);
    EXPECT_EQ(QIV_MMS_READRECT(mono.get(), &monoRows, packed, 1), FailureResult(MMS_ERR_PARAMETER));
}

TEST(RectTransfer, GrayNibblesAndIndexedBytesAsCallersRelyOnThem)
{
    mms::OwnedImage indexed = MakeImage(4, 3, 1);
    // One row of three byte fields is rounded to 4 bytes, hence the fourth element here and in the
    // buffers below.
    const BYTE indices[4] = {1, 2, 3, 0};
    const RECT row{0, 0, 3, 1};
    QIV_MMS_WRITERECT(indexed.get(), &row, indices, MMS_FMT_STORED, 0, 0);
    BYTE bytes[4] = {};
    QIV_MMS_READRECT(indexed.get(), &row, bytes, MMS_FMT_BYTE);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[2], 0x33);
    // Writing bytes to an indexed image keeps the lower four bits, so 0x22 becomes index 2 again
    // and a read followed by a write changes nothing.
    QIV_MMS_WRITERECT(indexed.get(), &row, bytes, MMS_FMT_BYTE, 0, 0);
    QIV_MMS_READRECT(indexed.get(), &row, bytes, MMS_FMT_STORED);
    EXPECT_EQ(bytes[1], 2);

    mms::OwnedImage gray = MakeImage(4, 3, 1, IMGF_GRAY);
    const BYTE levels[4] = {15, 7, 0, 0};
    // Nominal gray levels are spread over the byte by a factor of 17: 15 is stored as 0xFF and 7
    // as 0x77.
    QIV_MMS_WRITERECT(gray.get(), &row, levels, MMS_FMT_NOMINAL, 0, 0);
    QIV_MMS_READRECT(gray.get(), &row, bytes, MMS_FMT_STORED);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0x77);
    QIV_MMS_READRECT(gray.get(), &row, bytes, MMS_FMT_PACKED);
    // Two gray pixels share a packed byte, the left one in the upper half: 0xF from 0xFF and 7
    // from 0x77.
    EXPECT_EQ(bytes[0], 0xF7);
}

} // namespace
