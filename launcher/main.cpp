// pictorix [FILE]: starts the platform on this user's desktop and runs the editor, TESSPLUS.EXE, with
// FILE as its command line.
#include <win/kernel.h>
#include <win/module.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc > 2) {
        std::fprintf(stderr, "usage: pictorix [FILE]\n");
        return 2;
    }
    if (!win::StartPlatform({.host = win::HostKind::Headless}))
        return 1;
    std::string commandLine = "TESSPLUS.EXE";
    if (argc == 2)
        commandLine += " " + std::filesystem::absolute(argv[1]).string();
    // Until tasks run programs, the editor is only looked for.
    const UINT result = LoadLibrary("TESSPLUS.EXE").value();
    if (result < 32 || result == 5) {
        std::fprintf(stderr, "pictorix: cannot load TESSPLUS.EXE (error %u)\n", result);
        win::StopPlatform();
        return 1;
    }
    win::StopPlatform();
    return 0;
}
