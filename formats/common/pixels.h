// Small row helpers shared by the codecs: packing and unpacking of sub-byte pixels, the tones of 2- and 4-bit gray
// images, and the polarity of two-colour images.
#pragma once

#include <algorithm>
#include <span>

#include "raster.h"

namespace formats {

// Bytes of a row of `width` pixels at `bits` bits a pixel, packed without padding.
constexpr std::size_t PackedRowBytes(DWORD width, int bits)
{
    return (static_cast<std::size_t>(width) * bits + 7) / 8;
}

// Clears the bits of a 1-bit row beyond `width` pixels, and every byte beyond them up to the row's end.
inline void ClearTail(std::span<BYTE> row, DWORD width)
{
    const std::size_t used = PackedRowBytes(width, 1);
    if (width % 8 != 0 && used > 0 && used <= row.size())
        row[used - 1] &= static_cast<BYTE>(0xFF00 >> (width % 8));
    if (used < row.size())
        std::fill(row.begin() + static_cast<std::ptrdiff_t>(used), row.end(), BYTE{0});
}

// Copies `width` pixels of three bytes with the first and third byte of each exchanged: red, green, blue as the
// image memory manager stores them to blue, green, red as most files hold them, and back.
inline void SwapRedBlue(const BYTE* in, BYTE* out, DWORD width)
{
    for (std::size_t x = 0; x < width; ++x) {
        out[3 * x] = in[3 * x + 2];
        out[3 * x + 1] = in[3 * x + 1];
        out[3 * x + 2] = in[3 * x];
    }
}

// Unpacks `width` pixels of `bits` (1, 2 or 4) bits, the first in the high bits, into one byte a pixel.
inline void UnpackPixels(const BYTE* in, BYTE* out, DWORD width, int bits)
{
    const int perByte = 8 / bits;
    const BYTE mask = static_cast<BYTE>((1 << bits) - 1);
    for (DWORD x = 0; x < width; ++x) {
        const int shift = 8 - bits * (static_cast<int>(x % perByte) + 1);
        out[x] = static_cast<BYTE>((in[x / perByte] >> shift) & mask);
    }
}

// Packs `width` one-byte pixels into `bits` (1, 2 or 4) bits each, the first in the high bits; unused low bits are 0.
inline void PackPixels(const BYTE* in, BYTE* out, DWORD width, int bits)
{
    const int perByte = 8 / bits;
    const BYTE mask = static_cast<BYTE>((1 << bits) - 1);
    std::fill(out, out + PackedRowBytes(width, bits), BYTE{0});
    for (DWORD x = 0; x < width; ++x) {
        const int shift = 8 - bits * (static_cast<int>(x % perByte) + 1);
        out[x / perByte] |= static_cast<BYTE>((in[x] & mask) << shift);
    }
}

constexpr int Luminance(const ColorEntry& c)
{
    return 299 * c.red + 587 * c.green + 114 * c.blue;
}

// A two-colour image whose colour 0 is the lighter one: formats without a colour table (bit 0 black) must then
// write the bits inverted so that the picture does not come back as a negative.
inline bool LightColorZero(const ImageShape& shape)
{
    return Luminance(shape.colors[0]) > Luminance(shape.colors[1]);
}

// The value a 2- or 4-bit image's stored byte stands for in a file: the index for an indexed image; for a gray
// image (whose stored byte is its level on the 8-bit scale, the nibble repeated) the 4-bit level.
inline BYTE NominalIndex(const ImageShape& shape, BYTE stored)
{
    return shape.Gray() ? stored & 0x0F : stored;
}

// The colour table a 2- or 4-bit image is written with: its own, or for a gray image the 16 true tones.
inline ColorTable NominalColors(const ImageShape& shape)
{
    ColorTable table = shape.colors;
    if (shape.Gray() && (shape.bitsPixel == 2 || shape.bitsPixel == 4)) {
        for (int i = 0; i < 16; ++i) {
            const BYTE v = static_cast<BYTE>(i * 17);
            table[i] = Rgb(v, v, v);
        }
    }
    return table;
}

// Scales an n-bit channel value to the 8-bit scale and back, truncating, as the image memory manager does.
constexpr BYTE ToByteScale(unsigned value, int bits)
{
    // NOLINTNEXTLINE(clang-analyzer-core.DivideZero): bits is 1 to 8; readers refuse other channel depths first.
    return static_cast<BYTE>(value * 255 / ((1u << bits) - 1));
}
constexpr unsigned FromByteScale(BYTE value, int bits)
{
    return value * ((1u << bits) - 1) / 255;
}

} // namespace formats
