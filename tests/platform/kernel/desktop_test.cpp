// One desktop per home: a later `pictorix FILE` hands its absolute path to the running desktop, and a
// socket left by a crash does not block the next start.
#include "kernel/desktop.h"

#include <win/module.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Leaves a socket file behind as a desktop that crashed would.
void LeaveStaleSocket(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    fs::permissions(path.parent_path(), fs::perms::owner_all);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(fs::exists(path));
}

pid_t StartLauncher(const std::vector<std::string>& arguments, const char* folder)
{
    std::vector<std::string> all = {std::string(PICTORIX_BIN_DIR) + "/pictorix"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(all.size() + 1);
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

TEST(Desktop, ALaterStartHandsItsFileToTheRunningDesktop)
{
    const fs::path home = std::getenv("PICTORIX_HOME");
    LeaveStaleSocket(home / "run" / "desktop.sock");

    std::vector<std::string> handed;
    ASSERT_EQ(win::ClaimDesktop("", [&](const std::string& file) { handed.push_back(file); }), win::DesktopClaim::Ours);

    // A relative FILE is taken relative to the caller's folder.
    const pid_t later = StartLauncher({"picture.bmp"}, "/tmp");
    const pid_t empty = StartLauncher({}, "/");
    int done = 0;
    int statusLater = -1, statusEmpty = -1;
    for (int i = 0; i < 500 && done < 2; ++i) {
        win::kernel::PollDesktopSocket();
        win::kernel::RunDesktopRequests();
        if (statusLater < 0 && ::waitpid(later, &statusLater, WNOHANG) == later)
            ++done;
        if (statusEmpty < 0 && ::waitpid(empty, &statusEmpty, WNOHANG) == empty)
            ++done;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(done, 2);
    EXPECT_TRUE(WIFEXITED(statusLater) && WEXITSTATUS(statusLater) == 0);
    EXPECT_TRUE(WIFEXITED(statusEmpty) && WEXITSTATUS(statusEmpty) == 0);
    std::sort(handed.begin(), handed.end());
    EXPECT_EQ(handed, (std::vector<std::string>{"", "/tmp/picture.bmp"}));
}

} // namespace

namespace {

struct Outcome {
    int status = -1;
    std::string stderrText;
};

// Runs the launcher in a home of its own with one more setting, and collects what it says. With an
// editor, the home's C:\PICTORIX holds a program file of that name.
fs::path OtherHome()
{
    return fs::path(std::getenv("PICTORIX_HOME")) / ("other-" + std::to_string(std::rand()));
}

Outcome RunLauncherIn(const fs::path& home, const std::string& setting, bool withEditor = false)
{
    const fs::path errors = home.string() + ".err";
    fs::create_directories(home);
    if (withEditor) {
        fs::create_directories(home / "C" / "PICTORIX");
        fs::copy_file(PICTORIX_TEST_BIN_DIR "/KPROG.EXE", home / "C" / "PICTORIX" / "TESSPLUS.EXE");
    }
    std::vector<std::string> environment = {"PICTORIX_HOME=" + home.string(), "HOME=" + home.string(),
                                            "PATH=/usr/bin:/bin"};
    if (!setting.empty())
        environment.push_back(setting);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = std::string(PICTORIX_BIN_DIR) + "/pictorix";
    char* argv[] = {program.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    Outcome outcome;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data()) == 0)
        ::waitpid(pid, &outcome.status, 0);
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errors);
    outcome.stderrText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return outcome;
}

Outcome RunLauncher(const std::string& setting, bool withEditor = false)
{
    return RunLauncherIn(OtherHome(), setting, withEditor);
}

TEST(Launcher, ABadSettingOrAMissingEditorIsOneLineAndAFailure)
{
    struct Case {
        const char* setting;
        const char* says;
    } cases[] = {
        {"PICTORIX_MEMORY=lots", "PICTORIX_MEMORY"},
        {"PICTORIX_MEMORY=0", "PICTORIX_MEMORY"},
        {"PICTORIX_SCREEN=800x600x7", "PICTORIX_SCREEN"},
        {"PICTORIX_SCREEN=800x600", "PICTORIX_SCREEN"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunLauncher(c.setting);
        EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) != 0) << c.setting;
        EXPECT_NE(outcome.stderrText.find(c.says), std::string::npos) << c.setting << ": " << outcome.stderrText;
        EXPECT_EQ(std::count(outcome.stderrText.begin(), outcome.stderrText.end(), '\n'), 1) << outcome.stderrText;
    }
    const Outcome noDisplay = RunLauncher("", true);
    EXPECT_TRUE(WIFEXITED(noDisplay.status) && WEXITSTATUS(noDisplay.status) != 0);
    EXPECT_NE(noDisplay.stderrText.find("no display"), std::string::npos) << noDisplay.stderrText;
}

// An installation into the program folder leaves copies of an older build there; the next start puts the
// links to the build back, so that what was built last is what runs, and keeps the files that are no
// build's (the editor's settings).
TEST(Launcher, ALaterStartRunsTheBuildAgainOverInstalledCopies)
{
    const fs::path home = OtherHome();
    const fs::path program = home / "C" / "PICTORIX";
    fs::create_directories(program);
    std::ofstream(program / "QIVMISC.DLL") << "a copy of an older build";
    std::ofstream(program / "PICTORIX.INI") << "[Pictorix]\n";
    RunLauncherIn(home, "");
    EXPECT_TRUE(fs::is_symlink(program / "QIVMISC.DLL"));
    EXPECT_TRUE(fs::equivalent(program / "QIVMISC.DLL", fs::path(PICTORIX_BIN_DIR) / "QIVMISC.DLL"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(program / "PICTORIX.INI")));
}

} // namespace
