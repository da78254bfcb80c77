// Lines and filled shapes: the points of lines, inverting modes that touch each pixel once, shapes that keep
// their pixels wherever they lie and however they are clipped.
#include "canvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <set>

using gditest::Canvas;

namespace {

using Shape = std::function<void(HDC, int dx, int dy)>;

struct NamedShape {
    const char* name;
    Shape draw;
};

std::vector<NamedShape> Shapes()
{
    return {
        {"line",
         [](HDC dc, int dx, int dy) {
             MoveTo(dc, 3 + dx, 4 + dy);
             LineTo(dc, 40 + dx, 17 + dy);
         }},
        {"rectangle", [](HDC dc, int dx, int dy) { Rectangle(dc, 5 + dx, 6 + dy, 30 + dx, 22 + dy); }},
        {"round rectangle", [](HDC dc, int dx, int dy) { RoundRect(dc, 2 + dx, 3 + dy, 37 + dx, 29 + dy, 12, 9); }},
        {"ellipse", [](HDC dc, int dx, int dy) { Ellipse(dc, 4 + dx, 2 + dy, 39 + dx, 27 + dy); }},
        {"polygon",
         [](HDC dc, int dx, int dy) {
             const POINT p[] = {
                 {3 + dx, 3 + dy}, {40 + dx, 10 + dy}, {8 + dx, 28 + dy}, {30 + dx, 1 + dy}, {20 + dx, 30 + dy}};
             Polygon(dc, p, 5);
         }},
        {"self-crossing polyline",
         [](HDC dc, int dx, int dy) {
             const POINT p[] = {{2 + dx, 2 + dy}, {35 + dx, 25 + dy}, {35 + dx, 3 + dy}, {2 + dx, 26 + dy}};
             Polyline(dc, p, 4);
         }},
        {"pie",
         [](HDC dc, int dx, int dy) { Pie(dc, 2 + dx, 2 + dy, 38 + dx, 30 + dy, 40 + dx, 2 + dy, 2 + dx, 30 + dy); }},
        {"chord",
         [](HDC dc, int dx, int dy) { Chord(dc, 2 + dx, 2 + dy, 38 + dx, 30 + dy, 40 + dx, 16 + dy, 2 + dx, 2 + dy); }},
    };
}

struct Pen {
    int style;
    int width;
};

} // namespace

// With R2_NOT every pixel a shape covers is inverted exactly once: the pixels it changes are those it paints in
// R2_COPYPEN, and drawing it again restores the picture. At every depth, with thin, wide and dotted pens.
TEST(Shapes, InvertingModesTouchEachPixelOnce)
{
    for (int depth : {1, 4, 8, 24}) {
        for (const Pen pen : {Pen{PS_SOLID, 1}, Pen{PS_SOLID, 5}, Pen{PS_DOT, 1}, Pen{PS_DASHDOT, 1}}) {
            for (const NamedShape& shape : Shapes()) {
                SCOPED_TRACE(testing::Message()
                             << shape.name << " at depth " << depth << " pen " << pen.style << "/" << pen.width);
                Canvas copy(48, 36, depth), invert(48, 36, depth);
                for (Canvas* c : {&copy, &invert}) {
                    c->fill(0);
                    HPEN p = CreatePen(pen.style, pen.width, RGB(255, 255, 255));
                    SelectObject(c->dc(), p);
                    SelectObject(c->dc(), (HBRUSH)GetStockObject(WHITE_BRUSH));
                    SetBkColor(c->dc(), RGB(255, 255, 255));
                }
                shape.draw(copy.dc(), 0, 0);
                SetROP2(invert.dc(), R2_NOT);
                shape.draw(invert.dc(), 0, 0);
                const std::vector<std::uint32_t> a = copy.pixels(), b = invert.pixels();
                ASSERT_EQ(a, b);
                EXPECT_GT(copy.countNot(0), 0);
                shape.draw(invert.dc(), 0, 0);
                EXPECT_EQ(invert.countNot(0), 0);
                for (Canvas* c : {&copy, &invert})
                    DeleteObject(SelectObject(c->dc(), (HPEN)GetStockObject(BLACK_PEN)));
            }
        }
    }
}

