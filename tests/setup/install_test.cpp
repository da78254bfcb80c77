// The whole installation as a user runs it: the build writes the distribution disk into drive A:, the
// bootstrap on it starts the installer, the user accepts the options, and the product lands on C: with its
// Program Manager group.
#include "desktop.h"
#include "kernel/tasks.h"

#include <shellapi.h>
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
#include <utility>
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

    // Runs the bootstrap (from A: unless named) and accepts the options dialog and every question; false
    // when the installer did not end.
    bool Install(const std::string& bootstrap = "A:\\SETUP.EXE")
    {
        if (WinExec(bootstrap.c_str(), SW_SHOWNORMAL) <= 31)
            return false;
        Settle();
        options = ui::TopWindow();
        optionsCaption = ui::WindowText(options);
        shot = ui::Shot();
        char file[260] = {};
        GetModuleFileName(GetModuleHandle("QIVSETUP"), file, sizeof file);
        installerFile = file;
        Answer("Enter");
        for (int i = 0; i < 20 && GetModuleHandle("QIVSETUP"); ++i)
            Answer("Enter");
        return !GetModuleHandle("QIVSETUP");
    }

    std::vector<std::string> boxes;
    std::string installerFile; // the installer's module file while it ran
    HWND options;
    std::string optionsCaption;
    ui::Screen shot;
};

// The files that the disk's SETUP.INF installs, each with the host file it is installed as.
std::vector<std::pair<std::string, fs::path>> InstalledFiles(const std::string& inf)
{
    std::vector<std::pair<std::string, fs::path>> files;
    std::size_t at = inf.find("[Files]\r\n");
    const std::size_t end = inf.find("[PM Info]");
    for (at += 9; at < end;) {
        const std::size_t eol = inf.find("\r\n", at);
        const std::string row = inf.substr(at, eol - at);
        const std::string name = row.substr(0, row.find(','));
        const char destination = row[row.find(',', row.find(',') + 1) + 1];
        const fs::path folder = destination == '2'   ? Home() / "C" / "WINDOWS" / "TWAIN"
                                : destination == '3' ? Home() / "C" / "WINDOWS" / "SYSTEM"
                                                     : Home() / "C" / "PICTORIX";
        files.emplace_back(name, folder / name);
        at = eol + 2;
    }
    return files;
}

// The host file of a DOS name in a folder, whatever the case of its letters; empty when there is none.
fs::path FileInFolder(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (lstrcmpi(entry.path().filename().c_str(), name.c_str()) == 0)
            return entry.path();
    return {};
}

// Takes a file out of a folder under every case of its name: the installers write the libraries as
// "Ver.DLL" and "LZExpand.DLL", and the system finds those for VER.DLL and LZEXPAND.DLL just the same.
void RemoveFromFolder(const fs::path& folder, const std::string& name)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (lstrcmpi(entry.path().filename().c_str(), name.c_str()) == 0)
            found.push_back(entry.path());
    for (const fs::path& file : found)
        fs::remove(file);
}

// Which of these files of the build's folder this process has mapped from there. (The system's stand-ins
// on C: are links to the build's files, so only the product's own names tell.)
std::vector<std::string> MappedFromTheBuild(const std::vector<std::pair<std::string, fs::path>>& files)
{
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    std::vector<std::string> found;
    for (const auto& [name, installed] : files)
        if (text.find((fs::canonical(PICTORIX_BIN_DIR) / name).string() + "\n") != std::string::npos)
            found.push_back(name);
    return found;
}

// Whether this process has the file mapped.
bool Mapped(const fs::path& file)
{
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return text.find(fs::canonical(file).string() + "\n") != std::string::npos;
}

