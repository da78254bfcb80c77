// Acquiring through the glue from the scanner's own source, as the editor does: the source's dialog prescans,
// the user drags a frame and scans, and the image that arrives is that region of the page; the session ends
// when the dialog is left.
#include "desktop.h"
#include "scanner_device.h"

#include "qivmms.h"
#include "qivtwn.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kAcquired = 0x52C;

struct Reply {
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Reply> g_replies;

LRESULT ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAcquired) {
        g_replies.push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeReceiver()
{
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.lpszClassName = "GlueReceiver";
        RegisterClass(&wc);
        registered = true;
    }
    return CreateWindow("GlueReceiver", "receiver", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, {}, {}, {},
                        nullptr);
}

// The application's loop: the glue sees every message first.
void PumpWithGlue(HWND hwnd)
{
    for (int round = 0; round < 50; ++round) {
        MSG msg;
        bool any = false;
        while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE)) {
            any = true;
            if (QIV_TWN_PROCESSMESSAGE(hwnd, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!any)
            break;
    }
}

TWNAPPINFO Request(HWND hwnd, WORD followUp)
{
    TWNAPPINFO info{};
    info.hwnd = hwnd;
    std::strcpy(info.szProductName, "Glue Test");
    std::strcpy(info.szVersion, "Version 1.03");
    info.wNotifyMsg = kAcquired;
    info.wNotifyParam = followUp;
    return info;
}

void WriteSettings(const char* key, int value)
{
    WritePrivateProfileString("K3500T", key, std::to_string(value).c_str(), "K3500T.INI");
}

class Glue : public ::testing::Test {
protected:
    void SetUp() override
    {
        win::scanner::ResetScanner();
        g_replies.clear();
        WriteSettings("ScanInvert    ", 0);
        WriteSettings("ScanType      ", 2);
        WriteSettings("ScanXResolution", 100);
        WriteSettings("ScanYResolution", 100);
        WriteSettings("PreOptSize       ", 1);
        WriteSettings("PrescanType      ", 2);
        hwnd = MakeReceiver();
    }
    void TearDown() override
    {
        QIV_TWN_TERMINATE(hwnd);
        DestroyWindow(hwnd);
        win::testing::TakeMessageBoxes();
    }
    HWND Dialog() { return FindWindow(nullptr, "QUARN BRIGHTDESK SOURCE"); }
    HWND hwnd{};
};

TEST_F(Glue, PrescanFrameAndScanGiveTheRegionOfThePage)
{
    TWNAPPINFO info = Request(hwnd, 1410);
    ASSERT_EQ(QIV_TWN_ACQUIRE(&info), 1);
    PumpWithGlue(hwnd);
    const HWND dlg = Dialog();
    ASSERT_TRUE(dlg);
    ui::Click(GetDlgItem(dlg, 1025)); // PreScan
    PumpWithGlue(hwnd);
    RECT area;
    GetWindowRect(GetDlgItem(dlg, 1030), &area);
    // A right click empties the frame read from the settings; then a new one is drawn.
    ui::Click({area.left + 5, area.top + 5}, 1);
    PumpWithGlue(hwnd);
    const POINT from{area.left + 10, area.top + 20}, to{area.left + 60, area.top + 80};
    ui::Drag(from, to);
    PumpWithGlue(hwnd);
    ui::KeepShot("scan_dialog");
    ui::Click(GetDlgItem(dlg, 1026)); // Scan
    PumpWithGlue(hwnd);
    ASSERT_EQ(g_replies.size(), 1u);
    EXPECT_EQ(g_replies[0].wParam, 1410u);
    const MHANDLE image = MHANDLE(g_replies[0].lParam);
    IMGHEADEREXT header{};
    ASSERT_FALSE(IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header)));
    // The frame in thousandths of an inch, as the dialog maps it.
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int x = 10 * 8500 / w, y = 20 * 14000 / h;
    const int cx = 60 * 8500 / w - x, cy = 80 * 14000 / h - y;
    ASSERT_EQ(header.wWidth, cx * 100 / 1000);
    ASSERT_EQ(header.wHeight, cy * 100 / 1000);
    EXPECT_EQ(header.wBitsPixel, 8);
    EXPECT_EQ(header.wXResolution, 100);
    std::vector<BYTE> rows(size_t(header.wOneLineByte) * header.wHeight);
    const RECT all{0, 0, header.wWidth, header.wHeight};
    ASSERT_FALSE(IsFailure(QIV_MMS_READRECT(image, &all, rows.data(), MMS_FMT_STORED)));
    const size_t pitch = (size_t(header.wWidth) + 3) & ~size_t(3);
    int wrong = 0;
    for (int py = 0; py < header.wHeight; ++py)
        for (int px = 0; px < header.wWidth; ++px) {
            uint8_t rgb[3];
            win::scanner::TestPagePixel((x * 100 / 1000 + px) * 3, (y * 100 / 1000 + py) * 3, rgb);
            wrong += rows[size_t(py) * pitch + size_t(px)] != (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100;
        }
    EXPECT_EQ(wrong, 0);
    QIV_MMS_FREEIMG(image);

    // Leaving the dialog ends the session: the window hears of it and the glue no longer takes messages.
    ui::Click(GetDlgItem(dlg, IDCANCEL));
    PumpWithGlue(hwnd);
    ASSERT_EQ(g_replies.size(), 2u);
    EXPECT_EQ(g_replies[1].wParam, TWN_CLOSED);
    EXPECT_EQ(g_replies[1].lParam, 0);
    EXPECT_FALSE(IsWindow(dlg));
    MSG msg{};
    EXPECT_FALSE(QIV_TWN_PROCESSMESSAGE(hwnd, &msg));
}