// A shape moved by (dx, dy) covers the moved pixels, and a clipped shape covers the unclipped pixels inside the
// clip: what band-by-band drawing relies on.
TEST(Shapes, SamePixelsWhereverTheyLieAndHoweverClipped)
{
    std::mt19937 random(7);
    // A thin pen, a wide one, whose discs near the clip's edge reach into it, and a dotted one, whose dots go on
    // along the parts of the path that the clip leaves out.
    const struct {
        int style, width;
    } pens[] = {{PS_SOLID, 1}, {PS_SOLID, 7}, {PS_DOT, 1}};
    for (const auto& [style, width] : pens)
        for (const NamedShape& shape : Shapes()) {
            SCOPED_TRACE(std::string(shape.name) + ", pen style " + std::to_string(style) + ", width " +
                         std::to_string(width));
            const HPEN pen = CreatePen(style, width, RGB(255, 255, 255));
            Canvas base(48, 36, 8);
            base.fill(0);
            const HGDIOBJ old = SelectObject(base.dc(), pen);
            // The gaps between dots stay as they are, so that the dots show.
            SetBkMode(base.dc(), TRANSPARENT);
            shape.draw(base.dc(), 0, 0);
            SelectObject(base.dc(), old);
            const std::vector<std::uint32_t> reference = base.pixels();
            for (int trial = 0; trial < 6; ++trial) {
                const int dx = static_cast<int>(random() % 40) - 20, dy = static_cast<int>(random() % 40) - 20;
                Canvas moved(48 + 40, 36 + 40, 8);
                moved.fill(0);
                const HGDIOBJ before = SelectObject(moved.dc(), pen);
                SetBkMode(moved.dc(), TRANSPARENT);
                // Drawn at (dx, dy) from the canvas's (20, 20), clipped to a band.
                const int top = static_cast<int>(random() % 30), bottom = top + 3 + static_cast<int>(random() % 20);
                IntersectClipRect(moved.dc(), 0, top + 20 + dy, 88, bottom + 20 + dy);
                shape.draw(moved.dc(), 20 + dx, 20 + dy);
                SelectObject(moved.dc(), before);
                const std::vector<std::uint32_t> got = moved.pixels();
                for (int y = 0; y < 36; ++y)
                    for (int x = 0; x < 48; ++x) {
                        const bool inBand = y >= top && y < bottom;
                        const std::uint32_t want = inBand ? reference[static_cast<size_t>(y) * 48 + x] : 0;
                        ASSERT_EQ(got[static_cast<size_t>((y + 20 + dy) * 88 + x + 20 + dx)], want)
                            << "at " << x << "," << y << " moved by " << dx << "," << dy;
                    }
            }
            DeleteObject(pen);
        }
}

// A polygon far larger than its target, drawn again and again as a shape put band by band into a large image is:
// each drawing costs what the target holds, not what the polygon covers, and draws what shows of it. A polygon
// two hundred thousand rows high worked out whole for each of thirty bands takes seconds.
TEST(Shapes, APolygonFarLargerThanItsTargetCostsWhatTheTargetHolds)
{
    constexpr int kFar = 100000;
    const POINT around[] = {{-kFar, -kFar}, {kFar, -kFar / 2}, {kFar, kFar}, {-kFar / 2, kFar}};
    const HPEN dotted = CreatePen(PS_DOT, 1, RGB(255, 255, 255));
    for (const HPEN pen : {static_cast<HPEN>(GetStockObject(BLACK_PEN)), dotted}) {
        Canvas band(16, 16, 8);
        band.fill(0);
        const HGDIOBJ oldPen = SelectObject(band.dc(), pen);
        const HGDIOBJ oldBrush = SelectObject(band.dc(), GetStockObject(WHITE_BRUSH));
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 30; ++i) {
            // Each band shows another part of the polygon's inside.
            SetViewportOrg(band.dc(), 0, -16 * i);
            ASSERT_TRUE(Polygon(band.dc(), around, 4));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        SelectObject(band.dc(), oldBrush);
        SelectObject(band.dc(), oldPen);
        EXPECT_LT(seconds, 2.0);
        EXPECT_NE(band.at(0, 0), 0u) << "the inside shows";
        EXPECT_EQ(band.countNot(band.at(0, 0)), 0);
    }
    DeleteObject(dotted);
}

