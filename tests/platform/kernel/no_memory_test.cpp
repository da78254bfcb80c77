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
#include <vector>

namespace {

namespace fs = std::filesystem;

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
        {"GetDC", [&] { return DWORD{GetDC(drawnOn).value()}; }, 0, releaseDc},
        {"GetDCEx inside a region", [&] { return DWORD{GetDCEx(drawnOn, clip, DCX_INTERSECTRGN).value()}; }, 0,
         releaseDc},
        {"GetDCEx outside a region", [&] { return DWORD{GetDCEx(drawnOn, clip, DCX_EXCLUDERGN).value()}; }, 0,
         releaseDc},
    };
    for (const Case& c : cases)
        EXPECT_GT(FailEachAllocation(c), 0) << c.name << " allocates";
    DeleteObject(clip);
    DestroyWindow(drawnOn);
}

// A context is in the list of contexts as soon as it has a handle, so that one that cannot be made leaves
// nothing behind, also where that list has to grow: each context here is made first with its first allocation
// failing, then its second, and so on, and then kept.
TEST(NoMemory, AContextThatCannotBeMadeLeavesNothingAsTheContextsGrow)
{
    std::vector<HDC> held;
    for (int k = 0; k < 40; ++k) {
        const auto before = win::testing::CountObjects();
        for (long n = 0;; ++n) {
            failing_new::FailAfter(n);
            const HDC dc = CreateCompatibleDC({});
            failing_new::StopFailing();
            if (!failing_new::Failed()) {
                ASSERT_TRUE(dc);
                held.push_back(dc);
                break;
            }
            EXPECT_FALSE(dc) << "context " << k << ", allocation " << n;
            EXPECT_TRUE(SameCounts(win::testing::CountObjects(), before)) << "context " << k << ", allocation " << n;
        }
    }
    for (HDC dc : held)
        DeleteDC(dc);
}

// Two windows, one over the other, and a third elsewhere that moves to make every context fetch its place again.
class Overlapping : public ::testing::Test {
protected:
    static constexpr COLORREF kBelow = RGB(255, 0, 0);
    static constexpr COLORREF kAbove = RGB(0, 0, 255);

