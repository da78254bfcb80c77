// The transforms work on one block and a fixed work block, with butterflies whose constant products come from
// a pair of tables each: M(x) = High[x >> 8] + Low[x & 0xFF].
#include "dct.h"

#include "tables.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace jpeg {

namespace {

using i16 = std::int16_t;

// The constants in millionths, in the order c1, s1, c3, s3, c8, s8, c4.
constexpr int kMicro[7] = {980785, 195090, 831470, 555570, 923880, 382683, 707107};
enum Constant { C1, S1, C3, S3, C8, S8, C4 };

struct MultiplyTables {
    std::array<std::array<i16, 256>, 7> high{}; // index k + 128
    std::array<std::array<i16, 256>, 7> low{};
};

// Integer division truncates toward zero, which is what the high table wants; the low table has j >= 0.
constexpr MultiplyTables kTables = [] {
    MultiplyTables t;
    for (int c = 0; c < 7; ++c) {
        for (int k = -128; k < 128; ++k)
            t.high[c][k + 128] = static_cast<i16>(static_cast<long long>(256) * k * kMicro[c] / 1000000);
        for (int j = 0; j < 256; ++j)
            t.low[c][j] = static_cast<i16>(static_cast<long long>(j) * kMicro[c] / 1000000);
    }
    return t;
}();

constexpr i16 w(int v)
{
    return static_cast<i16>(v);
}

inline i16 M(Constant c, i16 x)
{
    return w(kTables.high[c][(x >> 8) + 128] + kTables.low[c][x & 0xFF]);
}

// One forward butterfly over x[0..7]: along a row for the row pass (`first`: inputs shifted left by 4, results
// by 2), down a column for the column pass (results by 4, DC and coefficient 4 with two multiplications).
template <bool first>
inline void ForwardLine(const i16* in, i16* out)
{
    constexpr std::ptrdiff_t stride = first ? 1 : 8;
    const int up = first ? 16 : 1;
    const int shift = first ? 2 : 4;
    const i16 x0 = in[0], x1 = in[stride], x2 = in[2 * stride], x3 = in[3 * stride];
    const i16 x4 = in[4 * stride], x5 = in[5 * stride], x6 = in[6 * stride], x7 = in[7 * stride];
    const i16 s07 = w((x0 + x7) * up), d07 = w((x0 - x7) * up);
    const i16 s16 = w((x1 + x6) * up), d16 = w((x1 - x6) * up);
    const i16 s25 = w((x2 + x5) * up), d25 = w((x2 - x5) * up);
    const i16 s34 = w((x3 + x4) * up), d34 = w((x3 - x4) * up);
    if constexpr (first) {
        out[0] = w(M(C4, w(s07 + s16 + s34 + s25)) >> 2);
        out[4 * stride] = w(M(C4, w(s07 + s34 - s25 - s16)) >> 2);
    } else {
        const i16 e = M(C4, w(s07 + s34)), f = M(C4, w(s16 + s25));
        out[0] = w(w(e + f) >> 4);
        out[4 * stride] = w(w(e - f) >> 4);
    }
    const i16 u = w(s16 - s25), v = w(s07 - s34);
    out[2 * stride] = w(w(M(S8, u) + M(C8, v)) >> shift);
    out[6 * stride] = w(w(M(S8, v) - M(C8, u)) >> shift);
    const i16 p = M(C4, w(d16 + d25)), q = M(C4, w(d16 - d25));
    const i16 a = w(d07 + p), b = w(d34 + q);
    const i16 a2 = w(a - 2 * p), b2 = w(b - 2 * q);
    out[1 * stride] = w(w(M(C1, a) + M(S1, b)) >> shift);
    out[7 * stride] = w(w(M(S1, a) - M(C1, b)) >> shift);
    out[5 * stride] = w(w(M(S3, a2) + M(C3, b2)) >> shift);
    out[3 * stride] = w(w(M(C3, a2) - M(S3, b2)) >> shift);
}

// The last stage of an inverse line: out[k] = even[k] + odd[k] and out[7 - k] = even[k] - odd[k], shifted.
inline void StoreInverse(i16* out, std::ptrdiff_t stride, int shift, const std::array<i16, 4>& even,
                         const std::array<i16, 4>& odd)
{
    for (int k = 0; k < 4; ++k) {
        out[k * stride] = w(w(even[k] + odd[k]) >> shift);
        out[(7 - k) * stride] = w(w(even[k] - odd[k]) >> shift);
    }
}

inline void InverseLine(const i16* in, i16* out, std::ptrdiff_t stride, int shift)
{
    const i16 X0 = in[0], X1 = in[stride], X2 = in[2 * stride], X3 = in[3 * stride];
    const i16 X4 = in[4 * stride], X5 = in[5 * stride], X6 = in[6 * stride], X7 = in[7 * stride];
    const i16 e0 = M(C4, w(X0 + X4)), e1 = M(C4, w(X0 - X4));
    const i16 t = w(M(C8, X2) + M(S8, X6)), u = w(M(S8, X2) - M(C8, X6));
    const i16 c0 = w(e0 + t), c3 = w(e0 - t), c1 = w(e1 + u), c2 = w(e1 - u);
    const i16 b4 = w(M(S1, X1) - M(C1, X7)), b7 = w(M(C1, X1) + M(S1, X7));
    const i16 b5 = w(M(C3, X5) - M(S3, X3)), b6 = w(M(S3, X5) + M(C3, X3));
    const i16 a4 = w(b4 + b5), a7 = w(b7 + b6), a5 = w(b4 - b5), a6 = w(b7 - b6);
    const i16 m = M(C4, w(a6 - a5)), n = M(C4, w(a6 + a5));
    StoreInverse(out, stride, shift, {c0, c1, c2, c3}, {a7, n, m, a4});
}

// InverseLine for a line whose last four values are zero: the products of zero are zero, so the terms that hold
// them drop out and the results are the same.
inline void InverseLineLow(const i16* in, i16* out, std::ptrdiff_t stride, int shift)
{
    const i16 X0 = in[0], X1 = in[stride], X2 = in[2 * stride], X3 = in[3 * stride];
    const i16 e = M(C4, X0);
    const i16 t = M(C8, X2), u = M(S8, X2);
    const i16 c0 = w(e + t), c3 = w(e - t), c1 = w(e + u), c2 = w(e - u);
    const i16 b4 = M(S1, X1), b7 = M(C1, X1);
    const i16 b5 = w(-M(S3, X3)), b6 = M(C3, X3);
    const i16 a4 = w(b4 + b5), a7 = w(b7 + b6), a5 = w(b4 - b5), a6 = w(b7 - b6);
    const i16 m = M(C4, w(a6 - a5)), n = M(C4, w(a6 + a5));
    StoreInverse(out, stride, shift, {c0, c1, c2, c3}, {a7, n, m, a4});
}

// InverseLineLow for a line of two values: the even part is M_c4 of the first alone, and the odd part's
// butterflies see the products of the second and zeros.
inline void InverseLineTwo(const i16* in, i16* out, std::ptrdiff_t stride, int shift)
{
    const i16 e = M(C4, in[0]);
    const i16 b4 = M(S1, in[stride]), b7 = M(C1, in[stride]);
    const i16 m = M(C4, w(b7 - b4)), n = M(C4, w(b7 + b4));
    StoreInverse(out, stride, shift, {e, e, e, e}, {b7, n, m, b4});
}

// One line of the inverse transform by the values that are zero in it.
inline void InverseAny(const i16* in, i16* out, std::ptrdiff_t stride, int shift)
{
    if ((in[2 * stride] | in[3 * stride] | in[4 * stride] | in[5 * stride] | in[6 * stride] | in[7 * stride]) == 0)
        InverseLineTwo(in, out, stride, shift);
    else if ((in[4 * stride] | in[5 * stride] | in[6 * stride] | in[7 * stride]) == 0)
        InverseLineLow(in, out, stride, shift);
    else
        InverseLine(in, out, stride, shift);
}

} // namespace

