/*
 * Builds capability containers in global memory and reads single items or headers back out of
 * them. The builders all end in Install, which lays the header and its items out in one block and
 * hands the handle to the capability. The readers lock that block through Locked and compare its
 * real size with what the header claims before they copy anything. AltDCItemSize ties both sides
 * together: it sizes the item list when building, and its 0 for an unknown type makes the item
 * readers refuse.
 */
#include "containers.h"

#include <cmath>
#include <cstring>

namespace k3500t {

TW_UINT16 AltDCItemSize(TW_UINT16 itemType)
{
    switch (itemType) {
    case TWTY_INT8:
    case TWTY_UINT8: return 1;
    case TWTY_INT16:
    case TWTY_UINT16:
    case TWTY_BOOL: return 2;
    case TWTY_INT32:
    case TWTY_UINT32:
    case TWTY_FIX32: return 4;
    case TWTY_FRAME: return 16;
    case TWTY_STR32: return 34;
    case TWTY_STR64: return 66;
    case TWTY_STR128: return 130;
    case TWTY_STR255: return 256;
    default: return 0;
    }
}

// Splits a value into whole part and 65536ths: 8.5 becomes Whole 8 and Frac 32768.
TW_FIX32 SetFix32(float value)
{
    const float whole = std::trunc(value);
    const auto frac = static_cast<TW_UINT16>(static_cast<int32_t>((value - whole) * 65536.0f));
    return {static_cast<TW_INT16>(whole), frac};
}

TW_UINT32 SetFix32_2(float value)
{
    // The whole part lands in the low word and the fraction in the high word, so 8.5 gives
    // 0x80000008.
    return Fix32Bits(SetFix32(value));
}

TW_INT32 Fix32ToInt(TW_FIX32 value)
{
    // The cast drops the remainder instead of rounding: 8.5 gives 8500, but 0.1 is stored as Frac
    // 6553 and gives 99.
    return static_cast<TW_INT32>((value.Whole + value.Frac * (1.0 / 65536.0)) * 1000.0);
}

namespace {

// Allocates a container of `bytes`, copies `data` into it and hands it to the capability.
bool Install(TW_CAPABILITY& cap, TW_UINT16 conType, const void* head, size_t headSize, const void* items,
             size_t itemBytes)
{
    // Cleared first so that both early returns leave a null handle. That is the only sign of
    // failure, since the result is true either way.
    cap.hContainer = HGLOBAL{};
    HGLOBAL mem = GlobalAlloc(GHND, DWORD(headSize + itemBytes));
    if (!mem)
        return true;
    auto* p = static_cast<uint8_t*>(GlobalLock(mem));
    if (!p) {
        // The capability does not hold the handle yet, so nobody else could free this block.
        GlobalFree(mem);
        return true;
    }
    std::memcpy(p, head, headSize);
    // One values and ranges pass a null item pointer, which memcpy must not be given even for zero
    // bytes.
    if (itemBytes)
        std::memcpy(p + headSize, items, itemBytes);
    GlobalUnlock(mem);
    cap.hContainer = mem;
    cap.ConType = conType;
    return true;
}

// The locked bytes of a container with their size; unlocks on leaving.
class Locked {
public:
    explicit Locked(HGLOBAL mem) : mem_(mem)
    {
        if (mem_) {
            // GlobalSize may report more than was requested, so the readers' checks bound accesses
            // to the block, not to the list as built.
            size_ = GlobalSize(mem_);
            data_ = static_cast<const uint8_t*>(GlobalLock(mem_));
        }
    }
    ~Locked()
    {
        // Only a lock that succeeded is undone, which keeps the block's lock count balanced.
        if (data_)
            GlobalUnlock(mem_);
    }
    // A copy would unlock the same block a second time.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    const uint8_t* data() const { return data_; }
    // Reporting 0 after a failed lock lets one size test in the readers cover a null handle, a
    // failed lock and a short block.
    size_t size() const { return data_ ? size_ : 0; }

private:
    HGLOBAL mem_;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

// Checks the size before writing, so a refusal leaves `out` untouched. A smaller item fills only
// the first bytes: a one-byte item read into a 32-bit variable keeps the other three, so callers
// should initialise it.
bool CopyItem(const uint8_t* item, TW_UINT16 itemType, void* out, size_t outSize)
{
    const size_t n = AltDCItemSize(itemType);
    if (n == 0 || n > outSize)
        return false;
    std::memcpy(out, item, n);
    return true;
}

bool ListedItem(const TW_CAPABILITY& cap, TW_UINT16 conType, void* out, size_t outSize, bool current, TW_UINT32 index)
{
    if (cap.ConType != conType)
        return false;
    Locked c(cap.hContainer);
    const size_t head = conType == TWON_ENUMERATION ? sizeof(TW_ENUMERATION) : sizeof(TW_ARRAY);
    if (c.size() < head)
        return false;
    // An array header is shorter than an enumeration's. Copying it over a zeroed enumeration fills
    // the leading fields the two share and leaves CurrentIndex at 0.
    TW_ENUMERATION e{};
    std::memcpy(&e, c.data(), head);
    if (current)
        index = e.CurrentIndex;
    const size_t itemSize = AltDCItemSize(e.ItemType);
    // The item count comes from the container itself, so the item's end is also checked against
    // the block: index 2 of a 16-bit type needs six bytes after the header.
    if (itemSize == 0 || index >= e.NumItems || head + (size_t(index) + 1) * itemSize > c.size())
        return false;
    return CopyItem(c.data() + head + size_t(index) * itemSize, e.ItemType, out, outSize);
}

} // namespace

bool BuildUpOneValue(TW_CAPABILITY& cap, TW_UINT16 itemType, TW_UINT32 item)
{
    const TW_ONEVALUE v{itemType, item};
    return Install(cap, TWON_ONEVALUE, &v, sizeof v, nullptr, 0);
}

bool BuildUpRangeType(TW_CAPABILITY& cap, TW_UINT16 itemType, TW_UINT32 min, TW_UINT32 max, TW_UINT32 step,
                      TW_UINT32 def, TW_UINT32 cur)
{
    const TW_RANGE r{itemType, min, max, step, def, cur};
    return Install(cap, TWON_RANGE, &r, sizeof r, nullptr, 0);
}

bool BuildUpEnumerationType(TW_CAPABILITY& cap, const TW_ENUMERATION& header, const void* list)
{
    // The list must really hold NumItems items of ItemType, because that product decides how many
    // bytes are read from it.
    return Install(cap, TWON_ENUMERATION, &header, sizeof header, list,
                   size_t(header.NumItems) * AltDCItemSize(header.ItemType));
}

bool BuildUpArrayType(TW_CAPABILITY& cap, const TW_ARRAY& header, const void* list)
{
    return Install(cap, TWON_ARRAY, &header, sizeof header, list,
                   size_t(header.NumItems) * AltDCItemSize(header.ItemType));
}

bool ExtractOneValue(const TW_CAPABILITY& cap, void* out, size_t outSize)
{
    if (cap.ConType != TWON_ONEVALUE)
        return false;
    Locked c(cap.hContainer);
    if (c.size() < sizeof(TW_ONEVALUE))
        return false;
    TW_ONEVALUE v;
    std::memcpy(&v, c.data(), sizeof v);
    // Larger types cannot fit the 32-bit Item field and are refused here; size 0 passes this test
    // but is rejected by CopyItem.
    return AltDCItemSize(v.ItemType) <= 4 && CopyItem(c.data() + offsetof(TW_ONEVALUE, Item), v.ItemType, out, outSize);
}

bool ExtractEnumerationValue(const TW_CAPABILITY& cap, void* out, size_t outSize, TW_UINT32 index)
{
    return ListedItem(cap, TWON_ENUMERATION, out, outSize, false, index);
}

bool ExtractDefEnum(const TW_CAPABILITY& cap, void* out, size_t outSize)
{
    return ListedItem(cap, TWON_ENUMERATION, out, outSize, true, 0);
}

bool ReadContainerInfo(const TW_CAPABILITY& cap, ContainerInfo& info)
{
    Locked c(cap.hContainer);
    // Unlike the extractors, this overwrites its output even on failure: conType is then set and
    // the other fields are zero.
    info = {};
    info.conType = cap.ConType;
    switch (cap.ConType) {
    case TWON_ONEVALUE:
    case TWON_RANGE: {
        const size_t need = cap.ConType == TWON_ONEVALUE ? sizeof(TW_ONEVALUE) : sizeof(TW_RANGE);
        if (c.size() < need)
            return false;
        std::memcpy(&info.itemType, c.data(), 2);
        info.numItems = 1;
        return true;
    }
    case TWON_ENUMERATION:
    case TWON_ARRAY: {
        const size_t head = cap.ConType == TWON_ENUMERATION ? sizeof(TW_ENUMERATION) : sizeof(TW_ARRAY);
        if (c.size() < head)
            return false;
        TW_ENUMERATION e{};
        std::memcpy(&e, c.data(), head);
        const size_t itemSize = AltDCItemSize(e.ItemType);
        // Dividing the available bytes avoids a product that could wrap in 32 bits, such as
        // 0x80000000 items of two bytes. The zero test must come first to protect the division.
        if (itemSize == 0 || (c.size() - head) / itemSize < e.NumItems)
            return false;
        info.itemType = e.ItemType;
        info.numItems = e.NumItems;
        info.currentIndex = e.CurrentIndex;
        return true;
    }
    default: return false;
    }
}

} // namespace k3500t
