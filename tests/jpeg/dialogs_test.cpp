// The codec's dialogs driven as a user would: the band dialog of a progressive encode, the option dialog and
// the result dialog of a dialog-mode encode, and the file information. Each dialog is also saved as a picture.
#include <gtest/gtest.h>

#include <commdlg.h>
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include "desktop.h"
#include "dos_path.h"
#include "pictures.h"
#include "qivjpeg.h"
#include "qivmms_guards.h"
#include "requests.h"

#include <cstring>
#include <functional>

namespace jpeg::testing {
namespace {

using pictorix_test::DosPath;

// Drives the library's modal dialogs from inside their own message loops. An encode, decode or
// information call does not return while its dialog is open, so the tests queue a callback with
// ui::WhenIdle before the call; the callback finds the top window, reads or fills its controls and
// answers it. Where several dialogs follow each other, the callback queues itself again. What it
// saw is collected in local variables and checked after the call returns, together with the result
// code and the written files.
mms::OwnedImage Image(int width, int height)
{
    const Picture p = PhotoLike(width, height);
    IMGINFOEXT info{};
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    info.header.wBitsPixel = 24;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    // The returned object owns the image, so a test has to keep it alive until the encode that
    // uses its handle has returned.
    mms::OwnedImage image = mms::OwnedImage::Create(info);
    const RECT rc{0, 0, width, height};
    // The rows of the picture lie end to end without padding, so the row length passed is width x
    // 3: 192 bytes for a width of 64.
    QIV_MMS_WRITERECT1(image.get(), &rc, p.pixels.data(), MMS_FMT_STORED, 0, 0, static_cast<WORD>(width * 3));
    return image;
}

// Saves the screen for a person to look at.
void Keep(const std::string& name)
{
    // The shot takes the screen as it is now, so Keep has to run before the click or key that
    // closes the dialog.
    ui::SavePng(ui::Shot(), (ScratchDir() / (name + ".png")).string());
    ui::KeepShot(name);
}

std::string ItemText(HWND dialog, int id)
{
    // The buffer starts zeroed, so a control without text gives an empty string; text longer than
    // 259 characters is cut.
    char text[260] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Gives each test a visible owner window for the dialogs and removes the test hooks afterwards.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = CreateWindow("STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, HWND{}, HMENU{},
                             HINSTANCE{}, nullptr);
        // Lets the new window handle its pending messages before a test opens a dialog over it.
        ui::Pump();
    }
    void TearDown() override
    {
        DestroyWindow(owner);
        // Message box answerers capture a test's local variables by reference. They must not
        // outlive the test, even when an ASSERT ends it early.
        win::testing::ResetTestHooks();
    }
    HWND owner{};
};

TEST_F(Dialogs, ProgressiveBandsGoOnUntilTheUserStops)
{
    mms::OwnedImage image = Image(64, 48);
    const auto file = ScratchDir() / "bands.jpg";
    // The library takes a writable buffer for the name, hence a non-const string passed by data().
    std::string out = DosPath(file);
    std::vector<std::string> seen;
    // Yes after the first band, No after the second, then OK in the result dialog.
    std::function<void()> step = [&] {
        const HWND top = ui::TopWindow();
        // The number of captions seen so far also tells which dialog is open: 1 and 2 are the band
        // dialogs, 3 is the result.
        seen.push_back(ui::WindowText(top));
        const size_t n = seen.size();
        if (n == 1)
            Keep("jpeg-band-dialog");
        if (n == 3)
            Keep("jpeg-result-dialog");
        // The next step is queued before this dialog is answered, because the answer leads to the
        // next dialog, which would otherwise wait with nobody to answer it.
        if (n < 3)
            ui::WhenIdle(step);
        // No ends the series at the second dialog; the first and the last take Enter, the default
        // button.
        if (n == 2)
            ui::Click(ui::FindChild(top, "No"));
        else
            ui::Press("Enter");
    };
    ui::WhenIdle(step);
    // Silent mode does not suppress these dialogs: a progressive encode still asks after a band
    // and shows its result.
    JPEGENCPARAM p = ImageRequest(JPEGMODE_SILENT, JPEGMETHOD_PROGRESSIVE, image.get(), owner, out.data());
    // GHND gives movable, zeroed memory, so it has to be locked to get a pointer. The 32 bytes are
    // 16 pairs of first and last coefficient.
    const HGLOBAL bands = GlobalAlloc(GHND, 32);
    // The pairs are 0-0, 1-3, 4-7 and 8-11; the rest stay (0, 0). Stopping after two bands leaves
    // 4-7 and 8-11 unwritten.
    const BYTE defaults[32] = {0, 0, 1, 3, 4, 7, 8, 11};
    std::memcpy(GlobalLock(bands), defaults, 32);
    GlobalUnlock(bands);
    p.hBandTable = bands;
    // The result code is in the low byte of the return value, so the comparison masks the rest.
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    // The table still belongs to the caller after the encode, and the test frees it.
    GlobalFree(bands);
    EXPECT_EQ(seen, (std::vector<std::string>{"Qivaro JPEG Library", "Qivaro JPEG Library", "Qivaro JPEG Library"}));
    // Two bands were written: the summary reads coefficients 0 to 3 in 2 bands.
    const auto bytes = ReadBytes(file);
    // Guards the fixed positions read below; ASSERT ends the test before a short file is indexed
    // past its end.
    ASSERT_GT(bytes.size(), 27u);
    EXPECT_EQ(bytes[24], 0);
    EXPECT_EQ(bytes[25], 3);
    EXPECT_EQ(bytes[26], 2);
}

TEST_F(Dialogs, TheOptionDialogNamesTheFileAndTheResultFollows)
{
    mms::OwnedImage image = Image(80, 60);
    const auto file = ScratchDir() / "chosen.jpg";
    std::string initial = DosPath(ScratchDir() / "start.bmp");
    // Makes room for the longer name that may come back: the library writes the chosen path into
    // this same buffer.
    initial.resize(128);
    int step = 0;
    std::string optionCaption;
    std::function<void()> act = [&] {
        const HWND top = ui::TopWindow();
        ++step;
        if (step == 1) {
            // The caption is kept for a check after the call, because the window is gone by then.
            optionCaption = ui::WindowText(top);
            Keep("jpeg-sequential-options");
            ui::WhenIdle(act);
            // The name is typed without folder or extension. The file is expected as chosen.jpg in
            // the folder of the initial name, so the dialog has to supply both.
            SetDlgItemText(top, edt1, "chosen");
            ui::Click(ui::FindChild(top, "OK"));
        } else {
            Keep("jpeg-sequential-result");
            ui::Press("Enter");
        }
    };
    ui::WhenIdle(act);
    JPEGENCPARAM p = ImageRequest(JPEGMODE_DIALOG, JPEGMETHOD_SEQUENTIAL, image.get(), owner, initial.data());
    p.bQTable = JPEGQT_LEVEL;
    p.bLevel = 30;
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    EXPECT_EQ(optionCaption, "JPEG Sequential Compressing");
    // Exactly two dialogs opened, the options and the result; a third would have counted too.
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(std::filesystem::exists(file));
    // OK without touching the options must hand back the level and table choice it was given.
    EXPECT_EQ(p.bLevel, 30);
    EXPECT_EQ(p.bQTable, JPEGQT_LEVEL);
    // Reads the buffer up to its terminator, since the string itself keeps its length of 128.
    EXPECT_NE(std::string(p.lpszOutput).find("chosen.jpg"), std::string::npos) << p.lpszOutput;
}

// The editor empties the name before it asks: the dialogs then offer the type's pattern, never an extension alone,
// and OK on the pattern lists files instead of writing one named ".jpg".
TEST_F(Dialogs, WithoutANameTheDialogsStartWithThePattern)
{
    mms::OwnedImage image = Image(32, 24);
    const auto file = ScratchDir() / "untitled.jpg";
    // A file left by an earlier run would make the existence check below pass by itself.
    std::filesystem::remove(file);
    std::vector<std::string> fields, captions;
    int step = 0;
    std::function<void()> act = [&] {
        const HWND top = ui::TopWindow();
        captions.push_back(ui::WindowText(top));
        // The name field is read before the dialog is answered. The third entry comes from the
        // result dialog and matters only for the count.
        fields.push_back(ItemText(top, edt1));
        ++step;
        // Three dialogs are expected: the options twice, because OK on the pattern does not close
        // them, and then the result.
        if (step < 3)
            ui::WhenIdle(act);
        if (step == 1) {
            ui::Click(ui::FindChild(top, "OK"));
        } else if (step == 2) {
            // This time a full path without extension is given, which ends the option dialog and
            // lets the encode run.
            SetDlgItemText(top, edt1, DosPath(ScratchDir() / "untitled").c_str());
            ui::Click(ui::FindChild(top, "OK"));
        } else {
            ui::Press("Enter"); // the result dialog
        }
    };
    ui::WhenIdle(act);
    // An empty name in a buffer of 128 bytes, which also receives the chosen path.
    char name[128] = {};
    JPEGENCPARAM p = ImageRequest(JPEGMODE_DIALOG, JPEGMETHOD_SEQUENTIAL, image.get(), owner, name);
    p.bQTable = JPEGQT_LEVEL;
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], "*.jpg");
    EXPECT_EQ(captions[1], "JPEG Sequential Compressing") << "OK on the pattern keeps the dialog";
    EXPECT_EQ(fields[1], "*.jpg");
    EXPECT_TRUE(std::filesystem::exists(file));
    // "untitled.jpg" has 12 characters, so only the end of the path is compared and the folder
    // does not matter.
    EXPECT_EQ(std::string(name).substr(std::string(name).size() - 12), "untitled.jpg") << name;

    // The open dialog of a decode does the same.
    std::string openField;
    // One callback is enough here, as Cancel ends the call without a second dialog.
    ui::WhenIdle([&] {
        const HWND top = ui::TopWindow();
        openField = ItemText(top, edt1);
        ui::Click(ui::FindChild(top, "Cancel"));
    });
    char openName[128] = {};
    // No target is prepared: the call is cancelled before a file is read, and JPEG_CANCELLED tells
    // this apart from a failure.
    JPEGDECPARAM q{};
    q.bMode = JPEGMODE_DIALOG;
    q.bTarget = JPEGTGT_IMAGE;
    q.hwndOwner = owner;
    q.lpszFile = openName;
    EXPECT_EQ(LOBYTE(QIV_JPEG_DECODING(&q)), JPEG_CANCELLED);
    EXPECT_EQ(openField, "*.jpg");
}

