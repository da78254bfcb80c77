// Palette entries by screen class, depth, colour table and type.
#include "palettes.h"
#include "qivdsp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace dsp;

// The driver's own names for the interface's values.
static_assert(kClassMono == DSP_CLASS_MONO && kClass16 == DSP_CLASS_16 && kClass256 == DSP_CLASS_256 &&
              kClassTrueColour == DSP_CLASS_TRUECOLOR);
static_assert(kPalBlackWhite == DSP_PAL_BW && kPalStandard == DSP_PAL_STANDARD && kPalImage == DSP_PAL_IMAGE);

// Builds colours whose channels can be told apart: entry 3 is blue 3, green 252, red 128. Swapped
// channels or a wrong entry then show in the expected values.
std::vector<BYTE> Table(int n)
{
    // The vector starts zeroed, so the unused fourth byte of each entry stays 0. With n at most
    // 256 neither i nor 255 - i leaves a byte.
    std::vector<BYTE> t(static_cast<std::size_t>(n) * 4);
    for (int i = 0; i < n; ++i) {
        t[i * 4 + 0] = BYTE(i);       // blue
        t[i * 4 + 1] = BYTE(255 - i); // green
        t[i * 4 + 2] = BYTE(128);     // red
    }
    return t;
}

// Runs the 256-colour class through pairs of depth and type. The size tells which palette was
// chosen, and one sampled entry tells whether its colours came from the cube or from the picture's
// own table.
TEST(Palettes, ReferenceScreenCountsAndKinds)
{
    const Gammas gm;
    const auto table = Table(256);
    const auto cube = CubePalette();
    // A used count of 0 at 8 bits gives 256 entries, and 5000 gives 256 as well, while 100 is
    // taken as it stands.
    struct Case {
        int bits, used, type;
        std::size_t size;
        bool standard;
    } cases[] = {
        {1, 0, kPalBlackWhite, 4, false},
        {1, 0, kPalStandard, 4, false},
        {24, 0, kPalDefault, 216, true},
        {24, 0, 3, 216, true},
        {24, 0, kPalImage, 216, true},
        {8, 0, kPalDefault, 256, false},
        {8, 100, kPalDefault, 100, false},
        {8, 100, kPalStandard, 216, true},
        {0, 0, kPalDefault, 216, true},
        {8, 5000, kPalImage, 256, false},
        {8, 0, -3, 216, true},
        {24, 0, kPalBlackWhite, 8, false},
    };
    for (const Case& c : cases) {
        const PaletteSource src{c.bits, c.used, table.data(), 256, 0};
        const auto p = BuildPalette(kClass256, src, c.type, gm, 50);
        ASSERT_EQ(p.size(), c.size) << c.bits << " " << c.used << " " << c.type;
        if (c.standard) {
            // Entry 43 is 36 + 6 + 1, the first level above black in each channel.
            const BYTE* entry = cube.data() + std::size_t{43} * 4; // blue, green, red
            EXPECT_EQ(p[43], (PaletteEntry{entry[2], entry[1], entry[0], 0}));
        } else if (c.type != kPalBlackWhite && c.bits != 1) {
            // Entry 3 of the table must pass through each channel's own gamma table.
            // Black-and-white and 1-bit results are left to the checks of their colours elsewhere.
            EXPECT_EQ(p[3], (PaletteEntry{gm.r[128], gm.g[252], gm.b[3], 0}));
        }
    }
    // A 1-bit picture keeps its two colours through gamma, then the two grays.
    const auto mono = BuildPalette(kClass256, {1, 0, table.data(), 256, 0}, kPalDefault, gm, 50);
    EXPECT_EQ(mono[1], (PaletteEntry{gm.r[128], gm.g[254], gm.b[1], 0}));
    EXPECT_EQ(mono[2], (PaletteEntry{128, 128, 128, 0}));
    EXPECT_EQ(mono[3], (PaletteEntry{192, 192, 192, 0}));
}

