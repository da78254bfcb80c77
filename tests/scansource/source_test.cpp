// The scanner's data source through the real source manager, as an application sees it: a coordinate-coded page
// scanned in each type and taken by memory (chunky and planar) and natively equals a crop of the page computed
// here, also when memory is so short that the scan store spills into its file; enlargements deliver the rows they
// announce; failures and states answer as the protocol says.
#include "twain_app.h"

#include "desktop.h"
#include "scanner_device.h"

#include <win/dos.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

using twapp::App;
using twapp::Image;

// What the scanner sees at (x, y) of a window scanned at `dpi` from (left, top) thousandths.
void Expected(int dpi, int left, int top, int x, int y, uint8_t rgb[3])
{
    const int sx = int((int64_t(left) * dpi / 1000 + x) * 300 / dpi);
    const int sy = int((int64_t(top) * dpi / 1000 + y) * 300 / dpi);
    win::scanner::TestPagePixel(sx, sy, rgb);
}

uint8_t Gray(const uint8_t rgb[3])
{
    return uint8_t((rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100);
}

class Source : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::scanner::ResetScanner();
        ASSERT_TRUE(app.Open());
    }
    void TearDown() override { win::testing::ResetTestHooks(); }

    // Type (TWPT_*), resolution, window; then the scan without the dialog.
    void Scan(TW_UINT16 pixelType, int dpi, TW_UINT16 mechanism = TWSX_MEMORY, bool planar = false)
    {
        ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, pixelType), TWRC_SUCCESS);
        ASSERT_EQ(app.SetFix(ICAP_XRESOLUTION, dpi), TWRC_SUCCESS);
        ASSERT_EQ(app.SetFix(ICAP_YRESOLUTION, dpi), TWRC_SUCCESS);
        ASSERT_EQ(app.SetOne(ICAP_XFERMECH, TWTY_UINT16, mechanism), TWRC_SUCCESS);
        ASSERT_EQ(app.SetOne(ICAP_PLANARCHUNKY, TWTY_UINT16, planar ? 1 : 0), TWRC_SUCCESS);
        ASSERT_EQ(app.SetLayout(kLeft, kTop, kLeft + kWidth, kTop + kLength), TWRC_SUCCESS);
        ASSERT_TRUE(app.EnableAndWait());
    }

    // Compares a memory image with the page, sample by sample.
    void ExpectPage(const Image& image, TW_UINT16 pixelType, int dpi)
    {
        ASSERT_EQ(image.width, kWidth * dpi / 1000);
        ASSERT_EQ(image.height, kLength * dpi / 1000);
        // One sample a pixel is one plane, whatever the delivery.
        const bool planar = image.info.Planar != 0 && image.info.SamplesPerPixel == 3;
        ASSERT_EQ(image.rows.size(), size_t(image.height) * (planar ? 3 : 1));
        int wrong = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                uint8_t rgb[3];
                Expected(dpi, kLeft, kTop, x, y, rgb);
                if (pixelType == TWPT_GRAY) {
                    wrong += image.rows[size_t(y)][size_t(x)] != Gray(rgb);
                } else if (pixelType == TWPT_BW) {
                    const bool white = image.rows[size_t(y)][size_t(x / 8)] & (0x80 >> (x % 8));
                    wrong += white != (Gray(rgb) >= 128);
                } else {
                    for (int c = 0; c < 3; ++c) {
                        const uint8_t got = planar ? image.rows[size_t(c) * size_t(image.height) + size_t(y)][size_t(x)]
                                                   : image.rows[size_t(y)][3 * size_t(x) + size_t(c)];
                        wrong += got != rgb[c];
                    }
                }
            }
        EXPECT_EQ(wrong, 0);
    }

    static constexpr int kLeft = 1000, kTop = 500, kWidth = 2000, kLength = 1500;
    App app;
};

