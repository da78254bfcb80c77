// The simulated scanner when memory runs out inside a command: the command fails as the device's other failures
// do, and what the scanner holds (the feeder's pages) is still there for the next command.
#include "failing_new.h"
#include "private_home.h"
#include "scanner_fixture.h"

#include <cstdlib>
#include <string>

using namespace scannertest;

namespace {

// Each command runs out of memory at its allocation `failAfter` (-1: none).
class ScannerShortOfMemory : public Scanner {
protected:
    long failAfter = -1;
    bool failed = false; // the last command reached its failing allocation
    int Write(HFILE device, const DWORD& address) override
    {
        failing_new::FailAfter(failAfter);
        const int written = DosIoctlWrite(device, &address, 4);
        failing_new::StopFailing();
        failed = failing_new::Failed();
        return written;
    }
};

} // namespace

TEST_F(ScannerShortOfMemory, ACommandThatRunsOutFailsAndThePagesStayInTheFeeder)
{
    const auto dir = pictorix_test::PrivateHome() / "feeder";
    std::filesystem::create_directories(dir);
    WritePpm(dir / "page1.ppm", 60, 90, 1);
    WritePpm(dir / "page2.ppm", 60, 30, 2);
    setenv("PICTORIX_SCAN_FEEDER", dir.c_str(), 1);
    tagScanAttr a;
    a.nType = kColour;
    a.nInvert = 0;
    a.nXResolution = a.nYResolution = 300;
    a.Cx = a.Cy = 0; // the feeder's width, the page's length
    // Setting the window reads the feeder, starting draws the first page in: each with allocation n failing,
    // until neither reaches it.
    for (long n = 0;; ++n) {
        ::win::scanner::ResetScanner();
        failAfter = n;
        const int16_t set = SetWindow(a, true);
        const bool setFailed = failed;
        const int16_t start = set == 0 ? Command(kFnStartScan) : int16_t{-1};
        const bool startFailed = set == 0 && failed;
        failAfter = -1;
        if (!setFailed && !startFailed) {
            EXPECT_EQ(set, 0);
            EXPECT_EQ(start, 0);
            EXPECT_GT(n, 0);
            break;
        }
        SCOPED_TRACE("allocation " + std::to_string(n));
        EXPECT_LT(setFailed ? set : start, 0);
        // With memory enough again the scan takes the first page, at its own length.
        ASSERT_EQ(SetWindow(a, true), 0);
        ASSERT_EQ(Command(kFnStartScan), 0);
        std::vector<uint8_t> img;
        ASSERT_TRUE(ReadAll(img, 16));
        const uint32_t stride = ReadLE16(wnd.p + 6), pixels = ReadLE16(wnd.p + 4);
        ASSERT_EQ(img.size(), size_t(90) * 3 * stride);
        EXPECT_EQ(img[size_t(2 * 90) * stride + pixels - 1], 1); // the blue plane holds the page's number
    }
    unsetenv("PICTORIX_SCAN_FEEDER");
    std::filesystem::remove_all(dir);
}
