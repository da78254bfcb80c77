// The shutter key: once per press and release, on the release, and only for its own combination, which the
// focused window then never sees; the key can be changed at any time.
#include "desktop.h"

#include "qivkh.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

int g_commands = 0;
int g_keysSeen = 0;

LRESULT TargetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && wParam == 777)
        ++g_commands;
    if (message == WM_KEYDOWN && wParam == VK_F5)
        ++g_keysSeen;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ShutterKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = TargetProc;
        wc.lpszClassName = "ShutterTarget";
        RegisterClass(&wc);
        hwnd = CreateWindow("ShutterTarget", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, {}, {}, {}, nullptr);
        SetFocus(hwnd);
        g_commands = g_keysSeen = 0;
        ASSERT_EQ(QIV_KH_HOOKKEYBOARD(hwnd, 777, 1, 0, VK_F5), 1);
    }
    void TearDown() override
    {
        QIV_KH_UNHOOKKEYBOARD();
        DestroyWindow(hwnd);
    }
    HWND hwnd{};
};

TEST_F(ShutterKey, FiresOnceOnReleaseAndHidesItsKey)
{
    EXPECT_EQ(QIV_KH_HOOKKEYBOARD(hwnd, 777, 1, 0, VK_F5), 0); // one hook at a time
    ui::KeyDown(VK_CONTROL);
    ui::KeyDown(VK_F5);
    ui::KeyDown(VK_F5); // auto-repeat
    ui::Pump();
    EXPECT_EQ(g_commands, 0);
    ui::KeyUp(VK_F5);
    ui::KeyUp(VK_CONTROL);
    ui::Pump();
    EXPECT_EQ(g_commands, 1);
    EXPECT_EQ(g_keysSeen, 0);
    // Other combinations pass through.
    ui::Press("Ctrl+Shift+F5");
    ui::Press("F5");
    ui::Pump();
    EXPECT_EQ(g_commands, 1);
    EXPECT_EQ(g_keysSeen, 2);
}

TEST_F(ShutterKey, ChangingTheKeyAnswersThePreviousOne)
{
    QIV_KH_HOOKCHANGEHOTKEY(1, 1, VK_F1);
    EXPECT_EQ(QIV_KH_HOOKCHANGEHOTKEY(1, 0, VK_F5), MAKELONG(112, 0x0101));
    EXPECT_EQ(QIV_KH_UNHOOKKEYBOARD(), 1);
    EXPECT_EQ(QIV_KH_UNHOOKKEYBOARD(), 0);
    ASSERT_EQ(QIV_KH_HOOKKEYBOARD(hwnd, 777, 1, 0, VK_F5), 1);
}

TEST_F(ShutterKey, TheDialogTakesTheNewKeyWhileTheOldOneIsQuiet)
{
    ui::WhenIdle([] {
        ui::Press("Ctrl+F5"); // the current key becomes the new one instead of firing
        ui::Press("Ctrl+Shift+F7");
        ui::WhenIdle([] {
            char text[32] = {};
            GetDlgItemText(ui::TopWindow(), IDC_KH_NEW, text, sizeof text);
            EXPECT_STREQ(text, "Ctrl+Shift+F7");
            ui::Press("Enter");
        });
    });
    EXPECT_TRUE(QIV_KH_DLGDEFINEHOTKEY(hwnd));
    EXPECT_EQ(g_commands, 0);
    ui::Press("Ctrl+Shift+F7");
    ui::Pump();
    EXPECT_EQ(g_commands, 1);
}

} // namespace
