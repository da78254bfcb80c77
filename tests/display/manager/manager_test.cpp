// The display manager's own calls: the reference count around the driver, the shared viewport, the forwarders
// while no driver is bound, and thumbnails against a nearest-neighbour model.
#include "desktop.h"
#include "images.h"
#include "qivdspms.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// Red steps by 37 per column, green by 53 per row and blue by 11 per diagonal, each modulo 256, so
// sampling one pixel off gives another colour. Ramp(7, 0) has red 259 & 0xFF = 3, green 0 and blue
// 77: 0x03004D.
std::uint32_t Ramp(int x, int y)
{
    return static_cast<std::uint32_t>(((x * 37) & 0xFF) << 16 | ((y * 53) & 0xFF) << 8 | ((x + y) * 11 & 0xFF));
}

TEST(DisplayManagerViewport, KeepsBothPointsUntilChanged)
{
    // The viewport is shared state of the manager, so both points are saved here and put back at
    // the end, or later tests would start from this test's values.
    const DWORD savedImage = QIV_DSP_GETVIEWPORT(TRUE);
    const DWORD savedDevice = QIV_DSP_GETVIEWPORT(FALSE);
    // A point travels as x in the low word and y in the high word. The negative x is there to show
    // that -5 comes back as the word 0xFFFB without disturbing the 7 above it.
    EXPECT_EQ(QIV_DSP_SETVIEWPORT(MAKELONG(static_cast<WORD>(-5), 7), TRUE), MAKELONG(static_cast<WORD>(-5), 7));
    EXPECT_EQ(QIV_DSP_SETVIEWPORT(MAKELONG(30, 40), FALSE), MAKELONG(30, 40));
    // Read only after both points are set, so a setter that wrote over the other point would show.
    EXPECT_EQ(QIV_DSP_GETVIEWPORT(TRUE), MAKELONG(static_cast<WORD>(-5), 7));
    EXPECT_EQ(QIV_DSP_GETVIEWPORT(FALSE), MAKELONG(30, 40));
    QIV_DSP_SETVIEWPORT(savedImage, TRUE);
    QIV_DSP_SETVIEWPORT(savedDevice, FALSE);
}

// One image size and depth, the limit for the longer side, and the thumbnail size expected from
// them.
struct ThumbnailCase {
    int width, height, maxSide, bits;
    int expectedWidth, expectedHeight;
};

class Thumbnail : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(Thumbnail, SamplesEndPointsAlignedIntoBottomUpRows)
{
    const ThumbnailCase c = GetParam();
    // Serves both as the source of the image and as the expected value. At 8 bits the mask leaves
    // two bits a channel, at most 64 colours, which fit a 256-entry palette; at 1 bit only black
    // and white occur, so no colour has to be approximated.
    const auto colour = [&](int x, int y) {
        const std::uint32_t rgb = c.bits == 8 ? (Ramp(x, y) & 0xC0C0C0) : Ramp(x, y);
        return c.bits == 1 ? ((x + y) % 3 == 0 ? 0xFFFFFFu : 0u) : rgb;
    };
    const MHANDLE image = testimg::Make(c.width, c.height, c.bits, colour);
    BITMAPINFOHEADER bi{};
    // Rows are padded to a multiple of four bytes: 9 pixels take 27 bytes and occupy 28. The 16
    // bytes on top are spare.
    std::vector<char> bits(
        static_cast<std::size_t>(c.expectedHeight) * ((3 * std::size_t(c.expectedWidth) + 3) / 4 * 4) + 16);
    ASSERT_EQ(EXTRACTTHUMBNAIL(image, &bi, bits.data(), c.maxSide), 1);
    EXPECT_EQ(bi.biWidth, c.expectedWidth);
    EXPECT_EQ(bi.biHeight, c.expectedHeight);
    EXPECT_EQ(bi.biBitCount, 24);
    EXPECT_EQ(bi.biClrUsed, 0u);
    const int pitch = (3 * c.expectedWidth + 3) / 4 * 4;
    EXPECT_EQ(bi.biSizeImage, static_cast<DWORD>(pitch * c.expectedHeight));
    for (int j = 0; j < c.expectedHeight; ++j) {
        for (int k = 0; k < c.expectedWidth; ++k) {
            // First and last samples fall on the first and last image pixels: from 100 columns to
            // 64, k = 63 gives 99 * 63 / 63 = 99 and k = 1 gives 99 / 63 = 1. A side of one pixel
            // would divide by zero, so it takes pixel 0.
            const int y = c.expectedHeight > 1 ? (c.height - 1) * j / (c.expectedHeight - 1) : 0;
            const int x = c.expectedWidth > 1 ? (c.width - 1) * k / (c.expectedWidth - 1) : 0;
            // The rows are stored bottom-up, so image row j = 0 is the last one in the buffer;
            // within a pixel the bytes run blue, green, red.
            const auto* p = reinterpret_cast<const BYTE*>(bits.data()) + std::size_t(c.expectedHeight - 1 - j) * pitch +
                            3 * std::size_t(k);
            const std::uint32_t got = p[2] << 16 | p[1] << 8 | p[0];
            ASSERT_EQ(got, colour(x, y)) << "thumbnail pixel " << k << "," << j;
        }
    }
    QIV_MMS_FREEIMG(image);
}

