// The printing dialogs driven as a user drives them: Print Control's sizes and units, the Halftone Pattern's
// threshold, Printer Setup with the driver's own set-up on both routes and its failures, Calibration, and the PDF
// printer's set-up.
#include "desktop.h"
#include "dialog_driver.h"
#include "document_classes.h"
#include "print_support.h"
#include "qivdlg.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <win/testing.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

using namespace dlgtest;
using namespace prttest;

namespace {

// Runs the modal printing dialogs from scripts and then checks the record, the printed files and
// the message boxes. Answer takes a script, which receives the dialog's window, and a call that
// opens the dialog, whose result it hands back; a script may use Answer again for a dialog opened
// from its own. The state under test is the print record, a global memory block that also holds
// the handle of a separate calibration block. Reading MessageBoxes also empties it, so each check
// sees the boxes shown since the last one.
constexpr int kWidth = 83, kHeight = 84, kUnit = 87, kAspect = 91, kWidthRange = 95, kPattern = 88;
// The first of these belongs to the Halftone Pattern dialog, the others to Printer Setup. Numbers
// written out in the tests are further controls, such as the size buttons 79 to 82 and the button
// 89 that opens Calibration.
constexpr int kThreshold = 77, kList = 97, kCurrent = 96, kSetup = 98;

// GetModuleHandle finds a module that is already loaded and adds no reference, so the result must
// not be freed.
HINSTANCE Library()
{
    return GetModuleHandle("QIVPRT.DLL");
}

// One solid colour regardless of position, so the box around the ink on a page is the box of the
// whole image.
Rgb Red(int, int)
{
    return Rgb{255, 0, 0};
}

// Prints the image through Print Control, whose dialog the script answers; record and image stay the caller's.
void PrintImage(HGLOBAL record, MHANDLE image, const char* path, std::function<void(HWND)> script)
{
    // The 0 carries no meaning: what printing did is read afterwards from the jobs and the record.
    Answer(std::move(script), [&] {
        QIV_PRT_PRINTIMG(Library(), Owner(), HWND{}, record, image, path);
        return 0;
    });
}

} // namespace

TEST(PrintControl, OtherSizeInCentimetresPrintsThatSize)
{
    UseOutputFolder();
    SetPrinter(75, 75, 24);
    // 100 x 50 pixels at 50 dpi: 2 x 1 inches.
    const MHANDLE image = MakeRgb(100, 50, 50, 50, Red);
    HGLOBAL record = DefaultRecord();
    PrintImage(record, image, "C:\\RED.TIF", [](HWND d) {
        SaveShot("print_control");
        EXPECT_EQ(Text(d, 90), "PDF Printer on PDF:");
        EXPECT_EQ(Text(d, kWidth), "2.00");
        EXPECT_EQ(Text(d, kHeight), "1.00");
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the label begins with the text and ignores what follows. The upper end is the width of
        // A4, 210 mm / 25.4 = 8.27 inches.
        EXPECT_EQ(Text(d, kWidthRange).rfind("Inch [0.01..8.27]", 0), 0u);
        EXPECT_FALSE(Enabled(d, kWidth));
        // CheckRadioButton just moves the mark and notifies nobody; the Command after it is what
        // tells the dialog about the click. The combo box below needs its CBN_SELCHANGE for the
        // same reason.
        CheckRadioButton(d, 79, 82, 82);
        Command(d, 82);
        EXPECT_TRUE(Enabled(d, kWidth));
        SendDlgItemMessage(d, kUnit, CB_SETCURSEL, 0, 0);
        Command(d, kUnit, CBN_SELCHANGE);
        // Changing the unit converts the size and keeps it the same on paper: 2.00 x 2.54 = 5.08.
        EXPECT_EQ(Text(d, kWidth), "5.08");
        // The text stops before the last digit, so the test does not depend on how the page width
        // is rounded in centimetres.
        EXPECT_EQ(Text(d, kWidthRange).rfind("Cm [0.01..21.0", 0), 0u);
        // The height follows the width at the image's proportions.
        TypeInto(d, kWidth, "10.16");
        EXPECT_EQ(Text(d, kHeight), "5.08");
        // Zero turns OK off without a word, as it may be the start of a longer number such as 0.5;
        // a negative number brings up a message box.
        TypeInto(d, kWidth, "0");
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_TRUE(MessageBoxes().empty());
        TypeInto(d, kWidth, "-1");
        EXPECT_FALSE(MessageBoxes().empty());
        TypeInto(d, kWidth, "10.16");
        // A good value has to turn OK on again after a refused one, or the dialog could no longer
        // be confirmed.
        EXPECT_TRUE(Enabled(d, IDOK));
        Command(d, IDOK);
    });
    const auto jobs = Jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].filename().string().rfind("RED.TIF", std::string::npos) != std::string::npos, true);
    const RECT ink = InkBox(Render(jobs[0], 75, 75));
    EXPECT_EQ(ink.right - ink.left, 300); // 4 inches at 75 dpi
    // The height that followed is 5.08 cm, which is 2 inches or 2 x 75 = 150 pixels.
    EXPECT_EQ(ink.bottom - ink.top, 150);
    const auto* p = static_cast<const PRTPARAM*>(GlobalLock(record));
    // The caller's own record is updated by OK, so the chosen size mode is still there after
    // printing.
    EXPECT_EQ(p->wSizeMode, PRT_SIZE_OTHER);
    GlobalUnlock(record);
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(image);
}

