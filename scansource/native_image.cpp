/*
 * Turns a scan, read row by row through a callback, into one packed DIB in a global block.
 * PlanNativeImage first checks the scan and fixes width, height and row bytes; BuildNativeDIB then
 * allocates by that layout, writes header and gray palette, and fills the rows from the bottom up.
 * When the layout is enlarged, one Spread decides how often each source row is delivered and
 * another, inside the widening helpers, does the same for the pixels of a row. Colour is read as
 * three separate planes and interleaved while it is written.
 */
#include "native_image.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace k3500t {

// Splits the extras into three parts: 600 items with 250 extras give whole_ = 0 and rem = 250, so
// p_ = 3 yields 200 extras, and the missing r_ = 50 come at every q_ = 12th item. With e = 0 each
// item is emitted once.
Spread::Spread(uint32_t n, uint32_t e)
{
    if (n == 0)
        return;
    whole_ = e / n;
    const uint32_t rem = e - whole_ * n;
    if (rem == 0)
        return;
    p_ = n / rem;
    if (n % rem != 0) {
        p_ += 1;
        // p_ was rounded up, so n / p_ is below rem; r_ is therefore at least 1 and the next
        // division cannot be by zero.
        r_ = rem - n / p_;
        q_ = n / r_;
    }
}

uint32_t Spread::Next()
{
    // Counted from 1, so the first extra falls on item p_, not on item 0. In the 600 and 250
    // example item 12 meets both conditions and is emitted three times.
    const uint32_t k = ++index_;
    uint32_t count = 1 + whole_;
    if (p_ && k % p_ == 0)
        ++count;
    // madeR_ stops this series at r_ extras, because n may hold more multiples of q_ than that.
    if (q_ && r_ && k % q_ == 0 && madeR_ < r_) {
        ++count;
        ++madeR_;
    }
    return count;
}

