// The DIB converters; see dib_rows.h. Source lines and columns past the picture's edge are never read: the
// clipped size keeps every sample inside, and each sample is checked again.
#include "dib_rows.h"

#include <algorithm>
#include <cstdint>

namespace dsp {
namespace {

// Maps an output pixel or row to its source position, relative to the start. Enlarged by 3,
// outputs 0 to 2 give 0 and output 3 gives 1; reduced by 3, output 2 gives 6.
int SourceSample(const RowZoom& zoom, int i)
{
    // A factor of 0 or less counts as 1, which keeps the division defined and makes both branches
    // return i.
    const int z = std::max(zoom.factor, 1);
    return zoom.enlarge ? i / z : i * z;
}

// Calls row(output row pointer, source line pointer, output row index) for each output row whose source line
// lies inside the picture.
template <typename Row>
void EachRow(const DibSource& src, int bitCount, int ySrc, const RowZoom& zoom, const DibTarget& out, Row&& row)
{
    const std::size_t stride = static_cast<std::size_t>(DibStride(src.width, bitCount));
    for (int j = 0; j < out.cy; ++j) {
        const std::int64_t line = static_cast<std::int64_t>(ySrc) + SourceSample(zoom, j);
        // Source lines do not go down as j grows, so the first one past the end finishes the walk.
        // Output rows not reached keep their contents.
        if (line < 0 || line >= src.height)
            return;
        row(out.bits + static_cast<std::size_t>(j) * static_cast<std::size_t>(out.stride),
            src.bits + static_cast<std::size_t>(line) * stride, j);
    }
}

} // namespace

// Takes the wanted size in cx and cy and cuts it in place. A start outside the picture or an empty
// size returns false with both unchanged; a result above kMaxOutputExtent also returns false, but
// by then the sizes have been altered.
bool ClipDib(int width, int height, int xSrc, int ySrc, const RowZoom& zoom, int& cx, int& cy)
{
    if (xSrc < 0 || ySrc < 0 || xSrc >= width || ySrc >= height || cx <= 0 || cy <= 0)
        return false;
    const std::int64_t z = std::max(zoom.factor, 1);
    auto clip = [&](int start, int limit, int& size) {
        std::int64_t s = size;
        // Enlarging, s output pixels need s / z source pixels, rounded up. With start 90, limit
        // 100 and z 4, a size of 50 needs 13, which is too many, and becomes 10 * 4 = 40.
        if (zoom.enlarge || z == 1) {
            if (start + (s + z - 1) / z > limit)
                s = (limit - start) * z;
        } else if (start + s * z > limit) {
            // Reducing, the last step may be partial and still has a sample: start 90, limit 100
            // and z 4 leave (10 + 3) / 4 = 3 pixels, read from 90, 94 and 98.
            s = (limit - start + z - 1) / z;
        }
        // Output sizes stay within what a device picture can have.
        size = static_cast<int>(std::min<std::int64_t>(s, kMaxOutputExtent + 1));
        return s <= kMaxOutputExtent;
    };
    const bool across = clip(xSrc, width, cx), down = clip(ySrc, height, cy);
    return across && down && cx > 0 && cy > 0;
}

void ConvertDib1(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, const DibTarget& out)
{
    EachRow(src, 1, ySrc, zoom, out, [&](BYTE* o, const BYTE* line, int) {
        for (int i = 0; i < out.cx; ++i) {
            const int p = xSrc + SourceBitOffset(zoom, i);
            if (p >= src.width)
                break;
            // The leftmost pixel is the highest bit: p = 10 reads byte 1 with mask 0x20. The
            // colour table is not consulted; the result is the index itself.
            o[i] = (line[p >> 3] & (0x80 >> (p & 7))) ? 1 : 0;
        }
    });
}

void ConvertDib8(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, DibMode mode, const QuantiseContext& q,
                 const DibTarget& out)
{
    if (mode != DibMode::Copy && mode != DibMode::Dither)
        return;
    EachRow(src, 8, ySrc, zoom, out, [&](BYTE* o, const BYTE* line, int j) {
        for (int i = 0; i < out.cx; ++i) {
            const int x = xSrc + SourceSample(zoom, i);
            if (x >= src.width)
                break;
            const BYTE v = line[x];
            if (mode == DibMode::Copy) {
                o[i] = v;
                continue;
            }
            const BYTE* e = src.colourTable + static_cast<std::size_t>(v) * 4;
            const int d = DitherValue(*q.matrix, ySrc + j, xSrc + i);
            // Any kind but Mono goes to the 16-colour quantiser. QIV_DSP_DIBTODEVICE asks for Copy
            // on a 256-colour screen, so its cube kind does not get here. Table entries are stored
            // blue, green, red, hence e[2] first.
            o[i] = q.kind == Quantiser::Mono ? QuantiseMono(*q.gammas, e[2], e[1], e[0], d)
                                             : Quantise16(*q.gammas, e[2], e[1], e[0], d);
        }
    });
}

void ConvertDib24(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, DibMode mode, const QuantiseContext& q,
                  int threshold, const DibTarget& out)
{
    if (mode != DibMode::Dither && mode != DibMode::BlackWhite)
        return;
    // Black and white: a pixel is white above the threshold's percent of 10 x 256, weighing red 6, green 3 and
    // blue 1 (palette entries weigh and scale their own way).
    const int limit = std::clamp(threshold, 0, 100) * 256 / 10;
    const Gammas& gm = *q.gammas;
    EachRow(src, 24, ySrc, zoom, out, [&](BYTE* o, const BYTE* line, int j) {
        for (int i = 0; i < out.cx; ++i) {
            const int x = xSrc + SourceSample(zoom, i);
            if (x >= src.width)
                break;
            const BYTE* p = line + static_cast<std::size_t>(x) * 3;
            if (mode == DibMode::BlackWhite) {
                // A threshold of 50 gives a limit of 1280. At 0 any sum above zero is white.
                o[i] = 6 * gm.r[p[2]] + 3 * gm.g[p[1]] + gm.b[p[0]] > limit ? 1 : 0;
                continue;
            }
            const int d = DitherValue(*q.matrix, ySrc + j, xSrc + i);
            switch (q.kind) {
            case Quantiser::Sixteen: o[i] = Quantise16(gm, p[2], p[1], p[0], d); break;
            case Quantiser::Mono: o[i] = QuantiseMono(gm, p[2], p[1], p[0], d); break;
            default: o[i] = Quantise256(gm, p[2], p[1], p[0], d); break;
            }
        }
    });
}

void ConvertDib24True(const DibSource& src, int xSrc, int ySrc, const RowZoom& zoom, const Gammas& gm,
                      const DibTarget& out)
{
    EachRow(src, 24, ySrc, zoom, out, [&](BYTE* o, const BYTE* line, int) {
        for (int i = 0; i < out.cx; ++i) {
            const int x = xSrc + SourceSample(zoom, i);
            if (x >= src.width)
                break;
            const BYTE* p = line + static_cast<std::size_t>(x) * 3;
            // Source and output both store blue first, so the channels keep their places. The
            // target needs 3 bytes for each of its cx pixels.
            o[i * 3 + 0] = gm.b[p[0]];
            o[i * 3 + 1] = gm.g[p[1]];
            o[i * 3 + 2] = gm.r[p[2]];
        }
    });
}

void ConvertDibIndexedTrue(const DibSource& src, int bitCount, int xSrc, int ySrc, const RowZoom& zoom,
                           const Gammas& gm, const DibTarget& out)
{
    EachRow(src, bitCount, ySrc, zoom, out, [&](BYTE* o, const BYTE* line, int) {
        for (int i = 0; i < out.cx; ++i) {
            int index = 0;
            if (bitCount == 1) {
                const int p = xSrc + SourceBitOffset(zoom, i);
                if (p >= src.width)
                    break;
                index = (line[p >> 3] & (0x80 >> (p & 7))) ? 1 : 0;
            } else {
                const int x = xSrc + SourceSample(zoom, i);
                if (x >= src.width)
                    break;
                index = line[x];
            }
            // The table must cover each index a row can hold, which is 256 entries for 8 bits.
            const BYTE* e = src.colourTable + static_cast<std::size_t>(index) * 4;
            o[i * 3 + 0] = gm.b[e[0]];
            o[i * 3 + 1] = gm.g[e[1]];
            o[i * 3 + 2] = gm.r[e[2]];
        }
    });
}

} // namespace dsp
