// Closing a changed document: each answer to "Save file before closing?", a save that fails, a file that cannot
// be written back, and nothing left behind when the editor ends.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

#include <win/testing.h>

namespace {

using docfiles::Model;
using editor::Editor;

std::vector<char> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Answers the question about saving with `answer`, every other box with its default.
void AnswerSaveQuestion(int answer)
{
    win::testing::SetMessageBoxAnswerer([answer](const win::testing::MessageBoxRecord& box) {
        return box.text.find("has been changed") != std::string::npos ? answer : IDOK;
    });
}

struct CloseCase {
    const char* name;
    int answer;
    bool failSave;
    bool staysOpen;
    bool fileWritten;
};

class Closing : public Editor, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, FollowsTheAnswer)
{
    const CloseCase c = GetParam();
    const auto path = editor::DriveC() / "changed.bmp";
    docfiles::WriteBmp(path, docfiles::Pattern(24, 16, 8));
    const std::vector<char> original = Bytes(path);
    const HWND frame = editor::Start("C:\\changed.bmp");
    ASSERT_TRUE(frame);
    editor::Command(frame, IDM_CLEAR); // no selection: the whole image takes the background colour
    const HWND doc = docfiles::Documents(frame).at(0);
    ASSERT_TRUE(GetWindowWord(doc, DOCWW_FLAGS) & DOCF_MODIFIED);

