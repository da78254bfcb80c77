// Row conversions of rectangle transfer between stored lines and the buffer formats.
#include "pixel_rows.h"

#include "qivmms.h"

#include <algorithm>
#include <cstring>

namespace mms {

namespace {

// Depths whose pixels are stored as three bytes but whose channels have fewer than 8 significant
// bits, so they need the scaling tables.
bool IsChannelDepth(int nominal)
{
    return nominal == 12 || nominal == 15 || nominal == 16 || nominal == 18;
}

// Bits count from the most significant end: bit 10 is in byte 1 under mask 0x20. SetBit, GetField
// and PutField share this order.
bool GetBit(const BYTE* bytes, std::size_t bit)
{
    return (bytes[bit >> 3] >> (7 - (bit & 7))) & 1;
}

void SetBit(BYTE* bytes, std::size_t bit, bool on)
{
    const BYTE mask = static_cast<BYTE>(0x80 >> (bit & 7));
    if (on)
        bytes[bit >> 3] |= mask;
    else
        bytes[bit >> 3] &= static_cast<BYTE>(~mask);
}

// Reads an n-bit field, most significant bit first, at bit position pos of a bit stream.
unsigned GetField(const BYTE* bytes, std::size_t pos, int n)
{
    unsigned v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 1) | (GetBit(bytes, pos + i) ? 1u : 0u);
    return v;
}

// Inverse of GetField. Bits of v above the lowest n are dropped, and neighbouring fields keep
// their bits because SetBit changes one bit at a time.
void PutField(BYTE* bytes, std::size_t pos, int n, unsigned v)
{
    for (int i = 0; i < n; ++i)
        SetBit(bytes, pos + i, (v >> (n - 1 - i)) & 1);
}

} // namespace

// The division drops a remainder: 16 gives 5 bits a channel, just as 15 does, while 12 gives 4 and
// 18 gives 6.
int ChannelBits(int nominal)
{
    if (nominal == 1)
        return 1;
    if (nominal == 2 || nominal == 4)
        return 4;
    if (IsChannelDepth(nominal))
        return nominal / 3;
    return 8;
}

// Depths 2 and 4 occupy a whole byte per pixel and 12 to 18 occupy three, so only 1-bit lines have
// pixels that share a byte.
int StoreBitsOf(int bitsPixel)
{
    switch (bitsPixel) {
    case 1: return 1;
    case 2:
    case 4:
    case 8: return 8;
    case 12:
    case 15:
    case 16:
    case 18:
    case 24: return 24;
    default: return 0;
    }
}

// Leaves shape untouched when it returns false. The other functions switch on shape.nominal and
// rely on the values set here, such as 4 for a 2-bit image.
bool MakeRowShape(int bitsPixel, bool gray, WORD format, RowShape& shape)
{
    const int store = StoreBitsOf(bitsPixel);
    if (store == 0)
        return false;
    // Rows of 8- and 24-bit images are alike in every format, so any format value copies the stored form.
    const bool alike = bitsPixel == 8 || bitsPixel == 24;
    if (!alike && format != MMS_FMT_STORED && format != MMS_FMT_PACKED && format != MMS_FMT_BYTE &&
        format != MMS_FMT_NOMINAL)
        return false;
    shape.nominal = bitsPixel == 2 ? 4 : bitsPixel;
    shape.storeBits = store;
    shape.gray = gray;
    shape.format = alike ? MMS_FMT_STORED : format;
    return true;
}

// Only packed rows, and stored 1-bit rows, round up to whole bytes. Three packed 12-bit pixels
// take 36 bits, hence 5 bytes; in the other formats they take 9.
std::size_t BufferRowBytes(const RowShape& shape, int width)
{
    const std::size_t w = static_cast<std::size_t>(width);
    switch (shape.nominal) {
    case 1: return shape.format == MMS_FMT_STORED || shape.format == MMS_FMT_PACKED ? (w + 7) / 8 : w;
    case 4: return shape.format == MMS_FMT_PACKED ? (w + 1) / 2 : w;
    case 8: return w;
    case 24: return 3 * w;
    default: // 12 to 18 bits
        return shape.format == MMS_FMT_PACKED ? (3 * static_cast<std::size_t>(ChannelBits(shape.nominal)) * w + 7) / 8
                                              : 3 * w;
    }
}

