// The modal viewer frames driven as a user drives them: the fitted zoom in the title, dragging a selection and
// copying it, the copy formats and Edit menu states, the system-menu variant, and a quit from outside.
#include "images.h"
#include "screen.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Three different slopes tie a colour to its position, so a crop shifted by one pixel fails.
// Ramp(10, 20) is red 70, green 60, blue 50: 0x463C32.
std::uint32_t Ramp(int x, int y)
{
    return static_cast<std::uint32_t>((x * 7 & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x + 2 * y) & 0xFF));
}

// Sky, sun, hills and grass: smooth gradients and edges, like a photograph.
std::uint32_t Landscape(int x, int y)
{
    // The sun is a disc of radius 30 around (230, 60), as 30 squared is 900. It is tested first,
    // so it covers the sky behind it.
    const double dx = x - 230.0, dy = y - 60.0;
    int r, g, b;
    if (dx * dx + dy * dy < 900) {
        r = 255, g = 230, b = 120;
    } else if (y < 150 - 30 * std::sin(x / 40.0)) {
        // The horizon waves between rows 120 and 180, which keeps the sky's three channels within
        // a byte.
        r = 90 + y / 3, g = 150 + y / 3, b = 250 - y / 6;
    } else {
        // A shade from 0 to 22 that changes from pixel to pixel gives the ground a fine texture.
        const int shade = (x * 7 + y * 13) % 23;
        r = 40 + shade, g = 120 + y / 4 + shade, b = 30;
    }
    // The limit matters for tall pictures: at y = 600 green could reach 120 + 150 + 22 = 292 and
    // spill into the red byte.
    return static_cast<std::uint32_t>(std::min(r, 255) << 16 | std::min(g, 255) << 8 | std::min(b, 255));
}

