// QFORMAT's Save As dialog driven as a user would: the type follows the owner's title, a name typed without an
// extension gets the type's, and the chosen type code comes back.
#include <gtest/gtest.h>

#include <commdlg.h>
#include <windows.h>

#include <string>

#include "desktop.h"
#include "qformat.h"
#include "qivmms.h"

namespace {

// The callback has to be handed to ui::WhenIdle before the dialog opens, since QIV_FMT_DLGSAVEAS
// returns only after the dialog is closed.
TEST(SaveAsDialog, TakesTheTypeOfTheTitleAndCompletesTheName)
{
    const HWND owner = CreateWindow("STATIC", "scan.pcx", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                                    HMENU{}, HINSTANCE{}, nullptr);
    ASSERT_TRUE(owner);
    // The same variable carries the image kind in and the chosen type code out, which is why it is
    // checked against 0x0303 afterwards.
    WORD kind = IMGKIND_INDEX256;
    char out[128] = {};
    std::string initial;
    ui::WhenIdle([&] {
        const HWND dialog = ui::TopWindow();
        char text[128] = {};
        GetDlgItemText(dialog, edt1, text, sizeof text);
        initial = text;
        SetFocus(GetDlgItem(dialog, edt1));
        SetDlgItemText(dialog, edt1, "picture");
        ui::Press("Tab");
        ui::Press("Enter");
    });
    const BOOL chosen = QIV_FMT_DLGSAVEAS(owner, out, &kind);
    EXPECT_EQ(initial, "*.pcx");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(kind, 0x0303);
    const std::string path = out;
    EXPECT_EQ(path.substr(path.size() - 11), "picture.pcx");
    DestroyWindow(owner);
}

// A file the library wrote carries a preview: the File Information box that Info opens shows it in its frame.
TEST(OpenDialog, InformationShowsThePreview)
{
    IMGINFOEXT info{};
    QIV_MMS_SETDEFAULTEXT(&info.header);
    info.header.wWidth = info.header.wHeight = 64;
    info.header.wBitsPixel = 8;
    info.header.wColorsUsed = 256;
    // RGBQUAD lists blue first, so this is pure red. With every entry red, the picture is red
    // whatever indices its pixels hold.
    for (RGBQUAD& c : info.colors)
        c = RGBQUAD{0, 0, 255, 0};
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    char file[] = "C:\\TEMP\\preview.gif";
    ASSERT_EQ(QIV_FMT_SAVEFILE(HWND{}, image, static_cast<WORD>(FMT_GIF | (FMTC_LZW << 8)), file), 1);
    QIV_MMS_FREEIMG(image);
    const auto redIn = [](HWND d) {
        // Pending painting is forced through before the screen is captured, otherwise the frame
        // could be counted before its picture is drawn.
        RedrawWindow(d, nullptr, HRGN{}, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ui::Pump();
        RECT area{};
        GetWindowRect(GetDlgItem(d, 34), &area);
        const ui::Screen screen = ui::Shot();
        int red = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                red += (screen.at(x, y) >> 16) > 200 && ((screen.at(x, y) >> 8) & 0xFF) < 60;
        return red;
    };
    // Stays -1 when no information box opened, which tells that failure from a box with no red in
    // it (0).
    int inInfo = -1;
    ui::WhenIdle([&] {
        const HWND dialog = ui::TopWindow();
        SetFocus(GetDlgItem(dialog, edt1));
        SetDlgItemText(dialog, edt1, file);
        ui::Press("Tab");
        // Queued before command 33 is posted, because the box it opens needs this callback to
        // close it. The dialog is cancelled even when no box came up, so the test cannot wait
        // forever.
        ui::WhenIdle([&inInfo, &redIn, dialog] {
            const HWND box = ui::TopWindow();
            inInfo = box == dialog ? -1 : redIn(box);
            if (box != dialog)
                PostMessage(box, WM_COMMAND, IDOK, 0);
            PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        PostMessage(dialog, WM_COMMAND, 33, 0);
    });
    char out[128] = {};
    QIV_FMT_DLGOPENFILE(HWND{}, out);
    // The count covers the whole rectangle of control 34 and must be exactly 2304, so a missing or
    // a surplus red pixel fails.
    EXPECT_EQ(inInfo, 48 * 48);
}

} // namespace
