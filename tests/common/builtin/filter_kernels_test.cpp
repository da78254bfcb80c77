// The filter row kernels: every kernel table against a naive convolution over rows sized exactly to the target,
// the 2x2 average, invert, and equalisation against a plain transcription of its steps.
#include "filter_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace imageops {
namespace {

// Checks the row kernels against slow, plain versions of the same arithmetic and against values
// worked out by hand. Random images go through the kernel under test and through a naive loop that
// shares none of its code, and the two results must agree byte for byte. The equalisation tests
// follow the order a caller needs: histograms first, then a level map per channel, then the rows
// mapped. Seeds are fixed, so a failure repeats with the same pixels.
struct Image {
    int width = 0;
    int height = 0;
    int bpp = 1;
    std::vector<std::vector<BYTE>> rows; // each exactly width x bpp bytes, so a read past a row is caught

    Image(int w, int h, int b) : width(w), height(h), bpp(b), rows(h, std::vector<BYTE>(std::size_t(w) * b)) {}
    BYTE& at(int x, int y, int c) { return rows[y][std::size_t(x) * bpp + c]; }
    BYTE at(int x, int y, int c) const { return rows[y][std::size_t(x) * bpp + c]; }
};

Image RandomImage(int w, int h, int bpp, unsigned seed)
{
    Image image(w, h, bpp);
    std::mt19937 random(seed);
    for (auto& row : image.rows)
        for (BYTE& b : row)
            b = BYTE(random() & 0xFF);
    return image;
}

// Runs the kernel under test from one image into another of the same shape, so source rows are
// never overwritten while later rows still need them.
Image Filter(const Image& src, const Kernel& kernel)
{
    Image dst(src.width, src.height, src.bpp);
    std::vector<std::span<const BYTE>> in(src.rows.begin(), src.rows.end());
    std::vector<std::span<BYTE>> out(dst.rows.begin(), dst.rows.end());
    ConvolveRows(in, out, src.width, src.bpp, kernel);
    return dst;
}

// Every pixel straight from its definition, with rows and columns beyond the target replaced by the nearest.
Image NaiveFilter(const Image& src, const std::vector<int>& weights, int n, int divisor, int bias, bool divide)
{
    Image dst(src.width, src.height, src.bpp);
    // An even kernel has no middle and leans up and left: n = 8 gives l = 4, so the window covers
    // 4 pixels before the current one and 3 after it.
    const int l = n / 2;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            for (int c = 0; c < src.bpp; ++c) {
                long sum = 0;
                for (int k = 0; k < n; ++k)
                    for (int j = 0; j < n; ++j) {
                        // Clamping the coordinates repeats the border: at y = 0 with n = 3 the row
                        // above is -1, which becomes row 0.
                        const int sy = std::clamp(y - l + k, 0, src.height - 1);
                        const int sx = std::clamp(x - l + j, 0, src.width - 1);
                        sum += long(weights[std::size_t(k) * std::size_t(n) + std::size_t(j)]) * src.at(sx, sy, c);
                    }
                // Division comes before the bias and truncates toward zero, so a sum of -10 over 9
                // gives -1. Adding the bias first would change rounding for negative sums.
                if (divide && divisor != 0)
                    sum /= divisor;
                dst.at(x, y, c) = BYTE(std::clamp<long>(sum + bias, 0, 255));
            }
    return dst;
}

// Carries the expected weights, divisor, bias and divide flag beside the kernel. The naive filter
// takes these and not the kernel's own values, so a wrong entry in the kernel cannot cancel itself
// out; just the size is read from the kernel.
struct KernelCase {
    std::string name;
    Kernel kernel;
    std::vector<int> weights; // the expected table, written out here
    int divisor;
    int bias;
    bool divide;
};

// The emboss table: sign at the top left, its opposite at the bottom right, 0 between. The weights
// sum to 0, so a flat area gives the bias alone.
std::vector<int> Corners(int n, int sign)
{
    std::vector<int> w(std::size_t(n * n), 0);
    w.front() = sign;
    w.back() = -sign;
    return w;
}

std::vector<KernelCase> AllKernels()
{
    std::vector<KernelCase> cases{
        {"average3", Kernel3x3(0), {1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0, true},
        {"emboss3+", Kernel3x3(1, 128), Corners(3, 1), 1, 128, true},
        {"emboss3-", Kernel3x3(2, 128), Corners(3, -1), 1, 128, true},
        {"smooth", Kernel3x3(3), {1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0, true},
        {"sharpen1", Kernel3x3(4), {1, -2, 1, -2, 5, -2, 1, -2, 1}, 1, 0, true},
        {"sharpen2", Kernel3x3(5), {0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0, true},
        {"sharpen3", Kernel3x3(6), {-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1, 0, true},
        {"edge0", EdgeKernel(0), {0, -1, 0, -1, 4, -1, 0, -1, 0}, 1, 0, false},
        {"edge1", EdgeKernel(1), {-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1, 0, false},
        {"edge2", EdgeKernel(2), {-1, 2, -1, -1, 2, -1, -1, 2, -1}, 1, 0, false},
        {"edge3", EdgeKernel(3), {-1, -1, -1, 2, 2, 2, -1, -1, -1}, 1, 0, false},
        {"average9", Kernel9x9(0), std::vector<int>(81, 1), 81, 0, true},
    };
    std::vector<int> sharpen9(81, -1);
    // Index 40 is 4 * 9 + 4, the centre. The weights sum to 81 - 80 = 1, so a flat area keeps its
    // level.
    sharpen9[40] = 81;
    cases.push_back({"sharpen9", Kernel9x9(1), sharpen9, 1, 0, true});
    // Runs through odd and even sizes, since the window is symmetric for the odd ones and lopsided
    // for the even ones.
    for (int n = 3; n <= 8; ++n) {
        const std::string size = std::to_string(n);
        cases.push_back({"square" + size + "avg", SquareKernel(n, 0, SquareKernelBias(0)),
                         std::vector<int>(std::size_t(n * n), 1), n * n, 0, true});
        cases.push_back(
            {"square" + size + "emb+", SquareKernel(n, 1, SquareKernelBias(1)), Corners(n, 1), 1, 128, true});
        cases.push_back(
            {"square" + size + "emb-", SquareKernel(n, 2, SquareKernelBias(2)), Corners(n, -1), 1, 128, true});
    }
    // A kernel of all -1 is an ordinary kernel: its negative sums divide by a negative divisor or clamp to 0.
    static const std::vector<std::int16_t> minusOnes(9, -1);
    // Over a flat area of 200 the sum is -1800: divided by -9 it gives back 200, divided by 1 it
    // clamps to 0, and divided by 9 with a bias of 255 it gives 55.
    cases.push_back({"minus1/-9", Kernel{3, minusOnes, -9, 0, true}, std::vector<int>(9, -1), -9, 0, true});
    cases.push_back({"minus1/1", Kernel{3, minusOnes, 1, 0, true}, std::vector<int>(9, -1), 1, 0, true});
    cases.push_back({"minus1+255", Kernel{3, minusOnes, 9, 255, true}, std::vector<int>(9, -1), 9, 255, true});
    return cases;
}

TEST(FilterKernels, EveryKernelEqualsNaiveConvolutionOnGrayAndRgbOfAnySize)
{
    // The small sizes are narrower or lower than the kernels, so one source pixel stands for
    // several neighbours; 23 x 17 is larger than the 9 x 9 kernel and also has pixels whose whole
    // window lies inside.
    const std::vector<std::pair<int, int>> sizes{{1, 1}, {2, 1}, {1, 6}, {3, 2}, {7, 5}, {23, 17}};
    unsigned seed = 1;
    for (const KernelCase& test : AllKernels()) {
        // The table is compared first, so a later pixel mismatch points to the arithmetic or the
        // border handling and not to a wrong weight.
        ASSERT_EQ(std::vector<int>(test.kernel.weights.begin(), test.kernel.weights.end()), test.weights) << test.name;
        for (int bpp : {1, 3})
            for (auto [w, h] : sizes) {
                // The seed moves on with each image, so every combination of kernel, depth and
                // size gets its own pixels.
                const Image src = RandomImage(w, h, bpp, seed++);
                const Image got = Filter(src, test.kernel);
                const Image want =
                    NaiveFilter(src, test.weights, test.kernel.size, test.divisor, test.bias, test.divide);
                ASSERT_EQ(got.rows, want.rows) << test.name << " bpp " << bpp << " " << w << "x" << h;
            }
    }
}

TEST(FilterKernels, WorkedValuesAtTheBorders)
{
    Image flat(5, 4, 3);
    for (auto& row : flat.rows)
        std::fill(row.begin(), row.end(), BYTE(77));
    // Nine times 77 over 9 is 77 again, at the borders too, because the repeated edge pixels have
    // the same level.
    EXPECT_EQ(Filter(flat, Kernel3x3(0)).rows, flat.rows);
    // The two corner weights cancel, 77 - 77 = 0, which leaves the bias of 128.
    for (const auto& row : Filter(flat, SquareKernel(6, 1, SquareKernelBias(1))).rows)
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](BYTE b) { return b == 128; }));
    for (const auto& row : Filter(flat, EdgeKernel(0)).rows)
        EXPECT_TRUE(std::all_of(row.begin(), row.end(), [](BYTE b) { return b == 0; }));

    Image dot(5, 5, 1);
    dot.at(2, 2, 0) = 255;
    const Image edges = Filter(dot, EdgeKernel(0));
    // The centre sums to 4 * 255 = 1020 and clamps to 255. Its four direct neighbours each sum to
    // -255 and clamp to 0; without the clamp they would wrap to 1.
    EXPECT_EQ(edges.at(2, 2, 0), 255);
    EXPECT_EQ(edges.at(1, 2, 0) + edges.at(3, 2, 0) + edges.at(2, 1, 0) + edges.at(2, 3, 0), 0);

    // Truncation toward zero: 8 + 9 = 17 over 9 gives 1, not 2.
    Image near(3, 3, 1);
    for (auto& row : near.rows)
        std::fill(row.begin(), row.end(), BYTE(1));
    near.at(1, 1, 0) = 9;
    EXPECT_EQ(Filter(near, Kernel3x3(0)).at(1, 1, 0), 1);
}

// Checks the row bookkeeping with a target of two rows, fewer than the kernel's eight. Priming
// slots 0 to 4 name row 0 and slots 5 to 7 name row 1.
TEST(FilterKernels, WindowPrimesAndAdvancesInsideAShortTarget)
{
    const KernelWindow window(8, 4, 1); // L = 4, R = 3
    EXPECT_EQ(window.Left(), 4);
    EXPECT_EQ(window.Right(), 3);
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(window.PrimeRow(k, 2), std::clamp(k - 4, 0, 1));
    // Moving down from row 0 brings in row 0 + 1 + R = 4, which is held at the last row, 1, when
    // the target has just two.
    EXPECT_EQ(window.NextRow(0, 2), 1);
    EXPECT_EQ(window.NextRow(0, 100), 4);
}

TEST(FilterKernels, Average2x2)
{
    struct Case {
        std::vector<BYTE> row, below, want;
        int width, bpp;
    };
    // Every sample is quartered before the sum, so four 3s give 0 and not 3, and 10, 20, 40, 50
    // give 2 + 5 + 10 + 12 = 29. The last column takes its left neighbour and itself from its own
    // row, both twice, and leaves the row below out: 2 * (5 + 7) = 24. At width 1 the single pixel
    // counts four times, 4 * 50 = 200.
    const std::vector<Case> cases{
        {{200, 200}, {200, 200}, {200, 200}, 2, 1},
        {{3, 3}, {3, 3}, {0, 0}, 2, 1},
        {{10, 20, 30}, {40, 50, 60}, {2 + 5 + 10 + 12, 5 + 7 + 12 + 15, 2 * (5 + 7)}, 3, 1},
        {{201}, {9}, {200}, 1, 1},
        {{8, 16, 24, 40, 48, 56}, {0, 0, 0, 4, 4, 4}, {13, 17, 21, 2 * (2 + 10), 2 * (4 + 12), 2 * (6 + 14)}, 2, 3},
    };
    for (const Case& test : cases) {
        std::vector<BYTE> out(test.row.size());
        Average2x2Row(test.row, test.below, test.width, test.bpp, out);
        EXPECT_EQ(out, test.want);
    }
    // Inside a span the last column averages vertically and nothing past the span is read.
    const std::vector<BYTE> row{10, 20, 30}, below{40, 50, 90};
    // The 0xEE fill marks bytes that must not be written; the third one has to survive. The last
    // column of the span halves its two samples: 20 / 2 + 50 / 2 = 35.
    std::vector<BYTE> out(3, 0xEE);
    Average2x2SpanRow(std::span(row).first(2), std::span(below).first(2), 2, 1, out);
    EXPECT_EQ(out, (std::vector<BYTE>{2 + 5 + 10 + 12, 10 + 25, 0xEE}));
}

TEST(FilterKernels, WriteMaskedKeepsUnselectedPixels)
{
    const std::vector<BYTE> computed{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<BYTE> dest(9, 0);
    // One mask byte decides for all three bytes of a pixel, so the middle entry lets 4, 5 and 6
    // through together.
    WriteMasked(computed, dest, std::vector<BYTE>{0, 1, 0}, 3);
    EXPECT_EQ(dest, (std::vector<BYTE>{0, 0, 0, 4, 5, 6, 0, 0, 0}));
}

TEST(FilterKernels, InvertRowsTablesAndBits)
{
    const Image src = RandomImage(7, 1, 3, 9);
    std::vector<BYTE> row = src.rows[0];
    InvertRow(row);
    for (std::size_t i = 0; i < row.size(); ++i)
        EXPECT_EQ(row[i], 255 - src.rows[0][i]);
    // Inverting twice must give the row back, since 255 - (255 - v) = v.
    InvertRow(row);
    EXPECT_EQ(row, src.rows[0]);

    std::vector<RGBQUAD> table{{10, 20, 30, 7}, {255, 0, 128, 0}};
    InvertColorTable(table);
    // The three colours are inverted and the fourth field is not: its 7 stays 7.
    EXPECT_EQ(table[0], (RGBQUAD{245, 235, 225, 7}));
    EXPECT_EQ(table[1], (RGBQUAD{0, 255, 127, 0}));

    // Eleven pixels: the five padding bits of the second byte stay as they were.
    std::vector<BYTE> bits{0b1010'0000, 0b0101'0101};
    InvertBitRow(bits, 11);
    // The second byte starts as 010 followed by five padding bits 10101; the three pixels become
    // 101 and the padding is unchanged.
    EXPECT_EQ(bits, (std::vector<BYTE>{0b0101'1111, 0b1011'0101}));

    std::vector<BYTE> bytes(10);
    // Pixels are read from the high bit down, and the size of the output sets how many are
    // unpacked: here eight from the first byte and two from the second.
    BitsToBytes(std::vector<BYTE>{0b1100'0001, 0b1000'0000}, bytes);
    EXPECT_EQ(bytes, (std::vector<BYTE>{1, 1, 0, 0, 0, 0, 0, 1, 1, 0}));
    std::vector<BYTE> packed{0xFF, 0x00};
    // The last argument is the first bit position to write. Bits 6 to 9 become 0, 1, 0, 1 across
    // the byte boundary, and the six bits before them stay set.
    BytesToBits(packed, std::vector<BYTE>{0, 1, 0, 1}, 6);
    EXPECT_EQ(packed, (std::vector<BYTE>{0b1111'1101, 0b0100'0000}));
}

// The equalisation steps transcribed plainly, for n of at least 256.
LevelMap ReferenceMap(const std::array<std::uint32_t, 256>& h, std::uint64_t n)
{
    LevelMap map{};
    // The number of pixels that fill one output level. Fewer than 256 pixels would make it 0 and
    // the division below would fail, hence the lower limit on n.
    const std::uint64_t t = n / 256;
    std::uint64_t out = 0;
    for (int v = 0; v < 256; ++v) {
        std::uint64_t cum = 0;
        for (int u = 0; u <= v; ++u)
            cum += h[u];
        // The level is recorded before its own pixels move the output on, so a level is placed by
        // the count of darker pixels and the darkest one present maps to 0. The output can pass
        // 255 and is cut there.
        map[v] = BYTE(out > 255 ? 255 : out);
        if ((out + 1) * t <= cum)
            out = cum / t + 1;
    }
    return map;
}

TEST(FilterKernels, EqualisationOfAnEvenSpreadMapsOddLevelsUp)
{
    Histograms histograms;
    std::vector<BYTE> row(256);
    for (int v = 0; v < 256; ++v)
        row[v] = BYTE(v);
    for (int i = 0; i < 3; ++i)
        histograms.Add(row, 256, 1);
    EXPECT_EQ(histograms.pixels, 768u);
    // With 768 pixels a level fills at 3. After level 0 the count is 3, so the output jumps to 3 /
    // 3 + 1 = 2, which levels 1 and 2 both get; level 2 brings the count to 9 and the output to 4.
    // Level 255 would get 256 and is cut to 255.
    const LevelMap map = EqualizationMap(histograms.count[0], histograms.pixels);
    for (int v = 0; v < 255; ++v)
        EXPECT_EQ(map[v], v % 2 == 0 ? v : v + 1) << v;
    EXPECT_EQ(map[255], 255);
}

TEST(FilterKernels, EqualisationOfRgbRowsEqualsTheReference)
{
    const Image src = RandomImage(61, 19, 3, 5);
    std::vector<BYTE> mask(61);
    for (std::size_t x = 0; x < mask.size(); ++x)
        mask[x] = x % 3 != 0;
    for (bool masked : {false, true}) {
        Histograms histograms;
        // An empty mask span means that all pixels count, so the same loop serves the masked and
        // the unmasked run.
        for (const auto& row : src.rows)
            histograms.Add(row, src.width, 3, masked ? std::span<const BYTE>(mask) : std::span<const BYTE>{});
        // Of the 61 columns, 21 are multiples of 3 and masked out, which leaves 40 in each of the
        // 19 rows. Both totals stay above the 256 that the reference needs.
        ASSERT_EQ(histograms.pixels, masked ? 40u * 19 : 61u * 19);
        std::array<LevelMap, 3> maps;
        for (int c = 0; c < 3; ++c) {
            maps[c] = EqualizationMap(histograms.count[c], histograms.pixels);
            EXPECT_EQ(maps[c], ReferenceMap(histograms.count[c], histograms.pixels));
        }
        for (int y = 0; y < src.height; ++y) {
            std::vector<BYTE> row = src.rows[y];
            MapRow(row, src.width, 3, maps, masked ? std::span<const BYTE>(mask) : std::span<const BYTE>{});
            for (int x = 0; x < src.width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const BYTE v = src.at(x, y, c);
                    // An unselected pixel must keep its source value even though a map entry
                    // exists for its level.
                    EXPECT_EQ(row[std::size_t(x) * 3 + c], masked && !mask[x] ? v : maps[c][v]);
                }
        }
    }
}

TEST(FilterKernels, EqualisationCountsPast16BitsAndWorksBelow256Pixels)
{
    // 70,000 pixels of one level would wrap a 16-bit counter to 4,464.
    Histograms histograms;
    const std::vector<BYTE> dark(1000, 10), light(1000, 200);
    for (int i = 0; i < 70; ++i)
        histograms.Add(dark, 1000, 1);
    histograms.Add(light, 1000, 1);
    EXPECT_EQ(histograms.count[0][10], 70000u);
    EXPECT_EQ(EqualizationMap(histograms.count[0], histograms.pixels), ReferenceMap(histograms.count[0], 71000));
    const LevelMap wide = EqualizationMap(histograms.count[0], histograms.pixels);
    // No pixel is darker than level 10, so it maps to 0. Level 200 follows 70,000 pixels at 71000
    // / 256 = 277 per level: 70000 / 277 + 1 = 253.
    EXPECT_EQ(wide[10], 0);
    EXPECT_GT(wide[200], 240);

    // Four pixels: the levels spread over the whole range, in order.
    const std::vector<BYTE> tiny{5, 6, 7, 8};
    Histograms few;
    few.Add(tiny, 4, 1);
    const LevelMap map = EqualizationMap(few.count[0], few.pixels);
    // Each of the four pixels is worth 256 / 4 = 64 levels. The first level maps to 0 and the
    // others to 64 times the darker pixels plus 1: 65, 129, 193.
    EXPECT_EQ(map[5], 0);
    EXPECT_EQ(map[6], 65);
    EXPECT_EQ(map[7], 129);
    EXPECT_EQ(map[8], 193);
    EXPECT_TRUE(std::is_sorted(map.begin(), map.end()));

    // A histogram without pixels must give the identity map, so that a target with nothing
    // selected is left as it is.
    Histograms none;
    const LevelMap identity = EqualizationMap(none.count[0], 0);
    for (int v = 0; v < 256; ++v)
        EXPECT_EQ(identity[v], v);
}

// Indexed bytes name table entries, so averaging entries 2 and 4 would pick the unrelated colour
// 3; packed bits hold eight pixels to a byte and cannot be weighted as bytes.
TEST(FilterKernels, OnlyGrayAndRgbRowsAreFiltered)
{
    EXPECT_TRUE(IsFilterable(RowForm::Gray));
    EXPECT_TRUE(IsFilterable(RowForm::Rgb));
    EXPECT_FALSE(IsFilterable(RowForm::Indexed));
    EXPECT_FALSE(IsFilterable(RowForm::Bits1));
}

} // namespace
} // namespace imageops
