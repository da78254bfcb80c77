// The wand's and the fill tool's search against a naive flood fill and a naive scan, on a spiral, on noise of
// more than 50,000 runs, at 1, 8 and 24 bits, with and without a selection restricting it.
#include "color_search.h"
#include "run_list.h"
#include "tool_fixture.h"

#include "qivmms_guards.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

using namespace tooltest;

namespace {

// The pixels a list covers, as a W x H map; overlapping runs count as faults.
std::vector<int> Coverage(HGLOBAL list, int w, int h, int dx = 0, int dy = 0)
{
    std::vector<int> map(static_cast<std::size_t>(w) * h, 0);
    ForEachRun(list, [&](int x, int y, int cx) {
        for (int i = 0; i < cx; ++i) {
            const int px = x + i - dx, py = y - dy;
            if (px >= 0 && py >= 0 && px < w && py < h)
                ++map[static_cast<std::size_t>(py) * w + px];
        }
    });
    return map;
}

// The naive model: a 4-connected breadth-first fill (or every pixel) of the accepted set.
std::vector<int> Model(const std::vector<bool>& accepted, int w, int h, int sx, int sy, bool contiguous)
{
    std::vector<int> map(static_cast<std::size_t>(w) * h, 0);
    if (!contiguous) {
        for (std::size_t i = 0; i < map.size(); ++i)
            map[i] = accepted[i];
        return map;
    }
    if (!accepted[sy * w + sx])
        return map;
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    map[sy * w + sx] = 1;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k)
            if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h && accepted[ny[k] * w + nx[k]] &&
                !map[ny[k] * w + nx[k]]) {
                map[ny[k] * w + nx[k]] = 1;
                queue.push_back({nx[k], ny[k]});
            }
    }
    return map;
}

// A square spiral wall of value 1 on 0, one pixel wide with a one-pixel corridor.
DWORD Spiral(int x, int y, int n)
{
    const int d = std::min(std::min(x, y), std::min(n - 1 - x, n - 1 - y));
    const bool ring = d % 2 == 0;
    // Each ring is opened at one place, so that the corridor winds inward.
    const bool gap = ring && y == d + 1 && x == d && d > 0;
    return ring && !gap ? 1 : 0;
}

TEST(ColorSearch, ConnectedFillEqualsAFloodFillOnASpiral)
{
    const int n = 61;
    for (int bits : {1, 8, 24}) {
        const DWORD wall = bits == 24 ? 0xFF0000 : 1;
        mms::OwnedImage img(MakeImage(bits, n, n, [&](int x, int y) { return Spiral(x, y, n) ? wall : 0; }));
        // Seeds in the corridor and on the wall: the seed's own colour is searched for.
        for (const POINT seed : {POINT{1, 2}, POINT{n / 2, n / 2}, POINT{3, 30}, POINT{2, 2}}) {
            std::vector<bool> accepted(static_cast<std::size_t>(n) * n);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    accepted[y * n + x] = Spiral(x, y, n) == Spiral(seed.x, seed.y, n);
            ColorSearch s;
            s.image = img.get();
            s.x = seed.x;
            s.y = seed.y;
            const HGLOBAL list = SearchColorRange(s);
            const std::vector<int> got = Coverage(list, n, n), want = Model(accepted, n, n, seed.x, seed.y, true);
            for (int i = 0; i < n * n; ++i)
                ASSERT_EQ(got[i], want[i])
                    << bits << " bits from " << seed.x << "," << seed.y << " at " << i % n << "," << i / n;
            FreeRunList(list);
        }
    }
}

TEST(ColorSearch, NoiseOfManyRunsMatchesTheModelsWithTolerance)
{
    const int w = 480, h = 480;
    auto value = [](int x, int y) { return static_cast<DWORD>((x * 2654435761u ^ y * 2246822519u) >> 8) & 0xFFFFFF; };
    mms::OwnedImage img(MakeImage(24, w, h, value));
    const BYTE tol[3] = {90, 100, 255};
    const DWORD seedColour = value(200, 200);
    std::vector<bool> accepted(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const DWORD v = value(x, y);
            const int d[3] = {int(v >> 16) - int(seedColour >> 16), int((v >> 8) & 255) - int((seedColour >> 8) & 255),
                              int(v & 255) - int(seedColour & 255)};
            accepted[y * w + x] = std::abs(d[0]) <= tol[0] && std::abs(d[1]) <= tol[1] && std::abs(d[2]) <= tol[2];
        }
    for (bool contiguous : {false, true}) {
        ColorSearch s;
        s.image = img.get();
        s.x = 200;
        s.y = 200;
        s.contiguous = contiguous;
        std::copy(tol, tol + 3, s.tolerance);
        s.runDx = 7; // runs in document coordinates
        s.runDy = -3;
        const HGLOBAL list = SearchColorRange(s);
        ASSERT_TRUE(list);
        RECT bounds{};
        long runs = 0;
        RunListBounds(list, &bounds, &runs);
        if (!contiguous) {
            EXPECT_GT(runs, 50000);
        }
        EXPECT_EQ(Coverage(list, w, h, 7, -3), Model(accepted, w, h, 200, 200, contiguous)) << contiguous;
        FreeRunList(list);
    }
}

