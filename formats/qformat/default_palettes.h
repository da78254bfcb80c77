// The suite's default colour tables, one per image kind, for files that carry none and for new images.
#pragma once

#include "../common/raster.h"

namespace formats {

// Fills `out` with the table of an image kind and returns its number of entries (2, 4, 16 or 256). Kinds that have
// no table of their own (indexed 256, true colour, anything else) give the 256-colour table.
int DefaultPalette(int kind, ColorTable& out);

// The gray ramp of n levels: entry i is i * 255 / (n - 1).
void GrayRamp(int levels, ColorTable& out);

} // namespace formats
