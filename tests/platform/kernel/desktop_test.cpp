// One desktop per home: a later `pictorix FILE` hands its absolute path to the running desktop, and a
// socket left by a crash does not block the next start.
#include "kernel/desktop.h"

#include <win/module.h>

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
