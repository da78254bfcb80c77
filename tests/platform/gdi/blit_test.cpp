// Bit-block transfers: every ternary raster operation against a per-bit model, stretching in the three modes,
// mirroring, and the monochrome colour rules.
#include "canvas.h"

#include <gtest/gtest.h>

#include <random>

using gditest::Canvas;

namespace {

std::uint32_t Rop3Model(int table, std::uint32_t p, std::uint32_t s, std::uint32_t d, int bits)
{
    std::uint32_t r = 0;
    for (int b = 0; b < bits; ++b) {
        const std::uint32_t index = (((p >> b) & 1) << 2) | (((s >> b) & 1) << 1) | ((d >> b) & 1);
        r |= static_cast<std::uint32_t>((table >> index) & 1) << b;
    }
    return r;
}

void SetAll(Canvas& c, const std::vector<std::uint32_t>& values)
{
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            SetPixel(c.dc(), x, y, RGB(0, 0, 0));
    // Raw values go in through the bitmap bits, as the device stores them.
    const int stride = ((c.width() * c.depth() + 15) / 16) * 2;
    std::vector<BYTE> bits(static_cast<size_t>(stride) * c.height(), 0);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const std::uint32_t v = values[static_cast<size_t>(y) * c.width() + x];
            if (c.depth() == 8)
                bits[static_cast<size_t>(y) * stride + x] = static_cast<BYTE>(v);
            else {
                BYTE* rgb = &bits[static_cast<size_t>(y) * stride + 3 * static_cast<size_t>(x)];
                rgb[0] = GetBValue(v);
                rgb[1] = GetGValue(v);
                rgb[2] = GetRValue(v);
            }
        }
    SetBitmapBits(c.bitmap(), static_cast<DWORD>(bits.size()), bits.data());
}

} // namespace

// All 256 operations of pattern, source and destination, at 8 and 24 bits, with an 8 x 8 colour pattern brush.
TEST(Blit, EveryRasterOperationMatchesThePerBitModel)
{
    std::mt19937 random(1);
    for (int depth : {8, 24}) {
        const int w = 11, h = 9;
        const std::uint32_t mask = depth == 8 ? 0xFF : 0xFFFFFF;
        std::vector<std::uint32_t> src(static_cast<size_t>(w) * h), dst(static_cast<size_t>(w) * h), pat(64);
        for (auto* v : {&src, &dst})
            for (std::uint32_t& x : *v)
                x = random() & mask;
        for (std::uint32_t& x : pat)
            x = random() & mask;
        Canvas pattern(8, 8, depth), source(w, h, depth);
        SetAll(pattern, pat);
        SetAll(source, src);
        HBRUSH brush = CreatePatternBrush(pattern.bitmap());
        for (int table = 0; table < 256; ++table) {
            Canvas target(w, h, depth);
            SetAll(target, dst);
            SelectObject(target.dc(), brush);
            const DWORD rop = static_cast<DWORD>(table) << 16;
            ASSERT_TRUE(BitBlt(target.dc(), 0, 0, w, h, source.dc(), 0, 0, rop));
            const std::vector<std::uint32_t> got = target.pixels();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = static_cast<size_t>(y) * w + x;
                    const std::uint32_t p = pat[static_cast<size_t>((y % 8) * 8 + x % 8)];
                    ASSERT_EQ(got[i], Rop3Model(table, p, src[i], dst[i], depth))
                        << "rop " << table << " at " << x << "," << y;
                }
            SelectObject(target.dc(), (HBRUSH)GetStockObject(WHITE_BRUSH));
        }
        DeleteObject(brush);
    }
}