// The same for the shapes in a box: each is drawn band by band with its centre up and left of the bands, so that
// every band lies in its inside, well away from its outline. Worked out whole for each band, the ellipse and the
// round rectangle cost their forty thousand rows, the pie and the chord each pixel of theirs.
TEST(Shapes, ABoxedShapeFarLargerThanItsTargetCostsWhatTheTargetHolds)
{
    using BoxedShape = void (*)(HDC, int c, int r);
    const struct {
        const char* name;
        int radius, centre;
        BoxedShape draw;
    } shapes[] = {
        {"ellipse", 20000, -12000, [](HDC dc, int c, int r) { Ellipse(dc, c - r, c - r, c + r, c + r); }},
        {"round rectangle", 20000, -12000,
         [](HDC dc, int c, int r) { RoundRect(dc, c - r, c - r, c + r, c + r, 900, 700); }},
        // The quarter from the bottom round to the right; the chord's three quarters from the right round to the
        // bottom, whose inside holds the centre.
        {"pie", 3000, -1800, [](HDC dc, int c, int r) { Pie(dc, c - r, c - r, c + r, c + r, c, c + r, c + r, c); }},
        {"chord", 3000, -300, [](HDC dc, int c, int r) { Chord(dc, c - r, c - r, c + r, c + r, c + r, c, c, c + r); }},
    };
    const HPEN wide = CreatePen(PS_SOLID, 5, RGB(255, 255, 255));
    for (const HPEN pen : {static_cast<HPEN>(GetStockObject(BLACK_PEN)), wide})
        for (const auto& shape : shapes) {
            SCOPED_TRACE(std::string(shape.name) + (pen == wide ? ", wide pen" : ", thin pen"));
            Canvas band(16, 16, 8);
            band.fill(0);
            const HGDIOBJ oldPen = SelectObject(band.dc(), pen);
            const HGDIOBJ oldBrush = SelectObject(band.dc(), GetStockObject(WHITE_BRUSH));
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 30; ++i) {
                SetViewportOrg(band.dc(), 0, -16 * i);
                band.fill(0);
                shape.draw(band.dc(), shape.centre, shape.radius);
                ASSERT_NE(band.at(0, 0), 0u) << "the inside shows in band " << i;
                ASSERT_EQ(band.countNot(band.at(0, 0)), 0) << "band " << i;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            SelectObject(band.dc(), oldBrush);
            SelectObject(band.dc(), oldPen);
            EXPECT_LT(seconds, 2.0);
        }
    DeleteObject(wide);
}

namespace {

void CollectPoint(int x, int y, LPARAM data)
{
    reinterpret_cast<std::vector<POINT>*>(data)->push_back({x, y});
}

} // namespace

