// Pages printed through the PDF printer and rendered back: where the ink lies in each size mode, that the picture
// is upright with its colours, halftoned tones on each printer depth, and what a failed print leaves.
#include "labels.h"
#include "print_support.h"

#include "qivdsp.h"
#include "qivmisc.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <win/testing.h>

#include <cstring>
#include <string>
#include <vector>

using namespace prttest;

namespace {

// Red top-left quarter, green top-right, blue below: any flip or channel swap shows.
Rgb Quadrants(int x, int y)
{
    // For the 60 x 30 images used here, (29, 14) is red, (30, 14) is green and (0, 15) is blue. No
    // quarter is white, so the ink box of a printed page is the full picture rectangle.
    if (y < 15)
        return x < 30 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    return Rgb{0, 0, 255};
}

// GetModuleHandle adds no reference, so there is nothing to free; the DLL has to be loaded already
// for the handle to be valid.
HINSTANCE Library()
{
    return GetModuleHandle("QIVPRT.DLL");
}

struct Printed {
    Page page;
    RECT ink{};
    int files = 0;
};

// Prints one image and reads the result back from the current output folder. The page is rendered
// only when exactly one file is there; otherwise page and ink keep their defaults, so callers
// assert files == 1 before they look at pixels. The record and the image stay the caller's to
// free.
Printed PrintOnce(HGLOBAL record, MHANDLE image, int dpiX, int dpiY)
{
    QIV_PRT_PRINTMH(Library(), HWND{}, HWND{}, record, image, "C:\\PICTURES\\QUADS.TIF");
    Printed p;
    const auto jobs = Jobs();
    p.files = static_cast<int>(jobs.size());
    if (jobs.size() == 1) {
        p.page = Render(jobs[0], dpiX, dpiY);
        p.ink = InkBox(p.page);
    }
    return p;
}

} // namespace

TEST(PrintPages, DefaultPrinterComesFromWinIni)
{
    HGLOBAL record = QIV_PRT_SETUPDEFPRT();
    ASSERT_TRUE(record);
    const auto* p = static_cast<const PRTPARAM*>(GlobalLock(record));
    EXPECT_STREQ(p->szDevice, "PDF Printer");
    EXPECT_STREQ(p->szDriver, "PDFPRINT");
    EXPECT_STREQ(p->szPort, "PDF:");
    EXPECT_EQ(p->wSizeMode, PRT_SIZE_ACTUAL);
    EXPECT_EQ(p->wHalftone, PRT_HT_DEFAULT);
    EXPECT_EQ(p->wThreshold, 50);
    EXPECT_FLOAT_EQ(p->fGamma, 1.0f);
    // The calibration table is a second global block whose handle sits inside the record. It needs
    // its own lock, and both locks are released before the record is freed.
    const auto* calib = static_cast<const PRTCALIB*>(GlobalLock(HGLOBAL{p->hCalibration}));
    ASSERT_TRUE(calib);
    EXPECT_EQ(calib->wChannel, CALIB_NONE);
    // Entry 200 mapping to 200 samples an identity curve: without calibration a tone passes
    // through unchanged.
    EXPECT_EQ(calib->curves[3][200], 200);
    GlobalUnlock(HGLOBAL{p->hCalibration});
    GlobalUnlock(record);
    QIV_PRT_FREEPRT(&record);
}

// The version comes from the library's version resource: 1.58, major in the high word.
TEST(PrintPages, VersionIsTheLibrarysOwn)
{
    // MAKELONG takes the low word first, so this is 1 * 65536 + 58 = 65594.
    EXPECT_EQ(QIV_PRT_GETVERSION(), MAKELONG(58, 1));
    EXPECT_EQ(QIV_MISC_GETINSTANCEVERSION(Library()), QIV_PRT_GETVERSION());
}

