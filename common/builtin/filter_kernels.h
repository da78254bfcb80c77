// Row kernels of the image filters: the convolution kernels and their sliding window of edge-replicated rows, the
// 2x2 average, invert, and histogram equalisation. They take rows and give rows and know nothing of images,
// selections or windows; the filter runs feed them line by line.
#pragma once

#include <win/gdi.h>
#include <win/types.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace imageops {

// How the pixels of a row are stored.
enum class RowForm { Bits1, Indexed, Gray, Rgb };

// Neighbourhood filters and equalisation work on 8-bit gray and 24-bit rows only.
constexpr bool IsFilterable(RowForm form)
{
    return form == RowForm::Gray || form == RowForm::Rgb;
}
constexpr int BytesPerPixel(RowForm form)
{
    return form == RowForm::Rgb ? 3 : 1;
}

constexpr int kMaxKernelSize = 9;

// A square kernel: size x size weights in row order, top row first. The weighted sum is divided by the divisor
// (truncated toward zero) when divide is set, then the bias is added and the value clamped to 0..255.
struct Kernel {
    int size = 0;
    std::span<const std::int16_t> weights;
    std::int16_t divisor = 1;
    std::int16_t bias = 0;
    bool divide = true;
};

// Set 0..6 of the 3x3 table: average, emboss +1, emboss -1, smoothing, sharpen 1..3.
Kernel Kernel3x3(int set, std::int16_t bias = 0);
// Set 0..3 of the edge table; the weighted sum is the value.
Kernel EdgeKernel(int set);
// Set 0..2 of the table of a square kernel of size 3..8: the average, and the two emboss corners.
Kernel SquareKernel(int size, int set, std::int16_t bias = 0);
// Choice 0 (the 9x9 average) or 1 (all -1 around a centre of 81).
Kernel Kernel9x9(int choice);

// The bias of the square-kernel filters: emboss sets are lifted to mid-gray.
constexpr std::int16_t SquareKernelBias(int set)
{
    return set == 0 ? 0 : 128;
}

// The N rows of target pixels that a kernel of size N sees, each padded with L = N div 2 copies of its first pixel
// on the left and R = N - 1 - L copies of its last on the right. Advancing reuses the oldest row's buffer.
// Pixels are 1 (gray) or 3 (R, G, B) bytes.
class KernelWindow {
public:
    KernelWindow(int size, int width, int bytesPerPixel);

    int Size() const { return size_; }
    int Left() const { return left_; }
    int Right() const { return right_; }

    // Puts a target row (width pixels) into window row k and fills its borders.
    void Load(int k, std::span<const BYTE> row);
    // Drops the top row and puts the given row at the bottom.
    void Advance(std::span<const BYTE> row);
    // Computes one output row of width pixels.
    void Apply(const Kernel& kernel, std::span<BYTE> out) const;

    // Target row to load into window row k for output row 0, and the row that follows output row y, both kept
    // inside a target of the given height.
    int PrimeRow(int k, int height) const;
    int NextRow(int y, int height) const;

private:
    void LoadBuffer(std::vector<BYTE>& buffer, std::span<const BYTE> row);
    // An average (all weights 1) is a sum of column sums, which the window keeps as it advances.
    void ApplyAverage(const Kernel& kernel, std::span<BYTE> out) const;

    int size_;
    int left_;
    int right_;
    int width_;
    int bpp_;
    std::vector<std::vector<BYTE>> buffers_;
    std::vector<int> order_; // buffer index of each window row, top to bottom
    // Sum of the window rows at each buffer byte; valid while sumsValid_.
    mutable std::vector<std::int32_t> columnSums_;
    mutable bool sumsValid_ = false;
    // Quotient, bias and clamp of every possible sum, for the divisor and bias it was made for.
    mutable std::vector<BYTE> levels_;
    mutable int levelsDivisor_ = 0;
    mutable int levelsBias_ = 0;
};

// Filters a whole target: src and dst hold height rows of width pixels each.
void ConvolveRows(std::span<const std::span<const BYTE>> src, std::span<const std::span<BYTE>> dst, int width,
                  int bytesPerPixel, const Kernel& kernel);

// The 2x2 average of a row and the row below it (the row itself on the last row). The last column averages with
// its left neighbour in the same row; a single-pixel row uses the pixel alone.
void Average2x2Row(std::span<const BYTE> row, std::span<const BYTE> below, int width, int bytesPerPixel,
                   std::span<BYTE> out);
// The same inside a selected span of a row: column spanEnd - 1 averages only with the pixel below it, and no
// pixel at or beyond spanEnd is read.
void Average2x2SpanRow(std::span<const BYTE> row, std::span<const BYTE> below, int spanEnd, int bytesPerPixel,
                       std::span<BYTE> out);

// Copies the pixels of computed into dest where the mask byte of the column is nonzero.
void WriteMasked(std::span<const BYTE> computed, std::span<BYTE> dest, std::span<const BYTE> mask, int bytesPerPixel);

// Gray and 24-bit rows: each byte becomes 255 minus itself.
void InvertRow(std::span<BYTE> row);
// An indexed image is inverted through its colour table.
void InvertColorTable(std::span<RGBQUAD> table);
// bytes[i] = bit i of the row, most significant bit first.
void BitsToBytes(std::span<const BYTE> bits, std::span<BYTE> bytes);
// Writes bytes[i] (0 or 1) into bit firstBit + i of the row; the other bits of the touched bytes stay.
void BytesToBits(std::span<BYTE> bits, std::span<const BYTE> bytes, int firstBit);
// Inverts the first width pixels of a 1-bit row; the padding bits of its last byte stay.
void InvertBitRow(std::span<BYTE> bits, int width);

// Histograms of equalisation, one for gray or for each of R, G and B, with 32-bit counters.
struct Histograms {
    std::array<std::array<std::uint32_t, 256>, 3> count{};
    std::uint32_t pixels = 0;

    // Counts a row of width pixels; with a mask only the columns whose mask byte is nonzero.
    void Add(std::span<const BYTE> row, int width, int bytesPerPixel, std::span<const BYTE> mask = {});
};

using LevelMap = std::array<BYTE, 256>;

// The equalisation map of one channel counted over n pixels.
LevelMap EqualizationMap(const std::array<std::uint32_t, 256>& count, std::uint32_t n);

// Maps each pixel's channel c through maps[c] (gray uses maps[0]); with a mask only the selected columns.
void MapRow(std::span<BYTE> row, int width, int bytesPerPixel, std::span<const LevelMap> maps,
            std::span<const BYTE> mask = {});

} // namespace imageops
