// Starting and ending the editor.
#include "editor_fixture.h"

#include "commands.h"

#include <fstream>

namespace {

using editor::Editor;

TEST_F(Editor, StartsWithAReadyFrameAndWritesItsSettingsAtExit)
{
    const HWND frame = editor::Start();
    for (const auto& box : win::testing::TakeMessageBoxes())
        ADD_FAILURE() << "message box: " << box.text;
    ASSERT_TRUE(frame);
    char title[64];
    GetWindowText(frame, title, sizeof title);
    EXPECT_STREQ(title, "Pictorix");
    EXPECT_TRUE(IsWindowVisible(frame));
    editor::Close(frame);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(std::filesystem::file_size(editor::ProgramFolder() / "PICTORIX.INI"), 818u);
}

} // namespace
