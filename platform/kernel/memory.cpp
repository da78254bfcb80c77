// Global memory: blocks reached by 16-bit handles, with lock counts, exact sizes and a budget.
// A block's bytes stay where they are while it lives unless a reallocation has to grow it; the budget
// (PICTORIX_MEMORY) is what GetFreeSpace reports and what an allocation may not exceed.
#include "kernel/memory.h"

#include "export_guard.h"
#include "kernel/objects.h"
#include "kernel/settings.h"
#include "kernel/test_hooks.h"

#include <win/kernel.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace win::kernel {

namespace {

struct Block : KernelObject {
    static constexpr ObjectKind kKind = ObjectKind::GlobalBlock;
    explicit Block(ObjectKind k) : KernelObject(k) {}
    ~Block() override { std::free(bytes); }
    BYTE* bytes = nullptr; // null while discarded
    DWORD size = 0;        // as asked for
    DWORD capacity = 0;    // as allocated
    UINT flags = 0;
    unsigned locks = 0;
};

struct GlobalBlock : Block {
    static constexpr ObjectKind kKind = ObjectKind::GlobalBlock;
    GlobalBlock() : Block(ObjectKind::GlobalBlock) {}
};

struct Heap {
    std::uint64_t used = 0;
};

Heap& TheHeap()
{
    static Heap* heap = new Heap;
    return *heap;
}

std::uint64_t Budget()
{
    if (const std::uint64_t forced = BudgetOverride())
        return forced;
    const std::uint64_t budget = CurrentSettings().memoryBudget;
    return budget ? budget : std::uint64_t(256) << 20;
}

// Storage for `bytes`, charged to the budget; null when it would exceed it or the host refuses.
BYTE* Acquire(DWORD bytes, bool zero)
{
    Heap& heap = TheHeap();
    const std::uint64_t cost = bytes ? bytes : 1;
    if (heap.used + cost > Budget())
        return nullptr;
    BYTE* p = static_cast<BYTE*>(zero ? std::calloc(cost, 1) : std::malloc(cost));
    if (p)
        heap.used += cost;
    return p;
}

void Release(BYTE* p, DWORD capacity)
{
    if (!p)
        return;
    TheHeap().used -= capacity ? capacity : 1;
    std::free(p);
}

template <class T>
WORD Allocate(UINT flags, DWORD bytes)
{
    if (ShouldFailAllocation())
        return 0;
    std::unique_ptr<T> block(new (std::nothrow) T());
    if (!block)
        return 0;
    block->flags = flags;
    const bool moveable = (flags & GMEM_MOVEABLE) != 0;
    if (bytes == 0 && !moveable)
        return 0;
    if (bytes > 0) {
        block->bytes = Acquire(bytes, (flags & GMEM_ZEROINIT) != 0);
        if (!block->bytes)
            return 0;
        block->size = block->capacity = bytes;
    }
    const bool held = block->bytes != nullptr;
    const DWORD capacity = block->capacity;
    WORD handle = 0;
    try {
        handle = Objects().add(std::move(block));
    } catch (const std::bad_alloc&) {
        // Host memory ran out: a failed allocation like any other, the block gone with its bytes.
        handle = 0;
    }
    if (!handle) {
        // The table refused the block and destroyed it with its bytes.
        if (held)
            TheHeap().used -= capacity ? capacity : 1;
        return 0;
    }
    return handle;
}

template <class T>
WORD Free(WORD handle)
{
    T* block = FindObject<T>(handle);
    if (!block || block->locks > 0)
        return handle;
    if (block->bytes)
        TheHeap().used -= block->capacity ? block->capacity : 1;
    Objects().remove(handle); // frees the bytes
    return 0;
}

template <class T>
void* Lock(WORD handle)
{
    T* block = FindObject<T>(handle);
    if (!block || !block->bytes)
        return nullptr;
    if (block->locks < 0xFF)
        ++block->locks;
    return block->bytes;
}

template <class T>
BOOL Unlock(WORD handle)
{
    T* block = FindObject<T>(handle);
    if (!block || block->locks == 0)
        return FALSE;
    --block->locks;
    return block->locks > 0;
}

template <class T>
WORD ReAllocate(WORD handle, DWORD bytes, UINT flags)
{
    T* block = FindObject<T>(handle);
    if (!block)
        return 0;
    if (flags & GMEM_MODIFY) {
        // Only the discardable state changes.
        block->flags = (block->flags & ~GMEM_DISCARDABLE) | (flags & GMEM_DISCARDABLE);
        return handle;
    }
    if (bytes == 0) {
        // Discards a moveable, unlocked block; its handle stays valid.
        if (!(block->flags & GMEM_MOVEABLE) || block->locks > 0)
            return 0;
        if (block->bytes)
            Release(block->bytes, block->capacity);
        block->bytes = nullptr;
        block->size = block->capacity = 0;
        return handle;
    }
    if (ShouldFailAllocation())
        return 0;
    if (block->bytes && bytes <= block->capacity) {
        if (bytes > block->size && (flags & GMEM_ZEROINIT))
            std::memset(block->bytes + block->size, 0, bytes - block->size);
        block->size = bytes;
        return handle;
    }
    // Growing moves the bytes, which a locked block allows only when the caller says it may move.
    if (block->locks > 0 && !(flags & GMEM_MOVEABLE))
        return 0;
    BYTE* grown = Acquire(bytes, false);
    if (!grown)
        return 0;
    if (block->bytes)
        std::memcpy(grown, block->bytes, block->size);
    if (flags & GMEM_ZEROINIT)
        std::memset(grown + block->size, 0, bytes - block->size);
    Release(block->bytes, block->capacity);
    block->bytes = grown;
    block->size = block->capacity = bytes;
    return handle;
}

template <class T>
UINT Flags(WORD handle)
{
    T* block = FindObject<T>(handle);
    if (!block)
        return GMEM_INVALID_HANDLE;
    UINT flags = block->locks & GMEM_LOCKCOUNT;
    if (block->flags & GMEM_DISCARDABLE)
        flags |= GMEM_DISCARDABLE;
    if (!block->bytes)
        flags |= GMEM_DISCARDED;
    return flags;
}

template <class T>
DWORD SizeOf(WORD handle)
{
    T* block = FindObject<T>(handle);
    return block && block->bytes ? block->size : 0;
}

} // namespace

