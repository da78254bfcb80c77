// pictorix [FILE]: runs the editor, TESSPLUS.EXE, on this user's desktop with FILE as its command line.
//
// Programs and libraries are run from C:\PICTORIX, a folder of drive C: (PICTORIX_HOME/C) that holds
// links to every module the build put into build/bin: the editor keeps its settings file PICTORIX.INI
// beside itself there, so running never writes into the build tree. When a desktop of the same home is
// already running, FILE (as an absolute path) goes to it and it starts a further instance of the editor.
#include <win/dos.h>
#include <win/kernel.h>
#include <win/module.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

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

bool HaveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: pictorix [FILE]\n");
        return 2;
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