    AnswerSaveQuestion(c.answer);
    if (c.failSave)
        win::testing::FailWrite(1);
    editor::Command(frame, IDM_CLOSE);
    win::testing::FailWrite(0);
    EXPECT_EQ(IsWindow(doc) != 0, c.staysOpen);
    EXPECT_EQ(Bytes(path) != original, c.fileWritten);
    if (c.staysOpen) {
        // Exit stops at the same document for the same reasons.
        AnswerSaveQuestion(IDCANCEL);
        editor::Command(frame, IDM_EXIT);
        EXPECT_TRUE(IsWindow(frame));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, Closing,
                         testing::Values(CloseCase{"Cancel", IDCANCEL, false, true, false},
                                         CloseCase{"No", IDNO, false, false, false},
                                         CloseCase{"Yes", IDYES, false, false, true},
                                         CloseCase{"YesButTheSaveFails", IDYES, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 32 x 32 icon of 16 colours, all of one colour but one pixel.
void WriteIcon(const std::filesystem::path& path)
{
    std::ofstream out(path, std::ios::binary);
    using docfiles::Put;
    Put<WORD>(out, 0);
    Put<WORD>(out, 1);
    Put<WORD>(out, 1);
    const DWORD bytes = 40 + 16 * 4 + 32 * 16 + 32 * 4;
    out.put(32).put(32).put(16).put(0);
    Put<WORD>(out, 1);
    Put<WORD>(out, 4);
    Put<DWORD>(out, bytes);
    Put<DWORD>(out, 22);
    Put<DWORD>(out, 40);
    Put<std::int32_t>(out, 32);
    Put<std::int32_t>(out, 64);
    Put<WORD>(out, 1);
    Put<WORD>(out, 4);
    for (int i = 0; i < 6; ++i)
        Put<DWORD>(out, 0);
    for (int i = 0; i < 16; ++i)
        Put(out, RGBQUAD{static_cast<BYTE>(i * 16), static_cast<BYTE>(i * 8), static_cast<BYTE>(255 - i * 16), 0});
    for (int i = 0; i < 32 * 16; ++i)
        out.put(static_cast<char>(i == 0 ? 0x12 : 0x33));
    for (int i = 0; i < 32 * 4; ++i)
        out.put(0);
}

TEST_F(Editor, AChangedIconGoesToSaveAsAndStaysWhenThatIsCancelled)
{
    const auto path = editor::DriveC() / "small.ico";
    WriteIcon(path);
    const std::vector<char> original = Bytes(path);
    const HWND frame = editor::Start("C:\\small.ico");
    ASSERT_TRUE(frame);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(GetWindowWord(docs[0], DOCWW_FLAGS) & DOCF_READONLY);
    editor::Command(frame, IDM_CLEAR);

    AnswerSaveQuestion(IDYES);
    editor::Command(frame, IDM_CLOSE); // returns while the editor waits in the dialog
    EXPECT_EQ(docfiles::Title(ui::TopWindow()), "Save As");
    ui::Press("Esc");
    editor::Settle();
    EXPECT_TRUE(IsWindow(docs[0])) << "the changes are still there to save";
    EXPECT_EQ(Bytes(path), original);
}

// The question on closing names the document by its whole title, however long its path.
TEST_F(Editor, TheQuestionOnClosingNamesALongPathWhole)
{
    const std::string folder = "pictures_of_the_summer_holiday_by_the_sea_the_second_week";
    std::filesystem::create_directories(editor::DriveC() / folder);
    docfiles::WriteBmp(editor::DriveC() / folder / "changed.bmp", docfiles::Pattern(24, 16, 8));
    const HWND frame = editor::Start("C:\\" + folder + "\\changed.bmp");
    ASSERT_TRUE(frame);
    editor::Command(frame, IDM_CLEAR);
    std::string asked;
    win::testing::SetMessageBoxAnswerer([&](const win::testing::MessageBoxRecord& box) {
        asked = box.text;
        return IDNO;
    });
    editor::Command(frame, IDM_CLOSE);
    EXPECT_NE(asked.find("\\changed.bmp [1:1] has been changed"), std::string::npos) << asked;
}

// What a run of the editor leaves behind, counted as the difference it makes.
win::testing::ObjectCounts Left(const win::testing::ObjectCounts& before)
{
    const win::testing::ObjectCounts now = win::testing::CountObjects();
    win::testing::ObjectCounts d;
    d.windows = now.windows - before.windows;
    d.gdiObjects = now.gdiObjects - before.gdiObjects;
    d.deviceContexts = now.deviceContexts - before.deviceContexts;
    d.kernel.globalBlocks = now.kernel.globalBlocks - before.kernel.globalBlocks;
    d.kernel.openFiles = now.kernel.openFiles - before.kernel.openFiles;
    return d;
}

TEST_F(Editor, DocumentsLeaveNothingBehindWhenTheEditorEnds)
{
    docfiles::WriteBmp(editor::DriveC() / "one.bmp", docfiles::Pattern(40, 30, 24));
    docfiles::WriteBmp(editor::DriveC() / "two.bmp", docfiles::Pattern(300, 900, 4));
    // A run without documents is the measure: what it leaves is not the documents'.
    win::testing::ObjectCounts start = win::testing::CountObjects();
    editor::Close(editor::Start());
    const win::testing::ObjectCounts empty = Left(start);

    start = win::testing::CountObjects();
    const HWND frame = editor::Start("C:\\one.bmp");
    ASSERT_TRUE(frame);
    char second[] = "C:\\two.bmp";
    SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(second));
    editor::Settle();
    ASSERT_EQ(docfiles::Documents(frame).size(), 2u);
    const HWND doc = docfiles::Documents(frame).at(0);
    docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 30, 40});
    editor::Command(frame, IDM_CUT);
    editor::Command(frame, IDM_UNDO);
    editor::Command(frame, IDM_COPY);
    AnswerSaveQuestion(IDNO);
    editor::Close(frame);
    ASSERT_FALSE(IsWindow(frame));
    if (OpenClipboard(HWND{})) { // the copied pixels are the clipboard's, not the editor's
        EmptyClipboard();
        CloseClipboard();
    }
    const win::testing::ObjectCounts left = Left(start);
    EXPECT_EQ(left.windows, empty.windows);
    EXPECT_EQ(left.gdiObjects, empty.gdiObjects);
    EXPECT_EQ(left.deviceContexts, empty.deviceContexts);
    EXPECT_EQ(left.kernel.globalBlocks, empty.kernel.globalBlocks);
    EXPECT_EQ(left.kernel.openFiles, empty.kernel.openFiles);
}

// The editor ends while an image is still being pasted: the paste is taken back with the document, and
// neither the pasted image nor the pixels it covers are left.
TEST_F(Editor, APasteStillBeingPlacedWhenTheEditorEndsLeavesNothingBehind)
{
    docfiles::WriteBmp(editor::DriveC() / "one.bmp", docfiles::Pattern(40, 30, 24));
    win::testing::ObjectCounts start = win::testing::CountObjects();
    editor::Close(editor::Start("C:\\one.bmp"));
    const win::testing::ObjectCounts unchanged = Left(start);
    // Dropped into the document, inside the selection, and as the floating piece.
    for (const WORD mode : {WORD{1}, WORD{2}, WORD{4}}) {
        start = win::testing::CountObjects();
        const HWND frame = editor::Start("C:\\one.bmp");
        ASSERT_TRUE(frame);
        const HWND doc = docfiles::Documents(frame).at(0);
        docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 20, 16});
        editor::Command(frame, IDM_COPY);
        editor::Command(frame, static_cast<WORD>(IDM_PASTE_CLIPBOARD + mode));
        AnswerSaveQuestion(IDNO);
        editor::Close(frame);
        ASSERT_FALSE(IsWindow(frame));
        if (OpenClipboard(HWND{})) {
            EmptyClipboard();
            CloseClipboard();
        }
        EXPECT_EQ(Left(start).kernel.globalBlocks, unchanged.kernel.globalBlocks) << "paste mode " << mode;
    }
}

