// Where the bytes of tiles live. The masks of the tiles that stand in a selection block are image-memory
// blocks, because the editor locks and reads them. Everything else the engine keeps in its own memory, under
// handles of its own that are never valid image-memory handles: masks of tiles being built or saved for undo,
// every tile's outline runs, and the undo records. So a page-sized selection and its undo step need one block
// slot a strip, not four.
#pragma once

#include "qivsel.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sel {

// The outline of one tile: for tile row r the run pairs from rowStart[r] to rowStart[r + 1] (exclusive), each
// a start and an end column relative to the tile's x, end exclusive.
struct Outline {
    std::vector<std::uint32_t> rowStart;
    std::vector<std::int16_t> runs; // start, end, start, end, ...
    int RunCount(int row) const { return static_cast<int>(rowStart[row + 1] - rowStart[row]); }
    const std::int16_t* Row(int row) const { return runs.data() + 2 * std::size_t{rowStart[row]}; }
};

// A tile in the engine's hands: the same fields as SELTILE, in plain integers.
struct Tile {
    int x = 0, y = 0, cx = 0, cy = 0;
    DWORD mask = 0;
    DWORD outline = 0;
    BYTE flags = 0;

    int right() const { return x + cx; }
    int bottom() const { return y + cy; }
    std::size_t bytes() const { return std::size_t(cx) * std::size_t(cy); }
};
Tile FromRecord(const SELTILE& t);
SELTILE ToRecord(const Tile& t);

// The undo record (SELUNDO with its saved tiles), kept by the engine.
struct UndoRecord {
    SELUNDO head{};
    std::vector<Tile> saved;
};

// True for handles made here (never a valid image-memory handle, never a failure result).
bool IsOwnHandle(DWORD h);

// Private masks.
DWORD NewMask(std::size_t bytes, BYTE fill);
std::vector<BYTE>* FindMask(DWORD h);

// Outlines.
DWORD NewOutline(Outline outline);
const Outline* FindOutline(DWORD h);

// Undo records.
DWORD NewUndo();
UndoRecord* FindUndo(DWORD h);
void FreeUndo(DWORD h);

// Frees a tile's mask (private or a block) and its outline; the record's fields become 0.
void FreeTileData(Tile& tile);
void FreeTileData(std::vector<Tile>& tiles);

// A tile's mask bytes, held while this lives: a locked block, or the engine's own bytes.
class MaskBytes {
public:
    MaskBytes(const Tile& tile, bool write);
    MaskBytes(const MaskBytes&) = delete;
    MaskBytes& operator=(const MaskBytes&) = delete;
    ~MaskBytes();
    explicit operator bool() const { return data_ != nullptr; }
    BYTE* data() const { return data_; }
    BYTE* row(int r) const { return data_ + std::size_t(r) * std::size_t(cx_); }

private:
    BYTE* data_ = nullptr;
    int cx_ = 0;
    std::int16_t lock_ = -1;
    bool write_ = false;
};

// Moves a tile's mask into a block (commit) or out of it into the engine's memory (evict). False when memory
// or a block slot fails; the tile is then as it was.
bool CommitMask(Tile& tile);
bool EvictMask(Tile& tile);
// All or nothing over a list: on failure the tiles already moved are moved back.
bool CommitMasks(std::vector<Tile>& tiles);
bool EvictMasks(std::vector<Tile>& tiles);

// Counts of what the engine holds, for checks that nothing leaks.
struct MemoryCounts {
    std::size_t masks = 0, outlines = 0, undos = 0;
};
MemoryCounts CountOwnMemory();

} // namespace sel