// An image larger than the page shows its actual size, and choosing Other starts from the fit size, which lies
// inside the ranges shown.
TEST(PrintControl, OtherStartsInsideThePageForAnImageLargerThanIt)
{
    UseOutputFolder();
    SetPrinter(75, 75, 24);
    // 1700 x 1100 pixels at 200 dpi: 8.50 x 5.50 inches, wider than an A4 page.
    const MHANDLE image = MakeRgb(1700, 1100, 200, 200, Red);
    HGLOBAL record = DefaultRecord();
    PrintImage(record, image, "C:\\WIDE.TIF", [](HWND d) {
        SendDlgItemMessage(d, kUnit, CB_SETCURSEL, 1, 0); // inches, whatever was remembered
        Command(d, kUnit, CBN_SELCHANGE);
        EXPECT_EQ(Text(d, kWidth), "8.50");
        EXPECT_EQ(Text(d, kWidthRange).rfind("Inch [0.01..8.27]", 0), 0u);
        CheckRadioButton(d, 79, 82, 82);
        Command(d, 82);
        // The fit size is limited by the width: 8.50 shrinks to 8.27, and the height follows as
        // 5.50 x 8.27 / 8.50 = 5.35.
        EXPECT_EQ(Text(d, kWidth), "8.27");
        EXPECT_EQ(Text(d, kHeight), "5.35");
        EXPECT_TRUE(Enabled(d, IDOK));
        Command(d, IDCANCEL);
    });
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(image);
}

TEST(PrintControl, CancelPrintsNothing)
{
    UseOutputFolder();
    const MHANDLE image = MakeRgb(10, 10, 10, 10, Red);
    HGLOBAL record = DefaultRecord();
    PrintImage(record, image, "x", [](HWND d) { Command(d, IDCANCEL); });
    EXPECT_TRUE(Jobs().empty());
    // A modal dialog disables its owner while it is open, so the cancelled path has to enable it
    // again as well.
    EXPECT_TRUE(IsWindowEnabled(Owner()));
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(image);
}

// A size beyond the page is refused with its range, one of a hundredth is refused quietly; a black-and-white image
// has no curves to calibrate; Print Parameter has no size of the user's own.
TEST(PrintControl, SizesOutsideTheRangeAndWhatEachDialogOffers)
{
    UseOutputFolder();
    SetPrinter(75, 75, 24);
    const MHANDLE image = MakeRgb(100, 50, 50, 50, Red);
    HGLOBAL record = DefaultRecord();
    // Drops boxes left over from earlier, since the check below compares the complete list.
    MessageBoxes();
    PrintImage(record, image, "x", [](HWND d) {
        SendDlgItemMessage(d, kUnit, CB_SETCURSEL, 1, 0);
        Command(d, kUnit, CBN_SELCHANGE);
        CheckRadioButton(d, 79, 82, 82);
        Command(d, 82);
        TypeInto(d, kWidth, "9");
        // This read also empties the list, so the check for no box further down concerns the entry
        // of 0.01 alone.
        EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Illegal input, Width must be a positive floating point "
                                                           "within range [0.01..8.27]."});
        EXPECT_FALSE(Enabled(d, IDOK));
        TypeInto(d, kWidth, "0.01");
        EXPECT_FALSE(Enabled(d, IDOK));
        EXPECT_TRUE(MessageBoxes().empty());
        Command(d, IDCANCEL);
    });

    IMGINFOEXT bw{};
    QIV_MMS_SETDEFAULTEXT(&bw.header);
    // These fields are set after the defaults so that they stand. The pixels are left alone,
    // because the dialog is cancelled and nothing of the image is printed.
    bw.header.wWidth = bw.header.wHeight = 16;
    bw.header.wBitsPixel = 1;
    bw.header.wColorsUsed = 2;
    const MHANDLE mono = QIV_MMS_ALLOCIMGEXT(&bw);
    PrintImage(record, mono, "bw", [](HWND d) {
        EXPECT_FALSE(Enabled(d, 89));
        Command(d, IDCANCEL);
    });

    // The record asks for a size of the user's own, which the next dialog has no button for; it
    // has to fall back to the first size button instead of showing none marked.
    static_cast<PRTPARAM*>(GlobalLock(record))->wSizeMode = PRT_SIZE_OTHER;
    GlobalUnlock(record);
    Answer(
        [](HWND d) {
            EXPECT_FALSE(GetDlgItem(d, 82));
            EXPECT_TRUE(IsDlgButtonChecked(d, 79));
            Command(d, IDCANCEL);
        },
        [&] { return QIV_PRT_GETPRTPARAM(Owner(), record); });
    EXPECT_TRUE(Jobs().empty());
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(mono);
    QIV_MMS_FREEIMG(image);
}

