// The block store: MHANDLE byte blocks in pieces of global memory, or in temporary files when memory is short.
#include "block_table.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mms {

namespace {

// Memory blocks are made only while this much stays allocatable after them.
constexpr DWORD kReserve = 0x60000;
constexpr DWORD kReserveFloor = 48000;
// Halving from the whole reserve down to the floor, the pieces that make it up are at most this many.
constexpr std::size_t kReservePieces = 8;

// The reserve held while a memory block is allocated.
class MemoryReserve {
public:
    ~MemoryReserve()
    {
        for (HGLOBAL h : pieces_)
            GlobalFree(h);
    }
    // The reserve test: enough free memory for need bytes plus the reserve, and the reserve obtainable.
    bool take(std::uint64_t need)
    {
        if (GetFreeSpace(0) < need + kReserve)
            return false;
        // Room first, so that no piece is held outside the list.
        pieces_.reserve(kReservePieces);
        if (HGLOBAL whole = GlobalAlloc(GMEM_MOVEABLE, kReserve)) {
            pieces_.push_back(whole);
            return true;
        }
        GlobalCompact(kReserve + 0x10000);
        DWORD piece = kReserve, held = 0;
        while (held < kReserve) {
            if (HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, piece)) {
                pieces_.push_back(h);
                held += piece;
                continue;
            }
            piece /= 2;
            if (piece < kReserveFloor)
                return false;
        }
        return true;
    }

private:
    std::vector<HGLOBAL> pieces_;
};

void FreePieces(std::vector<HGLOBAL>& pieces, std::size_t from = 0)
{
    while (pieces.size() > from) {
        GlobalFree(pieces.back());
        pieces.pop_back();
    }
}

// Pieces allocated for a block that does not hold them yet: freed when they go, unless taken.
struct NewPieces {
    std::vector<HGLOBAL> list;
    NewPieces() = default;
    NewPieces(const NewPieces&) = delete;
    NewPieces& operator=(const NewPieces&) = delete;
    ~NewPieces() { FreePieces(list); }
    std::vector<HGLOBAL> take() { return std::exchange(list, {}); }
};

// Allocates the pieces of a memory block; false (nothing left allocated) when one cannot be had.
bool AllocPieces(std::vector<HGLOBAL>& pieces, WORD count, WORD pieceSize, WORD last, bool zero)
{
    pieces.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        const HGLOBAL h = AllocGlobal(GMEM_MOVEABLE | (zero ? GMEM_ZEROINIT : 0), i + 1 == count ? last : pieceSize);
        if (!h) {
            FreePieces(pieces);
            return false;
        }
        pieces.push_back(h);
    }
    return true;
}

void MarkInUse(tagBlockSlot& s, WORD kind, DWORD size, WORD pieceSize, WORD count, WORD last)
{
    s.kind = kind;
    s.position = 0;
    s.size = size;
    s.pieceSize = pieceSize;
    s.pieceCount = count;
    s.lastPieceSize = last;
    s.pieceLock.assign(count, -1);
    s.lockedPieces = 0;
}

void ClearSlot(int slot)
{
    tagBlockSlot& s = Tables().slots[slot];
    s = tagBlockSlot{};
    Tables().freeSlots.give(slot);
}

// A slot taken for a new block: given back with whatever it came to hold, unless the block is made.
class SlotClaim {
public:
    explicit SlotClaim(int slot) : slot_(slot) {}
    SlotClaim(const SlotClaim&) = delete;
    SlotClaim& operator=(const SlotClaim&) = delete;
    ~SlotClaim()
    {
        if (slot_ < 0)
            return;
        tagBlockSlot& s = Tables().slots[slot_];
        if (!s.path.empty())
            DeleteTempFile(slot_, s.path);
        FreePieces(s.pieces);
        ClearSlot(slot_);
    }
    // The block is made: the slot is its own from now on.
    int keep() { return std::exchange(slot_, -1); }

private:
    int slot_;
};

