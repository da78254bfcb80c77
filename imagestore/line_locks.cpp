// Line locks: one pointer per stored line for a range of an image's lines, held as one piece lock per piece of
// the pixel block that the range touches.
#include "image_records.h"

#include <bit>

namespace mms {

namespace {

struct LineSet {
    MHANDLE block = 0; // the pixel block whose pieces the set holds
    std::vector<WORD> locks;
};

struct LineSets {
    std::array<LineSet, MMS_MAX_LINESETS> sets;
    std::uint32_t used = 0; // bit i: set i in use
};

LineSets& Sets()
{
    static LineSets sets;
    return sets;
}

// The lowest free set, or -1 when all are held.
int FreeSet()
{
    const std::uint32_t free = ~Sets().used & ((1u << MMS_MAX_LINESETS) - 1);
    return free ? std::countr_zero(free) : -1;
}

// Unlocks every piece of the set with the flag and frees it. Returns 0, or the failure of a write-back.
DWORD ReleaseSet(int id, WORD flag)
{
    LineSet& set = Sets().sets[id];
    DWORD result = 0;
    for (WORD lock : set.locks)
        if (QIV_MMS_GMUNLOCK(lock, flag) == 0 && flag == MMS_CHANGED)
            result = FailureResult(ERR_WRITE);
    // The list keeps its capacity, so that locking line by line allocates nothing.
    set.block = 0;
    set.locks.clear();
    Sets().used &= ~(1u << id);
    return result;
}

enum class Mode { AllLines, FirstPiece };

DWORD LockLineSet(MHANDLE image, int first, int count, LOCKLINESINFO* out, Mode mode)
{
    if (!out)
        return FailureResult(MMS_ERR_PARAMETER);
    out->wSetId = -1;
    out->wLines = 0;
    if (!FindSlot(image))
        return FailureResult(MMS_ERR_MHANDLE);
    // With every set held even a range outside the image is refused, before the header is read.
    const int id = FreeSet();
    if (id < 0)
        return MmsFail(MMS_ERR_NOFREELOCK);
    IMGHEADER h{};
    if (const DWORD r = ReadHeader(image, h); IsFailure(r))
        return r;
    if (count < 0) {
        first += count;
        count = -count;
    }
    if (first > int{h.wHeight} - 1 || first + count <= 0)
        return 0;
    if (first < 0) {
        count += first;
        first = 0;
    }
    count = std::min(count, int{h.wHeight} - first);
    if (h.wOneLineByte == 0 || !FindSlot(h.mhBits))
        return FailureResult(MMS_ERR_MHANDLE);

    LineSet& set = Sets().sets[id];
    // Room for a lock of every piece the range touches, before any is taken, so that none is held outside it.
    const int blockLines = std::max(int{h.wBlockLines}, 1);
    set.locks.reserve(mode == Mode::AllLines ? static_cast<std::size_t>(count / blockLines + 2) : 1);
    Sets().used |= 1u << id;
    set.block = h.mhBits;
    BYTE** lines = LockLinesPointers(out);
    // All lines: one piece lock for each piece that the range touches, none for an empty range. First piece:
    // the piece that holds the first line, whatever the count.
    int filled = 0;
    while (mode == Mode::AllLines ? filled < count : set.locks.empty()) {
        GMLOCKINFO piece{};
        const DWORD r = QIV_MMS_GMLOCK(h.mhBits, DWORD(first + filled) * h.wOneLineByte, &piece);
        if (IsFailure(r)) {
            ReleaseSet(id, MMS_UNCHANGED);
            out->wLines = 0;
            return r;
        }
        if (piece.wLockId < 0)
            break;
        set.locks.push_back(static_cast<WORD>(piece.wLockId));
        const int whole = piece.wAvail / h.wOneLineByte;
        const int m = std::min(whole, count - filled);
        for (int i = 0; i < m; ++i)
            lines[filled + i] = piece.lpData + std::size_t(i) * h.wOneLineByte;
        filled += m;
        if (m == 0)
            break;
    }

    out->wSetId = static_cast<std::int16_t>(id);
    out->wLines = static_cast<WORD>(filled);
    return 0;
}

} // namespace

void DropLineSetsOf(MHANDLE h)
{
    for (int id = 0; id < MMS_MAX_LINESETS; ++id)
        if ((Sets().used >> id & 1) && Sets().sets[id].block == h)
            ReleaseSet(id, MMS_UNCHANGED);
}

int LineSetsInUse()
{
    return std::popcount(Sets().used);
}

} // namespace mms

using namespace mms;

extern "C" DWORD QIV_MMS_LOCKLINES(MHANDLE image, std::int16_t first, std::int16_t count, LOCKLINESINFO* out)
{
    return Guarded([&]() -> DWORD { return LockLineSet(image, first, count, out, Mode::AllLines); });
}

extern "C" DWORD QIV_MMS_LOCKLINEBLOCK(MHANDLE image, std::int16_t first, std::int16_t count, LOCKLINESINFO* out)
{
    return Guarded([&]() -> DWORD { return LockLineSet(image, first, count, out, Mode::FirstPiece); });
}

extern "C" DWORD QIV_MMS_LOCKLINESBF(MHANDLE image, WORD a, WORD b, WORD c, LOCKLINESINFO* out)
{
    return Guarded([&]() -> DWORD {
        return LockLineSet(image, static_cast<std::int16_t>(a + b), static_cast<std::int16_t>(a + b + c), out,
                           Mode::AllLines);
    });
}

extern "C" DWORD QIV_MMS_LOCKLINESBFBK(MHANDLE image, WORD a, WORD b, WORD c, LOCKLINESINFO* out)
{
    return Guarded([&]() -> DWORD {
        return LockLineSet(image, static_cast<std::int16_t>(a + b), static_cast<std::int16_t>(c - b), out,
                           Mode::FirstPiece);
    });
}

extern "C" DWORD QIV_MMS_UNLOCKLINES(WORD setId, WORD flag)
{
    return Guarded([&]() -> DWORD {
        if (setId >= MMS_MAX_LINESETS || !(Sets().used >> setId & 1))
            return FailureResult(MMS_ERR_LOCKHANDLE);
        return ReleaseSet(setId, flag);
    });
}

extern "C" std::int16_t QIV_MMS_NUMLOCKLINES(MHANDLE image)
{
    return Guarded(
        [&]() -> std::int16_t {
            IMGHEADER h{};
            if (IsFailure(ReadHeader(image, h)))
                return -1;
            return static_cast<std::int16_t>(h.wBlockLines);
        },
        std::int16_t{-1});
}
