// The driver's tables, quantisers and row operations, checked against plain per-pixel models written from the
// rules (one output pixel at a time, no table shared with the code under test).
#include "model.h"
#include "rows.h"
#include "tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace dsp;

// --- models ------------------------------------------------------------------------------------------------
using namespace model;

// The expected result of one pixel before quantising. When direct is not -1 it is the final output
// value, and the channels in c are not used.
struct ModelPixel {
    int c[3];
    int direct; // -1 for a colour to quantise
};

// The rule of one pixel, channel by channel.
ModelPixel ModelRule(int op, int opacity, const BYTE* u, const BYTE* l, int m, bool hasMask, Colour f, Colour k,
                     int channels)
{
    // A missing upper row is replaced by the layer colour k, a missing lower row by the background
    // colour f.
    const int fc[3] = {f.r, f.g, f.b}, kc[3] = {k.r, k.g, k.b};
    // Ops 7 and 8 scale the opacity to 255, the others to 256: 50 percent gives 127 or 128. The
    // sums are divided by 256 in both cases, so the truncation differs and must be kept apart.
    const int w = (op == 7 || op == 8) ? opacity * 255 / 100 : opacity * 256 / 100;
    const int rest = (op == 7 || op == 8) ? 255 - w : 256 - w;
    ModelPixel p{{0, 0, 0}, -1};
    // Set when the pixel shows what lies below. It depends on the mask and the weight and not on
    // the channel, so the channels of a pixel agree on it.
    bool under = false;
    for (int ch = 0; ch < channels; ++ch) {
        const int U = u ? u[ch] : kc[ch];
        const int L = l ? l[ch] : fc[ch];
        switch (op) {
        case 1: p.c[ch] = U; break;
        case 2: p.c[ch] = (U * w + L * rest) / 256; break;
        // Here the mask is a switch: any nonzero byte takes the upper pixel whole. Op 5 uses the
        // same byte as a weight.
        case 3: m ? p.c[ch] = U : under = true; break;
        case 4: m ? p.c[ch] = (U * w + L * rest) / 256 : under = true; break;
        // The weights add up to 255 but the divisor is 256, so white over black under a full mask
        // gives 255 x 255 / 256 = 254.
        case 5: m ? p.c[ch] = (U * m + L * (255 - m)) / 256 : under = true; break;
        case 6: {
            // Mask and opacity multiply into one weight, which can truncate to 0: at opacity 1, w
            // is 2 and a mask byte of 100 gives 200 / 256 = 0. The lower pixel is then taken
            // unchanged, where blending with weight 255 would darken it.
            const int a = m * w / 256;
            a ? p.c[ch] = (U * a + L * (255 - a)) / 256 : under = true;
            break;
        }
        // At full opacity the colour's index is returned directly and bypasses the quantiser;
        // below that the colour is blended and quantised like any other.
        case 7:
            if (!m)
                under = true;
            else if (w == 255)
                return {{kc[0], kc[1], kc[2]}, k.index};
            else
                p.c[ch] = (kc[ch] * w + L * rest) / 256;
            break;
        case 8: {
            // The caller passes 255 for an absent mask, so hasMask is needed to tell the two
            // apart: at 50 percent a real mask byte of 255 gives 127 x 255 / 256 = 126, no mask
            // gives 127.
            const int a = hasMask ? m * w / 256 : w;
            a ? p.c[ch] = (kc[ch] * a + L * (255 - a)) / 256 : under = true;
            break;
        }
        }
    }
    // With no lower row the background's index goes out directly. With one, its own values go on
    // to the quantiser.
    if (under) {
        if (!l)
            return {{fc[0], fc[1], fc[2]}, f.index};
        // In a one-channel row l[1] would be the next pixel, so only the channels in use are read.
        return {{l[0], channels > 1 ? l[1] : 0, channels > 2 ? l[2] : 0}, -1};
    }
    return p;
}

// Maps an output pixel to the source pixel it shows. Enlarged by 3, outputs 0 to 2 read source 0;
// reduced by 3, output 2 reads source 6.
int SourceIndex(const RowZoom& z, int i)
{
    return z.factor <= 1 ? i : z.enlarge ? i / z.factor : i * z.factor;
}

