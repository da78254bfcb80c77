// pictorix [FILE]: runs the editor, TESSPLUS.EXE, on this user's desktop with FILE as its command line.
// pictorix --setup: puts the distribution disk that the build wrote (build/disk) into drive A: and runs
// its setup program, which installs onto drive C: of this home.
// pictorix --installed: runs the editor through the item that setup put into its Program Manager group.
//
// Programs and libraries are run from C:\PICTORIX, a folder of drive C: (PICTORIX_HOME/C) that holds
// links to every module the build put into build/bin: the editor keeps its settings file PICTORIX.INI
// beside itself there, so running never writes into the build tree. When a desktop of the same home is
// already running, FILE (as an absolute path) goes to it and it starts a further instance of the editor.
#include <win/dos.h>
#include <win/kernel.h>
#include <win/module.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "C:\\PICTORIX\\TESSPLUS.EXE";

// The editor's command line for a host file: its DOS path, or nothing.
std::string CommandLine(const std::string& hostFile)
{
    std::string line = kProgram;
    if (hostFile.empty())
        return line;
    char dos[260];
    if (DosPathFromHost(hostFile.c_str(), dos, sizeof dos) != 0) {
        std::fprintf(stderr, "pictorix: the path is too long: %s\n", hostFile.c_str());
        return line;
    }
    return line + " " + dos;
}

bool Run(const std::string& hostFile)
{
    const UINT result = WinExec(CommandLine(hostFile).c_str(), 1);
    if (result >= 32)
        return true;
    const char* why = result == 2 ? "file not found" : result == 11 ? "not a program" : "out of memory";
    std::fprintf(stderr, "pictorix: cannot load TESSPLUS.EXE (%s)\n", why);
    return false;
}

// The build's distribution disk, beside the folder of the modules.
fs::path DiskFolder()
{
    std::error_code error;
    return fs::canonical("/proc/self/exe", error).parent_path().parent_path() / "disk";
}

// Copies every file of the disk into drive A: (the folder A of this home) through the desktop's own file
// functions, so that nothing outside the home is written.
bool InsertDisk()
{
    std::error_code error;
    const fs::path disk = DiskFolder();
    if (!fs::exists(disk / "SETUP.EXE", error)) {
        std::fprintf(stderr, "pictorix: no distribution disk in %s (build the target disk)\n", disk.c_str());
        return false;
    }
    char folder[260];
    if (DosPathFromHost(disk.c_str(), folder, sizeof folder) != 0) {
        std::fprintf(stderr, "pictorix: the path is too long: %s\n", disk.c_str());
        return false;
    }
    DOSFINDDATA found{};
    WORD listed = DosFindFirst((std::string(folder) + "\\*.*").c_str(), 0, &found);
    for (; listed == 0; listed = DosFindNext(&found)) {
        const std::string from = std::string(folder) + "\\" + found.name;
        const std::string to = std::string("A:\\") + found.name;
        OFSTRUCT in{}, out{};
        const HFILE source = OpenFile(from.c_str(), &in, OF_READ);
        const HFILE target = OpenFile(to.c_str(), &out, OF_CREATE);
        bool ok = source != HFILE_ERROR && target != HFILE_ERROR;
        char chunk[32768];
        for (UINT n; ok && (n = _lread(source, chunk, sizeof chunk)) != 0;)
            ok = n != UINT(HFILE_ERROR) && _lwrite(target, chunk, n) == n;
        if (source != HFILE_ERROR)
            _lclose(source);
        if (target != HFILE_ERROR)
            _lclose(target);
        if (!ok) {
            DosFindClose(&found);
            std::fprintf(stderr, "pictorix: cannot copy %s into drive A:\n", (disk / found.name).c_str());
            return false;
        }
    }
    if (listed != DOSERR_NO_MORE_FILES) {
        std::fprintf(stderr, "pictorix: cannot list the distribution disk in %s\n", disk.c_str());
        return false;
    }
    return true;
}