std::string Title(HWND hwnd)
{
    char text[128] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

// The order of the members counts: the manager sets up the screen before the owner window is
// created on it. TearDown destroys the window while the manager still lives, since members are
// destroyed only afterwards.
struct ViewerFixture : ::testing::Test {
    testscreen::Manager manager{24};
    HWND owner = testscreen::PlainWindow(0, 0, 100, 100);

    void TearDown() override { DestroyWindow(owner); }

    // Runs the viewer; `during` sees the frame once its loop waits, and must close it.
    int Run(MHANDLE image, LPCSTR title, const std::function<void(HWND)>& during, bool systemMenu = false)
    {
        // Queued before the viewer is called, because that call is modal and returns only when the
        // frame has closed. The references captured here stay valid since Run waits in the call
        // below.
        ui::WhenIdle([&] {
            const HWND frame = ui::TopWindow();
            // A modal frame keeps its owner disabled while it is open; the tests check after Run
            // that it is enabled again.
            EXPECT_FALSE(IsWindowEnabled(owner));
            during(frame);
        });
        return systemMenu ? QIV_DSP_VIEWAIMAGE(owner, title, image) : QIV_DSP_VIEWER(owner, title, image);
    }
};

TEST_F(ViewerFixture, RefusesNoImageAndNoOwner)
{
    EXPECT_EQ(QIV_DSP_VIEWER(owner, "x", FailureResult(MMS_ERR_MHANDLE)), 0);
    // The image is real, so the refusal below can come only from the missing owner.
    const MHANDLE image = testimg::Make(10, 10, 24, Ramp);
    EXPECT_EQ(QIV_DSP_VIEWAIMAGE(HWND{}, "x", image), 0);
    EXPECT_EQ(QIV_DSP_MTFVIEWER(owner, "x", nullptr), 0);
    QIV_MMS_FREEIMG(image);
}

// The title carries the fitted zoom; an image larger than the screen opens reduced, and a reduction past 1:8
// opens at 1:16. A caller's title loses what follows its first "[".
TEST_F(ViewerFixture, TitleShowsTheFittedZoom)
{
    struct Case {
        int width, height;
        const char* title;
        std::string expected;
    };
    // On the 800 by 600 screen, 1500 pixels at 1/2 take 750 and fit. 7000 at 1/8 would take 875,
    // too wide, so the next step is 1/16 with 437. A title that begins with "[" has nothing in
    // front of it to keep, so it stays as given and gets no zoom.
    const Case cases[] = {{200, 100, nullptr, "View Image [x1]"},
                          {40, 30, "photo [old]", "photo [x8]"},
                          {1500, 300, "wide", "wide [1/2]"},
                          {7000, 200, "very wide", "very wide [1/16]"},
                          {100, 100, "[only", "[only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const MHANDLE image = testimg::Make(c.width, c.height, 24, Ramp);
        std::string seen;
        RECT rc{};
        EXPECT_EQ(Run(image, c.title,
                      [&](HWND frame) {
                          // Title and rectangle are read before the close is posted, since the
                          // frame no longer exists when Run returns.
                          seen = Title(frame);
                          GetWindowRect(frame, &rc);
                          PostMessage(frame, WM_CLOSE, 0, 0);
                      }),
                  1);
        EXPECT_EQ(seen, c.expected);
        // The frame must lie within the 800 by 600 screen that the fixture's manager sets up.
        EXPECT_GE(rc.left, 0);
        EXPECT_LE(rc.right, 800);
        EXPECT_LE(rc.bottom, 600);
        EXPECT_TRUE(IsWindowEnabled(owner));
        QIV_MMS_FREEIMG(image);
    }
}

// The handle still belongs to the clipboard after closing, so callers only read from it and never
// free it.
HANDLE ClipboardFormat(UINT format)
{
    OpenClipboard(HWND{});
    const HANDLE h = GetClipboardData(format);
    CloseClipboard();
    return h;
}

// Dragging in the view selects those image pixels, and Copy puts exactly them on the clipboard: bitmap, DIB
// and palette in that order.
TEST_F(ViewerFixture, DragAndCopyGiveTheCroppedPixels)
{
    const MHANDLE image = testimg::Make(300, 150, 24, Ramp);
    std::vector<UINT> formats;
    Run(image, "drag", [&](HWND frame) {
        const HWND view = GetDlgItem(frame, DSP_ID_VIEW);
        ASSERT_TRUE(view);
        // The drag is given in client coordinates. Only at zoom 1 and with no scrolling are they
        // also image coordinates, which the numbers below rely on.
        ASSERT_EQ(SendMessage(view, WM_DSPVIEW, DSPV_GETZOOM, 0), 1);
        ui::Drag(ui::ScreenPoint(view, {10, 20}), ui::ScreenPoint(view, {40, 35}));
        ui::Pump();
        DSPFRAMEINFO f{};
        SendMessage(frame, WM_DSPGETFRAME, 0, reinterpret_cast<LPARAM>(&f));
        // The selection is kept in image pixels with right and bottom exclusive, hence a copy of
        // 40 - 10 = 30 by 35 - 20 = 15.
        EXPECT_EQ(f.rcSelect.left, 10);
        EXPECT_EQ(f.rcSelect.top, 20);
        EXPECT_EQ(f.rcSelect.right, 40);
        EXPECT_EQ(f.rcSelect.bottom, 35);
        ui::Menu(frame, {"Edit", "Copy"});
        ui::Pump();
        OpenClipboard(HWND{});
        // Each call takes the previous format and gives the next, with 0 both starting and ending
        // the walk. The order is the one in which the formats were placed, and programs that paste
        // often take the first they know.
        for (UINT format = EnumClipboardFormats(0); format; format = EnumClipboardFormats(format))
            formats.push_back(format);
        CloseClipboard();
        PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(formats, (std::vector<UINT>{CF_BITMAP, CF_DIB, CF_PALETTE}));
    const HANDLE dib = ClipboardFormat(CF_DIB);
    ASSERT_TRUE(dib);
    // Turned back into an image, so that its pixels can be compared without caring for the DIB's
    // row order and padding.
    const MHANDLE copy = QIV_MMS_DIBTOMHANDLE(dib);
    ASSERT_TRUE(mms::IsHandle(copy));
    IMGHEADEREXT header{};
    QIV_MMS_GETIMGHEADEREXT(copy, &header);
    EXPECT_EQ(header.wWidth, 30);
    EXPECT_EQ(header.wHeight, 15);
    mms::LockedLines lines(copy, 0, 15, mms::Access::Read);
    for (int y = 0; y < lines.size(); ++y)
        for (int x = 0; x < 30; ++x) {
            // Image lines hold red first, unlike the blue-first rows of a DIB.
            const BYTE* p = lines[y].data() + 3 * std::size_t(x);
            // Pixel (0, 0) of the copy is the corner of the selection, (10, 20) in the image.
            ASSERT_EQ(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]), Ramp(10 + x, 20 + y));
        }
    // The lines must be given up before the image they point into is freed; their destructor would
    // run only at the end of the test.
    lines.unlock();
    QIV_MMS_FREEIMG(copy);
    QIV_MMS_FREEIMG(image);
}

// Gives the item's MF_ flags, found by command in the menu or in its submenus.
UINT State(HMENU menu, UINT id)
{
    return GetMenuState(menu, id, MF_BYCOMMAND);
}

// The Edit menu follows the selection, and one copy format always stays on.
TEST_F(ViewerFixture, EditMenuFollowsTheSelectionAndTheFormats)
{
    const MHANDLE image = testimg::Make(60, 40, 24, Ramp);
    Run(image, "menu", [&](HWND frame) {
        const HMENU menu = GetMenu(frame);
        const HMENU edit = GetSubMenu(menu, 0);
        // Windows sends this message when a popup is about to open. The menu is never opened here,
        // so the test sends it itself, again after each command, to have the states brought up to
        // date before reading them.
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELPARAM(0, 0));
        EXPECT_TRUE(State(edit, IDM_DSP_COPY) & MF_GRAYED);
        EXPECT_TRUE(State(edit, IDM_DSP_SELECTNONE) & MF_GRAYED);
        EXPECT_FALSE(State(edit, IDM_DSP_SELECTALL) & MF_GRAYED);
        // Both copy formats are on at the start.
        EXPECT_TRUE(State(edit, IDM_DSP_COPYDIB) & MF_CHECKED);
        EXPECT_TRUE(State(edit, IDM_DSP_COPYBITMAP) & MF_CHECKED);

        SendMessage(frame, WM_COMMAND, IDM_DSP_SELECTALL, 0);
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELPARAM(0, 0));
        EXPECT_FALSE(State(edit, IDM_DSP_COPY) & MF_GRAYED);
        EXPECT_TRUE(State(edit, IDM_DSP_SELECTALL) & MF_GRAYED);

        SendMessage(frame, WM_COMMAND, IDM_DSP_COPYDIB, 0);
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELPARAM(0, 0));
        EXPECT_FALSE(State(edit, IDM_DSP_COPYDIB) & MF_CHECKED);
        EXPECT_TRUE(State(edit, IDM_DSP_COPYBITMAP) & MF_CHECKED);
        // As the only format left, the bitmap item is checked and disabled at once.
        EXPECT_TRUE(State(edit, IDM_DSP_COPYBITMAP) & MF_DISABLED);
        // The last format cannot be switched off.
        SendMessage(frame, WM_COMMAND, IDM_DSP_COPYBITMAP, 0);
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELPARAM(0, 0));
        EXPECT_TRUE(State(edit, IDM_DSP_COPYBITMAP) & MF_CHECKED);
        // With the DIB format on again there are two, so the bitmap item must become available
        // once more.
        SendMessage(frame, WM_COMMAND, IDM_DSP_COPYDIB, 0);
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELPARAM(0, 0));
        EXPECT_TRUE(State(edit, IDM_DSP_COPYDIB) & MF_CHECKED);
        EXPECT_FALSE(State(edit, IDM_DSP_COPYBITMAP) & MF_DISABLED);

        SendMessage(frame, WM_COMMAND, IDM_DSP_SELECTNONE, 0);
        SendMessage(frame, WM_INITMENUPOPUP, edit.value(), MAKELPARAM(0, 0));
        EXPECT_TRUE(State(edit, IDM_DSP_COPY) & MF_GRAYED);
        // A zoom command is the base plus the zoom, with reductions negative: base - 2 is 1:2 and
        // base + 1 is 1:1.
        SendMessage(frame, WM_COMMAND, IDM_DSP_ZOOMBASE - 2, 0);
        EXPECT_EQ(Title(frame), "menu [1/2]");
        // No popup message is sent before this, so the command itself must have moved the check
        // mark.
        EXPECT_TRUE(State(menu, IDM_DSP_ZOOMBASE - 2) & MF_CHECKED);
        EXPECT_FALSE(State(menu, IDM_DSP_ZOOMBASE + 1) & MF_CHECKED);
        PostMessage(frame, WM_CLOSE, 0, 0);
    });
    QIV_MMS_FREEIMG(image);
}