// --- tables and quantisers ---------------------------------------------------------------------------------
TEST(DriverTables, GammaTablesFollowThePowerCurve)
{
    // The default gamma is 200, an exponent of 0.5. For 128 this gives 255 x sqrt(128 / 255) =
    // 180.67, cut to 180.
    const Gammas gm;
    EXPECT_EQ(gm.r[0], 0);
    EXPECT_EQ(gm.r[128], 180);
    EXPECT_EQ(gm.r[255], 255);
    for (int gamma : {50, 100, 137, 200, 250})
        for (int v = 0; v < 256; ++v)
            ASSERT_EQ(BuildGammaTable(gamma)[v], ModelGamma(gamma, v)) << gamma << " " << v;
    EXPECT_EQ(BuildGammaTable(0), BuildGammaTable(1)); // a gamma that is not positive is clamped
}

// Set returns the gamma the channel had before, so each call also checks the state left by the one
// before it.
TEST(DriverTables, ChannelsRebuildApart)
{
    Gammas gm;
    EXPECT_EQ(gm.Set(1, 100), 200);
    // Gamma 100 has exponent 1 and leaves the value as it is.
    EXPECT_EQ(gm.g[128], 128);
    EXPECT_EQ(gm.r[128], 180);
    EXPECT_EQ(gm.Set(2, 100), 200); // copied from green
    EXPECT_EQ(gm.b, gm.g);
    // Blue already has gamma 100 here, so setting it again reports 100.
    EXPECT_EQ(gm.Set(2, 100), 100);
    // All three changed in turn: none keeps a table of its former gamma.
    for (int channel = 0; channel < 3; ++channel)
        gm.Set(channel, 150);
    EXPECT_EQ(gm.r, BuildGammaTable(150));
    EXPECT_EQ(gm.g, BuildGammaTable(150));
    EXPECT_EQ(gm.b, BuildGammaTable(150));
}

// The 64 cells hold 63 different thresholds, which is why 1 occurs twice. That 0 is absent matters
// to the quantisers, which would light black at a threshold of 0.
TEST(DriverTables, BuiltInMatricesUseOneToSixtyThreeWithOneTwice)
{
    for (int m = 0; m < 4; ++m) {
        std::vector<int> count(64);
        for (BYTE v : BuiltInMatrix(m))
            ++count[v];
        EXPECT_EQ(count[0], 0) << m;
        EXPECT_EQ(count[1], 2) << m;
        for (int v = 2; v < 64; ++v)
            EXPECT_EQ(count[v], 1) << m << " " << v;
    }
    // A caller's matrix may hold any byte; values above 63 are clamped when read.
    Matrix wild{};
    wild[0] = 200;
    EXPECT_EQ(DitherValue(wild, 0, 0), 63);
}

// Pure colours must not dither at any threshold of the built-in matrices. The index is 36 x red +
// 6 x green + blue with levels 0 to 5, so white is 180 + 30 + 5 = 215.
TEST(DriverTables, CubeQuantiserCorners)
{
    const Gammas gm;
    for (int m = 0; m < 4; ++m)
        for (BYTE d : BuiltInMatrix(m)) {
            ASSERT_EQ(Quantise256(gm, 0, 0, 0, d), 0);
            ASSERT_EQ(Quantise256(gm, 255, 255, 255, d), 215);
            ASSERT_EQ(Quantise256(gm, 255, 0, 0, d), 180);
            ASSERT_EQ(Quantise256(gm, 0, 255, 0, d), 30);
            ASSERT_EQ(Quantise256(gm, 0, 0, 255, d), 5);
        }
    EXPECT_EQ(gm.r[39], 99);
    // Between levels 70 and 128 the limit is 70 + 58 x d / 64. At d = 33 it is 99, which 99 still
    // reaches; at d = 34 it is 100.
    for (int d = 0; d < 64; ++d)
        EXPECT_EQ(CubeLevel(99, d), d <= 33 ? 2 : 1) << d;
    EXPECT_EQ(Quantise256(gm, 0, 0, 0, 0), 36 + 6 + 1); // a caller's 0 lights black
    // The palette bytes are blue, green, red: offset 2 of entry 180 is the red of pure red, offset
    // 0 of entry 43 the blue of level 1.
    const auto pal = CubePalette();
    EXPECT_EQ(pal[180 * 4 + 2], 255);
    EXPECT_EQ(pal[43 * 4 + 0], 70);
}