TEST(PrintPages, InkMatchesEachSizeMode)
{
    // 60 x 30 pixels at 30 dpi: 2 x 1 inches.
    const MHANDLE image = MakeRgb(60, 30, 30, 30, Quadrants);
    struct Case {
        WORD mode;
        bool center;
        int dpiX, dpiY;
    };
    // Several cases use different horizontal and vertical resolutions, so swapping the two axes
    // gives a wrong box instead of passing by symmetry.
    for (const Case c :
         {Case{PRT_SIZE_ACTUAL, false, 75, 75}, Case{PRT_SIZE_ACTUAL, true, 75, 75}, Case{PRT_SIZE_FIT, true, 75, 75},
          Case{PRT_SIZE_PIXELDOT, false, 75, 75}, Case{PRT_SIZE_ACTUAL, false, 150, 75},
          Case{PRT_SIZE_FIT, false, 75, 150}, Case{PRT_SIZE_PIXELDOT, true, 150, 75}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " centre " << c.center << " " << c.dpiX << "x"
                                        << c.dpiY);
        // The folder must be fresh for each case, because PrintOnce counts the files in it. The
        // printer settings come before the record and the print, since they apply to the next
        // printer context.
        UseOutputFolder();
        SetPrinter(c.dpiX, c.dpiY, 24);
        HGLOBAL record = DefaultRecord(PRT_HT_DEFAULT, c.mode, c.center);
        const Printed p = PrintOnce(record, image, c.dpiX, c.dpiY);
        ASSERT_EQ(p.files, 1);
        // Rendering gives an empty page when it fails; stop here rather than read pixels from it.
        ASSERT_GT(p.page.width, 0);
        // The printable area of A4 as the printer reports it.
        const int pageW = Pixels(210 / 25.4, c.dpiX), pageH = Pixels(297 / 25.4, c.dpiY);
        int w = 0, h = 0, left = 0, top = 0;
        // Actual size follows the image's own resolution: 2 x 1 inches become 150 x 75 pixels at
        // 75 dpi, and 300 x 75 at 150 x 75 dpi.
        if (c.mode == PRT_SIZE_ACTUAL) {
            w = Pixels(2.0, c.dpiX);
            h = Pixels(1.0, c.dpiY);
        } else if (c.mode == PRT_SIZE_PIXELDOT) {
            // One image pixel per device dot, so the printer's resolution plays no part in the
            // size.
            w = 60;
            h = 30;
        } else {
            // The tighter direction sets the scale, which keeps the proportions in inches. At 75
            // dpi the page is 620 x 877 pixels, so the scale is min(4.13, 11.69) = 4.13 and the
            // picture becomes 620 x 310.
            const double scale = std::min(double(pageW) / c.dpiX / 2.0, double(pageH) / c.dpiY / 1.0);
            w = Pixels(2.0 * scale, c.dpiX);
            h = Pixels(1.0 * scale, c.dpiY);
        }
        // A fitted picture is expected at the top left even when centring is asked for. For actual
        // size at 75 dpi, centring gives left = (620 - 150) / 2 = 235 and top = (877 - 75) / 2 =
        // 401, with the odd pixel dropped.
        if (c.center && c.mode != PRT_SIZE_FIT) {
            left = (pageW - w) / 2;
            top = (pageH - h) / 2;
        }
        EXPECT_EQ(p.ink.left, left);
        EXPECT_EQ(p.ink.top, top);
        // InkBox returns exclusive right and bottom edges, so left + w needs no correction by one.
        EXPECT_EQ(p.ink.right, left + w);
        EXPECT_EQ(p.ink.bottom, top + h);
        // Upright, with red where red is.
        EXPECT_EQ(p.page.at(left + 1, top + 1), (Rgb{255, 0, 0}));
        EXPECT_EQ(p.page.at(left + w - 2, top + 1), (Rgb{0, 255, 0}));
        EXPECT_EQ(p.page.at(left + 1, top + h - 2), (Rgb{0, 0, 255}));
        QIV_PRT_FREEPRT(&record);
    }
    // The image is shared by the cases above, so it is freed after the loop, while each case frees
    // its own record.
    QIV_MMS_FREEIMG(image);
}

