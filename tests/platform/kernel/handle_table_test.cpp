// The 16-bit handle table: where handles start and end, when a freed handle comes back, and that a dead handle
// finds nothing.
#include "kernel/handle_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using win::kernel::HandleReuse;
using win::kernel::HandleTable;

template <class Table>
WORD Add(Table& table, int value)
{
    return table.add(std::make_unique<int>(value));
}

// Fills the table to the last handle: each new handle is in range and unique, and once all are in use one more
// is refused.
template <class Table>
void ExpectFillsTo(Table& table, WORD first)
{
    std::set<WORD> seen;
    for (;;) {
        const WORD h = Add(table, 0);
        if (h == 0)
            break;
        ASSERT_GE(h, first);
        ASSERT_LE(h, 0xFFFE);
        ASSERT_TRUE(seen.insert(h).second) << h;
    }
    EXPECT_EQ(table.size(), 0xFFFFu - first);
}

TEST(HandleTable, DeadHandlesFindNothing)
{
    HandleTable<int, 32> delayed;
    HandleTable<int, 1, HandleReuse::AfterWrap> circle;
    for (WORD none : {0, 1, 31, 0xFFFF})
        EXPECT_EQ(delayed.find(none), nullptr) << none;
    const WORD a = Add(delayed, 7);
    const WORD b = Add(circle, 8);
    EXPECT_EQ(a, 32);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(*delayed.find(a), 7);
    EXPECT_EQ(*circle.find(b), 8);
    EXPECT_EQ(*delayed.remove(a), 7);
    EXPECT_EQ(*circle.remove(b), 8);
    EXPECT_EQ(delayed.find(a), nullptr);
    EXPECT_EQ(circle.find(b), nullptr);
    EXPECT_EQ(delayed.remove(a), nullptr) << "a second remove finds nothing";
    EXPECT_EQ(circle.remove(b), nullptr);
    EXPECT_EQ(delayed.size(), 0u);
    EXPECT_EQ(circle.size(), 0u);
}

TEST(HandleTable, DelayedReuseWaitsForAQueueOfFreedHandles)
{
    HandleTable<int, 32> table;
    constexpr int kDelay = 256;
    WORD handles[kDelay + 2];
    for (WORD& h : handles)
        h = Add(table, 0);
    for (int i = 0; i <= kDelay; ++i)
        table.remove(handles[i]);
    // kDelay + 1 freed handles wait: the oldest comes back, the rest still wait.
    EXPECT_EQ(Add(table, 0), handles[0]);
    EXPECT_EQ(Add(table, 0), 32 + kDelay + 2) << "with kDelay waiting a new handle is made";
}

TEST(HandleTable, AfterWrapReuseComesBackOnlyAfterTheCircle)
{
    HandleTable<int, 1, HandleReuse::AfterWrap> table;
    const WORD a = Add(table, 0);
    const WORD b = Add(table, 0);
    table.remove(a);
    EXPECT_EQ(Add(table, 0), 3) << "the freed handle waits";
    table.remove(b);
    ExpectFillsTo(table, 1);
    table.remove(40);
    table.remove(9);
    EXPECT_EQ(Add(table, 0), 9) << "a full circle steps past the handles in use to the next freed one";
    EXPECT_EQ(Add(table, 0), 40);
}

TEST(HandleTable, DelayedFillsEveryHandleAndReusesWhenFull)
{
    HandleTable<int, 0x0107> table;
    ExpectFillsTo(table, 0x0107);
    table.remove(0x0200);
    EXPECT_EQ(Add(table, 0), 0x0200) << "a full table gives back a freed handle at once";
    int visited = 0;
    table.forEach([&](WORD h, int&) { visited += h >= 0x0107 ? 1 : 0; });
    EXPECT_EQ(visited, 0xFFFF - 0x0107);
}

} // namespace
