// The command routines against the simulated scanner.
#include "scanner_device.h"
#include "scanner_io.h"

#include <gtest/gtest.h>

#include <vector>

using namespace k3500t;

// Resetting before each test clears what an earlier one left behind, so the command log can be
// checked by index from 0.
class ScannerIo : public ::testing::Test {
protected:
    void SetUp() override { ::win::scanner::ResetScanner(); }
};

TEST_F(ScannerIo, AScanThroughTheRoutines)
{
    ScannerLink link;
    ASSERT_TRUE(link.AllocCommandBlock());
    // Window sizes are in thousandths of an inch: 1000 at 100 dpi gives 100 pixels and 500 gives
    // 50 lines. Gray takes one byte a pixel, so a row is 100 bytes.
    link.scan.nType = kGray;
    link.scan.nXResolution = link.scan.nYResolution = 100;
    link.scan.Cx = 1000;
    link.scan.Cy = 500;
    link.bWINChange = true;
    link.bADFChange = true;
    ASSERT_EQ(link.SCN_SETPAR(), 0);
    EXPECT_FALSE(link.bWINChange);
    EXPECT_EQ(link.answer.totalLines, 50);
    EXPECT_EQ(link.answer.pixels, 100);
    EXPECT_EQ(link.answer.stride, 100);
    EXPECT_EQ(link.answer.dataBytes, 100);
    ASSERT_EQ(link.SCN_STSCAN(), 0);

    void* buffer = nullptr;
    DWORD real = 0;
    WORD selector = 0;
    // 3000 bytes hold 30 rows of 100, so the 50 lines need at least two reads.
    ASSERT_TRUE(AllocDosSpace(3000, &buffer, &real, &selector));
    uint32_t lines = 0;
    while (lines < 50) {
        ASSERT_EQ(link.SCN_RDIMGD(3000, 30, real), 0);
        const uint32_t delivered = link.lastRead.buflineno, bytes = link.lastRead.bufsize; // packed fields
        // A read that succeeds but delivers no lines would keep this loop running forever.
        ASSERT_GT(delivered, 0u);
        lines += delivered;
        EXPECT_EQ(bytes, delivered * 100u);
    }
    EXPECT_EQ(lines, 50u);
    EXPECT_LT(link.SCN_RDIMGD(3000, 30, real), 0); // nothing more to read
    link.bSetLampOff = true;
    EXPECT_EQ(link.SCN_ATSCAN(), 0);
    GlobalDosFree(selector);

    const auto log = ::win::scanner::CommandLog();
    ASSERT_GE(log.size(), 4u);
    // Entries read function/groups; with both change flags set, one parameter command carries the
    // window and the feeder load.
    EXPECT_EQ(log[0], "2/18");
    EXPECT_EQ(log[1], "3/1");
    EXPECT_EQ(log.back(), "4/1");
}

TEST_F(ScannerIo, FailuresAreNegativeAndTheFeederReadsAsNotReady)
{
    ScannerLink link; // no command block: each routine makes its own
    ::win::scanner::FailCommand(kFnStartScan);
    // An injected failure must come back as a negative status, like the read past the end.
    EXPECT_LT(link.SCN_STSCAN(), 0);
    EXPECT_EQ(link.CheckADF(1, true), 0);   // no paper
    EXPECT_EQ(link.CheckADF(10, false), 0); // inhibited
    EXPECT_EQ(link.CheckADF(7, false), 1);
    EXPECT_EQ(link.LoadADF(true), 1);
    EXPECT_TRUE(link.bADFLoad);
    EXPECT_EQ(link.SCN_RSTSCR(true), 0);
}
