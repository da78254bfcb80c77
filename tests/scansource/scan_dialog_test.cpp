// The scan dialog as its user works it, through the source manager: a frame drawn as a line holds nothing to
// scan and stands for the whole bed, also in the settings that the next opening reads.
#include "twain_app.h"

#include "desktop.h"
#include "scanner_device.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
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

// The zoom function shows the preview alone: going to it clears the rulers and the unit box to the dialog's face,
// and going back to the frame function draws them again.
TEST_F(ScanDialog, TheZoomFunctionShowsNoRulers)
{
    WriteSetting("ScanUnit      ", 1); // inches
    const HWND dlg = Open();
    ASSERT_TRUE(dlg);
    ui::Click(GetDlgItem(dlg, 1025)); // PreScan: zooming needs a preview
    app.Pump();
    // Pixels of both rulers in the ruler's gray, and in anything but the dialog's face. The preview's border runs
    // along their edges.
    auto rulers = [dlg] {
        const ui::Screen s = ui::Shot();
        int gray = 0, marked = 0;
        for (const WORD id : {WORD(1097), WORD(1098)}) {
            RECT rc;
            GetWindowRect(GetDlgItem(dlg, id), &rc);
            InflateRect(&rc, -1, -1);
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x) {
                    gray += s.at(x, y) == 0xA0A0A0u;
                    marked += s.at(x, y) != 0xC8C8C8u;
                }
        }
        return std::pair{gray, marked};
    };
    const auto [grayBefore, markedBefore] = rulers();
    ASSERT_GT(grayBefore, markedBefore / 2);
    ui::Click(GetDlgItem(dlg, 1002)); // the zoom function
    app.Pump();
    EXPECT_EQ(rulers().second, 0);
    // The unit box, in the corner between the rulers, is hidden with them and takes no click.
    RECT x, y;
    GetWindowRect(GetDlgItem(dlg, 1097), &x);
    GetWindowRect(GetDlgItem(dlg, 1098), &y);
    ui::Click({(y.left + x.left) / 2, (x.top + y.top) / 2});
    app.Pump();
    ui::Click(GetDlgItem(dlg, 1001)); // back to the frame function
    app.Pump();
    EXPECT_EQ(rulers(), std::pair(grayBefore, markedBefore));
    Close(dlg);
    EXPECT_EQ(ReadSetting("ScanUnit      "), 1);
}

// The option dialogs have raised borders around their group frames, like the scan dialog's groups: white on the
// left, the shadow below.
TEST_F(ScanDialog, OptionDialogsRaiseTheirGroupFrames)
{
    struct Case {
        WORD opener; // the scan dialog's button (or the place of the gamma picture) that opens it
        const char* caption;
        const char* group;
    };
    for (const Case c : {Case{1024, "Preferences", "Options"}, Case{1029, "Gamma correction", "Channel"}}) {
        SCOPED_TRACE(c.caption);
        const HWND dlg = Open();
        ASSERT_TRUE(dlg);
        std::uint32_t left = 0, below = 0;
        ui::WhenIdle([&] {
            const HWND box = FindWindow(nullptr, c.caption);
            ASSERT_TRUE(box);
            HWND group{};
            for (HWND child = GetWindow(box, GW_CHILD); child && !group; child = GetWindow(child, GW_HWNDNEXT)) {
                char text[32] = {};
                GetWindowText(child, text, sizeof text);
                if (std::string(text) == c.group)
                    group = child;
            }
            ASSERT_TRUE(group);
            RECT rc;
            GetWindowRect(group, &rc);
            const ui::Screen s = ui::Shot();
            left = s.at(rc.left - 1, rc.bottom - 10);
            below = s.at(rc.left + 10, rc.bottom);
            ui::Press("Esc");
        });
        ui::Click(GetDlgItem(dlg, c.opener));
        app.Pump();
        EXPECT_EQ(left, 0xFFFFFFu);
        EXPECT_EQ(below, 0x787878u);
        Close(dlg);
    }
}

