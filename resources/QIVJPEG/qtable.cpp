// The level table QTABLE "QTAB": 100 rows of 128 bytes, row L-1 for level L, each the standard luminance and
// chrominance tables in zigzag order scaled by the level's multiplier and kept within 2..255.
#include <windows.h>

#include "tables.h"

namespace {

constexpr std::array<BYTE, 12800> kQTable = [] {
    std::array<BYTE, 12800> t{};
    for (int level = 1; level <= 100; ++level) {
        const auto row = jpeg::LevelTableRow(level);
        for (int i = 0; i < 128; ++i)
            t[(level - 1) * 128 + i] = row[i];
    }
    return t;
}();

} // namespace

PICTORIX_RESOURCES(win::RawData("QTABLE", "QTAB", kQTable));
