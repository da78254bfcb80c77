/*
 * Builds the scanner's parameter blocks in memory and checks them offset by offset, with no device
 * involved. The window tests share a helper that fills the block beforehand, so a byte still
 * holding the fill shows a gap that the builder leaves alone. Scan settings, prescan settings and
 * a context go in together, and the context decides which of them reach the block.
 */
#include "device_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

using namespace k3500t;

namespace {

std::array<uint8_t, kWindowBlockSize> Window(const tagScanAttr& scan, const tagScanAttr& prescan,
                                             const WindowContext& ctx)
{
    std::array<uint8_t, kWindowBlockSize> b;
    b.fill(0xEE); // bytes the source does not write keep this
    SetWindowData(b.data(), scan, prescan, ctx);
    return b;
}

} // namespace

TEST(DeviceFrames, WindowBlockForAColourScanAboveTheOpticalBase)
{
    tagScanAttr a;
    a.nType = kColour;
    a.nXResolution = a.nYResolution = 1200;
    a.x = 1000;
    a.y = 2000;
    a.Cx = 3000;
    a.Cy = 4000;
    a.nBrightness = -5;
    a.nContrast = 20;
    a.nInvert = 1;
    a.nFilter = 3;
    a.nHalftone = 2;
    const auto b = Window(a, tagScanAttr{}, WindowContext{});
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0xEE);
    for (size_t i = 10; i < 16; ++i)
        EXPECT_EQ(b[i], 0) << i;
    EXPECT_EQ(b[16], 0xEE);
    EXPECT_EQ(b[18], 1);
    EXPECT_EQ(b[19], 0);
    // The 1200 asked for is held to 600 in the block.
    EXPECT_EQ(ReadLE16(&b[20]), 600);
    EXPECT_EQ(ReadLE16(&b[22]), 600);
    EXPECT_EQ(ReadLE32(&b[24]), 1000u);
    EXPECT_EQ(ReadLE32(&b[28]), 2000u);
    EXPECT_EQ(ReadLE32(&b[32]), 3000u);
    EXPECT_EQ(ReadLE32(&b[36]), 4000u);
    // Signed settings are centred on 128: -5 becomes 123 and contrast 20 becomes 148. Bytes 59 to
    // 64 carry the same settings uncentred, three times each, so -5 is 251 there.
    EXPECT_EQ(b[40], 123);
    EXPECT_EQ(b[41], 128);
    EXPECT_EQ(b[42], 148);
    EXPECT_EQ(b[43], 5);
    EXPECT_EQ(b[44], 8);
    EXPECT_EQ(ReadLE16(&b[45]), 2);
    EXPECT_EQ(b[47], 0x80);
    EXPECT_EQ(ReadLE16(&b[48]), 0);
    EXPECT_EQ(b[50], 0);
    EXPECT_EQ(b[51], 0xEE);
    EXPECT_EQ(b[58], 3);
    EXPECT_EQ((std::array<uint8_t, 6>{b[59], b[60], b[61], b[62], b[63], b[64]}),
              (std::array<uint8_t, 6>{251, 251, 251, 20, 20, 20}));
    EXPECT_EQ(b[65], 0xEE);
}

TEST(DeviceFrames, LineArtBrightnessAndContrastBytes)
{
    struct Case {
        int brightness;
        uint8_t byte40, byte42;
    };
    // Byte 40 is 104 + brightness kept to eight bits: -110 gives -6, stored as 250. Byte 42 is
    // brightness + 128, so -103 gives 25, but it is 0 once 104 + brightness is not above zero.
    for (const Case c : {Case{-110, 250, 0}, Case{0, 104, 128}, Case{-104, 0, 0}, Case{-103, 1, 25}}) {
        tagScanAttr a;
        a.nType = kLineArt;
        a.nBrightness = int16_t(c.brightness);
        a.nContrast = 50; // not used for line art
        const auto b = Window(a, tagScanAttr{}, WindowContext{});
        EXPECT_EQ(b[40], c.byte40) << c.brightness;
        EXPECT_EQ(b[42], c.byte42) << c.brightness;
        EXPECT_EQ(b[43], 0);
        EXPECT_EQ(b[44], 1);
        EXPECT_EQ(b[0], 1);
    }
}

