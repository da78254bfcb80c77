// The Open and Save As pickers over the common dialogs: the types offered for each image kind, the starting
// name and type, the compressions and the type code returned, names completed with the type's extension, the
// Photo CD options and the kept Open settings.
#include "dialog_driver.h"

#include "qformat.h"
#include "qivdlg.h"
#include "qivmms.h"

#include <commdlg.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dlgtest;

namespace {

// Control numbers hold only within one dialog: 101 is the compression list in Save As, but another
// list in the Photo CD options.
constexpr int kCompression = 101, kPreview = 29, kInfo = 33;

// Called at the start of a test so that it does not depend on choices made in an earlier one. The
// filled struct itself is not used.
void Defaults()
{
    DLGENVI env{};
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
}

// CB_GETLBTEXT takes no buffer size, so 128 bytes must be enough for the longest entry. A missing
// control reports a count of 0 and gives an empty vector.
std::vector<std::string> ListItems(HWND dialog, int id)
{
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[128] = {};
        SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// With nothing selected the index is CB_ERR, no text is copied and the result is an empty string.
std::string Selected(HWND dialog, int id)
{
    const LRESULT sel = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    char text[128] = {};
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
    return text;
}

void SelectType(HWND dialog, const std::string& description)
{
    // Index -1 starts the search at the top of the list. If the description is not offered, CB_ERR
    // goes on to CB_SETCURSEL, which clears the selection, so a wrong type shows up in the checks
    // that follow.
    const LRESULT at = SendDlgItemMessage(dialog, cmb1, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(description.c_str()));
    SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    // CB_SETCURSEL does not notify the dialog, so the change is announced by hand as a user's
    // click would do it.
    Command(dialog, cmb1, CBN_SELCHANGE);
}

TEST(SaveAs, OffersTheTypesOfTheImageKind)
{
    Defaults();
    struct Case {
        WORD kind;
        std::vector<std::string> types;
    };
    // GIF is offered for 256 greys and 16 colours but not for 24 bits; Clipboard for 16 colours
    // and 24 bits but not for greys. The vectors are compared whole, so the order of the entries
    // counts too.
    const Case cases[] = {
        {IMGKIND_GRAY256,
         {"TIFF File (*.tif)", "TARGA File (*.tga)", "Bitmap File (*.bmp)", "PCX File (*.pcx)", "GIF File (*.gif)",
          "JPEG File (*.jif;*.jpg)", "Sun RAS (*.ras)"}},
        {IMGKIND_RGB24,
         {"TIFF File (*.tif)", "TARGA File (*.tga)", "Bitmap File (*.bmp)", "PCX File (*.pcx)",
          "JPEG File (*.jif;*.jpg)", "Clipboard (*.clp)", "Sun RAS (*.ras)"}},
        {IMGKIND_INDEX16,
         {"TIFF File (*.tif)", "TARGA File (*.tga)", "Bitmap File (*.bmp)", "PCX File (*.pcx)", "GIF File (*.gif)",
          "Clipboard (*.clp)", "Sun RAS (*.ras)"}},
        {12, {"Clipboard (*.clp)", "Sun RAS (*.ras)"}},
    };
    for (const Case& c : cases) {
        char path[DLG_PATH_MAX] = {};
        SAVEASPARAM param{static_cast<WORD>(c.kind), 0, path};
        Answer(
            [&](HWND d) {
                EXPECT_EQ(ListItems(d, cmb1), c.types) << c.kind;
                Command(d, IDCANCEL);
            },
            [&] { return DLG_SAVEAS(Owner(), &param); });
    }
}

TEST(SaveAs, StartsFromTheTitleAndFallsBackToTheLastType)
{
    Defaults();
    struct Case {
        const char* title;
        const char* name;
        const char* type;
    };
    // The extension is read from the title in lower case, without the text after it, so "Photo.BMP
    // (1:1)" starts as "*.bmp". A point in a folder name does not count. For "pic.gif" the name
    // keeps the GIF wildcard although the type falls back.
    const Case cases[] = {
        {"Photo.BMP (1:1)", "*.bmp", "Bitmap File (*.bmp)"}, {"c:\\my.dir\\scan", "*.tif", "TIFF File (*.tif)"},
        {"x.jpg", "*.jpg", "JPEG File (*.jif;*.jpg)"}, // either wildcard of "*.jif;*.jpg"
        {"x.jif", "*.jif", "JPEG File (*.jif;*.jpg)"},       {"a.b.gif", "*.tif", "TIFF File (*.tif)"}, // two points
        {"pic.gif", "*.gif", "TIFF File (*.tif)"}, // no GIF for 24 bits: the last chosen type
    };
    for (const Case& c : cases) {
        // The dialog takes its starting name from the owner's caption, not from the path buffer,
        // which is filled with a word that must not show up.
        SetWindowText(Owner(), c.title);
        char path[DLG_PATH_MAX] = "ignored";
        SAVEASPARAM param{static_cast<WORD>(IMGKIND_RGB24), 0, path};
        Answer(
            [&](HWND d) {
                EXPECT_EQ(Text(d, edt1), c.name) << c.title;
                EXPECT_EQ(Selected(d, cmb1), c.type) << c.title;
                // Cancel must not store the type taken from the title: the cases after the BMP and
                // JPEG ones still expect TIFF as the last type.
                Command(d, IDCANCEL);
            },
            [&] { return DLG_SAVEAS(Owner(), &param); });
    }
    // All tests share one owner window, so its usual caption is put back.
    SetWindowText(Owner(), "photo.bmp");
}

TEST(SaveAs, CompletesTheNameAndReturnsTheTypeCode)
{
    Defaults();
    SetWindowText(Owner(), "untitled");
    struct Case {
        WORD kind;
        const char* type;
        int compression;
        WORD code;
        const char* extension;
        int compressions;
    };
    // The low byte of a code is the file type and the high byte the compression: 516 is 2 * 256 +
    // 4, TIFF with compression 2. The high byte is not the list index: for 16 colours, index 1 of
    // the TIFF list returns 1028, which is compression 4.
    const Case cases[] = {
        {IMGKIND_BW, "TIFF File (*.tif)", 2, 516, ".tif", 4},
        {IMGKIND_INDEX16, "TIFF File (*.tif)", 1, 1028, ".tif", 2},
        {IMGKIND_INDEX16, "GIF File (*.gif)", 0, 1026, ".gif", 1},
        {IMGKIND_RGB24, "TARGA File (*.tga)", 1, 261, ".tga", 2},
        {IMGKIND_RGB24, "JPEG File (*.jif;*.jpg)", 0, 6, ".jif", 1},
        {IMGKIND_RGB24, "Sun RAS (*.ras)", 0, 17, ".ras", 1},
        {IMGKIND_RGB24, "PCX File (*.pcx)", 0, 771, ".pcx", 1},
    };
    for (const Case& c : cases) {
        char path[DLG_PATH_MAX] = {};
        // The type code starts as 0xFFFF, a value no case expects, so the right code can only come
        // from the dialog.
        SAVEASPARAM param{c.kind, 0xFFFF, path};
        const int result = Answer(
            [&](HWND d) {
                // The type goes first because the list of compressions depends on it. A list with
                // a single entry is disabled.
                SelectType(d, c.type);
                if (c.code == 516)
                    SaveShot("save_as");
                EXPECT_EQ(static_cast<int>(SendDlgItemMessage(d, kCompression, CB_GETCOUNT, 0, 0)), c.compressions);
                EXPECT_EQ(Enabled(d, kCompression), c.compressions > 1);
                // No notification follows, so the choice must be read from the list itself.
                SendDlgItemMessage(d, kCompression, CB_SETCURSEL, static_cast<WPARAM>(c.compression), 0);
                // TypeInto moves the focus away, and by then the extension has to be in the field,
                // before OK is pressed. For JPEG it is the first of the two wildcards, ".jif".
                TypeInto(d, edt1, "C:\\TEMP\\pic");
                EXPECT_EQ(Text(d, edt1), std::string("C:\\TEMP\\pic") + c.extension);
                Command(d, IDOK);
            },
            [&] { return DLG_SAVEAS(Owner(), &param); });
        ASSERT_EQ(result, 1) << c.type;
        EXPECT_EQ(param.wFileType, c.code) << c.type;
        // Only the end of the name is looked for, so the form of the folder in the returned path
        // is left open.
        EXPECT_NE(std::string(path).find(std::string("pic") + c.extension), std::string::npos) << path;
    }
    // The last type chosen is remembered: Sun RAS was chosen before PCX, PCX is now the start.
    DLGENVI env{};
    SAVE_DIALOG(&env);
    EXPECT_EQ(env.bSaveType, 3);
    SetWindowText(Owner(), "photo.bmp");
}

TEST(OpenFile, KeepsTypeAndPreviewAndGivesThePhotoCdDefaults)
{
    Defaults();
    // The buffer starts with a word so that the check for an empty path shows that Cancel clears
    // it.
    char path[DLG_PATH_MAX] = "old";
    OPENFILEPARAM param{0, path, 0, 0};
    const int result = Answer(
        [](HWND d) {
            SaveShot("open");
            // With no file named yet, there is nothing to open or to look at.
            EXPECT_FALSE(Enabled(d, IDOK));
            EXPECT_FALSE(Enabled(d, kInfo));
            EXPECT_EQ(Selected(d, cmb1), "TIFF File (*.tif)");
            EXPECT_EQ(static_cast<int>(SendDlgItemMessage(d, cmb1, CB_GETCOUNT, 0, 0)), 15);
            // Entry 4 and the preview mark are set here and looked for in the saved settings at
            // the end. The dialog is cancelled, so they must be kept without OK.
            SendDlgItemMessage(d, cmb1, CB_SETCURSEL, 4, 0);
            Command(d, cmb1, CBN_SELCHANGE);
            CheckDlgButton(d, kPreview, 1);
            Command(d, kPreview, BN_CLICKED);
            // A typed name is looked at when the user leaves the field.
            TypeInto(d, edt1, "some.gif", true);
            EXPECT_FALSE(Enabled(d, kInfo));
            // Leaving the field is what switches Info on. The name alone is enough: no file of
            // that name is made here.
            SetFocus(GetDlgItem(d, IDCANCEL));
            EXPECT_TRUE(Enabled(d, IDOK));
            EXPECT_TRUE(Enabled(d, kInfo));
            // A wildcard is a filter and not a file, so Info goes off again.
            TypeInto(d, edt1, "*.gif");
            EXPECT_FALSE(Enabled(d, kInfo));
            Command(d, IDCANCEL);
        },
        [&] { return DLG_OPEN_FILE(Owner(), &param); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::string(path), "");
    // The Photo CD values are filled in on Cancel as well; both fields started at 0.
    EXPECT_EQ(param.wPcdResolution, 3);
    EXPECT_EQ(param.wPcdFormat, 3);
    DLGENVI env{};
    SAVE_DIALOG(&env);
    EXPECT_EQ(env.wOpenType, 4);
    EXPECT_EQ(env.bOpenPreview, 1);
}

TEST(OpenFile, InfoOnAMissingFileSaysSo)
{
    Defaults();
    char path[DLG_PATH_MAX] = {};
    OPENFILEPARAM param{0, path, 0, 0};
    Answer(
        [](HWND d) {
            // Taking the texts empties the record, so the check below sees only the box that Info
            // brings up.
            MessageBoxes();
            TypeInto(d, edt1, "Nowhere.bmp");
            Command(d, kInfo, BN_CLICKED);
            // The name is shown in lower case although it was typed with a capital, and the
            // wording is compared exactly.
            EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"'nowhere.bmp' doesn't not exist."});
            Command(d, IDCANCEL);
        },
        [&] { return DLG_OPEN_FILE(Owner(), &param); });
}

// A BMP written by the format library, looked at through Info: the File Information dialog shows its facts.
TEST(OpenFile, InfoShowsTheFileInformation)
{
    Defaults();
    IMGINFOEXT info{};
    // The defaults go in first, since setting them later would overwrite the size and depth given
    // below.
    QIV_MMS_SETDEFAULTEXT(&info.header);
    info.header.wWidth = 37;
    info.header.wHeight = 23;
    info.header.wBitsPixel = 24;
    info.header.wXResolution = info.header.wYResolution = 150;
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    char file[] = "C:\\TEMP\\facts.bmp";
    ASSERT_EQ(QIV_FMT_SAVEFILE(HWND{}, image, FMT_BMP, file), 1);
    // The file is on disk by now, so the image is released before any dialog opens.
    QIV_MMS_FREEIMG(image);
    char path[DLG_PATH_MAX] = {};
    OPENFILEPARAM param{0, path, 0, 0};
    // If Info opened no dialog, none of the inner checks would run and the test would pass without
    // them; the flag catches that.
    bool shown = false;
    Answer(
        [&](HWND d) {
            TypeInto(d, edt1, file);
            EXPECT_TRUE(Enabled(d, kInfo));
            // A second Answer can run inside the first because the outer script was moved out of
            // the shared slot before it was called. The click on Info returns only when the inner
            // dialog has closed, so that script must end with OK.
            Answer(
                [&](HWND info) {
                    shown = true;
                    SaveShot("file_information");
                    EXPECT_EQ(Text(info, 54), "Bitmap File (*.bmp)");
                    EXPECT_EQ(Text(info, 62), "Non-Compressed");
                    EXPECT_EQ(Text(info, 56), "37");
                    EXPECT_EQ(Text(info, 57), "23");
                    EXPECT_EQ(Text(info, 59), "RGB 24-bit");
                    // The resolution is compared with what the library reads from the file and not
                    // with 150, because a BMP stores pixels per metre and the conversion can
                    // round. The size is shown in whole units of 1024 bytes.
                    FMTFILEINFO direct{};
                    direct.lpszPath = file;
                    ASSERT_TRUE(QIV_FMT_READFILEINFO(&direct));
                    EXPECT_EQ(Text(info, 60), std::to_string(direct.wXResolution));
                    EXPECT_EQ(Text(info, 63), std::to_string(direct.dwFileSize / 1024));
                    EXPECT_EQ(Text(info, 64), "No");
                    Command(info, IDOK);
                },
                [&] {
                    Command(d, kInfo, BN_CLICKED);
                    return 0;
                });
            Command(d, IDCANCEL);
        },
        [&] { return DLG_OPEN_FILE(Owner(), &param); });
    EXPECT_TRUE(shown);
}

// A GIF that the format library writes carries a thumbnail: with Preview checked the Open dialog draws it in
// the preview area, and without it the area stays empty.
TEST(OpenFile, PreviewDrawsTheStoredThumbnail)
{
    Defaults();
    IMGINFOEXT info{};
    QIV_MMS_SETDEFAULTEXT(&info.header);
    info.header.wWidth = 64;
    info.header.wHeight = 64;
    info.header.wBitsPixel = 8;
    info.header.wColorsUsed = 256;
    for (int i = 0; i < 256; ++i)
        info.colors[i] = RGBQUAD{0, 0, 255, 0}; // every entry red
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    char file[] = "C:\\TEMP\\thumb.gif";
    // File type in the low byte, compression in the high byte, packed as in the codes that Save As
    // returns.
    ASSERT_EQ(QIV_FMT_SAVEFILE(HWND{}, image, static_cast<WORD>(FMT_GIF | (FMTC_LZW << 8)), file), 1);
    QIV_MMS_FREEIMG(image);
    // Makes sure that the file carries a thumbnail at all, so a later failure points at the
    // drawing. The two handles belong to the caller and are freed here.
    FMTFILEINFO stored{};
    stored.lpszPath = file;
    ASSERT_TRUE(QIV_FMT_READFILEINFO(&stored));
    ASSERT_TRUE(stored.hPreviewHeader != nullptr && stored.hPreviewBits != nullptr);
    GlobalFree(stored.hPreviewHeader);
    GlobalFree(stored.hPreviewBits);
    // Counts the pure red pixels in the area of control 34. Pending painting is finished first, or
    // the count would see the old picture. The control's corners come in screen coordinates and
    // are converted, because the device context belongs to the dialog.
    const auto redInPreview = [](HWND d) {
        RedrawWindow(d, nullptr, HRGN{}, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT area{};
        GetWindowRect(GetDlgItem(d, 34), &area);
        ScreenToClient(d, reinterpret_cast<POINT*>(&area.left));
        ScreenToClient(d, reinterpret_cast<POINT*>(&area.right));
        const HDC dc = GetDC(d);
        int red = 0;
        // A COLORREF holds red in its lowest byte, so red is 0x0000FF here, while in the RGBQUAD
        // above it is the third member.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                red += (GetPixel(dc, x, y) & 0xFFFFFF) == 0x0000FF;
        ReleaseDC(d, dc);
        return red;
    };
    char path[DLG_PATH_MAX] = {};
    OPENFILEPARAM param{0, path, 0, 0};
    Answer(
        [&](HWND d) {
            TypeInto(d, edt1, file);
            // Counted once with Preview off, so the red found later can only come from the
            // thumbnail.
            EXPECT_EQ(redInPreview(d), 0);
            CheckDlgButton(d, kPreview, 1);
            Command(d, kPreview, BN_CLICKED);
            SaveShot("open_preview");
            // The 64 by 64 image is kept as a 48 by 48 thumbnail, so exactly 2304 pixels are red.
            EXPECT_EQ(redInPreview(d), 48 * 48);
            Command(d, IDCANCEL);
        },
        [&] { return DLG_OPEN_FILE(Owner(), &param); });
}

// The Photo CD options chosen once hold for the rest of the run; Cancel keeps them.
TEST(PhotoCdOptions, AreKeptForTheRun)
{
    // The dialog template is a resource of the library, so its module is needed. GetModuleHandle
    // adds no reference, so there is nothing to release.
    const HMODULE library = GetModuleHandle("QIVDLG");
    const auto choose = [&](int resolution, int kind, int button) {
        return Answer(
            [=](HWND d) {
                SaveShot("photo_cd_options");
                EXPECT_EQ(SendDlgItemMessage(d, 100, CB_GETCOUNT, 0, 0), 5);
                SendDlgItemMessage(d, 100, CB_SETCURSEL, static_cast<WPARAM>(resolution), 0);
                SendDlgItemMessage(d, 101, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
                Command(d, button);
            },
            [&] { return DialogBox(library, MAKEINTRESOURCE(1028), Owner(), PCDOPTIONPROC); });
    };
    EXPECT_EQ(choose(4, 0, IDOK), 1);
    // Different entries are chosen before Cancel; if they were stored, the checks below would not
    // find the first choice.
    EXPECT_EQ(choose(0, 2, IDCANCEL), 0);
    char path[DLG_PATH_MAX] = {};
    OPENFILEPARAM param{0, path, 0, 0};
    // The Open dialog is cancelled too, yet it hands the options out: list index 4 comes back as
    // resolution 5, and index 0 of the second list as 24-bit RGB.
    Answer([](HWND d) { Command(d, IDCANCEL); }, [&] { return DLG_OPEN_FILE(Owner(), &param); });
    EXPECT_EQ(param.wPcdResolution, 5);
    EXPECT_EQ(param.wPcdFormat, PCDFMT_RGB24);
}

// Cancel must empty the path, which starts as "x" so that the change can be seen. Comparing the
// whole list shows that no other type is offered.
TEST(PaletteFiles, OfferPalFiles)
{
    char path[DLG_PALPATH_MAX] = "x";
    Answer(
        [](HWND d) {
            EXPECT_EQ(ListItems(d, cmb1), std::vector<std::string>{"Palette File Format (*.pal)"});
            Command(d, IDCANCEL);
        },
        [&] { return DLG_SAVE_PALFILE(Owner(), path); });
    EXPECT_EQ(std::string(path), "");
}

} // namespace