// LineDDA gives the points of LineTo: one per step of the longer axis, the first point included and the last left
// out, each within half a pixel of the ideal line.
TEST(Shapes, LinesLeaveOutTheirLastPoint)
{
    std::mt19937 random(3);
    for (int trial = 0; trial < 200; ++trial) {
        const int x0 = static_cast<int>(random() % 60), y0 = static_cast<int>(random() % 40);
        const int x1 = static_cast<int>(random() % 60), y1 = static_cast<int>(random() % 40);
        std::vector<POINT> points;
        LineDDA(x0, y0, x1, y1, CollectPoint, reinterpret_cast<LPARAM>(&points));
        const int dx = x1 - x0, dy = y1 - y0;
        const int steps = std::max(std::abs(dx), std::abs(dy));
        ASSERT_EQ(static_cast<int>(points.size()), steps);
        if (steps == 0)
            continue;
        EXPECT_EQ(points.front(), (POINT{x0, y0}));
        for (int i = 0; i < steps; ++i) {
            const POINT p = points[static_cast<size_t>(i)];
            if (std::abs(dx) >= std::abs(dy)) {
                EXPECT_EQ(p.x, x0 + i * (dx > 0 ? 1 : -1));
                EXPECT_LE(std::abs(2 * (p.y - y0) * std::abs(dx) - 2 * i * dy), std::abs(dx));
            } else {
                EXPECT_EQ(p.y, y0 + i * (dy > 0 ? 1 : -1));
                EXPECT_LE(std::abs(2 * (p.x - x0) * std::abs(dy) - 2 * i * dx), std::abs(dy));
            }
        }
        // LineTo paints exactly those points.
        Canvas c(60, 40, 8);
        c.fill(0);
        SelectObject(c.dc(), (HPEN)GetStockObject(WHITE_PEN));
        MoveTo(c.dc(), x0, y0);
        LineTo(c.dc(), x1, y1);
        std::set<std::pair<int, int>> want;
        for (const POINT& p : points)
            want.insert({p.x, p.y});
        const std::vector<std::uint32_t> px = c.pixels();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x)
                ASSERT_EQ(px[static_cast<size_t>(y * 60 + x)] != 0, want.count({x, y}) == 1) << x << "," << y;
    }
}

// A rectangle's outline is its outermost pixels and it leaves out its right and bottom edges; with a null pen the
// fill is one pixel smaller both ways.
TEST(Shapes, RectangleEdges)
{
    Canvas c(12, 10, 8);
    c.fill(0);
    SelectObject(c.dc(), (HPEN)GetStockObject(WHITE_PEN));
    SelectObject(c.dc(), (HBRUSH)GetStockObject(GRAY_BRUSH));
    Rectangle(c.dc(), 2, 1, 9, 7);
    const std::uint32_t white = 255, none = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 9 && y >= 1 && y < 7;
            const bool edge = inside && (x == 2 || x == 8 || y == 1 || y == 6);
            const std::uint32_t v = c.at(x, y);
            if (!inside)
                EXPECT_EQ(v, none) << x << "," << y;
            else if (edge)
                EXPECT_EQ(v, white) << x << "," << y;
            else
                EXPECT_NE(v, none) << x << "," << y;
        }
    c.fill(0);
    SelectObject(c.dc(), (HPEN)GetStockObject(NULL_PEN));
    SelectObject(c.dc(), (HBRUSH)GetStockObject(WHITE_BRUSH));
    Rectangle(c.dc(), 2, 1, 9, 7);
    EXPECT_EQ(c.countNot(0), 6 * 5);
    EXPECT_EQ(c.at(7, 5), white);
    EXPECT_EQ(c.at(8, 5), none);
}

// Dotted pens draw four pixels on and four off across, three and three down, and fill the gaps with the background
// colour when the background mode is opaque.
TEST(Shapes, DottedPens)
{
    Canvas c(40, 20, 24);
    c.fill(RGB(0, 0, 255));
    HPEN dot = CreatePen(PS_DOT, 1, RGB(255, 0, 0));
    SelectObject(c.dc(), dot);
    SetBkMode(c.dc(), TRANSPARENT);
    MoveTo(c.dc(), 0, 0);
    LineTo(c.dc(), 16, 0);
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(0, 255, 0));
    MoveTo(c.dc(), 0, 2);
    LineTo(c.dc(), 0, 14);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(c.at(x, 0), (x % 8) < 4 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x;
    for (int y = 2; y < 14; ++y)
        EXPECT_EQ(c.at(0, y), ((y - 2) % 6) < 3 ? RGB(255, 0, 0) : RGB(0, 255, 0)) << y;
    SelectObject(c.dc(), (HPEN)GetStockObject(BLACK_PEN));
    DeleteObject(dot);
}