TEST(PrintPages, HalftonedColourStaysUprightAndRed)
{
    const MHANDLE image = MakeRgb(60, 30, 30, 30, Quadrants);
    // The picture uses only channel values of 0 and 255, which need no mixing of dots. That is why
    // exact colours can be compared even though the print is halftoned.
    for (int bits : {3, 4, 8}) {
        SCOPED_TRACE(bits);
        UseOutputFolder();
        SetPrinter(75, 75, bits);
        HGLOBAL record = DefaultRecord(PRT_HT_ORDERED);
        const Printed p = PrintOnce(record, image, 75, 75);
        ASSERT_EQ(p.files, 1);
        EXPECT_EQ(p.ink.left, 0);
        // 60 pixels at 30 dpi are 2 inches, or 150 pixels at 75 dpi; the samples below lie two
        // pixels inside the corners.
        EXPECT_EQ(p.ink.right, 150);
        EXPECT_EQ(p.ink.bottom, 75);
        EXPECT_EQ(p.page.at(2, 2), (Rgb{255, 0, 0}));
        EXPECT_EQ(p.page.at(147, 2), (Rgb{0, 255, 0}));
        EXPECT_EQ(p.page.at(2, 72), (Rgb{0, 0, 255}));
        QIV_PRT_FREEPRT(&record);
    }
    QIV_MMS_FREEIMG(image);
}

TEST(PrintPages, FlatGrayTonesRiseWithoutSeams)
{
    // A page-wide gray strip, tall enough for several bands.
    for (int bits : {1, 3, 4}) {
        SCOPED_TRACE(bits);
        // Coverage cannot exceed 1, so starting at 2 lets the first level pass the strict
        // comparison.
        double lastCoverage = 2.0;
        for (int level : {0, 60, 128, 190, 255}) {
            SCOPED_TRACE(level);
            UseOutputFolder();
            SetPrinter(75, 75, bits);
            // 300 pixels at 50 dpi are 6 inches, or 450 pixels at 75 dpi. The strip is not
            // centred, so it fills (0, 0) to (449, 449), the square scanned below.
            const MHANDLE image = MakeGray(300, 300, 50, level);
            HGLOBAL record = DefaultRecord(PRT_HT_ORDERED);
            const Printed p = PrintOnce(record, image, 75, 75);
            ASSERT_EQ(p.files, 1);
            // Ink coverage as darkness, and the 8 x 8 screen repeating from row to row with no break at bands.
            double dark = 0;
            bool periodic = true;
            for (int y = 0; y < 450; ++y)
                for (int x = 0; x < 450; ++x) {
                    const Rgb c = p.page.at(x, y);
                    // 765 is 3 * 255: black adds 1, white adds 0, and a gray of 128 would add
                    // about 0.5.
                    dark += 1.0 - (c.r + c.g + c.b) / 765.0;
                    // The last row compared is 441 against 449. A band that restarted the screen
                    // out of step would break the match with the row eight lines above it.
                    if (y + 8 < 450 && !(p.page.at(x, y + 8) == c))
                        periodic = false;
                }
            const double coverage = dark / (450.0 * 450.0);
            EXPECT_TRUE(periodic);
            // The levels run from black to white, so coverage must drop strictly at each step; two
            // levels printing alike would fail.
            EXPECT_LT(coverage, lastCoverage);
            if (level == 0) {
                EXPECT_GT(coverage, 0.99);
            }
            if (level == 255) {
                EXPECT_LT(coverage, 0.01);
            }
            lastCoverage = coverage;
            QIV_PRT_FREEPRT(&record);
            QIV_MMS_FREEIMG(image);
        }
    }
}

