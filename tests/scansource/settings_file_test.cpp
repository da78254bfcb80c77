/*
 * Checks how settings travel between a SourceSettings object and a private profile file. A test
 * either writes an object with WriteDataIntoProfile and reads it back, or plants raw text with
 * Put, then calls ReadDataFromProfile and compares the fields. The tagCAPType argument decides
 * which fields the file may replace. The tests share one section of one file, so the fixture
 * deletes it before each, and they must not run in parallel on that file.
 */
#include "settings_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

using namespace k3500t;

namespace {

std::string RawKey(const char* key)
{
    char text[64];
    GetPrivateProfileString(kSettingsSection, key, "<none>", text, sizeof text, kSettingsFile);
    return text;
}

// ASSERT_TRUE needs a void function and leaves only this helper: after a failed write the calling
// test still goes on, with the failure recorded.
void Put(const char* key, const char* value)
{
    ASSERT_TRUE(WritePrivateProfileString(kSettingsSection, key, value, kSettingsFile));
}

// Each case starts without the section.
class SettingsFile : public ::testing::Test {
protected:
    // A null key deletes the whole section, so no value from one test reaches the next.
    void SetUp() override { WritePrivateProfileString(kSettingsSection, nullptr, nullptr, kSettingsFile); }
};

} // namespace

TEST_F(SettingsFile, FirstOpeningWithoutAFileGivesTheDefaults)
{
    SourceSettings s;
    // Values unlike the defaults, so the checks show that the read replaces them even when nothing
    // is stored.
    s.scan.nType = 3;
    s.scan.nXResolution = 999;
    ReadDataFromProfile(s, tagCAPType{});
    EXPECT_EQ(s.scan.nType, 2);
    EXPECT_EQ(s.scan.nXResolution, 120);
    EXPECT_EQ(s.scan.nYResolution, 120);
    EXPECT_EQ(s.scan.nBrightness, 0);
    EXPECT_EQ(s.scan.nContrast, 0);
    EXPECT_EQ(s.scan.nInvert, 1);
    EXPECT_EQ(s.scan.nImageMat, 1041);
    EXPECT_EQ(s.scan.x, 0);
    EXPECT_EQ(s.scan.y, 0);
    EXPECT_EQ(s.scan.Cx, 8500);
    EXPECT_EQ(s.scan.Cy, 10000);
    EXPECT_EQ(s.gamma.nAll, 100);
    EXPECT_EQ(s.prescan.nType, 2);
    EXPECT_EQ(s.prescan.nXResolution, 50);
    EXPECT_EQ(s.prescan.Cx, 8500);
    EXPECT_EQ(s.prescan.Cy, 14000);
    EXPECT_EQ(s.option.nSize, 1);
    EXPECT_EQ(s.option.uiInvert, 1);
}