TEST_F(Source, EachTypeByMemoryEqualsThePage)
{
    struct Case {
        TW_UINT16 type;
        bool planar;
    };
    for (const Case c : {Case{TWPT_GRAY, false}, Case{TWPT_BW, false}, Case{TWPT_RGB, false}, Case{TWPT_RGB, true},
                         Case{TWPT_GRAY, true}, Case{TWPT_BW, true}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " planar " << c.planar);
        Scan(c.type, 150, TWSX_MEMORY, c.planar);
        Image image;
        ASSERT_TRUE(app.Memory(image));
        EXPECT_EQ(image.info.PixelType, c.type);
        EXPECT_EQ(image.info.Planar, c.planar ? 1 : 0); // as negotiated
        EXPECT_EQ(image.strideSeen % 4, 0u);
        ExpectPage(image, c.type, 150);
        TW_UINT16 count = 1;
        EXPECT_EQ(app.EndXfer(&count), TWRC_SUCCESS);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(app.Disable(), TWRC_SUCCESS);
    }
}

TEST_F(Source, SmallBuffersAndAStoreThatSpillsGiveTheSamePage)
{
    // Memory so short that most buffers go to the temporary file.
    win::testing::SetMemoryBudget(1u << 20);
    Scan(TWPT_RGB, 300, TWSX_MEMORY, false);
    char spill[160] = {};
    GetTempFileName(BYTE(GetTempDrive(0) | TF_FORCEDRIVE), "QRN", 1, spill);
    EXPECT_NE(DosGetAttributes(spill), 0xFFFF) << "the store did not spill into " << spill;
    Image image;
    // A buffer of a few rows: the strips are cut to what it holds.
    ASSERT_TRUE(app.Memory(image, 4 * 1800 + 10));
    EXPECT_GT(image.strips, 100);
    ExpectPage(image, TWPT_RGB, 300);
    EXPECT_EQ(app.EndXfer(), TWRC_SUCCESS);
}

TEST_F(Source, ShortMemoryForAPlaneReadFromTheFileIsSaidAndFailsTheTransfer)
{
    win::testing::SetMemoryBudget(1u << 20);
    Scan(TWPT_RGB, 300, TWSX_MEMORY, false);
    win::testing::TakeMessageBoxes();
    // The block that the first plane kept in the temporary file is read into cannot be had.
    win::testing::FailAllocation(1);
    Image image;
    EXPECT_FALSE(app.Memory(image));
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Low Memory failure", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].caption, "QUARN SCANNER");
    EXPECT_EQ(boxes[0].style & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(app.EndXfer(), TWRC_SUCCESS);
}

void ExpectNativePage(HGLOBAL dib, int dpi, int left, int top, int width, int length)
{
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(dib));
    BITMAPINFOHEADER bi;
    std::memcpy(&bi, bytes, sizeof bi);
    ASSERT_EQ(bi.biBitCount, 24);
    ASSERT_EQ(bi.biWidth, width * dpi / 1000);
    ASSERT_EQ(bi.biHeight, length * dpi / 1000);
    const size_t pitch = (size_t(bi.biWidth) * 3 + 3) & ~size_t(3);
    int wrong = 0;
    for (int y = 0; y < bi.biHeight; ++y)
        for (int x = 0; x < bi.biWidth; ++x) {
            uint8_t rgb[3];
            Expected(dpi, left, top, x, y, rgb);
            const BYTE* p = bytes + sizeof bi + size_t(bi.biHeight - 1 - y) * pitch + size_t(3 * x);
            wrong += p[2] != rgb[0] || p[1] != rgb[1] || p[0] != rgb[2];
        }
    EXPECT_EQ(wrong, 0);
    GlobalUnlock(dib);
}

