// The row operations and destination kernels; see rows.h. Every operation reduces to one per-pixel rule
// (Resolve), walked over the row at the zoom and finished by the writer of the output kind.
#include "rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dsp {
namespace {

template <int N>
struct Pixel {
    std::array<BYTE, N> c{};
    const Colour* direct = nullptr; // a colour written as it is (its palette index), or null when c is mapped
};

template <int N>
std::array<BYTE, N> ValuesOf(const Colour& k)
{
    if constexpr (N == 3)
        return {k.r, k.g, k.b};
    else
        return {k.r};
}

template <int N>
std::array<BYTE, N> Load(const BYTE* p)
{
    std::array<BYTE, N> v{};
    std::copy(p, p + N, v.begin());
    return v;
}

template <int N>
std::array<BYTE, N> Mix(const std::array<BYTE, N>& a, const std::array<BYTE, N>& b, int wa, int wb)
{
    std::array<BYTE, N> v{};
    for (int i = 0; i < N; ++i)
        v[i] = static_cast<BYTE>((a[i] * wa + b[i] * wb) >> 8);
    return v;
}

// One pixel of a region: u and l point at its source pixels (or are null), m is its mask byte (255 without a
// mask, so that a masked operation on an unmasked layer covers it whole).
template <int N>
Pixel<N> Resolve(const RowInput& in, const BYTE* u, const BYTE* l, int m)
{
    const auto back = ValuesOf<N>(in.back);
    const auto below = l ? Load<N>(l) : back;
    const auto upper = u ? Load<N>(u) : ValuesOf<N>(in.layer);
    const int w = in.weights.w, rest = in.weights.rest;
    auto underneath = [&] { return l ? Pixel<N>{Load<N>(l), nullptr} : Pixel<N>{back, &in.back}; };
    switch (in.op) {
    case kOpCopy: return {upper, nullptr};
    case kOpBlend: return {Mix<N>(upper, below, w, rest), nullptr};
    case kOpMaskCopy: return m ? Pixel<N>{upper, nullptr} : underneath();
    case kOpMaskBlend: return m ? Pixel<N>{Mix<N>(upper, below, w, rest), nullptr} : underneath();
    case kOpSoftCopy: return m ? Pixel<N>{Mix<N>(upper, below, m, 255 - m), nullptr} : underneath();
    case kOpSoftBlend: {
        const int a = (m * w) >> 8;
        return a ? Pixel<N>{Mix<N>(upper, below, a, 255 - a), nullptr} : underneath();
    }
    case kOpColorMask: {
        if (!m)
            return underneath();
        const auto k = ValuesOf<N>(in.layer);
        return w == 255 ? Pixel<N>{k, &in.layer} : Pixel<N>{Mix<N>(k, below, w, rest), nullptr};
    }
    case kOpColorSoft: {
        const int a = in.mask ? (m * w) >> 8 : w;
        return a ? Pixel<N>{Mix<N>(ValuesOf<N>(in.layer), below, a, 255 - a), nullptr} : underneath();
    }
    default: return {back, &in.back};
    }
}

// Walks n output pixels over the source at the zoom, resolving each source pixel once and handing the result
// to emit(output index, pixel).
template <int N, typename Emit>
void Walk(const RowInput& in, const RowZoom& zoom, int n, Emit&& emit)
{
    const int z = std::max(zoom.factor, 1);
    auto at = [&](int s) {
        const std::size_t o = static_cast<std::size_t>(s) * N;
        return Resolve<N>(in, in.upper ? in.upper + o : nullptr, in.lower ? in.lower + o : nullptr,
                          in.mask ? in.mask[s] : 255);
    };
    if (zoom.enlarge && z > 1) {
        for (int s = 0, i = 0; i < n; ++s) {
            const Pixel<N> px = at(s);
            for (int k = 0; k < z && i < n; ++k)
                emit(i++, px);
        }
        return;
    }
    const int step = zoom.enlarge ? 1 : z;
    for (int i = 0; i < n; ++i)
        emit(i, at(i * step));
}

BYTE QuantiseAt(const QuantiseContext& q, const std::array<BYTE, 3>& c, int x, int y)
{
    if (q.kind == Quantiser::CubeFast)
        return QuantiseFast256(*q.gammas, *q.levels, c[0], c[1], c[2], x, y);
    const int d = DitherValue(*q.matrix, y, x);
    switch (q.kind) {
    case Quantiser::Sixteen: return Quantise16(*q.gammas, c[0], c[1], c[2], d);
    case Quantiser::Mono: return QuantiseMono(*q.gammas, c[0], c[1], c[2], d);
    default: return Quantise256(*q.gammas, c[0], c[1], c[2], d);
    }
}

bool BitAt(BitRow row, int offset)
{
    const int p = row.bit + offset;
    return (row.bits[p >> 3] & (0x80 >> (p & 7))) != 0;
}

} // namespace

