// Selection Fill with its pattern and palette pickers over real document images, and the colour selection
// dialog: its two colour models, what it writes back on OK and what Cancel leaves.
#include "desktop.h"
#include "dialog_driver.h"

#include "color_models.h"
#include "document_classes.h"
#include "docwindow.h"
#include "qivdlg.h"
#include "qivmms.h"

#include <commdlg.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace dlgtest;

namespace {

// A document window holding an image of the given depth and colour count.
struct Document {
    HWND window{};
    // Owned by this object: allocated in the constructor and freed in the destructor, after the
    // window that refers to it.
    MHANDLE image = 0;

    Document(WORD bits, WORD colours)
    {
        EXPECT_TRUE(testdoc::RegisterDocumentClasses("dlgTestDoc"));
        IMGINFOEXT info{};
        // The defaults go into the header first, so that the four fields set below are not
        // overwritten by them.
        QIV_MMS_SETDEFAULTEXT(&info.header);
        info.header.wWidth = 8;
        info.header.wHeight = 8;
        info.header.wBitsPixel = bits;
        info.header.wColorsUsed = colours;
        // The table is filled to 256 entries whatever the colour count. RGBQUAD lists blue first,
        // so entry i has blue i, green 255 - i and red i * 7 cut to a byte; entry 37 gets red 259
        // - 256 = 3.
        for (int i = 0; i < 256; ++i)
            info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};
        image = QIV_MMS_ALLOCIMGEXT(&info);
        window = CreateWindow("dlgTestDoc", "doc.bmp", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, HWND{}, HMENU{},
                              HINSTANCE{}, nullptr);
        // The tests hand the dialogs only the window, so this window long is the link from the
        // window to its image.
        SetWindowLong(window, DOCWL_IMAGE, static_cast<LONG>(image));
    }
    ~Document()
    {
        // The window goes first, so that it does not outlive the image whose handle it holds.
        DestroyWindow(window);
        QIV_MMS_FREEIMG(image);
    }
};

// Reads the expected bits straight from the bitmap resource of QIVDLG, so PatternBitsOf(4) takes
// resource 1044. GetModuleHandle does not load anything: the library must already be in the
// process. If the resource is not found, the check fails and the array stays zero.
std::array<BYTE, 128> PatternBitsOf(int n)
{
    std::array<BYTE, 128> bits{};
    const HMODULE module = GetModuleHandle("QIVDLG");
    const HRSRC found = FindResource(module, MAKEINTRESOURCE(1040 + n), RT_BITMAP);
    const HGLOBAL loaded = LoadResource(module, found);
    const auto* dib = static_cast<const BYTE*>(LockResource(loaded));
    EXPECT_NE(dib, nullptr);
    // A failed EXPECT does not leave the function, so the copy needs its own guard. A bitmap
    // resource has no file header: the bits follow the 40-byte info header and two 4-byte colour
    // entries.
    if (dib)
        std::memcpy(bits.data(), dib + 40 + 8, bits.size());
    FreeResource(loaded);
    return bits;
}

// Red, green and blue run to 255, hue is in degrees, and saturation and value are percentages.
TEST(ColorModels, ConvertBothWays)
{
    EXPECT_EQ(dlg::RgbToHsv({255, 0, 0}), (dlg::Triple{0, 100, 100}));
    EXPECT_EQ(dlg::HsvToRgb({0, 100, 100}), (dlg::Triple{255, 0, 0}));
    // Fractions are cut off, not rounded: 50 percent of 255 is 127.5 and gives 127, and half of
    // that is 63.75 and gives 63.
    EXPECT_EQ(dlg::HsvToRgb({120, 50, 50}), (dlg::Triple{63, 127, 63}));
    EXPECT_EQ(dlg::RgbToHsv({0, 0, 0}), (dlg::Triple{0, 0, 0}));
    // The hue works out as 240 - 60 * 128 / 255 = 209.88 and is expected as 210.
    EXPECT_EQ(dlg::RgbToHsv({0, 128, 255}), (dlg::Triple{210, 100, 100}));
    // With no saturation the hue of 300 has no effect, and the three channels get 40 percent of
    // 255, which is 102.
    EXPECT_EQ(dlg::HsvToRgb({300, 0, 40}), (dlg::Triple{102, 102, 102}));
}