// The fast path takes a column and a row instead of a threshold, so every cell of the matrix is
// visited. The three channels get different values to show a mix-up between them.
TEST(DriverTables, FastPathAgreesWithTheQuantiserOnTheOrderedMatrix)
{
    const Gammas gm;
    const LevelTable lt = BuildLevelTable();
    const Matrix& m = BuiltInMatrix(0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int v = 0; v < 256; v += 3)
                ASSERT_EQ(QuantiseFast256(gm, lt, BYTE(v), BYTE(255 - v), BYTE(v / 2), x, y),
                          Quantise256(gm, BYTE(v), BYTE(255 - v), BYTE(v / 2), m[y * 8 + x]));
}

// Each bound on d is the last threshold whose ramp value, 32 + 188 x d / 63, the colour still
// reaches. Gray 128 becomes 180: d = 49 gives 178, d = 50 gives 181.
TEST(DriverTables, SixteenColourAndMonoQuantisers)
{
    const Gammas gm;
    int lit = 0;
    for (BYTE d : BuiltInMatrix(0)) {
        const BYTE q = Quantise16(gm, 128, 128, 128, d);
        ASSERT_TRUE(q == 7 || q == 0);
        lit += q == 7;
        EXPECT_EQ(q == 7, d <= 49);
        EXPECT_EQ(Quantise16(gm, 255, 0, 0, d), 4);
        EXPECT_EQ(Quantise16(gm, 255, 255, 0, d), 6);
        // Pure red weighs 3 x 255 / 10 = 76, the ramp's value at d = 15. Green weighs 153 and
        // lasts to d = 40. Blue weighs 25, below the ramp's start of 32, and never lights.
        EXPECT_EQ(QuantiseMono(gm, 255, 0, 0, d), d <= 15 ? 1 : 0);
        EXPECT_EQ(QuantiseMono(gm, 0, 255, 0, d), d <= 40 ? 1 : 0);
        EXPECT_EQ(QuantiseMono(gm, 0, 0, 255, d), 0);
        EXPECT_EQ(QuantiseGrayMono(gm, 128, d), d <= 49 ? 1 : 0);
    }
    // Thresholds 1 to 49 light the gray, and 1 occurs twice, hence 50 cells of 64.
    EXPECT_EQ(lit, 50);
    EXPECT_EQ(QuantiseGray16(gm, 0, 30), 0);
    EXPECT_EQ(QuantiseGray16(gm, 255, 63), 7);
    // Gray 100 becomes 159. At d = 0 the middle limit is 132 and the result 15; at d = 63 it is
    // 187 and the result 14.
    EXPECT_EQ(QuantiseGray16(gm, 100, 0), 15);
    EXPECT_EQ(QuantiseGray16(gm, 100, 63), 14);
    EXPECT_EQ(Ramp(63), 220);
    EXPECT_EQ(GrayThreshold(0, 32), 74);
    EXPECT_EQ(GrayThreshold(2, 63), 250);
    EXPECT_EQ(SixteenColourPalette()[std::size_t{15} * 4], 192);
}

// The weights are cut, not rounded, and the rest takes up the difference: 1 percent of 256 is 2
// with 254 left. Opacities outside 0 to 100 are clamped.
TEST(DriverRows, Weights)
{
    struct Case {
        int op, opacity, w, rest;
    } cases[] = {{2, 50, 128, 128}, {2, 1, 2, 254},   {2, 99, 253, 3}, {7, 100, 255, 0},
                 {8, 50, 127, 128}, {2, 150, 256, 0}, {2, -5, 0, 256}};
    for (const Case& c : cases) {
        const Weights w = WeightsFor(c.op, c.opacity);
        EXPECT_EQ(w.w, c.w) << c.op << " " << c.opacity;
        EXPECT_EQ(w.rest, c.rest) << c.op << " " << c.opacity;
    }
}