int SourceBitOffset(const RowZoom& zoom, int i)
{
    const int z = std::max(zoom.factor, 1);
    if (z == 1)
        return i;
    if (zoom.enlarge)
        return i / z;
    return z % 3 == 0 ? i * z - (i & 1) : i * z;
}

Weights WeightsFor(int op, int opacity)
{
    opacity = std::clamp(opacity, 0, 100);
    if (op == kOpColorMask || op == kOpColorSoft) {
        const int w = opacity * 255 / 100;
        return {w, 255 - w};
    }
    const int w = opacity * 256 / 100; // 256 only at full opacity, where no blend is run
    return {w, 256 - w};
}

namespace {

// A plain copy of image pixels is the common case (every unselected view): write(i, red, green, blue) takes the
// source pixel of output pixel i, read straight, without the rules.
template <typename Write>
void CopyWalk(const BYTE* upper, const RowZoom& zoom, int n, Write&& write)
{
    const int z = std::max(zoom.factor, 1);
    if (zoom.enlarge && z > 1) {
        // The source pixel is read once for the z output pixels it gives: the writes could otherwise be its
        // own bytes, as far as the compiler knows, and it would read them again for each.
        for (int s = 0, i = 0; i < n; ++s) {
            const BYTE* p = upper + static_cast<std::size_t>(s) * 3;
            const BYTE r = p[0], g = p[1], b = p[2];
            for (int k = 0; k < z && i < n; ++k, ++i)
                write(i, r, g, b);
        }
        return;
    }
    const std::size_t step = zoom.enlarge ? 3 : static_cast<std::size_t>(z) * 3;
    const BYTE* p = upper;
    for (int i = 0; i < n; ++i, p += step)
        write(i, p[0], p[1], p[2]);
}

} // namespace