// Follows one choice through two nested dialogs: the pattern picked in the inner one has to reach
// the caller's record and the stored settings when the outer one is closed with OK.
TEST(SelectionFill, PatternAlignedToSelectionReturnsTheBitmapBits)
{
    DLGENVI env{};
    // Called to put the library's settings back to their defaults, since earlier tests change
    // them. The returned bitmap belongs to the caller and is deleted at once.
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    Document doc(4, 16);
    FILLPARAM fill{};
    // The first lambda receives the open dialog and plays the user; the second makes the call that
    // opens it, and its return value becomes the result.
    const int result = Answer(
        [](HWND d) {
            SaveShot("selection_fill");
            // CB_SETCURSEL does not notify the parent window, so the CBN_SELCHANGE that a real
            // choice would cause is sent by hand.
            SendDlgItemMessage(d, 102, CB_SETCURSEL, 2, 0);
            Command(d, 102, CBN_SELCHANGE);
            Command(d, 106, BN_CLICKED); // a single click opens nothing
            // A double click opens Pattern; it picks pattern 4 (second column, middle row).
            Answer(
                [](HWND p) {
                    SaveShot("pattern");
                    RECT cell{};
                    GetWindowRect(GetDlgItem(p, 116), &cell);
                    // The click is sent to the dialog and not to the cell control, so the centre
                    // is taken in screen coordinates and then converted to the client area of the
                    // dialog.
                    POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
                    ScreenToClient(p, &centre);
                    SendMessage(p, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
                    Command(p, IDOK);
                },
                [&] {
                    Command(d, 106, BN_DOUBLECLICKED);
                    return 0;
                });
            Command(d, IDOK);
        },
        [&] { return DLG_SELECTION_FILL(doc.window, &fill); });
    EXPECT_EQ(result, FILL_PATTERN_SELECTION);
    EXPECT_EQ(fill.dwColor, 15u) << "the stored foreground 255 is taken modulo 16 colours";
    EXPECT_EQ(fill.dwBackColor, 0u);
    const std::array<BYTE, 128> expected = PatternBitsOf(4);
    EXPECT_EQ(std::memcmp(fill.abPattern, expected.data(), 128), 0);
    DLGENVI saved{};
    // SAVE_DIALOG copies out the settings the library now holds, which shows that OK stored the
    // choice as well as returning it.
    SAVE_DIALOG(&saved);
    EXPECT_EQ(saved.bFillKind, 2);
    EXPECT_EQ(saved.bFillPattern, 4);
    EXPECT_EQ(saved.bFillForeIndex, 15);
}

// A plain colour fill at 24 bits writes the colour and must leave the background colour and the
// pattern bytes as the caller had them.
TEST(SelectionFill, TrueColourKeepsTheRestOfTheRecord)
{
    DLGENVI env{};
    DeleteObject(SET_DEFAULT_ENVI(GetDesktopWindow(), &env));
    env.dwFillColor = 0x00336699;
    // Changes made to the local record count only once they are loaded, so this must come before
    // the dialog opens.
    DeleteObject(INITIALIZE_DIALOG(&env));
    Document doc(24, 0);
    FILLPARAM fill{};
    // The filler makes untouched bytes recognisable: a field that still reads 0xAB afterwards was
    // not written.
    std::memset(&fill, 0xAB, sizeof fill);
    const int result = Answer([](HWND d) { Command(d, IDOK); }, [&] { return DLG_SELECTION_FILL(doc.window, &fill); });
    EXPECT_EQ(result, FILL_COLOR);
    EXPECT_EQ(fill.dwColor, 0x00336699u);
    EXPECT_EQ(fill.dwBackColor, 0xABABABABu);
    EXPECT_EQ(fill.abPattern[0], 0xAB);
}

TEST(PalettePicker, ChoosesAnIndexAndIgnoresClicksOutsideTheGrid)
{
    std::array<RGBQUAD, 16> table{};
    for (int i = 0; i < 16; ++i)
        table[static_cast<std::size_t>(i)] = RGBQUAD{static_cast<BYTE>(i * 16), 0, 0, 0};
    DWORD colour = 0x12345603; // index 3 in the low byte
    ASSERT_TRUE(Answer(
        [](HWND d) {
            SaveShot("palette");
            char title[64] = {};
            GetWindowText(d, title, sizeof title);
            EXPECT_STREQ(title, "16-Color Palette");
            EXPECT_EQ(Text(d, 406), "3");
            // The message carries client coordinates of the dialog, and this point near its
            // top-left corner lies off the grid, so index 3 must stay.
            SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)); // outside
            EXPECT_EQ(Text(d, 406), "3");
            RECT grid{};
            GetWindowRect(GetDlgItem(d, 410), &grid);
            // Eight pixels in from the bottom-right corner falls into the last cell, index 15.
            POINT last{grid.right - 8, grid.bottom - 8};
            ScreenToClient(d, &last);
            SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(last.x, last.y));
            EXPECT_EQ(Text(d, 406), "15");
            // Entry 15 was built with blue 15 * 16 = 240 and no green or red.
            EXPECT_EQ(Text(d, 409), "240");
            Command(d, IDOK);
        },
        [&] { return DLG_COLSEL(Owner(), &colour, 16, table.data()); }));
    // The whole DWORD is replaced: the upper bytes 0x123456 that came in with the old value are
    // gone.
    EXPECT_EQ(colour, 15u);
}

