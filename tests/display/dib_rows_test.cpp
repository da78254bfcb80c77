// The DIB converters and the clipping of a DIB request, against per-pixel expectations.
#include "dib_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace dsp;

TEST(DibClip, RequestsAreCutToThePicture)
{
    // cx and cy are the size asked for in output pixels, wantCx and wantCy what is left after
    // clipping. In the enlarged case 3 source columns remain from x = 2, giving 3 * 3 = 9 of the
    // 12 asked for. In the reduced case 8 rows remain, enough for 4, so the 3 asked for stand.
    struct Case {
        int width, height, x, y, factor;
        bool enlarge;
        int cx, cy;
        bool ok;
        int wantCx, wantCy;
    } cases[] = {
        {10, 10, 10, 0, 1, false, 4, 4, false, 0, 0},                      // starts at the right edge
        {10, 10, 0, 10, 1, false, 4, 4, false, 0, 0},                      // starts at the top
        {10, 10, 8, 0, 1, false, 4, 4, true, 2, 4},                        // 1:1, cut at the right
        {5, 5, 2, 0, 3, true, 12, 3, true, 9, 3},                          // enlarged: whole pixels only
        {9, 9, 0, 1, 2, false, 10, 3, true, 5, 3},                         // reduced: ceil(9 / 2)
        {100, 100, 50, 50, 30000, true, 30000, 30000, true, 30000, 30000}, // no wrap at a large zoom
        {100, 100, 99, 0, 30000, false, 30000, 1, true, 1, 1},
        {10, 10, -1, 0, 1, false, 4, 4, false, 0, 0},
    };
    for (const Case& c : cases) {
        // ClipDib changes the sizes in place, so it works on copies and the table keeps the
        // request.
        int cx = c.cx, cy = c.cy;
        const bool ok = ClipDib(c.width, c.height, c.x, c.y, RowZoom{c.factor, c.enlarge}, cx, cy);
        EXPECT_EQ(ok, c.ok) << c.x << "," << c.y << " z" << c.factor;
        // The sizes are compared only for accepted requests; the zeros in the refused rows of the
        // table are mere fillers.
        if (ok) {
            EXPECT_EQ(cx, c.wantCx) << c.x << "," << c.y << " z" << c.factor;
            EXPECT_EQ(cy, c.wantCy) << c.x << "," << c.y << " z" << c.factor;
        }
    }
}

// A DIB filled with random bytes, row padding included, so a converter that strays into the
// padding is likely to show a difference.
struct Picture {
    int width, height, bitCount;
    std::vector<BYTE> bits;
    Picture(int w, int h, int bpp, std::mt19937& rng) : width(w), height(h), bitCount(bpp)
    {
        bits.resize(static_cast<std::size_t>(DibStride(w, bpp)) * h);
        std::uniform_int_distribution<int> byte(0, 255);
        for (BYTE& b : bits)
            b = BYTE(byte(rng));
    }
    // Returns the byte in which the pixel starts. At 1 bit per pixel the division rounds down,
    // giving the byte that holds the bit.
    const BYTE* Pixel(int x, int y) const
    {
        return bits.data() + static_cast<std::size_t>(y) * DibStride(width, bitCount) + x * bitCount / 8;
    }
};

const RowZoom kZooms[] = {{1, false}, {3, true}, {2, false}, {3, false}};

TEST(DibRows, TwentyFourBitRowsDitherAndThreshold)
{
    std::mt19937 rng(24);
    const Picture pic(13, 9, 24, rng);
    const Gammas gm;
    const QuantiseContext q{&gm, &BuiltInMatrix(3), nullptr, Quantiser::Cube};
    for (const RowZoom& zoom : kZooms)
        for (DibMode mode : {DibMode::Dither, DibMode::BlackWhite}) {
            const int xSrc = 3, ySrc = 1;
            // 40 is more than the picture can give from (3, 1), so ClipDib sets the real size: 10
            // by 8 at 1:1, 30 by 24 enlarged by 3, 5 by 4 reduced by 2 and 4 by 3 reduced by 3.
            int cx = 40, cy = 40;
            ASSERT_TRUE(ClipDib(pic.width, pic.height, xSrc, ySrc, zoom, cx, cy));
            // The 0xEE filling makes pixels that the converter skipped stand out, at least against
            // the 0 and 1 of the black-and-white mode.
            std::vector<BYTE> out(static_cast<std::size_t>(DibStride(cx, 8)) * cy, 0xEE);
            ConvertDib24({pic.bits.data(), pic.width, pic.height}, xSrc, ySrc, zoom, mode, q, 50,
                         {out.data(), DibStride(cx, 8), cx, cy});
            for (int j = 0; j < cy; ++j)
                for (int i = 0; i < cx; ++i) {
                    // Enlarging repeats a source pixel factor times, while reducing takes the
                    // first pixel of each step. Output column 4 at factor 3 reads source column 3
                    // + 1 enlarged and 3 + 12 reduced.
                    const int sx = xSrc + (zoom.enlarge ? i / zoom.factor : i * zoom.factor);
                    const int sy = ySrc + (zoom.enlarge ? j / zoom.factor : j * zoom.factor);
                    const BYTE* p = pic.Pixel(sx, sy);
                    // DIB pixels are stored blue, green, red, so p[2] is red. The limit 1280 is 50
                    // * 256 / 10. The dither cell is counted from the source start plus the output
                    // position, without scaling the start by the zoom.
                    const int want = mode == DibMode::BlackWhite
                                         ? (6 * gm.r[p[2]] + 3 * gm.g[p[1]] + gm.b[p[0]] > 1280)
                                         : Quantise256(gm, p[2], p[1], p[0],
                                                       BuiltInMatrix(3)[((ySrc + j) % 8) * 8 + (xSrc + i) % 8]);
                    ASSERT_EQ(out[j * DibStride(cx, 8) + i], want) << i << "," << j << " z" << zoom.factor;
                }
        }
}