std::int16_t HighTable(int c, int k)
{
    return kTables.high[c][k + 128];
}
std::int16_t LowTable(int c, int j)
{
    return kTables.low[c][j];
}
std::int16_t MultiplyConstant(int c, std::int16_t x)
{
    return M(static_cast<Constant>(c), x);
}

void ForwardDct(Block& block)
{
    Block work;
    for (std::size_t row = 0; row < 8; ++row)
        ForwardLine<true>(&block[8 * row], &work[8 * row]);
    for (int col = 0; col < 8; ++col)
        ForwardLine<false>(&work[col], &block[col]);
}

// A line whose values after the first are all zero gives M_c4 of the first everywhere, so such lines (most of
// them in a coded picture) skip the butterflies with the same results; lines of two values, or whose upper half
// is zero, take the shorter butterflies.
void InverseDct(Block& block)
{
    Block work;
    for (std::size_t row = 0; row < 8; ++row) {
        const i16* in = &block[8 * row];
        if ((in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7]) == 0)
            std::fill_n(&work[8 * row], 8, M(C4, in[0]));
        else
            InverseAny(in, &work[8 * row], 1, 0);
    }
    for (int col = 0; col < 8; ++col) {
        const i16* in = &work[col];
        if ((in[8] | in[16] | in[24] | in[32] | in[40] | in[48] | in[56]) == 0) {
            const i16 v = w(M(C4, in[0]) >> 2);
            for (int y = 0; y < 8; ++y)
                block[col + 8 * y] = v;
        } else {
            InverseAny(in, &block[col], 8, 2);
        }
    }
}

