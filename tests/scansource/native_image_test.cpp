/*
 * Turns small scans made in memory into device-independent bitmaps and checks header, palette and
 * pixels. A fake scan supplies rows through a callback, the builder returns a global memory block,
 * and a wrapper locks that block, finds rows from the top and frees it at the end. The expected
 * pixels cover plain copying, plane merging and enlargement, where extra pixels and rows are
 * spread over the source ones.
 */
#include "native_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

using namespace k3500t;

namespace {

std::vector<uint32_t> Counts(uint32_t n, uint32_t e)
{
    // Next gives how many output pixels one source pixel yields: itself plus its share of the e
    // extras. It is called once for each of the n source pixels.
    Spread s(n, e);
    std::vector<uint32_t> c(n);
    for (auto& v : c)
        v = s.Next();
    return c;
}

// A scan held in memory: planes × rows × lineBytes.
struct Scan {
    NativeScan s;
    std::vector<uint8_t> data;
    Scan(int type, uint16_t pixels, uint16_t rows, uint16_t lineBytes, int xRes, int base = 600)
    {
        s.type = type;
        s.pixels = pixels;
        s.rowsPerPlane = rows;
        s.lineBytes = lineBytes;
        s.xResolution = s.yResolution = xRes;
        s.resolutionBase = base;
        // Colour, type 3, is stored as three whole planes one after another; the other types have
        // one.
        data.assign(size_t(type == 3 ? 3 : 1) * rows * lineBytes, 0);
        // The callback holds this object's address and reads its data when called, so tests can
        // fill the pixels later, but a copied or moved Scan would still refer to the old object.
        s.row = [this](int plane, uint32_t row) {
            return data.data() + (size_t(plane) * s.rowsPerPlane + row) * s.lineBytes;
        };
    }
    uint8_t& at(int plane, int row, int x) { return data[(size_t(plane) * s.rowsPerPlane + row) * s.lineBytes + x]; }
};

// The locked DIB: header, palette and bits.
struct Dib {
    HGLOBAL mem;
    const uint8_t* p;
    // Takes over the block. A null handle leaves p null, so tests check p before they use the
    // other methods.
    explicit Dib(HGLOBAL m) : mem(m), p(m ? static_cast<const uint8_t*>(GlobalLock(m)) : nullptr) {}
    ~Dib()
    {
        if (mem) {
            GlobalUnlock(mem);
            GlobalFree(mem);
        }
    }
    const BITMAPINFOHEADER& bi() const { return *reinterpret_cast<const BITMAPINFOHEADER*>(p); }
    const uint8_t* bits() const
    {
        // The palette lies between header and bits, so its length depends on the depth: 8-bit
        // pixels start at 40 + 256 × 4 = 1064, 24-bit ones at 40.
        const size_t colours = bi().biBitCount == 8 ? 256 : bi().biBitCount == 1 ? 2 : 0;
        return p + sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
    }
    // Needs a positive height and a filled-in image size: 24 bytes over 3 rows give 8.
    uint32_t stride() const { return bi().biSizeImage / uint32_t(bi().biHeight); }
    // Row `y` counted from the top of the image.
    const uint8_t* top(int y) const { return bits() + size_t(bi().biHeight - 1 - y) * stride(); }
};

} // namespace

TEST(NativeImage, SpreadingAddsExactlyTheExtras)
{
    // Extras fall at an even step and any still owed go to the end: with 4 over 10, they land on
    // the 3rd, 6th and 9th, then on the 10th.
    EXPECT_EQ(Counts(10, 4), (std::vector<uint32_t>{1, 1, 2, 1, 1, 2, 1, 1, 2, 2}));
    EXPECT_EQ(Counts(10, 5), (std::vector<uint32_t>{1, 2, 1, 2, 1, 2, 1, 2, 1, 2}));
    EXPECT_EQ(Counts(4, 8), (std::vector<uint32_t>{3, 3, 3, 3}));
    EXPECT_EQ(Counts(7, 3), (std::vector<uint32_t>{1, 1, 2, 1, 1, 2, 2}));
    for (uint32_t n = 1; n <= 40; ++n)
        for (uint32_t e = 0; e <= 90; ++e) {
            // The sum is the output length, so one extra too many or too few would miss the
            // planned size. The ranges include no extras and more extras than pixels.
            const auto c = Counts(n, e);
            ASSERT_EQ(std::accumulate(c.begin(), c.end(), 0u), n + e) << n << " " << e;
        }
}

TEST(NativeImage, AtTheOpticalBaseGrayRowsAreCopiedBottomUp)
{
    Scan scan(2, 5, 3, 8, 300);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 8; ++x)
            scan.at(0, y, x) = uint8_t(y * 16 + x);
    Dib d(BuildNativeDIB(scan.s));
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d.bi().biSize, 40u);
    EXPECT_EQ(d.bi().biWidth, 5);
    EXPECT_EQ(d.bi().biHeight, 3);
    EXPECT_EQ(d.bi().biBitCount, 8);
    EXPECT_EQ(d.bi().biSizeImage, 24u);
    EXPECT_EQ(d.bi().biClrUsed, 256u);
    // 300 dots per inch divided by 0.0254 metres is 11811.02, cut to a whole number.
    EXPECT_EQ(d.bi().biXPelsPerMeter, 11811);
    EXPECT_EQ(d.p[40 + 4 * 77], 77); // palette entry 77 is gray 77
    EXPECT_EQ(d.p[40 + 4 * 77 + 2], 77);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(0, std::memcmp(d.top(y), &scan.at(0, y, 0), 8)) << y;
}