// "Default" in the Preference dialog, taken with OK, turns invert and mirror off and gives the reflective material
// and a gray prescan of the whole bed; the next opening finds them in the settings.
TEST_F(ScanDialog, PreferenceDefaultsTakenWithOk)
{
    WriteSetting("ScanInvert    ", 8);
    WriteSetting("ScanMirror    ", 8);
    WriteSetting("ScanImageMat  ", 1042);
    WriteSetting("PrescanType      ", 3);
    WriteSetting("PreOptSize       ", 0);
    const HWND dlg = Open();
    ASSERT_TRUE(dlg);
    ui::WhenIdle([&] {
        const HWND pr = FindWindow(nullptr, "Preferences");
        ASSERT_TRUE(pr);
        ui::Click(GetDlgItem(pr, 1071)); // Default
        ui::Click(GetDlgItem(pr, IDOK));
    });
    ui::Click(GetDlgItem(dlg, 1024)); // Preference...
    app.Pump();
    Close(dlg);
    for (const auto& [key, value] :
         {std::pair{"ScanInvert    ", 0}, std::pair{"ScanMirror    ", 0}, std::pair{"ScanImageMat  ", 1041},
          std::pair{"PrescanType      ", 2}, std::pair{"PreOptSize       ", 1}})
        EXPECT_EQ(ReadSetting(key), value) << key;
}

// The user's halftone matrix: a size outside 2 to 8 and a threshold outside a signed byte are put back as they
// were, the grid shows the chosen size's matrix, and OK sends it to the scanner at once.
TEST_F(ScanDialog, HalftoneFieldsRefuseWhatTheMatrixCannotHold)
{
    WriteSetting("ScanType      ", 1);
    const HWND dlg = Open();
    ASSERT_TRUE(dlg);
    std::vector<std::string> seen;
    bool outsideEnabled = true;
    ui::WhenIdle([&] {
        const HWND ht = FindWindow(nullptr, "HALFTONE PATTERN");
        ASSERT_TRUE(ht);
        auto field = [&seen, ht](WORD id, const char* typed) {
            SetDlgItemText(ht, id, typed);
            char text[8] = {};
            GetDlgItemText(ht, id, text, sizeof text);
            seen.push_back(text);
        };
        ui::Click(GetDlgItem(ht, 1075)); // User's Define
        ui::WhenIdle([&, ht, field] {
            field(1080, "9");
            field(1080, "3");
            char first[8] = {};
            GetDlgItemText(ht, 1001, first, sizeof first);
            seen.push_back(first); // the 3 by 3 ramp starts at -4
            outsideEnabled = IsWindowEnabled(GetDlgItem(ht, 1001 + 3)) != 0;
            field(1001, "200");
            field(1001, "-100");
            ui::Click(GetDlgItem(ht, IDOK));
        });
    });
    const size_t sent = win::scanner::CommandLog().size();
    ui::Click(GetDlgItem(dlg, 1021)); // Haltone...
    app.Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"8", "3", "-4", "-4", "-100"}));
    EXPECT_FALSE(outsideEnabled);
    const std::vector<std::string> log = win::scanner::CommandLog();
    ASSERT_GT(log.size(), sent);
    // Set parameter with the halftone block (the gamma table that the dialog's opening left to send goes along).
    ASSERT_EQ(log.back().substr(0, 2), "2/");
    EXPECT_TRUE(std::stoi(log.back().substr(2)) & 4) << log.back();
    Close(dlg);
    EXPECT_EQ(ReadSetting("ScanHalftone  "), 0);
    EXPECT_EQ(ReadSetting("ScanHTStruct  "), 3);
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

// The application may take the interface down while one of the option dialogs is open over the scan dialog, as
// it does when it ends: the option dialog goes with the scan dialog, and nothing that either made is held.
TEST_F(ScanDialog, TakingTheInterfaceDownUnderAnOptionDialogHoldsNothing)
{
    struct Case {
        int scanType;
        WORD opener; // the scan dialog's button that opens it
        const char* caption;
    };
    for (const Case c :
         {Case{2, 1024, "Preferences"}, Case{1, 1021, "HALFTONE PATTERN"}, Case{2, 1029, "Gamma correction"}}) {
        SCOPED_TRACE(c.caption);
        WriteSetting("ScanType      ", c.scanType);
        const win::testing::ObjectCounts before = win::testing::CountObjects();
        const HWND dlg = Open();
        ASSERT_TRUE(dlg);
        bool shown = false;
        ui::WhenIdle([&] {
            const HWND box = FindWindow(nullptr, c.caption);
            shown = box != HWND{};
            app.Disable();
            // The next message wakes the option dialog's loop, which finds its window gone.
            PostMessage(app.hwnd, WM_NULL, 0, 0);
        });
        ui::Click(GetDlgItem(dlg, c.opener));
        app.Pump();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(IsWindow(dlg));
        const win::testing::ObjectCounts after = win::testing::CountObjects();
        EXPECT_EQ(after.windows, before.windows);
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
        EXPECT_EQ(after.deviceContexts, before.deviceContexts);
    }
}
