// Scanning in the editor: Scan > Acquire opens the scanner's dialog, the user prescans, drags a frame and scans,
// and each scan becomes an untitled document holding that region of the page; a paste from the scanner without a
// document offers the scan as a new one; a merge from the scanner joins the scan in the stitch window; leaving the
// dialog ends the session.
#include "document_files.h"
#include "editor_fixture.h"
#include "scanner_device.h"

#include "qivmms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editor;

void WriteSetting(const char* key, int value)
{
    WritePrivateProfileString("K3500T", key, std::to_string(value).c_str(), "K3500T.INI");
}

class EditorScan : public Editor {
protected:
    void SetUp() override
    {
        Editor::SetUp();
        win::scanner::ResetScanner();
        WriteSetting("ScanInvert    ", 0);
        WriteSetting("ScanType      ", 2);
        WriteSetting("ScanXResolution", 100);
        WriteSetting("ScanYResolution", 100);
        frame = Start();
        ASSERT_TRUE(frame);
    }
    void TearDown() override
    {
        // The scans are untitled and changed: they are closed without saving.
        win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord&) { return IDNO; });
        Editor::TearDown();
    }
    HWND Dialog() { return FindWindow(nullptr, "QUARN BRIGHTDESK SOURCE"); }
    void Click(WORD id)
    {
        ui::Click(GetDlgItem(Dialog(), id));
        Settle();
    }
    HWND frame{};
};

// An editor that ends from inside the scanner's own message handling (its Preference dialog is up, reached
// through the glue's passing of the editor's messages) takes the session down without a crash, and the next
// editor's session starts afresh and closes on Exit.
TEST_F(EditorScan, AnEditorEndingWithTheDialogOpenLeavesNoSessionBehind)
{
    Command(frame, 1410);
    ASSERT_TRUE(Dialog());
    PostMessage(Dialog(), WM_COMMAND, 1024, 0); // Preference..., modal over the scanner's dialog
    Settle();
    Close(frame);
    ASSERT_FALSE(IsWindow(frame));
    EXPECT_FALSE(Dialog());
    frame = Start();
    ASSERT_TRUE(frame);
    Command(frame, 1410);
    const HWND dlg = Dialog();
    ASSERT_TRUE(dlg);
    Click(IDCANCEL); // Exit
    EXPECT_FALSE(IsWindow(dlg));
    EXPECT_FALSE(Dialog());
}

TEST_F(EditorScan, PrescanFrameAndScanMakeADocumentOfThatRegion)
{
    Command(frame, 1410);
    const HWND dlg = Dialog();
    ASSERT_TRUE(dlg);
    Click(1025); // PreScan
    RECT area;
    GetWindowRect(GetDlgItem(dlg, 1030), &area);
    ui::Click({area.left + 5, area.top + 5}, 1);
    Settle();
    ui::Drag({area.left + 20, area.top + 30}, {area.left + 70, area.top + 60});
    Settle();
    Click(1026); // Scan
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    const docfiles::Model m = docfiles::Pixels(docfiles::DocImage(docs[0]));
    const int w = area.right - area.left, h = area.bottom - area.top;
    const int x = 20 * 8500 / w, y = 30 * 14000 / h;
    const int cx = 70 * 8500 / w - x, cy = 60 * 14000 / h - y;
    ASSERT_EQ(m.width, cx * 100 / 1000);
    ASSERT_EQ(m.height, cy * 100 / 1000);
    int wrong = 0;
    for (int py = 0; py < m.height; ++py)
        for (int px = 0; px < m.width; ++px) {
            uint8_t rgb[3];
            win::scanner::TestPagePixel((x * 100 / 1000 + px) * 3, (y * 100 / 1000 + py) * 3, rgb);
            wrong +=
                m.pixels[size_t(py) * size_t(m.width) + size_t(px)] != (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100;
        }
    EXPECT_EQ(wrong, 0);
    // Two more scans in the same session: three untitled documents.
    Click(1026);
    Click(1026);
    EXPECT_EQ(docfiles::Documents(frame).size(), 3u);
    Click(IDCANCEL); // Exit
    EXPECT_FALSE(IsWindow(dlg));
    // A new session opens the dialog again.
    Command(frame, 1410);
    EXPECT_TRUE(Dialog());
    Click(IDCANCEL);
}

TEST_F(EditorScan, PasteFromTheScannerWithoutADocumentOffersANewOne)
{
    Command(frame, 2421);
    ASSERT_TRUE(Dialog());
    win::testing::TakeMessageBoxes();
    Click(1026);
    // The question's default button, Yes, makes the scan a new document.
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "There's no image to process. Do you want to create this image as a new document?");
    EXPECT_EQ(boxes[0].answer, IDYES);
    EXPECT_EQ(docfiles::Documents(frame).size(), 1u);
    Click(IDCANCEL);
}

// Merge from the scanner brings each scan into the stitch window beside the active document; the accepted join
// replaces the document's image.
TEST_F(EditorScan, MergeFromTheScannerJoinsTheScanInTheStitchWindow)
{
    Command(frame, 1410);
    ASSERT_TRUE(Dialog());
    Click(1026);
    Click(IDCANCEL);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    const docfiles::Model before = docfiles::Pixels(docfiles::DocImage(docs[0]));

    Command(frame, 2223);
    ASSERT_TRUE(Dialog());
    Click(1026);
    const HWND stitch = FindWindow("STITCHCLASS", nullptr);
    ASSERT_TRUE(stitch) << "the scan did not reach the stitch window";
    EXPECT_FALSE(IsWindowEnabled(frame)) << "the stitch window is modal";
    PostMessage(stitch, WM_COMMAND, 999, 0); // Manual stitch where the views lie
    Settle();
    PostMessage(stitch, WM_COMMAND, 131, 0); // Accept
    Settle();
    EXPECT_FALSE(IsWindow(stitch));
    ASSERT_EQ(docfiles::Documents(frame).size(), 1u) << "the scan was joined, not opened";
    const docfiles::Model joined = docfiles::Pixels(docfiles::DocImage(docs[0]));
    EXPECT_GT(joined.width * joined.height, before.width * before.height);
    if (Dialog())
        Click(IDCANCEL);
}

} // namespace