TEST(HalftonePattern, ThresholdIsCutAndShownAgain)
{
    HGLOBAL record = DefaultRecord();
    const int r = Answer(
        [](HWND d) {
            SaveShot("print_parameter");
            EXPECT_TRUE(Enabled(d, 89));
            // The pattern dialog opens from inside the first script, so its own Answer is nested
            // here. Command comes back once the inner dialog has closed, and then the outer script
            // goes on.
            Answer(
                [](HWND h) {
                    SaveShot("halftone_pattern");
                    // The threshold belongs to the line art choice, button 71, and stays disabled
                    // under the pattern the record starts with.
                    EXPECT_FALSE(Enabled(h, kThreshold));
                    CheckRadioButton(h, 70, 76, 71);
                    Command(h, 71);
                    EXPECT_TRUE(Enabled(h, kThreshold));
                    TypeInto(h, kThreshold, "150");
                    // A number above 100 is replaced in the field itself while typing, without
                    // waiting for OK.
                    EXPECT_EQ(Text(h, kThreshold), "100");
                    TypeInto(h, kThreshold, "30");
                    Command(h, IDOK);
                },
                [&] {
                    Command(d, kPattern);
                    return 0;
                });
            // Opened again, the dialog shows the threshold chosen a moment ago.
            Answer(
                [](HWND h) {
                    EXPECT_EQ(Text(h, kThreshold), "30");
                    EXPECT_TRUE(IsDlgButtonChecked(h, 71));
                    // Cancelling the second visit must not disturb the 30 confirmed in the first,
                    // which the record is checked for at the end.
                    Command(h, IDCANCEL);
                },
                [&] {
                    Command(d, kPattern);
                    return 0;
                });
            Command(d, IDOK);
        },
        [&] { return QIV_PRT_GETPRTPARAM(Owner(), record); });
    EXPECT_EQ(r, 1);
    const auto* p = static_cast<const PRTPARAM*>(GlobalLock(record));
    EXPECT_EQ(p->wHalftone, PRT_HT_LINEART);
    EXPECT_EQ(p->wThreshold, 30);
    // The call received no image to place, and the right edge of the destination stays 0.
    EXPECT_EQ(p->rcDest.right, 0);
    GlobalUnlock(record);
    QIV_PRT_FREEPRT(&record);
}

TEST(PrinterSetup, OkRebuildsTheRecordFromTheDriverAndKeepsTheChoices)
{
    // The halftone, the size mode and the centring are given explicitly, so the checks below can
    // tell whether the rebuilt record took them over.
    HGLOBAL record = DefaultRecord(PRT_HT_ERRDIFF, PRT_SIZE_FIT, true);
    // Noted before the dialog runs, because the record may be replaced through its address. The
    // calibration block must come through as the same block, not as a copy.
    const HGLOBAL calib{static_cast<const PRTPARAM*>(GlobalLock(record))->hCalibration};
    GlobalUnlock(record);
    const BOOL r = Answer(
        [](HWND d) {
            SaveShot("printer_setup");
            EXPECT_EQ(SendDlgItemMessage(d, kList, LB_GETCOUNT, 0, 0), 1);
            // The entry's part behind the tab stays hidden: the right half of the selected row is all one
            // colour, the highlight.
            const HWND list = GetDlgItem(d, kList);
            RECT row{};
            SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
            // The list box gives the row in its own client coordinates while the picture is of the
            // screen; mapping two points converts both corners of the rectangle.
            MapWindowPoints(list, HWND{}, reinterpret_cast<POINT*>(&row), 2);
            const ui::Screen screen = ui::Shot();
            // The colour is sampled near the right end at half height, and every pixel of the
            // right half is compared with it. The outermost rows and the last column are left out.
            const std::uint32_t highlight = screen.at(row.right - 3, (row.top + row.bottom) / 2);
            int other = 0;
            for (int y = row.top + 1; y < row.bottom - 1; ++y)
                for (int x = (row.left + row.right) / 2; x < row.right - 1; ++x)
                    other += screen.at(x, y) != highlight;
            EXPECT_EQ(other, 0) << "text drawn behind the tab";
            EXPECT_EQ(Text(d, kCurrent), "PDF Printer on PDF:");
            Command(d, IDOK);
        },
        [&] { return QIV_PRT_SETUPPRT(Owner(), &record); });
    EXPECT_EQ(r, TRUE);
    const auto* p = static_cast<const PRTPARAM*>(GlobalLock(record));
    EXPECT_EQ(p->wEnvKind, PRT_ENV_DEVMODE);
    EXPECT_STREQ(p->szDriver, "PDFPRINT.DRV");
    EXPECT_STREQ(p->szDevice, "PDF Printer");
    EXPECT_EQ(p->wHalftone, PRT_HT_ERRDIFF);
    EXPECT_EQ(p->wSizeMode, PRT_SIZE_FIT);
    EXPECT_EQ(p->bCenter, 1);
    EXPECT_EQ(HGLOBAL{p->hCalibration}, calib);
    // The device name is the first member of a DEVMODE, so the same address serves as the name and
    // as the whole structure.
    const auto* mode = reinterpret_cast<const DEVMODE*>(p->szDevice);
    EXPECT_EQ(mode->dmSize, sizeof(DEVMODE));
    GlobalUnlock(record);
    // The record still makes a printer context.
    QIV_PRT_FREEPRT(&record);
}

