// Level tables and colour model of the adjustments against the worked numbers and independent formulas.
#include "tone_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace adjust;

// Handles p1 to p4 run from 0 to 127, half the scale of the levels. An output handle h stands for
// level 2 * h + 1, which is why the lowest result is 1 and not 0.
TEST(ToneTables, GammaWithHandles)
{
    const LevelTable identity = GammaTable(100, {});
    EXPECT_EQ(identity[0], 1);
    // Truncation may lose one level, so i - 1 is accepted as well.
    for (int i = 1; i < 256; ++i)
        EXPECT_TRUE(identity[i] == i || identity[i] == i - 1) << i;
    const LevelTable two = GammaTable(200, {});
    EXPECT_EQ(two[0], 1);
    // 200 means gamma 2.0, a square root. Input 64 gives 255 * sqrt(64 / 255) = 127.7, cut to 127.
    for (int i = 1; i < 256; ++i)
        EXPECT_EQ(two[i], std::max(1, int(255 * std::sqrt(i / 255.0)))) << i;
    // Input handles 32 and 95 cover levels 64 to 191; whatever lies below or above goes flat to
    // the ends.
    const LevelTable narrow = GammaTable(100, {.p1 = 32, .p2 = 95, .p3 = 0, .p4 = 127});
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(narrow[i], 1);
    for (int i = 192; i < 256; ++i)
        EXPECT_EQ(narrow[i], 255);
    // Output handles 20 and 60 give 2 * 20 + 1 = 41 and 2 * 60 + 1 = 121.
    const LevelTable output = GammaTable(100, {.p1 = 0, .p2 = 127, .p3 = 20, .p4 = 60});
    EXPECT_EQ(output[0], 41);
    EXPECT_EQ(output[255], 121);
}

// Brightness adds its percentage of 127, cut to a whole number: 25 gives 31.75, so 31. Sums past
// the top stop at 255, as 200 + 127 does.
TEST(ToneTables, BrightnessAndContrastWorkedValues)
{
    EXPECT_EQ(BrightnessTable(25)[0], 31);
    EXPECT_EQ(BrightnessTable(100)[0], 127);
    EXPECT_EQ(BrightnessTable(-100)[255], 128);
    EXPECT_EQ(BrightnessTable(100)[200], 255);
    const LevelTable threshold = ContrastTable(100);
    EXPECT_EQ(threshold[127], 0);
    EXPECT_EQ(threshold[128], 255);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(ContrastTable(-100)[i], 128);
    // Contrast 0 is not an identity: it pulls both ends in by one level and leaves the middle at
    // 128.
    const LevelTable none = ContrastTable(0);
    EXPECT_EQ(none[0], 1);
    EXPECT_EQ(none[255], 254);
    EXPECT_EQ(none[128], 128);
    // Brightness 100, contrast 0 on 200: 255, then 254.
    EXPECT_EQ(none[BrightnessTable(100)[200]], 254);
}

// Output k of n levels is k * 255 / (n - 1), rounded: the middle of three is 127.5, so 128, and
// level 62 of 64 is 250.95, so 251.
TEST(ToneTables, PosterizeLevels)
{
    struct Range {
        int from, to, value;
    };
    // A failed ASSERT_EQ leaves only this lambda, so the remaining level counts are still checked.
    const auto check = [](int n, const std::vector<Range>& ranges) {
        const LevelTable t = PosterizeTable(n);
        for (const Range& r : ranges)
            for (int i = r.from; i <= r.to; ++i)
                ASSERT_EQ(t[i], r.value) << n << " levels, input " << i;
    };
    check(2, {{0, 128, 0}, {129, 255, 255}});
    check(3, {{0, 63, 0}, {64, 192, 128}, {193, 255, 255}});
    check(4, {{0, 41, 0}, {42, 127, 85}, {128, 213, 170}, {214, 255, 255}});
    check(64, {{0, 1, 0}, {2, 5, 4}, {6, 9, 8}, {249, 253, 251}, {254, 255, 255}});
}

// The hue wraps at 360: magenta at 300 plus 120 lands on 60, yellow. Saturation keeps the largest
// channel, so -100 turns (30, 140, 90) into grey 140, while +100 takes the smaller channels down
// to 1, not 0.
TEST(ToneTables, HueAndSaturation)
{
    const auto same = [](RGBTRIPLE t, int r, int g, int b) {
        return t.rgbtRed == r && t.rgbtGreen == g && t.rgbtBlue == b;
    };
    EXPECT_TRUE(same(AdjustHueSaturation(255, 0, 0, 180, 0), 0, 255, 255));
    const Hsv magenta = ToHsv(255, 0, 255);
    EXPECT_EQ(magenta.h, 300);
    EXPECT_TRUE(same(AdjustHueSaturation(255, 0, 255, 120, 0), 255, 255, 0));
    EXPECT_TRUE(same(AdjustHueSaturation(200, 100, 100, 0, 100), 200, 1, 1));
    EXPECT_TRUE(same(AdjustHueSaturation(30, 140, 90, 0, -100), 140, 140, 140));
    // No change keeps colours, up to the truncation of the hue to whole degrees.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 51) {
                const RGBTRIPLE t = AdjustHueSaturation(BYTE(r), BYTE(g), BYTE(b), 0, 0);
                // One degree of hue moves a channel by at most 255 / 60 = 4.25, so 8 leaves room
                // for rounding.
                EXPECT_NEAR(t.rgbtRed, r, 8);
                EXPECT_NEAR(t.rgbtGreen, g, 8);
                EXPECT_NEAR(t.rgbtBlue, b, 8);
            }
}

