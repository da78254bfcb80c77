// Building and reading the capability containers that the source exchanges with applications, in movable global
// memory.
#pragma once

#include <twain.h>

namespace k3500t {

// The size of one item of a type; 0 for an unknown type.
TW_UINT16 AltDCItemSize(TW_UINT16 itemType);

TW_FIX32 SetFix32(float value);
TW_UINT32 SetFix32_2(float value);
inline TW_UINT32 Fix32Bits(TW_FIX32 f)
{
    return TW_UINT32(f.Whole & 0xffff) | TW_UINT32(f.Frac) << 16;
}
inline TW_FIX32 Fix32FromBits(TW_UINT32 bits)
{
    return {TW_INT16(bits & 0xffff), TW_UINT16(bits >> 16)};
}
// An integer in the whole part, negative values included.
inline TW_UINT32 IntFix32(int whole)
{
    return Fix32Bits({TW_INT16(whole), 0});
}
// Inches to thousandths of an inch, truncated.
TW_INT32 Fix32ToInt(TW_FIX32 value);

// Each builder allocates a movable block, stores its handle in hContainer and sets ConType. When the block cannot be
// allocated hContainer is null and ConType stays; the answer is still TRUE (the caller answers success anyway).
bool BuildUpOneValue(TW_CAPABILITY& cap, TW_UINT16 itemType, TW_UINT32 item);
bool BuildUpRangeType(TW_CAPABILITY& cap, TW_UINT16 itemType, TW_UINT32 min, TW_UINT32 max, TW_UINT32 step,
                      TW_UINT32 def, TW_UINT32 cur);
bool BuildUpEnumerationType(TW_CAPABILITY& cap, const TW_ENUMERATION& header, const void* list);
bool BuildUpArrayType(TW_CAPABILITY& cap, const TW_ARRAY& header, const void* list);

// Readers. `out` receives the item's bytes (1, 2 or 4; a frame 16); a TWTY_FIX32's whole part is then the first
// 16-bit word. They answer false, leaving `out` as it was, when the container is missing, of another kind, too small
// for what its header says, or the index lies outside the item list.
bool ExtractOneValue(const TW_CAPABILITY& cap, void* out, size_t outSize);
bool ExtractEnumerationValue(const TW_CAPABILITY& cap, void* out, size_t outSize, TW_UINT32 index);
bool ExtractDefEnum(const TW_CAPABILITY& cap, void* out, size_t outSize); // the item at CurrentIndex

// A container's header, read and checked: its kind, item type and item count (1 for a one value and a range).
struct ContainerInfo {
    TW_UINT16 conType = 0;
    TW_UINT16 itemType = 0;
    TW_UINT32 numItems = 0;
    TW_UINT32 currentIndex = 0;
};
bool ReadContainerInfo(const TW_CAPABILITY& cap, ContainerInfo& info);

} // namespace k3500t
