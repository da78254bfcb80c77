// Regions against naive per-pixel rules: polygons in both fill modes, ellipses, combinations, and the clipping of
// contexts.
#include "canvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using gditest::Canvas;

namespace {

// A pixel is inside when its centre is: crossings of the row's centre line at or left of the centre, edges taken
// with their upper end and without their lower end. Worked in exact integers (doubled coordinates).
int Winding(const std::vector<POINT>& poly, int x, int y, bool evenOdd)
{
    int count = 0;
    // Doubling puts the centre of pixel (x, y) at (2x + 1, 2y + 1). These are odd while doubled
    // vertices are even, so a centre line never runs through a vertex.
    const long long yc = 2 * y + 1, xc = 2 * x + 1;
    for (size_t i = 0; i < poly.size(); ++i) {
        // The remainder joins the last point to the first, closing the polygon.
        POINT a = poly[i], b = poly[(i + 1) % poly.size()];
        // A horizontal edge never crosses a centre line, and leaving it out keeps b.y - a.y above
        // zero after the swap below.
        if (a.y == b.y)
            continue;
        // Taken before the swap, which puts the upper end first and so loses the edge's direction.
        const int dir = a.y < b.y ? 1 : -1;
        if (a.y > b.y)
            std::swap(a, b);
        // An edge from y = 2 to y = 5 counts for rows 2, 3 and 4, whose doubled centres 5, 7 and 9
        // lie in [4, 10). Edges that meet at a vertex therefore never count twice for a row they
        // pass through.
        if (yc < 2LL * a.y || yc >= 2LL * b.y)
            continue;
        // crossing (doubled): 2 a.x + (yc - 2 a.y) (b.x - a.x) / (b.y - a.y) <= xc
        const long long lhs = 2LL * a.x * (b.y - a.y) + (yc - 2LL * a.y) * (b.x - a.x);
        // Both sides are multiplied by the positive height, which avoids a division and its
        // rounding. For the edge (0, 0)-(4, 4) in row 1, the left side is 12: pixel 1 gives 3 * 4
        // = 12 and counts, pixel 0 gives 4 and does not.
        if (lhs <= xc * (b.y - a.y))
            count += evenOdd ? 1 : dir;
    }
    return count;
}

bool InPolygon(const std::vector<POINT>& poly, int x, int y, int mode)
{
    // In a square traced twice the same way, an inner pixel has two crossings: an even number, so
    // outside for ALTERNATE, but a winding of 2, so inside for WINDING.
    const int w = Winding(poly, x, y, mode == ALTERNATE);
    return mode == ALTERNATE ? (w & 1) != 0 : w != 0;
}

} // namespace

TEST(Regions, PolygonsFollowTheCentreRuleInBothFillModes)
{
    // A fixed seed gives the same polygons on every run, so a reported trial number can be found
    // again.
    std::mt19937 random(11);
    for (int trial = 0; trial < 60; ++trial) {
        std::vector<POINT> poly;
        // Three to eight corners, placed at random, so edges may cross and corners may coincide.
        const int n = 3 + static_cast<int>(random() % 6);
        poly.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            poly.push_back({static_cast<int>(random() % 40) - 5, static_cast<int>(random() % 30) - 5});
        for (int mode : {ALTERNATE, WINDING}) {
            HRGN r = CreatePolygonRgn(poly.data(), n, mode);
            ASSERT_TRUE(r);
            // The scan starts three pixels before the smallest possible coordinate, -5, and runs
            // past the largest, 34 and 24, so stray pixels outside the polygon are caught too.
            for (int y = -8; y < 30; ++y)
                for (int x = -8; x < 40; ++x)
                    ASSERT_EQ(PtInRegion(r, x, y) != 0, InPolygon(poly, x, y, mode))
                        << "trial " << trial << " mode " << mode << " at " << x << "," << y;
            DeleteObject(r);
        }
    }
}

