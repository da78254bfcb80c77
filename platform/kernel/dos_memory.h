// The first megabyte as real-mode code sees it: blocks of GlobalDosAlloc in conventional memory, and the
// monochrome text screen at B000:0000. A block's selector addresses it by base and limit.
#pragma once

#include <win/types.h>

#include <cstddef>

namespace win::kernel {

// The address of physical byte `linear` of the first megabyte when `bytes` from there lie inside it.
BYTE* LowMemory(DWORD linear, std::size_t bytes);

} // namespace win::kernel