// Makes a file block in a slot already taken. Returns the handle or a failure result.
MHANDLE CreateFileBlock(int slot, DWORD size, WORD pieceSize, WORD count, WORD last)
{
    std::string dir;
    if (const DWORD chosen = ChooseTempDir(size, dir); IsFailure(chosen))
        return chosen;
    tagBlockSlot& s = Tables().slots[slot];
    std::string path;
    if (const DWORD made = CreateTempFile(slot, dir, size, path); IsFailure(made))
        return made;
    s.path = std::move(path);
    MarkInUse(s, MMS_KIND_FILE, size, pieceSize, count, last);
    return MAKELONG(static_cast<WORD>(slot), MMS_KIND_FILE);
}

// Copies the first bytes bytes of block from into block to (a new file block) piece by piece.
DWORD CopyBlock(MHANDLE from, MHANDLE to, DWORD bytes)
{
    std::vector<BYTE> buffer(65535);
    QIV_MMS_GMSEEK(from, 0, MMS_SEEK_SET);
    QIV_MMS_GMSEEK(to, 0, MMS_SEEK_SET);
    for (DWORD done = 0; done < bytes;) {
        const WORD n = static_cast<WORD>(std::min<DWORD>(bytes - done, 65535));
        const DWORD got = QIV_MMS_GMREAD(from, n, buffer.data());
        if (IsFailure(got))
            return got;
        const DWORD put = QIV_MMS_GMWRITE(to, n, buffer.data());
        if (IsFailure(put))
            return put;
        done += n;
    }
    return 0;
}

// Re-lays a memory block into pieces of a new size, keeping its bytes; false when memory is short.
bool RelayMemory(tagBlockSlot& s, DWORD newSize, WORD pieceSize, WORD count, WORD last)
{
    NewPieces fresh;
    if (!AllocPieces(fresh.list, count, pieceSize, last, true))
        return false;
    const DWORD keep = std::min(s.size, newSize);
    for (DWORD done = 0; done < keep;) {
        const WORD fromPiece = static_cast<WORD>(done / s.pieceSize), toPiece = static_cast<WORD>(done / pieceSize);
        const DWORD fromOff = done % s.pieceSize, toOff = done % pieceSize;
        const DWORD n = std::min({keep - done, DWORD{s.pieceBytes(fromPiece)} - fromOff,
                                  DWORD{toPiece + 1u == count ? last : pieceSize} - toOff});
        const BYTE* src = static_cast<const BYTE*>(GlobalLock(s.pieces[fromPiece]));
        BYTE* dst = static_cast<BYTE*>(GlobalLock(fresh.list[toPiece]));
        if (src && dst)
            std::memcpy(dst + toOff, src + fromOff, n);
        GlobalUnlock(fresh.list[toPiece]);
        GlobalUnlock(s.pieces[fromPiece]);
        if (!src || !dst)
            return false;
        done += n;
    }
    FreePieces(s.pieces);
    s.pieces = fresh.take();
    return true;
}

// Resizes a memory block in place keeping its piece size; false when memory is short (nothing changed).
bool ResizeMemory(tagBlockSlot& s, DWORD newSize, WORD count, WORD last)
{
    const WORD oldCount = s.pieceCount;
    if (oldCount == 1 && count == 1) {
        const HGLOBAL h = GlobalReAlloc(s.pieces[0], newSize, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!h)
            return false;
        s.pieces[0] = h;
        return true;
    }
    if (count > oldCount) {
        NewPieces added;
        const WORD more = static_cast<WORD>(count - oldCount);
        added.list.reserve(more);
        s.pieces.reserve(count);
        for (WORD i = 0; i < more; ++i) {
            const HGLOBAL h = AllocGlobal(GMEM_MOVEABLE | GMEM_ZEROINIT, i + 1 == more ? last : s.pieceSize);
            if (!h)
                return false;
            added.list.push_back(h);
        }
        if (s.lastPieceSize != s.pieceSize) {
            const HGLOBAL h = GlobalReAlloc(s.pieces.back(), s.pieceSize, GMEM_MOVEABLE | GMEM_ZEROINIT);
            if (!h)
                return false;
            s.pieces.back() = h;
        }
        // Both lists are reserved: the pieces move over without a new allocation.
        s.pieces.insert(s.pieces.end(), added.list.begin(), added.list.end());
        added.list.clear();
        return true;
    }
    const DWORD oldLastSize = count == oldCount ? s.lastPieceSize : s.pieceSize;
    if (oldLastSize != last) {
        const HGLOBAL h = GlobalReAlloc(s.pieces[count - 1], last, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!h)
            return false;
        s.pieces[count - 1] = h;
    }
    FreePieces(s.pieces, count);
    return true;
}

