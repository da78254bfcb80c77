// Palettes on an 8-bit screen: realisation in the foreground and the background, reserved entries animated
// without a repaint, explicit entries, and palette-relative colours.
#include "canvas.h"

#include "gdi/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HPALETTE MakePalette(const std::vector<PALETTEENTRY>& entries)
{
    std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* lp = reinterpret_cast<LOGPALETTE*>(block.data());
    lp->palVersion = 0x300;
    lp->palNumEntries = static_cast<WORD>(entries.size());
    std::copy(entries.begin(), entries.end(), lp->palPalEntry);
    return CreatePalette(lp);
}

class PaletteScreen : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gdi::SetScreenFormat(32, 16, 8));
        gdi::ResetSystemPalette();
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        gdi::TakeDamage();
    }
    void TearDown() override { DeleteDC(screen); }
    BYTE at(int x, int y) const { return gdi::ScreenRow(y)[x]; }
    HDC screen{};
};

int Changed;
void CountChange(HWND)
{
    ++Changed;
}

} // namespace

TEST_F(PaletteScreen, ForegroundRealisationTakesFreeEntries)
{
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    EXPECT_EQ(GetDeviceCaps(screen, NUMRESERVED), 20);
    EXPECT_NE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    // Black is a static colour and maps onto it; the two others take free entries.
    HPALETTE pal = MakePalette({{0, 0, 0, 0}, {12, 34, 56, 0}, {200, 100, 50, 0}});
    Changed = 0;
    gdi::SetPaletteChangedNotify(CountChange);
    SelectPalette(screen, pal, FALSE);
    EXPECT_EQ(RealizePalette(screen), 2u);
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(RealizePalette(screen), 0u); // nothing new the second time
    SetPixel(screen, 0, 0, PALETTEINDEX(1));
    SetPixel(screen, 1, 0, PALETTERGB(201, 99, 52));
    SetPixel(screen, 2, 0, PALETTEINDEX(0));
    std::vector<PALETTEENTRY> sys(256);
    ASSERT_EQ(GetSystemPaletteEntries(screen, 0, 256, sys.data()), 256u);
    EXPECT_EQ(RGB(sys[at(0, 0)].peRed, sys[at(0, 0)].peGreen, sys[at(0, 0)].peBlue), RGB(12, 34, 56));
    EXPECT_EQ(RGB(sys[at(1, 0)].peRed, sys[at(1, 0)].peGreen, sys[at(1, 0)].peBlue), RGB(200, 100, 50));
    EXPECT_EQ(at(2, 0), 0);
    // A plain colour maps to the nearest static colour, not to the palette.
    SetPixel(screen, 3, 0, RGB(12, 34, 56));
    EXPECT_TRUE(at(3, 0) < 10 || at(3, 0) >= 246);
    const gdi::Damage d = gdi::TakeDamage();
    EXPECT_TRUE(d.paletteChanged);
    gdi::SetPaletteChangedNotify(nullptr);
    SelectPalette(screen, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(pal);
}

TEST_F(PaletteScreen, BackgroundPalettesMatchWhatIsThere)
{
    HPALETTE fore = MakePalette({{250, 0, 0, 0}, {0, 0, 250, 0}});
    SelectPalette(screen, fore, FALSE);
    RealizePalette(screen);
    HDC other = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HPALETTE back = MakePalette({{0, 0, 250, 0}, {1, 2, 3, 0}});
    SelectPalette(other, back, TRUE);
    // The blue matches the foreground palette's entry; the other takes a free entry.
    EXPECT_EQ(RealizePalette(other), 1u);
    SetPixel(screen, 0, 0, PALETTEINDEX(1));
    SetPixel(other, 1, 0, PALETTEINDEX(0));
    EXPECT_NE(at(0, 0), 0);
    std::vector<PALETTEENTRY> sys(256);
    GetSystemPaletteEntries(screen, 0, 256, sys.data());
    EXPECT_EQ(sys[at(1, 0)].peBlue, 250);
    EXPECT_EQ(at(1, 0), at(0, 0));
    // A later foreground realisation lays the system palette out afresh.
    SelectPalette(screen, back, FALSE);
    EXPECT_GT(RealizePalette(screen), 0u);
    for (HDC dc : {screen, other})
        SelectPalette(dc, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteDC(other);
    DeleteObject(fore);
    DeleteObject(back);
}

// AnimatePalette recolours the pixels drawn with reserved entries: the system palette changes, the framebuffer's
// bytes do not, and the host is told to show the screen again.
TEST_F(PaletteScreen, AnimationRecoloursWithoutRepaint)
{
    HPALETTE pal = MakePalette({{10, 10, 10, PC_RESERVED}, {20, 20, 20, PC_RESERVED}, {30, 30, 30, 0}});
    SelectPalette(screen, pal, FALSE);
    RealizePalette(screen);
    for (int i = 0; i < 3; ++i)
        SetPixel(screen, i, 0, PALETTEINDEX(static_cast<WORD>(i)));
    const BYTE before[3] = {at(0, 0), at(1, 0), at(2, 0)};
    gdi::TakeDamage();
    const PALETTEENTRY next[3] = {{200, 0, 0, PC_RESERVED}, {0, 200, 0, PC_RESERVED}, {0, 0, 200, 0}};
    AnimatePalette(pal, 0, 3, next);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(at(i, 0), before[i]);
    const gdi::Damage d = gdi::TakeDamage();
    EXPECT_TRUE(d.paletteChanged);
    EXPECT_GE(d.bounds.left, d.bounds.right); // no pixel was drawn
    std::vector<std::uint32_t> rgb(3);
    gdi::ScreenToRgb32(RECT{0, 0, 3, 1}, rgb.data(), 3);
    EXPECT_EQ(rgb[0], 0xC80000u);
    EXPECT_EQ(rgb[1], 0x00C800u);
    EXPECT_EQ(rgb[2], 0x1E1E1Eu); // not reserved: unchanged
    PALETTEENTRY got[3];
    GetPaletteEntries(pal, 0, 3, got);
    EXPECT_EQ(got[2].peBlue, 30);
    SelectPalette(screen, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(pal);
}

// A PC_EXPLICIT entry names a system palette index; reserved entries never share an entry.
TEST_F(PaletteScreen, ExplicitAndReservedEntries)
{
    HPALETTE pal = MakePalette({{7, 0, 0, PC_EXPLICIT}, {0, 0, 0, PC_RESERVED}, {0, 0, 0, PC_RESERVED}});
    SelectPalette(screen, pal, FALSE);
    RealizePalette(screen);
    SetPixel(screen, 0, 0, PALETTEINDEX(0));
    SetPixel(screen, 1, 0, PALETTEINDEX(1));
    SetPixel(screen, 2, 0, PALETTEINDEX(2));
    EXPECT_EQ(at(0, 0), 7);
    EXPECT_NE(at(1, 0), at(2, 0));
    EXPECT_NE(at(1, 0), 0);
    EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(7, 0, 0)), 0u);
    SelectPalette(screen, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(pal);
}

// On a 24-bit screen palette-index colours are the palette's colours themselves.
TEST(Palette, TrueColourUsesThePaletteColours)
{
    ASSERT_TRUE(gdi::SetScreenFormat(8, 8, 24));
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HPALETTE pal = MakePalette({{1, 2, 3, 0}, {4, 5, 6, 0}});
    SelectPalette(screen, pal, FALSE);
    EXPECT_EQ(RealizePalette(screen), 0u);
    EXPECT_EQ(SetPixel(screen, 0, 0, PALETTEINDEX(1)), RGB(4, 5, 6));
    EXPECT_EQ(SetPixel(screen, 1, 0, PALETTEINDEX(9)), RGB(1, 2, 3)); // beyond the palette: entry 0
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 0, nullptr), 0u);
    SelectPalette(screen, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(pal);
    DeleteDC(screen);
}

// A 24-bit bitmap copied to the 8-bit screen takes the colours of the palette the screen context has realised.
TEST_F(PaletteScreen, TrueColourBitmapsMatchTheRealisedPalette)
{
    HPALETTE pal = MakePalette({{12, 34, 56, 0}, {250, 240, 5, 0}});
    SelectPalette(screen, pal, FALSE);
    RealizePalette(screen);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateBitmap(2, 1, 1, 24, nullptr);
    HBITMAP old = SelectObject(memory, bitmap);
    SetPixel(memory, 0, 0, RGB(12, 34, 57));
    SetPixel(memory, 1, 0, RGB(250, 240, 5));
    BitBlt(screen, 0, 0, 2, 1, memory, 0, 0, SRCCOPY);
    std::vector<std::uint32_t> rgb(2);
    gdi::ScreenToRgb32(RECT{0, 0, 2, 1}, rgb.data(), 2);
    EXPECT_EQ(rgb[0], 0x0C2238u);
    EXPECT_EQ(rgb[1], 0xFAF005u);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    SelectPalette(screen, (HPALETTE)GetStockObject(DEFAULT_PALETTE), FALSE);
    DeleteObject(pal);
}
