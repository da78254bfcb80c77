// The list box's items without a window: sorting, searching and the selection modes.
#include "controls/list_items.h"

#include <gtest/gtest.h>

using controls::ListItems;
using controls::SelectionMode;

namespace {

// These tests drive ListItems directly and compare its texts, current item and selected indexes
// after each change. They cover sorted insertion, prefix and whole-text search, the current index
// across removals, and range selection.
std::vector<std::string> Texts(const ListItems& items)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(items.count()));
    for (int i = 0; i < items.count(); ++i)
        out.push_back(items.at(i).text);
    return out;
}

} // namespace

TEST(ListItems, SortedAdditionIgnoresCaseAndKeepsEqualItemsInArrivalOrder)
{
    ListItems items;
    items.sorted = true;
    for (const char* t : {"beta", "Alpha", "gamma", "alpha", "Beta"})
        items.add(t);
    // Equal texts stay as they came: "Alpha" before "alpha", "beta" before "Beta".
    EXPECT_EQ(Texts(items), (std::vector<std::string>{"Alpha", "alpha", "beta", "Beta", "gamma"}));
}

TEST(ListItems, FindSearchesAfterTheStartAndWrapsRound)
{
    ListItems items;
    for (const char* t : {"apple", "banana", "Apricot", "cherry"})
        items.add(t);
    EXPECT_EQ(items.find(-1, "ap", false), 0);
    EXPECT_EQ(items.find(0, "ap", false), 2);
    // The search starts at index 3, "cherry", then wraps to "apple" at 0.
    EXPECT_EQ(items.find(2, "AP", false), 0);
    EXPECT_EQ(items.find(-1, "apricot", true), 2);
    // With the last argument true the whole text must match, so a prefix finds nothing.
    EXPECT_EQ(items.find(-1, "apri", true), ListItems::kNone);
    EXPECT_EQ(items.find(-1, "kiwi", false), ListItems::kNone);
}

TEST(ListItems, RemovingAnItemKeepsTheSelectionOnTheSameItem)
{
    ListItems items;
    for (const char* t : {"a", "b", "c"})
        items.add(t);
    items.setCurrent(2);
    // Removing index 0 moves "c" from 2 to 1, and the current index follows it.
    items.remove(0);
    EXPECT_EQ(items.current(), 1);
    EXPECT_EQ(items.at(items.current()).text, "c");
    // This removes the current item itself, which leaves none current.
    items.remove(1);
    EXPECT_EQ(items.current(), ListItems::kNone);
    EXPECT_FALSE(items.setCurrent(5));
}

TEST(ListItems, ExtendedSelectionTakesRangesInEitherOrder)
{
    ListItems items;
    items.mode = SelectionMode::Extended;
    for (const char* t : {"a", "b", "c", "d", "e"})
        items.add(t);
    items.selectRange(3, 1, true);
    EXPECT_EQ(items.selectedIndexes(), (std::vector<int>{1, 2, 3}));
    // Clears index 2 alone; 1 and 3 stay selected, so a range need not stay contiguous.
    items.selectRange(2, 2, false);
    EXPECT_EQ(items.selectedCount(), 2);
    EXPECT_TRUE(items.isSelected(3));
    EXPECT_FALSE(items.isSelected(2));
}