    void SetUp() override
    {
        WNDCLASS wc{};
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = "overlapping";
        RegisterClass(&wc);
        below = CreateWindow(wc.lpszClassName, "Below", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, {}, {}, {}, nullptr);
        above = CreateWindow(wc.lpszClassName, "Above", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20, {}, {}, {}, nullptr);
        elsewhere =
            CreateWindow(wc.lpszClassName, "Elsewhere", WS_POPUP | WS_VISIBLE, 200, 200, 10, 10, {}, {}, {}, nullptr);
        ASSERT_TRUE(below && above && elsewhere);
        SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
        belowBrush = CreateSolidBrush(kBelow);
        const HBRUSH aboveBrush = CreateSolidBrush(kAbove);
        const HDC dc = GetDC(above);
        const RECT all{0, 0, 20, 20};
        FillRect(dc, &all, aboveBrush);
        ReleaseDC(above, dc);
        DeleteObject(aboveBrush);
        ASSERT_EQ(GetPixel(screen, 20, 20), kAbove);
    }
    void TearDown() override
    {
        DeleteObject(belowBrush);
        DeleteDC(screen);
        for (HWND window : {below, above, elsewhere})
            DestroyWindow(window);
    }
    void FillBelow(HDC dc) const
    {
        const RECT all{0, 0, 40, 40};
        FillRect(dc, &all, belowBrush);
    }
    // Where the upper window shows, its pixels are what it drew.
    bool AboveIntact() const
    {
        for (const POINT p : {POINT{10, 10}, POINT{20, 20}, POINT{29, 29}})
            if (GetPixel(screen, p.x, p.y) != kAbove)
                return false;
        return true;
    }
    void MoveElsewhere()
    {
        shifted = !shifted;
        SetWindowPos(elsewhere, {}, shifted ? 201 : 200, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }

    HWND below{}, above{}, elsewhere{};
    HDC screen{};
    HBRUSH belowBrush{};
    bool shifted = false;
};

// Whichever allocation fails, the lower window's context draws nowhere but where that window shows: it is not
// handed out, or it draws nothing until its place is known again.
TEST_F(Overlapping, AContextMadeWhileMemoryRunsOutDrawsOnlyWhereItsWindowShows)
{
    for (long n = 0;; ++n) {
        failing_new::FailAfter(n);
        const HDC dc = GetDC(below);
        failing_new::StopFailing();
        const bool failed = failing_new::Failed();
        if (dc) {
            FillBelow(dc);
            ReleaseDC(below, dc);
        }
        EXPECT_TRUE(AboveIntact()) << "a context made with allocation " << n << " failing";
        if (!failed) {
            EXPECT_TRUE(dc);
            break;
        }
    }
    EXPECT_EQ(GetPixel(screen, 5, 5), kBelow);
}

TEST_F(Overlapping, AContextThatFetchesItsPlaceWhileMemoryRunsOutDrawsOnlyWhereItsWindowShows)
{
    const HDC dc = GetDC(below);
    ASSERT_TRUE(dc);
    for (long n = 0;; ++n) {
        MoveElsewhere();
        failing_new::FailAfter(n);
        FillBelow(dc);
        failing_new::StopFailing();
        const bool failed = failing_new::Failed();
        EXPECT_TRUE(AboveIntact()) << "drawn with allocation " << n << " failing";
        if (!failed)
            break;
    }
    EXPECT_EQ(GetPixel(screen, 5, 5), kBelow);
    // Drawing fetched the place again once memory was there: a failure is not remembered.
    MoveElsewhere();
    const HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    const RECT corner{0, 0, 5, 5};
    failing_new::FailAfter(1);
    FillRect(dc, &corner, green);
    failing_new::StopFailing();
    FillRect(dc, &corner, green);
    EXPECT_EQ(GetPixel(screen, 2, 2), RGB(0, 255, 0));
    EXPECT_TRUE(AboveIntact());
    DeleteObject(green);
    ReleaseDC(below, dc);
}

// A paint that cannot begin for want of memory leaves the window to be painted again, with the same update
// region; its own context too.
TEST(NoMemory, APaintThatCannotBeginKeepsTheUpdateRegion)
{
    for (const UINT classStyle : {0u, static_cast<UINT>(CS_OWNDC)}) {
        SCOPED_TRACE(classStyle ? "own context" : "common context");
        const std::string name = "painted " + std::to_string(classStyle);
        WNDCLASS wc{};
        wc.style = classStyle;
        wc.lpfnWndProc = &DefWindowProc;
        wc.lpszClassName = name.c_str();
        ASSERT_TRUE(RegisterClass(&wc));
        const HWND window =
            CreateWindow(wc.lpszClassName, "Painted", WS_POPUP | WS_VISIBLE, 50, 50, 30, 30, {}, {}, {}, nullptr);
        ASSERT_TRUE(window);
        ReleaseDC(window, GetDC(window));
        ValidateRect(window, nullptr);
        const auto before = win::testing::CountObjects();
        const RECT part{4, 6, 17, 21};
        for (long n = 0;; ++n) {
            InvalidateRect(window, &part, TRUE);
            failing_new::FailAfter(n);
            PAINTSTRUCT ps{};
            const HDC dc = BeginPaint(window, &ps);
            failing_new::StopFailing();
            const bool failed = failing_new::Failed();
            RECT left{};
            const BOOL pending = GetUpdateRect(window, &left, FALSE);
            if (dc) {
                EXPECT_FALSE(pending) << "allocation " << n;
                EXPECT_TRUE(EqualRect(&ps.rcPaint, &part)) << "allocation " << n;
            } else {
                EXPECT_TRUE(pending) << "the update region is lost with allocation " << n << " failing";
                EXPECT_TRUE(EqualRect(&left, &part)) << "allocation " << n;
            }
            EndPaint(window, &ps);
            ValidateRect(window, nullptr);
            EXPECT_TRUE(SameCounts(win::testing::CountObjects(), before)) << "allocation " << n;
            if (!failed) {
                EXPECT_TRUE(dc);
                break;
            }
        }
        DestroyWindow(window);
    }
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
