// The simulated scanner, driven as the data source drives it: frames in DOS memory, one IOCTL per command, the
// device opened and closed around each.
#include "private_home.h"
#include "scanner_fixture.h"

#include <cstdio>
#include <cstdlib>

using namespace scannertest;

TEST_F(Scanner, GrayWindowAnswersAndDeliversTheCrop)
{
    tagScanAttr a;
    a.nType = kGray;
    a.nInvert = 1;
    a.nXResolution = a.nYResolution = 150; // every other bed pixel
    a.x = 1000;
    a.y = 2000;
    a.Cx = 330; // 49.5 pixels: 49
    a.Cy = 200;
    ASSERT_EQ(SetWindow(a), 0);
    EXPECT_EQ(ReadLE16(wnd.p + 2), 30);
    EXPECT_EQ(ReadLE16(wnd.p + 4), 49);
    EXPECT_EQ(ReadLE16(wnd.p + 6), 52);
    EXPECT_EQ(ReadLE16(wnd.p + 8), 49);
    ASSERT_EQ(Command(kFnStartScan), 0);
    std::vector<uint8_t> img;
    ASSERT_TRUE(ReadAll(img));
    ASSERT_EQ(img.size(), 30u * 52u);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 49; ++x) {
            uint8_t rgb[3];
            ::win::scanner::TestPagePixel(300 + 2 * x, 600 + 2 * y, rgb);
            const int gray = (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100;
            ASSERT_EQ(img[size_t(y) * 52 + x], 255 - gray) << x << "," << y; // inverted
        }
}

TEST_F(Scanner, ColourComesPlaneByPlaneAndStateOutlivesClosing)
{
    tagScanAttr a;
    a.nType = kColour;
    a.nInvert = 0;
    a.nXResolution = a.nYResolution = 300;
    a.x = 0;
    a.y = 0;
    a.Cx = 40; // 12 pixels
    a.Cy = 20; // 6 lines
    ASSERT_EQ(SetWindow(a), 0);
    EXPECT_EQ(ReadLE16(wnd.p + 2), 18);
    ASSERT_EQ(Command(kFnStartScan), 0);
    std::vector<uint8_t> img;
    ASSERT_TRUE(ReadAll(img, 4));
    ASSERT_EQ(img.size(), 18u * 12u);
    for (int plane = 0; plane < 3; ++plane)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 12; ++x) {
                uint8_t rgb[3];
                ::win::scanner::TestPagePixel(x, y, rgb);
                ASSERT_EQ(img[(size_t(plane) * 6 + y) * 12 + x], rgb[plane]) << plane << " " << x << "," << y;
            }
    const auto log = ::win::scanner::CommandLog();
    EXPECT_EQ(log.front(), "2/18");
    EXPECT_EQ(log[1], "3/1");
}

TEST_F(Scanner, LineArtHonoursBrightnessAndAReadPastTheEndFails)
{
    tagScanAttr a;
    a.nType = kLineArt;
    a.nInvert = 0;
    a.nXResolution = a.nYResolution = 300;
    a.Cx = 1000;
    a.Cy = 10;           // 3 lines of the step wedge along the top
    a.nBrightness = 127; // everything lighter: the black step's levels 0 to 3 become 127 to 130
    ASSERT_EQ(SetWindow(a), 0);
    EXPECT_EQ(ReadLE16(wnd.p + 6), 40); // 300 pixels: 38 bytes, stride 40
    ASSERT_EQ(Command(kFnStartScan), 0);
    std::vector<uint8_t> img;
    ASSERT_TRUE(ReadAll(img));
    ASSERT_EQ(img.size(), 3u * 40u);
    EXPECT_EQ(img[0], 0x77); // only level 127 stays below the threshold of 128: every fourth pixel is black
    std::vector<uint8_t> more;
    EXPECT_FALSE(ReadAll(more)); // the scan is over
}

TEST_F(Scanner, InjectedFailuresAndTheFeederStatus)
{
    ::win::scanner::FailCommand(kFnStartScan);
    tagScanAttr a;
    ASSERT_EQ(SetWindow(a), 0);
    EXPECT_LT(Command(kFnStartScan), 0);
    EXPECT_EQ(Command(kFnStartScan), 0);
    std::memset(cmd.p, 0, kCommandBlockSize);
    WriteLE16(cmd.p, kFnGetParameter);
    cmd.p[2] = kGetFeederStatus;
    cmd.p[97] = 1;
    cmd.p[98] = 2;
    EXPECT_EQ(Send(), 0);
    EXPECT_EQ(cmd.p[97], 1); // no feeder folder: inhibited, not ready
    EXPECT_EQ(cmd.p[98], 2);
}

