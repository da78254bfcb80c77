// Text: metrics and extents of the interface face, the four styles of the mapped faces, alignment, text turned by
// 270 degrees, ExtTextOut's rectangle, and DrawText's layout. A screenshot shows the faces.
#include "canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

using gditest::Canvas;

namespace {

// Draws text into off-screen Canvas bitmaps and holds the resulting pixels against what
// GetTextExtent and GetTextMetrics report for the same device context. Most drawing tests fill the
// canvas with one known colour, draw, and then scan the pixels; InkBox reduces a canvas to the
// bounds of what changed. Font supplies faces by name, and each font made here has to be selected
// out of its context before it is deleted. The enumeration tests need no pixels: their callbacks
// report through a pointer passed as LPARAM.
HFONT Font(const char* face, int height, int weight = FW_NORMAL, bool italic = false, int escapement = 0)
{
    // The angle goes in as both escapement and orientation, in tenths of a degree, so 2700 turns
    // the line and its glyphs together by 270 degrees. A negative height asks for that many pixels
    // to the em, a positive one for the height of the cell.
    return CreateFont(height, 0, escapement, escapement, weight, italic, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

RECT InkBox(const Canvas& c, std::uint32_t background)
{
    // The box starts inside out, so the first differing pixel sets all four sides. A canvas
    // without ink returns {width, height, 0, 0}.
    RECT r{c.width(), c.height(), 0, 0};
    const std::vector<std::uint32_t> px = c.pixels();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (px[static_cast<size_t>(y) * c.width() + x] != background) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                // Right and bottom are exclusive, as in any RECT: a single pixel at (3, 4) gives
                // {3, 4, 4, 5}.
                r.right = std::max(r.right, x + 1);
                r.bottom = std::max(r.bottom, y + 1);
            }
    return r;
}

} // namespace

TEST(Text, InterfaceFaceMetricsAndExtents)
{
    Canvas c(200, 40, 8);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(c.dc(), &tm));
    // The system font: 11 pixels to the em, a cell a little taller.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
    // The flag works against its name: a set bit means that the widths vary.
    EXPECT_NE(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0); // variable pitch
    const char* text = "Pictorix 1.0";
    const int n = static_cast<int>(std::strlen(text));
    int sum = 0;
    // The widths of the single characters must add up to the width of the whole string, so no
    // kerning may enter the extent.
    for (int i = 0; i < n; ++i)
        sum += LOWORD(GetTextExtent(c.dc(), text + i, 1));
    const DWORD extent = GetTextExtent(c.dc(), text, n);
    EXPECT_EQ(LOWORD(extent), sum);
    EXPECT_EQ(HIWORD(extent), tm.tmHeight);
    // Character extra spacing adds to every character.
    SetTextCharacterExtra(c.dc(), 2);
    // The last character gets the extra too: 12 characters at 2 pixels add 24, not 22.
    EXPECT_EQ(LOWORD(GetTextExtent(c.dc(), text, n)), sum + 2 * n);
    // The ink check below uses sum, which was measured without the extra.
    SetTextCharacterExtra(c.dc(), 0);

    // The ink of the text lies inside its extent at the reference point, and is drawn in one bit: text colour or
    // background colour, nothing between.
    c.fill(255);
    SetBkMode(c.dc(), TRANSPARENT);
    TextOut(c.dc(), 10, 5, text, n);
    const RECT ink = InkBox(c, 255);
    EXPECT_GE(ink.left, 10);
    // One pixel beyond the extent is allowed on the right, none on the other three sides.
    EXPECT_LE(ink.right, 10 + sum + 1);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + tm.tmHeight);
    for (std::uint32_t v : c.pixels())
        EXPECT_TRUE(v == 255 || v == 0);
}

// Each alignment puts the text where it says, and TA_UPDATECP moves the current position by the extent.
TEST(Text, Alignment)
{
    Canvas c(200, 60, 8);
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc(), &tm);
    const int w = LOWORD(GetTextExtent(c.dc(), "Hm", 2));
    struct Case {
        UINT align;
        int left, top;
    };
    // All cases share the reference point (100, 30). With TA_BOTTOM the cell ends at y = 30 and so
    // starts tmHeight above it; with TA_BASELINE only the ascent lies above that point.
    for (const Case& k : {Case{TA_LEFT | TA_TOP, 100, 30}, Case{TA_RIGHT | TA_TOP, 100 - w, 30},
                          Case{TA_CENTER | TA_BOTTOM, 100 - w / 2, 30 - tm.tmHeight},
                          Case{TA_LEFT | TA_BASELINE, 100, 30 - tm.tmAscent}}) {
        // The ground is black so that the white cell is what InkBox finds. Black glyph pixels
        // inside the cell do not shrink the box while each edge keeps a white pixel.
        c.fill(0);
        SetBkColor(c.dc(), RGB(255, 255, 255)); // opaque: the cell shows where the text went
        SetTextAlign(c.dc(), k.align);
        TextOut(c.dc(), 100, 30, "Hm", 2);
        const RECT cell = InkBox(c, 0);
        EXPECT_EQ(cell, (RECT{k.left, k.top, k.left + w, k.top + tm.tmHeight})) << k.align;
    }
    // With TA_UPDATECP, TextOut ignores its own coordinates and starts at the current position,
    // here (5, 5).
    SetTextAlign(c.dc(), TA_UPDATECP);
    MoveTo(c.dc(), 5, 5);
    TextOut(c.dc(), 0, 0, "Hm", 2);
    POINT at{};
    // MoveToEx hands back the position it replaces, which is how the test reads where TextOut
    // stopped.
    MoveToEx(c.dc(), 0, 0, &at);
    EXPECT_EQ(at.x, 5 + w);
}

