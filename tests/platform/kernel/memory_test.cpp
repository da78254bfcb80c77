// Global memory: handles, lock counts, sizes, reallocation, discarding and the budget.
#include <win/dos.h>
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks global memory through the public calls: allocation, locking, reallocation, freeing, the
// budget and the blocks DOS code can address. Each test gives back what it allocated, so live
// blocks and free space can be compared with values taken beforehand. The budget and the forced
// allocation failure are test hooks, which the fixture resets after each test, even one that an
// assertion ended early.
class Memory : public testing::Test {
protected:
    void TearDown() override { win::testing::ResetTestHooks(); }
};

TEST_F(Memory, LockCountsAndExactSizes)
{
    // Compared as a difference, since other blocks may already be live when the test starts.
    const auto before = win::testing::CountKernelObjects().globalBlocks;
    const HGLOBAL block = GlobalAlloc(GHND, 1001);
    ASSERT_TRUE(block);
    EXPECT_EQ(GlobalSize(block), 1001u);
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[1000], 0) << "GMEM_ZEROINIT";
    EXPECT_EQ(GlobalLock(block), bytes);
    // Two locks count 2. The first unlock leaves 1 and returns true; the second leaves 0 and
    // returns false.
    EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 2u);
    EXPECT_EQ(GlobalFree(block), block) << "a locked block is not freed";
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block)) << "unlocking an unlocked block stays harmless";
    EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before + 1);
    // Success is a null result; a refused free gives the handle back, as above.
    EXPECT_FALSE(GlobalFree(block));
    EXPECT_EQ(win::testing::CountKernelObjects().globalBlocks, before);
    // The dead handle fails harmlessly and is not handed out again at once.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFlags(block), GMEM_INVALID_HANDLE);
    const HGLOBAL next = GlobalAlloc(GMEM_MOVEABLE, 8);
    EXPECT_NE(next, block);
    GlobalFree(next);
}

TEST_F(Memory, ReallocationKeepsTheHandleAndTheBytes)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    // Only the added bytes are zeroed: the first 4 keep "abcd", and the last one, at index 99999,
    // reads 0.
    EXPECT_EQ(GlobalReAlloc(block, 100000, GMEM_ZEROINIT), block);
    EXPECT_EQ(GlobalSize(block), 100000u);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    EXPECT_EQ(std::memcmp(bytes, "abcd", 4), 0);
    EXPECT_EQ(bytes[99999], 0);
    // A locked block may grow only when the caller lets it move.
    EXPECT_FALSE(GlobalReAlloc(block, 200000, 0));
    EXPECT_EQ(GlobalSize(block), 100000u) << "a failed reallocation leaves the block";
    EXPECT_EQ(GlobalReAlloc(block, 2, 0), block) << "shrinking never moves";
    GlobalUnlock(block);
    // Discarding keeps the handle; the block can be brought back.
    EXPECT_EQ(GlobalReAlloc(block, 0, GMEM_MOVEABLE), block);
    // Size 0 with GMEM_MOVEABLE discards only an unlocked block, hence the unlock before it.
    EXPECT_TRUE(GlobalFlags(block) & GMEM_DISCARDED);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalReAlloc(block, 16, GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 16u);
    GlobalFree(block);
}

TEST_F(Memory, FailuresAndTheBudget)
{
    EXPECT_FALSE(GlobalAlloc(GMEM_FIXED, 0)) << "a fixed block needs a size";
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, GetFreeSpace(0) + 1));
    const DWORD before = GetFreeSpace(0);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1 << 20);
    // The budget is charged by the exact size asked for, with no overhead for the block.
    EXPECT_EQ(GetFreeSpace(0), before - (1u << 20));
    GlobalFree(block);
    EXPECT_EQ(GetFreeSpace(0), before);

    // A smaller heap, as PICTORIX_MEMORY=1 gives.
    win::testing::SetMemoryBudget(1 << 20);
    const HGLOBAL most = GlobalAlloc(GMEM_MOVEABLE, 900 * 1024);
    EXPECT_TRUE(most);
    // 900 KB and 200 KB make 1100 KB, more than the 1024 KB allowed.
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 200 * 1024)) << "beyond the budget";
    EXPECT_FALSE(GlobalReAlloc(most, 2 << 20, GMEM_MOVEABLE));
    EXPECT_EQ(GlobalSize(most), 900u * 1024);
    GlobalFree(most);
    // Zero does not mean a budget of no bytes: the small allocations below still succeed.
    win::testing::SetMemoryBudget(0);

    // Counts from here and fails one allocation only, so the third succeeds again.
    win::testing::FailAllocation(2);
    const HGLOBAL first = GlobalAlloc(GMEM_MOVEABLE, 10);
    EXPECT_TRUE(first);
    EXPECT_FALSE(GlobalAlloc(GMEM_MOVEABLE, 10)) << "the second allocation fails";
    const HGLOBAL third = GlobalAlloc(GMEM_MOVEABLE, 10);
    EXPECT_TRUE(third);
    GlobalFree(first);
    GlobalFree(third);
}

TEST_F(Memory, DosBlocksAreAddressedBySelectorAndSegment)
{
    // The result packs two addresses of one block: the segment in the high word, the selector in
    // the low word.
    const DWORD a = GlobalDosAlloc(113);
    const DWORD b = GlobalDosAlloc(100);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    auto* viaSelector = static_cast<BYTE*>(DosSelectorToPointer(LOWORD(a), 0));
    auto* viaSegment = static_cast<BYTE*>(DosSegmentToPointer(HIWORD(a), 0));
    ASSERT_NE(viaSelector, nullptr);
    EXPECT_EQ(viaSelector, viaSegment);
    // A real-mode address has the offset in the low word and the segment in the high word.
    EXPECT_EQ(DosRealModePointer(MAKELONG(5, HIWORD(a))), viaSelector + 5);
    EXPECT_EQ(DosSelectorToPointer(LOWORD(a), 113), nullptr) << "beyond the block";
    // A segment step is 16 bytes: 113 bytes need 8 steps (128 bytes), as 7 give only 112.
    EXPECT_GE(HIWORD(b), HIWORD(a) + 8) << "blocks do not overlap";
    EXPECT_EQ(GlobalDosFree(LOWORD(a)), 0u);
    EXPECT_EQ(DosSegmentToPointer(HIWORD(a), 0), nullptr);
    // Zero means freed; a selector that is already dead comes back unchanged.
    EXPECT_EQ(GlobalDosFree(LOWORD(a)), LOWORD(a));
    GlobalDosFree(LOWORD(b));
}

} // namespace
