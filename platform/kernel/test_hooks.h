// The kernel's side of the fault injection in win/testing.h.
#pragma once

#include <win/types.h>

#include <cstdint>
#include <optional>

namespace win::kernel {

// True when this allocation is the one a test asked to fail (counts the allocation either way).
bool ShouldFailAllocation();
// True when this write is the one a test asked to fail.
bool ShouldFailWrite();
// The heap size a test set, or 0.
std::uint64_t BudgetOverride();
// The free space a test set for `drive` (1 = A:), if any.
std::optional<unsigned long long> FreeSpaceOverride(BYTE drive);
// The drive type a test set for `drive` (1 = A:), if any.
std::optional<UINT> DriveTypeOverride(BYTE drive);

} // namespace win::kernel
