// The glue with a source that the test drives: a native-only source goes through the DIB; rows fewer than
// announced give an image of the rows received; planar strips build a chunky image; strips that do not fit
// the image or the buffer, and a DIB smaller than its header says, end the connection with their messages.
#include "desktop.h"
#include "fake_source/fake_source.h"

#include "qivmms.h"
#include "qivtwn.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the glue against the test source and checks the images, notifications and message boxes
// that come out. Acquire sets the source's mode, starts one acquisition and pumps messages through
// the glue; Receiver meanwhile collects what the glue sends into g_images, where -1 stands for the
// end of the connection. The expected pixels follow the source's formula 10 * y + x + 100 * p. A
// test that receives an image has to free it.
constexpr UINT kAcquired = 0x52C;
std::vector<LPARAM> g_images;
bool g_pumpOnImage = false;

LRESULT Receiver(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kAcquired) {
        // Images and the closing share one list, so a test can check their order as well as their
        // number.
        g_images.push_back(wParam == TWN_CLOSED ? -1 : lParam);
        // A window that runs a loop while it takes the image (a message box, say) lets the glue see the
        // source's close request before the transfer has ended.
        if (g_pumpOnImage && wParam != TWN_CLOSED) {
            MSG msg;
            // A message goes to the window only when the glue does not claim it.
            while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE))
                if (!QIV_TWN_PROCESSMESSAGE(hwnd, &msg))
                    DispatchMessage(&msg);
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GlueFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded here so that the mode can be set before the glue opens the source. Both then use
        // the one module, and with it the same g_mode.
        source = LoadLibrary("ZTEST.DS");
        // Under 16-bit Windows, LoadLibrary reports failure as a value below 32, not as null.
        ASSERT_GE(source.value(), 32);
        configure = reinterpret_cast<void (*)(WORD)>(GetProcAddress(source, "FAKE_CONFIGURE"));
        // Makes the test source the default one, so that an acquisition opens it without asking
        // the user.
        WritePrivateProfileString("TWAIN", "Default Source", "C:\\WINDOWS\\TWAIN\\ZTEST.DS", "TWAIN.INI");
        WNDCLASS wc{};
        wc.lpfnWndProc = Receiver;
        wc.lpszClassName = "FaultsReceiver";
        // When an earlier test has already registered the class, this call fails and the class
        // that exists is used.
        RegisterClass(&wc);
        hwnd = CreateWindow("FaultsReceiver", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
        g_images.clear();
        // Clears boxes from before, since Acquire returns all that are waiting.
        win::testing::TakeMessageBoxes();
    }
    void TearDown() override
    {
        // The connection is ended while its window still exists and the source is still loaded;
        // the steps after this take both away.
        QIV_TWN_TERMINATE(hwnd);
        DestroyWindow(hwnd);
        // A null value removes the key, so later tests do not find this source as their default.
        WritePrivateProfileString("TWAIN", "Default Source", nullptr, "TWAIN.INI");
        FreeLibrary(source);
    }

    // Acquires once in the mode; the images that arrived and the boxes shown.
    std::vector<std::string> Acquire(WORD mode)
    {
        // The mode must be set first: the source reads it as soon as it is asked for its transfer
        // mechanism.
        configure(mode);
        TWNAPPINFO info{};
        info.hwnd = hwnd;
        std::strcpy(info.szProductName, "Faults");
        info.wNotifyMsg = kAcquired;
        info.wNotifyParam = 1410;
        EXPECT_EQ(QIV_TWN_ACQUIRE(&info), 1);
        // Each round empties the queue. The fixed number of rounds picks up messages posted late
        // and still ends if the glue never finishes.
        for (int round = 0; round < 10; ++round) {
            MSG msg;
            while (PeekMessage(&msg, {}, 0, 0, PM_REMOVE))
                if (!QIV_TWN_PROCESSMESSAGE(hwnd, &msg))
                    DispatchMessage(&msg);
        }
        std::vector<std::string> texts;
        for (const auto& box : win::testing::TakeMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    static std::vector<BYTE> Rows(MHANDLE image, IMGHEADEREXT& h)
    {
        QIV_MMS_GETIMGHEADEREXT(image, &h);
        std::vector<BYTE> rows(size_t(h.wOneLineByte) * h.wHeight);
        const RECT all{0, 0, h.wWidth, h.wHeight};
        QIV_MMS_READRECT(image, &all, rows.data(), MMS_FMT_STORED);
        return rows;
    }

    HINSTANCE source{};
    void (*configure)(WORD) = nullptr;
    HWND hwnd{};
};

TEST_F(GlueFaults, ANativeOnlySourceGoesThroughTheDib)
{
    // An empty list means that the transfer raised no message box.
    EXPECT_TRUE(Acquire(FAKE_NATIVE).empty());
    ASSERT_EQ(g_images.size(), 1u);
    IMGHEADEREXT h;
    const std::vector<BYTE> rows = Rows(MHANDLE(g_images[0]), h);
    EXPECT_EQ(h.wWidth, 5);
    EXPECT_EQ(h.wHeight, 3);
    // The DIB's header leaves its resolution at 0, so the 200 can only come from the image
    // information.
    EXPECT_EQ(h.wXResolution, 200);
    // The DIB holds its rows bottom-up, the stored image top-down: row 0 must read 0 to 4 and row
    // 2 must read 20 to 24.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(rows[size_t(y) * h.wOneLineByte + size_t(x)], 10 * y + x);
    RGBQUAD table[256];
    QIV_MMS_GETCOLTAB(MHANDLE(g_images[0]), 0, 256, table);
    // Green is 255 - 7. Blue is 7 and red is 3 in this entry, so a mix-up of the channels would
    // show.
    EXPECT_EQ(table[7].rgbGreen, 248);
    QIV_MMS_FREEIMG(MHANDLE(g_images[0]));
}

TEST_F(GlueFaults, FewerRowsThanAnnouncedGiveAnImageOfTheRowsReceived)
{
    EXPECT_TRUE(Acquire(FAKE_SHORTROWS).empty());
    ASSERT_EQ(g_images.size(), 1u);
    IMGHEADEREXT h;
    const std::vector<BYTE> rows = Rows(MHANDLE(g_images[0]), h);
    // Two strips of three rows arrive, and the height must be cut from the announced 10 to 6.
    EXPECT_EQ(h.wHeight, 6);
    // The last pixel of the last row received: 10 * 5 + 4.
    EXPECT_EQ(rows[5 * size_t(h.wOneLineByte) + 4], 54);
    QIV_MMS_FREEIMG(MHANDLE(g_images[0]));
}

TEST_F(GlueFaults, PlanarStripsBuildAChunkyImage)
{
    EXPECT_TRUE(Acquire(FAKE_PLANAR).empty());
    ASSERT_EQ(g_images.size(), 1u);
    IMGHEADEREXT h;
    const std::vector<BYTE> rows = Rows(MHANDLE(g_images[0]), h);
    ASSERT_EQ(h.wHeight, 10);
    int wrong = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 5; ++x)
            for (int p = 0; p < 3; ++p)
                wrong += rows[size_t(y) * h.wOneLineByte + size_t(3 * x + p)] != BYTE(10 * y + x + 100 * p);
    EXPECT_EQ(wrong, 0);
    QIV_MMS_FREEIMG(MHANDLE(g_images[0]));
}

