// Fixed tables of the codec: the zigzag order, the standard quantisation and Huffman tables, the Huffman
// tables of the progressive process, the default band table and the level tables.
#pragma once

#include <win/types.h>

#include <array>
#include <span>

namespace jpeg {

constexpr int Clamp2To255(int v)
{
    return v < 2 ? 2 : (v > 255 ? 255 : v);
}

// kNatural[i] is the natural (row-major) index of zigzag position i; kZigzag[k] the zigzag position of k.
inline constexpr std::array<BYTE, 64> kNatural = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63,
};
inline constexpr std::array<BYTE, 64> kZigzag = [] {
    std::array<BYTE, 64> zz{};
    for (int i = 0; i < 64; ++i)
        zz[kNatural[i]] = static_cast<BYTE>(i);
    return zz;
}();

// Standard luminance and chrominance quantisation tables, natural order.
inline constexpr std::array<BYTE, 64> kLumaQuant = {
    16, 11,  10,  16, 24, 40, 51, 61, 12,  12,  14,  19,  26, 58, 60, 55,  14,  13,  16,  24, 40, 57,
    69, 56,  14,  17, 22, 29, 51, 87, 80,  62,  18,  22,  37, 56, 68, 109, 103, 77,  24,  35, 55, 64,
    81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98,  112, 100, 103, 99,
};
inline constexpr std::array<BYTE, 64> kChromaQuant = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
};

// Multipliers in percent of the standard tables, for levels 1..100.
inline constexpr int kLevelPercent[100] = {
    10,  10,  10,  12,  12,  12,  14,  14,  14,  16,  16,  16,  18,  18,  20,  20,  20,  22,  22,  24,
    24,  24,  26,  26,  26,  28,  28,  30,  30,  32,  32,  34,  36,  38,  40,  42,  44,  46,  48,  50,
    52,  54,  56,  58,  60,  64,  66,  68,  70,  74,  76,  78,  80,  84,  86,  88,  92,  94,  96,  100,
    104, 108, 114, 120, 124, 130, 134, 140, 146, 150, 154, 158, 162, 166, 170, 174, 182, 188, 194, 200,
    208, 218, 230, 244, 258, 272, 286, 300, 314, 328, 346, 364, 382, 400, 418, 436, 454, 472, 490, 510,
};

// One Huffman table as it stands in a DHT segment: 16 counts, then the values.
struct HuffmanSpec {
    std::array<BYTE, 16> bits;
    std::span<const BYTE> values;
};

extern const HuffmanSpec kLumaDc;
extern const HuffmanSpec kChromaDc;
extern const HuffmanSpec kLumaAc;
extern const HuffmanSpec kChromaAc;
// The progressive process's AC tables: the standard ones plus the end-of-band run symbols 0x10..0xE0.
extern const HuffmanSpec kProgressiveLumaAc;
extern const HuffmanSpec kProgressiveChromaAc;

// 16 (start, end) bands of zigzag indexes.
using BandTable = std::array<BYTE, 32>;
extern const BandTable kDefaultBands;
// The first and the last zigzag index of band k (0..15).
constexpr BYTE BandStart(const BandTable& bands, int k)
{
    return bands[2 * static_cast<std::size_t>(k)];
}
constexpr BYTE BandEnd(const BandTable& bands, int k)
{
    return bands[2 * static_cast<std::size_t>(k) + 1];
}

// Row `level` (1..100) of the level table: 64 luminance then 64 chrominance values in zigzag order, the
// standard tables scaled by the level's multiplier and kept within 2..255.
constexpr std::array<BYTE, 128> LevelTableRow(int level)
{
    std::array<BYTE, 128> row{};
    const int m = kLevelPercent[level - 1];
    for (int i = 0; i < 64; ++i) {
        const int natural = kNatural[i];
        row[i] = static_cast<BYTE>(Clamp2To255(kLumaQuant[natural] * m / 100));
        row[64 + i] = static_cast<BYTE>(Clamp2To255(kChromaQuant[natural] * m / 100));
    }
    return row;
}

} // namespace jpeg
