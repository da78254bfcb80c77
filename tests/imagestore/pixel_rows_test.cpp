// Row conversions of rectangle transfer against the per-pixel model, for every depth, gray flag, format and
// bit offset: reads give the model's fields with zero padding, writes change only the rectangle's pixels.
#include "pixel_model.h"
#include "pixel_rows.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace mmstest;

// Each test first asks MakeRowShape for a row layout and builds the scale tables for its channel
// width, then passes both to ReadRow or WriteRow. The main test draws a random stored line, reads
// a rectangle of it into a row buffer, and then writes random fields over a copy of the same line.
// Both results are compared field by field with the functions of the model header. Two smaller
// tests pin the rounding with hand-computed bytes and check which depths and formats are refused.
const Kind kKinds[] = {{1, false}, {2, false},  {2, true},   {4, false},  {4, true},   {8, false},
                       {8, true},  {12, false}, {15, false}, {16, false}, {18, false}, {24, false}};
const WORD kFormats[] = {MMS_FMT_STORED, MMS_FMT_PACKED, MMS_FMT_BYTE, MMS_FMT_NOMINAL};

TEST(PixelRows, ReadsAndWritesAgreeWithThePerPixelModel)
{
    std::mt19937 random(5);
    for (const Kind k : kKinds) {
        for (const WORD format : kFormats) {
            // Left edges 0 to 8 cover each bit position within a byte; at 8 the bit offset is 0
            // again and the byte offset has to account for the step.
            for (int left = 0; left < 9; ++left) {
                for (const int width : {1, 2, 3, 7, 8, 9, 17}) {
                    SCOPED_TRACE(testing::Message() << "bits " << k.bits << (k.gray ? " gray" : "") << " format "
                                                    << format << " left " << left << " width " << width);
                    mms::RowShape shape;
                    ASSERT_TRUE(mms::MakeRowShape(k.bits, k.gray, format, shape));
                    const mms::ScaleTables scale = mms::MakeScaleTables(mms::ChannelBits(shape.nominal));
                    const int store = StoreBitsOf(k.bits);
                    const int lineWidth = left + width + 9;
                    // Nine pixels lie behind the rectangle and four spare bytes behind them. For
                    // 1-bit pixels with left 3 and width 7 that is 19 bits, so 3 bytes and 4 more.
                    std::vector<BYTE> line((std::size_t(lineWidth) * store + 7) / 8 + 4);
                    for (BYTE& b : line)
                        b = static_cast<BYTE>(random());
                    const std::size_t offset = mms::StoredSpanOffset(store, left);
                    // Only 1-bit pixels can begin inside a byte; deeper ones are stored in whole
                    // bytes, so their offset is complete without a bit part.
                    const int bitOffset = store == 1 ? left % 8 : 0;
                    ASSERT_EQ(mms::BufferRowBytes(shape, width), RowBytes(k, format, width));

                    // Reading: every field as the model says, the bits behind the row zero.
                    const std::size_t rowBytes = RowBytes(k, format, width), rounded = (rowBytes + 3) & ~3u;
                    // The 0xAB filling makes padding that was not cleared visible, and the two
                    // bytes behind the rounded length show a write that runs too far.
                    std::vector<BYTE> row(rounded + 2, 0xAB);
                    mms::ReadRow(shape, scale, line.data() + offset, bitOffset, width, row.data(), rounded);
                    const int fb = FieldBits(k, format), fields = FieldsPerPixel(k);
                    for (int i = 0; i < width; ++i)
                        for (int c = 0; c < fields; ++c)
                            ASSERT_EQ(GetBits(row.data(), std::size_t(i * fields + c) * fb, fb),
                                      ReadField(k, format, StoredValue(k, line.data(), left + i, c), i))
                                << "pixel " << i << " channel " << c;
                    // The check starts right after the last field and runs to the rounded length.
                    // Three 1-bit pixels use bits 0 to 2 of a 4-byte row, so bits 3 to 31 must be
                    // zero.
                    if (fb < 8) {
                        for (std::size_t bit = std::size_t(width) * fields * fb; bit < rounded * 8; ++bit)
                            ASSERT_EQ(GetBits(row.data(), bit, 1), 0u) << "padding bit " << bit;
                    }
                    EXPECT_EQ(row[rounded], 0xAB) << "nothing written past the row";

                    // Writing random fields: the rectangle's pixels follow the model, the others stay.
                    std::vector<BYTE> in(rowBytes + 1);
                    // The fields are not limited to valid values. A nominal byte of 200 for a
                    // 4-bit channel is above the top value 15, and the model expects it to be
                    // stored as 255, like 15 itself.
                    for (BYTE& b : in)
                        b = static_cast<BYTE>(random());
                    // The write goes to a copy, because the untouched line supplies the expected
                    // values of the pixels outside the rectangle.
                    std::vector<BYTE> after = line;
                    mms::WriteRow(shape, scale, after.data() + offset, bitOffset, width, in.data());
                    for (int x = 0; x < lineWidth; ++x) {
                        for (int c = 0; c < fields; ++c) {
                            const bool inside = x >= left && x < left + width;
                            const unsigned expected =
                                inside ? WriteField(k, format,
                                                    GetBits(in.data(), std::size_t((x - left) * fields + c) * fb, fb))
                                       : StoredValue(k, line.data(), x, c);
                            ASSERT_EQ(StoredValue(k, after.data(), x, c), expected) << "pixel " << x;
                        }
                    }
                }
            }
        }
    }
}

