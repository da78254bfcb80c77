// The stitch searches on two overlapping crops of a scene of our own: the offset they find joins the crops
// back into the scene exactly, above and below, semi-automatically and automatically; flat or unlike pairs are
// refused with the reason.
#include "scanner_device.h"
#include "stitch_matching.h"
#include "stitch_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace imageops;

using namespace stitchscene;

namespace {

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

namespace {

// A part of the scanner's built-in test page as a gray scan gives it, corners in hundredths of an inch.
mms::OwnedImage PageArea(int left, int top, int right, int bottom, int dpi)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = 8;
    info.header.wFlags = IMGF_GRAY;
    info.header.wWidth = WORD((right - left) * dpi / 100);
    info.header.wHeight = WORD((bottom - top) * dpi / 100);
    info.header.wXResolution = info.header.wYResolution = WORD(dpi);
    mms::OwnedImage image = mms::OwnedImage::Create(info);
    const int x0 = left * dpi / 100, y0 = top * dpi / 100;
    mms::ForEachRow(image.get(), mms::Access::Write, {.pollEscape = false}, [&](std::span<BYTE> row, int y) {
        for (int x = 0; x < int(row.size()); ++x) {
            uint8_t rgb[3];
            win::scanner::TestPagePixel((x0 + x) * win::scanner::kBedDpi / dpi, (y0 + y) * win::scanner::kBedDpi / dpi,
                                        rgb);
            row[x] = BYTE((rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100);
        }
    });
    return image;
}

} // namespace

// Two halves of the test page, scanned with an overlap that the automatic search covers (the primary's last two
// inches), are found where they lie: the page has detail all over, not only in its target of rings.
TEST(Stitch, HalvesOfTheScannersTestPageJoinAutomatically)
{
    struct Halves {
        int dpi, top, bottom, split, overlap; // hundredths of an inch
    };
    for (const Halves& h :
         {Halves{100, 0, 997, 200, 200}, Halves{120, 900, 1400, 350, 150}, Halves{200, 0, 600, 550, 200}}) {
        SCOPED_TRACE(testing::Message() << h.dpi << " dpi, second half from " << h.split);
        const mms::OwnedImage primary = PageArea(0, h.top, h.split + h.overlap, h.bottom, h.dpi);
        const mms::OwnedImage secondary = PageArea(h.split, h.top, 850, h.bottom, h.dpi);
        const StitchOffset found = AutoStitchOffset(primary.get(), secondary.get(), {});
        ASSERT_EQ(found.error, StitchError::None);
        EXPECT_EQ(found.offset.x, h.split * h.dpi / 100);
        EXPECT_EQ(found.offset.y, 0);
        EXPECT_LE(found.score, 25);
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
    EXPECT_TRUE(table.InsertFeature(500, 10, 10));
    EXPECT_FALSE(table.InsertFeature(400, 12, 11)); // closer than 5 to a stronger point
    EXPECT_TRUE(table.InsertFeature(600, 12, 11));  // stronger: taken beside it
    EXPECT_TRUE(table.InsertFeature(450, 40, 40));
    EXPECT_EQ(table.first, 7);
    EXPECT_EQ(table.entries[7].strength, 450);
    EXPECT_EQ(table.entries[8].strength, 500);
    EXPECT_EQ(table.entries[9].strength, 600);
}