TEST(PrinterSetup, CancelKeepsWhatTheCallerHad)
{
    HGLOBAL none{};
    // What Cancel returns says whether the caller has a record to work with, not which button was
    // pressed: FALSE with none, TRUE with the old one, whose handle stays the same.
    EXPECT_EQ(Answer([](HWND d) { Command(d, IDCANCEL); }, [&] { return QIV_PRT_SETUPPRT(Owner(), &none); }), FALSE);
    EXPECT_FALSE(none);
    HGLOBAL record = DefaultRecord();
    const HGLOBAL before = record;
    EXPECT_EQ(Answer([](HWND d) { Command(d, IDCANCEL); }, [&] { return QIV_PRT_SETUPPRT(Owner(), &record); }), TRUE);
    EXPECT_EQ(record, before);
    QIV_PRT_FREEPRT(&record);
}

TEST(PrinterSetup, TheDriversOwnSetupOnBothRoutes)
{
    // A second printer whose driver has only the older entry.
    WriteProfileString("devices", "Old Printer", "OLDPRN,LPT1:,LPT2:");
    HGLOBAL record{};
    const BOOL r = Answer(
        [](HWND d) {
            // Two ports, two entries.
            EXPECT_EQ(SendDlgItemMessage(d, kList, LB_GETCOUNT, 0, 0), 3);
            // A search from -1 starts at the first entry and matches the beginning of the text, so
            // whatever follows the port in an entry does not matter. A negative result means not
            // found.
            const int old = static_cast<int>(SendDlgItemMessage(d, kList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                                reinterpret_cast<LPARAM>("Old Printer on LPT2:")));
            ASSERT_GE(old, 0);
            SendDlgItemMessage(d, kList, LB_SETCURSEL, static_cast<WPARAM>(old), 0);
            Command(d, kList, LBN_SELCHANGE);
            EXPECT_EQ(Text(d, kCurrent), "Old Printer on LPT2:");
            // Setup runs the driver's DeviceMode, which stores its environment for the port; OK
            // then reads that environment into the record.
            Command(d, kSetup);
            Command(d, IDOK);
        },
        [&] { return QIV_PRT_SETUPPRT(Owner(), &record); });
    EXPECT_EQ(r, TRUE);
    const auto* p = static_cast<const PRTPARAM*>(GlobalLock(record));
    EXPECT_EQ(p->wEnvKind, PRT_ENV_OLD);
    // 40 bytes is the size of the block that DeviceMode hands to SetEnvironment.
    EXPECT_EQ(p->cbEnv, 40);
    EXPECT_STREQ(p->szPort, "LPT2:");
    EXPECT_STREQ(p->szDevice, "Old Printer");
    // DeviceMode copies at most 31 bytes of the name and counts at byte 32, so the count is found
    // by reading on from the start of the name.
    EXPECT_EQ(p->szDevice[32], 1); // the set-up ran for Setup; OK only takes the environment
    GlobalUnlock(record);
    QIV_PRT_FREEPRT(&record);
    // A null value deletes the entry. The profile outlives the dialog, and a leftover printer
    // would change the entry counts that other tests expect.
    WriteProfileString("devices", "Old Printer", nullptr);
}

