// The main of the benchmark program: boots the platform with the headless host in a private home, as the
// tests do, and runs every registered benchmark.
#include <win/module.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string home = (std::filesystem::temp_directory_path() / "pictorix-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        std::perror("pictorix bench: cannot make a private home");
        return 2;
    }
    setenv("PICTORIX_HOME", home.c_str(), 1);
    unsetenv("PICTORIX_SCREEN");
    if (!win::StartPlatform({.host = win::HostKind::Headless}))
        return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    win::StopPlatform();
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return 0;
}
