// The colour octree of the adaptive palettes.
#include "octree.h"

#include <stdexcept>

namespace cvt {

ColorOctree::ColorOctree(int maxLeaves) : maxLeaves_(maxLeaves)
{
    // Each leaf needs at most eight nodes of its own, and one insertion adds at most one leaf before the tree
    // is reduced again, so this pool never runs out.
    const std::size_t pool = static_cast<std::size_t>(maxLeaves + 1) * 8 + 1;
    nodes_.resize(pool);
    runs_.resize(pool);
    for (std::size_t i = pool; i-- > 1;)
        freeNodes_.push_back(static_cast<std::uint16_t>(i));
    for (std::size_t i = pool; i-- > 0;)
        freeRuns_.push_back(static_cast<std::uint16_t>(i));
    for (std::uint16_t& r : firstRun_)
        r = kNone;
}

std::uint16_t ColorOctree::NewNode(int level)
{
    if (freeNodes_.empty())
        throw std::length_error("octree pool");
    const std::uint16_t n = freeNodes_.back();
    freeNodes_.pop_back();
    nodes_[n] = Node{};
    nodes_[n].level = static_cast<BYTE>(level);
    return n;
}

void ColorOctree::FreeNode(std::uint16_t n)
{
    freeNodes_.push_back(n);
}

std::uint16_t ColorOctree::NewRun(int level, std::uint32_t count)
{
    const std::uint16_t r = freeRuns_.back();
    freeRuns_.pop_back();
    runs_[r] = Run{};
    runs_[r].level = static_cast<BYTE>(level);
    runs_[r].count = count;
    return r;
}

void ColorOctree::FreeRun(std::uint16_t r)
{
    Run& run = runs_[r];
    if (run.prev != kNone)
        runs_[run.prev].next = run.next;
    else
        firstRun_[run.level] = run.next;
    if (run.next != kNone)
        runs_[run.next].prev = run.prev;
    freeRuns_.push_back(r);
}

void ColorOctree::LinkRunAfter(std::uint16_t r, std::uint16_t after)
{
    Run& run = runs_[r];
    run.prev = after;
    if (after == kNone) {
        run.next = firstRun_[run.level];
        firstRun_[run.level] = r;
    } else {
        run.next = runs_[after].next;
        runs_[after].next = r;
    }
    if (run.next != kNone)
        runs_[run.next].prev = r;
}

void ColorOctree::PushFront(std::uint16_t n, std::uint16_t r)
{
    Node& node = nodes_[n];
    Run& run = runs_[r];
    node.run = r;
    node.prev = kNone;
    node.next = run.head;
    if (run.head != kNone)
        nodes_[run.head].prev = n;
    else
        run.tail = n;
    run.head = n;
}

void ColorOctree::Detach(std::uint16_t n)
{
    Node& node = nodes_[n];
    Run& run = runs_[node.run];
    if (node.prev != kNone)
        nodes_[node.prev].next = node.next;
    else
        run.head = node.next;
    if (node.next != kNone)
        nodes_[node.next].prev = node.prev;
    else
        run.tail = node.prev;
    if (run.head == kNone)
        FreeRun(node.run);
    node.run = kNone;
}

// A new interior node has count 1, the least there is, and goes to the front of its level.
void ColorOctree::PushNew(std::uint16_t n)
{
    const int level = nodes_[n].level;
    std::uint16_t first = firstRun_[level];
    if (first == kNone || runs_[first].count != 1) {
        first = NewRun(level, 1);
        LinkRunAfter(first, kNone);
    }
    PushFront(n, first);
}

// The node's count grows; it moves toward the tail past every node whose count is now smaller, that is to the
// front of the run of its new count.
void ColorOctree::Raise(std::uint16_t n, std::uint32_t by)
{
    Node& node = nodes_[n];
    const std::uint32_t target = node.count + by;
    const std::uint16_t from = node.run;
    const int level = node.level;
    std::uint16_t after = runs_[from].head == runs_[from].tail ? runs_[from].prev : from;
    Detach(n);
    node.count = target;
    std::uint16_t next = after == kNone ? firstRun_[level] : runs_[after].next;
    while (next != kNone && runs_[next].count < target) {
        after = next;
        next = runs_[next].next;
    }
    if (next == kNone || runs_[next].count != target) {
        next = NewRun(level, target);
        LinkRunAfter(next, after);
    }
    PushFront(n, next);
}

void ColorOctree::Insert(BYTE c0, BYTE c1, BYTE c2, std::uint32_t repeat)
{
    std::uint16_t n = 0;
    for (int d = 0; d < 8; ++d) {
        const int shift = 7 - d;
        const int k = (((c0 >> shift) & 1) << 2) | (((c1 >> shift) & 1) << 1) | ((c2 >> shift) & 1);
        std::uint16_t child = nodes_[n].child[k];
        bool fresh = false;
        if (child == kNone) {
            child = NewNode(d + 1);
            nodes_[n].child[k] = child;
            fresh = true;
            if (d + 1 == 8) {
                nodes_[child].leaf = true;
                ++leaves_;
            }
        }
        Node& c = nodes_[child];
        if (c.leaf) {
            c.count += repeat;
            c.sum[0] += std::uint64_t(c0) * repeat;
            c.sum[1] += std::uint64_t(c1) * repeat;
            c.sum[2] += std::uint64_t(c2) * repeat;
            break;
        }
        if (fresh) {
            c.count = 1;
            PushNew(child);
            if (repeat > 1)
                Raise(child, repeat - 1);
        } else {
            Raise(child, repeat);
        }
        n = child;
    }
    while (leaves_ > maxLeaves_)
        Reduce();
}

void ColorOctree::InsertRow(std::span<const BYTE> rgb)
{
    const std::size_t pixels = rgb.size() / 3;
    std::size_t x = 0;
    while (x < pixels) {
        const BYTE* p = &rgb[3 * x];
        std::size_t end = x + 1;
        while (end < pixels && rgb[3 * end] == p[0] && rgb[3 * end + 1] == p[1] && rgb[3 * end + 2] == p[2])
            ++end;
        // The first pixel may add a leaf and so reduce the tree; the rest follow the path that is left.
        Insert(p[0], p[1], p[2], 1);
        if (end - x > 1)
            Insert(p[0], p[1], p[2], static_cast<std::uint32_t>(end - x - 1));
        x = end;
    }
}

void ColorOctree::Reduce()
{
    int level = 7;
    while (level > 0 && firstRun_[level] == kNone)
        --level;
    if (level == 0)
        return;
    const std::uint16_t n = runs_[firstRun_[level]].head;
    Detach(n);
    Node& node = nodes_[n];
    for (std::uint16_t& child : node.child) {
        if (child == kNone)
            continue;
        for (int c = 0; c < 3; ++c)
            node.sum[c] += nodes_[child].sum[c];
        FreeNode(child);
        child = kNone;
        --leaves_;
    }
    node.leaf = true;
    ++leaves_;
}

void ColorOctree::Number(std::uint16_t n, int& next, std::span<PaletteEntry> table)
{
    Node& node = nodes_[n];
    if (node.leaf) {
        const std::uint64_t count = node.count;
        auto mean = [&](int c) { return static_cast<BYTE>((node.sum[c] + count / 2) / count); };
        node.index = static_cast<BYTE>(next);
        if (static_cast<std::size_t>(next) < table.size())
            table[next] = {mean(2), mean(1), mean(0), 0};
        ++next;
        return;
    }
    for (std::uint16_t child : node.child)
        if (child != kNone)
            Number(child, next, table);
}

void ColorOctree::MakePalette(std::span<PaletteEntry> table)
{
    int next = 0;
    Number(0, next, table);
    for (std::size_t k = static_cast<std::size_t>(next); k < table.size(); ++k)
        table[k] = {255, 255, 255, 0};
}

std::optional<BYTE> ColorOctree::Lookup(BYTE c0, BYTE c1, BYTE c2) const
{
    std::uint16_t n = 0;
    for (int d = 0; d < 8; ++d) {
        const int shift = 7 - d;
        const int k = (((c0 >> shift) & 1) << 2) | (((c1 >> shift) & 1) << 1) | ((c2 >> shift) & 1);
        n = nodes_[n].child[k];
        if (n == kNone)
            return std::nullopt;
        if (nodes_[n].leaf)
            return nodes_[n].index;
    }
    return std::nullopt;
}

} // namespace cvt