TEST_F(Dialogs, FileInformationShowsTheHeader)
{
    mms::OwnedImage image = Image(40, 30);
    std::string out = DosPath(ScratchDir() / "info.jpg");
    // A silent sequential encode opens no dialog, so the callback is queued only after it and
    // meets the information dialog.
    JPEGENCPARAM p = ImageRequest(JPEGMODE_SILENT, JPEGMETHOD_SEQUENTIAL, image.get(), owner, out.data());
    ASSERT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    std::string type, spectral;
    ui::WhenIdle([&] {
        const HWND top = ui::TopWindow();
        char text[64] = {};
        // Control 300 shows the colour type and 305 the range of coefficients; both are copied out
        // while the dialog exists.
        GetDlgItemText(top, 300, text, sizeof text);
        type = text;
        GetDlgItemText(top, 305, text, sizeof text);
        spectral = text;
        Keep("jpeg-file-information");
        ui::Press("Enter");
    });
    JPEGINFOPARAM q{JPEGMODE_DIALOG, owner, nullptr, out.data()};
    EXPECT_EQ(LOBYTE(QIV_JPEG_INFO(&q)), JPEG_OK);
    EXPECT_EQ(type, "24-bit RGB True Color");
    // A sequential file carries all 64 coefficients in one range, so the dialog shows 0 to 63.
    EXPECT_EQ(spectral, "0 - 63");
}

