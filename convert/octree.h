// The colour octree of the adaptive palettes. Every pixel is inserted from the root; whenever there are more
// leaves than the limit, the least used interior node of the deepest level is folded into a leaf. Each leaf's
// average colour becomes a palette entry (depth first, children in order 0..7), and pixels map to their leaf.
//
// The reducible nodes of a level are ordered by count, and among equal counts the node that reached its count
// last comes first. That order is kept implicitly: each node carries its count and the moment of its last
// count, and a reduction picks the first node of that order from the level's nodes.
#pragma once

#include "levels.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cvt {

class ColorOctree {
public:
    // At most maxLeaves leaves remain after every insertion.
    explicit ColorOctree(int maxLeaves);

    // Inserts a row of R, G, B pixels (runs of one colour at once).
    void InsertRow(std::span<const BYTE> rgb);

    int leaves() const { return leaves_; }

    // Numbers the leaves and fills entries 0..leaves-1 of the table; the rest of it becomes white.
    void OctreeMakePalette(std::span<PaletteEntry> table);

    // The palette index of a colour, when the tree holds it (every inserted colour is held).
    std::optional<BYTE> Lookup(BYTE c0, BYTE c1, BYTE c2) const;

private:
    static constexpr std::uint16_t kNone = 0xFFFF;

    struct tagOctNode {
        std::uint32_t count = 0;
        bool leaf = false;
        BYTE level = 0;
        BYTE index = 0;
        std::uint16_t slot = 0;  // position in its level's list of reducible nodes
        std::uint64_t stamp = 0; // when the count last grew
        std::uint16_t child[8] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
        std::uint64_t sum[3] = {0, 0, 0};
    };

    // Inserts `repeat` pixels of one colour; more than one only along a path that already exists.
    void OctreeInsert(BYTE c0, BYTE c1, BYTE c2, std::uint32_t repeat);
    std::uint16_t NewNode(int level);
    void Unlist(std::uint16_t n);
    void OctreeReduce();
    void Number(std::uint16_t n, int& next, std::span<PaletteEntry> table);

    int maxLeaves_;
    int leaves_ = 0;
    std::uint64_t clock_ = 0;
    std::vector<tagOctNode> nodes_;
    std::vector<std::uint16_t> freeNodes_;
    std::vector<std::uint16_t> levels_[8]; // reducible nodes of levels 1..7
};

// Remembers recent look-ups of a finished tree (the tree does not change while it maps), so that the many
// repeated colours of a photograph are found at once. The answers are the tree's own.
class OctreeLookupCache {
public:
    explicit OctreeLookupCache(const ColorOctree& tree) : tree_(tree), keys_(kSize, 0xFFFFFFFFu), values_(kSize) {}
    std::optional<BYTE> operator()(BYTE c0, BYTE c1, BYTE c2)
    {
        const std::uint32_t key = (std::uint32_t(c0) << 16) | (std::uint32_t(c1) << 8) | c2;
        const std::uint32_t slot = ((key * 2654435761u) >> 17) & (kSize - 1);
        if (keys_[slot] != key) {
            keys_[slot] = key;
            const std::optional<BYTE> found = tree_.Lookup(c0, c1, c2);
            values_[slot] = found ? std::int16_t{*found} : std::int16_t{-1};
        }
        return values_[slot] < 0 ? std::nullopt : std::optional<BYTE>(static_cast<BYTE>(values_[slot]));
    }

private:
    static constexpr std::uint32_t kSize = 1u << 15;
    const ColorOctree& tree_;
    std::vector<std::uint32_t> keys_;
    std::vector<std::int16_t> values_;
};

} // namespace cvt