TEST_F(GlueFaults, FaultyStripsAndDibsEndTheConnectionWithTheirMessages)
{
    struct Case {
        WORD mode;
        // The first box names the fault itself; the last is the general message that all three
        // cases end with. For the short DIB the two are the same.
        const char* first;
    };
    const Case cases[] = {
        {FAKE_PLANARSHIFT, "The chunk must be strip position if the data is in planar type."},
        {FAKE_OVERRUN, "Error in DC_IMAGEMEMXFER structure returned from Source."},
        {FAKE_BADDIB, "Transfer image error in GetCompleteImage."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The cases share one fixture, so the list is emptied for each.
        g_images.clear();
        const std::vector<std::string> texts = Acquire(c.mode);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], c.first);
        EXPECT_EQ(texts.back(), "Transfer image error in GetCompleteImage.");
        // An empty list also rules out a closing notice, which would have left a -1.
        EXPECT_TRUE(g_images.empty()); // no image, and the connection is closed
        MSG msg{};
        // With no connection open, the glue claims no message, not even an empty one.
        EXPECT_FALSE(QIV_TWN_PROCESSMESSAGE(hwnd, &msg));
    }
}

TEST_F(GlueFaults, ACloseRequestDuringATransferWaitsForItsEnd)
{
    // Makes Receiver pump while it holds the image, which is when the close request from the last
    // strip can reach the glue too early.
    g_pumpOnImage = true;
    EXPECT_TRUE(Acquire(FAKE_CLOSEINSIDE).empty());
    // Reset before the first ASSERT, which would leave the test and keep the flag set for the next
    // one.
    g_pumpOnImage = false;
    ASSERT_EQ(g_images.size(), 2u);
    EXPECT_NE(g_images[0], -1); // the image first
    EXPECT_EQ(g_images[1], -1); // then the end of the connection
    QIV_MMS_FREEIMG(MHANDLE(g_images[0]));
    MSG msg{};
    // The delayed request must still be carried out: afterwards the connection is gone.
    EXPECT_FALSE(QIV_TWN_PROCESSMESSAGE(hwnd, &msg));
}

TEST_F(GlueFaults, AnImageTooLargeForADocumentIsRefusedWithAMessage)
{
    const std::vector<std::string> texts = Acquire(FAKE_HUGE);
    ASSERT_FALSE(texts.empty());
    // The size in the text is the announced one, 40000 by 10, and no image may reach the window.
    EXPECT_EQ(texts[0], "The image from the Source (40000 x 10 pixels) is too large for a document.");
    EXPECT_TRUE(g_images.empty());
}

} // namespace
