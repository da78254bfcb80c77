// The JPEG commands: saving through the codec's own dialog leaves the document as it was.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

#include <commdlg.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using editor::Editor;

// Drives the JPEG commands as a user would: a command is posted, the codec's dialog is found as
// the top window, its file name field is filled in and IDOK is posted to it. Commands are posted
// because a sent one would not return before its dialog had ended. After a save, a bounded loop
// accepts the dialogs that follow until the frame is on top again. Results are read from the
// written files and from the titles, flags and menu text of the editor.
TEST_F(Editor, ASequentialJpegSaveWritesTheFileAndLeavesTheDocument)
{
    docfiles::WriteBmp(editor::DriveC() / "photo.bmp", docfiles::Pattern(48, 32, 24));
    const HWND frame = editor::Start("C:\\photo.bmp");
    ASSERT_TRUE(frame);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    // Remembered before the command, so the save can be shown to have neither set nor cleared a
    // flag.
    const WORD flags = GetWindowWord(docs[0], DOCWW_FLAGS);

    PostMessage(frame, WM_COMMAND, IDM_JPEG_SEQUENTIAL, 0);
    editor::Settle();
    const HWND dialog = ui::TopWindow();
    ASSERT_TRUE(dialog) << "the codec's save dialog";
    HWND name = GetDlgItem(dialog, 1152);
    ASSERT_TRUE(name) << "the file name field";
    SetWindowText(name, "C:\\out.jpg");
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    editor::Settle();
    // Stops as soon as the frame is on top again. The limit of 3 keeps a dialog that refuses IDOK
    // from holding the test for ever.
    for (int i = 0; i < 3 && ui::TopWindow() && ui::TopWindow() != frame; ++i) {
        // An options dialog of the codec follows the name: its defaults are taken.
        PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
        editor::Settle();
    }
    std::ifstream out(editor::DriveC() / "out.jpg", std::ios::binary);
    ASSERT_TRUE(out.good());
    // Zeroed, so an empty file fails the comparison with FF D8, the two bytes that begin a JPEG
    // file.
    unsigned char soi[2] = {};
    out.read(reinterpret_cast<char*>(soi), 2);
    EXPECT_EQ(soi[0], 0xFF);
    EXPECT_EQ(soi[1], 0xD8);
    EXPECT_EQ(docfiles::Title(docs[0]), "c:\\photo.bmp [1:1]");
    EXPECT_EQ(GetWindowWord(docs[0], DOCWW_FLAGS), flags);
}

TEST_F(Editor, AJpegOpenedThroughTheCodecsDialogIsTitledWithTheChosenName)
{
    docfiles::WriteBmp(editor::DriveC() / "photo.bmp", docfiles::Pattern(40, 24, 24));
    const HWND frame = editor::Start("C:\\photo.bmp");
    ASSERT_TRUE(frame);
    PostMessage(frame, WM_COMMAND, IDM_JPEG_SEQUENTIAL, 0);
    editor::Settle();
    ASSERT_TRUE(ui::TopWindow());
    SetWindowText(GetDlgItem(ui::TopWindow(), 1152), "C:\\Chosen.jpg");
    PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
    editor::Settle();
    for (int i = 0; i < 3 && ui::TopWindow() && ui::TopWindow() != frame; ++i) {
        PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
        editor::Settle();
    }
    ASSERT_TRUE(std::filesystem::exists(editor::DriveC() / "Chosen.jpg"));

    PostMessage(frame, WM_COMMAND, IDM_JPEG_OPEN, 0);
    editor::Settle();
    const HWND dialog = ui::TopWindow();
    ASSERT_TRUE(dialog) << "the codec's open dialog";
    // The name is typed with a capital, while the title and the recent-files item below are
    // expected in lower case.
    SetWindowText(GetDlgItem(dialog, 1152), "C:\\Chosen.jpg");
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    editor::Settle();
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 2u);
    std::vector<std::string> titles;
    titles.reserve(docs.size());
    for (HWND d : docs)
        titles.push_back(docfiles::Title(d));
    EXPECT_NE(std::find(titles.begin(), titles.end(), "c:\\chosen.jpg [1:1]"), titles.end());
    char item[128] = "";
    GetMenuString(GetSubMenu(GetMenu(frame), 0), IDM_RECENT_FIRST, item, sizeof item, MF_BYCOMMAND);
    EXPECT_STREQ(item, "&1. c:\\chosen.jpg");
}

// True when the file holds a progressive frame header.
bool IsProgressiveJpeg(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The casts are needed because char may be signed, and 0xFF would then compare as -1. FF C2
    // marks a progressive frame; compressed image data cannot imitate it, since a data byte FF is
    // followed there by a zero byte.
    return bytes.size() > 4 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8 && bytes.find("\xFF\xC2") != std::string::npos;
}

// The second progressive save offers the level chosen in the first, and both write progressive files.
TEST_F(Editor, ASecondProgressiveSaveKeepsTheFirstOnesChoices)
{
    docfiles::WriteBmp(editor::DriveC() / "photo.bmp", docfiles::Pattern(64, 48, 24));
    const HWND frame = editor::Start("C:\\photo.bmp");
    ASSERT_TRUE(frame);
    const char* names[] = {"C:\\first.jpg", "C:\\second.jpg"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        PostMessage(frame, WM_COMMAND, IDM_JPEG_PROGRESSIVE, 0);
        editor::Settle();
        const HWND dialog = ui::TopWindow();
        ASSERT_TRUE(dialog && dialog != frame) << "the codec's save dialog";
        char level[8] = "";
        // Read before anything is typed: in the second round the field must already hold the 33
        // that the first round entered.
        GetDlgItemText(dialog, 344, level, sizeof level);
        if (round == 0)
            SetDlgItemText(dialog, 344, "33");
        else
            EXPECT_STREQ(level, "33");
        SetDlgItemText(dialog, edt1, names[round]);
        PostMessage(dialog, WM_COMMAND, IDOK, 0);
        editor::Settle();
        // The options take their defaults, and each band of coefficients is let go on.
        for (int i = 0; i < 64 && ui::TopWindow() && ui::TopWindow() != frame; ++i) {
            PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
            editor::Settle();
        }
        // Shows that the loop ended because the dialogs were finished, not because its 64 rounds
        // ran out.
        EXPECT_EQ(ui::TopWindow(), frame);
        EXPECT_TRUE(IsProgressiveJpeg(editor::DriveC() / (round == 0 ? "first.jpg" : "second.jpg")));
    }
}

} // namespace
