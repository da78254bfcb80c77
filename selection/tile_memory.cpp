// The engine's own memory for masks, outlines and undo records, and the moves of masks in and out of blocks.
#include "tile_memory.h"

#include "qivmms.h"

#include <cstring>
#include <unordered_map>

namespace sel {
namespace {

// Own handles carry this tag in their top byte: an image-memory handle has kind 1 or 2 in its high word and a
// failure result has bit 31 set, so neither can look like one of these.
constexpr DWORD kTag = 0x7E000000u;
constexpr DWORD kTagMask = 0xFF000000u;

// Holds masks, outlines and undo records in three maps that draw on one number sequence. A handle
// therefore names one entry in one map, and looking it up as another kind finds nothing.
struct Memory {
    DWORD next = 1;
    std::unordered_map<DWORD, std::vector<BYTE>> masks;
    std::unordered_map<DWORD, Outline> outlines;
    std::unordered_map<DWORD, UndoRecord> undos;

    // A handle that no mask, outline or undo record holds.
    DWORD Take()
    {
        // The low 24 bits count up from 1, giving 0x7E000001 first. After they wrap, 0 and numbers
        // still in use are passed over; the loop ends as long as one number is free.
        for (;;) {
            const DWORD h = kTag | (next++ & 0x00FFFFFFu);
            if ((h & 0x00FFFFFFu) != 0 && !masks.count(h) && !outlines.count(h) && !undos.count(h))
                return h;
        }
    }
};

Memory& Own()
{
    static Memory memory;
    return memory;
}

} // namespace

Tile FromRecord(const SELTILE& t)
{
    return {t.x, t.y, t.cx, t.cy, t.mhMask, t.mhOutline, t.bFlags};
}

// Positions and sizes must fit 16 signed bits: 40000 would be stored as -25536.
SELTILE ToRecord(const Tile& t)
{
    SELTILE r{};
    r.x = static_cast<std::int16_t>(t.x);
    r.y = static_cast<std::int16_t>(t.y);
    r.cx = static_cast<std::int16_t>(t.cx);
    r.cy = static_cast<std::int16_t>(t.cy);
    r.mhMask = t.mask;
    r.mhOutline = t.outline;
    r.bFlags = t.flags;
    return r;
}

bool IsOwnHandle(DWORD h)
{
    return (h & kTagMask) == kTag;
}

// The caller owns the new mask; a Tile holds just the number, so dropping the tile without
// FreeTileData leaves the bytes in the map.
DWORD NewMask(std::size_t bytes, BYTE fill)
{
    Memory& m = Own();
    const DWORD h = m.Take();
    m.masks.emplace(h, std::vector<BYTE>(bytes, fill));
    return h;
}

// The pointer is good until this mask is erased, which CommitMask does on success.
std::vector<BYTE>* FindMask(DWORD h)
{
    auto it = Own().masks.find(h);
    return it == Own().masks.end() ? nullptr : &it->second;
}

DWORD NewOutline(Outline outline)
{
    Memory& m = Own();
    const DWORD h = m.Take();
    m.outlines.emplace(h, std::move(outline));
    return h;
}

const Outline* FindOutline(DWORD h)
{
    auto it = Own().outlines.find(h);
    return it == Own().outlines.end() ? nullptr : &it->second;
}

DWORD NewUndo()
{
    Memory& m = Own();
    const DWORD h = m.Take();
    m.undos.emplace(h, UndoRecord{});
    return h;
}

UndoRecord* FindUndo(DWORD h)
{
    auto it = Own().undos.find(h);
    return it == Own().undos.end() ? nullptr : &it->second;
}

void FreeUndo(DWORD h)
{
    if (UndoRecord* undo = FindUndo(h)) {
        // The saved tiles go first, because erasing the record would drop their handles without
        // freeing what they name.
        FreeTileData(undo->saved);
        Own().undos.erase(h);
    }
}

// Own masks leave the map, while others are freed as image-memory blocks. Zeroing the handles
// makes a second call on this tile do nothing, but copies of the tile keep the old numbers and
// must not be used or freed afterwards.
void FreeTileData(Tile& tile)
{
    if (IsOwnHandle(tile.mask))
        Own().masks.erase(tile.mask);
    else if (tile.mask != 0 && !IsFailure(tile.mask))
        QIV_MMS_GMFREE(tile.mask);
    if (tile.outline != 0)
        Own().outlines.erase(tile.outline);
    tile.mask = 0;
    tile.outline = 0;
}

void FreeTileData(std::vector<Tile>& tiles)
{
    for (Tile& t : tiles)
        FreeTileData(t);
}

// Gives one view of a mask wherever it lives: an own mask needs no lock, a block stays locked
// until the destructor. If the mask is missing or shorter than the tile needs, data_ stays unset,
// so callers test the object before using it.
MaskBytes::MaskBytes(const Tile& tile, bool write) : cx_(tile.cx), write_(write)
{
    if (IsOwnHandle(tile.mask)) {
        std::vector<BYTE>* bytes = FindMask(tile.mask);
        if (bytes && bytes->size() >= tile.bytes())
            data_ = bytes->data();
        return;
    }
    GMLOCKINFO info{};
    if (tile.mask == 0 || IsFailure(QIV_MMS_GMLOCK(tile.mask, 0, &info)) || info.wLockId < 0)
        return;
    lock_ = info.wLockId;
    if (info.wAvail < tile.bytes()) {
        QIV_MMS_GMUNLOCK(static_cast<WORD>(lock_), MMS_UNCHANGED);
        // Marks the lock as given back, so that the destructor does not unlock it a second time.
        lock_ = -1;
        return;
    }
    data_ = info.lpData;
}

MaskBytes::~MaskBytes()
{
    if (lock_ >= 0)
        QIV_MMS_GMUNLOCK(static_cast<WORD>(lock_), write_ ? MMS_CHANGED : MMS_UNCHANGED);
}

// Copies an own mask into a memory block. The own copy is erased after the block is filled and
// unlocked, so a failure on the way leaves the tile with its old mask.
bool CommitMask(Tile& tile)
{
    if (!IsOwnHandle(tile.mask))
        return true;
    std::vector<BYTE>* bytes = FindMask(tile.mask);
    // The size is also passed as a WORD, in which 65536 would turn into 0.
    if (!bytes || bytes->empty() || bytes->size() > 0xFFFF)
        return false;
    const MHANDLE block = QIV_MMS_GMALLOC(static_cast<DWORD>(bytes->size()), static_cast<WORD>(bytes->size()), 0);
    if (block == 0 || IsFailure(block))
        return false;
    GMLOCKINFO info{};
    if (IsFailure(QIV_MMS_GMLOCK(block, 0, &info)) || info.wLockId < 0 || info.wAvail < bytes->size()) {
        if (info.wLockId >= 0)
            QIV_MMS_GMUNLOCK(static_cast<WORD>(info.wLockId), MMS_UNCHANGED);
        QIV_MMS_GMFREE(block);
        return false;
    }
    std::memcpy(info.lpData, bytes->data(), bytes->size());
    if (!QIV_MMS_GMUNLOCK(static_cast<WORD>(info.wLockId), MMS_CHANGED)) {
        QIV_MMS_GMFREE(block);
        return false;
    }
    Own().masks.erase(tile.mask);
    tile.mask = block;
    return true;
}

// The reverse of CommitMask. The inner scope ends the lock on the block before the block is freed,
// and a block that cannot be read stays with the tile.
bool EvictMask(Tile& tile)
{
    if (IsOwnHandle(tile.mask) || tile.mask == 0)
        return true;
    const DWORD own = NewMask(tile.bytes(), 0);
    {
        const MaskBytes from(tile, false);
        if (!from) {
            Own().masks.erase(own);
            return false;
        }
        std::memcpy(FindMask(own)->data(), from.data(), tile.bytes());
    }
    QIV_MMS_GMFREE(tile.mask);
    tile.mask = own;
    return true;
}

// When tile 2 fails, tiles 0 and 1 are handed to EvictMask, so that a failed call does not leave
// the list half committed.
bool CommitMasks(std::vector<Tile>& tiles)
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!CommitMask(tiles[i])) {
            for (std::size_t j = 0; j < i; ++j)
                EvictMask(tiles[j]);
            return false;
        }
    }
    return true;
}

// Mirrors CommitMasks: on a failure the tiles before it go back through CommitMask.
bool EvictMasks(std::vector<Tile>& tiles)
{
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!EvictMask(tiles[i])) {
            for (std::size_t j = 0; j < i; ++j)
                CommitMask(tiles[j]);
            return false;
        }
    }
    return true;
}

MemoryCounts CountOwnMemory()
{
    return {Own().masks.size(), Own().outlines.size(), Own().undos.size()};
}

} // namespace sel
