// The callers that load the display manager at run time: QFORMAT's Open dialog draws a file's preview through
// it, and the JPEG codec's result dialog shows the written file in its viewer.
#include "dos_path.h"
#include "images.h"
#include "private_home.h"
#include "qformat.h"
#include "qivjpeg.h"
#include "requests.h"
#include "screen.h"

#include <commdlg.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// Control identifiers for GetDlgItem; they must match the controls of the Open dialog (the first
// two) and of the JPEG result dialog.
constexpr int kPreviewCheck = 36;
constexpr int kPreviewFrame = 34;
constexpr int kJpegView = 294;

// Packs a colour as 0xRRGGBB, each part masked to a byte so that it wraps instead of spilling into
// its neighbour. Red wraps every 64 columns and green from y = 86. Photo(81, 61) has red 324 &
// 0xFF = 68, green 255 - 183 = 72 and blue 308 & 0xFF = 52, so 0x444834.
std::uint32_t Photo(int x, int y)
{
    return static_cast<std::uint32_t>((x * 4 & 0xFF) << 16 | ((255 - y * 3) & 0xFF) << 8 | ((x * y / 16) & 0xFF));
}

std::filesystem::path Scratch()
{
    auto dir = pictorix_test::PrivateHome() / "dspms-callers";
    std::filesystem::create_directories(dir);
    return dir;
}

using pictorix_test::DosPath;

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

// The preview of a TIFF that QFORMAT wrote appears in the Open dialog's frame, pixel for pixel.
TEST(OpenDialogPreview, DrawsTheFilesPreviewThroughTheManager)
{
    testscreen::Manager manager(24);
    const MHANDLE image = testimg::Make(96, 72, 24, Photo);
    std::string path = DosPath(Scratch() / "preview.tif");
    ASSERT_EQ(QIV_FMT_SAVEFILE(HWND{}, image, 0x0004, path.data()), 1);
    QIV_MMS_FREEIMG(image);
    FMTFILEINFO info{};
    info.lpszPath = path.data();
    ASSERT_EQ(QIV_FMT_READFILEINFO(&info), 1);
    ASSERT_TRUE(info.hPreviewHeader);
    // Both blocks stay locked until the dialog has returned, because measure reads the bits while
    // it is open.
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(info.hPreviewHeader));
    const auto* bits = static_cast<const BYTE*>(GlobalLock(info.hPreviewBits));
    ASSERT_EQ(header->biBitCount, 24);
    // DIB rows are padded to four bytes: a width of 47 needs 141 bytes and takes 144.
    const int w = header->biWidth, h = header->biHeight, pitch = (3 * w + 3) / 4 * 4;

    const HWND owner = testscreen::PlainWindow(0, 0, 100, 100);
    bool checkShown = false;
    // Stays -1 if measure never runs, so the check for 0 fails then too.
    int mismatches = -1;
    std::function<void()> measure = [&] {
        const HWND dialog = ui::TopWindow();
        ui::KeepShot("qformat-open-preview");
        RECT frame{};
        GetWindowRect(GetDlgItem(dialog, kPreviewFrame), &frame);
        // The picture starts at the top left of a 48 by 48 box centred in the frame, whatever w
        // and h are. A frame 60 wide with its left at 100 gives x0 = 106.
        const int x0 = frame.left + (frame.right - frame.left - 48) / 2;
        const int y0 = frame.top + (frame.bottom - frame.top - 48) / 2;
        const ui::Screen s = ui::Shot();
        mismatches = 0;
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k) {
                // The rows are stored bottom-up, so screen row 0 is row h - 1 in memory; each
                // pixel is blue, green, red.
                const BYTE* p = bits + std::size_t(h - 1 - j) * pitch + 3 * std::size_t(k);
                // The driver shows the colours through its gamma tables.
                PALETTEENTRY e{p[2], p[1], p[0], 0};
                QIV_DSP_GAMMAMAPPING(1, &e);
                mismatches +=
                    s.at(x0 + k, y0 + j) != static_cast<std::uint32_t>(e.peRed << 16 | e.peGreen << 8 | e.peBlue);
            }
        // Cancels the dialog, so that QIV_FMT_DLGOPENFILE returns false to the test.
        ui::Press("Esc");
    };
    // Queued before the dialog opens, since the call that opens it blocks until it closes. The
    // check box is read before a name is typed, which gives its initial state.
    ui::WhenIdle([&] {
        const HWND dialog = ui::TopWindow();
        checkShown = IsWindowVisible(GetDlgItem(dialog, kPreviewCheck)) &&
                     SendMessage(GetDlgItem(dialog, kPreviewCheck), BM_GETCHECK, 0, 0) == BST_CHECKED;
        // Typed into the name field and left, as a user does.
        SetFocus(GetDlgItem(dialog, edt1));
        SetDlgItemText(dialog, edt1, path.c_str());
        ui::Press("Tab");
        ui::WhenIdle(measure);
    });
    char out[128] = {};
    EXPECT_FALSE(QIV_FMT_DLGOPENFILE(owner, out));
    EXPECT_TRUE(checkShown);
    EXPECT_EQ(mismatches, 0) << "of " << w * h << " preview pixels";
    GlobalUnlock(info.hPreviewHeader);
    GlobalUnlock(info.hPreviewBits);
    GlobalFree(info.hPreviewHeader);
    GlobalFree(info.hPreviewBits);
    DestroyWindow(owner);
    win::testing::TakeMessageBoxes();
}

