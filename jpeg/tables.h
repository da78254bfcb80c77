// Fixed tables of the codec: the zigzag order, the standard quantisation and Huffman tables, the Huffman
// tables of the progressive process, the default band table and the level tables.
#pragma once

#include <win/types.h>

#include <array>
#include <span>

namespace jpeg {

// kNatural[i] is the natural (row-major) index of zigzag position i; kZigzag[k] the zigzag position of k.
extern const std::array<BYTE, 64> kNatural;
extern const std::array<BYTE, 64> kZigzag;

// Standard luminance and chrominance quantisation tables, natural order.
extern const std::array<BYTE, 64> kLumaQuant;
extern const std::array<BYTE, 64> kChromaQuant;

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

// Row `level` (1..100) of the level table: 64 luminance then 64 chrominance values in zigzag order.
std::array<BYTE, 128> LevelTableRow(int level);

} // namespace jpeg
