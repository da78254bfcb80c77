// The settings record: its defaults byte by byte, flag and halftone conversions through a load and a save,
// the bytes the library leaves alone, a damaged record, and the airbrush bitmap handed back.
#include "qivdlg.h"

#include "desktop.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using Bytes = std::array<BYTE, DLGENVI_SIZE>;

// Gives a byte view of the record, so that a test can check fixed offsets and notice a field that
// has moved, which access by name would hide. The copy needs sizeof env to be no larger than
// DLGENVI_SIZE.
Bytes BytesOf(const DLGENVI& env)
{
    Bytes bytes{};
    std::memcpy(bytes.data(), &env, sizeof env);
    return bytes;
}

// Fetches the default record and frees the bitmap that comes with it. The record starts zeroed, so
// bytes the library does not write are 0 here.
DLGENVI Defaults()
{
    DLGENVI env{};
    const HBITMAP bitmap = SET_DEFAULT_ENVI(GetDesktopWindow(), &env);
    EXPECT_TRUE(bitmap != nullptr);
    DeleteObject(bitmap);
    return env;
}

// Reads a word stored low byte first: bytes 0x7F and 0x00 give 127. The offset may be odd, as the
// bytes are joined one at a time.
WORD WordAt(const Bytes& b, int offset)
{
    return static_cast<WORD>(b[offset] | b[offset + 1] << 8);
}

TEST(DialogSettings, DefaultsAreTheDocumentedBytes)
{
    DLGENVI env{};
    // A filler other than zero separates a byte that was set to 0 from one that was not written at
    // all.
    std::memset(&env, 0xEE, sizeof env);
    const HBITMAP bitmap = SET_DEFAULT_ENVI(GetDesktopWindow(), &env);
    ASSERT_TRUE(bitmap != nullptr);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 32);
    EXPECT_EQ(info.bmHeight, 32);
    DeleteObject(bitmap);

    const Bytes b = BytesOf(env);
    EXPECT_EQ(WordAt(b, 0), 3);
    const HDC screen = GetDC(GetDesktopWindow());
    // The resolution and size of a new image are taken from the screen, so they are compared with
    // the device and not with constants.
    EXPECT_EQ(WordAt(b, 2), GetDeviceCaps(screen, LOGPIXELSX));
    EXPECT_EQ(env.dwNewWidth, static_cast<DWORD>(GetDeviceCaps(screen, HORZRES)));
    EXPECT_EQ(env.dwNewHeight, static_cast<DWORD>(GetDeviceCaps(screen, VERTRES)));
    ReleaseDC(GetDesktopWindow(), screen);
    EXPECT_EQ(b[15], 1);
    EXPECT_EQ((std::array<BYTE, 4>{b[21], b[22], b[23], b[24]}), (std::array<BYTE, 4>{0x33, 0x33, 0xB3, 0x3F}));
    EXPECT_EQ(b[34], 255);
    for (int offset : {36, 40})
        EXPECT_EQ((std::array<BYTE, 4>{b[offset], b[offset + 1], b[offset + 2], b[offset + 3]}),
                  (std::array<BYTE, 4>{0xFF, 0xFF, 0xFF, 0x00}));
    EXPECT_EQ(b[56], 110);
    EXPECT_EQ(b[64], 108);
    EXPECT_EQ(b[65], 103);
    EXPECT_EQ(b[68], 109);
    // Nine words at offsets 73 to 89. The odd start shows that the record is packed, with no
    // padding to align its words.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(WordAt(b, 73 + 2 * i), 1) << i;
    EXPECT_EQ(WordAt(b, 91), 9);
    EXPECT_EQ(b[93], 6);
    EXPECT_EQ(b[94], 176);
    EXPECT_EQ(b[95], 172);
    EXPECT_EQ(b[98], 182);
    EXPECT_EQ(WordAt(b, 96), 127);
    EXPECT_EQ(b[127], 16);
    EXPECT_EQ(b[129], 16);
    EXPECT_EQ(b[150], 35);
    EXPECT_EQ(b[174], 0);
    // The reserved bytes are the caller's.
    EXPECT_EQ(b[126], 0xEE);
    EXPECT_EQ(b[131], 0xEE);
}

TEST(DialogSettings, FlagsLoadAsTheSecondButtonAndSaveAsOne)
{
    DLGENVI env = Defaults();
    env.bSelRectFixed = 2;
    env.bWandConnective = 7;
    // Only the high byte is set, so the load has to look at the whole word; a test of the low byte
    // alone would see the flag as off.
    env.wProbeForeground = 0x100;
    env.bDrawPolySolid = 0;
    env.bReserved126 = 0x5A;
    env.bReserved128 = 0xA5;
    env.abReserved131[0] = 1;
    env.abReserved131[2] = 3;
    env.bRecentCount = 4;
    DeleteObject(INITIALIZE_DIALOG(&env));

    DLGENVI saved = env;
    // Values that are neither 0 nor 1 are planted, so the 1 expected below can only come from the
    // save.
    saved.bSelRectFixed = saved.bWandConnective = 0x77;
    SAVE_DIALOG(&saved);
    EXPECT_EQ(saved.bSelRectFixed, 1);
    EXPECT_EQ(saved.bWandConnective, 1);
    EXPECT_EQ(saved.wProbeForeground, 1);
    EXPECT_EQ(saved.bDrawPolySolid, 0);
    // From here on the values are ones the save has to pass over: they were put into the record by
    // the test and must still be there.
    EXPECT_EQ(saved.bReserved126, 0x5A);
    EXPECT_EQ(saved.bReserved128, 0xA5);
    EXPECT_EQ(saved.abReserved131[0], 1);
    EXPECT_EQ(saved.abReserved131[2], 3);
    EXPECT_EQ(saved.bRecentCount, 4);
}