TEST_F(Installation, PutsTheBuildsFilesOnDriveCWithTheirGroup)
{
    ASSERT_TRUE(Install());
    EXPECT_EQ(optionsCaption, "Pictorix");
    ui::SavePng(shot, (Home() / "options.png").string());
    if (const char* keep = std::getenv("PICTORIX_SHOTS"))
        ui::SavePng(shot, std::string(keep) + "/install_options.png");

    const std::string inf = ReadHostFile(Home() / "A" / "SETUP.INF");
    const auto files = InstalledFiles(inf);
    ASSERT_FALSE(files.empty());
    for (const auto& [name, installed] : files)
        EXPECT_EQ(ReadHostFile(installed), ReadHostFile(fs::path(PICTORIX_BIN_DIR) / name)) << name;
    // The data source lies where the source manager looks, its library where any program's loader finds it.
    EXPECT_TRUE(fs::is_regular_file(Home() / "C" / "WINDOWS" / "TWAIN" / "K3500T.DS"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Home() / "C" / "WINDOWS" / "SYSTEM" / "QIVMISC.DLL")));
    EXPECT_FALSE(fs::exists(Home() / "C" / "PICTORIX" / "QIVMISC.DLL"));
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

constexpr const char* kInstalled =
    "Setup has installed the software successfully and added the application(s) to the Program Manager.";

// Takes away what earlier installations left, so that C: is a fresh system's (with its stand-ins).
void FreshDriveC()
{
    const fs::path windows = Home() / "C" / "WINDOWS";
    fs::remove_all(Home() / "C" / "PICTORIX");
    for (const char* file : {"PROGMAN.INI", "PICTORIX.GRP", "TWAIN/K3500T.DS", "SYSTEM/QIVMISC.DLL"})
        fs::remove(windows / file);
}

// Lets the task of a window read the input the test queued, and every task run.
void SettleWindow(HWND window)
{
    win::kernel::WakeTask(GetWindowTask(window));
    Settle();
}