TEST_F(Source, NativeColourFromAStoreThatSpilledEqualsThePage)
{
    win::testing::SetMemoryBudget(3u << 19);
    Scan(TWPT_RGB, 300, TWSX_NATIVE);
    char spill[160] = {};
    GetTempFileName(BYTE(GetTempDrive(0) | TF_FORCEDRIVE), "QRN", 1, spill);
    EXPECT_NE(DosGetAttributes(spill), 0xFFFF) << "the store did not spill into " << spill;
    const HGLOBAL dib = app.Native();
    ASSERT_TRUE(dib);
    ExpectNativePage(dib, 300, kLeft, kTop, kWidth, kLength);
    GlobalFree(dib);
}

TEST_F(Source, NativeTransferIsABottomUpDibOfThePage)
{
    Scan(TWPT_RGB, 150, TWSX_NATIVE);
    const HGLOBAL dib = app.Native();
    ASSERT_TRUE(dib);
    ExpectNativePage(dib, 150, kLeft, kTop, kWidth, kLength);
    GlobalFree(dib);
    // A second native transfer of the same image is refused.
    TW_UINT32 again = 0;
    EXPECT_EQ(app.ToSource(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &again), TWRC_FAILURE);
}

TEST_F(Source, EnlargementsDeliverTheRowsTheyAnnounce)
{
    for (int dpi : {900, 1200, 2400}) {
        for (TW_UINT16 type : {TWPT_GRAY, TWPT_BW}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, type " << type);
            Scan(type, dpi);
            Image image;
            ASSERT_TRUE(app.Memory(image));
            EXPECT_EQ(int(image.rows.size()), image.height);
            EXPECT_EQ(image.height, kLength * 600 / 1000 * dpi / 600);
            EXPECT_EQ(app.EndXfer(), TWRC_SUCCESS);
            EXPECT_EQ(app.Disable(), TWRC_SUCCESS);
        }
    }
}

// Extra rows blend with the row made before them as the spreading emits them: at 1500 from 600 every source row
// gets one extra and every odd one a second, so rows come in runs of five (extra, row 2k, extra, second extra,
// row 2k + 1), and the extra before an even row blends with the first extra of the odd row before it.
TEST_F(Source, ExtraRowsBlendWithTheRowMadeBeforeThem)
{
    ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY), TWRC_SUCCESS);
    ASSERT_EQ(app.SetFix(ICAP_XRESOLUTION, 1500), TWRC_SUCCESS);
    ASSERT_EQ(app.SetFix(ICAP_YRESOLUTION, 1500), TWRC_SUCCESS);
    // The bed holds 300-dpi rows, each scanned twice at 600; starting on an odd row pairs source rows 2k + 1 and
    // 2k + 2, so that rows 2k and 2k + 1 differ.
    constexpr int kOddTop = 505;
    ASSERT_EQ(app.SetLayout(kLeft, kOddTop, kLeft + kWidth, kOddTop + kLength), TWRC_SUCCESS);
    ASSERT_TRUE(app.EnableAndWait());
    Image image;
    ASSERT_TRUE(app.Memory(image));
    ASSERT_EQ(image.height, kLength * 600 / 1000 * 5 / 2);
    auto row = [&](int y) { return image.rows[size_t(y)]; };
    auto blend = [&](int a, int b, int x) { return uint8_t(row(a)[size_t(x)] / 2 + row(b)[size_t(x)] / 2); };
    int wrong = 0;
    for (int k = 0; 5 * k + 6 < image.height; ++k)
        for (int x = 0; x < image.width; ++x) {
            wrong += row(5 * k + 2)[size_t(x)] != blend(5 * k + 1, 5 * k + 4, x);
            wrong += row(5 * k + 3)[size_t(x)] != blend(5 * k + 2, 5 * k + 4, x);
            wrong += row(5 * k + 5)[size_t(x)] != blend(5 * k + 2, 5 * k + 6, x);
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(row(0), row(1)); // the first source row's extra is the row itself
}