TEST(DialogSettings, GrayHalftoneRoundTrips)
{
    for (BYTE value : {BYTE{1}, BYTE{2}, BYTE{6}, BYTE{16}}) {
        DLGENVI env = Defaults();
        env.bGrayHalftone = value;
        DeleteObject(INITIALIZE_DIALOG(&env));
        // The record starts zeroed and none of the tested values is 0, so a match shows that the
        // save wrote the field.
        DLGENVI saved{};
        SAVE_DIALOG(&saved);
        EXPECT_EQ(saved.bGrayHalftone, value);
    }
}

TEST(DialogSettings, AirbrushBitmapFollowsThePattern)
{
    // Eight patterns exist, 0 to 7, and each must give a bitmap that the caller then owns.
    for (BYTE pattern = 0; pattern < 8; ++pattern) {
        DLGENVI env = Defaults();
        env.bAirbrushPattern = pattern;
        const HBITMAP bitmap = INITIALIZE_DIALOG(&env);
        ASSERT_TRUE(bitmap != nullptr) << int(pattern);
        // Pattern 0 has a white dot at row 4, column 4 and none at row 5; pattern 1 has its first at row 4, column 16.
        const HDC dc = CreateCompatibleDC(HDC{});
        const HGDIOBJ old = SelectObject(dc, bitmap);
        if (pattern == 0) {
            EXPECT_EQ(GetPixel(dc, 4, 4) & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_EQ(GetPixel(dc, 4, 5) & 0xFFFFFF, 0u);
        }
        if (pattern == 1) {
            EXPECT_EQ(GetPixel(dc, 16, 4) & 0xFFFFFF, 0xFFFFFFu);
            EXPECT_EQ(GetPixel(dc, 4, 4) & 0xFFFFFF, 0u);
        }
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// A value out of range is replaced by the default of its field and not moved to the nearest limit:
// the threshold 300 comes back as 127. Fields in range are kept, so one bad value does not cost
// the user the whole record.
TEST(DialogSettings, DamagedRecordTakesDefaultsFieldByField)
{
    DLGENVI env = Defaults();
    const DLGENVI defaults = env;
    env.wNewType = 9;
    env.bNewAdjust = 6;
    env.wOpenType = 40;
    env.bSaveType = 77;
    env.fMonitorGamma = 9.5f;
    env.anUserFilter[9] = 0;
    env.bPenSize = 0;
    env.bAirbrushPattern = 8;
    env.bTransparency = 150;
    env.bFillPattern = 12;
    env.bLineWidth = 90;
    env.wBWThreshold = 300; // and one field in range that must stay
    env.bWandSimilarity = 200;
    // The return value follows the damaged pattern 8 and is null, although the stored pattern is
    // put back to 0.
    EXPECT_TRUE(INITIALIZE_DIALOG(&env) == nullptr); // no bitmap for a pattern beyond the eight
    DLGENVI saved = defaults;
    SAVE_DIALOG(&saved);
    EXPECT_EQ(saved.wNewType, defaults.wNewType);
    EXPECT_EQ(saved.bNewAdjust, 0);
    EXPECT_EQ(saved.wOpenType, 0);
    EXPECT_EQ(saved.bSaveType, 0);
    EXPECT_EQ(saved.fMonitorGamma, 1.4f);
    EXPECT_EQ(std::memcmp(saved.anUserFilter, defaults.anUserFilter, sizeof saved.anUserFilter), 0);
    EXPECT_EQ(saved.bPenSize, 16);
    EXPECT_EQ(saved.bAirbrushPattern, 0);
    EXPECT_EQ(saved.bTransparency, 0);
    EXPECT_EQ(saved.bFillPattern, 0);
    EXPECT_EQ(saved.bLineWidth, 8);
    EXPECT_EQ(saved.wBWThreshold, 127);
    EXPECT_EQ(saved.bWandSimilarity, 200);
}

TEST(DialogSettings, RebindingKeepsOneDriverReference)
{
    // A palette screen binds the suite's own 256-colour driver, which nothing else in this program loads.
    ui::UseScreen(800, 600, 8);
    DLGENVI env = Defaults();
    DeleteObject(INITIALIZE_DIALOG(&env));
    // The second load is the point of the test: it binds the driver again and must not leave an
    // extra reference behind.
    DeleteObject(INITIALIZE_DIALOG(&env));
    const HMODULE driver = GetModuleHandle("qivd256.dll");
    ASSERT_TRUE(driver != nullptr) << "the library holds the driver it draws with";
    // GetModuleHandle adds no reference of its own, so the count shows only what the library
    // holds.
    EXPECT_EQ(GetModuleUsage(driver), 1);
    ui::UseScreen(1024, 768, 24);
}

} // namespace