TEST_F(Dialogs, QuantisationTableReplaceAndBandRules)
{
    // GetModuleHandle only finds a module that is already loaded. The dialog templates below come
    // from its resources, so the test cannot go on without it.
    const HINSTANCE library = GetModuleHandle("QIVJPEG.DLL");
    ASSERT_TRUE(library);
    std::vector<UINT> values;
    ui::WhenIdle([&] {
        const HWND top = ui::TopWindow();
        Keep("jpeg-quantisation-table");
        BOOL ok = FALSE;
        // Controls 101 to 164 hold the 64 table entries in order, so 108 is the eighth and 164 the
        // last.
        values.push_back(GetDlgItemInt(top, 101, &ok, FALSE)); // 16 of the standard table
        // Replace multiplies the entries by field 165 and adds field 166: 16 x 2 + 0 = 32.
        SetDlgItemText(top, 165, "2");
        SetDlgItemText(top, 166, "0");
        // SendMessage returns only after the dialog has handled the command, so the fields can be
        // read at once.
        SendMessage(top, WM_COMMAND, 237, 0); // Replace
        values.push_back(GetDlgItemInt(top, 101, &ok, FALSE));
        values.push_back(GetDlgItemInt(top, 108, &ok, FALSE)); // 61 x 2
        values.push_back(GetDlgItemInt(top, 164, &ok, FALSE)); // 99 x 2
        SetDlgItemText(top, 165, "1");
        // Adding -300 takes the first entry far below zero; it is expected to become 1, as a
        // quantiser step of 0 cannot divide.
        SetDlgItemText(top, 166, "-300");
        SendMessage(top, WM_COMMAND, 237, 0);
        values.push_back(GetDlgItemInt(top, 101, &ok, FALSE));
        ui::Click(ui::FindChild(top, "Cancel"));
    });
    EXPECT_EQ(DialogBox(library, MAKEINTRESOURCE(10503), owner, QUANTDLG), FALSE);
    EXPECT_EQ(values, (std::vector<UINT>{16, 32, 122, 198, 1}));

    // A band table whose third band overlaps the second is refused with its message, and the dialog stays.
    std::vector<std::string> boxes;
    // Answers message boxes in place of a user and records their text; without it the refused
    // table would leave a box waiting.
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        return IDOK;
    });
    ui::WhenIdle([&] {
        const HWND top = ui::TopWindow();
        Keep("jpeg-spectral-selection");
        SendMessage(top, WM_COMMAND, 243, 0); // Clear
        // The second band becomes 1-5 and the third 5-9, so coefficient 5 is in both.
        SetDlgItemInt(top, 252, 1, FALSE);
        SetDlgItemInt(top, 253, 5, FALSE);
        SetDlgItemInt(top, 254, 5, FALSE);
        SetDlgItemInt(top, 255, 9, FALSE);
        // OK is refused, so the dialog is still open and the Cancel that follows is what ends it,
        // with result 0.
        SendMessage(top, WM_COMMAND, IDOK, 0);
        ui::Click(ui::FindChild(top, "Cancel"));
    });
    EXPECT_EQ(DialogBox(library, MAKEINTRESOURCE(10504), owner, SPETRDLG), 0);
    // The answerer refers to the local boxes, so it is removed as soon as the dialog is done.
    win::testing::SetMessageBoxAnswerer(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Band 3 error; band range can not has intersection with others.");
}

