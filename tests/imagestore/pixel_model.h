// A per-pixel model of the buffer formats of rectangle transfer, written pixel by pixel from the format table:
// what one buffer field reads as from a stored pixel, and what a stored pixel becomes when a field is written.
#pragma once

#include "qivmms.h"

#include <cstddef>
#include <vector>

namespace mmstest {

struct Kind {
    int bits;
    bool gray;
};

inline int StoreBitsOf(int bits)
{
    return bits == 1 ? 1 : bits <= 8 ? 8 : 24;
}

// Bits of one buffer field, and fields a pixel.
inline int FieldBits(Kind k, WORD format)
{
    if (k.bits == 1)
        return format == MMS_FMT_STORED || format == MMS_FMT_PACKED ? 1 : 8;
    if ((k.bits == 2 || k.bits == 4) && format == MMS_FMT_PACKED)
        return 4;
    if (k.bits >= 12 && k.bits <= 18 && format == MMS_FMT_PACKED)
        return k.bits / 3;
    return 8;
}
inline int FieldsPerPixel(Kind k)
{
    return k.bits > 8 ? 3 : 1;
}

inline unsigned GetBits(const BYTE* bytes, std::size_t pos, int n)
{
    unsigned v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 1) | ((bytes[(pos + i) / 8] >> (7 - (pos + i) % 8)) & 1);
    return v;
}
inline void PutBits(BYTE* bytes, std::size_t pos, int n, unsigned v)
{
    for (int i = 0; i < n; ++i) {
        const std::size_t p = pos + i;
        const BYTE mask = static_cast<BYTE>(0x80 >> (p % 8));
        bytes[p / 8] = ((v >> (n - 1 - i)) & 1) ? bytes[p / 8] | mask : bytes[p / 8] & ~mask;
    }
}

// The stored value of channel c of pixel x of a stored line (a bit, a byte, or one of R, G, B).
inline unsigned StoredValue(Kind k, const BYTE* line, int x, int c)
{
    const int store = StoreBitsOf(k.bits);
    if (store == 1)
        return GetBits(line, x, 1);
    return store == 8 ? line[x] : line[3 * x + c];
}
inline void SetStored(Kind k, BYTE* line, int x, int c, unsigned v)
{
    const int store = StoreBitsOf(k.bits);
    if (store == 1)
        PutBits(line, x, 1, v);
    else if (store == 8)
        line[x] = static_cast<BYTE>(v);
    else
        line[3 * x + c] = static_cast<BYTE>(v);
}

// What a read gives for channel c of the pixel at rectangle column i (left pixels are the even ones).
inline unsigned ReadField(Kind k, WORD format, unsigned s, int i)
{
    const unsigned top = k.bits > 8 ? (1u << (k.bits / 3)) - 1 : 15;
    switch (k.bits) {
    case 1: return format == MMS_FMT_BYTE ? (s ? 255 : 0) : s;
    case 2:
    case 4:
        if (format == MMS_FMT_PACKED)
            return k.gray ? (i % 2 == 0 ? s >> 4 : s & 15) : s & 15;
        if (format == MMS_FMT_BYTE)
            return k.gray ? s : (s & 15) * 17;
        if (format == MMS_FMT_NOMINAL)
            return k.gray ? s & 15 : s;
        return s;
    case 8:
    case 24: return s;
    default: return format == MMS_FMT_PACKED || format == MMS_FMT_NOMINAL ? s * top / 255 : s;
    }
}

// The stored value after writing v into channel c.
inline unsigned WriteField(Kind k, WORD format, unsigned v)
{
    const unsigned top = k.bits > 8 ? (1u << (k.bits / 3)) - 1 : 15;
    switch (k.bits) {
    case 1: return format == MMS_FMT_STORED || format == MMS_FMT_PACKED ? v : v != 0;
    case 2:
    case 4:
        if (format == MMS_FMT_PACKED)
            return k.gray ? v * 17 : v;
        if (format == MMS_FMT_BYTE)
            return k.gray ? v : v & 15;
        if (format == MMS_FMT_NOMINAL)
            return k.gray ? (v & 15) * 17 : v;
        return v;
    case 8:
    case 24: return v;
    default: return format == MMS_FMT_PACKED || format == MMS_FMT_NOMINAL ? (v > top ? top : v) * 255 / top : v;
    }
}

inline std::size_t RowBytes(Kind k, WORD format, int width)
{
    return (std::size_t(width) * FieldsPerPixel(k) * FieldBits(k, format) + 7) / 8;
}

} // namespace mmstest
