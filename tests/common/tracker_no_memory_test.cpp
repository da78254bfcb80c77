// Memory that runs out under the common allocation tracker: whichever allocation of a call fails, the call
// gives its block or 0, the blocks it already held stay whole and reachable, and the tracker is left unlocked.
#include "failing_new.h"

#include <qivmisc.h>
#include <win/testing.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

constexpr DWORD kSmall = 100;
constexpr DWORD kGrown = 5000; // beyond what the small block holds, so that growing moves its bytes
constexpr BYTE kFill = 0x5A;

HGLOBAL Handle(DWORD value)
{
    return HGLOBAL(static_cast<WORD>(value));
}

// Whether the block has its size and starts with kSmall bytes of kFill.
bool Whole(DWORD block, DWORD size)
{
    const HGLOBAL h = Handle(block);
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(h));
    if (!bytes)
        return false;
    bool whole = GlobalSize(h) == size;
    for (DWORD i = 0; i < kSmall; ++i)
        whole = whole && bytes[i] == kFill;
    GlobalUnlock(h);
    return whole;
}

// Fails the first allocation of run(), then its second, and so on until a run reaches no failing one; check()
// follows each run that met a failure. Returns how many allocations run() made.
long FailEach(const std::function<DWORD()>& run, const std::function<void(DWORD, long)>& check)
{
    for (long n = 0;; ++n) {
        failing_new::FailAfter(n);
        const DWORD result = run();
        failing_new::StopFailing();
        if (!failing_new::Failed())
            return n;
        check(result, n);
    }
}

TEST(TrackerNoMemory, AFailingAllocationLeavesTheTrackedBlocksWholeAndTheTrackerFree)
{
    const unsigned before = win::testing::CountKernelObjects().globalBlocks;
    const HGLOBAL tracker(
        static_cast<WORD>(QIV_MISC_ALLOCSERVER(HGLOBAL{}, TRACK_CREATE, reinterpret_cast<LPVOID>(4))));
    ASSERT_TRUE(tracker);
    TRACKALLOC request{kSmall, 0, 0, GMEM_MOVEABLE};
    const DWORD block = QIV_MISC_ALLOCSERVER(tracker, TRACK_ALLOC, &request);
    ASSERT_TRUE(block);
    std::memset(GlobalLock(Handle(block)), kFill, kSmall);
    GlobalUnlock(Handle(block));
    const auto trackerFree = [&] { return (GlobalFlags(tracker) & GMEM_LOCKCOUNT) == 0; };

    // A new tracked block: made and listed, or neither.
    unsigned held = before + 2;
    const long allocations = FailEach([&] { return QIV_MISC_ALLOCSERVER(tracker, TRACK_ALLOC, &request); },
                                      [&](DWORD made, long n) {
                                          held += made ? 1 : 0;
                                          EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, held)
                                              << "allocation " << n;
                                          EXPECT_TRUE(trackerFree()) << "allocation " << n;
                                          EXPECT_TRUE(Whole(block, kSmall)) << "allocation " << n;
                                      });
    EXPECT_GT(allocations, 0) << "a new block allocates nothing, so nothing here can fail";

    // A tracked block that grows: the heap refuses its first, second, ... allocation; the tracker names the
    // block with its bytes as they were until one run grows it.
    TRACKREALLOC grow{kGrown, block, GMEM_MOVEABLE};
    unsigned failing = 1;
    for (;; ++failing) {
        ASSERT_LT(failing, 16u) << "growing never succeeds";
        win::testing::FailAllocation(failing);
        const DWORD grown = QIV_MISC_ALLOCSERVER(tracker, TRACK_REALLOC, &grow);
        win::testing::FailAllocation(0);
        EXPECT_TRUE(trackerFree()) << "allocation " << failing;
        if (grown) {
            EXPECT_TRUE(Whole(grown, kGrown));
            break;
        }
        EXPECT_TRUE(Whole(block, kSmall)) << "allocation " << failing;
    }
    EXPECT_GT(failing, 1u) << "growing allocates nothing, so nothing here can fail";

    EXPECT_EQ(QIV_MISC_ALLOCSERVER(tracker, TRACK_FREEALL, nullptr), 1u);
    EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before);
}

} // namespace