// Chooses `names` in the group dialog's folder `folder` and presses OK; `before` runs just before OK.
void ChooseGroup(const std::string& folder, const std::vector<std::string>& names, const std::function<void()>& before)
{
    // Captures by value, because ChooseGroup has returned and its arguments may be gone when the
    // callback runs.
    ui::WhenIdle([=] {
        const HWND top = ui::TopWindow();
        // Without a folder the dialog lists the current one.
        SetDlgItemText(top, edt1, (folder.empty() ? std::string("*.*") : folder + "\\*.*").c_str());
        SendMessage(top, WM_COMMAND, IDOK, 0); // lists every file of the folder; OK waits for a choice
        // The second callback waits until the dialog has filled its list with the folder's files.
        ui::WhenIdle([=] {
            const HWND list = GetDlgItem(top, lst1);
            for (const std::string& name : names) {
                // The search starts at -1, before the first item, and so covers the whole list.
                // The names have to be there: a failed search gives -1, which LB_SETSEL takes as
                // every item.
                const auto item =
                    SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(name.c_str()));
                SendMessage(list, LB_SETSEL, TRUE, item);
            }
            // LB_SETSEL sends no notification to the parent, so the test sends the selection
            // change itself; the dialog enables its buttons on it.
            SendMessage(top, WM_COMMAND, lst1, MAKELPARAM(WORD(list), LBN_SELCHANGE));
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(top, IDOK))) << "a choice enables OK";
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(top, 351))) << "and Info";
            // Repaints at once, so the picture shows the selection and the enabled buttons.
            RedrawWindow(top, nullptr, {}, RDW_UPDATENOW | RDW_ALLCHILDREN);
            Keep("jpeg-group-open");
            // Runs as late as possible, so that a failure armed here falls on the compression and
            // not on the work of choosing.
            before();
            ui::Click(GetDlgItem(top, IDOK));
        });
    });
}