// --- rows against the model --------------------------------------------------------------------------------
struct Fixture {
    // The image rows hold three bytes a pixel and the mask one. The 8-bit test reads the same rows
    // at one byte a pixel and uses only their first part.
    std::vector<BYTE> upper, lower, mask;
    Fixture(int n, std::mt19937& rng)
    {
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < 3 * n; ++i) {
            upper.push_back(BYTE(byte(rng)));
            lower.push_back(BYTE(byte(rng)));
        }
        // Every fifth mask byte is forced to 0, so that the unmasked branch is surely taken;
        // random bytes alone would seldom reach it.
        for (int i = 0; i < n; ++i)
            mask.push_back(i % 5 == 0 ? 0 : BYTE(byte(rng)));
    }
    // Variant 0 has every source, 1 no lower row, 2 no mask; colour operations have no layer image.
    RowInput Input(int op, int opacity, int variant, Colour f, Colour k) const
    {
        // The result points into the fixture's vectors, so the fixture must outlive it.
        RowInput in;
        in.upper = (op == 7 || op == 8) ? nullptr : upper.data();
        in.lower = variant == 1 ? nullptr : lower.data();
        in.mask = variant == 2 ? nullptr : mask.data();
        in.back = f;
        in.layer = k;
        in.op = op;
        in.weights = WeightsFor(op, opacity);
        return in;
    }
};

// The flag is true for enlarging and false for reducing. The reduction by 5 reaches farthest into
// the source and sets how long the fixtures must be.
const RowZoom kZooms[] = {{1, false}, {2, true}, {3, true}, {4, true}, {2, false}, {3, false}, {5, false}};

// Goes through the combinations of quantiser, matrix, op, opacity, sources and zoom, and compares
// each output pixel with the model.
TEST(DriverRows, TwentyFourBitRowsMatchTheModel)
{
    std::mt19937 rng(5);
    const int n = 23; // odd, and not a multiple of any zoom
    // Reducing by 5 reads up to source pixel 22 x 5 = 110, within the 115 made here.
    Fixture fx(n * 5, rng);
    const Gammas gm;
    const LevelTable lt = BuildLevelTable();
    // The indices 77 and 99 differ from anything the cube gives for these two colours, so
    // quantising a colour that should go out directly is noticed.
    const Colour f{250, 240, 230, 77}, k{10, 200, 40, 99};
    for (Quantiser kind : {Quantiser::Cube, Quantiser::CubeFast, Quantiser::Sixteen, Quantiser::Mono})
        for (int matrix : {0, 2})
            for (int op = 1; op <= 8; ++op)
                for (int opacity : {1, 50, 99, 100})
                    for (int variant = 0; variant < 3; ++variant) // 0 all sources, 1 no lower, 2 no mask
                        for (const RowZoom& zoom : kZooms) {
                            // The fast quantiser is tied to the ordered matrix, number 0.
                            if (kind == Quantiser::CubeFast && matrix != 0)
                                continue;
                            const RowInput in = fx.Input(op, opacity, variant, f, k);
                            const QuantiseContext q{&gm, &BuiltInMatrix(matrix), &lt, kind};
                            const Phase phase{3, 5};
                            // The fill 0xEE is 238, above the largest cube index 215 and unequal
                            // to both colour indices, so a pixel left unwritten fails.
                            std::vector<BYTE> out(n, 0xEE);
                            Row24(in, zoom, phase, q, out.data(), n);
                            for (int i = 0; i < n; ++i) {
                                const int s = SourceIndex(zoom, i);
                                const ModelPixel p =
                                    ModelRule(op, opacity, in.upper ? in.upper + 3 * std::size_t(s) : nullptr,
                                              in.lower ? in.lower + 3 * std::size_t(s) : nullptr,
                                              in.mask ? in.mask[s] : 255, in.mask, f, k, 3);
                                // The threshold follows the output position, not the source pixel:
                                // copies of one enlarged pixel can still dither differently.
                                const int d = BuiltInMatrix(matrix)[((phase.y) % 8) * 8 + (phase.x + i) % 8];
                                const Quantiser model = kind == Quantiser::CubeFast ? Quantiser::Cube : kind;
                                const int want =
                                    p.direct >= 0 ? p.direct : ModelQuantise(model, p.c[0], p.c[1], p.c[2], d);
                                ASSERT_EQ(out[i], want)
                                    << int(kind) << " m" << matrix << " op" << op << " o" << opacity << " v" << variant
                                    << " z" << zoom.factor << (zoom.enlarge ? "+" : "-") << " i" << i;
                            }
                        }
}