TEST(Regions, CombinationsMatchPerPixelLogic)
{
    std::mt19937 random(5);
    // Each mode is paired with its rule for one pixel. The order of operands matters for RGN_DIFF,
    // which is a without b, and for RGN_COPY, which ignores b.
    const std::pair<int, std::function<bool(bool, bool)>> ops[] = {
        {RGN_AND, [](bool a, bool b) { return a && b; }}, {RGN_OR, [](bool a, bool b) { return a || b; }},
        {RGN_XOR, [](bool a, bool b) { return a != b; }}, {RGN_DIFF, [](bool a, bool b) { return a && !b; }},
        {RGN_COPY, [](bool a, bool) { return a; }},
    };
    for (int trial = 0; trial < 20; ++trial) {
        const int x = static_cast<int>(random() % 20), y = static_cast<int>(random() % 20);
        const int w = 5 + static_cast<int>(random() % 20), h = 5 + static_cast<int>(random() % 20);
        const POINT diamond[4] = {{x + w / 2, y}, {x + w, y + h / 2}, {x + w / 2, y + h}, {x, y + h / 2}};
        HRGN a = CreatePolygonRgn(diamond, 4, ALTERNATE);
        const POINT tri[3] = {{static_cast<int>(random() % 40), 0}, {40, static_cast<int>(random() % 40)}, {0, 39}};
        HRGN b = CreatePolygonRgn(tri, 3, ALTERNATE);
        // CombineRgn needs an existing region to write to; this empty one is overwritten by each
        // mode in turn.
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        for (const auto& [mode, rule] : ops) {
            const int kind = CombineRgn(d, a, b, mode);
            bool any = false;
            for (int py = -1; py < 42; ++py)
                for (int px = -1; px < 42; ++px) {
                    // The expected value is read from the two source regions themselves, so this
                    // checks the combining alone and not how polygons are filled.
                    const bool want = rule(PtInRegion(a, px, py) != 0, PtInRegion(b, px, py) != 0);
                    any |= want;
                    ASSERT_EQ(PtInRegion(d, px, py) != 0, want) << "mode " << mode << " at " << px << "," << py;
                }
            // The returned kind must say empty exactly when no scanned pixel was wanted.
            EXPECT_EQ(kind == NULLREGION, !any);
        }
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(d);
    }
    // The same pixels make equal regions however they were built.
    HRGN r1 = CreateRectRgn(0, 0, 10, 10), r2 = CreateRectRgn(0, 0, 10, 5), r3 = CreateRectRgn(0, 5, 10, 10);
    // The destination is also a source here, so the result must not disturb the operand while it
    // is read.
    CombineRgn(r2, r2, r3, RGN_OR);
    HRGN difference = CreateRectRgn(0, 0, 0, 0);
    // XOR keeps the pixels that differ, so an empty result means the regions are equal.
    EXPECT_EQ(CombineRgn(difference, r1, r2, RGN_XOR), NULLREGION);
    DeleteObject(difference);
    RECT box{};
    // The two halves must have merged into one rectangle, or the kind would be COMPLEXREGION.
    EXPECT_EQ(GetRgnBox(r2, &box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 10, 10}));
    EXPECT_EQ(OffsetRgn(r2, 3, -2), SIMPLEREGION);
    // The right edge moved from 10 to 13 and is exclusive: column 12 is the last one inside.
    EXPECT_TRUE(PtInRegion(r2, 12, -2));
    EXPECT_FALSE(PtInRegion(r2, 13, -2));
    for (HRGN r : {r1, r2, r3})
        DeleteObject(r);
}

