// The "Set Drives and Directories" dialog: what it stores for the texts typed, and what it refuses.
#include "mms_fixture.h"

#include <cstring>

namespace {

// Drives the dialog without a user: the fixture opens it modeless, fills its fields and sends it
// the OK command. The dialog gets a record of three pointers as its creation parameter, and these
// point into the fixture's own buffers. The tests therefore read what the dialog stored directly
// from dirs_, and collect the message boxes to see what it refused.
struct DirRecord {
    char* dirs[3];
};

class TempDirs : public testing::Test {
protected:
    void SetUp() override
    {
        // Discards boxes left from earlier tests, which would otherwise be counted here.
        win::testing::TakeMessageBoxes();
        std::strcpy(dirs_[0], "C:\\TEMP");
        dirs_[1][0] = dirs_[2][0] = '\0';
        const HINSTANCE mms = GetModuleHandle("QIVMMS");
        const auto proc = reinterpret_cast<DLGPROC>(GetProcAddress(mms, "TEMPDRIVEDLGPROC"));
        ASSERT_TRUE(proc);
        // CreateDialogParam returns while the dialog is still open, so the test can go on to type
        // into it.
        dialog_ = CreateDialogParam(mms, MAKEINTRESOURCE(MMS_DLG_TEMPDRIVE), HWND{}, proc,
                                    reinterpret_cast<LPARAM>(&record_));
        ASSERT_TRUE(dialog_);
    }
    void TearDown() override
    {
        if (IsWindow(dialog_))
            DestroyWindow(dialog_);
    }
    void Type(const char* second, const char* third)
    {
        SetDlgItemText(dialog_, 101, second);
        SetDlgItemText(dialog_, 102, third);
        // SendMessage returns only after the dialog procedure has handled OK, so its results can
        // be checked at once.
        SendMessage(dialog_, WM_COMMAND, IDOK, 0);
    }

    char dirs_[3][146] = {};
    DirRecord record_{{dirs_[0], dirs_[1], dirs_[2]}};
    HWND dialog_{};
};

TEST_F(TempDirs, TheDialogShowsThePrimaryAndMakesTypedDirectoriesWhole)
{
    char shown[146] = "";
    GetDlgItemText(dialog_, 100, shown, sizeof shown);
    EXPECT_STREQ(shown, "C:\\TEMP");
    ASSERT_EQ(DosMakeDirectory("C:\\WORK"), 0);
    ASSERT_EQ(DosMakeDirectory("C:\\WORK\\TEMP"), 0);
    // The drive-relative "c:temp" is completed from this current directory.
    ASSERT_EQ(DosSetCurrentDirectory("C:\\WORK"), 0);
    Type("c:temp", "");
    EXPECT_STREQ(dirs_[1], "C:\\WORK\\TEMP\\");
    EXPECT_STREQ(dirs_[2], "") << "an empty field leaves the directory unset";
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
    // The current directory outlasts the fixture, so it is set back to the root.
    DosSetCurrentDirectory("C:\\");
}

TEST_F(TempDirs, RelativeAndMissingDirectoriesAreRefusedAndTheDialogStays)
{
    DosMakeDirectory("C:\\TEMP");
    for (const char* typed : {"..\\TEMP", "C:\\NOWHERE\\AT\\ALL"}) {
        Type(typed, "");
        const auto boxes = win::testing::TakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << typed;
        EXPECT_EQ(boxes[0].text, std::string(" Path '") + typed + "' doesn't exist.");
        EXPECT_STREQ(dirs_[1], "");
        EXPECT_TRUE(IsWindow(dialog_));
    }
}

TEST_F(TempDirs, TheProbeLeavesAnExistingFileAlone)
{
    OFSTRUCT of{};
    const HFILE file = OpenFile("C:\\TESTTEST", &of, OF_CREATE | OF_WRITE);
    ASSERT_NE(file, HFILE_ERROR);
    ASSERT_EQ(_lwrite(file, "keep", 4), 4u);
    _lclose(file);
    ASSERT_NE(DosGetAttributes("C:\\TESTTEST"), 0xFFFF);
    Type("C:\\", "");
    EXPECT_STREQ(dirs_[1], "C:\\");
    char bytes[8] = "";
    const HFILE again = OpenFile("C:\\TESTTEST", &of, OF_READ);
    ASSERT_NE(again, HFILE_ERROR);
    // Eight bytes are asked for, so getting 4 shows that the file has neither shrunk nor grown.
    EXPECT_EQ(_lread(again, bytes, 8), 4u);
    _lclose(again);
    DosDelete("C:\\TESTTEST");
}

} // namespace