std::size_t StoredSpanOffset(int storeBits, int left)
{
    const std::size_t l = static_cast<std::size_t>(left);
    return storeBits == 1 ? l / 8 : storeBits == 8 ? l : 3 * l;
}

// For 1-bit storage the span runs from the byte of the first pixel to the byte of the last. With
// left 6 and width 4 it covers bits 6 to 9, and (6 + 4 + 7) / 8 - 0 gives 2 bytes.
std::size_t StoredSpanBytes(int storeBits, int left, int width)
{
    const std::size_t l = static_cast<std::size_t>(left), w = static_cast<std::size_t>(width);
    if (storeBits == 1)
        return (l + w + 7) / 8 - l / 8;
    return storeBits == 8 ? w : 3 * w;
}

bool IsPlainCopy(const RowShape& shape)
{
    switch (shape.nominal) {
    case 1: return false; // partial bytes at both ends
    case 4:
        // A stored gray byte repeats its level in both nibbles, which already is the 8-bit value;
        // a stored colour byte is the bare index, which already is the nominal value.
        return shape.format == MMS_FMT_STORED ||
               (shape.gray ? shape.format == MMS_FMT_BYTE : shape.format == MMS_FMT_NOMINAL);
    case 8:
    case 24: return true;
    default: return shape.format == MMS_FMT_STORED || shape.format == MMS_FMT_BYTE;
    }
}

// channelBits must be at least 1, because top is a divisor. With 4 bits top is 15, so toEight[9]
// is 153 and toNominal[153] is 9; with 8 bits both tables map each value to itself.
ScaleTables MakeScaleTables(int channelBits)
{
    ScaleTables t;
    const unsigned top = (1u << channelBits) - 1;
    for (unsigned v = 0; v < 256; ++v) {
        // Values above the nominal range do not occur in a well-formed buffer; they take the top value.
        t.toEight[v] = static_cast<BYTE>(std::min(v, top) * 255 / top);
        t.toNominal[v] = static_cast<BYTE>(v * top / 255);
    }
    return t;
}

void ReadRow(const RowShape& shape, const ScaleTables& scale, const BYTE* span, int bitOffset, int width, BYTE* out,
             std::size_t outBytes)
{
    const std::size_t w = static_cast<std::size_t>(width);
    switch (shape.nominal) {
    case 1:
        if (shape.format == MMS_FMT_STORED || shape.format == MMS_FMT_PACKED) {
            // The loop only sets bits, so the row must be zero first. Pixel 0 moves from bitOffset
            // to the top bit of the first output byte.
            std::memset(out, 0, outBytes);
            for (std::size_t i = 0; i < w; ++i)
                if (GetBit(span, bitOffset + i))
                    out[i >> 3] |= static_cast<BYTE>(0x80 >> (i & 7));
        } else {
            const BYTE on = shape.format == MMS_FMT_BYTE ? 255 : 1;
            for (std::size_t i = 0; i < w; ++i)
                out[i] = GetBit(span, bitOffset + i) ? on : 0;
        }
        return;
    case 4:
        if (shape.format == MMS_FMT_PACKED) {
            std::memset(out, 0, outBytes);
            for (std::size_t i = 0; i < w; ++i) {
                const bool left = (i & 1) == 0;
                // Even pixels go to the high nibble. A gray pixel can be taken from either half of
                // its byte, but a colour index sits only in the low one.
                const BYTE v = shape.gray ? static_cast<BYTE>(left ? span[i] >> 4 : span[i] & 0x0F)
                                          : static_cast<BYTE>(span[i] & 0x0F);
                out[i >> 1] |= static_cast<BYTE>(left ? v << 4 : v);
            }
        } else if (shape.format == MMS_FMT_BYTE && !shape.gray) {
            // Multiplying by 17 repeats the nibble, spreading 0 to 15 over 0 to 255: index 10
            // becomes 170. WriteRow gets the index back from the low nibble.
            for (std::size_t i = 0; i < w; ++i)
                out[i] = static_cast<BYTE>((span[i] & 0x0F) * 17);
        } else if (shape.format == MMS_FMT_NOMINAL && shape.gray) {
            for (std::size_t i = 0; i < w; ++i)
                out[i] = static_cast<BYTE>(span[i] & 0x0F);
        } else {
            std::memcpy(out, span, w);
        }
        return;
    case 8: std::memcpy(out, span, w); return;
    case 24: std::memcpy(out, span, 3 * w); return;
    default: break;
    }
    // 12 to 18 bits: stored channels are on the 8-bit scale.
    if (shape.format == MMS_FMT_PACKED) {
        // Channels follow one another with no gap between pixels: at 5 bits, the second pixel's
        // first channel starts at bit 15. Only the end of the row is padded.
        const int n = ChannelBits(shape.nominal);
        std::memset(out, 0, outBytes);
        for (std::size_t c = 0; c < 3 * w; ++c)
            PutField(out, c * n, n, scale.toNominal[span[c]]);
    } else if (shape.format == MMS_FMT_NOMINAL) {
        for (std::size_t c = 0; c < 3 * w; ++c)
            out[c] = scale.toNominal[span[c]];
    } else {
        std::memcpy(out, span, 3 * w);
    }
}

