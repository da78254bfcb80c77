// The driver's shared settings, the matrix of one drawing and the clipping of an image request.
#include "status.h"

#include <gtest/gtest.h>

namespace {

using namespace dsp;

TEST(DriverStatus, StatusNumbers)
{
    DriverStatus s;
    EXPECT_EQ(s.Get(1), 200);
    EXPECT_EQ(s.Get(10), 50);
    EXPECT_EQ(s.Get(11), 0);
    EXPECT_EQ(s.Get(5), 0);
    // Number 5 hands back the argument but keeps nothing, so the next Get still answers 0.
    EXPECT_EQ(s.Set(5, 7), 7);
    EXPECT_EQ(s.Get(5), 0);
    EXPECT_EQ(s.Set(1, 200), 200); // the current value: nothing rebuilt
    // Set answers with the value held before, here 200, and the next Get sees the new 100.
    EXPECT_EQ(s.Set(2, 100), 200);
    EXPECT_EQ(s.Get(2), 100);
    // At 100 the green table leaves 128 alone; red, still at 200, lifts it to 255 * sqrt(128 /
    // 255), about 180.7, held as 180.
    EXPECT_EQ(s.gammas().g[128], 128);
    EXPECT_EQ(s.gammas().r[128], 180);
    EXPECT_EQ(s.Set(10, 70), 50);
    EXPECT_EQ(s.threshold(), 70);
}

TEST(DriverStatus, CallersMatrixIsKeptWithoutChangingTheIndex)
{
    DriverStatus s;
    BYTE mine[64];
    for (int i = 0; i < 64; ++i)
        mine[i] = BYTE(63 - i);
    // Without this, entry 5 would be 63 - 5 = 58, so the 63 expected below can only come from the
    // clamp.
    mine[5] = 200; // out of range: clamped where used
    const Matrix& used = s.MatrixFor(mine);
    EXPECT_EQ(used[0], 63);
    EXPECT_EQ(used[5], 63);
    EXPECT_EQ(s.Get(11), 0);
    EXPECT_EQ(s.MatrixFor(nullptr), BuiltInMatrix(0));
    // Index 4 picks the matrix kept from the earlier call with mine: its entries 63 and 1 are 63 -
    // 63 = 0 and 63 - 1 = 62.
    s.Set(11, 4);
    EXPECT_EQ(s.MatrixFor(nullptr)[63], 0);
    EXPECT_EQ(s.MatrixFor(nullptr)[1], 62);
    s.Set(11, 9); // stored as given, drawn with the last matrix
    EXPECT_EQ(s.Get(11), 9);
    EXPECT_EQ(s.MatrixFor(nullptr)[1], 62);
    s.Set(11, 2);
    EXPECT_EQ(s.MatrixFor(nullptr), BuiltInMatrix(2));
}

// The bounds are in image pixels, right and bottom exclusive; cx and cy are in device pixels.
// Reducing by 4 from x = 5 with cx = 10 reaches 5 + 40 = 45, widened to 4..48, while cx stays 10.
// The widened edge may pass the image, as 12 does in the 10 x 10 case.
TEST(ImageClip, RequestsAreCutAndWidened)
{
    struct Case {
        int w, h, x, y, cx, cy, factor;
        bool enlarge, ok;
        ImageClip want;
    } cases[] = {
        {100, 50, 0, 0, 10, 10, 3, true, true, {0, 0, 4, 4, 12, 12}},    // four whole pixels
        {100, 50, 98, 0, 10, 10, 3, true, true, {98, 0, 100, 4, 6, 12}}, // cut at the right
        {100, 50, 90, 45, 20, 20, 1, false, true, {90, 45, 100, 50, 10, 5}},
        {100, 50, 5, 3, 10, 10, 4, false, true, {4, 0, 48, 44, 10, 10}}, // widened to the grid
        {10, 10, 9, 9, 5, 5, 4, false, true, {8, 8, 12, 12, 1, 1}},
        {100, 50, 100, 0, 10, 10, 1, false, false, {}},
        {100, 50, 0, 0, 0, 10, 1, false, false, {}},
        {100, 50, 0, 0, 30000, 30000, 30000, true, true, {0, 0, 1, 1, 30000, 30000}},
        {100, 50, 0, 0, 32767, 10, 30000, true, false, {}}, // two pixels of 30000 exceed a device picture
    };
    for (const Case& c : cases) {
        ImageClip got;
        const bool ok = ClipImage(c.w, c.h, c.x, c.y, c.cx, c.cy, c.factor, c.enlarge, got);
        ASSERT_EQ(ok, c.ok) << c.x << "," << c.y << " z" << c.factor;
        // For a refused request only the verdict counts; got is not compared.
        if (!ok)
            continue;
        EXPECT_EQ(got.left, c.want.left) << c.x << "," << c.y << " z" << c.factor;
        EXPECT_EQ(got.top, c.want.top) << c.x << "," << c.y << " z" << c.factor;
        EXPECT_EQ(got.right, c.want.right) << c.x << "," << c.y << " z" << c.factor;
        EXPECT_EQ(got.bottom, c.want.bottom) << c.x << "," << c.y << " z" << c.factor;
        EXPECT_EQ(got.cx, c.want.cx) << c.x << "," << c.y << " z" << c.factor;
        EXPECT_EQ(got.cy, c.want.cy) << c.x << "," << c.y << " z" << c.factor;
    }
}

} // namespace