TEST(DeviceFrames, DefaultWindowsOnBedAndFeeder)
{
    tagScanAttr a;
    a.x = 500; // ignored without width and length
    a.Cx = 0;
    WindowContext ctx;
    auto b = Window(a, tagScanAttr{}, ctx);
    EXPECT_EQ(ReadLE32(&b[24]), 0u);
    EXPECT_EQ(ReadLE32(&b[32]), 8500u);
    EXPECT_EQ(ReadLE32(&b[36]), 14000u);
    // The attributes stay the same, so the narrower width and the zero length come from this flag
    // alone.
    ctx.feeder = true;
    b = Window(a, tagScanAttr{}, ctx);
    EXPECT_EQ(ReadLE32(&b[32]), 8000u);
    EXPECT_EQ(ReadLE32(&b[36]), 0u);
}

TEST(DeviceFrames, PrescanTakesItsAttributesButTheScansBrightness)
{
    tagScanAttr scan, pre;
    scan.nType = kGray;
    scan.nBrightness = 10;
    scan.nContrast = -10;
    scan.nFilter = 1;
    pre.nType = kColour;
    pre.nBrightness = 99;
    pre.nFilter = 2;
    pre.Cx = 8500;
    pre.Cy = 14000;
    WindowContext ctx;
    ctx.prescan = true;
    ctx.previewWidth = 300; // 2·300·2/17 + 1 = 71.58
    const auto b = Window(scan, pre, ctx);
    EXPECT_EQ(b[0], 0); // colour prescan
    EXPECT_EQ(ReadLE16(&b[20]), 71);
    // Bytes 40 and 42 are 128 + 10 and 128 - 10 from the scan, whereas byte 59 takes the prescan's
    // own 99.
    EXPECT_EQ(b[40], 138);
    EXPECT_EQ(b[42], 118);
    EXPECT_EQ(b[43], 5);
    EXPECT_EQ(b[58], 2);
    EXPECT_EQ(b[59], 99);
    EXPECT_EQ(ReadLE32(&b[36]), 14000u);
}

TEST(DeviceFrames, PrescanResolutionHasAFloor)
{
    // The width gives 4 × width / 17 + 1, cut to a whole number and raised to 50 if lower: 221
    // gives 52 + 1 = 53.
    EXPECT_EQ(PrescanResolution(0), 50);
    EXPECT_EQ(PrescanResolution(200), 50); // 48.05
    EXPECT_EQ(PrescanResolution(212), 50); // 50.88
    EXPECT_EQ(PrescanResolution(221), 53);
    EXPECT_EQ(PrescanResolution(425), 101);
}

TEST(DeviceFrames, AbortFlags)
{
    // Bit 1 is set in all four results, bit 0 when the first argument is false, bit 2 when the
    // second is true.
    EXPECT_EQ(AbortFlags(true, false), 2);
    EXPECT_EQ(AbortFlags(false, false), 3);
    EXPECT_EQ(AbortFlags(true, true), 6);
    EXPECT_EQ(AbortFlags(false, true), 7);
}

TEST(DeviceFrames, HalftoneGammaAndMessageBlocks)
{
    uint8_t ht[kHalftoneBlockSize] = {};
    const int16_t m[9] = {-128, -1, 0, 1, 127, 5, -5, 64, -64};
    SetHTData(ht, 3, m);
    EXPECT_EQ(ht[1], 0x22);
    // Each signed threshold is stored plus 128, so -64 becomes 64; the cells start after eight
    // header bytes.
    const uint8_t want[9] = {0, 127, 128, 129, 255, 133, 123, 192, 64};
    EXPECT_EQ(0, std::memcmp(ht + 8, want, 9));
    EXPECT_EQ(ht[17], 0);

    uint8_t gm[kGammaBlockSize];
    std::memset(gm, 0xEE, sizeof gm);
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(255 - i);
    SetGMData(gm, 4, table);
    EXPECT_EQ(gm[0], 4);
    EXPECT_EQ(gm[1], 0);
    EXPECT_EQ(0, std::memcmp(gm + 8, table, 256));

    uint8_t msg[kMessageBlockSize];
    // Because of this fill, the zero at byte 17 proves that a terminator is written after the
    // fifteen characters kept.
    std::memset(msg, 0xEE, sizeof msg);
    SetLCDData(msg, 0x0409, "A message longer than fifteen");
    EXPECT_EQ(ReadLE16(msg), 0x0409);
    EXPECT_EQ(0, std::memcmp(msg + 2, "A message longe", 15));
    EXPECT_EQ(msg[17], 0);
}