// What the list leaves out and what it chooses, and the set-up of drivers that are missing or are none.
TEST(PrinterSetup, TheListKeepsNullPortsOutAndADriverThatFailsChangesNothing)
{
    // Names the port that stands for no connection. Of the two ports of "Spare" below, just PDF:
    // may then appear in the list.
    WriteProfileString("windows", "NullPort", "None");
    WriteProfileString("devices", "Spare", "PDFPRINT,None,PDF:");
    WriteProfileString("devices", "Ghost", "NODRIVER,LPT3:");
    // This library can be loaded but is no printer driver, while the one named for "Ghost" cannot
    // be found; the two failures have different messages.
    WriteProfileString("devices", "Plain", "VER.DLL,LPT1:");
    HGLOBAL record = DefaultRecord();
    auto* p = static_cast<PRTPARAM*>(GlobalLock(record));
    // No installed printer has this name, so the dialog cannot select the record's own printer.
    std::strcpy(p->szDevice, "Gone");
    GlobalUnlock(record);
    MessageBoxes();
    const auto select = [](HWND d, const char* entry) {
        const auto index =
            SendDlgItemMessage(d, kList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry));
        // Setting the selection from a program sends no notification, so the Command after it
        // makes the dialog take the new entry over.
        SendDlgItemMessage(d, kList, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
        Command(d, kList, LBN_SELCHANGE);
    };
    const BOOL r = Answer(
        [&](HWND d) {
            // The null port is left out; a record whose printer is gone selects the default printer.
            EXPECT_EQ(SendDlgItemMessage(d, kList, LB_GETCOUNT, 0, 0), 4);
            EXPECT_LT(SendDlgItemMessage(d, kList, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>("Spare on None")),
                      0);
            EXPECT_EQ(Text(d, kCurrent), "PDF Printer on PDF:");
            select(d, "Ghost on LPT3:");
            Command(d, kSetup);
            select(d, "Plain on LPT1:");
            Command(d, kSetup);
            EXPECT_EQ(MessageBoxes(),
                      (std::vector<std::string>{"Cannot find printer driver.", "Invalid printer driver."}));
            Command(d, IDOK);
        },
        [&] { return QIV_PRT_SETUPPRT(Owner(), &record); });
    // OK after the failed set-ups hands back the working copy as it was.
    EXPECT_EQ(r, TRUE);
    // "Plain" is still selected, so OK asks the same driver again and reports it once more.
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Invalid printer driver."});
    p = static_cast<PRTPARAM*>(GlobalLock(record));
    // Even the unknown name survives: a failed set-up must not leave the record half filled with
    // the newly selected printer.
    EXPECT_STREQ(p->szDevice, "Gone");
    EXPECT_STREQ(p->szPort, "PDF:");
    GlobalUnlock(record);
    QIV_PRT_FREEPRT(&record);
    for (const char* name : {"Spare", "Ghost", "Plain"})
        WriteProfileString("devices", name, nullptr);
    WriteProfileString("windows", "NullPort", nullptr);

    // Without any printer the dialog says so and ends as cancelled.
    char pdf[109] = {};
    // The printer's line is saved before it is deleted and written back at the end, as the other
    // tests need this printer.
    GetProfileString("devices", "PDF Printer", "", pdf, sizeof pdf);
    WriteProfileString("devices", "PDF Printer", nullptr);
    HGLOBAL none{};
    // The script has nothing to do, because the dialog ends by itself after its message.
    EXPECT_EQ(Answer([](HWND) {}, [&] { return QIV_PRT_SETUPPRT(Owner(), &none); }), FALSE);
    EXPECT_FALSE(none);
    EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"No printer installed."});
    WriteProfileString("devices", "PDF Printer", pdf);
}

TEST(PrinterSetup, WhileItRunsASecondCallerIsRefused)
{
    UseOutputFolder();
    const MHANDLE image = MakeGray(10, 10, 10, 0);
    HGLOBAL record = DefaultRecord();
    MessageBoxes();
    Answer(
        [&](HWND d) {
            // Both calls are made while Printer Setup is still open, with the same record. Each is
            // refused with its own box, which is why the message is expected twice.
            EXPECT_FALSE(QIV_PRT_GETPRTPARAM(Owner(), record));
            QIV_PRT_PRINTMH(Library(), HWND{}, HWND{}, record, image, "second");
            const std::string busy =
                "The other application is printing, you must wait or cancel it if you want to print.";
            EXPECT_EQ(MessageBoxes(), (std::vector<std::string>{busy, busy}));
            Command(d, IDCANCEL);
        },
        [&] { return QIV_PRT_SETUPPRT(Owner(), &record); });
    // The refused print call must not have written a page before or after its message.
    EXPECT_TRUE(Jobs().empty());
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(image);
}