// One byte a pixel: the rule is applied to the bytes themselves, and only its result is looked up
// in the colour table and quantised.
TEST(DriverRows, EightBitRowsMatchTheModel)
{
    std::mt19937 rng(8);
    const int n = 21;
    Fixture fx(n * 5, rng);
    const Gammas gm;
    std::vector<BYTE> table(1024);
    for (int i = 0; i < 256; ++i) {
        // Red, green and blue run differently with the index, so reading the wrong byte of an
        // entry changes the result.
        table[i * 4 + 0] = BYTE(255 - i);
        table[i * 4 + 1] = BYTE(i / 2);
        table[i * 4 + 2] = BYTE(i);
    }
    const Colour f{200, 0, 0, 12}, k{60, 0, 0, 34};
    for (ByteMap map : {ByteMap::Index, ByteMap::Gray16, ByteMap::Colour16, ByteMap::GrayMono, ByteMap::ColourMono})
        for (int op = 1; op <= 8; ++op)
            for (int opacity : {1, 50, 100})
                for (int variant = 0; variant < 3; ++variant)
                    for (const RowZoom& zoom : kZooms) {
                        const RowInput in = fx.Input(op, opacity, variant, f, k);
                        const ByteContext c{map, &gm, &BuiltInMatrix(1), table.data()};
                        std::vector<BYTE> out(n, 0xEE);
                        Row8(in, zoom, Phase{6, 1}, c, out.data(), n);
                        const bool colourFamily = map == ByteMap::Colour16 || map == ByteMap::ColourMono;
                        // For the two colour maps op 7 ignores the opacity. The model gets 100
                        // instead, which makes it return the layer's index directly.
                        const int ruleOpacity = colourFamily && op == 7 ? 100 : opacity;
                        for (int i = 0; i < n; ++i) {
                            const int s = SourceIndex(zoom, i);
                            const ModelPixel p = ModelRule(op, ruleOpacity, in.upper ? in.upper + s : nullptr,
                                                           in.lower ? in.lower + s : nullptr,
                                                           in.mask ? in.mask[s] : 255, in.mask, f, k, 1);
                            int want = p.direct >= 0 ? p.direct : p.c[0];
                            // The Index map writes the blended byte as it is. Direct indices skip
                            // the table in every map.
                            if (p.direct < 0 && map != ByteMap::Index) {
                                const int d = BuiltInMatrix(1)[1 * 8 + (6 + i) % 8];
                                const BYTE* entry = table.data() + std::size_t(want) * 4;
                                const int r = entry[2], g = entry[1], b = entry[0];
                                // The gray maps look at the entry's red byte alone.
                                const int R = ModelGamma(200, r);
                                switch (map) {
                                case ByteMap::Colour16: want = ModelQuantise(Quantiser::Sixteen, r, g, b, d); break;
                                case ByteMap::ColourMono: want = ModelQuantise(Quantiser::Mono, r, g, b, d); break;
                                case ByteMap::GrayMono: want = R >= ModelRamp(d); break;
                                default:
                                    want = R < 16 + 116 * d / 64   ? 0
                                           : R > 196 + 55 * d / 64 ? 7
                                           : R < 132 + 56 * d / 64 ? 14
                                                                   : 15;
                                }
                            }
                            ASSERT_EQ(out[i], want) << int(map) << " op" << op << " o" << opacity << " v" << variant
                                                    << " z" << zoom.factor << " i" << i;
                        }
                    }
}

// Output pixels 0 and 1 repeat the first source pixel and 2 and 3 the second. Source bytes are
// red, green, blue and the output is blue, green, red, so 128, 0, 255 becomes 255, 0, 180.
TEST(DriverRows, TrueColourRowsAreGammaCorrectedBlueGreenRed)
{
    const Gammas gm;
    const BYTE upper[6] = {128, 0, 255, 10, 20, 30};
    RowInput in;
    in.upper = upper;
    BYTE out[12] = {};
    Row24True(in, RowZoom{2, true}, gm, out, 4);
    const BYTE want[12] = {255,
                           0,
                           180,
                           255,
                           0,
                           180,
                           BYTE(ModelGamma(200, 30)),
                           BYTE(ModelGamma(200, 20)),
                           BYTE(ModelGamma(200, 10)),
                           out[9],
                           out[10],
                           out[11]};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(out[i], want[i]) << i;
    // Pixel 3 repeats pixel 2; the table above merely echoes its bytes, so this is its real check.
    EXPECT_EQ(out[9], out[6]);
}