// Shrinking a monochrome row by two: BLACKONWHITE keeps black (AND), WHITEONBLACK keeps white (OR),
// COLORONCOLOR takes one of each pair; enlarging repeats pixels; a negative width mirrors.
TEST(Blit, StretchModesAndMirroring)
{
    const std::uint32_t row[8] = {1, 0, 1, 1, 0, 0, 0, 1};
    Canvas src(8, 1, 1);
    for (int x = 0; x < 8; ++x)
        SetPixel(src.dc(), x, 0, row[x] ? RGB(255, 255, 255) : RGB(0, 0, 0));
    struct Case {
        int mode;
        std::vector<std::uint32_t> want;
    };
    for (const Case& c :
         {Case{BLACKONWHITE, {0, 1, 0, 0}}, Case{WHITEONBLACK, {1, 1, 0, 1}}, Case{COLORONCOLOR, {1, 1, 0, 0}}}) {
        Canvas dst(4, 1, 1);
        SetStretchBltMode(dst.dc(), c.mode);
        StretchBlt(dst.dc(), 0, 0, 4, 1, src.dc(), 0, 0, 8, 1, SRCCOPY);
        EXPECT_EQ(dst.pixels(), c.want) << "mode " << c.mode;
    }
    Canvas big(24, 2, 1);
    StretchBlt(big.dc(), 0, 0, 24, 2, src.dc(), 0, 0, 8, 1, SRCCOPY);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 24; ++x)
            EXPECT_EQ(big.at(x, y), row[x / 3]) << x;
    Canvas mirror(8, 1, 1);
    StretchBlt(mirror.dc(), 7, 0, -8, 1, src.dc(), 0, 0, 8, 1, SRCCOPY);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(mirror.at(x, 0), row[7 - x]) << x;
}

// Monochrome to colour: 0 takes the destination's text colour, 1 its background colour. Colour to monochrome:
// the source's background colour becomes 1, every other colour 0.
TEST(Blit, MonochromeConversions)
{
    Canvas mono(4, 1, 1), colour(4, 1, 24);
    for (int x = 0; x < 4; ++x)
        SetPixel(mono.dc(), x, 0, x % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    SetTextColor(colour.dc(), RGB(200, 10, 10));
    SetBkColor(colour.dc(), RGB(10, 200, 10));
    BitBlt(colour.dc(), 0, 0, 4, 1, mono.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(colour.pixels(),
              (std::vector<std::uint32_t>{RGB(200, 10, 10), RGB(10, 200, 10), RGB(200, 10, 10), RGB(10, 200, 10)}));

    const COLORREF c[4] = {RGB(1, 2, 3), RGB(255, 255, 255), RGB(0, 0, 0), RGB(1, 2, 3)};
    for (int x = 0; x < 4; ++x)
        SetPixel(colour.dc(), x, 0, c[x]);
    SetBkColor(colour.dc(), RGB(1, 2, 3));
    Canvas back(4, 1, 1);
    BitBlt(back.dc(), 0, 0, 4, 1, colour.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(back.pixels(), (std::vector<std::uint32_t>{1, 0, 0, 1}));
}

// Copies within one bitmap read the source before writing, whichever way they overlap.
TEST(Blit, OverlappingCopies)
{
    for (int dx : {-3, 3}) {
        Canvas c(10, 1, 8);
        for (int x = 0; x < 10; ++x)
            SetPixel(c.dc(), x, 0, PALETTEINDEX(static_cast<WORD>(x % 20)));
        const std::vector<std::uint32_t> before = c.pixels();
        BitBlt(c.dc(), 3 + dx, 0, 4, 1, c.dc(), 3, 0, SRCCOPY);
        const std::vector<std::uint32_t> after = c.pixels();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[static_cast<size_t>(3 + dx + i)], before[static_cast<size_t>(3 + i)]);
    }
}

// PatBlt with DSTINVERT and PATINVERT undoes itself at every depth.
TEST(Blit, InvertingBlitsUndoThemselves)
{
    for (int depth : {1, 4, 8, 24}) {
        Canvas c(9, 7, depth);
        SelectObject(c.dc(), (HPEN)GetStockObject(WHITE_PEN));
        Ellipse(c.dc(), 0, 0, 9, 7);
        const std::vector<std::uint32_t> before = c.pixels();
        HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(255, 0, 0));
        SelectObject(c.dc(), hatch);
        for (DWORD rop : {DSTINVERT, PATINVERT}) {
            PatBlt(c.dc(), 1, 1, 7, 5, rop);
            EXPECT_NE(c.pixels(), before) << depth;
            PatBlt(c.dc(), 1, 1, 7, 5, rop);
            EXPECT_EQ(c.pixels(), before) << depth;
        }
        SelectObject(c.dc(), (HBRUSH)GetStockObject(WHITE_BRUSH));
        DeleteObject(hatch);
    }
    // A source operation cannot be a pattern blit.
    Canvas c(2, 2, 8);
    EXPECT_FALSE(PatBlt(c.dc(), 0, 0, 2, 2, SRCCOPY));
}
