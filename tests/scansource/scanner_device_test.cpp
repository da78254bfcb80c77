// The simulated scanner, driven as the data source drives it: frames in DOS memory, one IOCTL per command, the
// device opened and closed around each.
#include "device_frames.h"
#include "scanner_device.h"

#include <win/dos.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace k3500t;

namespace {

// A block of DOS memory with both of its addresses.
struct DosBlock {
    DWORD handle;
    uint8_t* p;
    explicit DosBlock(DWORD bytes) : handle(GlobalDosAlloc(bytes))
    {
        p = static_cast<uint8_t*>(DosSelectorToPointer(WORD(handle)));
        if (p)
            std::memset(p, 0, bytes);
    }
    ~DosBlock() { GlobalDosFree(WORD(handle)); }
    DWORD real() const { return DWORD(handle & 0xffff0000u); } // segment:0000
};

class Scanner : public ::testing::Test {
protected:
    DosBlock cmd{kCommandBlockSize}, wnd{kWindowBlockSize}, data{65536};
    void SetUp() override
    {
        ASSERT_TRUE(cmd.p && wnd.p && data.p);
        ::win::scanner::ResetScanner();
    }
    // Sends the frame in `cmd` and answers its status.
    int16_t Send()
    {
        const HFILE h = DosOpen("QRNSCAN$", 0);
        EXPECT_NE(h, HFILE_ERROR);
        DWORD address = cmd.real();
        EXPECT_EQ(DosIoctlWrite(h, &address, 4), 4);
        _lclose(h);
        int16_t status;
        std::memcpy(&status, cmd.p + 4, 2);
        return status;
    }
    int16_t Command(uint16_t function, uint8_t groups = 1)
    {
        std::memset(cmd.p, 0, kCommandBlockSize);
        WriteLE16(cmd.p, function);
        cmd.p[2] = groups;
        return Send();
    }
    int16_t SetWindow(const tagScanAttr& a, bool feeder = false)
    {
        std::memset(cmd.p, 0, kCommandBlockSize);
        WindowContext ctx;
        ctx.feeder = feeder;
        SetWindowData(wnd.p, a, a, ctx);
        WriteLE16(cmd.p, kFnSetParameter);
        cmd.p[2] = kSetWindow | kSetFeederLoad;
        WriteLE32(cmd.p + 19, wnd.real());
        cmd.p[59] = feeder;
        return Send();
    }
    // Reads every line of a started scan: false when a read failed.
    bool ReadAll(std::vector<uint8_t>& out, uint16_t linesPerRead = 7)
    {
        for (;;) {
            std::memset(cmd.p, 0, kCommandBlockSize);
            WriteLE16(cmd.p, kFnReadImageData);
            cmd.p[2] = 1;
            WriteLE16(cmd.p + 10, linesPerRead);
            WriteLE32(cmd.p + 12, 65536);
            WriteLE32(cmd.p + 18, data.real());
            if (Send() < 0)
                return false;
            const uint16_t lines = ReadLE16(cmd.p + 10);
            const uint32_t bytes = ReadLE32(cmd.p + 12);
            if (bytes == 0 || lines == 0)
                return true;
            out.insert(out.end(), data.p, data.p + bytes);
            if (out.size() >= size_t(ReadLE16(wnd.p + 2)) * ReadLE16(wnd.p + 6))
                return true;
        }
    }
};

void WritePpm(const std::filesystem::path& path, int w, int h, uint8_t seed)
{
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << w << " " << h << "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t px[3] = {uint8_t(x), uint8_t(y), seed};
            f.write(reinterpret_cast<const char*>(px), 3);
        }
}

} // namespace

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
    const auto dir = std::filesystem::temp_directory_path() / ("feeder-" + std::to_string(::getpid()));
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

TEST_F(Scanner, ThePictureOnTheBedIsScannedWhereItLies)
{
    const auto path = std::filesystem::temp_directory_path() / ("bed-" + std::to_string(::getpid()) + ".ppm");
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
