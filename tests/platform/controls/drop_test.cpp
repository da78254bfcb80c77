// Files dropped on windows, and the shell module that programs bind by name.
#include "control_fixture.h"

#include <shellapi.h>

#include <cstring>

using namespace controls_test;

namespace user {
HDROP MakeDrop(const std::vector<std::string>& hostPaths);
}

TEST_F(ControlTest, ADropNamesItsFilesAsDosPaths)
{
    const char* folder = std::getenv("PICTORIX_HOME");
    ASSERT_NE(folder, nullptr);
    const std::string home = folder;
    const HDROP drop = user::MakeDrop({home + "/C/one.tif", home + "/C/two words.bmp"});
    ASSERT_TRUE(drop);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2u);
    char name[128] = {};
    EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), std::strlen("C:\\two words.bmp"));
    EXPECT_EQ(DragQueryFile(drop, 1, name, sizeof name), std::strlen("C:\\two words.bmp"));
    EXPECT_STREQ(name, "C:\\two words.bmp");
    // A name that does not fit is not cut.
    EXPECT_EQ(DragQueryFile(drop, 0, name, 5), 0u);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(DragQueryFile(drop, 2, name, sizeof name), 0u);
    DragFinish(drop);
    EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0u);
}

TEST_F(ControlTest, AcceptingFilesMarksTheWindow)
{
    DragAcceptFiles(parent, TRUE);
    EXPECT_TRUE(GetWindowLong(parent, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    DragAcceptFiles(parent, FALSE);
    EXPECT_FALSE(GetWindowLong(parent, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

TEST_F(ControlTest, TheShellModuleGivesTheDropFunctionsByName)
{
    const HINSTANCE shell = LoadLibrary("SHELL.DLL");
    ASSERT_GE(shell.value(), 32);
    for (const char* name : {"DragQueryFile", "DragFinish", "DragAcceptFiles", "dragqueryfile"})
        EXPECT_NE(GetProcAddress(shell, name), nullptr) << name;
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(shell, "DragQueryFile")), reinterpret_cast<void*>(&DragQueryFile));
    FreeLibrary(shell);
}