// The short side rounds up: 10 * 48 / 99 = 4.85 is expected as 5 and 13 * 48 / 77 = 8.1 as 9. An
// image already within the limit, such as 30 by 20, keeps its size.
INSTANTIATE_TEST_SUITE_P(Sizes, Thumbnail,
                         ::testing::Values(ThumbnailCase{100, 50, 64, 24, 64, 32},
                                           ThumbnailCase{50, 100, 64, 24, 32, 64},
                                           ThumbnailCase{30, 20, 64, 24, 30, 20}, ThumbnailCase{1, 1, 48, 24, 1, 1},
                                           ThumbnailCase{99, 10, 48, 8, 48, 5}, ThumbnailCase{13, 77, 48, 1, 9, 48}));

TEST(DisplayManagerThumbnail, RefusesWhatIsNotAnImage)
{
    BITMAPINFOHEADER bi{};
    char bits[64];
    EXPECT_EQ(EXTRACTTHUMBNAIL(FailureResult(MMS_ERR_MHANDLE), &bi, bits, 48), 0);
    // A valid image, so that the missing header alone causes the refusal.
    const MHANDLE image = testimg::Make(4, 4, 24, Ramp);
    EXPECT_EQ(EXTRACTTHUMBNAIL(image, nullptr, bits, 48), 0);
    QIV_MMS_FREEIMG(image);
    win::testing::TakeMessageBoxes();
}

} // namespace

namespace {

// Without a backslash find_last_of gives npos, and npos + 1 wraps to 0, so a bare file name comes
// back whole.
std::string ModuleFile(HINSTANCE module)
{
    char path[260] = {};
    GetModuleFileName(module, path, sizeof path);
    std::string name(path);
    return name.substr(name.find_last_of('\\') + 1);
}

// The driver follows the screen's depth, is loaded once for every reference and goes with the last one; its
// entries are reached through the manager's own ordinals.
TEST(DisplayManagerDriver, FollowsTheScreenAndTheReferences)
{
    const std::pair<int, const char*> screens[] = {
        {1, "QIVDMONO.DLL"}, {4, "QIVD16.DLL"}, {8, "QIVD256.DLL"}, {24, "QIVD16M.DLL"}};
    for (const auto& [depth, file] : screens) {
        SCOPED_TRACE(file);
        ui::UseScreen(640, 480, depth);
        const HINSTANCE first = QIV_DSP_INITDSPMS();
        // Module handles below 32 are error codes, so this stops the test before an invalid handle
        // is used.
        ASSERT_GE(first.value(), 32);
        EXPECT_EQ(ModuleFile(first), file);
        // The second start must return the same module and leave its usage count alone: the
        // manager counts its own references instead of loading the driver again.
        const int usage = GetModuleUsage(first);
        EXPECT_EQ(QIV_DSP_INITDSPMS(), first);
        EXPECT_EQ(GetModuleUsage(first), usage);
        EXPECT_EQ(QIV_DSP_GETDSPMSSTATUS(DSP_STATUS_GAMMARED), 200);
        // The setter answers the previous value, so this pair checks the 50 at the start and also
        // restores it.
        EXPECT_EQ(QIV_DSP_SETDSPMSSTATUS(DSP_STATUS_THRESHOLD, 60), 50);
        EXPECT_EQ(QIV_DSP_SETDSPMSSTATUS(DSP_STATUS_THRESHOLD, 50), 60);
        const HPALETTE palette = QIV_DSP_GETDEFAULTPALETTE();
        EXPECT_TRUE(palette);
        DeleteObject(palette);
        // Two starts need two frees: the module must survive the first and be gone after the
        // second.
        QIV_DSP_FREEDSPMS();
        EXPECT_TRUE(GetModuleHandle(file));
        QIV_DSP_FREEDSPMS();
        EXPECT_FALSE(GetModuleHandle(file));
        // Nothing of the freed driver stays callable.
        EXPECT_EQ(QIV_DSP_GETDSPMSSTATUS(DSP_STATUS_GAMMARED), 0);
        EXPECT_FALSE(QIV_DSP_GETDEFAULTPALETTE());
    }
}

// The 256-colour driver's default palette is its colour cube.
TEST(DisplayManagerDriver, DefaultPaletteIsTheDriversCube)
{
    ui::UseScreen(640, 480, 8);
    ASSERT_GE(QIV_DSP_INITDSPMS().value(), 32);
    const HPALETTE palette = QIV_DSP_GETDEFAULTPALETTE();
    WORD count = 0;
    // For a palette GetObject writes only the number of entries, as one WORD.
    GetObject(palette, sizeof count, &count);
    EXPECT_EQ(count, 216);
    PALETTEENTRY last{};
    // 216 is 6 * 6 * 6, so index 215 is the cube's last corner.
    GetPaletteEntries(palette, 215, 1, &last);
    EXPECT_EQ(last.peRed, 255);
    EXPECT_EQ(last.peBlue, 255);
    DeleteObject(palette);
    QIV_DSP_FREEDSPMS();
}

} // namespace