std::int16_t InverseDcOnly(std::int16_t dc)
{
    return w(M(C4, M(C4, dc)) >> 2);
}

std::int16_t Quantize(int value, int q)
{
    const i16 v = w(value);
    if (v == 0 || q <= 0)
        return v;
    const int half = q / 2;
    return v > 0 ? w(w(v + half) / q) : w(w(v - half) / q);
}

Quantizer::Quantizer(const std::array<BYTE, 64>& zigzagTable)
{
    for (int i = 0; i < 64; ++i) {
        const int q = zigzagTable[i] ? zigzagTable[i] : 1;
        half[i] = static_cast<std::uint16_t>(q / 2);
        recip[i] = static_cast<std::uint32_t>((1u << 24) / q + 1);
    }
}

void QuantizeToZigzag(const Quantizer& table, const Block& natural, Block& zigzagOut)
{
    for (int k = 0; k < 64; ++k) {
        const int z = kZigzag[k];
        const int v = natural[k];
        // The rounded value in 16 bits, as the dividing quantiser has it, then divided toward zero.
        const int t = w(v > 0 ? v + table.half[z] : v - table.half[z]);
        const auto magnitude = static_cast<int>((static_cast<std::uint64_t>(t < 0 ? -t : t) * table.recip[z]) >> 24);
        zigzagOut[z] = w(t < 0 ? -magnitude : magnitude);
    }
}

void QuantizeToZigzag(const std::array<BYTE, 64>& zigzagTable, const Block& natural, Block& zigzagOut)
{
    for (int k = 0; k < 64; ++k) {
        const int z = kZigzag[k];
        zigzagOut[z] = Quantize(natural[k], zigzagTable[z]);
    }
}

void QuantizeBlock(Block& block, const std::array<BYTE, 64>& table)
{
    for (int i = 0; i < 64; ++i)
        block[i] = Quantize(block[i], table[i]);
}

void DequantizeBlock(Block& block, const std::array<BYTE, 64>& table)
{
    for (int i = 0; i < 64; ++i)
        block[i] = w(block[i] * table[i]);
}

} // namespace jpeg