// At 1:1 and reduced the row goes four pixels a step with red and green corrected together: each channel still
// takes its own table, after the gammas changed, and in the pixels past the last whole step. The source holds
// exactly the pixels sampled, so that a read past its end shows under the sanitizers.
TEST(DriverRows, TrueColourCopiesTakeEachChannelsOwnGammaAtEveryReduction)
{
    Gammas gm;
    // Three different gammas, so that a channel corrected with another's table gives wrong values.
    gm.Set(0, 150);
    gm.Set(1, 300);
    gm.Set(2, 80);
    EXPECT_EQ(gm.r, BuildGammaTable(150));
    EXPECT_EQ(gm.g, BuildGammaTable(300));
    // The widths cover a row shorter than a step, exactly one step, one pixel over, and two steps
    // with three over.
    for (const int n : {1, 4, 5, 11})
        for (const int z : {1, 2, 3, 4, 5}) {
            // The last pixel sampled is (n - 1) x z: for n = 5 and z = 3 it is pixel 12, so the
            // row holds 13 pixels or 39 bytes.
            std::vector<BYTE> upper(static_cast<std::size_t>(3 * ((n - 1) * z + 1)));
            for (std::size_t i = 0; i < upper.size(); ++i)
                upper[i] = static_cast<BYTE>(i * 23 + 7);
            RowInput in;
            in.upper = upper.data();
            std::vector<BYTE> out(static_cast<std::size_t>(3 * n));
            Row24True(in, RowZoom{z, false}, gm, out.data(), n);
            for (int i = 0; i < n; ++i) {
                const BYTE* p = upper.data() + 3 * std::size_t(i) * z;
                EXPECT_EQ(out[3 * std::size_t(i)], gm.b[p[2]]) << n << " 1:" << z << " " << i;
                EXPECT_EQ(out[3 * i + 1], gm.g[p[1]]) << n << " 1:" << z << " " << i;
                EXPECT_EQ(out[3 * i + 2], gm.r[p[0]]) << n << " 1:" << z << " " << i;
            }
        }
}

TEST(DriverRows, OneBitRowsSampleAlternatelyWhenReducingByMultiplesOfThree)
{
    // Bit p of the row is set exactly when p is a multiple of 2; a row of 40 bits with bit 0 at position 0.
    BYTE bits[8];
    for (BYTE& b : bits)
        b = 0xAA;
    bits[1] = 0x80; // set only bit 8 of the second byte
    RowInput copy;
    copy.op = kOpCopy;
    // By 3 the positions 0, 2, 6, 8, 12, 14 are read: all even, then bit 8 of byte 1.
    BYTE out[6];
    Row1({bits, 0}, {}, nullptr, copy, RowZoom{3, false}, out, 6);
    const BYTE want3[6] = {1, 1, 1, 1, 0, 0}; // 12 and 14 lie in byte 1 below its top bit
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], want3[i]) << i;
    // The steps of 2 and 4 alternate and add up to 6, so two output pixels still cover two groups
    // of three. An even factor such as 2 keeps its plain step.
    EXPECT_EQ(ReducedBitStep(3, 0), 2);
    EXPECT_EQ(ReducedBitStep(3, 1), 4);
    EXPECT_EQ(ReducedBitStep(2, 1), 2);
    // Enlarged by 3 from bit position 7 of byte 0: 0 0 0 then the second byte's top bit 1 1 1.
    BYTE grown[7];
    // Seven pixels are two whole groups and the start of a third, which shows bit 9, a clear one.
    Row1({bits, 7}, {}, nullptr, copy, RowZoom{3, true}, grown, 7);
    const BYTE want[7] = {0, 0, 0, 1, 1, 1, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(grown[i], want[i]) << i;
}