TEST(ColorSelection, FieldsAreLimitedAndOkWritesTheColour)
{
    // The bytes are in the order blue, green, red, so the red field starts at 0x30 = 48 and fg[2]
    // is the one that changes.
    BYTE fg[4] = {0x10, 0x20, 0x30, 0}, bg[4] = {0, 0, 0, 0};
    const int changed = Answer(
        [](HWND d) {
            SaveShot("color_selection");
            EXPECT_EQ(Text(d, 200), "48");
            EXPECT_EQ(Text(d, 210), "32");
            TypeInto(d, 200, "300");
            EXPECT_EQ(Text(d, 200), "255");
            // H-S-V shows the same colour in its own model.
            SendDlgItemMessage(d, 400, CB_SETCURSEL, 1, 0);
            Command(d, 400, CBN_SELCHANGE);
            EXPECT_EQ(Text(d, 100), "Hue :");
            EXPECT_EQ(Text(d, 210), "93"); // (255 - 16) * 100 / 255 of (255, 32, 16)
            Command(d, IDOK);
        },
        [&] {
            return COLORSELECTFUNC(Owner(), 24, COLSEL_FOREGROUND, reinterpret_cast<LPARAM>(fg),
                                   reinterpret_cast<LPARAM>(bg), nullptr);
        });
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(fg[2], 255);
    // Looking at the colour in H-S-V must not pass it through that model's rounding: 93 percent
    // saturation turned back would give blue 255 * 7 / 100 = 17, not the 16 expected below.
    EXPECT_EQ(fg[1], 0x20);
    EXPECT_EQ(fg[0], 0x10);
    // The call asked for the foreground, so the background bytes stay as they were.
    EXPECT_EQ(bg[2], 0);
}

TEST(ColorSelection, OneEntryHidesTheOptionsAndCancelWritesNothing)
{
    RGBQUAD single{1, 2, 3, 0};
    EXPECT_EQ(Answer(
                  [](HWND d) {
                      EXPECT_FALSE(Visible(d, 410));
                      EXPECT_FALSE(Visible(d, 420));
                      Command(d, IDCANCEL);
                  },
                  [&] { return COLORSELECTFUNC(Owner(), 0, 0, 0, 0, &single); }),
              0);

    std::array<RGBQUAD, 256> palette{};
    for (int i = 0; i < 256; ++i)
        palette[static_cast<std::size_t>(i)] =
            RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    const std::array<RGBQUAD, 256> before = palette;
    // Three entries edited through the grid, then Cancel.
    const auto editThree = [](HWND d) {
        // This opens the options: the palette grid becomes usable and the button that opened it is
        // disabled.
        Command(d, 420);
        EXPECT_TRUE(Enabled(d, 410));
        EXPECT_FALSE(Enabled(d, 420));
        SaveShot("color_selection_options");
        for (int entry : {9, 17, 33}) {
            RECT grid{};
            GetWindowRect(GetDlgItem(d, 560), &grid);
            const int w = grid.right - grid.left, h = grid.bottom - grid.top;
            // The grid has 32 columns of 8 entries numbered downwards, so entry 9 is column 1, row
            // 1 and entry 33 is column 4, row 1. Adding w / 64 and h / 16 moves the point to the
            // middle of the cell. Multiplying before dividing keeps rounding errors from growing
            // across the grid.
            POINT p{grid.left + (entry / 8) * w / 32 + w / 64, grid.top + (entry % 8) * h / 8 + h / 16};
            ScreenToClient(d, &p);
            SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            TypeInto(d, 200, "200");
        }
    };
    EXPECT_EQ(Answer(
                  [&](HWND d) {
                      editThree(d);
                      Command(d, IDCANCEL);
                  },
                  [&] { return COLORSELECTFUNC(Owner(), 8, 5, 0, 1, palette.data()); }),
              0);
    // The entries were changed inside the dialog, so Cancel has to leave the caller's table equal
    // to the copy taken before.
    EXPECT_EQ(std::memcmp(palette.data(), before.data(), sizeof palette), 0);

    EXPECT_EQ(Answer(
                  [&](HWND d) {
                      editThree(d);
                      Command(d, IDOK);
                  },
                  [&] { return COLORSELECTFUNC(Owner(), 8, 5, 0, 1, palette.data()); }),
              1);
    for (int entry : {9, 17, 33})
        EXPECT_EQ(palette[static_cast<std::size_t>(entry)].rgbRed, 200) << entry;
    EXPECT_EQ(palette[5].rgbRed, 5) << "entry 5 was edited only until the first click";
    // Entry 10 lies directly below the edited entry 9 in the grid and must keep its own value.
    EXPECT_EQ(palette[10].rgbRed, 10);
}