// Text turned by 270 degrees runs downwards: each pixel of the upright text at (u, v) from the reference point
// appears at (-v - 1, u).
TEST(Text, EscapementTurnsTextDownwards)
{
    // One bit per pixel leaves no shades, so the two drawings can be compared for equality.
    Canvas upright(120, 120, 1), turned(120, 120, 1);
    HFONT a = Font("Arial", -16), b = Font("Arial", -16, FW_NORMAL, false, 2700);
    SelectObject(upright.dc(), a);
    SelectObject(turned.dc(), b);
    for (Canvas* c : {&upright, &turned}) {
        c->fill(1);
        SetBkMode(c->dc(), TRANSPARENT);
        // The reference point must lie on the baseline in both drawings, because the text turns
        // about it.
        SetTextAlign(c->dc(), TA_BASELINE);
        TextOut(c->dc(), 60, 60, "Fig 7", 5);
    }
    const std::vector<std::uint32_t> up = upright.pixels(), down = turned.pixels();
    int ink = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const int u = x - 60, v = y - 60;
            // The upright pixel (63, 58) has u = 3 and v = -2 and lands at (61, 63). The extra -1
            // is there because a pixel covers v to v + 1, which turns into -v - 1 to -v. With the
            // reference point in the middle of the square, tx is 119 - y and ty is x, so each
            // pixel has a partner.
            const int tx = 60 - v - 1, ty = 60 + u;
            if (tx < 0 || ty < 0 || tx >= 120 || ty >= 120)
                continue;
            ink += up[static_cast<size_t>(y) * 120 + x] == 0;
            ASSERT_EQ(up[static_cast<size_t>(y) * 120 + x], down[static_cast<size_t>(ty * 120 + tx)]) << x << "," << y;
        }
    // Two blank canvases would also match, so a minimum of ink is required.
    EXPECT_GT(ink, 20);
    // GDI does not delete a font that is still selected, so the stock font goes in first.
    for (Canvas* c : {&upright, &turned})
        SelectObject(c->dc(), (HFONT)GetStockObject(SYSTEM_FONT));
    DeleteObject(a);
    DeleteObject(b);
}

// ETO_OPAQUE fills the rectangle in the background colour and ETO_CLIPPED keeps the text inside it.
TEST(Text, ExtTextOutRectangle)
{
    Canvas c(100, 30, 24);
    c.fill(RGB(0, 0, 0));
    SetBkColor(c.dc(), RGB(0, 0, 255));
    SetTextColor(c.dc(), RGB(255, 255, 0));
    const RECT r{10, 5, 40, 20};
    // Ten wide letters starting at x = 12 run far past the right edge at 40, so the clipping has
    // something to cut.
    ExtTextOut(c.dc(), 12, 6, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWWWWWWWW", 10, nullptr);
    bool yellow = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) {
            const std::uint32_t v = c.at(x, y);
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            if (!inside)
                ASSERT_EQ(v, RGB(0, 0, 0)) << x << "," << y;
            else
                ASSERT_TRUE(v == RGB(0, 0, 255) || v == RGB(255, 255, 0));
            yellow |= v == RGB(255, 255, 0);
        }
    // Without this, a filled rectangle with no text in it would pass.
    EXPECT_TRUE(yellow);
}

