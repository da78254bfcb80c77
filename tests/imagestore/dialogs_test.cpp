// The image memory manager's modal dialogs as the user meets them: the image information, and the request
// for temporary directories when no drive has room.
#include "labels.h"
#include "mms_fixture.h"
#include "modal_driver.h"

#include <cstdint>
#include <map>

namespace {

using namespace mmstest;

// Opens the real dialogs through the calls that show them and answers them as a user would.
// modal::Drive takes the dialog's title, a function that works on the open dialog, and the call
// that opens it, whose result it returns. The function must end with IDOK or IDCANCEL, because the
// call returns only when the dialog closes. Control texts are therefore copied out first and
// checked afterwards.
class MmsDialogs : public testing::Test {
protected:
    // Clears boxes left from before, since a test here counts the boxes of its own calls.
    void SetUp() override { win::testing::TakeMessageBoxes(); }
    // Runs after a failed test too, so a disk set to full does not reach the next one.
    void TearDown() override { win::testing::ResetTestHooks(); }
};

TEST_F(MmsDialogs, ImageInformationShowsTheImage)
{
    mms::OwnedImage gray = MakeImage(4, 640, 480, IMGF_GRAY);
    std::map<int, std::string> shown;
    bool modifiedVisible = true;
    std::vector<int> clipped;
    const int result = modal::Drive(
        "Image Information",
        [&](HWND dialog) {
            modal::Shoot("image_information");
            clipped = ui::ClippedLabels(dialog);
            for (int id : {160, 161, 162, 165, 166, 167})
                shown[id] = modal::Text(dialog, id);
            modifiedVisible = IsWindowVisible(GetDlgItem(dialog, 167));
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        [&] { return QIV_MMS_DLGIMGINFO(HWND{}, gray.get(), nullptr, 1); });
    EXPECT_EQ(result, 1);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(clipped.empty()) << "label " << clipped.front() << " does not show all of its text";
    EXPECT_EQ(shown[160], "UNTITLED");
    EXPECT_EQ(shown[165], "Grayscale 16-level");
    EXPECT_EQ(shown[161], "640");
    EXPECT_EQ(shown[162], "480");
    // 640 * 480 bytes / 1024 = 300, although the image has only 4 bits a pixel.
    EXPECT_EQ(shown[166], "300") << "one byte a pixel";
    EXPECT_EQ(shown[167], "Yes");
    EXPECT_TRUE(modifiedVisible);

    mms::OwnedImage big = MakeImage(24, 1024, 342);
    modal::Drive(
        "Image Information",
        [&](HWND dialog) {
            shown[166] = modal::Text(dialog, 166);
            shown[160] = modal::Text(dialog, 160);
            modifiedVisible = IsWindowVisible(GetDlgItem(dialog, 168));
            SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        },
        [&] { return QIV_MMS_DLGIMGINFO(HWND{}, big.get(), "c:\\scans\\page.tif", 2); });
    // 1024 * 342 * 3 bytes / 1024 = 1026.
    EXPECT_EQ(shown[166], "1026");
    EXPECT_EQ(shown[160], "c:\\scans\\page.tif") << "a given name is shown as it is";
    EXPECT_FALSE(modifiedVisible) << "modified 2 hides the line";

    // A document's long title keeps its end, the file name and the zoom, behind an ellipsis.
    const HWND document = CreateWindow("STATIC", "z:\\photos\\summer by the sea\\day one\\beach.jpg [1:2]", WS_POPUP, 0,
                                       0, 10, 10, HWND{}, HMENU{}, HINSTANCE{}, nullptr);
    modal::Drive(
        "Image Information",
        [&](HWND dialog) {
            shown[160] = modal::Text(dialog, 160);
            clipped = ui::ClippedLabels(dialog);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        [&] {
            // The name parameter carries a window handle instead of an address, and the dialog
            // shows that window's title. The window has to exist until Drive returns, so it is
            // destroyed only afterwards.
            return QIV_MMS_DLGIMGINFO(HWND{}, big.get(),
                                      reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(document.value())), 0);
        });
    DestroyWindow(document);
    EXPECT_TRUE(clipped.empty()) << "label " << clipped.front() << " does not show all of its text";
    EXPECT_EQ(shown[160].substr(0, 3), "...") << shown[160];
    // A window's title is shown in capitals, unlike the given name above.
    EXPECT_TRUE(shown[160].ends_with("\\BEACH.JPG [1:2]")) << shown[160];
}

TEST_F(MmsDialogs, WithNoRoomTheUserNamesADirectoryOrTheAllocationFails)
{
    MemoryBallast ballast;
    // With memory short and C: full, a block fits nowhere, which is what makes the allocation ask.
    win::testing::SetFreeDiskSpace(3, 0);
    // The second half names A: as the directory, so it must be there.
    ASSERT_EQ(DosGetAttributes("A:\\"), DOSATTR_DIRECTORY);
    const MHANDLE cancelled = modal::Drive(
        "Set Drives and Directories", [](HWND dialog) { SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); },
        [] { return QIV_MMS_GMALLOC(50000, 0, 0); });
    // Cancelling ends the allocation with one message and no second question.
    EXPECT_EQ(cancelled, FailureResult(ERR_NOMEMORY));
    auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Out of memory !");

    std::vector<int> clipped;
    const MHANDLE made = modal::Drive(
        "Set Drives and Directories",
        [&](HWND dialog) {
            // Entered before IDOK, which makes the waiting allocation try again with the new
            // directory.
            SetDlgItemText(dialog, 101, "a:\\");
            modal::Shoot("temporary_directories");
            clipped = ui::ClippedLabels(dialog);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        [] { return QIV_MMS_GMALLOC(50000, 0, 0); });
    ASSERT_FALSE(IsFailure(made));
    EXPECT_TRUE(clipped.empty()) << "label " << clipped.front() << " does not show all of its text";
    EXPECT_EQ(MmsKind(made), MMS_KIND_FILE);
    // The second directory holds: the next block goes there without asking.
    const MHANDLE next = QIV_MMS_GMALLOC(1000, 0, 0);
    EXPECT_EQ(MmsKind(next), MMS_KIND_FILE);
    DOSFINDDATA found{};
    // Searched before the frees, while both blocks still need their files; 0 means that a match
    // was found.
    EXPECT_EQ(DosFindFirst("A:\\QIVMMS.*", DOSATTR_DIRECTORY, &found), 0) << "the files live on A:";
    QIV_MMS_GMFREE(next);
    QIV_MMS_GMFREE(made);
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
}

} // namespace
