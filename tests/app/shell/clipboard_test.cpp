// What the editor's Copy and Cut leave in memory once the editor has ended.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

namespace {

using editor::Editor;

void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EmptyClipboard();
    CloseClipboard();
}

// Copies and cuts of plain and shaped selections; each new one replaces the picture before it.
TEST_F(Editor, CopyAndCutLeaveOnlyTheClipboardsPicture)
{
    for (const int bits : {1, 8, 24}) {
        SCOPED_TRACE(bits);
        EmptyTheClipboard();
        const win::testing::ObjectCounts before = win::testing::CountObjects();
        docfiles::WriteBmp(editor::DriveC() / "copied.bmp", docfiles::Pattern(40, 30, bits));
        const HWND frame = editor::Start("C:\\copied.bmp");
        ASSERT_TRUE(frame);
        const std::vector<HWND> docs = docfiles::Documents(frame);
        ASSERT_EQ(docs.size(), 1u);
        const HWND doc = docs[0];
        docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 20, 15});
        editor::Command(frame, IDM_COPY);
        editor::Command(frame, IDM_COPY);
        // A second rectangle added makes a shaped selection, copied with its mask.
        const HWND pane = GetWindow(doc, GW_CHILD);
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(1, 3));
        RECT second{15, 10, 30, 25};
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&second));
        editor::Command(frame, IDM_COPY);
        editor::Command(frame, IDM_CUT);
        SetWindowWord(doc, DOCWW_FLAGS, static_cast<WORD>(GetWindowWord(doc, DOCWW_FLAGS) & ~DOCF_MODIFIED));
        editor::Close(frame);
        ASSERT_FALSE(FindWindow("qivframe", nullptr));

        // The last picture and its mask stay for other programs to paste; they are the only blocks left.
        ASSERT_TRUE(OpenClipboard(HWND{}));
        EXPECT_TRUE(GetClipboardData(CF_DIB));
        CloseClipboard();
        EXPECT_EQ(win::testing::CountObjects().kernel.globalBlocks, before.kernel.globalBlocks + 2)
            << "the picture and its mask";
        EmptyTheClipboard();
        const win::testing::ObjectCounts after = win::testing::CountObjects();
        EXPECT_EQ(after.kernel.globalBlocks, before.kernel.globalBlocks);
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    }
}

} // namespace