TEST(PixelRows, TheScalesOfFewBitChannelsTruncate)
{
    // A 12-bit pixel stored as 255, 128, 0 reads as 15, 7, 0 and packs into 0xF7 0x00.
    mms::RowShape shape;
    ASSERT_TRUE(mms::MakeRowShape(12, false, MMS_FMT_PACKED, shape));
    // These tables, made for 4-bit channels, serve the packed read and the nominal write below.
    const mms::ScaleTables scale = mms::MakeScaleTables(4);
    const BYTE stored[3] = {255, 128, 0};
    BYTE packed[4] = {};
    mms::ReadRow(shape, scale, stored, 0, 1, packed, 4);
    EXPECT_EQ(packed[0], 0xF7);
    EXPECT_EQ(packed[1], 0x00);
    ASSERT_TRUE(mms::MakeRowShape(12, false, MMS_FMT_NOMINAL, shape));
    const BYTE nominal[3] = {15, 7, 0};
    BYTE out[3] = {};
    // Writing scales by 255 / 15, so 7 becomes 119. The 128 that was read as 7 therefore does not
    // come back: reading truncates 128 * 15 / 255 = 7.5 to 7.
    mms::WriteRow(shape, scale, out, 0, 1, nominal);
    EXPECT_EQ(out[0], 255);
    EXPECT_EQ(out[1], 119);
    EXPECT_EQ(out[2], 0);
}

TEST(PixelRows, UnknownDepthsAndFormatsHaveNoShape)
{
    mms::RowShape shape;
    EXPECT_FALSE(mms::MakeRowShape(3, false, MMS_FMT_STORED, shape));
    EXPECT_FALSE(mms::MakeRowShape(32, false, MMS_FMT_STORED, shape));
    EXPECT_FALSE(mms::MakeRowShape(1, false, 1, shape));
    EXPECT_FALSE(mms::MakeRowShape(4, true, 16, shape));
    EXPECT_FALSE(mms::MakeRowShape(12, false, 3, shape));
    // 8- and 24-bit rows are the stored form whatever the format says.
    for (const int bits : {8, 24}) {
        // The shape reports the stored format here in place of the one asked for, so later code
        // can go by shape.format alone.
        ASSERT_TRUE(mms::MakeRowShape(bits, false, 1, shape)) << bits;
        EXPECT_EQ(shape.format, MMS_FMT_STORED);
    }
}

} // namespace
