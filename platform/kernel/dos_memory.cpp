// The first megabyte: GlobalDosAlloc blocks in conventional memory (segment 1000h to 9FFFh), the text
// screen at B000:0000, and selectors over it with a base and a limit.
#include "kernel/dos_memory.h"

#include "export_guard.h"
#include "kernel/handle_table.h"
#include "kernel/test_hooks.h"

#include <win/dos.h>
#include <win/kernel.h>

#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace win::kernel {

namespace {

constexpr DWORD kMegabyte = 0x100000;
constexpr DWORD kConventionalStart = 0x10000;
constexpr DWORD kConventionalEnd = 0xA0000;

struct Selector {
    DWORD base = 0;
    DWORD limit = 0; // the last byte that may be addressed, as an offset
};

struct LowArea {
    std::vector<BYTE> bytes = std::vector<BYTE>(kMegabyte, 0);
    std::map<DWORD, DWORD> blocks; // start -> size in bytes (whole paragraphs)
    HandleTable<Selector, 0x0107> selectors;
};

LowArea& Area()
{
    static auto* area = new LowArea;
    return *area;
}

// First fit among the gaps between blocks; 0 when nothing fits.
DWORD FindGap(DWORD size)
{
    DWORD candidate = kConventionalStart;
    for (const auto& [start, length] : Area().blocks) {
        if (start - candidate >= size)
            break;
        candidate = start + length;
    }
    return candidate + size <= kConventionalEnd ? candidate : 0;
}

} // namespace

BYTE* LowMemory(DWORD linear, std::size_t bytes)
{
    if (linear >= kMegabyte || bytes > kMegabyte - linear)
        return nullptr;
    return Area().bytes.data() + linear;
}

} // namespace win::kernel

using namespace win::kernel;

DWORD GlobalDosAlloc(DWORD bytes)
{
    return edge::Guarded(
        [&]() -> DWORD {
            if (bytes == 0 || bytes > kConventionalEnd - kConventionalStart || ShouldFailAllocation())
                return 0;
            const DWORD size = (bytes + 15) & ~DWORD(15);
            const DWORD start = FindGap(size);
            if (!start)
                return 0;
            auto selector = std::make_unique<Selector>();
            selector->base = start;
            selector->limit = bytes - 1;
            const WORD handle = Area().selectors.add(std::move(selector));
            if (!handle)
                return 0;
            Area().blocks[start] = size;
            std::memset(LowMemory(start, size), 0, size);
            return MAKELONG(handle, static_cast<WORD>(start >> 4));
        },
        [] { return DWORD{0}; });
}

UINT GlobalDosFree(UINT selector)
{
    return edge::Guarded(
        [&]() -> UINT {
            const Selector* s = Area().selectors.find(static_cast<WORD>(selector));
            if (!s)
                return selector;
            Area().blocks.erase(s->base);
            Area().selectors.remove(static_cast<WORD>(selector));
            return 0;
        },
        [selector] { return selector; });
}

void* DosSelectorToPointer(WORD selector, WORD offset)
{
    const Selector* s = Area().selectors.find(selector);
    if (!s || offset > s->limit)
        return nullptr;
    return LowMemory(s->base + offset, 1);
}

void* DosSegmentToPointer(WORD segment, WORD offset)
{
    const DWORD linear = (DWORD(segment) << 4) + offset;
    // Conventional memory is addressable only inside a live block; the rest of the megabyte freely.
    if (linear >= kConventionalStart && linear < kConventionalEnd) {
        const auto& blocks = Area().blocks;
        auto it = blocks.upper_bound(linear);
        if (it == blocks.begin())
            return nullptr;
        --it;
        if (linear >= it->first + it->second)
            return nullptr;
    }
    return LowMemory(linear, 1);
}

void* DosRealModePointer(DWORD segmentOffset)
{
    return DosSegmentToPointer(HIWORD(segmentOffset), LOWORD(segmentOffset));
}