void Row24(const RowInput& in, const RowZoom& zoom, Phase phase, const QuantiseContext& q, BYTE* out, int n)
{
    if (in.op == kOpCopy && in.upper && q.kind == Quantiser::CubeFast && q.cells) {
        // Output pixel i lies in cell column (phase.x + i) & 7, which is cells[i & 7].
        const BYTE* cells[8];
        for (int x = 0; x < 8; ++x)
            cells[x] = q.cells->cell(phase.x + x, phase.y);
        if (zoom.factor <= 1) {
            const BYTE* p = in.upper;
            int i = 0;
            // Four pixels a step, read as three words and written as one.
            for (; i + 4 <= n; i += 4, p += 12) {
                std::uint32_t a0, a1, a2; // r0 g0 b0 r1 | g1 b1 r2 g2 | b2 r3 g3 b3, lowest byte first
                std::memcpy(&a0, p, 4);
                std::memcpy(&a1, p + 4, 4);
                std::memcpy(&a2, p + 8, 4);
                const BYTE *c0 = cells[i & 7], *c1 = cells[(i + 1) & 7], *c2 = cells[(i + 2) & 7],
                           *c3 = cells[(i + 3) & 7];
                constexpr std::size_t G = CubeCells::kGreen, B = CubeCells::kBlue;
                const std::uint32_t v0 = c0[a0 & 255] + c0[G + ((a0 >> 8) & 255)] + c0[B + ((a0 >> 16) & 255)];
                const std::uint32_t v1 = c1[a0 >> 24] + c1[G + (a1 & 255)] + c1[B + ((a1 >> 8) & 255)];
                const std::uint32_t v2 = c2[(a1 >> 16) & 255] + c2[G + (a1 >> 24)] + c2[B + (a2 & 255)];
                const std::uint32_t v3 = c3[(a2 >> 8) & 255] + c3[G + ((a2 >> 16) & 255)] + c3[B + (a2 >> 24)];
                const std::uint32_t word = v0 | v1 << 8 | v2 << 16 | v3 << 24;
                std::memcpy(out + i, &word, 4);
            }
            for (; i < n; ++i, p += 3) {
                const BYTE* c = cells[i & 7];
                out[i] = static_cast<BYTE>(c[p[0]] + c[CubeCells::kGreen + p[1]] + c[CubeCells::kBlue + p[2]]);
            }
            return;
        }
        CopyWalk(in.upper, zoom, n, [&](int i, BYTE r, BYTE g, BYTE b) {
            const BYTE* c = cells[i & 7];
            out[i] = static_cast<BYTE>(c[r] + c[CubeCells::kGreen + g] + c[CubeCells::kBlue + b]);
        });
        return;
    }
    if (in.op == kOpCopy && in.upper && q.kind == Quantiser::CubeFast) {
        const Gammas& gm = *q.gammas;
        const BYTE* cells[8];
        for (int x = 0; x < 8; ++x)
            cells[x] = LevelCell(*q.levels, x, phase.y);
        CopyWalk(in.upper, zoom, n, [&](int i, BYTE r, BYTE g, BYTE b) {
            const BYTE* cell = cells[(phase.x + i) & 7];
            out[i] = static_cast<BYTE>(kRedWeight * cell[gm.r[r]] + kGreenWeight * cell[gm.g[g]] + cell[gm.b[b]]);
        });
        return;
    }
    Walk<3>(in, zoom, n, [&](int i, const Pixel<3>& px) {
        out[i] = px.direct ? px.direct->index : QuantiseAt(q, px.c, phase.x + i, phase.y);
    });
}

namespace {

// The tables of four pixels corrected at once, taken out of the gammas before a row: the output's stores could
// otherwise be the tables' own bytes, as far as the compiler knows, and it would fetch them again each step.
struct FourTables {
    const std::uint16_t* redGreen; // red and green corrected together: entry red | green << 8 is g' | r' << 8
    const BYTE* blue;
};

struct FourPixels {
    std::uint32_t rg0, rg1, rg2, rg3; // red in the low byte, green in the high byte
    std::uint32_t b0, b1, b2, b3;
};

// Four pixels corrected and written as three words (blue, green, red each).
inline void PutFourTrue(const FourTables& t, const FourPixels& px, BYTE* o)
{
    const std::uint32_t rg0 = t.redGreen[px.rg0], rg1 = t.redGreen[px.rg1], rg2 = t.redGreen[px.rg2],
                        rg3 = t.redGreen[px.rg3];
    // b0 g0 r0 b1 | g1 r1 b2 g2 | r2 b3 g3 r3
    const std::uint32_t w0 = t.blue[px.b0] | rg0 << 8 | std::uint32_t{t.blue[px.b1]} << 24;
    const std::uint32_t w1 = rg1 | std::uint32_t{t.blue[px.b2]} << 16 | (rg2 & 255) << 24;
    const std::uint32_t w2 = rg2 >> 8 | std::uint32_t{t.blue[px.b3]} << 8 | rg3 << 16;
    std::memcpy(o, &w0, 4);
    std::memcpy(o + 4, &w1, 4);
    std::memcpy(o + 8, &w2, 4);
}

// One pixel of red, green, blue as blue, green, red through the gamma tables.
void CorrectPixel(const Gammas& gm, BYTE r, BYTE g, BYTE b, BYTE* o)
{
    o[0] = gm.b[b];
    o[1] = gm.g[g];
    o[2] = gm.r[r];
}

} // namespace

