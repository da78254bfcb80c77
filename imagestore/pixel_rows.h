// Row conversions of rectangle transfer: between the stored bytes of one image line's span and one row of a
// caller's buffer in one of the four buffer formats. Pure functions on bytes, so that they can be checked
// against a per-pixel model without any block store.
#pragma once

#include <win/types.h>

#include <array>
#include <cstddef>

namespace mms {

// What decides a row's conversion: the image's nominal depth (2 is handled as 4), its gray flag and the format.
struct RowShape {
    int nominal = 8;   // 1, 4, 8, 12, 15, 16, 18 or 24
    int storeBits = 8; // 1, 8 or 24
    bool gray = false;
    WORD format = 0; // MMS_FMT_*
};

// Stored depth of a nominal depth: 1, 8 or 24, or 0 for a depth that images do not have.
int StoreBitsOf(int bitsPixel);

// The shape of an image of nominal depth bitsPixel, or false for a depth or format that is not supported. For
// 8- and 24-bit images every format value is the stored form.
bool MakeRowShape(int bitsPixel, bool gray, WORD format, RowShape& shape);

// Bits of one channel at the nominal depth (1; 4 for 2- and 4-bit images; bitsPixel / 3 for 12 to 18; 8).
int ChannelBits(int nominal);

// Bytes of one buffer row of width pixels, before rounding.
std::size_t BufferRowBytes(const RowShape& shape, int width);

// First byte and byte count of the stored span that holds pixels [left, left + width) of a line.
std::size_t StoredSpanOffset(int storeBits, int left);
std::size_t StoredSpanBytes(int storeBits, int left, int width);

// True when the buffer row is the stored span byte for byte (no conversion, no partial bytes).
bool IsPlainCopy(const RowShape& shape);

// The two scaling tables of a transfer: nominal value to the 8-bit scale, and back.
struct ScaleTables {
    std::array<BYTE, 256> toEight{};   // v x 255 / (2^n - 1) for v up to 2^n - 1, then the top value
    std::array<BYTE, 256> toNominal{}; // v x (2^n - 1) / 255
};
ScaleTables MakeScaleTables(int channelBits);

// Converts the stored span (bit position bitOffset of its first byte for 1-bit storage) of width pixels into
// one buffer row of BufferRowBytes(shape, width) bytes. out must have room for outBytes bytes; bit-packed rows
// are cleared over outBytes first so that padding bits are 0.
void ReadRow(const RowShape& shape, const ScaleTables& scale, const BYTE* span, int bitOffset, int width, BYTE* out,
             std::size_t outBytes);

// Changes the width pixels of the stored span from one buffer row; bits of partly covered bytes outside the
// pixels keep their values.
void WriteRow(const RowShape& shape, const ScaleTables& scale, BYTE* span, int bitOffset, int width, const BYTE* in);

} // namespace mms