TEST(ColorSelection, DrawsOnAPaletteScreen)
{
    // The screen mode is shared by the whole program, so the 24-bit mode is set again at the end
    // of the test.
    ui::UseScreen(800, 600, 8);
    BYTE fg[4] = {0x40, 0x80, 0xC0, 0}, bg[4] = {0, 0, 0, 0};
    Answer(
        [](HWND d) {
            SaveShot("color_selection_8bit");
            // The field shows the dithered cube: its top-right corner (green and blue at full) is near cyan.
            RECT field{};
            GetWindowRect(GetDlgItem(d, 500), &field);
            // The right edge of a window rectangle is exclusive, so the sample points are moved a
            // few pixels inwards to land in the field and not on its edge.
            POINT corner_at{field.right - 3, field.top + 2};
            ScreenToClient(d, &corner_at);
            POINT origin_at{field.left + 2, field.bottom - 3};
            ScreenToClient(d, &origin_at);
            const HDC dc = GetDC(d);
            const COLORREF corner = GetPixel(dc, corner_at.x, corner_at.y);
            const COLORREF origin = GetPixel(dc, origin_at.x, origin_at.y);
            ReleaseDC(d, dc);
            // The background was selected and its red is 0; the foreground's red of 0xC0 must not
            // show in the field.
            EXPECT_EQ(GetRValue(corner), 0);
            EXPECT_GE(GetGValue(corner), 204);
            EXPECT_GE(GetBValue(corner), 204);
            // The mask drops the top byte. A failed GetPixel returns CLR_INVALID, which would
            // still be 0xFFFFFF after masking and so could not pass as black.
            EXPECT_EQ(origin & 0xFFFFFF, 0u) << "no green, no blue, no red";
            Command(d, IDCANCEL);
        },
        [&] {
            return COLORSELECTFUNC(Owner(), 24, COLSEL_BACKGROUND, reinterpret_cast<LPARAM>(fg),
                                   reinterpret_cast<LPARAM>(bg), nullptr);
        });
    ui::UseScreen(1024, 768, 24);
}

TEST(SystemColorDialog, StartsFromTheColourAndWritesTheChoice)
{
    // Three bytes in the order blue, green, red, with no fourth byte: red 0x30 is shown as 48 and
    // typing 200 must change colour[2] alone.
    BYTE colour[3] = {0x10, 0x20, 0x30};
    EXPECT_TRUE(Answer(
        [](HWND d) {
            SaveShot("choose_color");
            EXPECT_EQ(Text(d, COLOR_RED), "48");
            TypeInto(d, COLOR_RED, "200");
            Command(d, IDOK);
        },
        [&] { return DLG_COLOR_SELECT(Owner(), colour); }));
    EXPECT_EQ(colour[2], 200);
    EXPECT_EQ(colour[1], 0x20);
    EXPECT_EQ(colour[0], 0x10);
}

TEST(ImageInfo, ShowsTheDocumentsImage)
{
    Document doc(8, 256);
    SetWindowWord(doc.window, DOCWW_FLAGS, DOCF_MODIFIED);
    EXPECT_EQ(Answer(
                  [](HWND d) {
                      SaveShot("image_information");
                      char title[64] = {};
                      GetWindowText(d, title, sizeof title);
                      EXPECT_STREQ(title, "Image Information");
                      // The window was created with the title doc.bmp, while the dialog is
                      // expected to show the name in capitals.
                      EXPECT_NE(dlgtest::FindText(d, "DOC.BMP"), HWND{});
                      Command(d, IDOK);
                  },
                  [&] { return DLG_IMAGE_INFO(doc.window); }),
              1);
}

} // namespace