// The system-menu variant offers the view commands there and no Edit commands; they work from there.
TEST_F(ViewerFixture, SystemMenuVariantCarriesTheViewCommands)
{
    const MHANDLE image = testimg::Make(60, 40, 24, Ramp);
    Run(
        image, "sys",
        [&](HWND frame) {
            EXPECT_FALSE(GetMenu(frame));
            // FALSE returns the menu the frame is using; TRUE would reset it to the standard one
            // and drop the added commands.
            const HMENU system = GetSystemMenu(frame, FALSE);
            // GetMenuState answers 0xFFFFFFFF for a command that is not in the menu, so these
            // three must exist and Copy must not.
            EXPECT_NE(GetMenuState(system, IDM_DSP_ZOOMBASE + 2, MF_BYCOMMAND), 0xFFFFFFFFu);
            EXPECT_NE(GetMenuState(system, IDM_DSP_FITINWINDOW, MF_BYCOMMAND), 0xFFFFFFFFu);
            EXPECT_NE(GetMenuState(system, IDM_DSP_BACKREDRAW, MF_BYCOMMAND), 0xFFFFFFFFu);
            EXPECT_EQ(GetMenuState(system, IDM_DSP_COPY, MF_BYCOMMAND), 0xFFFFFFFFu);
            // Choices from the system menu arrive as WM_SYSCOMMAND, not WM_COMMAND. Title and view
            // are both checked, as the frame has to update the two together.
            SendMessage(frame, WM_SYSCOMMAND, IDM_DSP_ZOOMBASE + 2, 0);
            EXPECT_EQ(Title(frame), "sys [x2]");
            EXPECT_EQ(SendMessage(GetDlgItem(frame, DSP_ID_VIEW), WM_DSPVIEW, DSPV_GETZOOM, 0), 2);
            SendMessage(frame, WM_SYSCOMMAND, IDM_DSP_BACKREDRAW, 0);
            EXPECT_TRUE(GetMenuState(system, IDM_DSP_BACKREDRAW, MF_BYCOMMAND) & MF_CHECKED);
            // The frame's check mark alone is not enough: the setting must also have reached the
            // view, which does the repainting.
            EXPECT_EQ(SendMessage(GetDlgItem(frame, DSP_ID_VIEW), WM_DSPVIEW, DSPV_GETPALREPAINT, 0), 1);
            PostMessage(frame, WM_CLOSE, 0, 0);
        },
        true);
    QIV_MMS_FREEIMG(image);
}

