// The strip store: planes of samples or coefficients cut into strips of about 16 KB, kept in global memory when
// enough is free, else in one swap file per plane, and locked one strip at a time.
#pragma once

#include "services.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace jpeg {

class StripStore {
public:
    static constexpr int kSlots = 20;
    // A plane is locked in units of 8-row groups; one unit may take at most this many bytes.
    static constexpr long kMaxUnitBytes = 65536;

    explicit StripStore(Services& services) : services_(services) {}
    ~StripStore();
    StripStore(const StripStore&) = delete;
    StripStore& operator=(const StripStore&) = delete;

    // A plane of `rows` rows of `width` samples of `bits` bits; `rowsPerLock` 8-row groups are handled together.
    // False when the rows are too long for a strip (no message) or no room can be had (message shown).
    bool Create(int slot, int width, int rows, int bits, int rowsPerLock);
    // The strip's rows, RowBytes() apart; null (message shown) on failure. One strip of a slot at a time.
    BYTE* Lock(int slot, int strip);
    // Releases the lock, writing a swap-file strip back; false (message shown) when that fails.
    bool Unlock(int slot, int strip);
    void Free(int slot);
    void FreeAll();

    bool InUse(int slot) const { return slots_[slot].lastStrip >= 0; }
    bool InMemory(int slot) const { return !slots_[slot].swap; }
    int Width(int slot) const { return slots_[slot].width; }
    int Rows(int slot) const { return slots_[slot].rows; }
    long RowBytes(int slot) const { return slots_[slot].rowBytes; }
    int Strips(int slot) const { return slots_[slot].lastStrip + 1; }
    int StripRows(int slot) const { return slots_[slot].stripRows; }
    // Rows of strip `strip`.
    int RowsOf(int slot, int strip) const
    {
        const Slot& s = slots_[slot];
        return strip == s.lastStrip && s.lastRows ? s.lastRows : s.stripRows;
    }
    const std::string& SwapPath(int slot) const { return slots_[slot].swapPath; }

private:
    struct Slot {
        int width = 0, rows = 0, bits = 8;
        long rowBytes = 0, pitch = 0;
        long total = 0, stripBytes = 0, lastBytes = 0;
        int stripRows = 0, lastRows = 0;
        int lastStrip = -1;
        std::vector<std::unique_ptr<MemoryBlock>> strips;
        std::unique_ptr<ByteFile> swap;
        std::string swapPath;
        std::vector<BYTE> buffer; // the locked swap-file strip
        int locked = -1;
    };
    long BytesOf(const Slot& s, int strip) const
    {
        return strip == s.lastStrip && s.lastBytes ? s.lastBytes : s.stripBytes;
    }

    Services& services_;
    std::array<Slot, kSlots> slots_{};
};

} // namespace jpeg
