// The stitch window driven as a user drives it: the automatic and semi-automatic joins of two overlapping
// crops are accepted and come back as the scene; Cancel gives no result.
#include "../../dialogs/dialog_driver.h"
#include "stitch_scene.h"
#include "stitch_window.h"

#include "qivmms_guards.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace dlgtest;

using namespace stitchscene;

TEST(StitchWindow, AutoAndSemiAutoJoinsAreAcceptedAndCancelGivesNothing)
{
    const mms::OwnedImage primary = Crop(0, 30, 600, 400, false);
    const mms::OwnedImage secondary = Crop(400, 60, 500, 400, false);
    for (const WORD mode : {WORD{102}, WORD{101}}) {
        SCOPED_TRACE(mode);
        const MHANDLE result = static_cast<MHANDLE>(Answer(
            [mode](HWND w) {
                SendMessage(w, WM_COMMAND, mode, 0);
                if (mode == 101) {
                    // Mark the same detail in both views: (450, 210) of the scene, at zoom 1.
                    HWND views[2]{};
                    int n = 0;
                    for (HWND c = GetWindow(w, GW_CHILD); c && n < 2; c = GetWindow(c, GW_HWNDNEXT))
                        views[n++] = c;
                    const auto click = [](HWND v, int x, int y) {
                        SendMessage(v, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
                        SendMessage(v, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
                    };
                    RECT a{}, b{};
                    GetWindowRect(views[0], &a);
                    GetWindowRect(views[1], &b);
                    const HWND left = a.left <= b.left ? views[0] : views[1];
                    const HWND right = left == views[0] ? views[1] : views[0];
                    click(left, 474, 234 - 30);
                    click(right, 74, 234 - 60);
                }
                SendMessage(w, WM_COMMAND, 999, 0);
                RedrawWindow(w, nullptr, HRGN{}, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
                SaveShot(mode == 102 ? "stitch_auto" : "stitch_semiauto");
                SendMessage(w, WM_COMMAND, 131, 0);
            },
            [&] { return static_cast<int>(StitchImages(Owner(), "Merge Image", primary.get(), secondary.get(), 0)); }));
        ASSERT_TRUE(mms::IsHandle(result));
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(result, &h);
        EXPECT_EQ(h.wWidth, 900);
        EXPECT_EQ(h.wHeight, 370);
        EXPECT_TRUE(IsScene(result, 0, 60, false));
        QIV_MMS_FREEIMG(result);
    }
    const MHANDLE none = static_cast<MHANDLE>(Answer(
        [](HWND w) {
            // The window that has just appeared has the keyboard: its menu answers Alt without a click.
            EXPECT_TRUE(GetFocus() == w || IsChild(w, GetFocus()));
            SendMessage(w, WM_COMMAND, 130, 0);
        },
        [&] { return static_cast<int>(StitchImages(Owner(), "", primary.get(), secondary.get(), 0)); }));
    EXPECT_EQ(none, MMS_NOIMAGE);
}

TEST(StitchWindow, ZoomsFollowTheirIdsAndClosingWithAResultAcceptsIt)
{
    const mms::OwnedImage primary = Crop(0, 30, 600, 400, false);
    const mms::OwnedImage secondary = Crop(400, 60, 500, 400, false);
    const auto title = [](HWND w) {
        char text[100] = "";
        GetWindowText(w, text, sizeof text);
        const std::string t = text;
        return t.substr(t.find(" ["));
    };
    const MHANDLE result = static_cast<MHANDLE>(Answer(
        [&](HWND w) {
            SendMessage(w, WM_COMMAND, 218, 0);
            EXPECT_EQ(title(w), " [ 1/2]");
            SendMessage(w, WM_COMMAND, 219, 0); // no zoom has this id
            SendMessage(w, WM_COMMAND, 220, 0);
            EXPECT_EQ(title(w), " [ 1/2]");
            SendMessage(w, WM_COMMAND, 260, 0);
            EXPECT_EQ(title(w), " [ x1]");
            SendMessage(w, WM_COMMAND, 102, 0);
            SendMessage(w, WM_COMMAND, 999, 0);
            SendMessage(w, WM_CLOSE, 0, 0);
        },
        [&] { return static_cast<int>(StitchImages(Owner(), "", primary.get(), secondary.get(), 0)); }));
    ASSERT_TRUE(mms::IsHandle(result)) << "Alt+F4 with a result shown accepts it";
    EXPECT_TRUE(IsScene(result, 0, 60, false));
    QIV_MMS_FREEIMG(result);
}

// However the window is left, its state and views are gone with it.
TEST(StitchWindow, LeavingTheWindowLeavesNoBlockBehind)
{
    const mms::OwnedImage primary = Crop(0, 30, 200, 100, false);
    const mms::OwnedImage secondary = Crop(150, 40, 200, 100, false);
    for (const UINT how : {UINT{130}, UINT{131}, UINT{WM_CLOSE}}) {
        SCOPED_TRACE(how);
        const unsigned before = win::testing::CountKernelObjects().globalBlocks;
        const MHANDLE result = static_cast<MHANDLE>(Answer(
            [how](HWND w) {
                if (how == WM_CLOSE)
                    SendMessage(w, WM_CLOSE, 0, 0);
                else
                    SendMessage(w, WM_COMMAND, how, 0);
            },
            [&] { return static_cast<int>(StitchImages(Owner(), "", primary.get(), secondary.get(), 0)); }));
        EXPECT_EQ(result, MMS_NOIMAGE);
        EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before);
    }
}

// Semi-Auto lays the views out side by side; coming back to Manual puts them where the user had left them, so
// a Manual stitch after the trip joins the images as the placement showed before it.
TEST(StitchWindow, ReturningToManualRestoresThePlacementOfTheViews)
{
    const mms::OwnedImage primary = Crop(0, 30, 200, 100, false);
    const mms::OwnedImage secondary = Crop(150, 40, 200, 100, false);
    const auto place = [](HWND w, HWND view) {
        RECT rc{};
        GetWindowRect(view, &rc);
        MapWindowPoints({}, w, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    const auto stitch = [&](bool trip) {
        IMGHEADER h{};
        const MHANDLE result = static_cast<MHANDLE>(Answer(
            [&](HWND w) {
                const HWND view = GetWindow(w, GW_CHILD); // the secondary view lies on top
                const RECT laid = place(w, view);
                MoveWindow(view, 90, 30, laid.right - laid.left, laid.bottom - laid.top, TRUE); // as a drag does
                const RECT before = place(w, view);
                if (trip) {
                    SendMessage(w, WM_COMMAND, 101, 0);
                    EXPECT_NE(place(w, view).left, before.left) << "Semi-Auto puts the views side by side";
                    SendMessage(w, WM_COMMAND, 100, 0);
                }
                const RECT after = place(w, view);
                EXPECT_TRUE(EqualRect(&before, &after));
                SendMessage(w, WM_COMMAND, 999, 0);
                SendMessage(w, WM_COMMAND, 131, 0);
            },
            [&] { return static_cast<int>(StitchImages(Owner(), "", primary.get(), secondary.get(), 0)); }));
        if (mms::IsHandle(result)) {
            QIV_MMS_GETIMGHEADER(result, &h);
            QIV_MMS_FREEIMG(result);
        }
        return std::pair<int, int>(h.wWidth, h.wHeight);
    };
    const std::pair<int, int> direct = stitch(false);
    EXPECT_GT(direct.first, 200);
    EXPECT_EQ(stitch(true), direct);
}

// The floating second half is framed but has no bar of its own: its picture starts as close under its top edge
// as beside its left one, and it is still dragged by the picture.
TEST(StitchWindow, TheFloatingViewShowsItsPictureRightUnderItsFrame)
{
    const mms::OwnedImage primary = Crop(0, 30, 200, 100, false);
    const mms::OwnedImage secondary = Crop(150, 40, 200, 100, false);
    Answer(
        [](HWND w) {
            const HWND view = GetWindow(w, GW_CHILD); // the secondary view lies on top
            RECT frame{};
            GetWindowRect(view, &frame);
            POINT picture{0, 0};
            ClientToScreen(view, &picture);
            EXPECT_GT(picture.x - frame.left, 0) << "the view is framed";
            EXPECT_EQ(picture.y - frame.top, picture.x - frame.left);
            const POINT middle{picture.x + 20, picture.y + 20};
            EXPECT_EQ(SendMessage(view, WM_NCHITTEST, 0, MAKELPARAM(middle.x, middle.y)), HTCAPTION);
            SendMessage(w, WM_COMMAND, 130, 0);
        },
        [&] { return static_cast<int>(StitchImages(Owner(), "", primary.get(), secondary.get(), 0)); });
}