void Row24True(const RowInput& in, const RowZoom& zoom, const Gammas& gm, BYTE* out, int n)
{
    const FourTables tables{gm.redGreen.data(), gm.b.data()};
    if (in.op == kOpCopy && in.upper && zoom.factor <= 1) {
        // Four pixels a step, each read as its red and green half-word, the red-green table's index, and its
        // blue byte: loads are cheaper here than the shifts that would take the indexes out of whole words.
        const BYTE* p = in.upper;
        BYTE* o = out;
        int i = 0;
        const auto redGreen = [](const BYTE* at) {
            std::uint16_t v; // red in the low byte
            std::memcpy(&v, at, 2);
            return std::uint32_t{v};
        };
        for (; i + 4 <= n; i += 4, p += 12, o += 12)
            PutFourTrue(tables,
                        {redGreen(p), redGreen(p + 3), redGreen(p + 6), redGreen(p + 9), p[2], p[5], p[8], p[11]}, o);
        for (; i < n; ++i, p += 3, o += 3)
            CorrectPixel(gm, p[0], p[1], p[2], o);
        return;
    }
    if (in.op == kOpCopy && in.upper && !zoom.enlarge) {
        // Every factor-th pixel, four a step, each read as a word. The row's last pixel is read by bytes, as its
        // word would pass the row's end.
        const std::size_t step = static_cast<std::size_t>(zoom.factor) * 3;
        const BYTE* p = in.upper;
        BYTE* o = out;
        int i = 0;
        for (; i + 4 < n; i += 4, p += 4 * step, o += 12) {
            std::uint32_t a0, a1, a2, a3; // r g b and the next pixel's red, lowest byte first
            std::memcpy(&a0, p, 4);
            std::memcpy(&a1, p + step, 4);
            std::memcpy(&a2, p + 2 * step, 4);
            std::memcpy(&a3, p + 3 * step, 4);
            PutFourTrue(tables,
                        {a0 & 0xFFFF, a1 & 0xFFFF, a2 & 0xFFFF, a3 & 0xFFFF, (a0 >> 16) & 255, (a1 >> 16) & 255,
                         (a2 >> 16) & 255, (a3 >> 16) & 255},
                        o);
        }
        for (; i < n; ++i, p += step, o += 3)
            CorrectPixel(gm, p[0], p[1], p[2], o);
        return;
    }
    if (in.op == kOpCopy && in.upper) {
        CopyWalk(in.upper, zoom, n, [&](int i, BYTE r, BYTE g, BYTE b) {
            CorrectPixel(gm, r, g, b, out + static_cast<std::size_t>(i) * 3);
        });
        return;
    }
    Walk<3>(in, zoom, n, [&](int i, const Pixel<3>& px) {
        CorrectPixel(gm, px.c[0], px.c[1], px.c[2], out + static_cast<std::size_t>(i) * 3);
    });
}

void Row8(const RowInput& in, const RowZoom& zoom, Phase phase, const ByteContext& c, BYTE* out, int n)
{
    RowInput rules = in;
    // The colour families show a colour layer inside its mask at full strength.
    if ((c.map == ByteMap::Colour16 || c.map == ByteMap::ColourMono) && in.op == kOpColorMask)
        rules.weights = {255, 0};
    Walk<1>(rules, zoom, n, [&](int i, const Pixel<1>& px) {
        if (px.direct || c.map == ByteMap::Index) {
            out[i] = px.direct ? px.direct->index : px.c[0];
            return;
        }
        const BYTE* e = c.colourTable + static_cast<std::size_t>(px.c[0]) * 4; // blue, green, red
        const int d = DitherValue(*c.matrix, phase.y, phase.x + i);
        switch (c.map) {
        case ByteMap::Colour16: out[i] = Quantise16(*c.gammas, e[2], e[1], e[0], d); break;
        case ByteMap::Gray16: out[i] = QuantiseGray16(*c.gammas, e[2], d); break;
        case ByteMap::ColourMono: out[i] = QuantiseMono(*c.gammas, e[2], e[1], e[0], d); break;
        default: out[i] = QuantiseGrayMono(*c.gammas, e[2], d); break;
        }
    });
}

int ReducedBitStep(int factor, int outputIndex)
{
    if (factor % 3 != 0)
        return factor;
    return outputIndex % 2 == 0 ? factor - 1 : factor + 1;
}