unsigned CountGlobalBlocks()
{
    unsigned n = 0;
    Objects().forEach([&](WORD, const KernelObject& o) { n += o.kind == ObjectKind::GlobalBlock; });
    return n;
}

HGLOBAL GlobalFromBytes(const void* data, std::size_t size)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(size ? size : 1));
    if (!block)
        return {};
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    return block;
}

} // namespace win::kernel

using namespace win::kernel;

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes)
{
    return HGLOBAL(Allocate<GlobalBlock>(flags, bytes));
}
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD bytes, UINT flags)
{
    return HGLOBAL(ReAllocate<GlobalBlock>(mem.value(), bytes, flags));
}
HGLOBAL GlobalFree(HGLOBAL mem)
{
    return edge::Guarded([&]() -> HGLOBAL { return HGLOBAL(Free<GlobalBlock>(mem.value())); }, [mem] { return mem; });
}
void* GlobalLock(HGLOBAL mem)
{
    return Lock<GlobalBlock>(mem.value());
}
BOOL GlobalUnlock(HGLOBAL mem)
{
    return Unlock<GlobalBlock>(mem.value());
}
DWORD GlobalSize(HGLOBAL mem)
{
    return SizeOf<GlobalBlock>(mem.value());
}
UINT GlobalFlags(HGLOBAL mem)
{
    return Flags<GlobalBlock>(mem.value());
}

DWORD GlobalCompact(DWORD)
{
    const std::uint64_t budget = Budget();
    const std::uint64_t used = TheHeap().used;
    const std::uint64_t left = used < budget ? budget - used : 0;
    return static_cast<DWORD>(left > 0xFFFFFFFFu ? 0xFFFFFFFFu : left);
}

DWORD GetFreeSpace(UINT)
{
    return GlobalCompact(0);
}
