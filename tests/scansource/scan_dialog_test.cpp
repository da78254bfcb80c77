// The scan dialog as its user works it, through the source manager: a frame drawn as a line holds nothing to
// scan and stands for the whole bed, also in the settings that the next opening reads.
#include "twain_app.h"

#include "desktop.h"
#include "scanner_device.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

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

} // namespace
