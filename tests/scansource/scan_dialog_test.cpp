// The scan dialog as its user works it, through the source manager: a frame drawn as a line holds nothing to
// scan and stands for the whole bed, also in the settings that the next opening reads.
#include "twain_app.h"

#include "desktop.h"
#include "scanner_device.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using twapp::App;

int ReadSetting(const char* key)
{
    return int(GetPrivateProfileInt("K3500T", key, -1, "K3500T.INI"));
}

void WriteSetting(const char* key, int value)
{
    WritePrivateProfileString("K3500T", key, std::to_string(value).c_str(), "K3500T.INI");
}

class ScanDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::scanner::ResetScanner();
        WriteSetting("ScanInvert    ", 0);
        WriteSetting("ScanType      ", 2);
        WriteSetting("ScanXResolution", 100);
        WriteSetting("ScanYResolution", 100);
        WriteSetting("PrescanType      ", 2);
        ASSERT_TRUE(app.Open());
    }
    void TearDown() override
    {
        win::testing::TakeMessageBoxes();
        win::testing::ResetTestHooks();
    }
    HWND Open()
    {
        if (!app.EnableWithDialog())
            return {};
        app.Pump();
        return FindWindow(nullptr, "QUARN BRIGHTDESK SOURCE");
    }
    void Close(HWND dlg)
    {
        ui::Click(GetDlgItem(dlg, IDCANCEL)); // Exit asks the application to close the source
        app.Pump();
        EXPECT_EQ(app.notification, MSG_CLOSEDSREQ);
        app.Disable();
        app.Pump();
        EXPECT_FALSE(IsWindow(dlg));
    }
    static RECT Area(HWND dlg)
    {
        RECT area{};
        GetWindowRect(GetDlgItem(dlg, 1030), &area);
        return area;
    }
    // How many pixels of the preview area differ from the empty bed's colour at its centre before a prescan.
    static int Shown(const RECT& area, std::uint32_t empty)
    {
        const ui::Screen s = ui::Shot();
        int n = 0;
        for (int y = area.top + 2; y < area.bottom - 2; ++y)
            for (int x = area.left + 2; x < area.right - 2; ++x)
                n += s.at(x, y) != empty;
        return n;
    }
    App app;
};

TEST_F(ScanDialog, AFrameDrawnAsALineIsTheWholeBedAndTheNextOpeningShowsThePrescan)
{
    for (const int size : {0, 1}) { // the prescan of the frame, and of the whole bed
        SCOPED_TRACE(size);
        WriteSetting("PreOptSize       ", size);
        HWND dlg = Open();
        ASSERT_TRUE(dlg);
        const RECT area = Area(dlg);
        const std::uint32_t empty = ui::Shot().at((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        ui::Click({area.left + 5, area.top + 5}, 1); // a right click empties the frame: the whole bed
        app.Pump();
        ui::Click(GetDlgItem(dlg, 1025)); // PreScan
        app.Pump();
        const int before = Shown(area, empty);
        ASSERT_GT(before, (area.right - area.left) * (area.bottom - area.top) / 2);

        // A purely vertical drag outside any frame: a frame of no width.
        ui::Drag({area.left + 40, area.top + 20}, {area.left + 40, area.top + 90});
        app.Pump();
        Close(dlg);
        const int left = ReadSetting("ScanLeft      "), right = ReadSetting("ScanRight     ");
        const int top = ReadSetting("ScanTop       "), bottom = ReadSetting("ScanBottom    ");
        EXPECT_TRUE(left == right && top == bottom) << left << " " << top << " " << right << " " << bottom;
        EXPECT_EQ(ReadSetting("ScanCx        "), 0);

        dlg = Open();
        ASSERT_TRUE(dlg);
        app.notification = MSG_NULL;
        ui::Click(GetDlgItem(dlg, 1025));
        app.Pump();
        EXPECT_EQ(app.notification, MSG_NULL) << "a boundary message asked to close the source";
        EXPECT_EQ(Shown(area, empty), before);
        Close(dlg);
    }
}

// A line frame that an earlier run kept in the settings stands for the whole bed as well.
TEST_F(ScanDialog, ALineFrameFromTheSettingsIsTheWholeBed)
{
    WriteSetting("PreOptSize       ", 0);
    WriteSetting("ScanLeft      ", 60);
    WriteSetting("ScanRight     ", 60);
    WriteSetting("ScanTop       ", 40);
    WriteSetting("ScanBottom    ", 200);
    WriteSetting("ScanCx        ", 0);
    const HWND dlg = Open();
    ASSERT_TRUE(dlg);
    const RECT area = Area(dlg);
    const std::uint32_t empty = ui::Shot().at((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    app.notification = MSG_NULL;
    ui::Click(GetDlgItem(dlg, 1025)); // PreScan of the frame
    app.Pump();
    EXPECT_EQ(app.notification, MSG_NULL) << "a boundary message asked to close the source";
    EXPECT_GT(Shown(area, empty), (area.right - area.left) * (area.bottom - area.top) / 2);
    Close(dlg);
}

// Gamma typed as 8 is shown as 7.90; typed as 0 it is taken as 1.00 at OK, and the table goes to the scanner at once.
TEST_F(ScanDialog, GammaTypedBeyondItsRangeIsBounded)
{
    WriteSetting("GammaSelect   ", 0);
    WriteSetting("GammaAll      ", 150);
    const HWND dlg = Open();
    ASSERT_TRUE(dlg);
    std::string shown;
    ui::WhenIdle([&] {
        const HWND gamma = FindWindow(nullptr, "Gamma correction");
        ASSERT_TRUE(gamma);
        char text[8] = {};
        SetDlgItemText(gamma, 231, "8");
        GetDlgItemText(gamma, 231, text, sizeof text);
        shown = text;
        SetDlgItemText(gamma, 231, "0");
        ui::Click(GetDlgItem(gamma, IDOK));
    });
    const size_t sent = win::scanner::CommandLog().size();
    ui::Click(GetDlgItem(dlg, 1029)); // the gamma button
    app.Pump();
    EXPECT_EQ(shown, "7.90");
    const std::vector<std::string> log = win::scanner::CommandLog();
    ASSERT_GT(log.size(), sent);
    EXPECT_EQ(log.back(), "2/8"); // set parameter, the gamma table alone
    Close(dlg);
    EXPECT_EQ(ReadSetting("GammaAll      "), 100);
}

} // namespace

// A scan shows the meter; once the application has taken the source's interface down nothing that the
// dialog or the meter made is held.
TEST_F(ScanDialog, TakingTheInterfaceDownAfterAScanHoldsNothing)
{
    const win::testing::ObjectCounts before = win::testing::CountObjects();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const HWND dlg = Open();
        ASSERT_TRUE(dlg);
        ui::Click(GetDlgItem(dlg, 1026)); // Scan
        app.Pump();
        EXPECT_EQ(app.notification, MSG_XFERREADY);
        app.Disable();
        app.Pump();
        EXPECT_FALSE(IsWindow(dlg));
        const win::testing::ObjectCounts after = win::testing::CountObjects();
        EXPECT_EQ(after.windows, before.windows);
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
        EXPECT_EQ(after.deviceContexts, before.deviceContexts);
    }
}