// Clipping: a selected region, then narrowed and widened by rectangles, limits drawing exactly; SaveDC keeps it.
TEST(Regions, ClippingLimitsDrawingExactly)
{
    Canvas c(30, 20, 8);
    c.fill(0);
    const POINT octagon[8] = {{8, 2}, {19, 2}, {25, 7}, {25, 13}, {19, 18}, {8, 18}, {2, 13}, {2, 7}};
    HRGN clip = CreatePolygonRgn(octagon, 8, ALTERNATE);
    EXPECT_EQ(SelectClipRgn(c.dc(), clip), COMPLEXREGION);
    ExcludeClipRect(c.dc(), 10, 0, 14, 20);
    // Saved with the octagon and the excluded strip, but before the cut at row 8, so that
    // RestoreDC undoes only that cut.
    const int saved = SaveDC(c.dc());
    IntersectClipRect(c.dc(), 0, 0, 30, 8);
    // The whole canvas is painted, so the clip alone decides which pixels change.
    PatBlt(c.dc(), 0, 0, 30, 20, WHITENESS);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool want = PtInRegion(clip, x, y) && !(x >= 10 && x < 14) && y < 8;
            ASSERT_EQ(c.at(x, y) == 255, want) << x << "," << y;
        }
    RestoreDC(c.dc(), saved);
    c.fill(0);
    PatBlt(c.dc(), 0, 0, 30, 20, WHITENESS);
    RECT box{};
    EXPECT_EQ(GetClipBox(c.dc(), &box), COMPLEXREGION);
    // Row 12 lies below the cut at 8, so painting here shows the cut is gone, while column 11 in
    // the excluded strip stays bare.
    EXPECT_EQ(c.at(5, 12), 255u);
    EXPECT_EQ(c.at(11, 12), 0u);
    // The selected region was copied: changing it afterwards changes nothing.
    SetRectRgn(clip, 0, 0, 1, 1);
    c.fill(0);
    PatBlt(c.dc(), 0, 0, 30, 20, WHITENESS);
    EXPECT_EQ(c.at(5, 12), 255u);
    EXPECT_EQ(c.at(11, 12), 0u);
    // A null region takes the clip away entirely, the excluded strip included.
    SelectClipRgn(c.dc(), HRGN{});
    PatBlt(c.dc(), 0, 0, 30, 20, WHITENESS);
    EXPECT_EQ(c.at(11, 12), 255u);
    DeleteObject(clip);
}

// OffsetClipRgn moves the clip the context has; without one, drawing stays unclipped.
TEST(Regions, OffsettingMovesTheClip)
{
    Canvas c(30, 20, 8);
    c.fill(0);
    // With no clip there is nothing to move. Had this made one that starts at (4, 4), the
    // intersection below, which ends at row 4, would be empty and not SIMPLEREGION.
    EXPECT_EQ(OffsetClipRgn(c.dc(), 4, 4), SIMPLEREGION);
    EXPECT_EQ(IntersectClipRect(c.dc(), 0, 0, 5, 4), SIMPLEREGION);
    // Moves (0, 0)-(5, 4) to (10, 3)-(15, 7), the bounds checked in the loop.
    EXPECT_EQ(OffsetClipRgn(c.dc(), 10, 3), SIMPLEREGION);
    PatBlt(c.dc(), 0, 0, 30, 20, WHITENESS);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(c.at(x, y) == 255, x >= 10 && x < 15 && y >= 3 && y < 7) << x << "," << y;
    EXPECT_EQ(OffsetClipRgn(HDC{}, 1, 1), ERROR);
}

// Dead and wrong handles fail harmlessly.
TEST(Regions, DeadHandlesFail)
{
    HRGN r = CreateRectRgn(0, 0, 4, 4);
    ASSERT_TRUE(DeleteObject(r));
    // A second deletion must report failure instead of freeing the object again.
    EXPECT_FALSE(DeleteObject(r));
    EXPECT_FALSE(PtInRegion(r, 1, 1));
    RECT box{};
    EXPECT_EQ(GetRgnBox(r, &box), ERROR);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    // The handle is live but belongs to a pen, so its kind has to be checked as well as its
    // existence.
    EXPECT_FALSE(PtInRegion(HRGN(pen.value()), 0, 0));
    // Stock objects belong to the system, and the call is expected to refuse them.
    EXPECT_FALSE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    DeleteObject(pen);
}
