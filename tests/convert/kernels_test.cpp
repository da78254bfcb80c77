// The conversion row kernels against hand-computed values and small independent models.
#include "adaptive_cube.h"
#include "bw_rows.h"
#include "fixed_palette_rows.h"
#include "gray_rows.h"
#include "halftone.h"
#include "levels.h"
#include "octree.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

using namespace cvt;

namespace {

// Builds a row of equal pixels, three bytes each with red first, which is the input order of the
// colour kernels below. A width of 0 gives an empty row.
std::vector<BYTE> Flat(int width, BYTE r, BYTE g, BYTE b)
{
    std::vector<BYTE> row;
    for (int x = 0; x < width; ++x)
        row.insert(row.end(), {r, g, b});
    return row;
}

} // namespace

TEST(Halftone, MatricesArePermutationsAndScaleOntoTheStep)
{
    for (WORD pattern : {0, 1, 2, 3}) {
        // A set drops repeats, so 64 different values with 63 as the greatest can only be 0 to 63,
        // each once. A repeated entry would make two thresholds equal and lose one of the 64
        // steps.
        std::set<int> values(HalftoneMatrix(pattern).begin(), HalftoneMatrix(pattern).end());
        EXPECT_EQ(values.size(), 64u);
        EXPECT_EQ(*values.rbegin(), 63);
    }
    // The addresses are compared, not the contents: a pattern number past the known ones falls
    // back to the very matrix of pattern 0.
    EXPECT_EQ(&HalftoneMatrix(7), &HalftoneMatrix(0));
    EXPECT_EQ(HalftoneMatrix(1)[std::size_t{2} * 8 + 5], 0); // dot diffusion 1: 0 in the third row
    const ScaledMatrix m = ScaleHalftoneMatrix(0, 255);
    EXPECT_EQ(m[0], 0);                                     // (0 x 254 + 31) / 63
    EXPECT_EQ(m[std::size_t{7} * 8], (63 * 254 + 31) / 63); // 254
    // With a step of 17 the top entry becomes (63 x 16 + 31) / 63 = 16, so scaled thresholds run
    // from 0 to one below the step.
    const ScaledMatrix g = ScaleHalftoneMatrix(0, 17);
    EXPECT_EQ(*std::max_element(g.begin(), g.end()), 16);
}

TEST(Levels, TablesOfTheFourLevelCounts)
{
    struct Case {
        int n;
        std::vector<int> values;
        std::vector<int> firsts;
    };
    // The values are 255 x j / (n - 1) rounded, for example 42.5 to 43 with seven levels. The
    // firsts are the smallest input of each level and are not a plain nearest search: with seven
    // levels 21 already belongs to level 1, though it lies nearer to 0 than to 43.
    const Case cases[] = {
        {4, {0, 85, 170, 255}, {0, 43, 128, 213}},
        {6, {0, 51, 102, 153, 204, 255}, {0, 26, 77, 128, 179, 230}},
        {7, {0, 43, 85, 128, 170, 213, 255}, {0, 21, 64, 106, 149, 191, 234}},
        {8, {0, 36, 73, 109, 146, 182, 219, 255}, {0, 18, 55, 91, 127, 164, 200, 237}},
    };
    for (const Case& c : cases) {
        const LevelSet set = MakeLevelSet(c.n);
        for (int j = 0; j < c.n; ++j) {
            EXPECT_EQ(set.value[j], c.values[j]) << c.n << " levels, value " << j;
            EXPECT_EQ(set.index[c.firsts[j]], j) << c.n << " levels, first input of " << j;
            if (c.firsts[j] > 0) {
                // Checking the input just below as well pins each edge from both sides. Level 0 is
                // left out because its first input is 0 and nothing lies below it.
                EXPECT_EQ(set.index[c.firsts[j] - 1], j - 1);
            }
        }
    }
}