TEST_F(Scanner, FeederPagesArriveInOrderAtTheirOwnLength)
{
    const auto dir = pictorix_test::PrivateHome() / "feeder";
    std::filesystem::create_directories(dir);
    WritePpm(dir / "page1.ppm", 60, 90, 1);
    WritePpm(dir / "page2.ppm", 60, 30, 2); // short
    WritePpm(dir / "page3.ppm", 60, 90, 3);
    setenv("PICTORIX_SCAN_FEEDER", dir.c_str(), 1);
    ::win::scanner::ResetScanner();
    tagScanAttr a;
    a.nType = kColour;
    a.nInvert = 0;
    a.nXResolution = a.nYResolution = 300;
    a.Cx = a.Cy = 0; // the feeder's width, the page's length
    const int lines[] = {90, 30, 90};
    for (int page = 0; page < 3; ++page) {
        ASSERT_EQ(SetWindow(a, true), 0);
        ASSERT_EQ(Command(kFnStartScan), 0) << page;
        std::vector<uint8_t> img;
        ASSERT_TRUE(ReadAll(img, 16));
        const uint32_t stride = ReadLE16(wnd.p + 6);
        ASSERT_EQ(img.size(), size_t(lines[page]) * 3 * stride) << page;
        // The feeder turns the page over, so its rows come out mirrored: the blue plane holds the page's number
        // at the row's end, red counts x from the right.
        const uint32_t pixels = ReadLE16(wnd.p + 4);
        EXPECT_EQ(img[size_t(2 * lines[page]) * stride + pixels - 1], page + 1);
        EXPECT_EQ(img[pixels - 1 - 5], 5);
        EXPECT_EQ(img[pixels - 1 - 70], 255); // beyond the page's width: white
    }
    EXPECT_LT(Command(kFnStartScan), 0); // the feeder is empty
    unsetenv("PICTORIX_SCAN_FEEDER");
    std::filesystem::remove_all(dir);
}

TEST_F(Scanner, ABedPictureThatCannotBeReadIsToldOnce)
{
    const auto good = pictorix_test::PrivateHome() / "good.ppm";
    const auto deep = pictorix_test::PrivateHome() / "deep.ppm";
    WritePpm(good, 4, 4, 1);
    {
        std::ofstream f(deep, std::ios::binary);
        f << "P6\n1 1\n65535\n";
        f.write("\xff\xff\0\0\0\0", 6);
    }
    const struct {
        std::filesystem::path bed;
        bool told;
    } cases[] = {{good, false}, {deep, true}, {pictorix_test::PrivateHome() / "missing.ppm", true}};
    for (const auto& c : cases) {
        setenv("PICTORIX_SCAN_BED", c.bed.c_str(), 1);
        ::win::scanner::ResetScanner();
        tagScanAttr a;
        a.nType = kColour;
        a.nInvert = 0;
        a.nXResolution = a.nYResolution = 300;
        a.x = a.y = 0;
        a.Cx = a.Cy = 10;
        testing::internal::CaptureStderr();
        ASSERT_EQ(SetWindow(a), 0);
        ASSERT_EQ(Command(kFnStartScan), 0);
        std::vector<uint8_t> img;
        ASSERT_TRUE(ReadAll(img));
        ASSERT_EQ(Command(kFnStartScan), 0); // the bed is read once, and told once
        ASSERT_TRUE(ReadAll(img));
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string line = "pictorix: PICTORIX_SCAN_BED \"" + c.bed.string() +
                                 "\" is not a binary PPM or PGM file with a maximum of at most 255; the bed holds "
                                 "the test page\n";
        EXPECT_EQ(said, c.told ? line : "") << c.bed;
    }
    unsetenv("PICTORIX_SCAN_BED");
    std::filesystem::remove(good);
    std::filesystem::remove(deep);
}

TEST_F(Scanner, ThePictureOnTheBedIsScannedWhereItLies)
{
    const auto path = pictorix_test::PrivateHome() / "bed.ppm";
    WritePpm(path, 40, 30, 77);
    setenv("PICTORIX_SCAN_BED", path.c_str(), 1);
    ::win::scanner::ResetScanner();
    tagScanAttr a;
    a.nType = kColour;
    a.nInvert = 0;
    a.nXResolution = a.nYResolution = 300;
    a.x = 100; // 30 pixels in
    a.y = 50;  // 15 rows down
    a.Cx = 50; // 15 pixels: the last 5 beyond the picture
    a.Cy = 20; // 6 rows
    ASSERT_EQ(SetWindow(a), 0);
    ASSERT_EQ(Command(kFnStartScan), 0);
    std::vector<uint8_t> img;
    ASSERT_TRUE(ReadAll(img));
    const uint32_t stride = ReadLE16(wnd.p + 6);
    ASSERT_EQ(img.size(), 18u * stride);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 15; ++x) {
            const bool inside = 30 + x < 40;
            EXPECT_EQ(img[size_t(y) * stride + x], inside ? 30 + x : 255) << x << "," << y;     // red
            EXPECT_EQ(img[size_t(6 + y) * stride + x], inside ? 15 + y : 255) << x << "," << y; // green
            EXPECT_EQ(img[size_t(12 + y) * stride + x], inside ? 77 : 255) << x << "," << y;    // blue
        }
    unsetenv("PICTORIX_SCAN_BED");
    std::filesystem::remove(path);
}