TEST_F(Dialogs, GroupCompressionWritesEachChosenFileAndStopsWhenAsked)
{
    const auto folder = ScratchDir() / "group";
    std::filesystem::create_directories(folder);
    WritePnm(folder / "photo.ppm", PhotoLike(48, 40));
    ASSERT_EQ(jpeg::testing::Run("convert " + (folder / "photo.ppm").string() +
                                 " -type TrueColor BMP3:" + (folder / "a.bmp").string()),
              0);
    ASSERT_EQ(jpeg::testing::Run("convert " + (folder / "photo.ppm").string() + " -compress None " +
                                 (folder / "b.tif").string()),
              0);
    ASSERT_EQ(
        jpeg::testing::Run("convert " + (folder / "photo.ppm").string() + " -colors 16 " + (folder / "c.gif").string()),
        0);
    // An existing b.jpg forces the overwrite question, and its three bytes are easy to tell from a
    // real result.
    WriteBytes(folder / "b.jpg", {'o', 'l', 'd'});
    std::vector<std::string> boxes;
    // Agrees to overwriting and acknowledges any other box with OK.
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        return box.text.find("overwrite") != std::string::npos ? IDYES : IDOK;
    });
    JPEGENCPARAM p{};
    p.bMode = JPEGMODE_SILENT;
    p.bMethod = JPEGMETHOD_SEQUENTIAL;
    p.hwndOwner = owner;
    p.bQTable = JPEGQT_LEVEL;
    p.bLevel = 40;
    p.bSampling = 0x11;
    std::string unused = DosPath(folder / "unused.jpg");
    p.lpszOutput = unused.data();
    const std::string dos = DosPath(folder);
    // Returns a file's bytes as a string, so that two states of the file can be compared directly.
    const auto contents = [&](const char* name) {
        const auto bytes = ReadBytes(folder / name);
        return std::string(bytes.begin(), bytes.end());
    };

    // All three: the indexed GIF is refused, the old b.jpg replaced, and both files read back as the photograph.
    ChooseGroup(dos, {"a.bmp", "b.tif", "c.gif"}, [] {});
    // A refused file does not make the whole group fail: the call still reports JPEG_OK.
    EXPECT_EQ(LOBYTE(QIV_JPEG_GROUPENCODING(&p)), JPEG_OK);
    // a.bmp needs no question, so the boxes are the overwrite of b.jpg and the refusal of c.gif,
    // in the order of the files.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find("b.jpg is existed, overwrite it ?"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("c.gif' is not Grayscale or 24-bit True Color"), std::string::npos) << boxes[1];
    EXPECT_FALSE(std::filesystem::exists(folder / "c.jpg"));
    for (const char* name : {"a.jpg", "b.jpg"}) {
        const std::string out = (folder / name).string(), ppm = out + ".ppm";
        // An independent decoder reads the files back, so an error shared by the library's own
        // encoder and decoder would not go unseen.
        ASSERT_EQ(jpeg::testing::Run(std::string("djpeg -pnm -outfile ").append(ppm).append(" ").append(out)), 0)
            << name;
        // The compression loses detail, so the mean difference from the original picture is
        // limited instead of asking for equality.
        EXPECT_LE(MeanDifference(ReadPnm(ppm), PhotoLike(48, 40)), 6.0) << name;
    }

    // No to overwriting a.jpg keeps it; a write that fails on b.tif keeps the old b.jpg, and No to going on ends
    // the loop before c.gif.
    const std::string keptA = contents("a.jpg"), keptB = contents("b.jpg");
    // The record still holds the two boxes of the first round, which would shift the indices
    // below.
    boxes.clear();
    int overwrites = 0;
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        // The first overwrite question is for a.jpg and gets No, the second is for b.jpg and gets
        // Yes.
        if (box.text.find("overwrite") != std::string::npos)
            return ++overwrites == 1 ? IDNO : IDYES;
        return box.text == "continue compressing?" ? IDNO : IDOK;
    });
    // Since a.jpg is declined and not written, the armed failure falls on the output for b.tif.
    ChooseGroup(dos, {"a.bmp", "b.tif", "c.gif"}, [] { win::testing::FailWrite(1); });
    EXPECT_EQ(LOBYTE(QIV_JPEG_GROUPENCODING(&p)), JPEG_OK);
    // Two overwrite questions, the write error and the question about going on; a box about c.gif
    // would make five.
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_NE(boxes[0].find("a.jpg is existed"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("b.jpg is existed"), std::string::npos) << boxes[1];
    EXPECT_EQ(boxes[2].rfind("Write file '", 0), 0u) << boxes[2];
    EXPECT_EQ(boxes[3], "continue compressing?");
    EXPECT_EQ(contents("a.jpg"), keptA);
    // The user agreed to replace b.jpg, yet it keeps its bytes: the old file may go only once the
    // new one is complete.
    EXPECT_EQ(contents("b.jpg"), keptB);
    EXPECT_FALSE(std::filesystem::exists(folder / "jpegv2x.tmp")) << "no temporary file is left";
}

