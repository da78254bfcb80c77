// Memory that runs out inside the platform: whichever allocation of a call fails, the call ends with the
// failure result of its own interface (a DOS error, a null handle, FALSE) and leaves nothing behind.
#include "failing_new.h"

#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
    const char* name;
    std::function<DWORD()> run;      // the call; its result widened to 32 bits
    DWORD failure;                   // what the call gives when it fails
    std::function<void(DWORD)> undo; // gives back what a successful call made
    LPCSTR made = nullptr;           // the file or folder that the call makes, absent after a failed call
};

bool Exists(LPCSTR path)
{
    return DosGetAttributes(path) != 0xFFFF;
}

bool SameCounts(const win::testing::ObjectCounts& a, const win::testing::ObjectCounts& b)
{
    return a.kernel.globalBlocks == b.kernel.globalBlocks && a.kernel.localBlocks == b.kernel.localBlocks &&
           a.kernel.openFiles == b.kernel.openFiles && a.windows == b.windows && a.gdiObjects == b.gdiObjects &&
           a.deviceContexts == b.deviceContexts;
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
        EXPECT_EQ(result, c.failure) << c.name << ", allocation " << n;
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
    };
    for (const Case& c : cases)
        EXPECT_GT(FailEachAllocation(c), 0) << c.name << " allocates";
}

} // namespace