// Memory is short: moves the first bytes of block h (of oldSize bytes) into a new file block of newSize bytes,
// which replaces h. Returns the new handle or a failure result; h stays as it was on failure.
MHANDLE MoveToFileBlock(MHANDLE h, DWORD oldSize, DWORD newSize, WORD pieceSize, WORD count, WORD last)
{
    const int other = Tables().freeSlots.take();
    if (other < 0)
        return MmsFail(MMS_ERR_NOFREEMHANDLE);
    SlotClaim claim(other);
    const MHANDLE moved = CreateFileBlock(other, newSize, pieceSize, count, last);
    if (IsFailure(moved))
        return moved;
    claim.keep();
    if (const DWORD copied = CopyBlock(h, moved, std::min(oldSize, newSize)); IsFailure(copied)) {
        QIV_MMS_GMFREE(moved);
        return copied;
    }
    QIV_MMS_GMSEEK(moved, 0, MMS_SEEK_SET);
    QIV_MMS_GMFREE(h);
    return moved;
}

} // namespace

// Made once at load; a plain object, so that reaching it costs no check on every call.
BlockTables g_tables;

BlockTables& Tables()
{
    return g_tables;
}

tagBlockSlot* FindSlot(MHANDLE h)
{
    const WORD kind = MmsKind(h), slot = MmsSlot(h);
    if ((kind != MMS_KIND_FILE && kind != MMS_KIND_MEMORY) || slot >= MMS_MAX_BLOCKS)
        return nullptr;
    tagBlockSlot& s = Tables().slots[slot];
    return s.kind != 0 ? &s : nullptr;
}

bool PieceLayout(DWORD size, WORD pieceSize, WORD& count, WORD& last)
{
    if (size == 0 || pieceSize == 0)
        return false;
    const DWORD pieces = (size - 1) / pieceSize + 1;
    if (pieces > 0xFFFF)
        return false;
    count = static_cast<WORD>(pieces);
    last = static_cast<WORD>((size - 1) % pieceSize + 1);
    return true;
}

HGLOBAL AllocGlobal(UINT flags, DWORD bytes)
{
    if (HGLOBAL h = GlobalAlloc(flags, bytes))
        return h;
    GlobalCompact(bytes);
    return GlobalAlloc(flags, bytes);
}

bool GetBlockGeometry(MHANDLE h, BlockGeometry& out)
{
    const tagBlockSlot* s = FindSlot(h);
    if (!s)
        return false;
    out = {s->kind, s->size, s->pieceSize, s->pieceCount, s->lastPieceSize};
    return true;
}

int SlotsInUse()
{
    return Tables().freeSlots.count();
}

void ReleaseBlockLocks(MHANDLE h)
{
    tagBlockSlot* s = FindSlot(h);
    if (!s)
        return;
    for (std::size_t piece = s->pieceLock.size(); piece-- > 0;)
        if (s->pieceLock[piece] >= 0)
            ReleaseLock(s->pieceLock[piece]);
}

void DeleteAllTempFiles()
{
    for (int i = 0; i < MMS_MAX_BLOCKS; ++i) {
        tagBlockSlot& s = Tables().slots[i];
        if (s.kind == MMS_KIND_FILE && !s.path.empty())
            DeleteTempFile(i, s.path);
    }
    RemoveTempFolders();
}

} // namespace mms

using namespace mms;

