// Memory that runs out inside the platform: whichever allocation of a call fails, the call ends with the
// failure result of its own interface (a DOS error, a null handle, FALSE) and leaves nothing behind.
#include "failing_new.h"
#include "private_home.h"

#include <win/dos.h>
#include <win/module.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Case {
    const char* name;
    std::function<DWORD()> run;      // the call; its result widened to 32 bits
    DWORD failure;                   // what the call gives when it fails
    std::function<void(DWORD)> undo; // gives back what a successful call made
    LPCSTR made = nullptr;           // the file or folder that the call makes, absent after a failed call
    // Whether a failing allocation must give the failure result. A window context works out its place on the screen
    // with region calls that do not report running out of memory, so there only nothing left behind is checked.
    bool failureReported = true;
};

bool Exists(LPCSTR path)
{
    return DosGetAttributes(path) != 0xFFFF;
}

bool SameCounts(const win::testing::ObjectCounts& a, const win::testing::ObjectCounts& b)
{
    return a.kernel.globalBlocks == b.kernel.globalBlocks && a.kernel.openFiles == b.kernel.openFiles &&
           a.windows == b.windows && a.gdiObjects == b.gdiObjects && a.deviceContexts == b.deviceContexts;
}

// Fails the call's first allocation, then its second, and so on until the call no longer reaches the failing
// one. Returns how many allocations the call made.
int FailEachAllocation(const Case& c)
{
    // A first call made whole, so that what the platform sets up once is in place before memory runs out.
    const DWORD whole = c.run();
    EXPECT_NE(whole, c.failure) << c.name << " with memory enough";
    c.undo(whole);
    const auto before = win::testing::CountObjects();
    for (long n = 0;; ++n) {
        failing_new::FailAfter(n);
        const DWORD result = c.run();
        failing_new::StopFailing();
        if (!failing_new::Failed()) {
            EXPECT_NE(result, c.failure) << c.name << " without a failing allocation";
            c.undo(result);
            return static_cast<int>(n);
        }
        if (c.failureReported) {
            EXPECT_EQ(result, c.failure) << c.name << ", allocation " << n;
        }
        if (result != c.failure)
            c.undo(result);
        EXPECT_TRUE(SameCounts(win::testing::CountObjects(), before)) << c.name << " left something at " << n;
        if (c.made) {
            EXPECT_FALSE(Exists(c.made)) << c.name << " left " << c.made << " at allocation " << n;
        }
    }
}

TEST(NoMemory, AFailingAllocationGivesTheCallsFailureResult)
{
    constexpr const char* kFolder = "C:\\NOMEMORY";
    constexpr const char* kFile = "C:\\NOMEMORY.TXT";
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "short of memory";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND drawnOn =
        CreateWindow("short of memory", "Drawn on", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, {}, {}, {}, nullptr);
    ASSERT_TRUE(drawnOn);
    const HRGN clip = CreateRectRgn(2, 2, 8, 8);
    const auto releaseDc = [&](DWORD dc) { ReleaseDC(drawnOn, HDC(static_cast<WORD>(dc))); };
    const Case cases[] = {
        {"DosMakeDirectory", [&] { return DWORD{DosMakeDirectory(kFolder)}; }, DOSERR_NOT_ENOUGH_MEMORY,
         [&](DWORD) { DosRemoveDirectory(kFolder); }, kFolder},
        {"_lcreat", [&] { return static_cast<DWORD>(_lcreat(kFile, 0)); }, static_cast<DWORD>(HFILE_ERROR),
         [&](DWORD file) {
             _lclose(static_cast<HFILE>(file));
             DosDelete(kFile);
         },
         kFile},
        {"WritePrivateProfileString",
         [&] { return DWORD(WritePrivateProfileString("Section", "Key", "Value", kFile)); }, FALSE,
         [&](DWORD) { DosDelete(kFile); }, kFile},
        {"GlobalAddAtom", [] { return DWORD{GlobalAddAtom("An atom of its own")}; }, 0,
         [](DWORD atom) { GlobalDeleteAtom(static_cast<ATOM>(atom)); }},
        {"CreateRectRgn", [] { return DWORD{CreateRectRgn(0, 0, 10, 10).value()}; }, 0,
         [](DWORD region) { DeleteObject(HGDIOBJ(static_cast<WORD>(region))); }},
        {"CreateSolidBrush", [] { return DWORD{CreateSolidBrush(RGB(1, 2, 3)).value()}; }, 0,
         [](DWORD brush) { DeleteObject(HGDIOBJ(static_cast<WORD>(brush))); }},
        {"CreateWindow",
         [] {
             return DWORD{
                 CreateWindow("short of memory", "A window", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr).value()};
         },
         0, [](DWORD window) { DestroyWindow(HWND(static_cast<WORD>(window))); }},
        {"GetDC", [&] { return DWORD{GetDC(drawnOn).value()}; }, 0, releaseDc, nullptr, false},
        {"GetDCEx inside a region", [&] { return DWORD{GetDCEx(drawnOn, clip, DCX_INTERSECTRGN).value()}; }, 0,
         releaseDc, nullptr, false},
        {"GetDCEx outside a region", [&] { return DWORD{GetDCEx(drawnOn, clip, DCX_EXCLUDERGN).value()}; }, 0,
         releaseDc, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_GT(FailEachAllocation(c), 0) << c.name << " allocates";
    DeleteObject(clip);
    DestroyWindow(drawnOn);
}

// Starting with memory running out at each allocation in turn (the test's platform is started already, and a start
// again does the same work): each start fails as for a bad setting, and the one with memory enough links every
// module of the build into the program folder.
TEST(NoMemory, AStartThatRunsOutFailsAndTheNextStartsWhole)
{
    const win::PlatformOptions options{.host = win::HostKind::Headless, .programFolder = "LINKED"};
    long n = 0;
    for (;; ++n) {
        failing_new::FailAfter(n);
        const bool started = win::StartPlatform(options);
        failing_new::StopFailing();
        if (!failing_new::Failed()) {
            EXPECT_TRUE(started);
            break;
        }
        EXPECT_FALSE(started) << "allocation " << n;
    }
    EXPECT_GT(n, 0);
    const fs::path linked = pictorix_test::PrivateHome() / "C" / "LINKED";
    int modules = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(PICTORIX_BIN_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == "pictorix" || name.starts_with("libpictorix"))
            continue;
        ++modules;
        EXPECT_TRUE(fs::is_symlink(linked / name)) << name;
    }
    EXPECT_GT(modules, 0);
}

} // namespace
