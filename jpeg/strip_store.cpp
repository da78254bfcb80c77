// Strips live in memory blocks when the store can leave room for the rest of the system, else in a swap file
// created full-size up front, so that writing a strip back cannot run out of space half-way.
#include "strip_store.h"

#include "messages.h"

#include <algorithm>

namespace jpeg {

namespace {
// Strips go to memory only while this much more is free, so that the planes never take the last of it.
constexpr DWORD kProbe = 0x30000;
// About the bytes of a strip: a whole number of lock units.
constexpr long kStripTarget = 16384;
// Swap files are filled with zeros in pieces of this size.
constexpr long kZeroPiece = 1024;
} // namespace

StripStore::~StripStore()
{
    FreeAll();
}

void StripStore::FreeAll()
{
    for (int i = 0; i < kSlots; ++i)
        Free(i);
}

bool StripStore::Create(int slot, int width, int rows, int bits, int rowsPerLock)
{
    Free(slot);
    Slot& s = slots_[slot];
    if (width <= 0 || rows <= 0 || rowsPerLock <= 0)
        return false;
    const long L = (static_cast<long>(width) * bits + 7) / 8;
    const long unitBytes = L * rowsPerLock * 8;
    if (unitBytes > kMaxUnitBytes)
        return false;
    s.width = width;
    s.rows = rows;
    s.bits = bits;
    s.rowBytes = L;
    s.pitch = (L + 3) / 4 * 4;
    s.total = L * rows;
    const long t = std::max(1L, kStripTarget / unitBytes);
    s.stripRows = static_cast<int>(t * rowsPerLock * 8);
    s.stripBytes = s.stripRows * L;
    if (s.stripBytes > s.total) {
        s.stripBytes = s.total;
        s.stripRows = rows;
        s.lastStrip = 0;
        s.lastBytes = 0;
        s.lastRows = 0;
    } else {
        const long n = s.total / s.stripBytes;
        s.lastBytes = s.total - n * s.stripBytes;
        s.lastRows = rows - static_cast<int>(n) * s.stripRows;
        s.lastStrip = static_cast<int>(s.lastBytes ? n : n - 1);
    }
    // Memory first, while the probe shows room beyond the planes.
    if (services_.MemoryAvailable(kProbe)) {
        bool all = true;
        for (int i = 0; i <= s.lastStrip && all; ++i) {
            auto block = services_.Allocate(static_cast<DWORD>(s.pitch * RowsOf(slot, i)));
            all = block != nullptr;
            if (block)
                s.strips.push_back(std::move(block));
        }
        if (all)
            return true;
        s.strips.clear();
    }
    s.swap = services_.CreateSwapFile(slot, s.swapPath);
    bool ok = s.swap != nullptr;
    const std::vector<BYTE> zeros(kZeroPiece);
    for (long done = 0; ok && done < s.total; done += kZeroPiece) {
        const long piece = std::min(kZeroPiece, s.total - done);
        ok = s.swap->Write(std::span(zeros.data(), static_cast<size_t>(piece))) == piece;
    }
    if (!ok) {
        services_.Message(msg::CantOpen, s.swapPath.c_str());
        if (s.swap) {
            s.swap.reset();
            services_.Remove(s.swapPath.c_str());
        }
        s = Slot{};
        return false;
    }
    return true;
}

BYTE* StripStore::Lock(int slot, int strip)
{
    Slot& s = slots_[slot];
    if (strip < 0 || strip > s.lastStrip || s.locked >= 0) {
        services_.Message(msg::StripLock);
        return nullptr;
    }
    if (!s.swap) {
        BYTE* p = s.strips[strip]->Lock();
        if (!p) {
            services_.Message(msg::StripLock);
            return nullptr;
        }
        s.locked = strip;
        return p;
    }
    const long bytes = BytesOf(s, strip);
    if (!s.swap->Seek(strip * s.stripBytes)) {
        services_.Message(msg::SwapSeek, s.swapPath.c_str());
        return nullptr;
    }
    s.buffer.assign(static_cast<size_t>(s.pitch * RowsOf(slot, strip)), 0);
    if (s.swap->Read(std::span(s.buffer.data(), static_cast<size_t>(bytes))) != bytes) {
        services_.Message(msg::ReadError, s.swapPath.c_str());
        return nullptr;
    }
    s.locked = strip;
    return s.buffer.data();
}

bool StripStore::Unlock(int slot, int strip)
{
    Slot& s = slots_[slot];
    if (s.locked != strip)
        return false;
    s.locked = -1;
    if (!s.swap) {
        s.strips[strip]->Unlock();
        return true;
    }
    const long bytes = BytesOf(s, strip);
    if (!s.swap->Seek(strip * s.stripBytes) ||
        s.swap->Write(std::span<const BYTE>(s.buffer.data(), static_cast<size_t>(bytes))) != bytes) {
        services_.Message(msg::OutOfDisk);
        return false;
    }
    return true;
}

void StripStore::Free(int slot)
{
    Slot& s = slots_[slot];
    if (s.lastStrip < 0)
        return;
    if (s.locked >= 0 && !s.swap)
        s.strips[s.locked]->Unlock();
    s.strips.clear();
    if (s.swap) {
        s.swap.reset();
        services_.Remove(s.swapPath.c_str());
    }
    s = Slot{};
}

} // namespace jpeg