TEST(DriverRows, OneBitMaskedCopyTakesColoursWhereNoImageLies)
{
    // The upper bits are 1 1 1 1 0 0 0 0 and the lower ones the reverse. The alternating mask
    // takes even pixels from the upper row and odd ones from the lower, so both rows show in both
    // halves.
    const BYTE upper[1] = {0xF0}, lower[1] = {0x0F}, mask[8] = {1, 0, 1, 0, 1, 0, 1, 0};
    RowInput rules;
    rules.op = kOpMaskCopy;
    rules.back.index = 9;
    rules.layer.index = 5;
    BYTE out[8];
    Row1({upper, 0}, {lower, 0}, mask, rules, RowZoom{}, out, 8);
    const BYTE want[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], want[i]) << i;
    // With neither image the colour indices themselves are written: the layer's 5 where the mask
    // is set, the background's 9 where it is clear.
    rules.op = kOpColorMask;
    Row1({}, {}, mask, rules, RowZoom{}, out, 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], i % 2 ? 9 : 5) << i;
    // A blend has no meaning for this row here and must leave the output bytes as they were.
    BYTE untouched[4] = {7, 7, 7, 7};
    rules.op = kOpBlend;
    Row1({upper, 0}, {lower, 0}, mask, rules, RowZoom{}, untouched, 4);
    EXPECT_EQ(untouched[0], 7);
}

// --- destination kernels -----------------------------------------------------------------------------------
TEST(DriverDest, TwentyFourBitKernelsWritePlainValues)
{
    const BYTE black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    BYTE t[3] = {};
    RowInput in;
    in.upper = black;
    // No lower row is given, so the white background stands in for it: black over white at 50
    // percent is 255 x 128 / 256 = 127.
    in.back = {255, 255, 255, 7};
    in.op = kOpBlend;
    in.weights = WeightsFor(kOpBlend, 50);
    Dest24(in, t, 1);
    EXPECT_EQ(t[0], 127);
    EXPECT_EQ(t[2], 127);

    const BYTE full[1] = {255};
    in = {};
    in.upper = white;
    in.lower = black;
    in.mask = full;
    in.op = kOpSoftCopy;
    Dest24(in, t, 1);
    EXPECT_EQ(t[1], 254);

    in = {};
    in.mask = full;
    in.layer = {11, 22, 33, 4};
    in.op = kOpColorMask;
    // Opacity 100 gives weight 255, the case where the colour goes out unblended: 11 and 33 arrive
    // exactly.
    in.weights = WeightsFor(kOpColorMask, 100);
    in.lower = black;
    Dest24(in, t, 1);
    EXPECT_EQ(t[0], 11);
    EXPECT_EQ(t[2], 33);
    BYTE t8 = 0;
    Dest8(in, &t8, 1);
    EXPECT_EQ(t8, 4); // the colour's index byte

    // A copy brings the layer's rows in the place of the lower ones.
    in = {};
    in.lower = white;
    in.op = kOpCopy;
    Dest24(in, t, 1);
    EXPECT_EQ(t[0], 255);
}

// Source and destination start at different bits, 5 and 3, and both runs cross a byte boundary.
TEST(DriverDest, OneBitMaskedCopyMovesBitsBetweenPositions)
{
    const BYTE layer[2] = {0b00000111, 0b11000000}; // from bit 5: 1 1 1 1 1 0 ...
    const BYTE mask[6] = {1, 1, 0, 1, 0, 1};
    // The bytes start all ones, so a cleared neighbour outside bits 3 to 8 would show. Only the
    // last of the six pixels falls in the second byte, as its top bit.
    BYTE dest[2] = {0xFF, 0xFF};
    RowInput rules;
    rules.op = kOpMaskCopy;
    rules.back.index = 0;
    Dest1({layer, 5}, {}, mask, rules, dest, 3, 6);
    // Bits 3..8 of dest: 1 1 0 1 0 0 (the unmasked ones are F's index 0, the last is the layer's clear bit).
    EXPECT_EQ(dest[0], 0b11111010);
    EXPECT_EQ(dest[1], 0b01111111);
    // This op leaves a 1-bit destination as it is.
    rules.op = kOpColorMask;
    BYTE keep[2] = {0x12, 0x34};
    Dest1({layer, 5}, {}, mask, rules, keep, 0, 6);
    EXPECT_EQ(keep[0], 0x12);
}

} // namespace
