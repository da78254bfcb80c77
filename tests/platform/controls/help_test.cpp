// WinHelp: the viewer opens a plain-text help file at the topic asked for, and closes on HELP_QUIT.
#include "control_fixture.h"

#include <cstring>

using namespace controls_test;

namespace {

// The tests write a small help file, ask WinHelp for topics in it and find the viewer by its
// window class. They check that later requests reuse that window, that an unsupported command
// fails, that HELP_QUIT closes it, and that a file not found raises one message box.
void WriteFile(const char* path, const char* text)
{
    const HFILE f = _lcreat(path, 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lwrite(f, text, static_cast<UINT>(std::strlen(text)));
    _lclose(f);
}

// The keyword is in capitals while the test asks for "keyboard", so the lookup has to ignore case.
// Context 20 belongs to the same topic, so both requests lead there.
constexpr char kHelp[] = "# Contents\n"
                         "Pictorix edits and scans pictures.\n"
                         "\n"
                         "# Keyboard\n"
                         "@context 20\n"
                         "@keys KEYBOARD\n"
                         "## Editing\n"
                         "Ctrl+Z undoes the last change.\n"
                         "Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste.\n";

HWND Viewer()
{
    return FindWindow("PictorixHelp", nullptr);
}

} // namespace

TEST_F(ControlTest, HelpShowsTheTopicOfAKeyOrAContextAndQuits)
{
    WriteFile("C:\\PICTORIX.HLP", kHelp);
    ASSERT_TRUE(WinHelp(parent, "C:\\PICTORIX.HLP", HELP_KEY, reinterpret_cast<LPARAM>("keyboard")));
    const HWND viewer = Viewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(TextOf(viewer), "PICTORIX.HLP - Help");
    UpdateWindow(viewer);
    Pump();
    SaveScreen("help");
    EXPECT_TRUE(WinHelp(parent, "C:\\PICTORIX.HLP", HELP_CONTEXT, 20));
    EXPECT_EQ(Viewer(), viewer); // one viewer, reused
    EXPECT_FALSE(WinHelp(parent, "C:\\PICTORIX.HLP", HELP_COMMAND, reinterpret_cast<LPARAM>("JumpId()")));
    EXPECT_TRUE(WinHelp(parent, "C:\\PICTORIX.HLP", HELP_QUIT, 0));
    Pump();
    EXPECT_FALSE(Viewer());
}

TEST_F(ControlTest, AMissingHelpFileIsReportedAndTheViewerHasItsOwnHelp)
{
    // Empties the record of message boxes first, so that the single box counted below can only
    // come from the missing file.
    win::testing::TakeMessageBoxes();
    EXPECT_FALSE(WinHelp(parent, "C:\\NOWHERE.HLP", HELP_INDEX, 0));
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("NOWHERE.HLP"), std::string::npos);
    EXPECT_TRUE(WinHelp(parent, "WINHELP.HLP", HELP_INDEX, 0));
    EXPECT_TRUE(Viewer());
    // Quitting needs no file name.
    WinHelp(parent, nullptr, HELP_QUIT, 0);
}
