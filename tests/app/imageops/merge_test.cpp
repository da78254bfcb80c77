// Merge from the running editor: the stitch window comes with its title and menu from the program, so that a
// user can see the mode and leave the window with Cancel.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

namespace {

using editor::Editor;

constexpr WORD kStitchCancel = 130;

TEST_F(Editor, MergeShowsTheStitchWindowWithItsTitleAndMenu)
{
    const auto path = editor::DriveC() / "half.bmp";
    docfiles::WriteBmp(path, docfiles::Pattern(40, 30, 24));
    const HWND frame = editor::Start("C:\\half.bmp");
    ASSERT_TRUE(frame);
    const HWND doc = docfiles::Documents(frame).at(0);
    docfiles::Select(doc, SEL_SHAPE_RECT, RECT{0, 0, 20, 30});
    editor::Command(frame, IDM_COPY);

    editor::Command(frame, IDM_MERGE_CLIPBOARD); // returns while the editor waits in the stitch window
    const HWND stitch = ui::TopWindow();
    ASSERT_NE(stitch, frame);
    EXPECT_FALSE(IsWindowEnabled(frame));
    EXPECT_EQ(docfiles::Title(stitch).rfind("Merge Image [Manual Stitch ", 0), 0u) << docfiles::Title(stitch);
    const HMENU menu = GetMenu(stitch);
    ASSERT_TRUE(menu);
    EXPECT_GT(GetMenuItemCount(menu), 0);

    PostMessage(stitch, WM_COMMAND, kStitchCancel, 0);
    editor::Settle();
    EXPECT_FALSE(IsWindow(stitch));
    EXPECT_TRUE(IsWindowEnabled(frame));
}

} // namespace
