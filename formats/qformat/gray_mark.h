// Gray detection after a load: a 2-, 4- or 8-bit image whose colour table is a non-decreasing gray ramp becomes a
// gray image without changing how it looks.
#pragma once

#include <array>
#include <optional>

#include "../common/raster.h"

namespace formats {

// The stored byte each index becomes when the image is marked gray (its level), or nothing when the image is not to
// be marked: not 2, 4 or 8 bits, already gray, a table that is no ramp, or 2- and 4-bit levels that a gray image of
// that depth cannot keep (they must be multiples of 17).
std::optional<std::array<BYTE, 256>> GrayMarkPlan(const ImageShape& shape);

// Marks an image of the image memory manager as the plan says, rewriting its pixels through the old table.
void MarkGrayPalette(MHANDLE image);

} // namespace formats
