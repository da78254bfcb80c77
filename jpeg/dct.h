// The integer 8 x 8 transforms and the quantisers. Every multiplication by a cosine is two table look-ups, and
// all intermediate values are 16-bit two's complement, so results are the same on every machine.
#pragma once

#include <win/types.h>

#include <array>
#include <cstdint>

namespace jpeg {

using Block = std::array<std::int16_t, 64>;

// In place: 64 level-shifted samples in natural order become 64 coefficients in natural order.
void ForwardDct(Block& block);
// In place: 64 dequantised coefficients in natural order become 64 level-shifted samples (not clamped).
void InverseDct(Block& block);

// The one sample value that the inverse transform gives every position of a block whose only coefficient is
// its DC (level-shifted, not clamped).
std::int16_t InverseDcOnly(std::int16_t dc);

// A quantisation table prepared for division by multiplication: (n x recip) >> 24 is n / q exactly for every
// n below 2^15 + 2^7, which covers every rounded coefficient.
struct Quantizer {
    explicit Quantizer(const std::array<BYTE, 64>& zigzagTable);
    std::array<std::uint16_t, 64> half{};
    std::array<std::uint32_t, 64> recip{};
};

// Quantises a natural-order block with a zigzag-order table; coefficient k goes to zigzag position zz(k).
void QuantizeToZigzag(const std::array<BYTE, 64>& zigzagTable, const Block& natural, Block& zigzagOut);
void QuantizeToZigzag(const Quantizer& table, const Block& natural, Block& zigzagOut);
// Quantises a block with a table of the same order, in place.
void QuantizeBlock(Block& block, const std::array<BYTE, 64>& table);
// Multiplies each value by the table entry of the same index, in place, in 16 bits.
void DequantizeBlock(Block& block, const std::array<BYTE, 64>& table);

// Rounds half away from zero; exposed for the tests of the quantisers.
std::int16_t Quantize(int value, int q);

// The constant multiplication of the transforms, exposed for its tests. `c` is 0..6: c1, s1, c3, s3, c8, s8, c4.
std::int16_t MultiplyConstant(int c, std::int16_t x);
std::int16_t HighTable(int c, int k); // k = -128..127
std::int16_t LowTable(int c, int j);  // j = 0..255

} // namespace jpeg
