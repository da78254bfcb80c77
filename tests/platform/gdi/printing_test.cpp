// Printer contexts through a print service that keeps the pages: the escapes and the document calls, the abort
// procedure, the page size, and old-style driver environments.
#include "gdi/printer.h"

#include <win/gdi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// What the print service was handed, kept for the tests to look at. Width and height are those of
// the latest page, while pages collects them all until InstallService starts afresh.
struct Spool {
    std::string document;
    std::vector<std::vector<std::uint8_t>> pages;
    int width = 0, height = 0;
    bool ended = false, aborted = false;
};

// The service's callbacks capture nothing; they and the tests reach the same record through this
// function.
Spool& TheSpool()
{
    static Spool spool;
    return spool;
}

// Each printing test that needs a printer calls this first: it empties the spool, so page counts
// start at zero, and then sets the callbacks.
void InstallService()
{
    TheSpool() = Spool{};
    gdi::PrintService s;
    s.describe = [](const std::string& device, const std::string&, const DEVMODE* settings,
                    gdi::PrinterDescription& out) {
        // Refusing every other name is what makes CreateDC fail for an unknown printer.
        if (device != "Test Printer")
            return false;
        // The printable area, 80 x 100, is smaller than the paper, 85 x 110, and the sizes all
        // differ, so a mixed-up pair shows in the tests.
        out.dpiX = out.dpiY = 100;
        out.widthPixels = 80;
        out.heightPixels = 100;
        out.paperWidthPixels = 85;
        out.paperHeightPixels = 110;
        out.offsetX = 2;
        out.offsetY = 5;
        // The settings are null when CreateDC is given no DEVMODE; the printer is then monochrome.
        out.depth = settings && settings->dmColor == DMCOLOR_COLOR ? 24 : 1;
        return true;
    };
    s.begin = [](const std::string&, const std::string& document, const std::string&, const gdi::PrinterDescription&) {
        TheSpool().document = document;
        return true;
    };
    s.page = [](int w, int h, int, int, std::span<const std::uint8_t> pixels) {
        TheSpool().width = w;
        TheSpool().height = h;
        // The span is only a view of the caller's pixels, so they are copied to be read after the
        // callback has returned.
        TheSpool().pages.emplace_back(pixels.begin(), pixels.end());
        return true;
    };
    s.end = [] { TheSpool().ended = true; };
    s.abort = [] { TheSpool().aborted = true; };
    gdi::SetPrintService(std::move(s));
}

int Polls;
// Lets the first poll pass (1 < 2) and stops at the second (2 < 2 is false). The count is global
// because the procedure has no parameter to carry it, so a test sets it to zero first.
BOOL StopAtSecondPage(HDC, int)
{
    return ++Polls < 2;
}

} // namespace

TEST(Printing, EscapesPrintPagesAndSkipABlankLastOne)
{
    InstallService();
    EXPECT_FALSE(CreateDC("TESTDRV", "No Such Printer", "LPT1:", nullptr));
    HDC dc = CreateDC("TESTDRV", "Test Printer", "LPT1:", nullptr);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 80);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 100);
    // QUERYESCSUPPORT takes the number of the escape in question as its input data.
    const WORD query = NEWFRAME;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof query, &query, nullptr), 1);
    const WORD unknown = 999;
    EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof unknown, &unknown, nullptr), 0);
    // The physical page is the whole paper, unlike HORZRES above, which is the printable width.
    POINT16 size{};
    ASSERT_EQ(Escape(dc, GETPHYSPAGESIZE, 0, nullptr, &size), 1);
    EXPECT_EQ(size.x, 85);
    EXPECT_EQ(size.y, 110);

    const char name[] = "Report";
    // The length, 6, leaves out the terminating zero, so the name must be taken by count.
    ASSERT_GT(Escape(dc, STARTDOC, sizeof name - 1, name, nullptr), 0);
    PatBlt(dc, 0, 0, 10, 10, BLACKNESS);
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    // The opposite corner from the first page's square: if a page kept the previous one's pixels,
    // the check of its first pixel would fail.
    PatBlt(dc, 70, 90, 10, 10, BLACKNESS);
    ASSERT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
    ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    // The second NEWFRAME leaves an empty third page open, which ENDDOC must not print.
    ASSERT_EQ(TheSpool().pages.size(), 2u);
    EXPECT_EQ(TheSpool().document, "Report");
    EXPECT_TRUE(TheSpool().ended);
    // Monochrome pages, one byte a pixel: black where drawn, white elsewhere.
    EXPECT_EQ(TheSpool().pages[0][0], 0);
    EXPECT_EQ(TheSpool().pages[0][79], 1);
    // Row 99, column 79 is byte 7999, the last of 80 x 100.
    EXPECT_EQ(TheSpool().pages[1][99 * 80 + 79], 0);
    EXPECT_EQ(TheSpool().pages[1][0], 1);

    // A last page that was drawn on but not ended is printed by ENDDOC.
    ASSERT_GT(Escape(dc, STARTDOC, sizeof name - 1, name, nullptr), 0);
    PatBlt(dc, 0, 0, 1, 1, BLACKNESS);
    Escape(dc, ENDDOC, 0, nullptr, nullptr);
    // The spool was not reset, so this page adds to the two before.
    EXPECT_EQ(TheSpool().pages.size(), 3u);
    DeleteDC(dc);
}