TEST(Text, DrawTextLayout)
{
    Canvas c(200, 100, 8);
    TEXTMETRIC tm{};
    GetTextMetrics(c.dc(), &tm);
    RECT r{0, 0, 200, 0};
    // "\r\n" and a lone "\n" each end one line, which makes three lines. DT_CALCRECT only measures
    // and writes the size back into r.
    EXPECT_EQ(DrawText(c.dc(), "one\r\ntwo\nthree", -1, &r, DT_CALCRECT), 3 * tm.tmHeight);
    EXPECT_EQ(r.bottom, 3 * tm.tmHeight);
    EXPECT_EQ(r.right, static_cast<int>(LOWORD(GetTextExtent(c.dc(), "three", 5))));
    // Word breaking keeps every line within the width.
    RECT narrow{0, 0, 60, 0};
    const char* words = "several short words that need breaking";
    DrawText(c.dc(), words, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GT(narrow.bottom, 2 * tm.tmHeight);
    EXPECT_LE(narrow.right, 60);
    // A mnemonic is underlined; "&&" is an ampersand and measures as one.
    RECT calc{0, 0, 200, 0};
    DrawText(c.dc(), "a&&b", -1, &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.right, static_cast<int>(LOWORD(GetTextExtent(c.dc(), "a&b", 3))));
    c.fill(255);
    SetBkMode(c.dc(), TRANSPARENT);
    RECT box{0, 0, 200, 30};
    DrawText(c.dc(), "&File", -1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const RECT ink = InkBox(c, 255);
    const int w = LOWORD(GetTextExtent(c.dc(), "File", 4));
    EXPECT_GE(ink.left, (200 - w) / 2);
    EXPECT_LE(ink.right, (200 - w) / 2 + w + 1);
    // No letter of "File" goes below the baseline, so ink under it can only be the underline.
    EXPECT_GT(ink.bottom, (30 - tm.tmHeight) / 2 + tm.tmAscent); // the underline below the baseline
    // Clipped to the rectangle unless DT_NOCLIP.
    c.fill(255);
    RECT tiny{0, 0, 5, 5};
    DrawText(c.dc(), "Clipped", -1, &tiny, DT_SINGLELINE);
    EXPECT_LE(InkBox(c, 255).right, 5);
}

TEST(Text, FacesAndStylesScreenshot)
{
    Canvas c(420, 300, 24);
    c.fill(RGB(255, 255, 255));
    SetBkMode(c.dc(), TRANSPARENT);
    int y = 4;
    for (const char* face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New"}) {
        int x = 4;
        for (int style = 0; style < 4; ++style) {
            // Bit 0 of style is bold and bit 1 italic, so 0 to 3 cover the four combinations.
            HFONT f = Font(face, -14, style & 1 ? FW_BOLD : FW_NORMAL, (style & 2) != 0);
            HFONT old = SelectObject(c.dc(), f);
            TEXTMETRIC tm{};
            GetTextMetrics(c.dc(), &tm);
            EXPECT_EQ(tm.tmWeight, style & 1 ? FW_BOLD : FW_NORMAL);
            // At most eight characters are drawn, to stay within the 100-pixel column.
            TextOut(c.dc(), x, y, face,
                    static_cast<int>(std::strlen(face)) > 8 ? 8 : static_cast<int>(std::strlen(face)));
            x += 100;
            SelectObject(c.dc(), old);
            DeleteObject(f);
        }
        y += 24;
    }
    SelectObject(c.dc(), (HFONT)GetStockObject(SYSTEM_FONT));
    TextOut(c.dc(), 4, y, "System font: The quick brown fox jumps over the lazy dog", 56);
    HFONT down = Font("Arial", -14, FW_NORMAL, false, 2700);
    SelectObject(c.dc(), down);
    TextOut(c.dc(), 400, 130, "Downwards", 9);
    HFONT under = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 1, 1, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    SelectObject(c.dc(), under);
    TextOut(c.dc(), 4, y + 30, "Underlined and struck", 21);
    RECT r{4, y + 60, 300, y + 90};
    SelectObject(c.dc(), (HFONT)GetStockObject(SYSTEM_FONT));
    DrawText(c.dc(), "&Open...\tCtrl+O", -1, &r, DT_SINGLELINE | DT_EXPANDTABS);
    SelectObject(c.dc(), (HFONT)GetStockObject(SYSTEM_FONT));
    DeleteObject(down);
    DeleteObject(under);
    std::vector<std::uint32_t> rgb = c.pixels();
    // A COLORREF keeps red in its lowest byte, while the picture is handed over with red on top:
    // 0x0000FF becomes 0xFF0000.
    for (std::uint32_t& p : rgb)
        p = (GetRValue(p) << 16) | (GetGValue(p) << 8) | GetBValue(p);
    EXPECT_TRUE(gditest::WritePng(gditest::ScreenshotPath("text_faces.png"), 420, 300, rgb));
}

namespace {

int CollectFace(const LOGFONT* lf, const TEXTMETRIC*, int type, LPARAM data)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(data);
    names->push_back(lf->lfFaceName);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    // Returning 0 ends the enumeration, so a runaway one stops at the hundredth name.
    return names->size() < 100 ? 1 : 0;
}

int StopAtFirst(const LOGFONT*, const TEXTMETRIC*, int, LPARAM data)
{
    ++*reinterpret_cast<int*>(data);
    return 0;
}

} // namespace

TEST(Text, EnumerationOfFacesAndStyles)
{
    Canvas c(4, 4, 8);
    std::vector<std::string> families;
    // EnumFonts returns what the callback returned last: 1 here, 0 with StopAtFirst below.
    EXPECT_EQ(EnumFonts(c.dc(), nullptr, CollectFace, reinterpret_cast<LPARAM>(&families)), 1);
    EXPECT_EQ(families, (std::vector<std::string>{"Arial", "Courier New", "MS Sans Serif", "Times New Roman"}));
    std::vector<std::string> styles;
    EnumFonts(c.dc(), "Arial", CollectFace, reinterpret_cast<LPARAM>(&styles));
    EXPECT_EQ(styles.size(), 4u);
    int calls = 0;
    EXPECT_EQ(EnumFonts(c.dc(), nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
    std::vector<std::string> none;
    EnumFonts(c.dc(), "No Such Face", CollectFace, reinterpret_cast<LPARAM>(&none));
    EXPECT_TRUE(none.empty());
}
