// The integer transforms, the quantisers and the colour transform against hand-computed values.
#include "jpeg/band_rules.h"
#include "jpeg/color.h"
#include "jpeg/dct.h"
#include "jpeg/messages.h"
#include "jpeg/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace jpeg {
namespace {

// Checks the codec's integer arithmetic in two ways: against fixed numbers, and against slower
// references such as floating-point cosine sums, the FullInverse butterfly, the dividing quantiser
// and the single-pixel colour transform. The enumerators select the constant in HighTable,
// LowTable and MultiplyConstant, so their order has to match the numbering those tables use. The
// transforms overwrite their block, which is why the tests copy the input or the expected block
// first. Random blocks come from a fixed seed, so a failure names a block that can be reproduced.
enum { C1, S1, C3, S3, C8, S8, C4 };

// A product is the sum of two lookups: one for the signed high byte of the factor and one for its
// unsigned low byte.
TEST(Dct, MultiplicationTablesHoldTheirDefiningValues)
{
    // High entries stand for byte x 256 x constant, with cos(pi/4) = 0.7071 for C4: 1 x 256 x
    // 0.7071 = 181.02 gives 181. Low entries leave out the 256: 3 x 0.7071 = 2.12 gives 2.
    EXPECT_EQ(HighTable(C4, -128), -23170);
    EXPECT_EQ(HighTable(C4, 1), 181);
    EXPECT_EQ(LowTable(C4, 3), 2);
    EXPECT_EQ(HighTable(S1, -128), -6392);
    EXPECT_EQ(HighTable(C8, 113), 26726);
    // M(-1) = High[-1] + Low[255] = -181 + 180.
    EXPECT_EQ(MultiplyConstant(C4, -1), -1);
}

TEST(Dct, FlatBlocksTransformToTheirDcAlone)
{
    // The DC of a flat block is 8 times its level: 200 is 72 after the shift by 128, and 72 x 8 =
    // 576. 0 and 255 are the ends of the sample range.
    for (int s : {0, 37, 128, 200, 255}) {
        Block b;
        b.fill(static_cast<std::int16_t>(s - 128));
        ForwardDct(b);
        EXPECT_NEAR(b[0], 8 * (s - 128), 1) << s;
        for (int k = 1; k < 64; ++k)
            EXPECT_EQ(b[k], 0) << s << " at " << k;
        // The inverse starts from the exact DC rather than from the forward result, so an error in
        // one direction cannot cancel one in the other.
        Block dc{};
        dc[0] = static_cast<std::int16_t>(8 * (s - 128));
        InverseDct(dc);
        for (int k = 0; k < 64; ++k)
            EXPECT_NEAR(dc[k], s - 128, 1) << s << " at " << k;
    }
}

// The forward transform approximates the scaled DCT of the standard, F(u,v) = 1/4 C(u) C(v) sum f cos cos.
TEST(Dct, ForwardTransformFollowsTheScaledDct)
{
    Block b;
    for (int k = 0; k < 64; ++k)
        b[k] = static_cast<std::int16_t>(((k * 37) % 200) - 100);
    // ForwardDct works in place, so the sums below need this copy of the samples.
    const Block samples = b;
    ForwardDct(b);
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            double sum = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    sum += samples[y * 8 + x] * std::cos((2 * x + 1) * v * M_PI / 16) *
                           std::cos((2 * y + 1) * u * M_PI / 16);
            // Frequency zero carries the factor 1/sqrt(2) in each direction; u is the vertical
            // frequency and picks the row of the result.
            const double cu = u ? 1 : M_SQRT1_2, cv = v ? 1 : M_SQRT1_2;
            EXPECT_NEAR(b[u * 8 + v], cu * cv * sum / 4, 2.5) << u << "," << v;
        }
}

// Each basis function comes back as the standard's inverse DCT of it, within the tables' rounding.
TEST(Dct, InverseTransformFollowsTheScaledDct)
{
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            // One coefficient at a time: with u and v both zero every sample should be near 200 /
            // 4 x 1/2 = 25, and a wrong sign or position shows up at its own u,v.
            Block b{};
            b[u * 8 + v] = 200;
            InverseDct(b);
            const double cu = u ? 1 : M_SQRT1_2, cv = v ? 1 : M_SQRT1_2;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const double f = cu * cv * 200 / 4 * std::cos((2 * x + 1) * v * M_PI / 16) *
                                     std::cos((2 * y + 1) * u * M_PI / 16);
                    EXPECT_NEAR(b[y * 8 + x], f, 1.2) << u << "," << v << " at " << x << "," << y;
                }
        }
}

