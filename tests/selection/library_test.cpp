// The selection library as a module: loaded by name, its exports found by ordinal and by name, and its version.
#include "qivsel.h"

#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

TEST(SelectionLibrary, LoadsAndReportsItsVersion)
{
    win::testing::AddModuleFolder(PICTORIX_BIN_DIR);
    const HINSTANCE library = LoadLibrary("QIVSEL.DLL");
    ASSERT_TRUE(library);
    using Version = DWORD (*)();
    const auto byName = reinterpret_cast<Version>(GetProcAddress(library, "QIV_SEL_GETVERSION"));
    const auto byOrdinal = reinterpret_cast<Version>(GetProcAddress(library, MAKEINTRESOURCE(10)));
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName, byOrdinal);
    EXPECT_EQ(byName(), MAKELONG(11, 1)); // 1.11
    EXPECT_TRUE(GetProcAddress(library, MAKEINTRESOURCE(4)));
    FreeLibrary(library);
}
