// A library's window classes go with it: once it is freed its class names are free again, so that loading it
// anew registers procedures of the new copy instead of keeping ones that point into the old.
#include <windows.h>

#include <gtest/gtest.h>

TEST(ModuleClasses, FreeingALibraryDropsTheClassesItRegistered)
{
    const HINSTANCE misc = LoadLibrary("QIVMISC.DLL");
    ASSERT_GE(misc.value(), 32);
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo({}, "QIVMeter", &wc));
    FreeLibrary(misc);
    EXPECT_FALSE(GetClassInfo({}, "QIVMeter", &wc));
    const HINSTANCE again = LoadLibrary("QIVMISC.DLL");
    ASSERT_GE(again.value(), 32);
    ASSERT_TRUE(GetClassInfo({}, "QIVMeter", &wc));
    // A window of the class runs the new copy's procedure.
    const HWND meter = CreateWindow("QIVMeter", "", WS_POPUP, 0, 0, 100, 20, {}, {}, {}, nullptr);
    EXPECT_TRUE(meter);
    DestroyWindow(meter);
    FreeLibrary(again);
}