TEST_F(Source, LineArtAtTwiceTheBaseDoublesEveryPixelAndRow)
{
    Image low, high;
    Scan(TWPT_BW, 600);
    ASSERT_TRUE(app.Memory(low));
    ASSERT_EQ(app.EndXfer(), TWRC_SUCCESS);
    ASSERT_EQ(app.Disable(), TWRC_SUCCESS);
    Scan(TWPT_BW, 1200);
    ASSERT_TRUE(app.Memory(high));
    ASSERT_EQ(high.height, 2 * low.height);
    ASSERT_GE(high.width, 2 * low.width - 7);
    auto bit = [](const Image& im, int x, int y) { return (im.rows[size_t(y)][size_t(x / 8)] >> (7 - x % 8)) & 1; };
    int wrong = 0;
    for (int y = 0; y < high.height; ++y)
        for (int x = 0; x < std::min(high.width, 2 * low.width); ++x)
            wrong += bit(high, x, y) != bit(low, x / 2, y / 2);
    EXPECT_EQ(wrong, 0);
}

TEST_F(Source, TransferWithoutImageInfoWorksAndOneAfterTheEndIsRefused)
{
    Scan(TWPT_GRAY, 100);
    Image image;
    ASSERT_TRUE(app.Memory(image, 0, false));
    EXPECT_EQ(int(image.rows.size()), kLength * 100 / 1000);
    TW_IMAGEMEMXFER x{};
    std::vector<BYTE> buffer(65535);
    x.Memory = {TWMF_APPOWNS | TWMF_POINTER, DWORD(buffer.size()), buffer.data()};
    EXPECT_EQ(app.ToSource(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &x), TWRC_FAILURE);
    EXPECT_EQ(app.Status(), 17);
}

TEST_F(Source, ImpossibleFramesAreRefusedAndTheScanWindowKept)
{
    struct Frame {
        int left, top, right, bottom;
        TW_UINT16 rc;
    };
    for (const Frame f : {Frame{1000, 2000, 3000, 4000, TWRC_SUCCESS}, Frame{3000, 0, 1000, 1000, TWRC_FAILURE},
                          Frame{0, 0, 9000, 1000, TWRC_FAILURE}, Frame{0, 14000, 1000, 15000, TWRC_FAILURE}}) {
        SCOPED_TRACE(f.left);
        EXPECT_EQ(app.SetLayout(f.left, f.top, f.right, f.bottom), f.rc);
        EXPECT_EQ(app.Status(), f.rc == TWRC_SUCCESS ? TWCC_SUCCESS : TWCC_BADVALUE);
    }
    TW_IMAGELAYOUT layout{};
    ASSERT_EQ(app.ToSource(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &layout), TWRC_SUCCESS);
    EXPECT_EQ(layout.Frame.Left.Whole, 1);
    EXPECT_EQ(layout.Frame.Bottom.Whole, 4);
}

TEST_F(Source, EnterInTheMeterCancelsAndAScanWithNoBlockFails)
{
    ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY), TWRC_SUCCESS);
    ui::Press("Enter"); // reaches the meter once the scan has put it up
    TW_USERINTERFACE ui{FALSE, FALSE, HANDLE(app.hwnd.value())};
    ASSERT_EQ(app.ToSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
    EXPECT_EQ(app.NextNotification(), MSG_CLOSEDSREQ);
    const auto log = win::scanner::CommandLog();
    EXPECT_EQ(log.back(), "4/1"); // the scan was aborted
}

namespace closing {
App* g_app = nullptr;
WNDPROC g_static = nullptr;
constexpr UINT kCloseNow = WM_USER + 5;
LRESULT CloseDuringScan(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCloseNow) {
        g_app->Disable();
        g_app->Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &g_app->source);
        g_app->opened = false;
        return 0;
    }
    return CallWindowProc(g_static, hwnd, message, wParam, lParam);
}
} // namespace closing

