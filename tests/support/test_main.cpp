// The main of every test program: gives it a private, empty PICTORIX_HOME (and HOME, which is drive H:),
// starts the platform with the headless host, runs the tests and removes the home again (kept when PICTORIX_KEEP_HOME
// is set).
#include "private_home.h"
#include "test_arguments.h"

#include <win/module.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
std::vector<std::string> arguments;
std::filesystem::path privateHome;
} // namespace

const std::vector<std::string>& pictorix_test::Arguments()
{
    return arguments;
}

const std::filesystem::path& pictorix_test::PrivateHome()
{
    return privateHome;
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    arguments.assign(argv + 1, argv + argc);

    std::string pattern = (std::filesystem::temp_directory_path() / "pictorix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("pictorix test: cannot make a private home");
        return 2;
    }
    setenv("PICTORIX_HOME", pattern.c_str(), 1);
    privateHome = pattern;
    // Drive H: is the user's home: tests get a private one too, so that nothing they do reaches the real one.
    const std::string home = pattern + "/home";
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    // The tests see one clean environment whatever the caller set.
    unsetenv("PICTORIX_SCREEN");
    unsetenv("PICTORIX_MEMORY");
    unsetenv("PICTORIX_CDROM");

    // Modules that only tests load (pictorix_module with TEST) are found by name.
    win::testing::AddModuleFolder(PICTORIX_TEST_BIN_DIR);
    if (!win::StartPlatform({.host = win::HostKind::Headless}))
        return 2;
    const int result = RUN_ALL_TESTS();
    win::StopPlatform();

    if (!std::getenv("PICTORIX_KEEP_HOME")) {
        std::error_code error;
        std::filesystem::remove_all(pattern, error);
    } else {
        std::fprintf(stderr, "pictorix test: home kept in %s\n", pattern.c_str());
    }
    return result;
}