TEST_F(Glue, ASecondAcquireChangesOnlyTheReplyAndSelectSourceIsRefusedMeanwhile)
{
    TWNAPPINFO info = Request(hwnd, 1410);
    ASSERT_EQ(QIV_TWN_ACQUIRE(&info), 1);
    PumpWithGlue(hwnd);
    info.wNotifyParam = 2431;
    EXPECT_EQ(QIV_TWN_ACQUIRE(&info), 1);
    QIV_TWN_SELECTSOURCE(&info);
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Data Source (K3500t Brightdesk Source) has been opened. Close it before selecting other "
                             "Sources.");
    EXPECT_EQ(boxes[0].caption, "Qivaro TWAIN Glue Module");
    ui::Click(GetDlgItem(Dialog(), 1026)); // Scan
    PumpWithGlue(hwnd);
    ASSERT_EQ(g_replies.size(), 1u);
    EXPECT_EQ(g_replies[0].wParam, 2431u);
    QIV_MMS_FREEIMG(MHANDLE(g_replies[0].lParam));
    EXPECT_EQ(QIV_TWN_TERMINATE(hwnd), 1);
    EXPECT_EQ(QIV_TWN_TERMINATE(hwnd), 0);
}

TEST_F(Glue, TheValueTextLeadsToItsBarAndHomeAndEndReachItsEnds)
{
    TWNAPPINFO info = Request(hwnd, 1410);
    ASSERT_EQ(QIV_TWN_ACQUIRE(&info), 1);
    PumpWithGlue(hwnd);
    const HWND dlg = Dialog();
    ASSERT_TRUE(dlg);
    ui::Click(GetDlgItem(dlg, 1015)); // the brightness value
    PumpWithGlue(hwnd);
    EXPECT_EQ(GetFocus(), GetDlgItem(dlg, 1011));
    char text[16] = {};
    ui::Press("Home");
    PumpWithGlue(hwnd);
    GetDlgItemText(dlg, 1015, text, sizeof text);
    EXPECT_STREQ(text, "-128");
    ui::Press("End");
    PumpWithGlue(hwnd);
    GetDlgItemText(dlg, 1015, text, sizeof text);
    EXPECT_STREQ(text, "127");
    EXPECT_EQ(QIV_TWN_TERMINATE(hwnd), 1);
}

TEST_F(Glue, SelectSourceStoresTheChoice)
{
    TWNAPPINFO info = Request(hwnd, 0);
    ui::WhenIdle([] { ui::Press("Enter"); });
    EXPECT_EQ(QIV_TWN_SELECTSOURCE(&info), 1);
    char stored[160] = {};
    GetPrivateProfileString("TWAIN", "Default Source", "", stored, sizeof stored, "TWAIN.INI");
    EXPECT_NE(std::string(stored).find("K3500T.DS"), std::string::npos) << stored;
}

} // namespace