TEST_F(Source, ClosingTheSourceWhileItScansStopsTheScan)
{
    ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_RGB), TWRC_SUCCESS);
    ASSERT_EQ(app.SetFix(ICAP_XRESOLUTION, 300), TWRC_SUCCESS);
    closing::g_app = &app;
    closing::g_static = SetWindowProc(app.hwnd, closing::CloseDuringScan);
    // The scan pumps the task's messages after every block: the application closes the source from there.
    PostMessage(app.hwnd, closing::kCloseNow, 0, 0);
    TW_USERINTERFACE ui{FALSE, FALSE, HANDLE(app.hwnd.value())};
    EXPECT_EQ(app.ToSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
    SetWindowProc(app.hwnd, closing::g_static);
    const auto log = win::scanner::CommandLog();
    EXPECT_EQ(log.back(), "4/1"); // the scan was aborted
    // The source opens again as if nothing had happened.
    app.source = {};
    ASSERT_EQ(app.Call(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &app.source), TWRC_SUCCESS);
    app.opened = true;
    ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY), TWRC_SUCCESS);
    EXPECT_TRUE(app.EnableAndWait());
    win::testing::TakeMessageBoxes();
}

TEST_F(Source, ABufferTooSmallForOneRowFails)
{
    Scan(TWPT_GRAY, 150);
    Image image;
    EXPECT_FALSE(app.Memory(image, 100));
}

// One table of triplets and the states they need, each answered as the protocol says.
TEST_F(Source, TripletsOutOfSequenceFailWithTheirConditions)
{
    struct Case {
        TW_UINT32 dg;
        TW_UINT16 dat, msg;
        TW_UINT16 rc, condition;
    };
    TW_IMAGEINFO info;
    TW_SETUPFILEXFER file{};
    TW_UINT32 group = 0;
    TW_PENDINGXFERS pending{};
    void* const data[] = {&info, &file, &group, &pending, &pending};
    const Case cases[] = {
        {DG_IMAGE, DAT_IMAGEINFO, MSG_GET, TWRC_FAILURE, TWCC_SEQERROR}, // state 4
        {DG_CONTROL, DAT_SETUPFILEXFER, MSG_GET, TWRC_FAILURE, TWCC_BADPROTOCOL},
        {DG_CONTROL, DAT_XFERGROUP, MSG_GET, TWRC_SUCCESS, TWCC_SUCCESS},
        {DG_CONTROL, DAT_PENDINGXFERS, MSG_GET, TWRC_SUCCESS, TWCC_SUCCESS},
        {DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, TWRC_FAILURE, TWCC_SEQERROR},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        EXPECT_EQ(app.ToSource(c.dg, c.dat, c.msg, data[i++]), c.rc);
        EXPECT_EQ(app.Status(), c.condition);
    }
    EXPECT_EQ(group, DG_IMAGE);
    TW_UINT32 anything = 0;
    EXPECT_EQ(app.ToSource(4, DAT_NULL, MSG_GET, &anything), TWRC_FAILURE);
    EXPECT_EQ(app.Status(), TWCC_BADPROTOCOL);
    // A second application cannot open the source while the first is connected; the reason is condition 4.
    App other;
    EXPECT_FALSE(other.Open());
    TW_STATUS status{};
    EXPECT_EQ(other.Call(nullptr, DG_CONTROL, DAT_STATUS, MSG_GET, &status), TWRC_SUCCESS);
    EXPECT_EQ(status.ConditionCode, TWCC_MAXCONNECTIONS);
    win::testing::TakeMessageBoxes();
}

TEST_F(Source, FailedReadsAndCommandsFailTheScan)
{
    // Reading the feeder capability makes every scan query the feeder first (function 1).
    TW_CAPABILITY feeder{CAP_FEEDERENABLED, 0, HGLOBAL{}};
    ASSERT_EQ(app.ToSource(DG_CONTROL, DAT_CAPABILITY, MSG_GET, &feeder), TWRC_SUCCESS);
    GlobalFree(feeder.hContainer);
    for (int function : {1, 2, 3, 5}) {
        SCOPED_TRACE(function);
        win::scanner::FailCommand(function, function == 2 ? 3 : 1);
        ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY), TWRC_SUCCESS);
        TW_USERINTERFACE ui{FALSE, FALSE, HANDLE(app.hwnd.value())};
        ASSERT_EQ(app.ToSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui), TWRC_SUCCESS);
        EXPECT_EQ(app.NextNotification(), MSG_CLOSEDSREQ);
        TW_IMAGEINFO info;
        EXPECT_EQ(app.ToSource(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info), TWRC_FAILURE);
        win::scanner::FailCommand(function, 0);
    }
    win::testing::TakeMessageBoxes();
}

} // namespace

