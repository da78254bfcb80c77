// The colour octree of the adaptive palettes. Every pixel is inserted from the root; whenever there are more
// leaves than the limit, the least used interior node of the deepest level is folded into a leaf. Each leaf's
// average colour becomes a palette entry (depth first, children in order 0..7), and pixels map to their leaf.
//
// The reducible nodes of each level are kept in order of count, and among equal counts the node that reached
// its count last comes first. They are held as runs of equal count, so moving a node past the others of its
// count is one step instead of a walk.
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

    // Inserts `repeat` pixels of one colour (c0, c1, c2 are R, G, B).
    void Insert(BYTE c0, BYTE c1, BYTE c2, std::uint32_t repeat = 1);
    // Inserts a row of R, G, B pixels, taking runs of one colour at once.
    void InsertRow(std::span<const BYTE> rgb);

    int leaves() const { return leaves_; }

    // Numbers the leaves and fills entries 0..leaves-1 of the table; the rest of it becomes white.
    void MakePalette(std::span<PaletteEntry> table);

    // The palette index of a colour, when the tree holds it (every inserted colour is held).
    std::optional<BYTE> Lookup(BYTE c0, BYTE c1, BYTE c2) const;

private:
    static constexpr std::uint16_t kNone = 0xFFFF;

    struct Node {
        std::uint32_t count = 0;
        bool leaf = false;
        BYTE level = 0;
        BYTE index = 0;
        std::uint16_t child[8] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone, kNone};
        std::uint64_t sum[3] = {0, 0, 0};
        std::uint16_t prev = kNone, next = kNone; // neighbours in the node's run of equal count
        std::uint16_t run = kNone;
    };
    // A run of nodes of one level with equal count; runs of a level are kept in ascending order of count.
    struct Run {
        std::uint32_t count = 0;
        std::uint16_t head = kNone, tail = kNone;
        std::uint16_t prev = kNone, next = kNone;
        BYTE level = 0;
    };

    std::uint16_t NewNode(int level);
    void FreeNode(std::uint16_t n);
    std::uint16_t NewRun(int level, std::uint32_t count);
    void FreeRun(std::uint16_t r);
    void LinkRunAfter(std::uint16_t r, std::uint16_t after); // kNone: at the front of the level
    void PushFront(std::uint16_t n, std::uint16_t r);
    void Detach(std::uint16_t n); // takes n out of its run; frees a run that becomes empty
    void PushNew(std::uint16_t n);
    void Raise(std::uint16_t n, std::uint32_t by);
    void Reduce();
    void Number(std::uint16_t n, int& next, std::span<PaletteEntry> table);

    int maxLeaves_;
    int leaves_ = 0;
    std::vector<Node> nodes_;
    std::vector<std::uint16_t> freeNodes_;
    std::vector<Run> runs_;
    std::vector<std::uint16_t> freeRuns_;
    std::uint16_t firstRun_[9];
};

} // namespace cvt
