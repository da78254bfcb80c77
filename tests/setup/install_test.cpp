// The whole installation as a user runs it: the build writes the distribution disk into drive A:, the
// bootstrap on it starts the installer, the user accepts the options, and the product lands on C: with its
// Program Manager group.
#include "desktop.h"
#include "kernel/tasks.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
            switch (box.style & 0x0F) {
            case MB_YESNO: return IDYES;
            case MB_ABORTRETRYIGNORE: return IDIGNORE;
            default: return IDOK;
            }
        });
    }
    void TearDown() override
    {
        // Program Manager stays after an installation; it is closed so that the test ends with its windows.
        for (int i = 0; i < 5; ++i) {
            const HWND manager = FindWindow("PROGMAN", nullptr);
            if (!manager)
                break;
            PostMessage(manager, WM_CLOSE, 0, 0);
            Settle();
        }
        win::testing::ResetTestHooks();
    }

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

// Installing again: one file newer than the disk's, a read-only help file, a loaded library with another date, and one
// that the first disk lacks. Each asks its question; the user keeps, ignores, skips and names the
// second disk's folder, and the group gains no second item.
TEST_F(Installation, AgainOverNewerReadOnlyAndLoadedFilesAsksWhatToDo)
{
    ASSERT_TRUE(Install());
    const fs::path program = Home() / "C" / "PICTORIX";
    const std::string newer = ReadHostFile(fs::path(PICTORIX_BIN_DIR) / "LZEXPAND.DLL");
    std::ofstream(program / "QIVCVT.DLL", std::ios::binary | std::ios::trunc) << newer;
    fs::permissions(program / "PICTORIX.HLP", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::last_write_time(program / "QIVPRT.DLL", fs::last_write_time(program / "QIVPRT.DLL") - std::chrono::hours(48));
    const HINSTANCE loaded = LoadLibrary("C:\\PICTORIX\\QIVPRT.DLL");
    ASSERT_GE(loaded.value(), 32);
    const fs::path diskA = Home() / "A";
    fs::create_directories(diskA / "DISK2");
    for (const auto& entry : fs::directory_iterator(diskA))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), diskA / "DISK2" / entry.path().filename());
    fs::remove(diskA / "QIVSEL.DL_");
    boxes.clear();

    ASSERT_GT(WinExec("A:\\SETUP.EXE", SW_SHOWNORMAL), 31u);
    Settle();
    Answer("Enter"); // the options
    std::vector<std::string> asked;
    for (int i = 0; i < 40 && GetModuleHandle("QIVSETUP"); ++i) {
        const HWND top = ui::TopWindow();
        const std::string caption = Caption(top);
        asked.push_back(caption);
        if (caption == "Existing File Conflicts with New File") {
            char reason[128] = {};
            GetDlgItemText(top, 400, reason, sizeof reason);
            asked.back() += std::string(": ") + reason;
            if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                ui::SavePng(ui::Shot(), std::string(keep) + "/install_conflict.png");
            Answer("Alt+K");
        } else if (caption == "File with Same Name in Use") {
            Answer("Alt+D");
            Answer("Enter");
        } else if (caption == "Change Disk") {
            SetDlgItemText(top, 106, "A:\\DISK2");
            Answer("Enter");
        } else {
            Answer("Enter");
        }
    }
    FreeLibrary(loaded);
    fs::permissions(program / "PICTORIX.HLP", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_FALSE(GetModuleHandle("QIVSETUP"));

    const std::vector<std::string> expected = {"Existing File Conflicts with New File: The new file is older than the "
                                               "existing file.",
                                               "File with Same Name in Use", "Change Disk"};
    std::vector<std::string> questions;
    for (const std::string& a : asked)
        if (a.rfind("Existing", 0) == 0 || a == "File with Same Name in Use" || a == "Change Disk")
            questions.push_back(a);
    EXPECT_EQ(questions, expected);
    EXPECT_EQ(ReadHostFile(program / "QIVCVT.DLL"), newer) << "the newer file was kept";
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "The existing file is write protected."), 1);
    EXPECT_EQ(ReadHostFile(program / "QIVSEL.DLL"), ReadHostFile(fs::path(PICTORIX_BIN_DIR) / "QIVSEL.DLL"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "Setup has installed the software successfully and added the application(s) to the Program Manager.");
    const std::string group = ReadHostFile(Home() / "C" / "WINDOWS" / "PICTORIX.GRP");
    EXPECT_NE(group.find("Items=1"), std::string::npos) << group;
    EXPECT_FALSE(fs::exists(Home() / "C" / "WINDOWS" / "PICTO001.GRP"));
}

// A product split into two parts, joined into one file once both are installed; a join whose second part
// is missing fails the installation instead of passing for done.
TEST_F(Installation, JoinsSplitFilesAndReportsAJoinThatCannotBeMade)
{
    const fs::path diskA = Home() / "A";
    auto writeDisk = [&](const std::string& joins) {
        std::ofstream(diskA / "SETUP.INF", std::ios::binary | std::ios::trunc)
            << "[App]\r\nAppName=Joined\r\nDefDir=C:\\JOINED\r\nAppSize=1\r\nDefPMGroup=JOINED.GRP,Joined\r\n"
               "[Disks]\r\n1=Disk one\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n1=.\r\n[Files]\r\n"
               "Part one,1-1:PART1.BIN,1:PART1.BIN,N,N,N\r\nPart two,1-1:PART2.BIN,1:PART2.BIN,N,N,N\r\n"
               "[Joins]\r\n"
            << joins << "[End]\r\n";
        std::ofstream(diskA / "PART1.BIN", std::ios::binary | std::ios::trunc) << "first half, ";
        std::ofstream(diskA / "PART2.BIN", std::ios::binary | std::ios::trunc) << "second half";
    };
    writeDisk("1:PART1.BIN,1:PART2.BIN,1:WHOLE.BIN\r\n");
    ASSERT_TRUE(Install());
    const fs::path joined = Home() / "C" / "JOINED";
    EXPECT_EQ(ReadHostFile(joined / "WHOLE.BIN"), "first half, second half");
    EXPECT_FALSE(fs::exists(joined / "PART1.BIN"));
    EXPECT_FALSE(fs::exists(joined / "PART2.BIN"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(),
              "Setup has installed the software successfully and added the application(s) to the Program Manager.");

    fs::remove_all(joined);
    boxes.clear();
    writeDisk("1:PART1.BIN,1:NOSUCH.BIN,1:WHOLE.BIN\r\n");
    ASSERT_TRUE(Install());
    EXPECT_EQ(ReadHostFile(joined / "PART1.BIN"), "first half, ") << "nothing changes before both parts are there";
    EXPECT_FALSE(fs::exists(joined / "WHOLE.BIN"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "The software has not been successfully installed. You must run Setup again before using "
                            "the software.");
}

} // namespace