// View in the result dialog opens the written file in the manager's viewer, with the commands in its system
// menu; closing it returns to the result dialog.
TEST(JpegResultView, ShowsTheWrittenFileInTheViewer)
{
    testscreen::Manager manager(24);
    const MHANDLE image = testimg::Make(160, 120, 24, Photo);
    const HWND owner = testscreen::PlainWindow(0, 0, 640, 480);
    std::string output = DosPath(Scratch() / "start.bmp");
    // Gives the codec a 128-byte writable buffer. Resizing can move the string's storage, so
    // output.data() is taken only afterwards.
    output.resize(128);
    int step = 0;
    std::string viewerClass, viewerTitle;
    std::uint32_t centre = 0;
    POINT shownAt{};
    // Runs once for each window in turn: 1 names the output, 2 presses View, 3 samples the viewer
    // and closes it, 4 dismisses the result dialog.
    std::function<void()> act = [&] {
        const HWND top = ui::TopWindow();
        ++step;
        // The next step is queued before this one acts, because a click may open a modal window
        // and not return until that closes.
        if (step < 4)
            ui::WhenIdle(act);
        if (step == 1) {
            SetDlgItemText(top, edt1, "viewed");
            ui::Click(ui::FindChild(top, "OK"));
        } else if (step == 2) {
            ui::KeepShot("jpeg-result-before-view");
            ui::Click(GetDlgItem(top, kJpegView));
        } else if (step == 3) {
            viewerClass = ClassOf(top);
            viewerTitle = ui::WindowText(top);
            const HWND view = GetDlgItem(top, DSP_ID_VIEW);
            ui::Pump();
            ui::KeepShot("jpeg-viewer");
            const POINT screen = ui::ScreenPoint(view, {81, 61});
            centre = ui::Shot().at(screen.x, screen.y);
            shownAt = {81, 61};
            // Converts shownAt in place from a client point to an image point, so the comparison
            // below uses the source pixel shown there.
            SendMessage(view, WM_DSPVIEW, DSPV_CLIENTTOIMAGEPT, reinterpret_cast<LPARAM>(&shownAt));
            // Posted, not sent, so the viewer closes after this callback has returned.
            PostMessage(top, WM_CLOSE, 0, 0);
        } else {
            ui::Press("Enter");
        }
    };
    ui::WhenIdle(act);
    JPEGENCPARAM p = jpeg::testing::ImageRequest(JPEGMODE_DIALOG, JPEGMETHOD_SEQUENTIAL, image, owner, output.data());
    p.bQTable = JPEGQT_LEVEL;
    p.bLevel = 10;
    EXPECT_EQ(LOBYTE(QIV_JPEG_ENCODING(&p)), JPEG_OK);
    EXPECT_EQ(step, 4);
    EXPECT_EQ(viewerClass, DSP_CLASS_VIEWER);
    EXPECT_NE(viewerTitle.find("viewed.jpg"), std::string::npos) << viewerTitle;
    EXPECT_NE(viewerTitle.find(" [x"), std::string::npos) << viewerTitle;
    // The decoded picture is shown: close to the source's colour at that point, through the driver's gamma.
    const std::uint32_t source = Photo(shownAt.x, shownAt.y);
    PALETTEENTRY e{static_cast<BYTE>(source >> 16), static_cast<BYTE>(source >> 8), static_cast<BYTE>(source), 0};
    QIV_DSP_GAMMAMAPPING(1, &e);
    // JPEG is lossy, hence the tolerance: an expected red of 68 accepts 44 to 92.
    EXPECT_NEAR(static_cast<int>(centre >> 16 & 0xFF), e.peRed, 24);
    EXPECT_NEAR(static_cast<int>(centre >> 8 & 0xFF), e.peGreen, 24);
    EXPECT_NEAR(static_cast<int>(centre & 0xFF), e.peBlue, 24);
    QIV_MMS_FREEIMG(image);
    DestroyWindow(owner);
}

} // namespace
