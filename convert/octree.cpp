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
    for (std::size_t i = pool; i-- > 1;)
        freeNodes_.push_back(static_cast<std::uint16_t>(i));
}

std::uint16_t ColorOctree::NewNode(int level)
{
    if (freeNodes_.empty())
        throw std::length_error("octree pool");
    const std::uint16_t n = freeNodes_.back();
    freeNodes_.pop_back();
    nodes_[n] = tagOctNode{};
    nodes_[n].level = static_cast<BYTE>(level);
    return n;
}

void ColorOctree::Unlist(std::uint16_t n)
{
    std::vector<std::uint16_t>& list = levels_[nodes_[n].level];
    const std::uint16_t slot = nodes_[n].slot;
    list[slot] = list.back();
    nodes_[list[slot]].slot = slot;
    list.pop_back();
}

void ColorOctree::OctreeInsert(BYTE c0, BYTE c1, BYTE c2, std::uint32_t repeat)
{
    const std::uint64_t now = ++clock_;
    std::uint16_t n = 0;
    for (int d = 0; d < 8; ++d) {
        const int shift = 7 - d;
        const int k = (((c0 >> shift) & 1) << 2) | (((c1 >> shift) & 1) << 1) | ((c2 >> shift) & 1);
        std::uint16_t child = nodes_[n].child[k];
        if (child == kNone) {
            child = NewNode(d + 1);
            nodes_[n].child[k] = child;
            if (d + 1 == 8) {
                nodes_[child].leaf = true;
                ++leaves_;
            } else {
                nodes_[child].slot = static_cast<std::uint16_t>(levels_[d + 1].size());
                levels_[d + 1].push_back(child);
            }
        }
        tagOctNode& c = nodes_[child];
        c.count += repeat;
        c.stamp = now;
        if (c.leaf) {
            c.sum[0] += std::uint64_t(c0) * repeat;
            c.sum[1] += std::uint64_t(c1) * repeat;
            c.sum[2] += std::uint64_t(c2) * repeat;
            break;
        }
        n = child;
    }
    while (leaves_ > maxLeaves_)
        OctreeReduce();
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
        OctreeInsert(p[0], p[1], p[2], 1);
        if (end - x > 1)
            OctreeInsert(p[0], p[1], p[2], static_cast<std::uint32_t>(end - x - 1));
        x = end;
    }
}

// Folds the first node of the deepest level's order (least count; among equal counts the latest to reach it)
// into a leaf. Its children are leaves, because no deeper level has reducible nodes.
void ColorOctree::OctreeReduce()
{
    int level = 7;
    while (level > 0 && levels_[level].empty())
        --level;
    if (level == 0)
        return;
    const std::vector<std::uint16_t>& list = levels_[level];
    std::uint16_t best = list[0];
    for (std::uint16_t n : list) {
        const tagOctNode& a = nodes_[n];
        const tagOctNode& b = nodes_[best];
        if (a.count < b.count || (a.count == b.count && a.stamp > b.stamp))
            best = n;
    }
    Unlist(best);
    tagOctNode& node = nodes_[best];
    for (std::uint16_t& child : node.child) {
        if (child == kNone)
            continue;
        for (int c = 0; c < 3; ++c)
            node.sum[c] += nodes_[child].sum[c];
        freeNodes_.push_back(child);
        child = kNone;
        --leaves_;
    }
    node.leaf = true;
    ++leaves_;
}

void ColorOctree::Number(std::uint16_t n, int& next, std::span<PaletteEntry> table)
{
    tagOctNode& node = nodes_[n];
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

void ColorOctree::OctreeMakePalette(std::span<PaletteEntry> table)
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