// The same gray falls on either side of the limit as only the last argument changes, from 50 to
// 80.
TEST(Palettes, BlackAndWhiteByTheThreshold)
{
    const Gammas gm;
    // Entry 0 black, 1 white, 2 and 3 a mid gray: 3 R' + 6 G' + B' against threshold x 255 / 10.
    const BYTE table[16] = {0, 0, 0, 0, 255, 255, 255, 0, 128, 128, 128, 0, 128, 128, 128, 0};
    const PaletteSource src{8, 4, table, 4, 0};
    auto p = BuildPalette(kClass256, src, kPalBlackWhite, gm, 50); // 180 x 10 = 1800 >= 1275
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].r, 0);
    // White weighs 255 x 10 = 2550, above the limit at 50.
    EXPECT_EQ(p[1].r, 255);
    EXPECT_EQ(p[2].r, 255);
    p = BuildPalette(kClass256, src, kPalBlackWhite, gm, 80); // 1800 < 2040
    EXPECT_EQ(p[2].r, 0);
}

// The type matters here only for a deep picture that names colours. Otherwise the nominal depth
// decides between the picture's own colours and the standard sixteen.
TEST(Palettes, SixteenColourScreen)
{
    const Gammas gm;
    const auto table = Table(256);
    const auto standard = SixteenColourPalette();
    for (int type : {kPalDefault, kPalBlackWhite, kPalStandard, kPalImage}) {
        const auto p = BuildPalette(kClass16, {24, 0, table.data(), 256, 24}, type, gm, 50);
        ASSERT_EQ(p.size(), 16u) << type;
        // Entry 15 starts at byte 60 and is stored blue, green, red, so the bytes are read
        // backwards for a PaletteEntry.
        EXPECT_EQ(p[15], (PaletteEntry{standard[62], standard[61], standard[60], 0}));
        // A nominal 4-bit image shows its own colours whatever was asked.
        const auto own = BuildPalette(kClass16, {8, 16, table.data(), 256, 4}, type, gm, 50);
        ASSERT_EQ(own.size(), 16u);
        EXPECT_EQ(own[3], (PaletteEntry{gm.r[128], gm.g[252], gm.b[3], 0}));
    }
    // A true-colour DIB that names colours keeps them for its own and black-and-white types; an image of that
    // depth gets the standard colours whatever its header says.
    PaletteSource deep{24, 5, table.data(), 8, 0};
    // The default type ignores the five named colours; the image type below returns just those
    // five.
    EXPECT_EQ(BuildPalette(kClass16, deep, kPalDefault, gm, 50).size(), 16u);
    const auto own = BuildPalette(kClass16, deep, kPalImage, gm, 50);
    ASSERT_EQ(own.size(), 5u);
    EXPECT_EQ(own[4], (PaletteEntry{gm.r[128], gm.g[251], gm.b[4], 0}));
    const auto bw = BuildPalette(kClass16, deep, kPalBlackWhite, gm, 50);
    ASSERT_EQ(bw.size(), 5u);
    // Entry 4 is 180, 252, 31 after gamma, so 3 x 180 + 6 x 252 + 31 = 2083 passes 1275 and turns
    // white.
    EXPECT_EQ(bw[4], (PaletteEntry{255, 255, 255, 0}));
    // The same source, now marked as an image, loses its five colours for each type in the loop.
    deep.image = true;
    for (int type : {kPalDefault, kPalBlackWhite, kPalImage})
        EXPECT_EQ(BuildPalette(kClass16, deep, type, gm, 50).size(), 16u) << type;
    // A nominal 1-bit picture gets 256 entries: its own two colours, then grays that run one
    // behind the index, so entry 2 is gray 1 and entry 255 is gray 254.
    const auto mono = BuildPalette(kClass16, {1, 0, table.data(), 256, 1}, kPalDefault, gm, 50);
    ASSERT_EQ(mono.size(), 256u);
    EXPECT_EQ(mono[0], (PaletteEntry{gm.r[128], gm.g[255], gm.b[0], 0}));
    EXPECT_EQ(mono[2], (PaletteEntry{1, 1, 1, 0}));
    EXPECT_EQ(mono[255], (PaletteEntry{254, 254, 254, 0}));
}

// Two sources that differ in depth, table and type must give equal palettes. The first has no
// table at all, so this path must not read one.
TEST(Palettes, MonochromeScreenIsFixed)
{
    const Gammas gm;
    const auto table = Table(2);
    const auto a = BuildPalette(kClassMono, {24, 0, nullptr, 0, 24}, kPalDefault, gm, 50);
    const auto b = BuildPalette(kClassMono, {1, 2, table.data(), 2, 1}, kPalBlackWhite, gm, 50);
    ASSERT_EQ(a.size(), 8u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a[1], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(a[7], (PaletteEntry{0, 0, 0, 0}));
}

} // namespace