void WriteRow(const RowShape& shape, const ScaleTables& scale, BYTE* span, int bitOffset, int width, const BYTE* in)
{
    const std::size_t w = static_cast<std::size_t>(width);
    switch (shape.nominal) {
    case 1:
        // In the byte formats any nonzero value sets the pixel, so both 1 and 255 are accepted.
        // SetBit leaves the span's other bits alone, which is why the caller must fill the span
        // from the store first.
        for (std::size_t i = 0; i < w; ++i) {
            const bool on =
                shape.format == MMS_FMT_STORED || shape.format == MMS_FMT_PACKED ? GetBit(in, i) : in[i] != 0;
            SetBit(span, bitOffset + i, on);
        }
        return;
    case 4:
        if (shape.format == MMS_FMT_PACKED) {
            for (std::size_t i = 0; i < w; ++i) {
                const BYTE v = static_cast<BYTE>((i & 1) == 0 ? in[i >> 1] >> 4 : in[i >> 1] & 0x0F);
                // Gray levels go back to the doubled nibble form, 10 becoming 170, while a colour
                // index is stored as it is.
                span[i] = shape.gray ? static_cast<BYTE>(v * 17) : v;
            }
        } else if (shape.format == MMS_FMT_BYTE && !shape.gray) {
            for (std::size_t i = 0; i < w; ++i)
                span[i] = static_cast<BYTE>(in[i] & 0x0F);
        } else if (shape.format == MMS_FMT_NOMINAL && shape.gray) {
            for (std::size_t i = 0; i < w; ++i)
                span[i] = static_cast<BYTE>((in[i] & 0x0F) * 17);
        } else {
            std::memcpy(span, in, w);
        }
        return;
    case 8: std::memcpy(span, in, w); return;
    case 24: std::memcpy(span, in, 3 * w); return;
    default: break;
    }
    if (shape.format == MMS_FMT_PACKED) {
        const int n = ChannelBits(shape.nominal);
        // GetField returns less than 2^n, so the lookup stays in the exact part of the table. The
        // nominal branch below passes whole bytes, and larger ones come out as 255.
        for (std::size_t c = 0; c < 3 * w; ++c)
            span[c] = scale.toEight[GetField(in, c * n, n)];
    } else if (shape.format == MMS_FMT_NOMINAL) {
        for (std::size_t c = 0; c < 3 * w; ++c)
            span[c] = scale.toEight[in[c]];
    } else {
        std::memcpy(span, in, 3 * w);
    }
}

} // namespace mms
