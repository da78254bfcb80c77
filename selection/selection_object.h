// The selection block: creation and destruction, the header locked for one operation, the mask and outline
// caches, and the primitive edits of the tile array (replacing a run of tiles, finding the groups near a
// shape, growing the block).
#pragma once

#include "tile_memory.h"

#include <vector>

namespace sel {

// A new, empty selection (room for five tiles), or 0.
MHANDLE CreateSelection();
// Frees the selection with its tiles, caches and undo record.
void DestroySelection(MHANDLE h);

// The header of a selection, locked while this lives.
class LockedSelection {
public:
    explicit LockedSelection(MHANDLE h);
    LockedSelection(const LockedSelection&) = delete;
    LockedSelection& operator=(const LockedSelection&) = delete;
    ~LockedSelection();

    explicit operator bool() const { return header_ != nullptr; }
    // The failure result of the lock, or 0.
    DWORD failure() const { return failure_; }
    MHANDLE handle() const { return handle_; }
    SELHEADER& header() const { return *header_; }
    int count() const { return header_->nTiles; }
    Tile tile(int i) const { return FromRecord(SelTiles(header_)[i]); }
    void setTile(int i, const Tile& t) { SelTiles(header_)[i] = ToRecord(t); }
    std::vector<Tile> tiles(int first, int n) const;
    std::vector<Tile> tiles() const { return tiles(0, count()); }

    // Makes room for `need` tiles: the block grows to need + 5 records when it is smaller. The handle may
    // change. False when the block cannot grow (it is then as before).
    bool Reserve(int need);
    // nTiles grows by insert.size() - nRemove; the records behind the run move; insert goes at first.
    void Replace(int first, int nRemove, const std::vector<Tile>& insert);

    // Unlocks the cached mask and forgets the cached outline.
    void DropCaches();
    void DropMaskCache();
    void DropOutlineCache();

    // The undo record, or nullptr.
    UndoRecord* undo() const { return FindUndo(header_->mhUndo); }
    // Marks the header as read only: it is unlocked unchanged.
    void unchanged() { changed_ = false; }

private:
    bool Lock();
    void Unlock();

    MHANDLE handle_;
    SELHEADER* header_ = nullptr;
    std::int16_t lock_ = -1;
    DWORD failure_ = 0;
    bool changed_ = true;
};

// The tiles that a shape's rows reach (for Add and Subtract): walking in order, the tiles from the first
// whose bottom is not above top - 4 while their y is not below top + cy + 4, widened to whole groups. Returns
// the count and the first index; with none, first is where tiles for those rows belong.
int FindTouchingRun(const std::vector<Tile>& tiles, int top, int cy, int& first, int& last);

// The largest number of tiles a selection block can hold (its block is one piece).
int MaxTiles();

} // namespace sel
