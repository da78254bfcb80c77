// One desktop per home: the first `pictorix` holds a lock and listens on a socket that only this user can
// reach; a later one hands its file over the socket and ends. A socket left by a crash is removed by the
// next desktop, since only the holder of the lock may listen.
#include "kernel/desktop.h"

#include "kernel/paths.h"
#include "kernel/settings.h"
#include "kernel/tasks.h"

#include <win/module.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace win::kernel {

namespace {

struct Desktop {
    int lock = -1;
    int listener = -1;
    std::function<void(const std::string&)> onRequest;
    std::deque<std::string> requests;
};

Desktop& D()
{
    static auto* desktop = new Desktop;
    return *desktop;
}

// The folder for the lock and the socket, private to this user.
bool RunFolder(fs::path& folder)
{
    folder = CurrentSettings().home / "run";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    ::chmod(folder.c_str(), 0700);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// A socket address for the folder; a folder too deep for one gets a short private one under /tmp.
bool SocketAddress(const fs::path& folder, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    std::string path = (folder / "desktop.sock").string();
    if (path.size() >= sizeof address.sun_path) {
        const fs::path shortFolder = fs::path("/tmp") / ("pictorix-" + std::to_string(::getuid()));
        ::mkdir(shortFolder.c_str(), 0700);
        struct stat st {};
        if (::lstat(shortFolder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
            (st.st_mode & 077) != 0)
            return false;
        path = (shortFolder / (std::to_string(std::hash<std::string>{}(folder.string())) + ".sock")).string();
        if (path.size() >= sizeof address.sun_path)
            return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool SendAll(int fd, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A line from `fd`, waiting at most `ms`.
bool ReadLine(int fd, std::string& line, int ms)
{
    line.clear();
    char c = 0;
    while (line.size() < 8192) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return false;
        if (::recv(fd, &c, 1, 0) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
    return false;
}

// Hands the file to a running desktop: true when one took it.
bool HandOver(const sockaddr_un& address, const std::string& file)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool taken = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        std::string answer;
        taken = SendAll(fd, "OPEN " + file + "\n") && ReadLine(fd, answer, 5000) && answer == "OK";
    }
    ::close(fd);
    return taken;
}

void Serve(int client)
{
    // Only this user may start instances on this desktop.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid())
        return;
    std::string line;
    if (!ReadLine(client, line, 1000) || line.rfind("OPEN ", 0) != 0)
        return;
    const std::string file = line.substr(5);
    if (!file.empty() && file[0] != '/')
        return; // an absolute path, or nothing
    D().requests.push_back(file);
    SendAll(client, "OK\n");
}

} // namespace

void PollDesktopSocket()
{
    Desktop& d = D();
    if (d.listener < 0)
        return;
    for (;;) {
        const int client = ::accept4(d.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0)
            break;
        const int flags = ::fcntl(client, F_GETFL);
        ::fcntl(client, F_SETFL, flags & ~O_NONBLOCK);
        Serve(client);
        ::close(client);
    }
    if (!d.requests.empty())
        WakeTask(HTASK(DesktopTaskHandle()));
}

bool DesktopListening()
{
    return D().listener >= 0;
}

void WaitForDesktopSocket(DWORD ms)
{
    if (D().listener < 0)
        return;
    pollfd p{D().listener, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(ms));
}

void RunDesktopRequests()
{
    Desktop& d = D();
    while (!d.requests.empty()) {
        const std::string file = d.requests.front();
        d.requests.pop_front();
        if (d.onRequest)
            d.onRequest(file);
    }
}

} // namespace win::kernel

namespace win {

DesktopClaim ClaimDesktop(const std::string& hostFile, std::function<void(const std::string&)> onRequest)
{
    using namespace win::kernel;
    if (!LoadSettings())
        return DesktopClaim::Failed;
    fs::path folder;
    sockaddr_un address{};
    if (!RunFolder(folder) || !SocketAddress(folder, address)) {
        std::fprintf(stderr, "pictorix: cannot make a private folder for the desktop in %s\n",
                     (CurrentSettings().home / "run").c_str());
        return DesktopClaim::Failed;
    }
    Desktop& d = D();
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (HandOver(address, hostFile))
            return DesktopClaim::HandedOver;
        if (d.lock < 0)
            d.lock = ::open((folder / "desktop.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (d.lock >= 0 && ::flock(d.lock, LOCK_EX | LOCK_NB) == 0) {
            // This process is the desktop: whatever socket is there was left by one that ended.
            ::unlink(address.sun_path);
            d.listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (d.listener < 0 || ::bind(d.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(d.listener, 8) != 0) {
                std::fprintf(stderr, "pictorix: cannot listen on %s: %s\n", address.sun_path, std::strerror(errno));
                return DesktopClaim::Failed;
            }
            ::chmod(address.sun_path, 0600);
            d.onRequest = std::move(onRequest);
            return DesktopClaim::Ours;
        }
        // Another desktop is starting: wait until it listens.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "pictorix: the running desktop does not answer\n");
    return DesktopClaim::Failed;
}

void RunDesktop()
{
    win::kernel::RunUntilTasksEnd();
}

} // namespace win