extern "C" MHANDLE QIV_MMS_GMALLOC(DWORD size, WORD blockSize, WORD flags)
{
    return Guarded([&]() -> MHANDLE {
        const WORD pieceSize = blockSize ? blockSize : 65535;
        WORD count = 0, last = 0;
        if (!PieceLayout(size, pieceSize, count, last))
            return FailureResult(MMS_ERR_PARAMETER);
        // The slot stays reserved (neither free nor in use) while the directory dialog may run.
        const int slot = Tables().freeSlots.take();
        if (slot < 0)
            return MmsFail(MMS_ERR_NOFREEMHANDLE);
        SlotClaim claim(slot);

        tagBlockSlot& s = Tables().slots[slot];
        const bool zero = (flags & MMS_ZEROINIT) != 0;
        {
            MemoryReserve reserve;
            if (reserve.take(std::uint64_t{size} + 2 * (std::uint64_t{count} + 1)) &&
                AllocPieces(s.pieces, count, pieceSize, last, zero)) {
                MarkInUse(s, MMS_KIND_MEMORY, size, pieceSize, count, last);
                return MAKELONG(static_cast<WORD>(claim.keep()), MMS_KIND_MEMORY);
            }
        }
        const MHANDLE made = CreateFileBlock(slot, size, pieceSize, count, last);
        if (!IsFailure(made))
            claim.keep();
        return made;
    });
}

extern "C" WORD QIV_MMS_GMFREE(MHANDLE h)
{
    return Guarded(
        [&]() -> WORD {
            tagBlockSlot* s = FindSlot(h);
            if (!s)
                return 0;
            // A locked block is refused, but each refusal releases one lock, so repeated calls end by freeing it.
            for (std::size_t piece = s->pieceLock.size(); piece-- > 0;) {
                if (s->pieceLock[piece] >= 0) {
                    ReleaseLock(s->pieceLock[piece]);
                    return 0;
                }
            }
            const int slot = MmsSlot(h);
            if (s->kind == MMS_KIND_FILE)
                DeleteTempFile(slot, s->path);
            else
                FreePieces(s->pieces);
            ClearSlot(slot);
            return 1;
        },
        WORD{0});
}

extern "C" MHANDLE QIV_MMS_GMREALLOC(MHANDLE h, DWORD newSize, WORD mode)
{
    return Guarded([&]() -> MHANDLE {
        tagBlockSlot* s = FindSlot(h);
        if (!s)
            return 0;
        if (newSize == 0) {
            if (s->lockedPieces)
                return FailureResult(MMS_ERR_LOCKED);
            QIV_MMS_GMFREE(h);
            return 0;
        }
        if (newSize == s->size && (mode != MMS_REALLOC_ONEBLOCK || s->pieceCount == 1))
            return h;
        // Moving pieces under a lock would leave its pointer dangling.
        if (s->lockedPieces)
            return FailureResult(MMS_ERR_LOCKED);
        if (mode == MMS_REALLOC_ONEBLOCK && newSize > 65535)
            return FailureResult(MMS_ERR_PARAMETER);
        const WORD pieceSize = mode == MMS_REALLOC_ONEBLOCK ? static_cast<WORD>(newSize) : s->pieceSize;
        WORD count = 0, last = 0;
        if (!PieceLayout(newSize, pieceSize, count, last))
            return FailureResult(MMS_ERR_PARAMETER);
        // Grown first, so that the new layout is recorded without an allocation that could fail half-way.
        s->pieceLock.reserve(count);

        const int slot = MmsSlot(h);
        if (s->kind == MMS_KIND_FILE) {
            if (const DWORD r = ResizeTempFile(slot, *s, newSize); IsFailure(r))
                return r;
            MarkInUse(*s, MMS_KIND_FILE, newSize, pieceSize, count, last);
            return h;
        }

        const bool resized = pieceSize == s->pieceSize ? ResizeMemory(*s, newSize, count, last)
                                                       : RelayMemory(*s, newSize, pieceSize, count, last);
        if (resized) {
            MarkInUse(*s, MMS_KIND_MEMORY, newSize, pieceSize, count, last);
            return h;
        }

        return MoveToFileBlock(h, s->size, newSize, pieceSize, count, last);
    });
}

