// The "System Information" dialog as the user sees it.
#include "../imagestore/modal_driver.h"
#include "qivmisc.h"

#include <win/dos.h>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(SystemInformation, ShowsWindowsTheDisplayAndAShortenedDirectory)
{
    std::string path = "C:";
    // One level is made at a time, since DOS creates a directory only below an existing one.
    for (const char* part : {"PROJECTS", "IMAGES", "SCANNED", "1995", "APRIL"}) {
        path += std::string("\\") + part;
        DosMakeDirectory(path.c_str());
    }
    ASSERT_EQ(path.size(), 37u);
    const BYTE drive = DosGetCurrentDrive();
    // Drives count from 0 for A, so 2 is C. The former drive was saved just above, because the
    // current drive and directory outlast this test.
    DosSetCurrentDrive(2);
    ASSERT_EQ(DosSetCurrentDirectory(path.c_str()), 0);
    std::map<int, std::string> shown;
    const int result = modal::Drive(
        "System Information",
        [&](HWND dialog) {
            modal::Shoot("system_information");
            for (int id : {121, 122, 123, 124, 125, 126, 128})
                shown[id] = modal::Text(dialog, id);
            SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        [] { return QIV_MISC_DLGSYSINFO(HWND{}); });
    // Back to the root and the former drive before any result is checked.
    DosSetCurrentDirectory("C:\\");
    DosSetCurrentDrive(drive);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(shown[121], "3.10");
    EXPECT_EQ(shown[125], "C:\\...PROJECTS\\IMAGES\\SCANNED\\1995\\APRIL");
    // Display details depend on the screen, so only their form is checked.
    EXPECT_NE(shown[124].find(" Colors"), std::string::npos) << shown[124];
    EXPECT_FALSE(shown[123].empty());
    EXPECT_FALSE(shown[126].empty());
}

} // namespace
