// Piece locks: a pointer into one piece of a block, pinned until the matching unlock. A file block's piece is
// read into a buffer of the lock and written back at its last unlock when an unlock said it changed.
#include "block_table.h"

namespace mms {

namespace {

// Lends out pointers into single pieces of a block and counts how often each is lent.
// QIV_MMS_GMLOCK finds the piece for an offset and either raises the count of its record or sets
// up a new one, and QIV_MMS_GMUNLOCK lowers it. The last unlock writes a changed file piece back,
// releases the memory and frees the record. The slot's pieceLock entry leads from a piece to its
// record, so it must be set and cleared together with the record and with lockedPieces.
void FreeRecord(int id)
{
    tagBlockLock& l = Tables().locks[id];
    if (tagBlockSlot* s = FindSlot(l.block); s && l.piece < s->pieceLock.size() && s->pieceLock[l.piece] == id) {
        s->pieceLock[l.piece] = -1;
        --s->lockedPieces;
    }
    l = tagBlockLock{};
    Tables().freeLocks.give(id);
}

// The last unlock of a record: write a changed file piece back, release the memory. Returns 1, 0 after a failed
// write-back.
WORD LastUnlock(int id)
{
    tagBlockLock& l = Tables().locks[id];
    WORD result = 1;
    tagBlockSlot* s = FindSlot(l.block);
    if (s && s->kind == MMS_KIND_FILE) {
        // Matters for file blocks alone; a memory piece was changed in place, so there is nothing
        // to write back.
        if (l.changed) {
            const DWORD r =
                WriteTempFile(MmsSlot(l.block), *s, DWORD{l.piece} * s->pieceSize, l.pointer, s->pieceBytes(l.piece));
            if (IsFailure(r))
                result = 0;
        }
        // The buffer belongs to the lock, so it is freed even if the write-back failed. A memory
        // piece is just unlocked below, since its handle is the block's own.
        GlobalUnlock(l.data);
        GlobalFree(l.data);
    } else {
        GlobalUnlock(l.data);
    }
    FreeRecord(id);
    return result;
}

} // namespace

// Ends a lock whatever its count: a piece locked three times is released in one call, with the
// same write-back as a normal last unlock. Returns 0 for an id out of range or not in use.
WORD ReleaseLock(int id)
{
    if (id < 0 || id >= MMS_MAX_LOCKS || Tables().locks[id].count == 0)
        return 0;
    return LastUnlock(id);
}

int LocksInUse()
{
    return Tables().freeLocks.count();
}

} // namespace mms

using namespace mms;

extern "C" DWORD QIV_MMS_GMLOCK(MHANDLE h, DWORD offset, GMLOCKINFO* out)
{
    return Guarded([&]() -> DWORD {
        tagBlockSlot* s = FindSlot(h);
        if (!s)
            return FailureResult(MMS_ERR_MHANDLE);
        if (!out)
            return FailureResult(MMS_ERR_PARAMETER);
        // An offset at or past the end is not an error: the caller gets id -1 and no pointer. As a
        // WORD that id is 0xFFFF, which the unlock accepts.
        if (offset >= s->size) {
            *out = {-1, nullptr, 0};
            return 0;
        }
        // With pieces of 1000 bytes, offset 2500 is byte 500 of piece 2. If that piece holds 800
        // bytes, the caller is told that 300 are left from there.
        const WORD piece = static_cast<WORD>(offset / s->pieceSize);
        const WORD within = static_cast<WORD>(offset % s->pieceSize);
        const WORD bytes = s->pieceBytes(piece);

        int id = s->pieceLock[piece];
        if (id >= 0) {
            // A second lock shares the record, the id and the memory, so both callers see the same
            // bytes.
            ++Tables().locks[id].count;
        } else {
            id = Tables().freeLocks.take();
            // From here on an id is taken, so each failure below clears the record and gives the
            // id back.
            if (id < 0)
                return MmsFail(MMS_ERR_NOFREELOCK);
            tagBlockLock& l = Tables().locks[id];
            if (s->kind == MMS_KIND_MEMORY) {
                l.data = s->pieces[piece];
                l.pointer = static_cast<BYTE*>(GlobalLock(l.data));
                if (!l.pointer) {
                    l = tagBlockLock{};
                    Tables().freeLocks.give(id);
                    return MmsFail(ERR_NOMEMORY);
                }
            } else {
                // A file piece gets a buffer of its own, filled from the temporary file before
                // anyone sees it.
                l.data = AllocGlobal(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
                l.pointer = l.data ? static_cast<BYTE*>(GlobalLock(l.data)) : nullptr;
                const DWORD read = l.pointer
                                       ? ReadTempFile(MmsSlot(h), *s, DWORD{piece} * s->pieceSize, l.pointer, bytes)
                                       : MmsFail(ERR_NOMEMORY);
                if (IsFailure(read)) {
                    if (l.data) {
                        GlobalUnlock(l.data);
                        GlobalFree(l.data);
                    }
                    l = tagBlockLock{};
                    Tables().freeLocks.give(id);
                    return read;
                }
            }
            l.block = h;
            l.piece = piece;
            l.count = 1;
            l.changed = false;
            // The piece is tied to the record only once its memory is ready, so the failure paths
            // above have no slot entry to undo.
            s->pieceLock[piece] = static_cast<std::int16_t>(id);
            ++s->lockedPieces;
        }
        *out = {static_cast<std::int16_t>(id), Tables().locks[id].pointer + within, static_cast<WORD>(bytes - within)};
        return 0;
    });
}

extern "C" WORD QIV_MMS_GMUNLOCK(WORD lockId, WORD flag)
{
    return Guarded(
        [&]() -> WORD {
            if (lockId == 0xFFFF)
                return 1;
            if (lockId >= MMS_MAX_LOCKS)
                return 0;
            tagBlockLock& l = Tables().locks[lockId];
            if (l.count == 0)
                return 0;
            // Sticks until the record is freed: one changed unlock among several is enough for the
            // write-back.
            if (flag == MMS_CHANGED)
                l.changed = true;
            // Other holders remain, so the pointer stays valid and nothing is written yet.
            if (--l.count > 0)
                return 1;
            return LastUnlock(lockId);
        },
        WORD{0});
}