namespace {

// A 300-dpi page whose red grows to the right and whose green marks the page number, as a PPM file.
void WritePage(const std::filesystem::path& path, int width, int height, int number)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char rgb[3] = {char(x * 255 / (width - 1)), char(number * 60), char(y % 256)};
            out.write(rgb, 3);
        }
}

TEST(SourceFeeder, ThreePagesOneShortArriveUnmirrored)
{
    const std::filesystem::path dir = std::filesystem::path(std::getenv("PICTORIX_HOME")) / "feeder";
    std::filesystem::create_directories(dir);
    WritePage(dir / "page1.ppm", 600, 900, 1);
    WritePage(dir / "page2.ppm", 600, 450, 2);
    WritePage(dir / "page3.ppm", 600, 900, 3);
    setenv("PICTORIX_SCAN_FEEDER", dir.c_str(), 1);
    win::scanner::ResetScanner();
    {
        App app;
        ASSERT_TRUE(app.Open());
        ASSERT_EQ(app.SetOne(CAP_FEEDERENABLED, TWTY_BOOL, 1), TWRC_SUCCESS);
        ASSERT_EQ(app.SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_GRAY), TWRC_SUCCESS);
        ASSERT_EQ(app.SetFix(ICAP_XRESOLUTION, 150), TWRC_SUCCESS);
        ASSERT_EQ(app.SetFix(ICAP_YRESOLUTION, 150), TWRC_SUCCESS);
        ASSERT_EQ(app.SetLayout(0, 0, 2000, 3000), TWRC_SUCCESS);
        ASSERT_TRUE(app.EnableAndWait());
        const int heights[3] = {450, 225, 450};
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            Image image;
            ASSERT_TRUE(app.Memory(image));
            ASSERT_EQ(int(image.rows.size()), heights[page - 1]);
            int wrong = 0;
            for (int y = 0; y < int(image.rows.size()); ++y)
                for (int x = 0; x < image.width; ++x) {
                    const int sx = x * 2, sy = y * 2;
                    const int r = sx * 255 / 599, g = page * 60, b = sy % 256;
                    wrong += image.rows[size_t(y)][size_t(x)] != uint8_t((r * 30 + g * 59 + b * 11) / 100);
                }
            EXPECT_EQ(wrong, 0);
            TW_UINT16 count = 0;
            ASSERT_EQ(app.EndXfer(&count), TWRC_SUCCESS);
            EXPECT_EQ(count, page < 3 ? TW_UINT16(0xFFFF) : 0);
        }
    }
    unsetenv("PICTORIX_SCAN_FEEDER");
    win::scanner::ResetScanner();
    std::filesystem::remove_all(dir);
}

namespace placing {
WNDPROC g_static = nullptr;
RECT g_meter{};
constexpr UINT kLookNow = WM_USER + 6;
LRESULT LookAtTheMeter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kLookNow) {
        if (const HWND meter = FindWindow(nullptr, "QUARN BRIGHTDESK"))
            GetWindowRect(meter, &g_meter);
        return 0;
    }
    return CallWindowProc(g_static, hwnd, message, wParam, lParam);
}
} // namespace placing