TEST(PrintPages, ThinAndSinglePixelImagesPrint)
{
    for (auto [w, h] : {std::pair{1, 40}, std::pair{40, 1}, std::pair{1, 1}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        for (WORD ht : {PRT_HT_DEFAULT, PRT_HT_ORDERED}) {
            UseOutputFolder();
            SetPrinter(75, 75, 1);
            // At 25 dpi on a 75 dpi page one image pixel covers 3 x 3 dots, so 1 x 40 prints as 3
            // x 120. Level 0 is black, which leaves no white dots at the edges to shrink the ink
            // box.
            const MHANDLE image = MakeGray(w, h, 25, 0);
            HGLOBAL record = DefaultRecord(ht);
            const Printed p = PrintOnce(record, image, 75, 75);
            ASSERT_EQ(p.files, 1);
            EXPECT_EQ(p.ink.right - p.ink.left, 3 * w);
            EXPECT_EQ(p.ink.bottom - p.ink.top, 3 * h);
            QIV_PRT_FREEPRT(&record);
            QIV_MMS_FREEIMG(image);
        }
    }
}

TEST(PrintPages, HalftoningKeepsTheScreenGammaAndAFailedJobLeavesNothing)
{
    UseOutputFolder();
    SetPrinter(75, 75, 1);
    const HINSTANCE mono = LoadLibrary("QIVDMONO.DLL");
    // LoadLibrary reports failure with values below 32, so a plain null check would not be enough.
    ASSERT_GE(mono.value(), 32);
    // The functions are looked up by ordinal, so the casts must match the exports exactly; nothing
    // checks them.
    const auto set = reinterpret_cast<DSP_SETDSPMSSTATUS>(GetProcAddress(mono, MAKEINTRESOURCE(7)));
    const auto get = reinterpret_cast<DSP_GETDSPMSSTATUS>(GetProcAddress(mono, MAKEINTRESOURCE(6)));
    set(DSP_STATUS_GAMMARED, 150);
    set(DSP_STATUS_DITHER, HT_ORDERED);

    const MHANDLE image = MakeGray(40, 40, 40, 100);
    HGLOBAL record = DefaultRecord(PRT_HT_DOTDIFF2);
    // DefaultRecord has no gamma parameter, so the field is changed through a lock. It differs
    // from the 150 given to the screen driver, which must read back unchanged after the print.
    static_cast<PRTPARAM*>(GlobalLock(record))->fGamma = 0.0f;
    GlobalUnlock(record);
    // A successful halftoned print puts the screen's gamma and dither back.
    QIV_PRT_PRINTMH(Library(), HWND{}, HWND{}, record, image, "gray");
    EXPECT_EQ(Jobs().size(), 1u);
    EXPECT_EQ(get(DSP_STATUS_GAMMARED), 150);
    EXPECT_EQ(get(DSP_STATUS_DITHER), HT_ORDERED);

    // A job that cannot start (its folder is missing) shows the message and leaves nothing.
    const auto folder = UseOutputFolder();
    ::setenv("PICTORIX_PRINT_DIR", (folder / "missing").c_str(), 1);
    // The result is dropped so that earlier message boxes do not count in the size check below.
    win::testing::TakeMessageBoxes();
    QIV_PRT_PRINTMH(Library(), HWND{}, HWND{}, record, image, "gray");
    // Jobs still lists the folder UseOutputFolder made, not the missing one inside it. Even a
    // "missing" folder created by the failed print would show up here as an entry.
    EXPECT_TRUE(Jobs().empty());
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't start print job.");
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(image);
    FreeLibrary(mono);
}

TEST(PrintPages, WithoutARecordNothingPrints)
{
    UseOutputFolder();
    const MHANDLE image = MakeGray(10, 10, 10, 0);
    win::testing::TakeMessageBoxes();
    // The null record must end in a message and no job; the text differs from that of a job that
    // cannot start.
    QIV_PRT_PRINTMH(Library(), HWND{}, HWND{}, HGLOBAL{}, image, "x");
    EXPECT_TRUE(Jobs().empty());
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No default printer installed.");
    QIV_MMS_FREEIMG(image);
}

namespace {

// What the box that shows while a page is sent looked like when it was cancelled.
struct AbortBoxSeen {
    std::string title;
    std::vector<int> clipped;
};
// Filled by CancelProc and read by the test after the print returns, since a window procedure has
// no other way to hand back what it saw.
AbortBoxSeen g_seen;

// Presses Cancel in the box that shows while a page is sent, once the print lets messages through.
LRESULT CancelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The test posts this message before it prints, so it waits in the queue until the print pumps
    // messages and the box is up. Sending it instead would run this code before there is a box.
    if (message == WM_USER) {
        if (const HWND box = FindWindow(nullptr, "PrintFile")) {
            char title[128] = "";
            GetDlgItemText(box, 16, title, sizeof title);
            // The box is read before Cancel is sent, because SendMessage returns only after the
            // box has handled it and the box may be gone by then.
            g_seen = {title, ui::ClippedLabels(box)};
            SendMessage(box, WM_COMMAND, IDCANCEL, 0);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND CancellingOwner()
{
    WNDCLASS wc{};
    wc.lpfnWndProc = CancelProc;
    wc.lpszClassName = "PrintCanceller";
    // A second call registers the same class name again, which fails; the result is ignored and
    // the class from the first call is used.
    RegisterClass(&wc);
    return CreateWindow("PrintCanceller", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, HWND{}, HMENU{},
                        HINSTANCE{}, nullptr);
}

} // namespace

TEST(PrintPages, CancelInTheBoxLeavesNoFileAndEnablesTheWindow)
{
    const HWND owner = CancellingOwner();
    SetActiveWindow(owner);
    for (WORD ht : {PRT_HT_DEFAULT, PRT_HT_ORDERED}) {
        SCOPED_TRACE(ht);
        UseOutputFolder();
        SetPrinter(75, 75, 1);
        const MHANDLE image = MakeGray(300, 300, 30, 100);
        HGLOBAL record = DefaultRecord(ht);
        PostMessage(owner, WM_USER, 0, 0);
        QIV_PRT_PRINTMH(Library(), owner, HWND{}, record, image, "cancelled");
        EXPECT_TRUE(Jobs().empty());
        // An owner left disabled would take no more input after the print, so its state is checked
        // along with the file and the box.
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_FALSE(FindWindow(nullptr, "PrintFile"));
        QIV_PRT_FREEPRT(&record);
        QIV_MMS_FREEIMG(image);
    }
    DestroyWindow(owner);
}

TEST(PrintPages, ALongTitleKeepsItsEndBehindAnEllipsisInTheBox)
{
    const std::string longPath = "c:\\scans\\holidays in the mountains\\second week\\the lake at dawn, page 2.tif";
    const struct {
        // For the long path, shown is the shortest ending accepted, not the exact text.
        std::string title, shown;
    } cases[] = {
        {"page.tif", "page.tif"},
        {longPath, "...the lake at dawn, page 2.tif"},
    };
    const HWND owner = CancellingOwner();
    SetActiveWindow(owner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        UseOutputFolder();
        SetPrinter(75, 75, 1);
        const MHANDLE image = MakeGray(300, 300, 30, 100);
        HGLOBAL record = DefaultRecord(PRT_HT_DEFAULT);
        // Cleared so that what an earlier print left cannot satisfy the title checks if the box is
        // never found.
        g_seen = {};
        PostMessage(owner, WM_USER, 0, 0);
        QIV_PRT_PRINTMH(Library(), owner, HWND{}, record, image, c.title.c_str());
        EXPECT_TRUE(g_seen.clipped.empty()) << "label " << g_seen.clipped.front() << " is clipped";
        // Where the cut falls may vary, so three things are checked: the ellipsis is there, the
        // rest is a true ending of the title, and it holds at least the file name. "...second
        // week\\the lake at dawn, page 2.tif" would pass too.
        if (c.shown.starts_with("...")) {
            EXPECT_TRUE(g_seen.title.starts_with("...")) << g_seen.title;
            EXPECT_TRUE(c.title.ends_with(g_seen.title.substr(3))) << g_seen.title;
            EXPECT_TRUE(g_seen.title.ends_with(c.shown.substr(3))) << g_seen.title;
        } else {
            EXPECT_EQ(g_seen.title, c.shown);
        }
        QIV_PRT_FREEPRT(&record);
        QIV_MMS_FREEIMG(image);
    }
    DestroyWindow(owner);
}
