// Item storage, sorting, search and selection of list boxes.
#include "list_items.h"

#include <algorithm>

namespace controls {
namespace {

// Keeps the items of a list in one vector, with current_, caret and anchor as indexes into it and
// top as the first item shown. Removing an item pulls these indexes back into line with the
// shorter list, and clearing resets them. Sorting and searching compare characters through Fold,
// which lowers A to Z and leaves other bytes alone, so both ignore case in the same way. The
// selection lives in two places: current_ for single mode and a flag in the item for the modes
// with several selections.
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix)
{
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i]))
            return false;
    return true;
}

} // namespace

int CompareItemText(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        const unsigned char x = static_cast<unsigned char>(Fold(a[i])), y = static_cast<unsigned char>(Fold(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter goes first: "abc" before "abcd".
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return 0;
}

int ListItems::add(std::string_view text, std::intptr_t data)
{
    int index = count();
    if (sorted) {
        // The place found lies after items with an equal text, so duplicates stay in the order of
        // adding. The binary search relies on the items being in order already, which insert() at
        // a chosen index does not ensure.
        auto it = std::upper_bound(items_.begin(), items_.end(), text, [](std::string_view t, const ListItem& item) {
            return CompareItemText(t, item.text) < 0;
        });
        index = static_cast<int>(it - items_.begin());
    }
    return insert(index, text, data);
}

int ListItems::insert(int index, std::string_view text, std::intptr_t data)
{
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return kNone;
    items_.insert(items_.begin() + index, ListItem{std::string(text), data, false, 0});
    // The current item keeps its selection when it moves down: current_ 2 becomes 3 after an
    // insert at 2. With no current item, -1 stays below any index that gets here.
    if (current_ >= index)
        ++current_;
    if (caret > index)
        ++caret;
    return index;
}

int ListItems::remove(int index)
{
    if (!valid(index))
        return kNone;
    items_.erase(items_.begin() + index);
    if (current_ == index)
        current_ = kNone;
    else if (current_ > index)
        --current_;
    // count() is already the new count here. With 3 items and the caret on 2, removing item 2
    // leaves the caret on 1; an emptied list leaves it on 0.
    if (caret > index || caret >= count())
        caret = std::max(0, caret - 1);
    if (anchor > index || anchor >= count())
        anchor = std::max(0, anchor - 1);
    top = std::clamp(top, 0, std::max(0, count() - 1));
    return count();
}

void ListItems::clear()
{
    items_.clear();
    current_ = kNone;
    caret = anchor = top = 0;
}

int ListItems::find(int after, std::string_view text, bool exact) const
{
    const int n = count();
    if (n == 0)
        return kNone;
    const int start = (after < -1 || after >= n) ? -1 : after;
    // The item at `after` is tried last: with 4 items and after = 2 the order is 3, 0, 1, 2. From
    // -1 it is 0 to 3.
    for (int k = 1; k <= n; ++k) {
        const int i = (start + k) % n;
        const std::string& item = at(i).text;
        if (exact ? (item.size() == text.size() && StartsWithFolded(item, text)) : StartsWithFolded(item, text))
            return i;
    }
    return kNone;
}

bool ListItems::setCurrent(int index)
{
    if (index != kNone && !valid(index))
        return false;
    current_ = index;
    // Clearing the selection leaves the caret where it was.
    if (index != kNone)
        caret = index;
    return true;
}

bool ListItems::setSelected(int index, bool selected)
{
    if (index == -1) {
        for (ListItem& item : items_)
            item.selected = selected;
        return true;
    }
    if (!valid(index))
        return false;
    at(index).selected = selected;
    return true;
}

bool ListItems::isSelected(int index) const
{
    if (!valid(index))
        return false;
    if (mode == SelectionMode::Single || mode == SelectionMode::None)
        return index == current_;
    return at(index).selected;
}

int ListItems::selectedCount() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const ListItem& i) { return i.selected; }));
}

std::vector<int> ListItems::selectedIndexes() const
{
    std::vector<int> out;
    for (int i = 0; i < count(); ++i)
        if (at(i).selected)
            out.push_back(i);
    return out;
}

void ListItems::selectRange(int first, int last, bool selected)
{
    if (first > last)
        std::swap(first, last);
    // A range wholly outside becomes empty: with 3 items, 5 to 9 is cut to 5 to 2 and the loop
    // does not run.
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    for (int i = first; i <= last; ++i)
        at(i).selected = selected;
}

} // namespace controls