// The whole butterfly on every line, in 16 bits, without the transform's short cuts for lines of zeros.
void FullInverse(Block& block)
{
    const auto m = [](int c, int x) { return static_cast<int>(MultiplyConstant(c, static_cast<std::int16_t>(x))); };
    // Sums wrap to 16 bits, so 40000 becomes -25536. The large random blocks do overflow, and
    // without the wrap the reference would differ from a 16-bit transform.
    const auto w = [](int v) { return static_cast<int>(static_cast<std::int16_t>(v)); };
    const auto line = [&](std::int16_t* p, std::ptrdiff_t stride, int shift) {
        // The line is read completely before the outputs overwrite it in place.
        int X[8];
        for (int k = 0; k < 8; ++k)
            X[k] = p[k * stride];
        const int e0 = m(C4, w(X[0] + X[4])), e1 = m(C4, w(X[0] - X[4]));
        const int t = w(m(C8, X[2]) + m(S8, X[6])), u = w(m(S8, X[2]) - m(C8, X[6]));
        const int even[4] = {w(e0 + t), w(e1 + u), w(e1 - u), w(e0 - t)};
        const int b4 = w(m(S1, X[1]) - m(C1, X[7])), b7 = w(m(C1, X[1]) + m(S1, X[7]));
        const int b5 = w(m(C3, X[5]) - m(S3, X[3])), b6 = w(m(S3, X[5]) + m(C3, X[3]));
        const int a4 = w(b4 + b5), a7 = w(b7 + b6), a5 = w(b4 - b5), a6 = w(b7 - b6);
        const int odd[4] = {a7, m(C4, w(a6 + a5)), m(C4, w(a6 - a5)), a4};
        // Outputs k and 7 - k are built from the same even and odd terms, once added and once
        // subtracted.
        for (int k = 0; k < 4; ++k) {
            p[k * stride] = static_cast<std::int16_t>(w(even[k] + odd[k]) >> shift);
            p[(7 - k) * stride] = static_cast<std::int16_t>(w(even[k] - odd[k]) >> shift);
        }
    };
    // Rows go first without a shift, then columns with a shift of 2. A lone DC of 576 becomes
    // about 407 after the rows and 288 after the columns, and 288 >> 2 is 72. The order matters
    // for exact equality, because each pass rounds.
    for (std::size_t row = 0; row < 8; ++row)
        line(&block[8 * row], 1, 0);
    for (int col = 0; col < 8; ++col)
        line(&block[col], 8, 2);
}

// Blocks whose lines end early, as coded blocks do, and full ones with large values, transform exactly as the
// whole butterfly does.
TEST(Dct, InverseTransformEqualsTheWholeButterfly)
{
    std::mt19937 random(5);
    for (int n = 0; n < 20000; ++n) {
        Block b{};
        // The three ranges give moderate, small and full 16-bit values; the last makes the
        // intermediate sums overflow.
        const int range = n % 3 == 0 ? 4096 : n % 3 == 1 ? 256 : 32767;
        for (int row = 0; row < 8; ++row) {
            // used runs from 0, an empty row, to 8, a full one, so short cuts for zeros are met at
            // each length.
            const int used = static_cast<int>(random() % 9); // values 0 .. used - 1 of the row are set
            for (int k = 0; k < used; ++k)
                b[8 * row + k] = static_cast<std::int16_t>(static_cast<int>(random() % (2 * range + 1)) - range);
            // In every fourth block the loop ends after row 2 is filled, leaving rows 3 to 7 zero.
            if (n % 4 == 0 && row > 1)
                break; // the lower rows all zero
        }
        Block want = b;
        FullInverse(want);
        InverseDct(b);
        ASSERT_EQ(b, want) << "block " << n;
    }
}

TEST(Quantize, RoundsHalfAwayFromZero)
{
    // 7 / 2 = 3.5 goes to 4 and -7 / 2 to -4, so the rounding is symmetrical about zero; 5 / 10 is
    // exactly half and gives 1, while 4 / 10 gives 0.
    struct Case {
        int v, q, expected;
    };
    for (const Case c : {Case{7, 2, 4}, Case{-7, 2, -4}, Case{5, 10, 1}, Case{-5, 10, -1}, Case{4, 10, 0},
                         Case{0, 16, 0}, Case{-1024, 16, -64}})
        EXPECT_EQ(Quantize(c.v, c.q), c.expected) << c.v << "/" << c.q;
}

