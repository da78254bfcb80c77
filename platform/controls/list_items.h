// The items of a list box (also the list of a combo box): strings with their data, sorted insertion,
// searching and the three selection modes, without any window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

enum class SelectionMode { Single, Multiple, Extended, None };

struct ListItem {
    std::string text;
    std::intptr_t data = 0;
    bool selected = false;
    int height = 0; // owner-drawn variable heights only
};

class ListItems {
public:
    static constexpr int kNone = -1;

    bool sorted = false;
    SelectionMode mode = SelectionMode::Single;

    int count() const { return static_cast<int>(items_.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    const ListItem& at(int index) const { return items_[static_cast<std::size_t>(index)]; }
    ListItem& at(int index) { return items_[static_cast<std::size_t>(index)]; }

    // Adds at the sorted place (or the end); returns the index.
    int add(std::string_view text, std::intptr_t data = 0);
    // Inserts at `index` (-1: the end) without sorting; returns the index or kNone when out of range.
    int insert(int index, std::string_view text, std::intptr_t data = 0);
    // Removes one item; returns the count left or kNone.
    int remove(int index);
    void clear();

    // Case-blind prefix search after `after` (-1: from the start), wrapping round; exact: whole text.
    int find(int after, std::string_view text, bool exact) const;

    // Single selection: the current item or kNone.
    int current() const { return current_; }
    // Selects one item in single mode (kNone clears); returns false for a bad index.
    bool setCurrent(int index);

    // Multiple and extended modes: one item (index -1: all items).
    bool setSelected(int index, bool selected);
    bool isSelected(int index) const;
    int selectedCount() const;
    std::vector<int> selectedIndexes() const;
    // Extended mode: selects [first, last] (either order), the others unchanged.
    void selectRange(int first, int last, bool selected);

    // The item with the focus rectangle, and the anchor of extended selections.
    int caret = 0;
    int anchor = 0;
    int top = 0;

private:
    std::vector<ListItem> items_;
    int current_ = kNone;
};

// Compares as the list sorts: case-blind in ASCII; texts that differ only in case are equal.
int CompareItemText(std::string_view a, std::string_view b);

} // namespace controls