namespace {

// Walks a 1-bit row: emit(output index, bit value, colour written as it is or null). Stops early for the
// operations that have no 1-bit row.
template <typename Emit>
void Walk1(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, const RowZoom& zoom, int n, Emit&& emit)
{
    if (rules.op != kOpCopy && rules.op != kOpMaskCopy && rules.op != kOpColorMask)
        return; // no 1-bit row for blends and soft operations
    const int z = std::max(zoom.factor, 1);
    for (int i = 0; i < n; ++i) {
        const int s = SourceBitOffset(zoom, i);
        const int maskIndex = zoom.enlarge ? i / z : i * z;
        const bool inside = rules.op == kOpCopy || !mask || mask[maskIndex];
        if (inside)
            upper.bits ? emit(i, BitAt(upper, s), nullptr) : emit(i, false, &rules.layer);
        else
            lower.bits ? emit(i, BitAt(lower, s), nullptr) : emit(i, false, &rules.back);
    }
}

void PutTrue(const Gammas& gm, const BYTE* colourTable, int value, const Colour* direct, BYTE* o)
{
    if (direct) {
        o[0] = gm.b[direct->b];
        o[1] = gm.g[direct->g];
        o[2] = gm.r[direct->r];
        return;
    }
    const BYTE* e = colourTable + static_cast<std::size_t>(value) * 4; // blue, green, red
    o[0] = gm.b[e[0]];
    o[1] = gm.g[e[1]];
    o[2] = gm.r[e[2]];
}

} // namespace

void Row1(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, const RowZoom& zoom, BYTE* out, int n)
{
    Walk1(upper, lower, mask, rules, zoom, n,
          [&](int i, bool bit, const Colour* direct) { out[i] = direct ? direct->index : BYTE(bit); });
}

void Row1True(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, const RowZoom& zoom,
              const Gammas& gm, const BYTE* colourTable, BYTE* out, int n)
{
    Walk1(upper, lower, mask, rules, zoom, n, [&](int i, bool bit, const Colour* direct) {
        PutTrue(gm, colourTable, bit, direct, out + static_cast<std::size_t>(i) * 3);
    });
}

void Row8True(const RowInput& in, const RowZoom& zoom, const Gammas& gm, const BYTE* colourTable, BYTE* out, int n)
{
    Walk<1>(in, zoom, n, [&](int i, const Pixel<1>& px) {
        PutTrue(gm, colourTable, px.c[0], px.direct, out + static_cast<std::size_t>(i) * 3);
    });
}

void Dest24(const RowInput& in, BYTE* dest, int n)
{
    RowInput rules = in;
    if (in.op == kOpCopy && !in.upper)
        rules.upper = in.lower; // a copy brings the layer's rows in the place of the lower ones
    Walk<3>(rules, RowZoom{}, n, [&](int i, const Pixel<3>& px) {
        std::copy(px.c.begin(), px.c.end(), dest + static_cast<std::size_t>(i) * 3);
    });
}

void Dest8(const RowInput& in, BYTE* dest, int n)
{
    RowInput rules = in;
    if (in.op == kOpCopy && !in.upper)
        rules.upper = in.lower;
    Walk<1>(rules, RowZoom{}, n, [&](int i, const Pixel<1>& px) { dest[i] = px.direct ? px.direct->index : px.c[0]; });
}

void Dest1(BitRow upper, BitRow lower, const BYTE* mask, const RowInput& rules, BYTE* dest, int destBit, int n)
{
    if (rules.op == kOpCopy && !upper.bits)
        upper = lower;
    for (int i = 0; i < n; ++i) {
        bool set = false;
        if (rules.op == kOpCopy)
            set = BitAt(upper, i);
        else if (rules.op == kOpMaskCopy)
            set = (!mask || mask[i]) ? BitAt(upper, i) : (lower.bits ? BitAt(lower, i) : rules.back.index != 0);
        else
            return; // other operations leave a 1-bit destination as it was
        const int p = destBit + i;
        const BYTE bit = static_cast<BYTE>(0x80 >> (p & 7));
        dest[p >> 3] = static_cast<BYTE>(set ? dest[p >> 3] | bit : dest[p >> 3] & ~bit);
    }
}

} // namespace dsp
