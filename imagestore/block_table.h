// The block store's tables: block slots, piece locks, and the temporary files behind file blocks. Shared by the
// block functions, the piece locks and the file access; nothing outside the block store reaches them.
#pragma once

#include "store.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace mms {

// The lowest free index of a table of N entries, found without walking the table entry by entry.
template <int N>
class LowestFree {
public:
    // Takes the lowest free index, or -1 when all are used.
    int take()
    {
        for (std::size_t w = 0; w < words_.size(); ++w) {
            const std::uint64_t free = ~words_[w] & ValidMask(w);
            if (free) {
                const int bit = std::countr_zero(free);
                words_[w] |= std::uint64_t{1} << bit;
                return static_cast<int>(w * 64) + bit;
            }
        }
        return -1;
    }
    void give(int index) { words_[index / 64] &= ~(std::uint64_t{1} << (index % 64)); }
    bool used(int index) const { return (words_[index / 64] >> (index % 64)) & 1; }
    int count() const
    {
        int n = 0;
        for (std::uint64_t w : words_)
            n += std::popcount(w);
        return n;
    }

private:
    static constexpr std::uint64_t ValidMask(std::size_t w)
    {
        const int bits = N - static_cast<int>(w * 64);
        return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    }
    std::array<std::uint64_t, (N + 63) / 64> words_{};
};

struct tagBlockSlot {
    WORD kind = 0;               // 0 while free or reserved; MMS_KIND_FILE or MMS_KIND_MEMORY when in use
    std::vector<HGLOBAL> pieces; // memory blocks: one moveable global block a piece
    std::string path;            // file blocks: the temporary file
    DWORD position = 0;
    DWORD size = 0;
    WORD pieceSize = 0;
    WORD pieceCount = 0;
    WORD lastPieceSize = 0;
    std::vector<std::int16_t> pieceLock; // lock id of each piece, -1 when the piece is not locked
    int lockedPieces = 0;

    WORD pieceBytes(WORD piece) const { return piece + 1 == pieceCount ? lastPieceSize : pieceSize; }
};

struct tagBlockLock {
    MHANDLE block = 0;
    HGLOBAL data{}; // memory block: the piece's own block; file block: the lock's buffer
    WORD piece = 0;
    BYTE* pointer = nullptr;
    WORD count = 0; // 0: free
    bool changed = false;
};

struct BlockTables {
    std::array<tagBlockSlot, MMS_MAX_BLOCKS> slots;
    LowestFree<MMS_MAX_BLOCKS> freeSlots; // marks slots in use or reserved
    std::array<tagBlockLock, MMS_MAX_LOCKS> locks;
    LowestFree<MMS_MAX_LOCKS> freeLocks;
};

BlockTables& Tables();

// The slot of a handle whose kind and slot number are valid and whose slot is in use, else nullptr.
tagBlockSlot* FindSlot(MHANDLE h);

// Piece counts of a block of size bytes in pieces of pieceSize bytes; false when they do not fit 16 bits.
bool PieceLayout(DWORD size, WORD pieceSize, WORD& count, WORD& last);

// Global memory with one retry after compacting.
HGLOBAL AllocGlobal(UINT flags, DWORD bytes);

// --- Temporary files (temp_files.cpp). Each returns 0 or a failure result (shown, with the file's name).

// Creates the file exclusively in dir for the slot and reserves size zero bytes; path receives its name.
DWORD CreateTempFile(int slot, const std::string& dir, DWORD size, std::string& path);
DWORD ReadTempFile(int slot, const tagBlockSlot& s, DWORD offset, void* buffer, DWORD count);
DWORD WriteTempFile(int slot, const tagBlockSlot& s, DWORD offset, const void* buffer, DWORD count);
// Changes the file's length, zero-filling what grows. Failure: ERR_REALLOC (shown).
DWORD ResizeTempFile(int slot, const tagBlockSlot& s, DWORD newSize);
// Closes and deletes the slot's file.
void DeleteTempFile(int slot, const std::string& path);

// Releases lock id completely as a last unlock with flag MMS_UNCHANGED (a piece whose changed flag is set is
// written back). Returns 1, or 0 when the write-back failed.
WORD ReleaseLock(int id);

} // namespace mms