namespace {

constexpr uint32_t Align4(uint64_t n)
{
    // DIB rows fill whole 4-byte units: 5 bytes take 8. The 64-bit argument keeps three bytes a
    // pixel from wrapping.
    return uint32_t((n + 3) & ~uint64_t(3));
}
constexpr uint64_t kMaxBits = 0x7fff0000u; // what a global block may hold

int PaletteEntries(int type)
{
    // Line art and halftone are both 1-bit images and share the two-entry palette.
    return type == 2 ? 256 : type == 3 ? 0 : 2;
}

// Widens one row of 1-bit pixels, most significant bit first.
void WidenBits(const uint8_t* src, uint32_t pixels, uint32_t extra, uint32_t width, uint8_t* out)
{
    // The loop only sets bits, so the row has to be cleared first.
    std::memset(out, 0, (width + 7) / 8);
    Spread s(pixels, extra);
    uint32_t x = 0;
    for (uint32_t j = 0; j < pixels; ++j) {
        const bool bit = src[j / 8] & (0x80 >> (j % 8));
        for (uint32_t c = s.Next(); c > 0 && x < width; --c, ++x)
            if (bit)
                out[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
}

// Widens one row of 8-bit samples; an extra sample halves the one before it with the next of the row.
void WidenBytes(const uint8_t* src, uint32_t pixels, uint32_t extra, uint32_t width, uint8_t* out)
{
    // Extras follow their sample and approach the next one: 100 before 200, emitted three times,
    // gives 100, 150, 175. The last sample has no successor and is repeated.
    Spread s(pixels, extra);
    uint32_t x = 0;
    for (uint32_t j = 0; j < pixels && x < width; ++j) {
        const uint32_t count = s.Next();
        out[x++] = src[j];
        for (uint32_t c = 1; c < count && x < width; ++c, ++x)
            out[x] = j + 1 < pixels ? uint8_t(out[x - 1] / 2 + src[j + 1] / 2) : out[x - 1];
    }
    std::fill(out + x, out + width, uint8_t(0));
}

} // namespace

bool PlanNativeImage(const NativeScan& scan, NativeLayout& l)
{
    if (scan.type < 0 || scan.type > 3 || scan.pixels == 0 || scan.rowsPerPlane == 0 || scan.resolutionBase <= 0)
        return false;
    const bool bits = scan.type <= 1;
    // Eight pixels share a byte in 1-bit rows: 5100 pixels need 638 bytes.
    const uint32_t minLine = bits ? (scan.pixels + 7u) / 8u : scan.pixels;
    if (scan.lineBytes < minLine)
        return false; // rows shorter than their pixels
    const int scanRes = std::min(scan.xResolution, scan.resolutionBase);
    l = {};
    l.enlarged = scan.xResolution > scan.resolutionBase;
    if (!l.enlarged) {
        l.width = scan.pixels;
        l.height = scan.rowsPerPlane;
        l.rowBytes = scan.type == 3 ? Align4(3ull * scan.pixels) : Align4(scan.lineBytes);
        l.xResolution = scan.xResolution;
        l.yResolution = scan.yResolution;
    } else {
        // What was scanned, enlarged by the requested ratio: a short page stays short.
        l.width = uint32_t(uint64_t(scan.pixels) * uint32_t(scan.xResolution) / uint32_t(scanRes));
        l.height =
            uint32_t(uint64_t(scan.rowsPerPlane) * uint32_t(std::max(scan.yResolution, scanRes)) / uint32_t(scanRes));
        // 1-bit widths are cut to whole bytes: 5100 pixels taken from 600 to 900 give 7650,
        // delivered as 7648.
        if (bits)
            l.width = std::max<uint32_t>(l.width & ~7u, 8u);
        // Rounding down must not go below the source width, or the count of extra pixels, l.width
        // - scan.pixels, would wrap around.
        l.width = std::max<uint32_t>(l.width, scan.pixels);
        if (l.width > 0xffffu || l.height > 0xffffu)
            return false;
        l.rowBytes = bits ? Align4((l.width + 7) / 8) : scan.type == 2 ? Align4(l.width) : Align4(3ull * l.width);
        // The resolution the delivered pixels amount to.
        l.xResolution = int(uint64_t(l.width) * uint32_t(scanRes) / scan.pixels);
        l.yResolution = int(uint64_t(l.height) * uint32_t(scanRes) / scan.rowsPerPlane);
    }
    // Multiplied in 64 bits, so that an oversized image is refused; BuildNativeDIB repeats the
    // product in 32 bits and relies on this check.
    return uint64_t(l.height) * l.rowBytes <= kMaxBits;
}

HGLOBAL BuildNativeDIB(const NativeScan& scan)
{
    NativeLayout l;
    if (!PlanNativeImage(scan, l))
        return HGLOBAL{};
    const int entries = PaletteEntries(scan.type);
    const DWORD header = DWORD(sizeof(BITMAPINFOHEADER) + entries * sizeof(RGBQUAD));
    const DWORD bitsSize = l.height * l.rowBytes;
    // GHND clears the block, so row padding that is never written stays zero. The caller owns the
    // block returned.
    HGLOBAL mem = GlobalAlloc(GHND, header + bitsSize);
    if (!mem)
        return HGLOBAL{};
    auto* block = static_cast<uint8_t*>(GlobalLock(mem));
    if (!block) {
        GlobalFree(mem);
        return HGLOBAL{};
    }
    BITMAPINFOHEADER bi{};
    bi.biSize = sizeof(BITMAPINFOHEADER);
    bi.biWidth = LONG(l.width);
    bi.biHeight = LONG(l.height);
    bi.biPlanes = 1;
    bi.biBitCount = WORD(scan.type <= 1 ? 1 : scan.type == 2 ? 8 : 24);
    bi.biCompression = 0;
    bi.biSizeImage = bitsSize;
    // Pixels per metre: 600 per inch becomes 23622.
    bi.biXPelsPerMeter = LONG(l.xResolution / 0.0254);
    bi.biYPelsPerMeter = LONG(l.yResolution / 0.0254);
    bi.biClrUsed = DWORD(scan.type == 2 ? 256 : scan.type == 3 ? 0 : scan.type == 0 ? 2 : 0);
    std::memcpy(block, &bi, sizeof bi);
    auto* palette = reinterpret_cast<RGBQUAD*>(block + sizeof bi);
    for (int i = 0; i < entries; ++i) {
        // With two entries the values are 0 and 255, so a set bit is white; with 256 each index is
        // its own gray.
        const BYTE v = BYTE(entries == 2 ? i * 255 : i);
        palette[i] = RGBQUAD{v, v, v, 0};
    }
    uint8_t* bits = block + header;

    const bool bitRows = scan.type <= 1;
    const int planes = scan.type == 3 ? 3 : 1;
    const uint32_t sampleWidth = bitRows ? l.rowBytes : l.width;
    std::vector<uint8_t> cur(std::max<uint32_t>(sampleWidth, l.rowBytes)), prev(cur.size()), mix(cur.size());
    const std::vector<uint8_t> zeros(scan.lineBytes, 0);
    for (int plane = 0; plane < planes; ++plane) {
        // Started afresh for each plane, so that red, green and blue repeat the same rows and stay
        // aligned.
        Spread rows(scan.rowsPerPlane, l.height - std::min<uint32_t>(l.height, scan.rowsPerPlane));
        uint32_t y = 0; // delivered rows so far, from the top
        for (uint32_t i = 0; i < scan.rowsPerPlane && y < l.height; ++i) {
            const uint8_t* src = scan.row ? scan.row(plane, i) : nullptr;
            if (!src)
                src = zeros.data();
            if (!l.enlarged) {
                std::fill(cur.begin(), cur.end(), uint8_t(0));
                if (scan.type == 3)
                    std::memcpy(cur.data(), src, scan.pixels);
                else
                    std::memcpy(cur.data(), src, std::min<uint32_t>(scan.lineBytes, l.rowBytes));
            } else if (bitRows) {
                WidenBits(src, scan.pixels, l.width - scan.pixels, l.width, cur.data());
            } else {
                WidenBytes(src, scan.pixels, l.width - scan.pixels, l.width, cur.data());
            }
            const uint32_t count = l.enlarged ? rows.Next() : 1;
            for (uint32_t c = 0; c < count && y < l.height; ++c, ++y) {
                const uint8_t* out = cur.data();
                // With count 3, two equal blends come first and then the row itself. 1-bit rows
                // are repeated instead, since halving packed bytes would mix neighbouring pixels.
                if (c + 1 < count && !bitRows && i > 0) {
                    // Extra rows come first and blend with the previous source row.
                    for (uint32_t x = 0; x < sampleWidth; ++x)
                        mix[x] = uint8_t(prev[x] / 2 + cur[x] / 2);
                    out = mix.data();
                }
                // Row 0 of the scan goes to the end of the block, as a DIB with positive height is
                // stored bottom-up.
                uint8_t* dst = bits + size_t(l.height - 1 - y) * l.rowBytes;
                if (scan.type == 3) {
                    // A DIB pixel is stored blue, green, red: plane 0 (red) lands at offset 2,
                    // plane 2 (blue) at 0.
                    for (uint32_t x = 0; x < l.width; ++x)
                        dst[3 * x + 2 - plane] = out[x];
                } else {
                    std::memcpy(dst, out, bitRows || !l.enlarged ? std::min<size_t>(l.rowBytes, cur.size()) : l.width);
                }
            }
            // Keeps this row for blending with the next without copying it; cur then holds old
            // data that the next pass overwrites.
            std::swap(prev, cur);
        }
    }
    GlobalUnlock(mem);
    return mem;
}

} // namespace k3500t