// What a system without VER has: neither that library nor the build's folder. The bootstrap brings VER
// and LZEXPAND from the disk, and the editor that setup installed starts from its group and scans with
// nothing but the installed files.
TEST_F(Installation, OntoASystemWithoutVerTheInstalledEditorScansFromInstalledFilesAlone)
{
    FreshDriveC();
    const fs::path system = Home() / "C" / "WINDOWS" / "SYSTEM";
    RemoveFromFolder(system, "VER.DLL");
    win::testing::SearchBuildFolder(false);
    ASSERT_TRUE(Install());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kInstalled);
    for (const char* library : {"VER.DLL", "LZEXPAND.DLL"}) {
        const fs::path copy = FileInFolder(system, library);
        ASSERT_FALSE(copy.empty()) << library;
        EXPECT_FALSE(fs::is_symlink(copy)) << library;
        EXPECT_EQ(ReadHostFile(copy), ReadHostFile(fs::path(PICTORIX_BIN_DIR) / library)) << library;
    }
    EXPECT_TRUE(FileInFolder(system, "QIVSETUP.EXE").empty());
    const auto files = InstalledFiles(ReadHostFile(Home() / "A" / "SETUP.INF"));
    for (const auto& [name, installed] : files)
        EXPECT_EQ(ReadHostFile(installed), ReadHostFile(fs::path(PICTORIX_BIN_DIR) / name)) << name;

    char item[512] = {};
    GetPrivateProfileString("Items", "Item1", "", item, sizeof item, "C:\\WINDOWS\\PICTORIX.GRP");
    const std::string line = item;
    const std::size_t bar = line.find('|');
    const std::string command = line.substr(bar + 1, line.find('|', bar + 1) - bar - 1);
    ASSERT_EQ(command, "C:\\PICTORIX\\TESSPLUS.EXE");
    ASSERT_GT(WinExec(command.c_str(), SW_SHOWNORMAL), 31u);
    Settle();
    HWND frame = FindWindow("qivframe", nullptr);
    ASSERT_TRUE(frame);
    ui::Press("Esc"); // the start-up picture
    SettleWindow(frame);
    for (const auto& [key, value] :
         {std::pair{"ScanType      ", "2"}, {"ScanXResolution", "100"}, {"ScanYResolution", "100"}})
        WritePrivateProfileString("K3500T", key, value, "K3500T.INI");
    PostMessage(frame, WM_COMMAND, 1410, 0); // Scan > Acquire
    SettleWindow(frame);
    const HWND source = FindWindow(nullptr, "QUARN BRIGHTDESK SOURCE");
    ASSERT_TRUE(source);
    ui::Click(GetDlgItem(source, 1026)); // Scan
    SettleWindow(source);
    const HWND client = GetDlgItem(frame, 3245);
    int documents = 0;
    for (HWND child = GetWindow(client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        documents += IsWindowVisible(child) ? 1 : 0;
    EXPECT_EQ(documents, 1);
    EXPECT_EQ(MappedFromTheBuild(files), std::vector<std::string>{});
    for (const char* module : {"PICTORIX/TESSPLUS.EXE", "PICTORIX/QTWNGLUE.DLL", "WINDOWS/TWAIN/K3500T.DS",
                               "WINDOWS/SYSTEM/QIVMISC.DLL", "PICTORIX/QIVPCD.DLL"})
        EXPECT_TRUE(Mapped(Home() / "C" / module)) << module;

    ui::Click(GetDlgItem(source, IDCANCEL));
    SettleWindow(source);
    win::testing::SetMessageBoxAnswerer([](const win::testing::MessageBoxRecord& box) {
        return (box.style & 0x0F) == MB_YESNOCANCEL || (box.style & 0x0F) == MB_YESNO ? IDNO : IDOK;
    });
    PostMessage(frame, WM_CLOSE, 0, 0);
    SettleWindow(frame);
    EXPECT_FALSE(IsWindow(frame));
}

// The installer started by hand, without the bootstrap, on a system without VER: it brings VER and
// LZEXPAND from the disk itself.
TEST_F(Installation, StartedWithoutTheBootstrapTheInstallerBringsVerItself)
{
    const fs::path system = Home() / "C" / "WINDOWS" / "SYSTEM";
    RemoveFromFolder(system, "VER.DLL");
    RemoveFromFolder(system, "LZEXPAND.DLL");
    win::testing::SearchBuildFolder(false);
    fs::copy_file(fs::path(PICTORIX_BIN_DIR) / "QIVSETUP.EXE", Home() / "C" / "QIVSETUP.EXE");
    ASSERT_TRUE(Install("C:\\QIVSETUP.EXE /A:\\"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kInstalled);
    for (const char* library : {"VER.DLL", "LZEXPAND.DLL"}) {
        const fs::path copy = FileInFolder(system, library);
        ASSERT_FALSE(copy.empty()) << library;
        EXPECT_EQ(ReadHostFile(copy), ReadHostFile(fs::path(PICTORIX_BIN_DIR) / library)) << library;
    }
}

// A system directory on a network drive: the installer is expanded into the Windows directory, run from
// there and removed again.
TEST_F(Installation, WithTheSystemOnANetworkDriveRunsTheInstallerFromTheWindowsDirectory)
{
    win::testing::SetDriveType(3, DRIVE_REMOTE);
    ASSERT_TRUE(Install());
    EXPECT_EQ(installerFile, "C:\\WINDOWS\\QIVSetup.exe");
    EXPECT_TRUE(FileInFolder(Home() / "C" / "WINDOWS", "QIVSETUP.EXE").empty());
    EXPECT_TRUE(FileInFolder(Home() / "C" / "WINDOWS" / "SYSTEM", "QIVSETUP.EXE").empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kInstalled);
}

// A disk copied into the system directory with the installer uncompressed: the bootstrap runs that very
// file, which stays whole and in its place.
TEST_F(Installation, FromADiskInTheSystemDirectoryKeepsItsInstaller)
{
    const fs::path system = Home() / "C" / "WINDOWS" / "SYSTEM";
    std::vector<fs::path> copied;
    for (const auto& entry : fs::directory_iterator(Home() / "A")) {
        if (!entry.is_regular_file() || entry.path().filename() == "QIVSetup.ex_")
            continue;
        fs::copy_file(entry.path(), system / entry.path().filename(), fs::copy_options::overwrite_existing);
        copied.push_back(system / entry.path().filename());
    }
    const std::string installer = ReadHostFile(fs::path(PICTORIX_BIN_DIR) / "QIVSETUP.EXE");
    std::ofstream(system / "QIVSetup.exe", std::ios::binary) << installer;
    copied.push_back(system / "QIVSetup.exe");

    ASSERT_TRUE(Install("C:\\WINDOWS\\SYSTEM\\SETUP.EXE"));
    EXPECT_EQ(installerFile, "C:\\WINDOWS\\SYSTEM\\QIVSetup.exe");
    EXPECT_EQ(ReadHostFile(system / "QIVSetup.exe"), installer);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kInstalled);
    for (const fs::path& file : copied)
        fs::remove(file);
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
    std::vector<std::string> asked, taskList;
    for (int i = 0; i < 40 && GetModuleHandle("QIVSETUP"); ++i) {
        const HWND top = ui::TopWindow();
        const std::string caption = ui::WindowText(top);
        asked.push_back(caption);
        if (caption == "Existing File Conflicts with New File") {
            char reason[128] = {};
            GetDlgItemText(top, 400, reason, sizeof reason);
            asked.back() += std::string(": ") + reason;
            if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                ui::SavePng(ui::Shot(), std::string(keep) + "/install_conflict.png");
            Answer("Alt+K");
        } else if (caption == "File with Same Name in Use") {
            if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                ui::SavePng(ui::Shot(), std::string(keep) + "/install_in_use.png");
            // The user looks in the task list for the program that holds the file, then skips it.
            const HWND inUse = ui::TopWindow();
            win::kernel::WakeTask(GetWindowTask(inUse));
            ui::Click(GetDlgItem(inUse, 301));
            Settle();
            if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                ui::SavePng(ui::Shot(), std::string(keep) + "/install_task_list.png");
            const HWND tasks = FindWindow(nullptr, "Task List");
            EXPECT_TRUE(tasks);
            if (tasks) {
                const HWND list = GetDlgItem(tasks, 100);
                for (int n = 0; n < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++n) {
                    char text[128] = {};
                    SendMessage(list, LB_GETTEXT, WPARAM(n), reinterpret_cast<LPARAM>(text));
                    taskList.push_back(text);
                }
                Answer("Esc");
                EXPECT_FALSE(IsWindow(tasks));
            }
            Answer("Alt+D");
            Answer("Enter");
        } else if (caption == "Change Disk") {
            if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                ui::SavePng(ui::Shot(), std::string(keep) + "/install_change_disk.png");
            SetDlgItemText(top, 106, "A:\\DISK2");
            Answer("Enter");
        } else {
            Answer("Enter");
        }
    }
    FreeLibrary(loaded);
    fs::permissions(program / "PICTORIX.HLP", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_FALSE(GetModuleHandle("QIVSETUP")) << testing::PrintToString(asked);

    const std::vector<std::string> expected = {"Existing File Conflicts with New File: The new file is older than the "
                                               "existing file.",
                                               "File with Same Name in Use", "Change Disk"};
    std::vector<std::string> questions;
    for (const std::string& a : asked)
        if (a.rfind("Existing", 0) == 0 || a == "File with Same Name in Use" || a == "Change Disk")
            questions.push_back(a);
    EXPECT_EQ(questions, expected);
    // The task list names the programs by their main windows: the installer's background and Program
    // Manager, not the installer's dialogs.
    EXPECT_EQ(taskList, (std::vector<std::string>{"Pictorix", "Program Manager"}));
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

// A product with device drivers, registration entries and profile rows: the driver chosen in the dialog is
// installed with its DEVICE line in CONFIG.SYS, AUTOEXEC.BAT loads SHARE with large enough tables, the
// registration editor fills the database from the file setup wrote, and the profiles get their rows. The
// old system files are kept beside the new ones.
TEST_F(Installation, InstallsAChosenDriverAndEditsTheSystemFiles)
{
    const fs::path diskA = Home() / "A", driveC = Home() / "C";
    std::ofstream(diskA / "SETUP.INF", std::ios::binary | std::ios::trunc)
        << "[App]\r\nAppName=Driven\r\nDefDir=C:\\DRIVEN\r\nAppSize=1\r\nDriverSize=1\r\n"
           "DefPMGroup=DRIVEN.GRP,Driven\r\n"
           "[Disks]\r\n1=Disk one\r\n[SrcDirs]\r\n1=.\r\n[DstDirs]\r\n1=.\r\n2=##\r\n"
           "[Files]\r\nRead me,1-1:README.TXT,1:README.TXT,N,N,N\r\n"
           "[Drivers]\r\nScanner port,1-1:PORT.SYS,1:PORT.SYS,N,N,N,Y,/p:3bc\r\n"
           "Scanner port,1-1:PORTHELP.DLL,2:PORTHELP.DLL,N,N,N,N\r\n"
           "Other driver,1-1:OTHER.SYS,1:OTHER.SYS,N,N,N,Y,/X\r\n"
           "[RegEntries]\r\nHKEY_CLASSES_ROOT\\Driven.Picture = Driven picture\r\n"
           "HKEY_CLASSES_ROOT\\Driven.Picture\\shell\\open\\command = $\\README.TXT %1\r\n"
           "[WIN.INI]\r\nDriven, Folder = $\\DATA\r\n"
           "[SYSTEM.INI]\r\n386Enh,device=$\\PORT.386\r\n"
           "[End]\r\n";
    for (const char* file : {"README.TXT", "PORT.SYS", "PORTHELP.DLL", "OTHER.SYS"})
        std::ofstream(diskA / file, std::ios::binary | std::ios::trunc) << file;
    const std::string config = "FILES=30\r\nDEVICE=C:\\DOS\\HIMEM.SYS\r\n";
    const std::string autoexec = "@ECHO OFF\r\nc:\\dos\\share.exe /l:200\r\nPATH C:\\DOS\r\n";
    std::ofstream(driveC / "CONFIG.SYS", std::ios::binary | std::ios::trunc) << config;
    std::ofstream(driveC / "AUTOEXEC.BAT", std::ios::binary | std::ios::trunc) << autoexec;

    std::vector<std::string> drivers;
    std::vector<std::string> asked;
    // Installs with the drivers checked, the first list entry installed and no restart.
    const auto install = [&] {
        drivers.clear();
        asked.clear();
        boxes.clear();
        if (WinExec("A:\\SETUP.EXE", SW_SHOWNORMAL) <= 31)
            return;
        Settle();
        Answer("Enter"); // the options
        for (int i = 0; i < 20 && GetModuleHandle("QIVSETUP"); ++i) {
            const HWND top = ui::TopWindow();
            asked.push_back(ui::WindowText(top));
            if (asked.back() == "Installing Device Drivers") {
                const HWND list = GetDlgItem(top, 500);
                for (int n = 0; n < int(SendMessage(list, LB_GETCOUNT, 0, 0)); ++n) {
                    char text[128] = {};
                    SendMessage(list, LB_GETTEXT, WPARAM(n), reinterpret_cast<LPARAM>(text));
                    drivers.push_back(text);
                }
                if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                    ui::SavePng(ui::Shot(), std::string(keep) + "/install_drivers.png");
                Answer("Enter"); // Install the selected, first entry
            } else if (asked.back() == "Reboot Computer") {
                if (const char* keep = std::getenv("PICTORIX_SHOTS"))
                    ui::SavePng(ui::Shot(), std::string(keep) + "/install_reboot.png");
                Answer("Alt+N");
            } else {
                Answer("Enter");
            }
        }
    };
    install();
    ASSERT_FALSE(GetModuleHandle("QIVSETUP"));
    EXPECT_EQ(drivers, (std::vector<std::string>{"Scanner port\t0;1", "Other driver\t2"}));
    EXPECT_NE(std::find(asked.begin(), asked.end(), "Reboot Computer"), asked.end());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kInstalled);

    EXPECT_EQ(ReadHostFile(driveC / "DRIVEN" / "PORT.SYS"), "PORT.SYS");
    EXPECT_EQ(ReadHostFile(driveC / "WINDOWS" / "SYSTEM" / "PORTHELP.DLL"), "PORTHELP.DLL");
    EXPECT_FALSE(fs::exists(driveC / "DRIVEN" / "OTHER.SYS"));
    EXPECT_EQ(ReadHostFile(driveC / "CONFIG.SYS"), config + "DEVICE=C:\\DRIVEN\\PORT.SYS /P:3BC\r\n");
    EXPECT_EQ(ReadHostFile(driveC / "CONFIG.QIV"), config);
    EXPECT_EQ(ReadHostFile(driveC / "AUTOEXEC.BAT"),
              "@ECHO OFF\r\nC:\\DOS\\SHARE.EXE /L:500 /F:5100 \r\nPATH C:\\DOS\r\n");
    EXPECT_EQ(ReadHostFile(driveC / "AUTOEXEC.QIV"), autoexec);
    EXPECT_FALSE(fs::exists(driveC / "XXXXXX.QIV"));
    EXPECT_EQ(ReadHostFile(FileInFolder(driveC / "DRIVEN", "SETUP.REG")),
              "REGEDIT\rHKEY_CLASSES_ROOT\\Driven.Picture = Driven picture\r"
              "HKEY_CLASSES_ROOT\\Driven.Picture\\shell\\open\\command = C:\\DRIVEN\\README.TXT %1\r");
    Settle(); // the registration editor runs on its own
    char value[128] = {};
    LONG size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Driven.Picture", value, &size), 0);
    EXPECT_STREQ(value, "Driven picture");
    size = sizeof value;
    EXPECT_EQ(RegQueryValue(HKEY_CLASSES_ROOT, "Driven.Picture\\shell\\open\\command", value, &size), 0);
    EXPECT_STREQ(value, "C:\\DRIVEN\\README.TXT %1");
    GetProfileString("Driven", "Folder", "", value, sizeof value);
    EXPECT_STREQ(value, "C:\\DRIVEN\\DATA");
    GetPrivateProfileString("386Enh", "device", "", value, sizeof value, "SYSTEM.INI");
    EXPECT_STREQ(value, "C:\\DRIVEN\\PORT.386");

    // Once more over the first installation: the system files gain no second line.
    const std::string installedConfig = ReadHostFile(driveC / "CONFIG.SYS");
    install();
    ASSERT_FALSE(GetModuleHandle("QIVSETUP"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), kInstalled);
    EXPECT_EQ(ReadHostFile(driveC / "CONFIG.SYS"), installedConfig);
    // The SHARE line keeps its values; its rest, now the values themselves, follows one blank.
    EXPECT_EQ(ReadHostFile(driveC / "AUTOEXEC.BAT"),
              "@ECHO OFF\r\nC:\\DOS\\SHARE.EXE /L:500 /F:5100\r\nPATH C:\\DOS\r\n");
    const std::string win = ReadHostFile(driveC / "WINDOWS" / "WIN.INI");
    EXPECT_EQ(win.find("Folder="), win.rfind("Folder=")) << win;
}

} // namespace