// Escape closes either viewer, also after a click in its picture, as Alt+F4 does.
TEST_F(ViewerFixture, EscapeClosesTheViewer)
{
    const MHANDLE image = testimg::Make(60, 40, 24, Ramp);
    for (const bool systemMenu : {false, true}) {
        SCOPED_TRACE(systemMenu ? "system menu" : "menu bar");
        HWND seenFrame{};
        Run(
            image, "esc",
            [&](HWND frame) {
                seenFrame = frame;
                ui::Click(GetDlgItem(frame, DSP_ID_VIEW));
                ui::Press("Esc");
                // The key takes effect only after this callback has gone back to the viewer's
                // loop, so the result is looked at on the next idle. The handle is captured by
                // value because the outer callback's parameter is gone by then.
                ui::WhenIdle([frame] {
                    EXPECT_FALSE(IsWindow(frame)) << "Escape closed the viewer";
                    // If Escape did nothing, the frame is closed here; otherwise the modal call
                    // would never return and the test would hang.
                    if (IsWindow(frame))
                        PostMessage(frame, WM_CLOSE, 0, 0);
                });
            },
            systemMenu);
        EXPECT_FALSE(IsWindow(seenFrame));
        EXPECT_TRUE(IsWindowEnabled(owner));
    }
    QIV_MMS_FREEIMG(image);
}

