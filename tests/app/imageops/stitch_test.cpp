// The stitch searches on two overlapping crops of a scene of our own: the offset they find joins the crops
// back into the scene exactly, above and below, semi-automatically and automatically; flat or unlike pairs are
// refused with the reason.
#include "stitch_matching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace imageops;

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

TEST(Stitch, OverlappingCropsJoinBackIntoTheSceneAutomaticallyAndAroundAMarker)
{
    for (const Pair& pair : {Pair{false, 60}, Pair{false, 0}, Pair{true, 55}, Pair{true, 5}}) {
        SCOPED_TRACE(testing::Message() << (pair.gray ? "gray" : "rgb") << ", secondary top " << pair.secondaryTop);
        const int primaryTop = 30;
        const mms::OwnedImage primary = Crop(0, primaryTop, 600, 400, pair.gray);
        const mms::OwnedImage secondary = Crop(400, pair.secondaryTop, 500, 400, pair.gray);
        const POINT expected{400, pair.secondaryTop - primaryTop};

        const StitchOffset automatic = AutoStitchOffset(primary.get(), secondary.get(), {});
        ASSERT_EQ(automatic.error, StitchError::None);
        EXPECT_EQ(automatic.offset.x, expected.x);
        EXPECT_EQ(automatic.offset.y, expected.y);
        EXPECT_LE(automatic.score, 25);

        // A marker on the same detail in both images: (450, 210) of the scene.
        RECT marked{450, 210 - primaryTop, 498, 258 - primaryTop};
        const RECT other{50, 210 - pair.secondaryTop, 98, 258 - pair.secondaryTop};
        const StitchOffset semi = SemiAutoStitchOffset(primary.get(), marked, secondary.get(), other, {});
        ASSERT_EQ(semi.error, StitchError::None);
        EXPECT_EQ(semi.offset.x, expected.x);
        EXPECT_EQ(semi.offset.y, expected.y);
        EXPECT_EQ(marked.left, 426);
        EXPECT_EQ(marked.right, 522);

        // Joined at that offset, the crops are the scene over the rows both hold.
        const mms::OwnedImage joined(JoinStitchedImages(primary.get(), secondary.get(), automatic.offset, 0));
        ASSERT_TRUE(joined);
        IMGHEADER h{};
        QIV_MMS_GETIMGHEADER(joined.get(), &h);
        EXPECT_EQ(h.wWidth, 900);
        EXPECT_EQ(h.wHeight, 400 - std::abs(expected.y));
        EXPECT_TRUE(IsScene(joined.get(), 0, std::max(primaryTop, pair.secondaryTop), pair.gray));
    }
}

TEST(Stitch, StripsAndReductionFollowTheResolution)
{
    const RECT s = SecondaryStrip(600, 800, 150);
    EXPECT_EQ(s.right, 75);
    EXPECT_EQ(s.top, 200);
    EXPECT_EQ(s.bottom, 600);
    EXPECT_EQ(SecondaryStrip(600, 800, 0).right, 120);
    const RECT p = PrimaryStrip(2480, 3508, 300);
    EXPECT_EQ(p.left, 1880);
    EXPECT_EQ(p.top, 526);
    EXPECT_EQ(p.bottom, 2981);
    EXPECT_EQ(ReductionFactor(RECT{0, 0, 100, 100}), 2);
    EXPECT_EQ(ReductionFactor(RECT{0, 0, 1000, 1000}), 4);
    EXPECT_EQ(ReductionFactor(RECT{0, 0, 10, 10}), 1);
}

TEST(Stitch, FlatAndUnlikePairsAreRefused)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = 8;
    info.header.wFlags = IMGF_GRAY;
    info.header.wWidth = 300;
    info.header.wHeight = 200;
    const mms::OwnedImage flat = mms::OwnedImage::Create(info);
    mms::ForEachRow(flat.get(), mms::Access::Write, {.pollEscape = false},
                    [](std::span<BYTE> row, int) { std::fill(row.begin(), row.end(), 128); });
    EXPECT_EQ(AutoStitchOffset(flat.get(), flat.get(), {}).error, StitchError::TooFewFeatures);
    RECT marker{100, 50, 148, 98};
    EXPECT_EQ(SemiAutoStitchOffset(flat.get(), marker, flat.get(), RECT{0, 0, 48, 48}, {}).error,
              StitchError::TooFewFeatures);

    const mms::OwnedImage colour = Crop(0, 0, 300, 200, false);
    EXPECT_EQ(AutoStitchOffset(flat.get(), colour.get(), {}).error, StitchError::DepthsDiffer);
}

TEST(Stitch, FeatureTableKeepsTheStrongestApart)
{
    FeatureTable table;
    EXPECT_TRUE(table.Insert(500, 10, 10));
    EXPECT_FALSE(table.Insert(400, 12, 11)); // closer than 5 to a stronger point
    EXPECT_TRUE(table.Insert(600, 12, 11));  // stronger: taken beside it
    EXPECT_TRUE(table.Insert(450, 40, 40));
    EXPECT_EQ(table.first, 7);
    EXPECT_EQ(table.entries[7].strength, 450);
    EXPECT_EQ(table.entries[8].strength, 500);
    EXPECT_EQ(table.entries[9].strength, 600);
}