TEST(FixedPalette, NearestCubeAndItsTable)
{
    const CubeNearest cube(*FixedCube(1));
    // The pixels straddle edges of the level tables: with eight levels 18 is the first input of
    // level 1 and 17 the last of level 0. The gray 127 is level 4 of eight in red and green, but
    // still level 1 of four in blue.
    const std::vector<BYTE> in = {18, 0, 0, 17, 0, 0, 127, 127, 127};
    std::vector<BYTE> out(3);
    cube.Row(in, out);
    EXPECT_EQ(out[0], 32); // red level 1
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 145); // 32 x 4 + 4 x 4 + 1
    std::array<PaletteEntry, 256> table;
    BuildFixedPalette(*FixedCube(1), table);
    // Entries are written blue, green, red. Index 145 splits into red 4, green 4 and blue 1, hence
    // 146, 146 and 85.
    EXPECT_EQ(table[145], (PaletteEntry{85, 146, 146, 0}));
    BuildFixedPalette(*FixedCube(2), table);
    EXPECT_EQ(table[251], (PaletteEntry{255, 255, 255, 0}));
    // This cube has 6 x 7 x 6 = 252 colours, so 251 is its last and 252 lies behind it. The table
    // still held the first cube, whose entry 252 is {0, 255, 255}; finding white shows that the
    // builder fills the unused tail too.
    EXPECT_EQ(table[252], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(table[6], (PaletteEntry{0, 43, 0, 0})); // 6-7-6: green level 1
    BuildFixedPalette(*FixedCube(3), table);
    EXPECT_EQ(table[215], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(table[1], (PaletteEntry{51, 0, 0, 0}));
    // Only 1 to 3 name a cube here. Other numbers give a null pointer, so a caller has to check
    // before it dereferences the result as these tests do.
    EXPECT_EQ(FixedCube(0), nullptr);
    EXPECT_EQ(FixedCube(4), nullptr);
}

TEST(FixedPalette, NearestSystemColorRule)
{
    EXPECT_EQ(NearestSystemColor(200, 195, 198), 7);
    // This input and the next both have red as the strongest channel, yet they land on entries 1
    // and 9, so the strongest channel alone does not settle the choice.
    EXPECT_EQ(NearestSystemColor(100, 50, 50), 1);
    EXPECT_EQ(NearestSystemColor(200, 100, 40), 9);
    EXPECT_EQ(NearestSystemColor(40, 40, 30), 0);
    EXPECT_EQ(NearestSystemColor(255, 255, 255), 15);
}

TEST(FixedPalette, SystemDitherUsesBlackAndBrightColoursOnly)
{
    const SystemDither dither(0);
    std::vector<BYTE> out(16);
    // Eight lines of 16 pixels cover the 8 x 8 pattern twice, so white, black and the mixed colour
    // each meet every threshold. White and black must come out solid, without a single stray dot.
    for (int y = 0; y < 8; ++y) {
        dither.Row(y, Flat(16, 255, 255, 255), out);
        EXPECT_EQ(std::count(out.begin(), out.end(), 15), 16);
        dither.Row(y, Flat(16, 0, 0, 0), out);
        EXPECT_EQ(std::count(out.begin(), out.end(), 0), 16);
        dither.Row(y, Flat(16, 90, 200, 30), out);
        for (BYTE i : out)
            EXPECT_TRUE(i == 0 || i >= 9) << int(i);
    }
}

// A direct model of serpentine diffusion of one channel onto levels, with float-free integer arithmetic.
std::vector<int> ModelDiffusion(const std::vector<std::vector<int>>& image, const LevelSet& set, bool clampFirst)
{
    const int h = static_cast<int>(image.size());
    const int w = static_cast<int>(image[0].size());
    // Errors are kept in sixteenths. The two extra columns take what falls off either end of a
    // line, and the extra row takes what the last line hands down, so the writes below need no
    // edge tests; those cells are not read for a pixel.
    std::vector<std::vector<int>> err(h + 1, std::vector<int>(w + 2, 0));
    std::vector<int> out;
    for (int y = 0; y < h; ++y) {
        std::vector<int> row(w);
        // Even lines run left to right and odd lines back again. The error targets below use dir,
        // so the pattern is mirrored along with the direction.
        const int dir = (y & 1) ? -1 : 1;
        for (int n = 0, x = dir > 0 ? 0 : w - 1; n < w; ++n, x += dir) {
            // The shares are summed first and divided once. The shift rounds down, also for
            // negative sums: -63 >> 4 is -4, where a division would give -3, and a kernel that
            // rounds otherwise drifts away from this model.
            int t = image[y][x] + (err[y][x + 1] >> 4);
            if (clampFirst)
                t = std::clamp(t, 0, 255);
            // The clamp here serves only the table lookup. Without clampFirst the error keeps the
            // overshoot: t = 270 gives level value 255 and passes 15 on, while with clampFirst it
            // passes 0.
            const int level = set.index[std::clamp(t, 0, 255)];
            const int e = t - set.value[level];
            // The weights 7, 5, 3 and 1 add up to 16, so the whole error is handed on. With eight
            // levels an input of 100 becomes 109, the error is -9, and the next pixel receives -63
            // sixteenths.
            err[y][x + 1 + dir] += 7 * e;
            err[y + 1][x + 1] += 5 * e;
            err[y + 1][x + 1 - dir] += 3 * e;
            err[y + 1][x + 1 + dir] += e;
            row[x] = level;
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

TEST(FixedPalette, CubeDiffusionMatchesAModelPerChannel)
{
    // A fixed seed gives the same image on every run. The size is small, but has lines in both
    // directions, so both line ends are met as start and as finish.
    std::mt19937 random(7);
    const int w = 13, h = 9;
    std::vector<std::vector<int>> channels[3];
    for (auto& ch : channels)
        ch.assign(h, std::vector<int>(w));
    std::vector<std::vector<BYTE>> rows(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                // Each value goes both into its channel's plane for the model and into the
                // interleaved row for the kernel, so the two see the same image.
                const BYTE v = static_cast<BYTE>(random() % 256);
                channels[c][y][x] = v;
                rows[y].push_back(v);
            }
    const CubeShape& cube = *FixedCube(1);
    // The diffuser carries errors from one line to the next, so one object has to get the lines in
    // order from the top, each once.
    CubeDiffuser diffuser(cube, w);
    std::vector<BYTE> out(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        diffuser.Row(y, rows[y], std::span(out).subspan(static_cast<std::size_t>(y) * w, w));
    // The channels are modelled apart because their errors do not mix. The level counts 8, 8 and 4
    // are those of this cube, and the index is put together from them as 32 r + 4 g + b.
    const std::vector<int> r = ModelDiffusion(channels[0], MakeLevelSet(8), false);
    const std::vector<int> g = ModelDiffusion(channels[1], MakeLevelSet(8), false);
    const std::vector<int> b = ModelDiffusion(channels[2], MakeLevelSet(4), false);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], 32 * r[i] + 4 * g[i] + b[i]) << "pixel " << i;
}

TEST(FixedPalette, DiffusionOfOnePixelWideImagePassesOnlyFiveSixteenthsDown)
{
    // Only the weight below stays inside a line of one pixel; the model shows it.
    const int h = 6;
    // The model on a flat 100: the first line takes level 3, which is 109, and leaves -9. The
    // second then sees 100 + (-45 >> 4) = 97 and takes level 3 again.
    std::vector<std::vector<int>> image(h, std::vector<int>(1, 100));
    const std::vector<int> model = ModelDiffusion(image, MakeLevelSet(8), false);
    CubeDiffuser diffuser(*FixedCube(1), 1);
    for (int y = 0; y < h; ++y) {
        BYTE out = 0;
        // Green and blue are exactly level 0 and leave no error, so the index is 32 times the red
        // level, here 96 for the first line.
        const BYTE in[3] = {100, 0, 0};
        diffuser.Row(y, in, std::span(&out, 1));
        EXPECT_EQ(out, 32 * model[y]);
    }
}

TEST(Gray, WeightsAndExactGrays)
{
    const GrayTables& t = BuildGrayTables();
    // Equal channels must give the same gray back, so the rounding of the three weighted parts may
    // not lose or add a step here.
    EXPECT_EQ(t(4, 4, 4), 4);
    EXPECT_EQ(t(0, 255, 0), 150);
    EXPECT_EQ(t(0, 0, 255), 28);
    EXPECT_EQ(t(128, 128, 0), 114);
    const std::array<BYTE, 256>& levels = Gray16Levels();
    // The sixteen levels are 17 apart, so the edges lie at half steps: 8.5 between levels 0 and 1,
    // and 246.5 between 14 and 15.
    EXPECT_EQ(levels[8], 0);
    EXPECT_EQ(levels[9], 1);
    EXPECT_EQ(levels[246], 14);
    EXPECT_EQ(levels[247], 15);
}

TEST(Gray, SixteenLevelDitherOfLevelValuesIsExact)
{
    for (WORD pattern : {0, 1, 2, 3}) {
        const Gray16Dither dither(pattern);
        for (int k = 0; k < 16; ++k) {
            // 17 x k is exactly level k, so nothing is left over for the pattern to spread. Even
            // the cell with the smallest threshold must not lift the pixel to the next level.
            const std::vector<BYTE> in(8, static_cast<BYTE>(17 * k));
            std::vector<BYTE> out(8);
            for (int y = 0; y < 8; ++y) {
                dither.Row(y, in, out);
                EXPECT_EQ(std::count(out.begin(), out.end(), k), 8) << "pattern " << pattern << " level " << k;
            }
        }
    }
}

TEST(Gray, SixteenLevelDiffusionMatchesTheModel)
{
    std::mt19937 random(3);
    const int w = 11, h = 7;
    std::vector<std::vector<int>> image(h, std::vector<int>(w));
    for (auto& row : image)
        for (int& v : row)
            v = static_cast<int>(random() % 256);
    // With clampFirst off, error beyond 0 or 255 is carried on in full, and the kernel has to do
    // the same to match. Level 16 of the count gives values 17 apart.
    const std::vector<int> model = ModelDiffusion(image, MakeLevelSet(16), false);
    Gray16Diffuser diffuser(w);
    for (int y = 0; y < h; ++y) {
        std::vector<BYTE> in(image[y].begin(), image[y].end());
        std::vector<BYTE> out(w);
        diffuser.Row(y, in, out);
        for (int x = 0; x < w; ++x)
            ASSERT_EQ(out[x], model[static_cast<std::size_t>(y) * w + x]);
    }
}

// Ordered dithers of a flat patch keep its mean: over one 8 x 8 tile the levels average to the input.
TEST(Dither, FlatPatchesKeepTheirMean)
{
    for (WORD pattern : {0, 1, 2, 3}) {
        const ScaledMatrix m = ScaleHalftoneMatrix(pattern, 255);
        // Both ends and their neighbours are included because a wrong comparison shows there
        // first: 0 and 1, or 254 and 255, differ by less than one cell of the pattern is worth.
        for (int v : {0, 1, 37, 64, 127, 128, 200, 254, 255}) {
            int white = 0;
            for (int y = 0; y < 8; ++y) {
                const std::vector<BYTE> gray(8, static_cast<BYTE>(v));
                std::vector<BYTE> bits(1);
                PatternRow(y, gray, m, bits);
                // Eight pixels fill one byte and a set bit is white, so the eight lines together
                // count the white cells out of 64.
                white += std::popcount(static_cast<unsigned>(bits[0]));
            }
            // One cell is worth 255 / 64, about 3.98 gray steps, and the mean may be off by one
            // cell. Gray 37, for example, needs 9.3 cells, so 9 or 10 white ones both pass.
            EXPECT_NEAR(white * 255.0 / 64, v, 255.0 / 64 + 0.01) << "pattern " << pattern << " gray " << v;
        }
        // The same for the 256-colour cube, channel by channel.
        const CubeDither cube(*FixedCube(3), pattern);
        std::array<PaletteEntry, 256> table;
        BuildFixedPalette(*FixedCube(3), table);
        for (int v : {30, 77, 140, 222}) {
            double sum = 0;
            for (int y = 0; y < 8; ++y) {
                std::vector<BYTE> out(8);
                // All channels get the same value and this cube has six levels in each, so summing
                // only the red of the palette entries is enough.
                cube.Row(y, Flat(8, static_cast<BYTE>(v), static_cast<BYTE>(v), static_cast<BYTE>(v)), out);
                for (BYTE i : out)
                    sum += table[i].red;
            }
            // Neighbouring levels are 51 apart, so one cell moves the mean by 51 / 64; the added 1
            // leaves room for rounding.
            EXPECT_NEAR(sum / 64, v, 51.0 / 64 + 1) << "pattern " << pattern << " value " << v;
        }
    }
}

TEST(BlackWhite, ThresholdDiffusionAndCells)
{
    std::vector<BYTE> bits(2);
    // A pixel is white only above the threshold: 127 stays black and 128 turns white. Bits fill
    // from the top, so the first eight pixels give 0101 0000, and the ninth lands alone in the top
    // bit of the second byte.
    ThresholdRow(std::vector<BYTE>{127, 128, 0, 255, 1, 2, 3, 4, 200}, 127, bits);
    EXPECT_EQ(bits[0], 0x50); // 128 and 255 white
    EXPECT_EQ(bits[1], 0x80);
    // No byte is greater than 255, so this threshold turns even white pixels black.
    ThresholdRow(std::vector<BYTE>(8, 255), 255, bits);
    EXPECT_EQ(bits[0], 0);

    // A flat middle gray alternates along the first line.
    BwDiffuser diffuser(8);
    diffuser.Row(0, std::vector<BYTE>(8, 128), bits);
    // Either phase passes: the test asks for alternation, not for which colour comes first.
    EXPECT_TRUE(bits[0] == 0xAA || bits[0] == 0x55) << int(bits[0]);

    EXPECT_EQ(BuildCellGrayTable(1), (std::vector<BYTE>{0, 255}));
    // A cell of n x n pixels has n x n + 1 possible counts, each mapped to 255 x count / (n x n)
    // rounded: one white pixel of four gives 63.75, so 64.
    EXPECT_EQ(BuildCellGrayTable(2), (std::vector<BYTE>{0, 64, 128, 191, 255}));
    // There is room for two cells only, so just the first eight pixels are expected in the counts:
    // four set, then none.
    std::vector<std::uint16_t> counts(2);
    CountCellRow(std::vector<BYTE>{0xF0, 0x0F}, 4, counts); // bits 1111 0000 | 0000 1111; cells of 4
    EXPECT_EQ(counts, (std::vector<std::uint16_t>{4, 0}));
}

TEST(Octree, FewColoursSurviveExactly)
{
    std::mt19937 random(11);
    std::vector<Rgb> colours;
    colours.reserve(16);
    for (int i = 0; i < 16; ++i)
        colours.push_back({static_cast<BYTE>(random()), static_cast<BYTE>(random()), static_cast<BYTE>(random())});
    ColorOctree tree(16);
    std::vector<BYTE> row;
    for (int i = 0; i < 500; ++i) {
        const Rgb& c = colours[random() % 16];
        row.insert(row.end(), {c.r, c.g, c.b});
    }
    // Each colour is added once more, in case the 500 random draws missed one; otherwise the leaf
    // count could fall short of 16.
    for (const Rgb& c : colours)
        row.insert(row.end(), {c.r, c.g, c.b});
    tree.InsertRow(row);
    // Sixteen leaves do not exceed the limit, so nothing is merged and the mean of each leaf is
    // its one colour, unrounded.
    EXPECT_EQ(tree.leaves(), 16);
    std::array<PaletteEntry, 16> table;
    tree.OctreeMakePalette(table);
    for (const Rgb& c : colours) {
        const std::optional<BYTE> index = tree.Lookup(c.r, c.g, c.b);
        ASSERT_TRUE(index);
        EXPECT_EQ(table[*index], (PaletteEntry{c.b, c.g, c.r, 0}));
    }
}

TEST(Octree, OneColourGivesOneLeafAndWhiteBehindIt)
{
    ColorOctree tree(254);
    // A hundred equal pixels share a single path down the tree and so a single leaf. The rest of
    // the table, up to its last entry and past the limit of 254, has to be white.
    tree.InsertRow(Flat(100, 10, 200, 30));
    EXPECT_EQ(tree.leaves(), 1);
    std::array<PaletteEntry, 256> table;
    tree.OctreeMakePalette(table);
    EXPECT_EQ(table[0], (PaletteEntry{30, 200, 10, 0}));
    EXPECT_EQ(table[1], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(table[255], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(tree.Lookup(10, 200, 30), std::optional<BYTE>(0));
    // 10 and 11 differ only in the lowest bit, so the paths part at the last level, where no child
    // exists. Lookup reports that instead of giving the nearest colour.
    EXPECT_EQ(tree.Lookup(11, 200, 30), std::nullopt);
}

// A plain model of the octree with the reducible lists walked node by node, as the rule is written.
class ModelOctree {
public:
    explicit ModelOctree(int limit) : limit_(limit) { nodes_.push_back({}); }
    void Insert(BYTE r, BYTE g, BYTE b)
    {
        int n = 0;
        for (int d = 0; d < 8; ++d) {
            const int s = 7 - d;
            // One bit of each channel picks the child, from the top bit down. For (10, 200, 30)
            // the top bits are 0, 1, 0, which gives child 2.
            const int k = (((r >> s) & 1) << 2) | (((g >> s) & 1) << 1) | ((b >> s) & 1);
            int child = nodes_[n].child[k];
            if (child < 0) {
                child = static_cast<int>(nodes_.size());
                nodes_.push_back({});
                // Nodes refer to each other by index because push_back may move them all. This is
                // also why the child is stored only after the push, through a fresh lookup.
                nodes_[n].child[k] = child;
                nodes_[child].level = d + 1;
                if (d + 1 == 8) {
                    nodes_[child].leaf = true;
                    ++leaves_;
                } else {
                    // A new inner node goes to the front of its level's list, where a count of 1
                    // belongs. The root and the leaves at depth 8 are in no list, so they cannot
                    // be merged.
                    lists_[d + 1].insert(lists_[d + 1].begin(), child);
                }
            }
            Node& c = nodes_[child];
            ++c.count;
            if (c.leaf) {
                c.sum[0] += r, c.sum[1] += g, c.sum[2] += b;
                // A leaf made by a merge sits above depth 8 and ends the path there: later colours
                // below it add to its sum and create no nodes.
                break;
            }
            if (c.count > 1) {
                std::vector<int>& list = lists_[c.level];
                auto it = std::find(list.begin(), list.end(), child);
                auto stop = it + 1;
                // The list stays sorted by rising count. The node passes smaller counts and stops
                // before an equal one: with 2, 2, 3, when the first grows to 3, the result is 2,
                // 3, 3 with the moved node in the middle.
                while (stop != list.end() && nodes_[*stop].count < c.count)
                    ++stop;
                std::rotate(it, it + 1, stop);
            }
            n = child;
        }
        while (leaves_ > limit_) {
            // The deepest list with an entry is used, so the children of the chosen node are all
            // leaves. The limit must be at least 8, since the root can keep eight leaf children
            // and is not merged itself.
            int level = 7;
            while (lists_[level].empty())
                --level;
            const int n2 = lists_[level].front();
            lists_[level].erase(lists_[level].begin());
            for (int& child : nodes_[n2].child) {
                if (child < 0)
                    continue;
                // Only the sums are moved up; the count already includes each pixel that passed
                // through this node on its way down.
                for (int c = 0; c < 3; ++c)
                    nodes_[n2].sum[c] += nodes_[child].sum[c];
                child = -1;
                --leaves_;
            }
            nodes_[n2].leaf = true;
            // Merging k children lowers the leaf count by k - 1. A node with one child changes
            // nothing, so the outer loop may need further rounds.
            ++leaves_;
        }
    }
    std::vector<PaletteEntry> Palette() const
    {
        std::vector<PaletteEntry> out;
        Walk(0, out);
        return out;
    }

private:
    struct Node {
        int child[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
        std::uint64_t count = 0;
        std::uint64_t sum[3] = {0, 0, 0};
        bool leaf = false;
        int level = 0;
    };
    void Walk(int n, std::vector<PaletteEntry>& out) const
    {
        const Node& node = nodes_[n];
        if (node.leaf) {
            // The mean rounds to the nearest value: a sum of 5 over 2 pixels gives (5 + 1) / 2 =
            // 3. A leaf is counted as it is made, so the division has no zero count.
            auto mean = [&](int c) { return static_cast<BYTE>((node.sum[c] + node.count / 2) / node.count); };
            out.push_back({mean(2), mean(1), mean(0), 0});
            return;
        }
        // Children are visited from 0 to 7, which fixes the order of the palette; the kernel is
        // compared entry by entry and must walk the same way.
        for (int child : node.child)
            if (child >= 0)
                Walk(child, out);
    }
    int limit_;
    int leaves_ = 0;
    std::vector<Node> nodes_;
    std::vector<int> lists_[9];
};

TEST(Octree, ReductionsFollowTheListRule)
{
    for (int limit : {16, 254}) {
        std::mt19937 random(limit);
        ColorOctree tree(limit);
        ModelOctree model(limit);
        // Clustered colours with repeats, so that counts tie and runs of one colour occur.
        std::vector<BYTE> row;
        for (int i = 0; i < 6000; ++i) {
            // Red takes steps of 6 with up to 4 added, and blue is half the base, so colours crowd
            // into few branches while green ranges freely. This forces many merges.
            const int base = static_cast<int>(random() % 40) * 6;
            const BYTE r = static_cast<BYTE>(base + random() % 5), g = static_cast<BYTE>(random() % 256),
                       b = static_cast<BYTE>(base / 2);
            const int repeat = random() % 4 == 0 ? 3 : 1;
            for (int k = 0; k < repeat; ++k) {
                row.insert(row.end(), {r, g, b});
                model.Insert(r, g, b);
            }
        }
        // The kernel gets all pixels in one call and the model one at a time, so any handling of
        // runs in the kernel must end in the same tree.
        tree.InsertRow(row);
        const std::vector<PaletteEntry> expected = model.Palette();
        std::vector<PaletteEntry> table(256);
        tree.OctreeMakePalette(table);
        // The counts must agree before the entries are compared, since only as many entries as the
        // model has leaves are checked.
        ASSERT_EQ(tree.leaves(), static_cast<int>(expected.size()));
        EXPECT_LE(tree.leaves(), limit);
        for (std::size_t i = 0; i < expected.size(); ++i)
            ASSERT_EQ(table[i], expected[i]) << "limit " << limit << " entry " << i;
    }
}

TEST(AdaptiveCube, BlackIsFreeAndPassesShrinkUntilThePaletteHolds)
{
    AdaptiveCube cube(16, 0);
    cube.StartPass();
    std::vector<BYTE> out(8);
    EXPECT_TRUE(cube.Row(0, Flat(8, 0, 0, 0), out));
    EXPECT_EQ(std::count(out.begin(), out.end(), 0), 8);

    // Many colours: every pass either ends early or fits in 15 indices.
    std::mt19937 random(5);
    std::vector<BYTE> row;
    for (int x = 0; x < 64; ++x)
        row.insert(row.end(), {static_cast<BYTE>(random()), static_cast<BYTE>(random()), static_cast<BYTE>(random())});
    AdaptiveCube shrinking(16, 2);
    int passes = 0;
    for (;;) {
        shrinking.StartPass();
        ++passes;
        bool full = false;
        // Row returns false once the palette is full, and the pass is given up at that line.
        for (int y = 0; y < 8 && !full; ++y)
            full = !shrinking.Row(y, row, out);
        if (!full)
            break;
        // Shrinking comes only after a failed pass, so levels and palette at the end are those of
        // the pass that went through.
        shrinking.Shrink();
    }
    EXPECT_GT(passes, 1);
    EXPECT_GE(shrinking.levels(), 2);
    std::array<PaletteEntry, 16> table;
    shrinking.MakePalette(table);
    // Entry 0 stays black in the finished palette, which is why index 0 costs none of the 15
    // others.
    EXPECT_EQ(table[0], (PaletteEntry{0, 0, 0, 0}));
}