TEST(Printing, DocumentCallsAndTheAbortProcedure)
{
    InstallService();
    DEVMODE colour{};
    colour.dmSize = sizeof colour;
    // dmFields tells which members of the DEVMODE are filled in.
    colour.dmFields = DM_COLOR;
    colour.dmColor = DMCOLOR_COLOR;
    HDC dc = CreateDC("TESTDRV", "Test Printer", "LPT1:", &colour);
    ASSERT_TRUE(dc);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(EndPage(dc), SP_ERROR); // no document yet
    Polls = 0;
    ASSERT_EQ(SetAbortProc(dc, StopAtSecondPage), 1);
    DOCINFO doc{static_cast<int>(sizeof(DOCINFO)), "Two pages", nullptr};
    ASSERT_GT(StartDoc(dc, &doc), 0);
    ASSERT_GT(StartPage(dc), 0);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH old = SelectObject(dc, red);
    PatBlt(dc, 0, 0, 4, 4, PATCOPY);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The first EndPage used up the poll that passes, so this one meets the refusal.
    EXPECT_EQ(EndPage(dc), SP_APPABORT);
    EXPECT_TRUE(TheSpool().aborted);
    // Only the first page arrived; the one being ended at the abort was dropped.
    ASSERT_EQ(TheSpool().pages.size(), 1u);
    EXPECT_EQ(TheSpool().pages[0][2], 255); // blue, green, red
    EXPECT_EQ(TheSpool().pages[0][0], 0);
    // The abort has already closed the document, so there is none to end.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteDC(dc);

    // An information context measures and draws nothing.
    HDC ic = CreateIC("TESTDRV", "Test Printer", "LPT1:", nullptr);
    ASSERT_TRUE(ic);
    EXPECT_EQ(GetDeviceCaps(ic, VERTRES), 100);
    EXPECT_EQ(StartDoc(ic, &doc), SP_ERROR);
    DeleteDC(ic);
}

TEST(Printing, OldStyleEnvironmentsPerPort)
{
    EXPECT_EQ(GetEnvironment("LPT2:", nullptr, 0), 0);
    // The text has a zero inside it, so lengths are passed as sizeof, 22 bytes; a string length
    // would stop at 12.
    const char env[] = "Test Printer\0settings";
    EXPECT_EQ(SetEnvironment("LPT2:", env, sizeof env), static_cast<int>(sizeof env));
    // Port names match in either case, and a null buffer asks for the stored size.
    EXPECT_EQ(GetEnvironment("lpt2:", nullptr, 0), static_cast<int>(sizeof env));
    char back[64]{};
    // A short buffer receives just the bytes that fit, and their number is returned.
    EXPECT_EQ(GetEnvironment("LPT2:", back, 5), 5);
    EXPECT_EQ(std::memcmp(back, env, 5), 0);
    // Setting a null environment removes the port's entry.
    EXPECT_EQ(SetEnvironment("LPT2:", nullptr, 0), 0);
    EXPECT_EQ(GetEnvironment("LPT2:", nullptr, 0), 0);
}