// The command line of the editor's item in the Program Manager groups, or empty.
std::string InstalledCommand()
{
    char groups[260] = {};
    GetWindowsDirectory(groups, sizeof groups);
    const std::string ini = std::string(groups) + "\\PROGMAN.INI";
    for (int n = 1; n < 100; ++n) {
        char file[260] = {};
        GetPrivateProfileString("Groups", ("Group" + std::to_string(n)).c_str(), "", file, sizeof file, ini.c_str());
        if (!*file)
            continue;
        const int items = int(GetPrivateProfileInt("Group", "Items", 0, file));
        for (int i = 1; i <= items; ++i) {
            char line[1024] = {};
            GetPrivateProfileString("Items", ("Item" + std::to_string(i)).c_str(), "", line, sizeof line, file);
            const std::string item = line;
            const std::size_t a = item.find('|');
            if (a == std::string::npos)
                continue;
            const std::size_t b = item.find('|', a + 1);
            std::string command = item.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
            std::string program = command.substr(0, command.find(' '));
            program = program.substr(program.find_last_of("\\:") + 1);
            if (lstrcmpi(program.c_str(), "TESSPLUS.EXE") == 0)
                return command;
        }
    }
    return {};
}

bool HaveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

// The desktop of --setup and --installed: no program folder of links, so that only what setup installed
// runs; both need a display.
bool StartInstalledDesktop()
{
    if (!win::StartPlatform({.host = win::HostKind::Headless}))
        return false;
    if (!HaveDisplay()) {
        std::fprintf(stderr, "pictorix: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return false;
    }
    return win::StartHost(win::HostKind::Display);
}

int RunSetup()
{
    if (!StartInstalledDesktop() || !InsertDisk()) {
        win::StopPlatform();
        return 1;
    }
    const bool started = WinExec("A:\\SETUP.EXE", SW_SHOWNORMAL) > 31;
    if (started)
        win::RunDesktop();
    win::StopPlatform();
    return started ? 0 : 1;
}

int RunInstalled()
{
    if (!StartInstalledDesktop()) {
        win::StopPlatform();
        return 1;
    }
    const std::string command = InstalledCommand();
    if (command.empty()) {
        std::fprintf(stderr, "pictorix: the editor is not installed here (run pictorix --setup first)\n");
        win::StopPlatform();
        return 1;
    }
    const UINT result = WinExec(command.c_str(), SW_SHOWNORMAL);
    if (result > 31)
        win::RunDesktop();
    else
        std::fprintf(stderr, "pictorix: cannot start %s\n", command.c_str());
    win::StopPlatform();
    return result > 31 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: pictorix [FILE | --setup | --installed]\n");
        return 2;
    }
    const std::string option = argc == 2 ? argv[1] : "";
    if (option == "--setup" || option == "--installed") {
        switch (win::ClaimDesktop("", [](const std::string&) {})) {
        case win::DesktopClaim::HandedOver:
            std::fprintf(stderr, "pictorix: a desktop of this home is running; close it first\n");
            return 1;
        case win::DesktopClaim::Failed: return 1;
        case win::DesktopClaim::Ours: break;
        }
        return option == "--setup" ? RunSetup() : RunInstalled();
    }
    std::string file;
    if (argc == 2) {
        std::error_code error;
        file = std::filesystem::absolute(argv[1], error).lexically_normal().string();
    }
    switch (win::ClaimDesktop(file, [](const std::string& handed) { Run(handed); })) {
    case win::DesktopClaim::HandedOver: return 0;
    case win::DesktopClaim::Failed: return 1;
    case win::DesktopClaim::Ours: break;
    }

    if (!win::StartPlatform({.host = win::HostKind::Headless, .programFolder = "PICTORIX"}))
        return 1;
    OFSTRUCT of{};
    if (OpenFile(kProgram, &of, OF_EXIST) == HFILE_ERROR) {
        std::fprintf(stderr, "pictorix: cannot load TESSPLUS.EXE (file not found)\n");
        return 1;
    }
    if (!HaveDisplay()) {
        std::fprintf(stderr, "pictorix: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    if (!win::StartHost(win::HostKind::Display))
        return 1;
    const bool started = Run(file);
    if (started)
        win::RunDesktop();
    win::StopPlatform();
    return started ? 0 : 1;
}