TEST(PdfPrinterSetup, ChoicesAreKeptAndSayWherePagesGo)
{
    const auto folder = UseOutputFolder();
    SetPrinter(300, 300, 24);
    const HINSTANCE driver = LoadLibrary("PDFPRINT.DRV");
    // The driver's extended set-up is exported under ordinal 90, so it is looked up by number
    // instead of by name.
    const auto ext = reinterpret_cast<LPFNDEVMODE>(GetProcAddress(driver, MAKEINTRESOURCE(90)));
    ASSERT_TRUE(ext);
    // With mode 0 and no buffer the call returns the number of bytes needed. That includes the
    // driver's private data behind the public structure, hence the check for more than
    // sizeof(DEVMODE).
    std::vector<BYTE> mode(
        static_cast<size_t>(ext(HWND{}, HMODULE{driver.value()}, nullptr, "PDF Printer", "PDF:", nullptr, nullptr, 0)));
    ASSERT_GT(mode.size(), sizeof(DEVMODE));
    const int r = Answer(
        [&](HWND d) {
            SaveShot("pdf_printer_setup");
            EXPECT_NE(Text(d, 106).find(folder.filename().string()), std::string::npos);
            SendDlgItemMessage(d, 101, CB_SETCURSEL, 1, 0); // Letter
            CheckRadioButton(d, 102, 103, 103);
            SendDlgItemMessage(d, 105, CB_SETCURSEL, 0, 0); // black and white
            Command(d, IDOK);
        },
        [&] {
            // DM_PROMPT shows the dialog, DM_COPY writes the choices to the buffer and DM_UPDATE
            // stores them for the printer. Without the last one the context made below would not
            // see them.
            return ext(Owner(), HMODULE{driver.value()}, reinterpret_cast<DEVMODE*>(mode.data()), "PDF Printer",
                       "PDF:", nullptr, nullptr, DM_COPY | DM_PROMPT | DM_UPDATE);
        });
    EXPECT_EQ(r, IDOK);
    const auto* dm = reinterpret_cast<const DEVMODE*>(mode.data());
    EXPECT_EQ(dm->dmPaperSize, DMPAPER_LETTER);
    EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
    // A context made without settings now has the stored ones: Letter across, 1 bit.
    const HDC ic = CreateIC("PDFPRINT", "PDF Printer", "PDF:", nullptr);
    EXPECT_EQ(GetDeviceCaps(ic, BITSPIXEL), 1);
    // Letter is 8.5 x 11 inches. Across at 300 dpi that is 11 x 300 = 3300 wide and 8.5 x 300 =
    // 2550 high.
    EXPECT_EQ(GetDeviceCaps(ic, HORZRES), 3300);
    EXPECT_EQ(GetDeviceCaps(ic, VERTRES), 2550);
    DeleteDC(ic);
    FreeLibrary(driver);
}

namespace {

// Red grows to the right, green downwards, and blue is constant. With 64 pixels a side the largest
// value is 63 x 4 = 252, which still fits a byte.
Rgb Ramp(int x, int y)
{
    return Rgb{static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 4), 128};
}

// The position is in the client coordinates of the box, packed as x in the low word and y in the
// high word. Sending instead of posting means the box has handled it when this returns.
void Mouse(HWND box, UINT message, int x, int y)
{
    SendMessage(box, message, 0, MAKELONG(x, y));
}

// Opens Calibration from the Print Parameter dialog of the record, answers it with the script and confirms Print
// Parameter.
void OpenCalibration(HGLOBAL record, std::function<void(HWND)> script)
{
    Answer(
        [&](HWND d) {
            Answer(script, [&] {
                Command(d, 89);
                return 0;
            });
            // Print Parameter is confirmed even when the script cancels Calibration, so what a
            // test finds changed depends on the script's button.
            Command(d, IDOK);
        },
        [&] { return QIV_PRT_GETPRTPARAM(Owner(), record); });
}

} // namespace