extern "C" DWORD QIV_MMS_GMSEEK(MHANDLE h, LONG offset, WORD origin)
{
    tagBlockSlot* s = FindSlot(h);
    if (!s)
        return FailureResult(MMS_ERR_MHANDLE);
    std::int64_t base = origin == MMS_SEEK_SET ? 0 : origin == MMS_SEEK_END ? s->size : s->position;
    base += offset;
    s->position = static_cast<DWORD>(std::clamp<std::int64_t>(base, 0, s->size));
    return s->position;
}

namespace {

enum class Direction { Read, Write };

// Moves count bytes between the block at its position and the buffer, piece by piece where pieces are locked.
DWORD Transfer(MHANDLE h, WORD count, BYTE* buffer, Direction direction)
{
    tagBlockSlot* s = FindSlot(h);
    if (!s)
        return FailureResult(MMS_ERR_MHANDLE);
    if (count == 0)
        return 0;
    if (!buffer)
        return FailureResult(MMS_ERR_PARAMETER);
    const DWORD n = std::min<DWORD>(count, s->size - s->position);
    const int slot = MmsSlot(h);
    DWORD done = 0;
    while (done < n) {
        const DWORD at = s->position + done;
        const WORD piece = static_cast<WORD>(at / s->pieceSize);
        const DWORD offset = at % s->pieceSize;
        const std::int16_t lock = s->pieceLock[piece];
        DWORD part = std::min<DWORD>(n - done, s->pieceBytes(piece) - offset);
        if (lock >= 0 || s->kind == MMS_KIND_MEMORY) {
            // A locked piece's bytes are its lock's buffer (for a file block newer than the file).
            tagBlockLock* l = lock >= 0 ? &Tables().locks[lock] : nullptr;
            BYTE* base = l ? l->pointer : static_cast<BYTE*>(GlobalLock(s->pieces[piece]));
            if (!base)
                return MmsFail(ERR_NOMEMORY);
            if (direction == Direction::Read)
                std::memcpy(buffer + done, base + offset, part);
            else
                std::memcpy(base + offset, buffer + done, part);
            if (l && direction == Direction::Write)
                l->changed = true;
            if (!l)
                GlobalUnlock(s->pieces[piece]);
        } else {
            // Unlocked file pieces: one transfer up to the next locked piece.
            WORD next = piece + 1;
            while (part < n - done && next < s->pieceCount && s->pieceLock[next] < 0) {
                part = std::min<DWORD>(n - done, DWORD{next + 1u} * s->pieceSize - at);
                ++next;
            }
            const DWORD r = direction == Direction::Read ? ReadTempFile(slot, *s, at, buffer + done, part)
                                                         : WriteTempFile(slot, *s, at, buffer + done, part);
            if (IsFailure(r))
                return r;
        }
        done += part;
    }
    s->position += n;
    return n;
}

} // namespace

extern "C" DWORD QIV_MMS_GMREAD(MHANDLE h, WORD count, void* buffer)
{
    return Guarded([&]() -> DWORD { return Transfer(h, count, static_cast<BYTE*>(buffer), Direction::Read); });
}

extern "C" DWORD QIV_MMS_GMWRITE(MHANDLE h, WORD count, const void* buffer)
{
    return Guarded(
        [&]() -> DWORD { return Transfer(h, count, static_cast<BYTE*>(const_cast<void*>(buffer)), Direction::Write); });
}

extern "C" WORD QIV_MMS_GETMAXTEMPFREESPACE(DWORD* out)
{
    return Guarded(
        [&]() -> WORD {
            std::uint64_t best = 0;
            for (int i = 0; i < 3; ++i)
                best = std::max(best, DirFreeSpace(TempDir(i)));
            if (out)
                *out = static_cast<DWORD>(std::min<std::uint64_t>(best, 0xFFFFFFFF));
            return 1;
        },
        WORD{0});
}
