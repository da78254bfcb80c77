// Starting and ending the editor.
#include "editor_fixture.h"

#include "commands.h"
#include "services/help/help_file.h"

#include <fstream>
#include <iterator>

namespace {

using editor::Editor;

TEST_F(Editor, StartsWithAReadyFrameAndWritesItsSettingsAtExit)
{
    const HWND frame = editor::Start();
    // Reports each box with its text before the frame is asserted, so that a start that fails also
    // tells its reason in the test log.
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

TEST_F(Editor, AnEndedEditorHoldsNothing)
{
    const win::testing::ObjectCounts before = win::testing::CountObjects();
    editor::Close(editor::Start());
    // The counts can only be compared once the frame is really gone; a window still open would
    // hold blocks and objects of its own.
    ASSERT_FALSE(FindWindow("qivframe", nullptr));
    const win::testing::ObjectCounts after = win::testing::CountObjects();
    EXPECT_EQ(after.kernel.globalBlocks, before.kernel.globalBlocks);
    EXPECT_EQ(after.kernel.openFiles, before.kernel.openFiles);
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.gdiObjects, before.gdiObjects);
}

// Reads the help file from the build's output folder and parses it directly, so it needs neither
// the fixture nor a running editor.
TEST(HelpFile, HasAnIndexAndTheFourKeysOfTheHelpMenu)
{
    std::ifstream in(std::string(PICTORIX_BIN_DIR) + "/PICTORIX.HLP");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    const help::HelpFile file = help::ParseHelpFile(text);
    ASSERT_GE(file.topics.size(), 5u);
    EXPECT_EQ(file.topics[0].title, "Pictorix Help");
    // Topic 0 is the index, checked above, and the lookup must give at least 1, so a result of 0
    // fails as well.
    for (const char* key : {"KEYBOARD", "Menu_Com", "Procedures", "Tools and Palette"})
        EXPECT_GE(file.byKey(key), 1) << key;
}

} // namespace