// Hatch brushes draw their lines in the brush colour and the rest in the background colour, or leave it alone in
// transparent mode; patterns are aligned to the brush origin, not to the shape.
TEST(Shapes, HatchAndPatternBrushes)
{
    Canvas c(16, 16, 24);
    c.fill(RGB(9, 9, 9));
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(255, 0, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    SetBkMode(c.dc(), TRANSPARENT);
    HBRUSH old = SelectObject(c.dc(), hatch);
    PatBlt(c.dc(), 0, 0, 16, 8, PATCOPY);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(c.at(x, y), (x % 8 == 7 || y == 7) ? RGB(255, 0, 0) : RGB(0, 0, 255)) << x << "," << y;
    // A shape filled in transparent mode keeps what lies between the lines.
    SelectObject(c.dc(), (HPEN)GetStockObject(NULL_PEN));
    Rectangle(c.dc(), 0, 8, 17, 17);
    EXPECT_EQ(c.at(3, 15), RGB(255, 0, 0));
    EXPECT_EQ(c.at(3, 12), RGB(9, 9, 9));
    SelectObject(c.dc(), old);
    DeleteObject(hatch);

    // A monochrome pattern: 0 bits in the text colour, 1 bits in the background colour, from the brush origin.
    const BYTE rows[16] = {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    HBRUSH pattern = CreatePatternBrush(bits);
    SetTextColor(c.dc(), RGB(0, 0, 0));
    SetBkColor(c.dc(), RGB(255, 255, 255));
    SetBrushOrg(c.dc(), 3, 2);
    SelectObject(c.dc(), pattern);
    PatBlt(c.dc(), 0, 0, 16, 16, PATCOPY);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(c.at(x, y), ((x - 3) % 8 == 0 && (y - 2) % 8 == 0) ? RGB(255, 255, 255) : RGB(0, 0, 0))
                << x << "," << y;
    SelectObject(c.dc(), old);
    DeleteObject(pattern);
    DeleteObject(bits);
}

// Mapping modes: logical units scaled and flipped onto pixels, and back.
TEST(Shapes, MappingModes)
{
    Canvas c(40, 40, 8);
    c.fill(0);
    SetMapMode(c.dc(), MM_ANISOTROPIC);
    SetWindowExt(c.dc(), 10, 10);
    SetViewportExt(c.dc(), 20, -20); // y grows upwards
    SetViewportOrg(c.dc(), 0, 40);
    SelectObject(c.dc(), (HPEN)GetStockObject(NULL_PEN));
    SelectObject(c.dc(), (HBRUSH)GetStockObject(WHITE_BRUSH));
    PatBlt(c.dc(), 1, 1, 5, 5, WHITENESS);
    // (1, 1)-(6, 6) in units is (2, 28)-(12, 38) in pixels.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(c.at(x, y) != 0, x >= 2 && x < 12 && y >= 28 && y < 38) << x << "," << y;
    POINT p[2] = {{3, 4}, {-2, 7}};
    LPtoDP(c.dc(), p, 2);
    EXPECT_EQ(p[0], (POINT{6, 32}));
    EXPECT_EQ(p[1], (POINT{-4, 26}));
    // Isotropic: the smaller scale wins both ways.
    SetMapMode(c.dc(), MM_ISOTROPIC);
    SetWindowExt(c.dc(), 100, 100);
    SetViewportExt(c.dc(), 40, 20);
    EXPECT_EQ(SetViewportExt(c.dc(), 20, 20), MAKELONG(20, 20)) << "the extent before was already evened";
    // Fixed modes: a tenth of a millimetre at 96 pixels to the inch, y upwards.
    SetMapMode(c.dc(), MM_LOMETRIC);
    SetViewportOrg(c.dc(), 0, 0);
    POINT q{254, -254};
    LPtoDP(c.dc(), &q, 1);
    EXPECT_NEAR(q.x, 96, 1);
    EXPECT_NEAR(q.y, 96, 1);
}
