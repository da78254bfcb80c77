// The stitch window driven as a user drives it: the automatic and semi-automatic joins of two overlapping
// crops are accepted and come back as the scene; Cancel gives no result.
#include "../../dialogs/dialog_driver.h"
#include "stitch_window.h"

#include "qivmms_guards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace dlgtest;

namespace {

constexpr int kSceneWidth = 900;
constexpr int kSceneHeight = 460;

// Soft blobs of many sizes and colours over a gentle gradient: detail at every scale, no repeats.
const std::vector<BYTE>& Scene()
{
    static const std::vector<BYTE> scene = [] {
        std::vector<int> sum(std::size_t(kSceneWidth) * kSceneHeight * 3);
        for (int y = 0; y < kSceneHeight; ++y)
            for (int x = 0; x < kSceneWidth; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[(std::size_t(y) * kSceneWidth + x) * 3 + c] = 60 + (x + 2 * y + 40 * c) / 12;
        std::mt19937 random(11);
        for (int i = 0; i < 6000; ++i) {
            const int cx = int(random() % kSceneWidth), cy = int(random() % kSceneHeight);
            const int r = 2 + int(random() % 7);
            const int level[3] = {int(random() % 180) - 90, int(random() % 180) - 90, int(random() % 180) - 90};
            for (int y = std::max(0, cy - r); y <= std::min(kSceneHeight - 1, cy + r); ++y)
                for (int x = std::max(0, cx - r); x <= std::min(kSceneWidth - 1, cx + r); ++x) {
                    const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    if (d2 <= r * r)
                        for (int c = 0; c < 3; ++c)
                            sum[(std::size_t(y) * kSceneWidth + x) * 3 + c] += level[c] * (r * r - d2) / (r * r);
                }
        }
        std::vector<BYTE> bytes(sum.size());
        for (std::size_t i = 0; i < sum.size(); ++i)
            bytes[i] = BYTE(std::clamp(sum[i], 0, 255));
        return bytes;
    }();
    return scene;
}

BYTE SceneAt(int x, int y, int c, bool gray)
{
    const BYTE* p = &Scene()[(std::size_t(y) * kSceneWidth + x) * 3];
    return gray ? BYTE((p[0] * 3 + p[1] * 6 + p[2] + 5) / 10) : p[c];
}

// The part of the scene at (left, top) of the given size, as a gray or true-colour image.
mms::OwnedImage Crop(int left, int top, int width, int height, bool gray)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = gray ? 8 : 24;
    info.header.wFlags = gray ? IMGF_GRAY : 0;
    info.header.wWidth = WORD(width);
    info.header.wHeight = WORD(height);
    mms::OwnedImage image = mms::OwnedImage::Create(info);
    mms::ForEachRow(image.get(), mms::Access::Write, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < (gray ? 1 : 3); ++c)
                row[x * (gray ? 1 : 3) + c] = SceneAt(left + x, top + y, c, gray);
    });
    return image;
}

// True when the image holds the scene's part at (left, top).
::testing::AssertionResult IsScene(MHANDLE image, int left, int top, bool gray)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(image, &h);
    int wrong = 0;
    mms::ForEachRow(image, mms::Access::Read, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < h.wWidth; ++x)
            for (int c = 0; c < (gray ? 1 : 3); ++c)
                wrong += row[x * (gray ? 1 : 3) + c] != SceneAt(left + x, top + y, c, gray);
    });
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " bytes differ in " << h.wWidth << " x " << h.wHeight;
}

struct Pair {
    bool gray;
    int secondaryTop; // the secondary's top in the scene; the primary's is 30
};

} // namespace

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
    const MHANDLE none = static_cast<MHANDLE>(
        Answer([](HWND w) { SendMessage(w, WM_COMMAND, 130, 0); },
               [&] { return static_cast<int>(StitchImages(Owner(), "", primary.get(), secondary.get(), 0)); }));
    EXPECT_EQ(none, MMS_NOIMAGE);
}