// The multiplying quantiser gives the dividing one's results for every table value and coefficient.
TEST(Quantize, MultiplicationEqualsDivision)
{
    for (int q = 1; q <= 255; ++q) {
        std::array<BYTE, 64> table;
        table.fill(static_cast<BYTE>(q));
        const Quantizer quantizer(table);
        Block natural, divided, multiplied;
        // Each block holds the 64 values from v on, so steps of 64 reach every 16-bit coefficient.
        // The last v is 32704, and 32704 + 63 = 32767.
        for (int v = -32768; v <= 32767; v += 64) {
            for (int k = 0; k < 64; ++k)
                natural[k] = static_cast<std::int16_t>(std::clamp(v + k, -32768, 32767));
            QuantizeToZigzag(table, natural, divided);
            QuantizeToZigzag(quantizer, natural, multiplied);
            ASSERT_EQ(divided, multiplied) << "q " << q << " from " << v;
        }
    }
}

TEST(Quantize, ZigzagQuantiserPlacesNaturalPositions)
{
    Block natural{}, out{};
    natural[1] = 100; // row 0 column 1: zigzag position 1
    natural[8] = 50;  // row 1 column 0: zigzag position 2
    std::array<BYTE, 64> table;
    table.fill(1);
    // The table is indexed by zigzag position, like the output: natural[8] goes to position 2 and
    // is divided by table[2], 50 / 25 = 2.
    table[1] = 10;
    table[2] = 25;
    QuantizeToZigzag(table, natural, out);
    EXPECT_EQ(out[1], 10);
    EXPECT_EQ(out[2], 2);
    // Dequantising multiplies in place and keeps the zigzag order; both values come back exactly
    // because the divisions left no remainder.
    Block dq = out;
    DequantizeBlock(dq, table);
    EXPECT_EQ(dq[1], 100);
    EXPECT_EQ(dq[2], 50);
}

TEST(Tables, LevelRowsScaleTheStandardTables)
{
    const auto finest = LevelTableRow(1);
    // The smallest standard entry is 10, which at 10 percent would be 1, so the 2 comes from a
    // lower limit.
    EXPECT_EQ(*std::min_element(finest.begin(), finest.end()), 2);
    EXPECT_EQ(*std::max_element(finest.begin(), finest.end()), 12); // 121 x 10 / 100
    const auto mid = LevelTableRow(50);
    // A row holds 128 entries, luminance from 0 and chrominance from 64. Products are cut, not
    // rounded: 16 x 74 / 100 = 11.84 gives 11.
    EXPECT_EQ(mid[0], 16 * 74 / 100);
    EXPECT_EQ(mid[64], 17 * 74 / 100);
    EXPECT_EQ(mid[63], 99 * 74 / 100);
    const auto coarse = LevelTableRow(100);
    EXPECT_EQ(coarse[0], 81);   // 16 x 5.1
    EXPECT_EQ(coarse[63], 255); // 99 x 5.1 is clamped
    EXPECT_EQ(kNatural[kZigzag[27]], 27);
}

TEST(Color, TablesAndTransformsMatchHandComputedValues)
{
    const auto& t = Colors().t;
    // The entries fit four times the colour factor times the distance from 128, cut towards zero:
    // 1.402 x 4 x -128 = -717.8 gives -717, and 1.772 x 4 x -128 = -907.3 gives -907.
    EXPECT_EQ(t[9][0], -717);
    EXPECT_EQ(t[9][255], 712);
    EXPECT_EQ(t[12][0], -907);
    EXPECT_EQ(t[11][129], 1);

    struct Case {
        BYTE r, g, b;
        Ycc ycc;
        BYTE back[3];
    };
    // The way back may lose one: red gives luminance 76 and Cr 255, and 76 + 1.402 x 127 = 254.05
    // comes back as 254.
    const Case cases[] = {
        {255, 0, 0, {76, 85, 255}, {254, 0, 0}},
        {200, 100, 50, {124, 86, 182}, {199, 99, 49}},
        {255, 255, 255, {255, 128, 128}, {255, 255, 255}},
        {0, 255, 0, {149, 43, 21}, {0, 254, 0}},
    };
    for (const Case& c : cases) {
        const Ycc y = RgbToYcc(c.r, c.g, c.b);
        EXPECT_EQ(y.y, c.ycc.y);
        EXPECT_EQ(y.cb, c.ycc.cb);
        EXPECT_EQ(y.cr, c.ycc.cr);
        BYTE rgb[3];
        YccToRgb(y.y, y.cb, y.cr, rgb);
        EXPECT_EQ(rgb[0], c.back[0]);
        EXPECT_EQ(rgb[1], c.back[1]);
        EXPECT_EQ(rgb[2], c.back[2]);
    }
}