TEST(ColorSearch, IndexedImagesAcceptEveryIndexOfAnAcceptedColour)
{
    mms::OwnedImage img(MakeImage(8, 20, 10, [](int x, int) { return DWORD(x % 4); }));
    RGBQUAD colours[256]{};
    colours[0] = {10, 20, 30, 0};
    colours[1] = {99, 99, 99, 0};
    colours[2] = {10, 20, 30, 0}; // the same colour as entry 0
    colours[3] = {12, 20, 30, 0}; // within 2 of it in blue
    QIV_MMS_SETCOLTAB(img.get(), 0, 256, colours);
    for (const auto& [tol, expectedPerRow] : {std::pair{0, 10}, std::pair{2, 15}, std::pair{255, 20}}) {
        ColorSearch s;
        s.image = img.get();
        s.contiguous = false;
        s.tolerance[0] = s.tolerance[1] = s.tolerance[2] = static_cast<BYTE>(tol);
        const HGLOBAL list = SearchColorRange(s);
        const std::vector<int> map = Coverage(list, 20, 10);
        int count = 0;
        for (int v : map)
            count += v;
        EXPECT_EQ(count, expectedPerRow * 10) << "tolerance " << tol;
        RECT bounds{};
        long runs = 0;
        RunListBounds(list, &bounds, &runs);
        if (tol == 255) {
            EXPECT_EQ(runs, 10); // every colour: one run a line
        }
        FreeRunList(list);
    }
}

TEST(ColorSearch, ASelectionRestrictsTheSearch)
{
    Document doc(30, 20);
    doc.selectRect(RECT{5, 3, 25, 15});
    doc.selectRect(RECT{12, 0, 14, 20}, SEL_MODE_SUB); // cuts the rectangle in two
    mms::OwnedImage img(MakeImage(8, 30, 20, [](int, int) { return DWORD(4); }));
    ColorSearch s;
    s.image = img.get();
    s.x = 6;
    s.y = 5;
    s.hSel = doc.selection();
    const HGLOBAL list = SearchColorRange(s);
    const std::vector<int> map = Coverage(list, 30, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            ASSERT_EQ(map[y * 30 + x], x >= 5 && x < 12 && y >= 3 && y < 15 ? 1 : 0) << x << "," << y;
    FreeRunList(list);
}

// With the selection's masks in temporary files and no memory to read one back, the search fails once instead of
// taking the selected rows as unselected; with memory it finds the selected rows.
TEST(ColorSearch, ASelectionThatCannotBeReadFailsTheSearchOnce)
{
    mms::OwnedImage img(MakeImage(8, 30, 20, [](int, int) { return DWORD(4); }));
    // Little room: the selection's masks go to temporary files. Two bands far enough apart are a tile each.
    win::testing::LeaveMemoryRoom(0x50000);
    Document doc(30, 20);
    doc.selectWhere([](int, int y) { return y % 12 < 6; });
    win::testing::SetMemoryBudget(0);
    ColorSearch s;
    s.image = img.get();
    s.contiguous = false;
    s.hSel = doc.selection();
    for (const bool room : {false, true}) {
        SCOPED_TRACE(room);
        // The selection lets go of the mask it holds when its document is left.
        QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), doc.pane(), WM_MDIACTIVATE, 0, 0);
        QIV_SEL_QIVSELECTIONPROC(doc.hwnd(), doc.pane(), WM_MDIACTIVATE, 1, 0);
        win::testing::TakeMessageBoxes();
        win::testing::LeaveMemoryRoom(room ? 0x100000 : 0);
        const HGLOBAL list = SearchColorRange(s);
        win::testing::SetMemoryBudget(0);
        const std::size_t boxes = win::testing::TakeMessageBoxes().size();
        if (!room) {
            EXPECT_EQ(list, HGLOBAL{});
            EXPECT_EQ(boxes, 1u);
            continue;
        }
        EXPECT_EQ(boxes, 0u);
        const std::vector<int> map = Coverage(list, 30, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(map[y * 30 + x], y % 12 < 6 ? 1 : 0) << x << "," << y;
        FreeRunList(list);
    }
}

TEST(ColorSearch, StoppedOrOutsideSearchesGiveNothing)
{
    mms::OwnedImage img(MakeImage(24, 300, 300, [](int x, int y) { return DWORD((x ^ y) & 1) * 0xFFFFFF; }));
    ColorSearch s;
    s.image = img.get();
    s.contiguous = false;
    int calls = 0;
    s.progress = [&](int) { return ++calls < 3; };
    EXPECT_EQ(SearchColorRange(s), HGLOBAL{});
    EXPECT_GE(calls, 3);
    s.progress = nullptr;
    for (const POINT p : {POINT{-1, 0}, POINT{0, 300}, POINT{300, 5}}) {
        s.x = p.x;
        s.y = p.y;
        EXPECT_EQ(SearchColorRange(s), HGLOBAL{});
    }
}

} // namespace
