// The four driver modules as their callers load them: ordinals, version, resources, and settings kept apart
// per module.
#include "driver_fixture.h"

#include <qivmisc.h>

#include <array>
#include <cstring>

using namespace drvtest;

// Checks the driver modules from the outside: what can be found in a loaded module, and how its
// settings answer. The first two tests load the four modules in turn and compare version, bitmaps
// and palette tables with fixed values. The last two call the status and gamma entries, first on
// one module, then on two loaded at once, to show that a setting changed in one does not reach the
// other.
TEST(DriverModules, LoadWithTheirOrdinalsVersionAndPictures)
{
    for (const DriverFile& f : AllDrivers()) {
        SCOPED_TRACE(f.file);
        Driver d(f);
        ASSERT_TRUE(d);
        EXPECT_TRUE(GetProcAddress(d.module, MAKEINTRESOURCE(1))) << "WEP";
        // MAKELONG takes the low word first, so the major number 2 stands in the high word and the
        // minor 1 in the low word.
        EXPECT_EQ(QIV_MISC_GETINSTANCEVERSION(d.module), MAKELONG(1, 2)) << "2.1";
        EXPECT_EQ(QIV_MISC_GETINSTANCEVERSIONEX(d.module, 5), 0x23514956u) << "the marker VIQ#";
        // The toolbox pictures have 4 bits a pixel on the 256-colour and true-colour drivers too,
        // not just on the 16-colour one.
        const int bits = f.screenClass == DSP_CLASS_MONO ? 1 : 4;
        for (auto [id, height] : {std::pair{IDB_TOOLBOX, 300}, std::pair{IDB_TOOLBOXDOWN, 273}}) {
            const HRSRC found = FindResource(d.module, MAKEINTRESOURCE(id), RT_BITMAP);
            ASSERT_TRUE(found) << id;
            const HGLOBAL loaded = LoadResource(d.module, found);
            const auto* bi = static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
            ASSERT_TRUE(bi);
            EXPECT_EQ(bi->biWidth, 55);
            EXPECT_EQ(bi->biHeight, height);
            EXPECT_EQ(bi->biBitCount, bits);
            FreeResource(loaded);
            const HBITMAP bitmap = LoadBitmap(d.module, MAKEINTRESOURCE(id));
            EXPECT_TRUE(bitmap);
            DeleteObject(bitmap);
        }
    }
}

TEST(DriverModules, CarryTheirStandardPaletteTables)
{
    const std::array<BYTE, 6> levels = {0, 70, 128, 178, 220, 255};
    for (const DriverFile& f : AllDrivers()) {
        SCOPED_TRACE(f.file);
        Driver d(f);
        ASSERT_TRUE(d);
        const bool has666 = f.screenClass == DSP_CLASS_256 || f.screenClass == DSP_CLASS_TRUECOLOR;
        // Comparing the two truth values also checks absence: the mono driver must carry neither
        // table, and the 16-colour one must not carry the 6x6x6 cube.
        EXPECT_EQ(bool(FindResource(d.module, MAKEINTRESOURCE(IDP_PAL666), DSP_RT_PALTAB)), has666);
        EXPECT_EQ(bool(FindResource(d.module, MAKEINTRESOURCE(IDP_PAL222), DSP_RT_PALTAB)),
                  f.screenClass == DSP_CLASS_16);
        if (!has666)
            continue;
        const HRSRC found = FindResource(d.module, MAKEINTRESOURCE(IDP_PAL666), DSP_RT_PALTAB);
        const auto* cube = static_cast<const BYTE*>(LockResource(LoadResource(d.module, found)));
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b) {
                    // Blue runs fastest and red slowest, with four bytes an entry stored blue,
                    // green, red, 0. For r = g = b = 1 the index is 36 + 6 + 1 = 43, byte offset
                    // 172, and the colour is 70, 70, 70.
                    const BYTE* e = cube + static_cast<std::size_t>(36 * r + 6 * g + b) * 4;
                    ASSERT_EQ(e[0], levels[b]);
                    ASSERT_EQ(e[1], levels[g]);
                    ASSERT_EQ(e[2], levels[r]);
                    ASSERT_EQ(e[3], 0);
                }
    }
}

TEST(DriverModules, StatusValuesAndGammaMapping)
{
    Driver d(AllDrivers()[2]);
    ASSERT_TRUE(d);
    EXPECT_EQ(d.getStatus(DSP_STATUS_GAMMARED), 200);
    EXPECT_EQ(d.getStatus(DSP_STATUS_THRESHOLD), 50);
    EXPECT_EQ(d.getStatus(DSP_STATUS_DITHER), 0);
    EXPECT_EQ(d.getStatus(5), 0);
    // An unknown index gives back the value passed in and stores nothing, while a known one gives
    // back its previous value.
    EXPECT_EQ(d.setStatus(5, 7), 7);
    EXPECT_EQ(d.getStatus(5), 0);
    EXPECT_EQ(d.setStatus(DSP_STATUS_GAMMARED, 200), 200);
    PALETTEENTRY e[2] = {{0, 128, 255, 9}, {128, 128, 128, 0}};
    // A count of 0 succeeds and leaves the entries alone; a negative count or a null pointer is
    // refused with 0.
    EXPECT_EQ(d.gammaMapping(0, e), 1);
    EXPECT_EQ(e[0].peGreen, 128);
    EXPECT_EQ(d.gammaMapping(-1, e), 0);
    EXPECT_EQ(d.gammaMapping(1, nullptr), 0);
    EXPECT_EQ(d.setStatus(DSP_STATUS_GAMMAGREEN, 100), 200);
    EXPECT_EQ(d.gammaMapping(2, e), 1);
    EXPECT_EQ(e[0].peRed, 0);
    EXPECT_EQ(e[0].peGreen, 128); // green at gamma 1.00
    EXPECT_EQ(e[0].peBlue, 255);
    EXPECT_EQ(e[0].peFlags, 9);
    // Gamma 200 means 2.00: 255 * sqrt(128 / 255) is 180.67, and the fraction is dropped.
    EXPECT_EQ(e[1].peRed, 180);
    EXPECT_EQ(e[1].peBlue, 180);
}

TEST(DriverModules, TwoDriversLoadedTogetherKeepSeparateSettings)
{
    Driver a(AllDrivers()[2]), b(AllDrivers()[1]);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.setStatus(DSP_STATUS_GAMMABLUE, 120), 200);
    EXPECT_EQ(b.setStatus(DSP_STATUS_DITHER, 3), 0);
    EXPECT_EQ(b.getStatus(DSP_STATUS_GAMMABLUE), 200);
    EXPECT_EQ(a.getStatus(DSP_STATUS_DITHER), 0);
    PALETTEENTRY ea{0, 0, 128, 0}, eb{0, 0, 128, 0};
    a.gammaMapping(1, &ea);
    b.gammaMapping(1, &eb);
    // The second driver still maps with the default 2.00, whereas the first now uses 1.20 for blue
    // and so lifts 128 less.
    EXPECT_EQ(eb.peBlue, 180);
    EXPECT_NE(ea.peBlue, eb.peBlue);
}
