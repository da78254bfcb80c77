// The main of the benchmark program: boots the platform with the headless host in a private home, as the
// tests do, and runs every registered benchmark; the files that benchmarks write go into that home, which is
// removed at the end. With --table it ends with the table of the speed targets
// (ours beside each peer, the ratio and whether the target is met), and its exit status is 1 if one is missed.
#include "private_home.h"
#include "targets.h"

#include <win/module.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
std::filesystem::path privateHome;
} // namespace

const std::filesystem::path& pictorix_test::PrivateHome()
{
    return privateHome;
}

int main(int argc, char** argv)
{
    bool table = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table") == 0)
            table = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    std::string home = (std::filesystem::temp_directory_path() / "pictorix-bench-XXXXXX").string();
    if (!mkdtemp(home.data())) {
        std::perror("pictorix bench: cannot make a private home");
        return 2;
    }
    setenv("PICTORIX_HOME", home.c_str(), 1);
    privateHome = home;
    unsetenv("PICTORIX_SCREEN");
    if (!win::StartPlatform({.host = win::HostKind::Headless}))
        return 2;
    bench::TableReporter reporter;
    int missed = 0;
    if (table) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
        missed = reporter.PrintTable(stdout);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    win::StopPlatform();
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return missed ? 1 : 0;
}