// A quit posted by someone else closes the viewer, enables its owner and stays for the program's own loop.
TEST_F(ViewerFixture, QuitFromOutsideClosesTheViewerAndIsPostedAgain)
{
    const MHANDLE image = testimg::Make(30, 30, 24, Ramp);
    HWND seenFrame{};
    EXPECT_EQ(Run(image, "quit",
                  [&](HWND frame) {
                      seenFrame = frame;
                      // The viewer's own loop takes this quit, so it must post it again with the
                      // same exit code, or the program's main loop would never end.
                      PostQuitMessage(7);
                  }),
              1);
    EXPECT_FALSE(IsWindow(seenFrame));
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg{};
    // Checks for the quit and also removes it, so that it does not end a message loop in a later
    // test.
    ASSERT_TRUE(PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7);
    QIV_MMS_FREEIMG(image);
}

TEST_F(ViewerFixture, MetafileViewerOpensItsPicture)
{
    const HDC recorder = CreateMetaFile(nullptr);
    Ellipse(recorder, 0, 0, 144, 72);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    // 144 by 72 units at 72 to the inch make a picture of 2 by 1 inches.
    DSPMTFINFO info{metafile, {0, 0, 144, 72}, 72};
    std::string title;
    RECT size{};
    ui::WhenIdle([&] {
        const HWND frame = ui::TopWindow();
        title = Title(frame);
        // The size has to be asked for while the frame is open, as its view goes with it.
        SendMessage(GetDlgItem(frame, DSP_ID_MTFVIEW), WM_DSPVIEW, DSPV_GETIMAGESIZE, reinterpret_cast<LPARAM>(&size));
        PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(QIV_DSP_MTFVIEWER(owner, nullptr, &info), 1);
    // Without a title the default one is used. Only its beginning is compared, so the test does
    // not depend on the fitted zoom.
    EXPECT_EQ(title.rfind("View Image [", 0), 0u) << title;
    const int dpi = GetDeviceCaps(GetDC(HWND{}), LOGPIXELSX);
    // 2 inches in screen pixels: at 96 dots per inch, 144 * 96 / 72 = 192.
    EXPECT_EQ(size.right - size.left, 144 * dpi / 72);
    DeleteMetaFile(metafile);
}

// A photograph in the viewer on every screen depth: what the viewer painted, frame, menu and view in bands,
// equals a full repaint of the screen; its image information is at hand.
TEST(ViewerLook, APhotographOnEachDepthPaintsLikeAFullRepaint)
{
    for (const int depth : {1, 4, 8, 24}) {
        SCOPED_TRACE(depth);
        // Made anew for each depth, and destroyed at the end of the round after the owner window,
        // so the next round can load another driver.
        testscreen::Manager manager(depth);
        const HWND owner = testscreen::PlainWindow(0, 0, 100, 100);
        const MHANDLE image = testimg::Make(320, 240, 24, Landscape);
        std::string why;
        bool same = false;
        std::string info;
        ui::WhenIdle([&] {
            const HWND frame = ui::TopWindow();
            // Paints still waiting are done first; otherwise the comparison would see an
            // unfinished screen.
            ui::Pump();
            same = ui::ScreenMatchesFullRepaint(&why);
            ui::KeepShot("viewer-photo-" + std::to_string(depth));
            if (depth == 24) {
                // Queued before the command is sent, because the information dialog is modal and
                // SendMessage returns only after Enter has closed it.
                ui::WhenIdle([&] {
                    ui::KeepShot("viewer-image-info");
                    info = Title(ui::TopWindow());
                    ui::Press("Enter");
                });
                SendMessage(frame, WM_COMMAND, IDM_DSP_IMAGEINFO, 0);
            }
            PostMessage(frame, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(QIV_DSP_VIEWER(owner, "landscape.tif", image), 1);
        EXPECT_TRUE(same) << why;
        if (depth == 24) {
            EXPECT_EQ(info, "Image Information");
        }
        QIV_MMS_FREEIMG(image);
        DestroyWindow(owner);
    }
}

// The metafile's information dialog names the frame's title and gives both sizes.
TEST_F(ViewerFixture, MetafileInformationGivesBothSizes)
{
    const HDC recorder = CreateMetaFile(nullptr);
    Rectangle(recorder, 0, 0, 720, 360);
    Ellipse(recorder, 100, 50, 600, 300);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    // 720 by 360 units at 360 to the inch, so again 2 by 1 inches.
    DSPMTFINFO info{metafile, {0, 0, 720, 360}, 360};
    std::string name, width, units;
    ui::WhenIdle([&] {
        const HWND frame = ui::TopWindow();
        // Three callbacks follow one another: the outer opens the dialog, this one reads it and
        // presses Enter, and the last closes the frame once the dialog is gone.
        ui::WhenIdle([&, frame] {
            const HWND dialog = ui::TopWindow();
            ui::KeepShot("viewer-metafile-info");
            char text[64] = {};
            GetDlgItemText(dialog, DSP_IDC_MTFNAME, text, sizeof text);
            name = text;
            GetDlgItemText(dialog, DSP_IDC_MTFXUNITS, text, sizeof text);
            units = text;
            GetDlgItemText(dialog, DSP_IDC_MTFWIDTH, text, sizeof text);
            width = text;
            ui::Press("Enter");
            // The frame is captured by value, since this may run after both enclosing callbacks
            // have returned.
            ui::WhenIdle([frame] { PostMessage(frame, WM_CLOSE, 0, 0); });
        });
        ui::KeepShot("viewer-metafile");
        // This viewer carries its commands in the system menu, hence WM_SYSCOMMAND. The call stays
        // inside the dialog until Enter is pressed.
        SendMessage(frame, WM_SYSCOMMAND, IDM_DSP_IMAGEINFO, 0);
    });
    EXPECT_EQ(QIV_DSP_VIEWAMTF(owner, "drawing.wmf", &info), 1);
    EXPECT_EQ(name.rfind("drawing.wmf", 0), 0u) << name;
    // The size in units is the raw extent of the bounds, while the width is in screen pixels: 720
    // / 360 inches times the dots per inch.
    EXPECT_EQ(units, "720");
    const int dpi = GetDeviceCaps(GetDC(HWND{}), LOGPIXELSX);
    EXPECT_EQ(width, std::to_string(2 * dpi));
    DeleteMetaFile(metafile);
}

// The marching outline steps on the frame's timer and leaves nothing behind when the selection goes.
TEST_F(ViewerFixture, SelectionOutlineMarchesAndLeavesNoStalePixels)
{
    const MHANDLE image = testimg::Make(200, 150, 24, Landscape);
    bool marched = false, clean = false;
    std::string why;
    Run(image, "march", [&](HWND frame) {
        const HWND view = GetDlgItem(frame, DSP_ID_VIEW);
        ui::Pump();
        // The picture without a selection, kept as the reference for the end of the test.
        const ui::Screen before = ui::Shot();
        SendMessage(frame, WM_COMMAND, IDM_DSP_SELECTALL, 0);
        SendMessage(frame, WM_ACTIVATE, WA_ACTIVE, 0);
        ui::Advance(60);
        ui::Pump();
        const ui::Screen first = ui::Shot();
        ui::Advance(60);
        ui::Pump();
        // Two differences are needed: the first shows that an outline appeared, the second that it
        // moved between two timer steps.
        marched = first != before && ui::Shot() != first;
        ui::KeepShot("viewer-selection");
        // A drag elsewhere replaces the selection; its rubber band is gone once the button is up.
        ui::Drag(ui::ScreenPoint(view, {20, 20}), ui::ScreenPoint(view, {60, 50}));
        ui::Pump();
        SendMessage(frame, WM_COMMAND, IDM_DSP_SELECTNONE, 0);
        ui::Pump();
        // A full repaint finds pixels left behind on the screen, and the comparison with the first
        // shot finds an outline that would be repainted too.
        clean = ui::ScreenMatchesFullRepaint(&why) && ui::Shot() == before;
        PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_TRUE(marched);
    EXPECT_TRUE(clean) << why;
    QIV_MMS_FREEIMG(image);
}

// Select All of a metafile whose bounds start away from 0, 0 covers those bounds, and Copy gives all of it.
TEST_F(ViewerFixture, SelectAllOfAMetafileCoversItsBounds)
{
    const HDC recorder = CreateMetaFile(nullptr);
    Rectangle(recorder, 100, 50, 300, 150);
    const HMETAFILE metafile = CloseMetaFile(recorder);
    const int dpi = GetDeviceCaps(GetDC(HWND{}), LOGPIXELSX);
    // With as many units to the inch as the screen has dots, one unit is one pixel, so the bounds
    // can be compared directly with the selection.
    DSPMTFINFO info{metafile, {100, 50, 300, 150}, static_cast<WORD>(dpi)};
    DSPFRAMEINFO f{};
    ui::WhenIdle([&] {
        const HWND frame = ui::TopWindow();
        SendMessage(frame, WM_COMMAND, IDM_DSP_SELECTALL, 0);
        SendMessage(frame, WM_DSPGETFRAME, 0, reinterpret_cast<LPARAM>(&f));
        // The copy must be made while the frame still holds its selection; the clipboard keeps the
        // result after the frame has closed.
        SendMessage(frame, WM_COMMAND, IDM_DSP_COPY, 0);
        PostMessage(frame, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(QIV_DSP_MTFVIEWER(owner, "offset.wmf", &info), 1);
    EXPECT_EQ(f.rcSelect.left, 100);
    EXPECT_EQ(f.rcSelect.top, 50);
    EXPECT_EQ(f.rcSelect.right, 300);
    EXPECT_EQ(f.rcSelect.bottom, 150);
    const HANDLE dib = ClipboardFormat(CF_DIB);
    ASSERT_TRUE(dib);
    // A CF_DIB block begins with its header. The block is unlocked afterwards but not freed, as
    // the clipboard owns it.
    const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    // The size of the bounds, 300 - 100 by 150 - 50. Measuring from the origin would give 300 by
    // 150.
    EXPECT_EQ(bi->biWidth, 200);
    EXPECT_EQ(bi->biHeight, 100);
    GlobalUnlock(dib);
    DeleteMetaFile(metafile);
}

} // namespace
