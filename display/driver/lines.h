// Locking the rows of up to four images together, in batches: each image is asked for as many lines as the one
// before it gave, and a batch that cannot be had is halved (36, 18, 9, 4, 2, 1) before the drawing gives up.
// A batch is no larger than free memory can lock, so that memory that runs short makes the batches smaller
// rather than failing locks each of which tells the user so; only a batch of one line is always tried.
#pragma once

#include <qivmms.h>

#include <array>
#include <cstddef>
#include <vector>

namespace dsp {

inline constexpr int kMaxBatchLines = 36;

struct LineSource {
    MHANDLE image = 0;    // 0: nothing to lock
    int row = 0;          // first line of the batch
    int byteOffset = 0;   // added to every line pointer
    bool changed = false; // unlocked as changed (a destination)
};

class LineBatch {
public:
    static constexpr int kImages = 4;

    LineBatch();
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;
    ~LineBatch() { Unlock(); }

    // Locks up to `want` lines of each present source; returns the common count, 0 when not even one line could
    // be had for every source. A batch held before is unlocked first.
    int Lock(const std::array<LineSource, kImages>& sources, int want);
    // Line i of source s, advanced by its byte offset; null for an absent source.
    BYTE* Line(int s, int i) const;
    void Unlock();

private:
    // What locking lines of one image takes from global memory: a buffer for each piece of a pixel block that
    // lives in a temporary file, none for a block in memory, which is locked where it lies.
    struct LockCost {
        MHANDLE image = 0;
        int height = 0;
        int blockLines = 0; // lines of a piece; 0 when locking allocates nothing
        DWORD pieceBytes = 0;
        DWORD Of(int row, int count) const;
    };
    // The memory a batch of `count` lines of every present source takes.
    DWORD Cost(const std::array<LineSource, kImages>& sources, int count);

    std::array<LockCost, kImages> costs_{};
    std::array<std::vector<std::byte>, kImages> info_;
    std::array<bool, kImages> held_{};
    std::array<bool, kImages> changed_{};
    std::array<int, kImages> offset_{};
    std::array<bool, kImages> present_{};

    LOCKLINESINFO* info(int s) const
    {
        return reinterpret_cast<LOCKLINESINFO*>(const_cast<std::byte*>(info_[s].data()));
    }
};

} // namespace dsp