// A document closed while an image is still being pasted into it, by File > Close (which drops the paste as
// every command does) or by the window's own Close: the question comes over the document as it shows, and a
// Yes saves exactly that.
TEST_F(Editor, YesToClosingWhileAPasteIsPlacedSavesWhatTheDocumentShows)
{
    const auto path = editor::DriveC() / "base.bmp";
    static char name[] = "C:\\base.bmp";
    // Into the document, inside and outside the selection, and as the floating piece.
    for (const WORD mode : {WORD{1}, WORD{2}, WORD{3}, WORD{4}})
        for (const bool byCommand : {true, false}) {
            docfiles::WriteBmp(path, docfiles::Pattern(40, 30, 24));
            const HWND frame = editor::Start("C:\\base.bmp");
            ASSERT_TRUE(frame);
            HWND doc = docfiles::Documents(frame).at(0);
            docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 20, 16});
            editor::Command(frame, IDM_COPY);
            docfiles::Select(doc, SEL_SHAPE_RECT, RECT{12, 10, 20, 16});
            editor::Command(frame, IDM_CLEAR); // a change before the paste, so that the question is asked
            const Model before = docfiles::Pixels(docfiles::DocImage(doc));
            editor::Command(frame, static_cast<WORD>(IDM_PASTE_CLIPBOARD + mode));
            const Model shown = docfiles::Pixels(docfiles::DocImage(doc));
            const std::string what = "paste mode " + std::to_string(mode) + (byCommand ? ", File > Close" : ", Close");
            ASSERT_FALSE(shown == before) << what << ": the paste shows";
            AnswerSaveQuestion(IDYES);
            if (byCommand) {
                editor::Command(frame, IDM_CLOSE);
            } else {
                PostMessage(doc, WM_CLOSE, 0, 0);
                editor::Settle();
            }
            ASSERT_FALSE(IsWindow(doc)) << what;
            PostMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
            editor::Settle();
            doc = docfiles::Documents(frame).at(0);
            EXPECT_TRUE(docfiles::Pixels(docfiles::DocImage(doc)) == shown) << what;
            editor::Close(frame);
        }
}

// Yes to the question while the disk fails at any of the save's writes: the document stays, and once the
// editor ends nothing of the failed save is left.
TEST_F(Editor, ASaveOnClosingThatFailsAtAnyWriteLeavesNothingBehind)
{
    docfiles::WriteBmp(editor::DriveC() / "x.bmp", docfiles::Pattern(40, 30, 24));
    win::testing::ObjectCounts start = win::testing::CountObjects();
    editor::Close(editor::Start("C:\\x.bmp"));
    const win::testing::ObjectCounts unchanged = Left(start);
    for (const char* name : {"x.bmp", "x.tif", "x.gif", "x.pcx", "x.tga", "x.jpg"}) {
        const std::string file = std::string("C:\\") + name;
        if (std::string(name) != "x.bmp")
            std::filesystem::copy_file(editor::DriveC() / "x.bmp", editor::DriveC() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        for (unsigned failing = 1; failing <= 4; ++failing) {
            SCOPED_TRACE(file + ", write " + std::to_string(failing));
            start = win::testing::CountObjects();
            const HWND frame = editor::Start(file);
            ASSERT_TRUE(frame);
            editor::Command(frame, IDM_CLEAR);
            AnswerSaveQuestion(IDYES);
            win::testing::FailWrite(failing);
            editor::Command(frame, IDM_CLOSE);
            win::testing::FailWrite(0);
            AnswerSaveQuestion(IDNO);
            editor::Close(frame);
            ASSERT_FALSE(IsWindow(frame));
            const win::testing::ObjectCounts left = Left(start);
            EXPECT_EQ(left.kernel.globalBlocks, unchanged.kernel.globalBlocks);
            EXPECT_EQ(left.kernel.openFiles, unchanged.kernel.openFiles);
            EXPECT_EQ(left.gdiObjects, unchanged.gdiObjects);
        }
    }
}

} // namespace