// The meter stands across the middle of the screen, a third of the way down; on a screen smaller than itself it
// starts at the screen's top-left corner.
TEST_F(Source, TheMeterStaysOnTheScreen)
{
    struct Case {
        int width, height;
        bool fits;
    };
    placing::g_static = SetWindowProc(app.hwnd, placing::LookAtTheMeter);
    for (const Case c : {Case{640, 480, true}, Case{160, 60, false}}) {
        SCOPED_TRACE(c.width);
        ui::UseScreen(c.width, c.height, 24);
        placing::g_meter = {};
        // The scan pumps the task's messages after every block, with the meter up.
        PostMessage(app.hwnd, placing::kLookNow, 0, 0);
        Scan(TWPT_GRAY, 150);
        const RECT m = placing::g_meter;
        const int w = m.right - m.left, h = m.bottom - m.top;
        ASSERT_GT(w, 0) << "no meter was seen";
        if (c.fits) {
            EXPECT_EQ(m.left, (c.width - w) / 2);
            EXPECT_EQ(m.top, (c.height - h) / 3);
        } else {
            ASSERT_TRUE(w > c.width && h > c.height);
            EXPECT_EQ(m.left, 0);
            EXPECT_EQ(m.top, 0);
        }
        EXPECT_EQ(app.EndXfer(), TWRC_SUCCESS);
        EXPECT_EQ(app.Disable(), TWRC_SUCCESS);
    }
    SetWindowProc(app.hwnd, placing::g_static);
}

namespace looking {
WNDPROC g_static = nullptr;
constexpr UINT kLookNow = WM_USER + 7;
int g_offFace = -1, g_bar = 0, g_barOther = -1; // face pixels of another colour; bar pixels, and of neither ink
std::uint32_t g_face = 0;
LRESULT LookAtTheMeter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != kLookNow)
        return CallWindowProc(g_static, hwnd, message, wParam, lParam);
    const HWND meter = FindWindow(nullptr, "QUARN BRIGHTDESK");
    if (!meter)
        return 0;
    const ui::Screen s = ui::Shot();
    RECT client{};
    GetClientRect(meter, &client);
    POINT origin{0, 0};
    ClientToScreen(meter, &origin);
    g_offFace = 0;
    for (int y = 1; y < 4; ++y) // the face between the client's edge and the raised frame
        for (int x = 1; x < client.right - 1; ++x)
            g_offFace += s.at(origin.x + x, origin.y + y) != g_face;
    RECT bar{};
    GetWindowRect(GetDlgItem(meter, 101), &bar);
    g_bar = g_barOther = 0;
    for (int y = bar.top + 1; y < bar.bottom - 1; ++y)
        for (int x = bar.left + 1; x < bar.right - 1; ++x) {
            const std::uint32_t c = s.at(x, y);
            ++g_bar;
            g_barOther += c != 0 && c != 0xFFFFFFu;
        }
    return 0;
}
} // namespace looking

// On a screen of 16 colours or black and white, the meter's face is solid, not a mix of dots behind its label, and
// its bar and percentage are in pure ink.
TEST_F(Source, TheMeterReadsOnSmallScreens)
{
    const HDC screen = GetDC(HWND{});
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN),
              bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(HWND{}, screen);
    looking::g_static = SetWindowProc(app.hwnd, looking::LookAtTheMeter);
    for (const auto& [depth, face] : {std::pair{4, 0xC0C0C0u}, std::pair{1, 0xFFFFFFu}}) {
        SCOPED_TRACE(depth);
        ui::UseScreen(640, 480, depth);
        looking::g_face = face;
        looking::g_offFace = -1;
        PostMessage(app.hwnd, looking::kLookNow, 0, 0);
        Scan(TWPT_GRAY, 150);
        ASSERT_GE(looking::g_offFace, 0) << "no meter was seen";
        EXPECT_EQ(looking::g_offFace, 0);
        EXPECT_GT(looking::g_bar, 0);
        EXPECT_EQ(looking::g_barOther, 0);
        EXPECT_EQ(app.EndXfer(), TWRC_SUCCESS);
        EXPECT_EQ(app.Disable(), TWRC_SUCCESS);
    }
    ui::UseScreen(width, height, bits);
    SetWindowProc(app.hwnd, looking::g_static);
}

} // namespace