TEST(Calibration, UnchangedCurvesApplyNothingAndAnAllHandleMovesEveryChannel)
{
    HGLOBAL record = DefaultRecord();
    const HGLOBAL calibBlock{static_cast<const PRTPARAM*>(GlobalLock(record))->hCalibration};
    GlobalUnlock(record);
    // Confirmed without a change: identity curves, nothing applied.
    static_cast<PRTCALIB*>(GlobalLock(calibBlock))->wChannel = CALIB_ALL;
    GlobalUnlock(calibBlock);
    OpenCalibration(record, [](HWND c) { Command(c, IDOK); });
    // The block said CALIB_ALL beforehand, so finding CALIB_NONE proves that OK looked at the
    // curves and did not just keep the old value.
    EXPECT_EQ(static_cast<const PRTCALIB*>(GlobalLock(calibBlock))->wChannel, CALIB_NONE);
    GlobalUnlock(calibBlock);

    // Handle 3 of ALL (input 99) raised to output 200, and a print gamma through the Gamma dialog.
    OpenCalibration(record, [](HWND c) {
        const HWND box = GetDlgItem(c, 103);
        // In the box x is the input plus 1 and y is 256 minus the output. Handle 3 starts on the
        // diagonal at input 99 and output 99, which is (100, 157); output 200 lies at y 56.
        Mouse(box, WM_LBUTTONDOWN, 100, 157);
        Mouse(box, WM_MOUSEMOVE, 100, 56);
        EXPECT_EQ(Text(c, 105), "200");
        Mouse(box, WM_LBUTTONUP, 100, 56);
        // A handle cannot pass its neighbour (handle 2 sits at x 50).
        Mouse(box, WM_LBUTTONDOWN, 100, 56);
        Mouse(box, WM_MOUSEMOVE, 10, 56);
        Mouse(box, WM_LBUTTONUP, 10, 56);
        Answer(
            [](HWND g) {
                TypeInto(g, 113, "9");
                Command(g, IDOK);
                // A refused gamma leaves the dialog open, so the next value is typed into the same
                // window.
                EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"Gamma value must be between 0.01 and 7.99."});
                TypeInto(g, 113, "2.5");
                Command(g, IDOK);
            },
            [&] {
                Command(c, 101);
                return 0;
            });
        Command(c, IDOK);
    });
    const auto* calib = static_cast<const PRTCALIB*>(GlobalLock(calibBlock));
    EXPECT_EQ(calib->wChannel, CALIB_ALL);
    // The drag towards x 10 was stopped one step to the right of handle 2. That one sits at input
    // 49, so the raised output of 200 ends up at input 50.
    EXPECT_EQ(calib->curves[0][50], 200);
    EXPECT_EQ(calib->curves[3][0], 0);
    // The ends of the curves stay in the corners, 0 at input 0 and 255 at input 255, however the
    // handle between them moves.
    EXPECT_EQ(calib->curves[0][255], 255);
    GlobalUnlock(calibBlock);
    // The gamma is kept in the record itself and not in the calibration block.
    EXPECT_FLOAT_EQ(static_cast<const PRTPARAM*>(GlobalLock(record))->fGamma, 2.5f);
    GlobalUnlock(record);
    QIV_PRT_FREEPRT(&record);
}