// The rows of pixels that share chrominance, whole or cut at the image's edge, give every sample and pair of
// chrominance samples the bytes of the pixel transform.
TEST(Color, SharedChromaRowsEqualThePixelTransform)
{
    for (const int step : {1, 2}) {
        for (int cr = 0; cr < 256; ++cr) {
            // Eight neighbouring Cb values per line and steps of 8 cover every pair of Cb and Cr.
            for (int cb0 = 0; cb0 < 256; cb0 += 8) {
                std::array<BYTE, 8> cb{}, crs{};
                std::array<BYTE, 16> luma{};
                for (int i = 0; i < 8; ++i) {
                    cb[i] = static_cast<BYTE>(cb0 + i);
                    crs[i] = static_cast<BYTE>(cr);
                }
                // Two of every four pixels are 0 and 255, which push the sums past both ends of
                // the byte range and test the clamping.
                for (int x = 0; x < 16; ++x)
                    luma[x] = static_cast<BYTE>(x % 4 == 0 ? 0 : x % 4 == 1 ? 255 : (cr * 13 + cb0 * 7 + x * 29));
                ChromaLine line;
                OffsetsOfLine(cb.data(), crs.data(), line);
                const int whole = 8 * step;
                // With step 2 the widths are 16, 15 and 3; the odd ones end in the middle of a
                // pair that shares its chrominance.
                for (const int cols : {whole, whole - 1, 3}) {
                    // The widest row takes 48 bytes; the 4 beyond it keep the fill value unless
                    // the function writes too far.
                    std::array<BYTE, 3 * 16 + 4> rgb;
                    rgb.fill(0xA5);
                    SharedChromaRow(luma.data(), line, step, cols, rgb.data());
                    for (std::size_t x = 0; x < static_cast<std::size_t>(cols); ++x) {
                        BYTE want[3];
                        YccToRgb(luma[x], cb[x / step], crs[x / step], want);
                        for (std::size_t k = 0; k < 3; ++k)
                            ASSERT_EQ(rgb[3 * x + k], want[k]) << step << " " << cr << " " << cb0 << " " << x;
                    }
                    for (int k = 3 * cols; k < static_cast<int>(rgb.size()); ++k)
                        ASSERT_EQ(rgb[k], 0xA5) << "written past the row: " << step << " " << cols;
                }
            }
        }
    }
}

} // namespace
} // namespace jpeg

namespace jpeg {
namespace {

TEST(BandRules, TheFirstFailingRuleAndBandAreNamed)
{
    struct Case {
        std::vector<BYTE> bands; // the first pairs; the rest are (0, 0)
        WORD message;
        int band;
    };
    // Bands are counted from 1, and 0 goes with an accepted table. In the second case bands 2 and
    // 3 both contain coefficient 5, so band 3 is named.
    const Case cases[] = {
        {{0, 0, 1, 5, 6, 63}, 0, 0},
        {{0, 0, 1, 5, 5, 9}, msg::BandOverlap, 3},
        {{0, 0, 0, 5}, msg::BandPair, 2},
        {{3, 2}, msg::BandOrder, 1},
        {{0, 0, 1, 64}, msg::BandRange, 2},
        {{0, 0, 200, 201}, msg::BandRange, 2}, // read as signed bytes
        {{0, 63}, 0, 0},
    };
    for (const Case& c : cases) {
        BandTable bands{};
        std::copy(c.bands.begin(), c.bands.end(), bands.begin());
        // Starting from -1 shows that the function sets band even when it accepts the table.
        int band = -1;
        EXPECT_EQ(CheckBandRules(bands, band), c.message) << int(c.bands[2 % c.bands.size()]);
        EXPECT_EQ(band, c.band);
    }
    int band = 0;
    EXPECT_EQ(CheckBandRules(kDefaultBands, band), 0);
}

} // namespace
} // namespace jpeg