TEST(NativeImage, ColourPlanesBecomeBlueGreenRedPixels)
{
    Scan scan(3, 3, 2, 4, 200);
    for (int pl = 0; pl < 3; ++pl)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                scan.at(pl, y, x) = uint8_t(100 * pl + 10 * y + x);
    Dib d(BuildNativeDIB(scan.s));
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d.bi().biBitCount, 24);
    // Three pixels take 9 bytes, and bitmap rows are padded to a multiple of four, hence 12.
    EXPECT_EQ(d.stride(), 12u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(d.top(y)[3 * x + 2], 10 * y + x);       // red
            EXPECT_EQ(d.top(y)[3 * x + 1], 100 + 10 * y + x); // green
            EXPECT_EQ(d.top(y)[3 * x + 0], 200 + 10 * y + x); // blue
        }
}

TEST(NativeImage, GrayEnlargementBlendsPixelsAndRows)
{
    Scan scan(2, 2, 2, 4, 1200);
    scan.at(0, 0, 0) = 255;
    scan.at(0, 0, 1) = 255;
    scan.at(0, 0, 2) = 9; // padding: never blended into the row's last pixel
    scan.at(0, 1, 0) = 101;
    scan.at(0, 1, 1) = 51;
    Dib d(BuildNativeDIB(scan.s));
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d.bi().biWidth, 4);
    EXPECT_EQ(d.bi().biHeight, 4);
    EXPECT_EQ(d.bi().biXPelsPerMeter, 47244); // 1200 dpi
    // Each neighbour is halved before adding, so 255 beside 255 gives 127 + 127 = 254. Across, the
    // order is pixel, blend, pixel, and the last is repeated for want of a right neighbour. Rows
    // follow the same order read from the bottom up, so the repeated row is at the top.
    const uint8_t want[4][4] = {{255, 254, 255, 255},
                                {255, 254, 255, 255},
                                {177, 164, 152, 152}, // halves of the two widened rows: 127 + 50, 127 + 37, ...
                                {101, 75, 51, 51}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(d.top(y)[x], want[y][x]) << y << "," << x;
}

TEST(NativeImage, LineArtEnlargementKeepsWholeBytes)
{
    Scan scan(0, 500, 2, 64, 1206); // 500 × 1206 / 600 = 1005 pixels
    for (int x = 0; x < 63; ++x)
        scan.at(0, 0, x) = 0xAA; // alternating pixels, 1 0 1 0 ...
    NativeLayout l;
    ASSERT_TRUE(PlanNativeImage(scan.s, l));
    // The 1005 pixels are cut to 125 whole bytes, 1000 pixels, and those 125 bytes are padded to
    // 128 for the row.
    EXPECT_EQ(l.width, 1000u);
    EXPECT_EQ(l.rowBytes, 128u);
    Dib d(BuildNativeDIB(scan.s));
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d.bi().biWidth, 1000);
    EXPECT_EQ(d.bi().biBitCount, 1);
    EXPECT_EQ(d.bi().biClrUsed, 2u);
    EXPECT_EQ(d.p[40 + 4], 255); // white second
    // Every source pixel is doubled: 1 1 0 0 ...
    EXPECT_EQ(d.top(0)[0], 0xCC);
    EXPECT_EQ(d.top(1)[0], 0xCC);
    EXPECT_EQ(d.top(2)[0], 0); // second source row, blank
}

TEST(NativeImage, FeederAndShortPagesKeepTheirProportion)
{
    // The feeder scans at 300: 400 dpi is reached by enlargement, from the rows the page really gave.
    Scan scan(2, 30, 17, 32, 400, 300);
    NativeLayout l;
    ASSERT_TRUE(PlanNativeImage(scan.s, l));
    EXPECT_TRUE(l.enlarged);
    // 30 × 400 / 300 is 40 pixels; 17 rows give 22.67, cut to 22.
    EXPECT_EQ(l.width, 40u);
    EXPECT_EQ(l.height, 22u);
    EXPECT_EQ(l.xResolution, 400);
    Dib d(BuildNativeDIB(scan.s));
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d.bi().biHeight, 22);
}

TEST(NativeImage, RefusesRowsShorterThanTheirPixelsAndDeliversUnreadableRowsAsZeros)
{
    Scan bad(2, 10, 2, 8, 300);
    // Ten gray pixels need ten bytes but a line has eight, so no block is returned and there is
    // nothing to free.
    EXPECT_FALSE(BuildNativeDIB(bad.s));
    Scan scan(2, 4, 2, 4, 300);
    std::fill(scan.data.begin(), scan.data.end(), uint8_t(7));
    // Row 1 has no data, yet the image is still built. Its zeros also show that the 7s of row 0
    // are not carried over.
    scan.s.row = [&scan](int, uint32_t row) { return row == 1 ? nullptr : scan.data.data(); };
    Dib d(BuildNativeDIB(scan.s));
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d.top(0)[0], 7);
    EXPECT_EQ(d.top(1)[0], 0);
}