// A channel confirmed earlier shows its own curve on its handles, and the mode is remembered only by OK.
TEST(Calibration, EachChannelKeepsItsCurveAndOnlyOkRemembersTheMode)
{
    HGLOBAL record = DefaultRecord();
    const HGLOBAL calibBlock{static_cast<const PRTPARAM*>(GlobalLock(record))->hCalibration};
    GlobalUnlock(record);
    auto* calib = static_cast<PRTCALIB*>(GlobalLock(calibBlock));
    calib->wChannel = CALIB_RGB;
    // Doubles each input and caps it: 127 gives 254, and from 128 on the curve is flat at 255.
    for (int i = 0; i < 256; ++i)
        calib->curves[1][i] = static_cast<WORD>(std::min(255, 2 * i));
    GlobalUnlock(calibBlock);

    // RED shown and confirmed in Piecewise mode: its curve is rebuilt from handles that lie on it.
    OpenCalibration(record, [](HWND c) {
        SendDlgItemMessage(c, 301, CB_SETCURSEL, 1, 0);
        Command(c, 301, CBN_SELCHANGE);
        Command(c, IDOK);
    });
    // The pointer is fetched again, because an unlocked global block may have moved while the
    // dialog ran.
    calib = static_cast<PRTCALIB*>(GlobalLock(calibBlock));
    EXPECT_EQ(calib->wChannel, 1);
    // Input 49 lies under handle 2, so the rebuilt curve has to pass through 2 x 49 = 98 there; at
    // 199 the doubled value is capped.
    EXPECT_EQ(calib->curves[1][49], 98);
    EXPECT_EQ(calib->curves[1][199], 255);
    // The curve at index 0 was not the one shown, so it still maps 49 to itself.
    EXPECT_EQ(calib->curves[0][49], 49);
    GlobalUnlock(calibBlock);

    // Looks at the mode and cancels, so looking cannot alter what is remembered. The -1 would
    // remain if the script never ran.
    const auto modeShown = [&] {
        LRESULT shown = -1;
        OpenCalibration(record, [&](HWND c) {
            shown = SendDlgItemMessage(c, 302, CB_GETCURSEL, 0, 0);
            Command(c, IDCANCEL);
        });
        return shown;
    };
    const auto chooseMode = [&](int mode, WORD button) {
        OpenCalibration(record, [&](HWND c) {
            SendDlgItemMessage(c, 302, CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
            Command(c, 302, CBN_SELCHANGE);
            Command(c, button);
        });
    };
    chooseMode(1, IDCANCEL);
    EXPECT_EQ(modeShown(), 0);
    chooseMode(1, IDOK);
    EXPECT_EQ(modeShown(), 1);
    // The mode is remembered beyond a single dialog, so it is set back to 0 here for whatever
    // opens Calibration next.
    chooseMode(0, IDOK);
    EXPECT_EQ(modeShown(), 0);
    QIV_PRT_FREEPRT(&record);
}

TEST(Calibration, ShowsTheColourHistogramsOfTheImage)
{
    UseOutputFolder();
    const MHANDLE image = MakeRgb(64, 64, 64, 64, Ramp);
    HGLOBAL record = DefaultRecord();
    PrintImage(record, image, "ramp", [](HWND d) {
        EXPECT_TRUE(Enabled(d, 89));
        Answer(
            [](HWND c) {
                EXPECT_EQ(SendDlgItemMessage(c, 301, CB_GETCOUNT, 0, 0), 4);
                // Entry 1 is the red channel, so the picture saved below shows one channel of the
                // ramp.
                SendDlgItemMessage(c, 301, CB_SETCURSEL, 1, 0);
                Command(c, 301, CBN_SELCHANGE);
                SaveShot("calibration");
                Command(c, IDCANCEL);
            },
            [&] {
                Command(d, 89);
                return 0;
            });
        Command(d, IDCANCEL);
    });
    EXPECT_TRUE(Jobs().empty());
    QIV_PRT_FREEPRT(&record);
    QIV_MMS_FREEIMG(image);
}

TEST(LibraryPrintDialogs, TheDialogLibrarysPairWorksOnTheSameRecord)
{
    SetPrinter(75, 75, 24);
    // Printer Setup from nothing: a record whose new calibration block starts with all channels.
    const HGLOBAL made{static_cast<WORD>(Answer(
        [](HWND d) {
            SaveShot("library_printer_setup");
            Command(d, IDOK);
        },
        [] { return static_cast<int>(DLG_PRINTER_SETUP(Owner(), MAKELONG(1, 0)).value()); }))};
    ASSERT_TRUE(made);
    // The record stays locked until after the second dialog, because DLG_PRINT takes a pointer to
    // it and not its handle.
    auto* p = static_cast<PRTPARAM*>(GlobalLock(made));
    EXPECT_EQ(p->wEnvKind, PRT_ENV_DEVMODE);
    EXPECT_STREQ(p->szDevice, "PDF Printer");
    const HGLOBAL calib{p->hCalibration};
    EXPECT_EQ(static_cast<const PRTCALIB*>(GlobalLock(calib))->wChannel, CALIB_ALL);
    GlobalUnlock(calib);

    // Print Control for a document window: a true-colour printer offers no halftone for a true-colour image.
    testdoc::RegisterDocumentClasses("PrintTestDoc");
    const HWND doc =
        CreateWindow("PrintTestDoc", "doc", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    const MHANDLE image = MakeRgb(40, 20, 20, 20, Red);
    // DLG_PRINT is given the window and no image, so the image's handle has to be in the window's
    // extra bytes before the call.
    SetWindowLong(doc, DOCWL_IMAGE, static_cast<LONG>(image));
    const int r = Answer(
        [](HWND d) {
            SaveShot("library_print_control");
            EXPECT_EQ(Text(d, 90), "PDF Printer on PDF:");
            EXPECT_FALSE(Enabled(d, kPattern));
            CheckRadioButton(d, 79, 82, 80);
            Command(d, 80);
            Command(d, IDOK);
        },
        [&] { return DLG_PRINT(doc, p, HWND{}); });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(p->wSizeMode, PRT_SIZE_FIT);
    EXPECT_EQ(p->rcDest.left, 0);
    // The image is 2 x 1 inches and fitting enlarges it to the full page width: 210 / 25.4 x 75 is
    // about 620 pixels, counted from 0.
    EXPECT_EQ(p->rcDest.right, Pixels(210 / 25.4, 75));
    GlobalUnlock(made);
    // Freeing takes the address of a handle, and the one above is const, so a copy is passed.
    HGLOBAL record = made;
    QIV_PRT_FREEPRT(&record);
    DestroyWindow(doc);
    QIV_MMS_FREEIMG(image);
}
