// The manager's start when its driver cannot be used: missing, or older than 1.10. The manager is loaded from a
// folder of its own, as the suite installs it, with or without a driver beside it.
#include "desktop.h"
#include "dos_path.h"
#include "private_home.h"
#include "qivdspms.h"
#include "source.h"

#include <win/testing.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using pictorix_test::DosPath;

// A folder holding the manager and, when given, a driver file for the 24-bit screen.
struct Installation {
    fs::path folder = pictorix_test::PrivateHome() / "dspms-install";
    HINSTANCE manager{};
    HINSTANCE (*init)() = nullptr;
    void (*free)() = nullptr;
    int (*status)(int) = nullptr;

    explicit Installation(const char* driver)
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::create_symlink(fs::path(PICTORIX_BIN_DIR) / "QIVDSPMS.DLL", folder / "QIVDSPMS.DLL");
        if (driver)
            fs::create_symlink(fs::path(PICTORIX_TEST_BIN_DIR) / driver, folder / "QIVD16M.DLL");
        manager = LoadLibrary(DosPath(folder / "QIVDSPMS.DLL").c_str());
        init = reinterpret_cast<HINSTANCE (*)()>(GetProcAddress(manager, MAKEINTRESOURCE(DSPMS_ORD_INITDSPMS)));
        free = reinterpret_cast<void (*)()>(GetProcAddress(manager, MAKEINTRESOURCE(DSPMS_ORD_FREEDSPMS)));
        status = reinterpret_cast<int (*)(int)>(GetProcAddress(manager, MAKEINTRESOURCE(DSPMS_ORD_GETDSPMSSTATUS)));
    }
    ~Installation()
    {
        if (manager.value() >= 32)
            FreeLibrary(manager);
        fs::remove_all(folder);
    }
};

// Each start fails alike, also while the count is raised, and the caller's frees are still due.
void ExpectEveryStartFails(Installation& in)
{
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(in.init());
        EXPECT_FALSE(in.init()) << "a later reference of a failed start";
        EXPECT_EQ(in.status(DSP_STATUS_GAMMARED), 0) << "no entry stays bound";
        in.free();
        in.free();
    }
}

TEST(DisplayManagerStart, WithoutADriverEveryStartFails)
{
    ui::UseScreen(640, 480, 24);
    Installation in(nullptr);
    ASSERT_GE(in.manager.value(), 32);
    win::testing::TakeMessageBoxes();
    ExpectEveryStartFails(in);
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty()) << "a missing driver is no message";
}

TEST(DisplayManagerStart, AnOldDriverIsRefusedWithTheProgramsMessageAndUnbound)
{
    ui::UseScreen(640, 480, 24);
    Installation in("OLDDRV.DLL");
    ASSERT_GE(in.manager.value(), 32);
    win::testing::TakeMessageBoxes();
    ExpectEveryStartFails(in);
    // One message a first start: the calling program's message 28.
    EXPECT_EQ(win::testing::TakeMessageBoxes().size(), 2u);
    EXPECT_FALSE(GetModuleHandle("OLDDRV")) << "the refused driver is freed";
}

// The scanner's preview binds the manager by name; a start refused there is given back, so the next scan dialog
// starts the manager afresh and shows the message again instead of finding a count left raised.
TEST(DisplayManagerStart, TheScannersFailedBindingGivesItsReferenceBack)
{
    ui::UseScreen(640, 480, 24);
    Installation in("OLDDRV.DLL");
    ASSERT_GE(in.manager.value(), 32);
    win::testing::TakeMessageBoxes();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(k3500t::BindDisplayManager());
        k3500t::ReleaseDisplayManager();
    }
    EXPECT_EQ(win::testing::TakeMessageBoxes().size(), 2u) << "each binding is a first start";
}

} // namespace