TEST_F(SettingsFile, EveryWrittenSettingReadsBackUnderItsKey)
{
    SourceSettings w;
    w.gamma = {2, 150, 90, 80, 70};
    w.frame = {10, 20, 110, 220};
    w.scan.nInvert = 0;
    w.scan.nMirror = 8;
    w.scan.nImageMat = 1042;
    w.scan.nType = 3;
    w.scan.nFilter = 2;
    w.scan.nThreshold = 77;
    w.scan.nXResolution = 600;
    w.scan.nYResolution = 300;
    w.scan.nBrightness = -40;
    w.scan.nContrast = 35;
    w.scan.nHalftone = 3;
    w.scan.nHTStruct = 6;
    w.scan.nUnit = 2;
    w.scan.x = 100;
    w.scan.y = 200;
    w.scan.Cx = 4000;
    w.scan.Cy = 5000;
    w.scan.nMultiWinNo = 3;
    w.prescan.nType = 0;
    w.option = {1, 8, 8, 2, 1042};
    ASSERT_TRUE(WriteDataIntoProfile(w));

    // Checking the raw text catches a wrong key name that writer and reader share, which a round
    // trip alone would hide.
    EXPECT_EQ(RawKey("ScanImageMat  "), "1042");
    EXPECT_EQ(RawKey("ScanMultiWinNo"), "3");
    EXPECT_EQ(RawKey("ScanBrightness"), "-40");
    EXPECT_EQ(RawKey("PreOptViewScan   "), "1");

    SourceSettings r;
    ReadDataFromProfile(r, tagCAPType{});
    EXPECT_EQ(r.gamma.cSelect, 2);
    EXPECT_EQ(r.gamma.nBlue, 70);
    EXPECT_EQ(r.frame.bottom, 220);
    EXPECT_EQ(r.scan.nInvert, 0);
    EXPECT_EQ(r.scan.nMirror, 8);
    EXPECT_EQ(r.scan.nImageMat, 1042);
    EXPECT_EQ(r.scan.nType, 3);
    EXPECT_EQ(r.scan.nFilter, 2);
    EXPECT_EQ(r.scan.nThreshold, 77);
    EXPECT_EQ(r.scan.nXResolution, 600);
    EXPECT_EQ(r.scan.nYResolution, 300);
    EXPECT_EQ(r.scan.nBrightness, -40);
    EXPECT_EQ(r.scan.nContrast, 35);
    EXPECT_EQ(r.scan.nHalftone, 3);
    EXPECT_EQ(r.scan.nHTStruct, 6);
    EXPECT_EQ(r.scan.nUnit, 2);
    EXPECT_EQ(r.scan.Cy, 5000);
    EXPECT_EQ(r.scan.nMultiWinNo, 3);
    // Derived: the prescan follows the scan's options; a user-defined size takes the scan window.
    EXPECT_EQ(r.prescan.nType, 0);
    // The writer's prescan had only its type set; brightness and mirror come from the scan's
    // values.
    EXPECT_EQ(r.prescan.nBrightness, -40);
    EXPECT_EQ(r.prescan.nMirror, 8);
    // Resolution is not taken over: the prescan stays at 50 while the scan has 600.
    EXPECT_EQ(r.prescan.nXResolution, 50);
    EXPECT_EQ(r.prescan.x, 100);
    EXPECT_EQ(r.prescan.Cx, 4000);
    EXPECT_EQ(r.option.nSize, 2);
    EXPECT_EQ(r.option.uiMirror, 8);
    EXPECT_EQ(r.option.nImageMat, 1042);
}

// A capability marked 1 keeps the caller's value and ignores the file: 1200 stands against the
// stored 400. Each one is judged by itself, so the Y resolution, left unmarked, does take 400.
TEST_F(SettingsFile, ApplicationOneValuesKeepTheirValue)
{
    Put("ScanXResolution", "400");
    Put("ScanYResolution", "400");
    Put("ScanType      ", "3");
    Put("ScanBrightness", "20");
    SourceSettings s;
    s.scan.nXResolution = 1200;
    s.scan.nType = 0;
    s.scan.nBrightness = 5;
    tagCAPType t;
    t.XResolution = 1;
    t.PixelType = 1;
    t.Brightness = 3; // a range does not stop the read
    ReadDataFromProfile(s, t);
    EXPECT_EQ(s.scan.nXResolution, 1200);
    EXPECT_EQ(s.scan.nYResolution, 400);
    EXPECT_EQ(s.scan.nType, 0);
    EXPECT_EQ(s.scan.nBrightness, 20);
}

// A bad value gives way to the default and is not clamped to the nearest limit: brightness 300
// becomes 0. Text with trailing characters is rejected whole, so "12x" gives 2 and not 12.
TEST_F(SettingsFile, ValuesOutOfRangeOrMalformedTakeDefaults)
{
    struct Case {
        const char* key;
        const char* text;
    };
    for (const Case c : {Case{"GammaAll      ", "0"}, Case{"ScanType      ", "7"}, Case{"ScanXResolution", "-"},
                         Case{"ScanBrightness", "300"}, Case{"ScanHTStruct  ", "12x"}, Case{"ScanCy        ", "99999"},
                         Case{"ScanImageMat  ", "1"}})
        Put(c.key, c.text);
    SourceSettings s;
    ReadDataFromProfile(s, tagCAPType{});
    EXPECT_EQ(s.gamma.nAll, 100);
    EXPECT_EQ(s.scan.nType, 2);
    EXPECT_EQ(s.scan.nXResolution, 120);
    EXPECT_EQ(s.scan.nBrightness, 0);
    EXPECT_EQ(s.scan.nHTStruct, 2);
    EXPECT_EQ(s.scan.Cy, 10000);
    EXPECT_EQ(s.scan.nImageMat, 1041);
}