// Folders and names may hold blanks, which the dialog also puts between the names it gives.
TEST_F(Dialogs, GroupCompressionTakesNamesWithBlanks)
{
    const auto folder = ScratchDir() / "group with blanks";
    std::filesystem::create_directories(folder);
    WritePnm(folder / "photo.ppm", PhotoLike(48, 40));
    // The single quotes keep the shell from splitting the folder and file names at their blanks.
    for (const char* name : {"my photo.bmp", "b.bmp", "c.bmp"})
        ASSERT_EQ(jpeg::testing::Run("convert '" + (folder / "photo.ppm").string() + "'" +
                                     " -type TrueColor 'BMP3:" + (folder / name).string() + "'"),
                  0);
    std::vector<std::string> boxes;
    // Any box is recorded and answered, so an unexpected one fails the check below instead of
    // blocking the test.
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord& box) {
        boxes.push_back(box.text);
        return IDYES;
    });
    std::string unused = DosPath(folder / "unused.jpg");
    JPEGENCPARAM p = ImageRequest(JPEGMODE_SILENT, JPEGMETHOD_SEQUENTIAL, 0, owner, unused.data());
    // The image handle is 0 because the pictures come from the chosen files.
    p.bSource = JPEGSRC_FILE;
    // A folder with blanks cannot be typed into a dialog that takes several names: it is made the current one.
    const BYTE drive = DosGetCurrentDrive();
    // The current drive and directory belong to the whole process, so both are saved here and put
    // back at the end.
    char before[260] = {};
    DosGetCurrentDirectory(0, before, sizeof before);
    // Drives are numbered from 0 for A, so Z is 25. The drive is changed first, and then the
    // directory on it.
    DosSetCurrentDrive('Z' - 'A');
    ASSERT_EQ(DosSetCurrentDirectory(DosPath(folder).c_str()), 0);
    // One name and several are both tried. Split at each blank, the second choice would give four
    // pieces, with "my" and "photo.bmp" apart.
    for (const std::vector<std::string>& chosen :
         {std::vector<std::string>{"my photo.bmp"}, std::vector<std::string>{"b.bmp", "my photo.bmp", "c.bmp"}}) {
        // Old results would bring up the overwrite question and let the existence check pass
        // without a new file.
        for (const char* name : {"my photo.jpg", "b.jpg", "c.jpg"})
            std::filesystem::remove(folder / name);
        ChooseGroup("", chosen, [] {});
        EXPECT_EQ(LOBYTE(QIV_JPEG_GROUPENCODING(&p)), JPEG_OK);
        EXPECT_EQ(boxes, std::vector<std::string>{}) << chosen.size();
        for (const std::string& name : chosen) {
            // Drops the last three characters and adds the new extension: "my photo.bmp" becomes
            // "my photo.jpg".
            const auto out = folder / (name.substr(0, name.size() - 3) + "jpg");
            EXPECT_TRUE(std::filesystem::exists(out)) << out;
        }
    }
    DosSetCurrentDrive(drive);
    // The saved path has no leading backslash, so one is added to make it start at the root of the
    // restored drive.
    DosSetCurrentDirectory((std::string("\\") + before).c_str());
}

} // namespace
} // namespace jpeg::testing
