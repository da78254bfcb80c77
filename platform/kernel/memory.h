// The kernel's own use of the global heap.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <cstdint>

namespace win::kernel {

unsigned CountGlobalBlocks();
// A new moveable block holding a copy of `data`; null when memory is short.
HGLOBAL GlobalFromBytes(const void* data, std::size_t size);

} // namespace win::kernel
