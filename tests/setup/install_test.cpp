// The whole installation as a user runs it: the build writes the distribution disk into drive A:, the
// bootstrap on it starts the installer, the user accepts the options, and the product lands on C: with its
// Program Manager group.
#include "desktop.h"
#include "kernel/tasks.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path Home()
{
    return fs::path(std::getenv("PICTORIX_HOME"));
}

std::string ReadHostFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lets the other tasks run until none is ready; false when the bound was reached.
bool Settle(int rounds = 400)
{
    for (int round = 0; round < rounds; ++round) {
        ui::Pump();
        if (!win::kernel::OtherTaskReady())
            return true;
        win::kernel::YieldTask();
    }
    return false;
}

// The dialog on top, woken so that it reads the keys the test queues.
HWND Answer(const std::string& keys)
{
    const HWND top = ui::TopWindow();
    if (top) {
        win::kernel::WakeTask(GetWindowTask(top));
        ui::Press(keys);
    }
    Settle();
    return top;
}

std::string Caption(HWND hwnd)
{
    char text[128] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
}

class Installation : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string command = std::string(PICTORIX_BIN_DIR) + "/make_disk " + PICTORIX_BIN_DIR + " " +
                                    (Home() / "A").string() + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0);
        win::testing::SetMessageBoxAnswerer([this](const win::testing::MessageBoxRecord& box) {
            boxes.push_back(box.text);
            return box.style & MB_YESNO ? IDYES : IDOK;
        });
    }
    void TearDown() override { win::testing::ResetTestHooks(); }

    // Runs the bootstrap from A: and accepts the options dialog; false when the installer did not end.
    bool Install()
    {
        if (WinExec("A:\\SETUP.EXE", SW_SHOWNORMAL) <= 31)
            return false;
        Settle();
        options = ui::TopWindow();
        optionsCaption = Caption(options);
        shot = ui::Shot();
        Answer("Enter");
        for (int i = 0; i < 20 && GetModuleHandle("QIVSETUP"); ++i)
            Answer("Enter");
        return !GetModuleHandle("QIVSETUP");
    }

    std::vector<std::string> boxes;
    HWND options;
    std::string optionsCaption;
    ui::Screen shot;
};

std::vector<std::string> InstalledFiles(const std::string& inf)
{
    std::vector<std::string> names;
    std::size_t at = inf.find("[Files]\r\n");
    const std::size_t end = inf.find("[PM Info]");
    for (at += 9; at < end;) {
        const std::size_t eol = inf.find("\r\n", at);
        const std::string row = inf.substr(at, eol - at);
        names.push_back(row.substr(0, row.find(',')));
        at = eol + 2;
    }
    return names;
}

TEST_F(Installation, PutsTheBuildsFilesOnDriveCWithTheirGroup)
{
    ASSERT_TRUE(Install());
    EXPECT_EQ(optionsCaption, "Pictorix");
    ui::SavePng(shot, (Home() / "options.png").string());
    if (const char* keep = std::getenv("PICTORIX_SHOTS"))
        ui::SavePng(shot, std::string(keep) + "/install_options.png");

    const std::string inf = ReadHostFile(Home() / "A" / "SETUP.INF");
    const std::vector<std::string> files = InstalledFiles(inf);
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        const fs::path installed =
            name == "K3500T.DS" ? Home() / "C" / "WINDOWS" / "TWAIN" / name : Home() / "C" / "PICTORIX" / name;
        EXPECT_EQ(ReadHostFile(installed), ReadHostFile(fs::path(PICTORIX_BIN_DIR) / name)) << name;
    }
    EXPECT_FALSE(fs::exists(Home() / "C" / "WINDOWS" / "SYSTEM" / "QIVSetup.exe"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "Setup has installed the software successfully and added the application(s) to the Program Manager.");

    const std::string progman = ReadHostFile(Home() / "C" / "WINDOWS" / "PROGMAN.INI");
    EXPECT_NE(progman.find("PICTORIX.GRP"), std::string::npos) << progman;
    const std::string group = ReadHostFile(Home() / "C" / "WINDOWS" / "PICTORIX.GRP");
    EXPECT_NE(group.find("Title=Pictorix"), std::string::npos) << group;
    EXPECT_NE(group.find("Item1=Pictorix|C:\\PICTORIX\\TESSPLUS.EXE|"), std::string::npos) << group;
}

} // namespace