TEST(ToneTables, ColourMapCurves)
{
    const Piecewise initial = InitialPiecewise();
    const LevelTable id = PiecewiseTable(initial);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(id[i], i);
    EXPECT_EQ(TraceTable(IdentityTrace()), id);
    EXPECT_EQ(TraceTable(TraceOf(initial)), id);
    // Point 6 dragged to (256, 100): level 255 still maps to 255; below it the segment from point 5.
    Piecewise dragged = initial;
    dragged[6] = {256, 100};
    const LevelTable t = PiecewiseTable(dragged);
    EXPECT_EQ(t[255], 255);
    // Point heights count downward from 256, and x is the level plus one. At x = 200 the height is
    // 57, so level 199 maps to 256 - 57 = 199. At x = 255 the height is 99.2, cut to 99, so level
    // 254 maps to 157.
    const float s = float((100.0 - 57) / (256 - 200));
    for (int x = 200; x <= 255; ++x)
        EXPECT_EQ(t[x - 1], 256 - int((x - 200) * double(s) + 57)) << x;
    Trace trace = IdentityTrace();
    ApplyGammaToTrace(trace, 1.0);
    EXPECT_EQ(trace, IdentityTrace());
    // Gamma 1.0 left the trace as it was, so 2.0 starts from the identity here.
    ApplyGammaToTrace(trace, 2.0);
    EXPECT_EQ(TraceTable(trace)[64], int(255 * std::sqrt(64 / 255.0)));
}

TEST(ToneTables, UserFilterDividesEachProductAndClamps)
{
    const std::array<std::int16_t, 9> ones{1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::array<std::int16_t, 9> negate{0, 0, 0, 0, -1, 0, 0, 0, 0};
    const std::array<std::int16_t, 9> big{0, 0, 0, 0, 999, 0, 0, 0, 0};
    const std::array<std::int16_t, 9> allMinus{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    // Dividing each product first loses the remainder each time: for 10 with nine ones and divisor
    // 9, 10 / 9 is 1 and the sum is 9, where dividing the sum of 90 would give 10.
    for (BYTE v : {BYTE(9), BYTE(10), BYTE(255)}) {
        const std::vector<BYTE> row(5, v);
        std::vector<BYTE> out(5);
        UserFilterRun(row, row, row, 5, 1, ones, 9, out);
        EXPECT_EQ(out[2], 9 * (v / 9));
        UserFilterRun(row, row, row, 5, 1, negate, 1, out);
        EXPECT_EQ(out[0], 0);
        UserFilterRun(row, row, row, 5, 1, negate, -1, out);
        EXPECT_EQ(out[4], v);
        UserFilterRun(row, row, row, 5, 1, big, 1, out);
        EXPECT_EQ(out[1], v ? 255 : 0);
        UserFilterRun(row, row, row, 5, 1, allMinus, -9, out);
        EXPECT_EQ(out[3], 9 * (v / 9));
    }
    // A one-pixel run uses itself as both neighbours; RGB channels are filtered apart.
    const std::vector<BYTE> above{10, 20, 30}, mid{40, 50, 60}, below{70, 80, 90};
    std::vector<BYTE> out(3);
    // The only weight is on the left neighbour in the middle row. Taking the previous byte instead
    // of the previous pixel would turn 50 into 40.
    const std::array<std::int16_t, 9> left{0, 0, 0, 1, 0, 0, 0, 0, 0};
    UserFilterRun(above, mid, below, 1, 3, left, 1, out);
    EXPECT_EQ(out, mid);
}

TEST(ToneTables, MosaicBlocksAndRemainders)
{
    std::vector<std::vector<BYTE>> rows(3, std::vector<BYTE>(7));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            rows[y][x] = BYTE(x * 10 + y);
    // The spans only view the rows, so the rows must not be resized while the band is in use.
    std::vector<std::span<const BYTE>> band(rows.begin(), rows.end());
    std::vector<BYTE> averages(3);
    MosaicAverages(band, 7, 1, 3, averages);
    EXPECT_EQ(averages[0], (0 + 10 + 20) / 3 + 1);
    EXPECT_EQ(averages[1], 41);
    // Seven columns in blocks of three leave one column over, averaged over its own three pixels:
    // (60 + 61 + 62) / 3 = 61.
    EXPECT_EQ(averages[2], 61);
}