TEST(DibRows, BlackWhiteThresholdBoundary)
{
    // With gamma 100 the values are their own: 6 R + 3 G + B against threshold x 256 / 10.
    Gammas gm;
    // The default gammas are not neutral, as the true-colour test below shows with 128 becoming
    // 180, so they are replaced before exact sums are checked.
    for (int channel = 0; channel < 3; ++channel)
        gm.Set(channel, 100);
    const QuantiseContext q{&gm, &BuiltInMatrix(0), nullptr, Quantiser::Cube};
    // Red 213 gives 6 * 213 = 1278. Blue 2 brings it to 1280, which equals the limit and stays
    // black; blue 3 passes it. At threshold 100 the limit is 2560, above the 2550 of pure white,
    // so even white turns black.
    struct Case {
        BYTE b, g, r;
        int threshold, want;
    } cases[] = {{0, 0, 213, 50, 0}, {2, 0, 213, 50, 0},      {3, 0, 213, 50, 1},     {0, 0, 0, 0, 0},
                 {1, 0, 0, 0, 1},    {255, 255, 255, 100, 0}, {255, 255, 255, 300, 0}};
    for (const Case& c : cases) {
        // One 24-bit pixel takes 3 bytes, and the fourth pads the row to a multiple of four.
        const BYTE px[4] = {c.b, c.g, c.r, 0};
        BYTE out = 0xEE;
        ConvertDib24({px, 1, 1}, 0, 0, RowZoom{}, DibMode::BlackWhite, q, c.threshold, {&out, 4, 1, 1});
        EXPECT_EQ(out, c.want) << int(c.r) << " " << int(c.b) << " t" << c.threshold;
    }
}

TEST(DibRows, EightAndOneBitRows)
{
    std::mt19937 rng(8);
    const Picture pic(7, 5, 8, rng); // odd width: the last byte of each row is copied too
    const Gammas gm;
    const QuantiseContext q{&gm, &BuiltInMatrix(0), nullptr, Quantiser::Sixteen};
    std::vector<BYTE> table(1024);
    // Table entries are stored blue, green, red, reserved, so offset 2 is red. Index i thus
    // becomes the colour (i, 0, 0), which is what the dither check below passes to Quantise16.
    for (int i = 0; i < 256; ++i)
        table[i * 4 + 2] = BYTE(i); // shades of red
    const DibSource src{pic.bits.data(), pic.width, pic.height, table.data()};
    std::vector<BYTE> out(std::size_t{8} * 5, 0xEE);
    ConvertDib8(src, 0, 0, RowZoom{}, DibMode::Copy, q, {out.data(), 8, 7, 5});
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 7; ++i)
            ASSERT_EQ(out[j * 8 + i], *pic.Pixel(i, j));
    // Enlarged by 2 from (1, 2), the 8 by 4 output shows source columns 1 to 4 and rows 2 to 3.
    ConvertDib8(src, 1, 2, RowZoom{2, true}, DibMode::Dither, q, {out.data(), 8, 8, 4});
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 8; ++i) {
            const BYTE v = *pic.Pixel(1 + i / 2, 2 + j / 2);
            ASSERT_EQ(out[j * 8 + i], Quantise16(gm, v, 0, 0, BuiltInMatrix(0)[((2 + j) % 8) * 8 + (1 + i) % 8]));
        }
    std::vector<BYTE> none(4, 0xEE);
    // Mode None must leave the output alone, so the filling is still there afterwards.
    ConvertDib8(src, 0, 0, RowZoom{}, DibMode::None, q, {none.data(), 4, 4, 1});
    EXPECT_EQ(none[0], 0xEE);

    // 1 bit: reduced by 3 from bit 1, so bits 1, 3, 7, 9 ... of scan lines 0 and 3.
    const Picture mono(20, 6, 1, rng);
    std::vector<BYTE> bitsOut(std::size_t{8} * 2, 0xEE);
    ConvertDib1({mono.bits.data(), 20, 6}, 1, 0, RowZoom{3, false}, {bitsOut.data(), 8, 6, 2});
    // Along a row, a reduction by 3 steps by 2 and 4 in turn, that is 3 * i - (i & 1). Down the
    // rows it is a plain step of 3.
    const int offsets[6] = {0, 2, 6, 8, 12, 14};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 6; ++i) {
            const int p = 1 + offsets[i];
            const BYTE* line = mono.bits.data() + static_cast<std::size_t>(3 * j) * DibStride(20, 1);
            // The leftmost pixel is the highest bit: p = 9 is bit 6 of byte 1. The output holds
            // one byte per pixel.
            ASSERT_EQ(bitsOut[j * 8 + i], (line[p / 8] >> (7 - p % 8)) & 1) << i << "," << j;
        }
}

TEST(DibRows, TrueColourRowsKeepTheirOrderThroughGamma)
{
    const Gammas gm;
    const BYTE px[8] = {255, 128, 0, 10, 20, 30, 0, 0};
    BYTE out[8] = {};
    ConvertDib24True({px, 2, 1}, 0, 0, RowZoom{}, gm, {out, 8, 2, 1});
    EXPECT_EQ(out[0], 255);
    // A gamma of 2.0 gives 255 * sqrt(128 / 255) = 180.7, cut down to 180; the ends 0 and 255 stay
    // where they are.
    EXPECT_EQ(out[1], 180);
    EXPECT_EQ(out[2], 0);
    // Byte 5 is the red of the second pixel, which shows that the channels are not swapped.
    EXPECT_EQ(out[5], gm.r[30]);
}

} // namespace
