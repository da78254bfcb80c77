// The allocation tracker: entry 0 holds the capacity and the count, entries 1 .. count a handle and its flags.
#include "alloctracker.h"

#include "qivmisc.h"

#include <cstdint>
#include <cstring>

namespace alloctracker {

namespace {

#pragma pack(push, 1)
// The packing matters to every offset into the block: entry i starts at byte 6 × i, so entry 2 is
// at byte 12.
struct Entry {
    DWORD handle; // for entry 0: the capacity
    WORD flags;   // for entry 0: the count of entries in use
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 6);

// Entries of images and blocks carry 0x0200 or 0x0400 in their flags; only the image memory manager makes them.
bool IsGlobal(WORD flags, const Kinds& kinds)
{
    // Without a free hook no entry can be of another kind, so the flag bits are ignored.
    return !kinds.free || (flags & 0x0600) == 0;
}

// Undoes every lock of a global block (none for a discarded one).
void UndoLocks(DWORD handle)
{
    const HGLOBAL h(static_cast<WORD>(handle));
    const UINT flags = GlobalFlags(h);
    if (flags & GMEM_DISCARDED)
        return;
    // The lock count is read once before the loop, so a count of 3 gives exactly three unlocks.
    for (UINT n = flags & GMEM_LOCKCOUNT; n > 0; --n)
        GlobalUnlock(h);
}

// The hook is asked first; when it returns true it has dealt with the entry and ok carries its
// result. Otherwise the block is global, and GlobalFree returns null on success, hence the
// negation.
bool FreeEntry(const Entry& e, const Kinds& kinds)
{
    bool ok = true;
    if (kinds.free && kinds.free(e.flags, e.handle, ok))
        return ok;
    UndoLocks(e.handle);
    return !GlobalFree(HGLOBAL(static_cast<WORD>(e.handle)));
}

// A view of the entries without ownership, usable only while the tracker block stays locked.
// Handles sit at 1 .. count, so index 0 can mean "not found".
class Table {
public:
    explicit Table(Entry* entries) : e_(entries) {}
    WORD count() const { return e_[0].flags; }
    bool full() const { return count() >= static_cast<WORD>(e_[0].handle); }
    Entry& at(int i) { return e_[i]; }
    int find(DWORD handle) const
    {
        for (int i = 1; i <= count(); ++i)
            if (e_[i].handle == handle)
                return i;
        return 0;
    }
    // Does not check for room; callers must test full() first.
    void append(DWORD handle, WORD flags)
    {
        e_[count() + 1] = {handle, flags};
        ++e_[0].flags;
    }
    void remove(int i)
    {
        // Closes the gap and keeps the order: with 5 entries and i = 2, the 3 entries behind it
        // move down. For the last entry nothing moves.
        std::memmove(&e_[i], &e_[i + 1], sizeof(Entry) * static_cast<std::size_t>(count() - i));
        --e_[0].flags;
    }

private:
    Entry* e_;
};

// Here arg is the capacity itself, not a pointer.
DWORD Create(LPVOID arg)
{
    const auto capacity = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(arg));
    // The size is tested in 64 bits, so a huge capacity cannot wrap to a small block. Capacity 10
    // needs 11 × 6 = 66 bytes, the header entry included.
    const DWORD bytes = (std::uint64_t{capacity} + 1) * sizeof(Entry) > 0xFFFFFF ? 0 : (capacity + 1) * sizeof(Entry);
    if (bytes == 0)
        return 0;
    const HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!h)
        return 0;
    if (auto* e = static_cast<Entry*>(GlobalLock(h))) {
        e[0] = {capacity, 0};
        GlobalUnlock(h);
        return h.value();
    }
    GlobalFree(h);
    return 0;
}

// Returns 0 on failure. Depending on the operation, arg is a handle passed by value or a pointer
// to a request.
DWORD Operate(Table& t, WORD op, WORD flags, LPVOID arg, const Kinds& kinds, bool& freeTracker)
{
    const auto value = static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(arg));
    switch (op) {
    case TRACK_ADD:
        if (t.full())
            return 0;
        t.append(value, flags);
        return 1;
    case TRACK_FORGET:
    case TRACK_UNLOCK: {
        const int i = t.find(value);
        if (!i)
            return 0;
        if (IsGlobal(t.at(i).flags, kinds))
            UndoLocks(t.at(i).handle);
        if (op == TRACK_FORGET)
            t.remove(i);
        return 1;
    }
    case TRACK_ALLOC: {
        // Room is checked before allocating, so no block is made that could not be recorded.
        if (t.full() || !arg)
            return 0;
        DWORD handle = 0;
        if (!(kinds.allocate && kinds.allocate(flags, arg, handle))) {
            TRACKALLOC request;
            // Copying the request out means arg need not be aligned.
            std::memcpy(&request, arg, sizeof request);
            handle = GlobalAlloc(request.wFlags, request.dwSize).value();
        }
        if (handle)
            t.append(handle, flags);
        return handle;
    }
    case TRACK_REALLOC: {
        if (!arg)
            return 0;
        TRACKREALLOC request;
        std::memcpy(&request, arg, sizeof request);
        const int i = t.find(request.dwHandle);
        if (!i)
            return 0;
        DWORD handle = 0;
        if (!(kinds.reallocate && kinds.reallocate(t.at(i).flags, request.dwHandle, arg, handle))) {
            handle =
                GlobalReAlloc(HGLOBAL(static_cast<WORD>(request.dwHandle)), request.dwSize, request.wFlags).value();
            if (!handle && kinds.reallocFailed)
                kinds.reallocFailed();
        }
        if (!handle)
            return 0;
        // Only the handle changes; the entry keeps its flags. After a failure the old handle stays
        // tracked.
        t.at(i).handle = handle;
        return handle;
    }
    case TRACK_FREE: {
        const int i = t.find(value);
        if (!i)
            return 0;
        const bool ok = FreeEntry(t.at(i), kinds);
        t.remove(i);
        return ok ? 1 : 0;
    }
    case TRACK_FREEUNKEPT:
    case TRACK_FREEALL: {
        bool ok = true;
        // FreeEntry stands left of the &&, so one failure does not stop the remaining entries from
        // being freed.
        for (int i = 1; i <= t.count(); ++i)
            if (op == TRACK_FREEALL || !(t.at(i).flags & TRACK_KEEP))
                ok = FreeEntry(t.at(i), kinds) && ok;
        // This also holds for TRACK_FREEUNKEPT: kept blocks live on, but nothing tracks them any
        // more.
        freeTracker = true;
        return ok ? 1 : 0;
    }
    default: return 1;
    }
}

} // namespace

DWORD Serve(HGLOBAL tracker, WORD op, LPVOID arg, const Kinds& kinds)
{
    // The low byte selects the operation and the high byte holds the entry's flags.
    const WORD operation = op & 0xFF, flags = op & 0xFF00;
    if (operation == TRACK_CREATE)
        return Create(arg);
    auto* entries = tracker ? static_cast<Entry*>(GlobalLock(tracker)) : nullptr;
    if (!entries)
        return 0;
    Table table(entries);
    bool freeTracker = false;
    const DWORD result = Operate(table, operation, flags, arg, kinds, freeTracker);
    // The entries are unlocked before the tracker is freed; table must not be used after this.
    GlobalUnlock(tracker);
    if (freeTracker)
        GlobalFree(tracker);
    return result;
}

} // namespace alloctracker
