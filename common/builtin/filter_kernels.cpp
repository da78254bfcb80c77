// Row kernels of the image filters.
#include "filter_kernels.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace imageops {
namespace {

using Weights3 = std::array<std::int16_t, 9>;

// Weights run row by row, top row first, and each set pairs with the divisor at the same index
// below. Except for sets 1 and 2, the weights add up to the divisor, so a flat area keeps its
// level; sets 1 and 2 add up to 0 and turn a flat area into the bias alone.
constexpr std::array<Weights3, 7> kWeights3x3{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 0, -1},
    {-1, 0, 0, 0, 0, 0, 0, 0, 1},
    {1, 2, 1, 2, 4, 2, 1, 2, 1},
    {1, -2, 1, -2, 5, -2, 1, -2, 1},
    {0, -1, 0, -1, 5, -1, 0, -1, 0},
    {-1, -1, -1, -1, 9, -1, -1, -1, -1},
}};
constexpr std::array<std::int16_t, 7> kDivisors3x3{9, 1, 1, 16, 1, 1, 1};

// The first, third and fourth sets add up to 0, so a flat area comes out as 0; the second adds up
// to 1 and keeps it.
constexpr std::array<Weights3, 4> kEdgeWeights{{
    {0, -1, 0, -1, 4, -1, 0, -1, 0},
    {-1, -1, -1, -1, 9, -1, -1, -1, -1},
    {-1, 2, -1, -1, 2, -1, -1, 2, -1},
    {-1, -1, -1, 2, 2, 2, -1, -1, -1},
}};

// Sets 0 to 2 of a square table of size N: all ones, and a +1/-1 pair in the top-left and bottom-right corners.
template <std::size_t N>
constexpr std::array<std::array<std::int16_t, N * N>, 3> MakeSquareSets()
{
    std::array<std::array<std::int16_t, N * N>, 3> sets{};
    sets[0].fill(1);
    sets[1][0] = 1;
    sets[1][N * N - 1] = -1;
    sets[2][0] = -1;
    sets[2][N * N - 1] = 1;
    return sets;
}

// These tables live at namespace scope because a Kernel holds only a span of its weights; a table
// local to the function that builds the Kernel would leave that span dangling.
constexpr auto kSquare4 = MakeSquareSets<4>();
constexpr auto kSquare5 = MakeSquareSets<5>();
constexpr auto kSquare6 = MakeSquareSets<6>();
constexpr auto kSquare7 = MakeSquareSets<7>();
constexpr auto kSquare8 = MakeSquareSets<8>();

constexpr std::array<std::int16_t, 81> Make9x9(int choice)
{
    std::array<std::int16_t, 81> weights{};
    weights.fill(choice == 0 ? 1 : -1);
    // Index 40 is the centre, row 4 and column 4. With 81 there and 80 weights of -1 the sum is 1,
    // so a flat area is unchanged under divisor 1.
    if (choice != 0)
        weights[40] = 81;
    return weights;
}
constexpr auto k9x9Average = Make9x9(0);
constexpr auto k9x9Sharpen = Make9x9(1);

BYTE Clamp(int value)
{
    return static_cast<BYTE>(std::clamp(value, 0, 255));
}

// Each of the first bytes of out from the pixel, its right neighbour and the two below them, a quarter each.
void AverageFour(std::span<const BYTE> row, std::span<const BYTE> below, std::size_t bytes, int bpp,
                 std::span<BYTE> out)
{
    // Each value is divided before adding, so remainders are lost: four times 255 gives 4 × 63 =
    // 252. The row spans must reach one pixel beyond bytes.
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = Clamp(row[i] / 4 + row[i + bpp] / 4 + below[i] / 4 + below[i + bpp] / 4);
}

} // namespace

Kernel Kernel3x3(int set, std::int16_t bias)
{
    assert(set >= 0 && set < 7);
    return {.size = 3, .weights = kWeights3x3[set], .divisor = kDivisors3x3[set], .bias = bias, .divide = true};
}

// Edge kernels go undivided and without bias, so negative sums end at 0 by the clamp.
Kernel EdgeKernel(int set)
{
    assert(set >= 0 && set < 4);
    return {.size = 3, .weights = kEdgeWeights[set], .divisor = 1, .bias = 0, .divide = false};
}

Kernel SquareKernel(int size, int set, std::int16_t bias)
{
    assert(size >= 3 && size <= 8 && set >= 0 && set < 3);
    // Sets 0 to 2 of the 3x3 table are the same average and corner pairs that MakeSquareSets
    // builds for the larger sizes.
    if (size == 3)
        return Kernel3x3(set, bias);
    std::span<const std::int16_t> weights;
    switch (size) {
    case 4: weights = kSquare4[set]; break;
    case 5: weights = kSquare5[set]; break;
    case 6: weights = kSquare6[set]; break;
    case 7: weights = kSquare7[set]; break;
    default: weights = kSquare8[set]; break;
    }
    // Only the average needs scaling, for example by 64 at size 8; the corner pairs are plain
    // differences.
    const auto divisor = static_cast<std::int16_t>(set == 0 ? size * size : 1);
    return {.size = size, .weights = weights, .divisor = divisor, .bias = bias, .divide = true};
}

Kernel Kernel9x9(int choice)
{
    if (choice == 0)
        return {.size = 9, .weights = k9x9Average, .divisor = 81, .bias = 0, .divide = true};
    return {.size = 9, .weights = k9x9Sharpen, .divisor = 1, .bias = 0, .divide = true};
}

// For an even size the extra pixel goes to the left and top: size 4 gives left 2 and right 1, size
// 5 gives 2 and 2. order_ maps the window's rows, top first, to buffers, so that moving down a row
// shifts indices instead of copying pixels.
KernelWindow::KernelWindow(int size, int width, int bytesPerPixel)
    : size_(size), left_(size / 2), right_(size - 1 - size / 2), width_(width), bpp_(bytesPerPixel),
      buffers_(static_cast<std::size_t>(size)), order_(static_cast<std::size_t>(size))
{
    assert(size >= 1 && size <= kMaxKernelSize);
    assert(bytesPerPixel == 1 || bytesPerPixel == 3);
    // A padded row fills width + size - 1 pixels; the one spare pixel at the end stays 0.
    const std::size_t bytes = static_cast<std::size_t>(width + size) * static_cast<std::size_t>(bytesPerPixel);
    for (int k = 0; k < size; ++k) {
        buffers_[k].assign(bytes, 0);
        order_[k] = k;
    }
}

// Row k counts from the top of the window. The column sums are dropped because the old buffer is
// overwritten without being subtracted from them.
void KernelWindow::Load(int k, std::span<const BYTE> row)
{
    sumsValid_ = false;
    LoadBuffer(buffers_[order_[k]], row);
}

// Stores the row with its edge pixels repeated on both sides, so the kernels need no edge tests.
// At size 5 a row a b c becomes a a a b c c c.
void KernelWindow::LoadBuffer(std::vector<BYTE>& buffer, std::span<const BYTE> row)
{
    if (width_ <= 0)
        return;
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * bpp_;
    assert(row.size() >= rowBytes);
    BYTE* const base = buffer.data();
    std::copy_n(row.data(), rowBytes, base + static_cast<std::size_t>(left_) * bpp_);
    const BYTE* first = row.data();
    const BYTE* last = row.data() + rowBytes - bpp_;
    for (int i = 0; i < left_; ++i)
        std::copy_n(first, bpp_, base + static_cast<std::size_t>(i) * bpp_);
    for (int i = 0; i < right_; ++i)
        std::copy_n(last, bpp_, base + (static_cast<std::size_t>(left_ + width_ + i)) * bpp_);
}

// Moves the window down one row: the top row's buffer is reused for the new bottom row. The
// reference is taken before the rotation, since afterwards order_[0] names a different buffer.
void KernelWindow::Advance(std::span<const BYTE> row)
{
    std::vector<BYTE>& reused = buffers_[order_[0]];
    std::rotate(order_.begin(), order_.begin() + 1, order_.end());
    // Sums are kept up only once ApplyAverage has built them; other kernels don't pay for them.
    if (!sumsValid_) {
        LoadBuffer(reused, row);
        return;
    }
    std::int32_t* sums = columnSums_.data();
    const std::size_t n = reused.size();
    // The leaving row must be subtracted before LoadBuffer overwrites it. The cost is then two
    // passes over a row, whatever the kernel size.
    for (std::size_t i = 0; i < n; ++i)
        sums[i] -= reused[i];
    LoadBuffer(reused, row);
    for (std::size_t i = 0; i < n; ++i)
        sums[i] += reused[i];
}

namespace {

// One output row for a kernel of fixed size N and pixel width BPP, so that the weight loops unroll and the
// byte loop vectorises. Byte i of the output sits at buffer byte i + L x BPP; weight column j reads j pixels to
// the left of that.
template <std::size_t N, std::size_t BPP>
void ApplyFixed(const std::array<const BYTE*, kMaxKernelSize>& rows, const std::int16_t* weights, std::size_t rowBytes,
                bool divide, int divisor, int bias, BYTE* out)
{
    std::array<int, N * N> w{};
    for (std::size_t i = 0; i < N * N; ++i)
        w[i] = weights[i];
    std::array<const BYTE*, N> r{};
    for (std::size_t k = 0; k < N; ++k)
        r[k] = rows[k];
    // The undivided case has its own loop, which spares a division for each byte.
    if (!divide) {
        for (std::size_t i = 0; i < rowBytes; ++i) {
            int sum = 0;
            for (std::size_t k = 0; k < N; ++k)
                for (std::size_t j = 0; j < N; ++j)
                    sum += w[k * N + j] * r[k][i + j * BPP];
            out[i] = static_cast<BYTE>(std::clamp(sum + bias, 0, 255));
        }
        return;
    }
    for (std::size_t i = 0; i < rowBytes; ++i) {
        int sum = 0;
        for (std::size_t k = 0; k < N; ++k)
            for (std::size_t j = 0; j < N; ++j)
                sum += w[k * N + j] * r[k][i + j * BPP];
        // The division truncates toward zero and comes before the bias: a sum of -7 with divisor 2
        // and bias 128 gives -3 + 128 = 125.
        out[i] = static_cast<BYTE>(std::clamp(sum / divisor + bias, 0, 255));
    }
}

} // namespace

namespace {

// Equal weights of 1 are what allow running sums. The 1 2 1 set fails this test and takes the
// general path.
bool IsAverage(const Kernel& kernel)
{
    return kernel.divide && kernel.divisor > 0 &&
           std::all_of(kernel.weights.begin(), kernel.weights.end(), [](std::int16_t w) { return w == 1; });
}

} // namespace

// Adds each byte column over all rows once, then slides a sum along the row, so the work per byte
// doesn't grow with the kernel size. Although const, it updates the cached sums and level table,
// so one window must not be applied from two threads at once.
void KernelWindow::ApplyAverage(const Kernel& kernel, std::span<BYTE> out) const
{
    const std::size_t bpp = static_cast<std::size_t>(bpp_);
    const std::size_t bytes = buffers_[0].size();
    if (!sumsValid_) {
        columnSums_.assign(bytes, 0);
        // The buffers are added in storage order; with equal weights the order of rows makes no
        // difference.
        for (const std::vector<BYTE>& buffer : buffers_)
            for (std::size_t i = 0; i < bytes; ++i)
                columnSums_[i] += buffer[i];
        sumsValid_ = true;
    }
    // Every sum lies in 0 .. 255 x N x N; one table gives its quotient, bias and clamp at once.
    if (levels_.empty() || levelsDivisor_ != kernel.divisor || levelsBias_ != kernel.bias) {
        // At size 9 the largest sum is 255 × 81 = 20655, so the table has 20656 entries. It is
        // rebuilt only when the divisor or bias changes.
        const int maxSum = 255 * size_ * size_;
        levels_.resize(static_cast<std::size_t>(maxSum) + 1);
        for (int sum = 0; sum <= maxSum; ++sum)
            levels_[sum] = Clamp(sum / kernel.divisor + kernel.bias);
        levelsDivisor_ = kernel.divisor;
        levelsBias_ = kernel.bias;
    }
    const BYTE* level = levels_.data();
    const std::int32_t* sums = columnSums_.data();
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * bpp;
    const std::size_t span = static_cast<std::size_t>(size_) * bpp;
    // Each channel is summed separately, in steps of one pixel. The first sum covers the size
    // pixels from the left padding on.
    for (std::size_t c = 0; c < bpp && c < rowBytes; ++c) {
        std::int32_t sum = 0;
        for (std::size_t j = c; j < span; j += bpp)
            sum += sums[j];
        out[c] = level[sum];
        for (std::size_t i = c + bpp; i < rowBytes; i += bpp) {
            // Adds the column that enters on the right and drops the one that leaves on the left.
            // At size 3 with one byte per pixel, i = 1 adds column 3 and drops column 0, leaving 1
            // to 3.
            sum += sums[i + span - bpp] - sums[i - bpp];
            out[i] = level[sum];
        }
    }
}

// The kernel must have the size the window was built with. The result belongs to the row on which
// the window is centred, so every row must be loaded before the first call.
void KernelWindow::Apply(const Kernel& kernel, std::span<BYTE> out) const
{
    assert(kernel.size == size_);
    if (width_ <= 0)
        return;
    if (IsAverage(kernel)) {
        assert(out.size() >= static_cast<std::size_t>(width_) * bpp_);
        ApplyAverage(kernel, out);
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * bpp_;
    assert(out.size() >= rowBytes);
    // A zero divisor would make every pixel undefined; such a kernel is applied undivided.
    const bool divide = kernel.divide && kernel.divisor != 0 && kernel.divisor != 1;
    std::array<const BYTE*, kMaxKernelSize> rows{};
    // The buffers are put in window order here, top row first, to line up with the weight rows.
    for (int k = 0; k < size_; ++k)
        rows[k] = buffers_[order_[k]].data();
    // Turns the runtime size and pixel width into template arguments; the constructor admits only
    // 1 or 3 bytes per pixel.
    const auto run = [&]<std::size_t N>() {
        if (bpp_ == 3)
            ApplyFixed<N, 3>(rows, kernel.weights.data(), rowBytes, divide, kernel.divisor, kernel.bias, out.data());
        else
            ApplyFixed<N, 1>(rows, kernel.weights.data(), rowBytes, divide, kernel.divisor, kernel.bias, out.data());
    };
    switch (size_) {
    case 1: run.template operator()<1>(); break;
    case 2: run.template operator()<2>(); break;
    case 3: run.template operator()<3>(); break;
    case 4: run.template operator()<4>(); break;
    case 5: run.template operator()<5>(); break;
    case 6: run.template operator()<6>(); break;
    case 7: run.template operator()<7>(); break;
    case 8: run.template operator()<8>(); break;
    default: run.template operator()<9>(); break;
    }
}

// Gives the source row for window row k when output row 0 is computed, repeating the first row
// above the image. Size 5 with at least 3 rows gives 0, 0, 0, 1, 2; an image of one row gives 0
// throughout.
int KernelWindow::PrimeRow(int k, int height) const
{
    return std::clamp(k - left_, 0, height - 1);
}

// Gives the row to load after output row y, which is the bottom row of the window for y + 1. At
// size 5 and height 10, y = 0 gives 3, and from y = 6 on the last row, 9, is repeated.
int KernelWindow::NextRow(int y, int height) const
{
    return std::min(height - 1, y + right_ + 1);
}

// Source and destination may be the same rows: the window holds copies, and the row loaded after
// writing y always lies below y, even when it is clamped to the last one. The shorter of the two
// lists sets the height.
void ConvolveRows(std::span<const std::span<const BYTE>> src, std::span<const std::span<BYTE>> dst, int width,
                  int bytesPerPixel, const Kernel& kernel)
{
    const int height = static_cast<int>(std::min(src.size(), dst.size()));
    if (height <= 0 || width <= 0)
        return;
    KernelWindow window(kernel.size, width, bytesPerPixel);
    for (int k = 0; k < kernel.size; ++k)
        window.Load(k, src[window.PrimeRow(k, height)]);
    for (int y = 0; y < height; ++y) {
        window.Apply(kernel, dst[y]);
        if (y + 1 < height)
            window.Advance(src[window.NextRow(y, height)]);
    }
}

void Average2x2Row(std::span<const BYTE> row, std::span<const BYTE> below, int width, int bytesPerPixel,
                   std::span<BYTE> out)
{
    if (width <= 0)
        return;
    const int bpp = bytesPerPixel;
    const std::size_t inner = static_cast<std::size_t>(width - 1) * bpp;
    // Stops one pixel short, because AverageFour reads the right neighbour.
    AverageFour(row, below, inner, bpp, out);
    // A one-pixel row has no left neighbour; the pixel stands in for it.
    const std::size_t left = width > 1 ? inner - bpp : inner;
    // The last pixel is averaged with its left neighbour in the same row: 100 and 50 give 2 × (25
    // + 12) = 74.
    for (int c = 0; c < bpp; ++c)
        out[inner + c] = Clamp(2 * (row[left + c] / 4 + row[inner + c] / 4));
}

// Differs from Average2x2Row in the last pixel, which is averaged with the one below it. spanEnd
// is exclusive, and no pixel at or beyond it is read or written.
void Average2x2SpanRow(std::span<const BYTE> row, std::span<const BYTE> below, int spanEnd, int bytesPerPixel,
                       std::span<BYTE> out)
{
    if (spanEnd <= 0)
        return;
    const int bpp = bytesPerPixel;
    const std::size_t inner = static_cast<std::size_t>(spanEnd - 1) * bpp;
    AverageFour(row, below, inner, bpp, out);
    for (int c = 0; c < bpp; ++c)
        out[inner + c] = Clamp(row[inner + c] / 2 + below[inner + c] / 2);
}

// The mask has one byte per pixel, not per channel. Pixels with a zero mask keep their old value,
// and the shortest of the three spans limits the row.
void WriteMasked(std::span<const BYTE> computed, std::span<BYTE> dest, std::span<const BYTE> mask, int bytesPerPixel)
{
    const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel);
    const std::size_t columns = std::min({mask.size(), computed.size() / bpp, dest.size() / bpp});
    for (std::size_t x = 0; x < columns; ++x)
        if (mask[x] != 0)
            std::copy_n(computed.data() + x * bpp, bpp, dest.data() + x * bpp);
}

void InvertRow(std::span<BYTE> row)
{
    for (BYTE& value : row)
        value = static_cast<BYTE>(255 - value);
}

// The reserved byte of each entry is left as it is.
void InvertColorTable(std::span<RGBQUAD> table)
{
    for (RGBQUAD& entry : table) {
        entry.rgbBlue = static_cast<BYTE>(255 - entry.rgbBlue);
        entry.rgbGreen = static_cast<BYTE>(255 - entry.rgbGreen);
        entry.rgbRed = static_cast<BYTE>(255 - entry.rgbRed);
    }
}

// The highest bit is the leftmost pixel: 0xA0 gives 1, 0, 1 and then five zeros.
void BitsToBytes(std::span<const BYTE> bits, std::span<BYTE> bytes)
{
    const std::size_t n = std::min(bytes.size(), bits.size() * 8);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = (bits[i / 8] >> (7 - i % 8)) & 1;
}

// Sets or clears only the addressed bits, so the others in a shared byte survive. With firstBit
// 10, the first value goes to byte 1 under mask 0x20; any nonzero value counts as set.
void BytesToBits(std::span<BYTE> bits, std::span<const BYTE> bytes, int firstBit)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::size_t bit = static_cast<std::size_t>(firstBit) + i;
        if (bit / 8 >= bits.size())
            break;
        const BYTE mask = static_cast<BYTE>(0x80 >> (bit % 8));
        if (bytes[i] != 0)
            bits[bit / 8] |= mask;
        else
            bits[bit / 8] &= static_cast<BYTE>(~mask);
    }
}

// Bits beyond width in the last byte keep their value.
void InvertBitRow(std::span<BYTE> bits, int width)
{
    if (width <= 0)
        return;
    std::vector<BYTE> bytes(static_cast<std::size_t>(width));
    BitsToBytes(bits, bytes);
    for (BYTE& b : bytes)
        b = static_cast<BYTE>(1 - b);
    BytesToBits(bits, bytes, 0);
}

// Adds to the existing counts, so an image can be gathered row by row. An empty mask selects every
// pixel; a mask shorter than the row leaves out the pixels beyond its end.
void Histograms::Add(std::span<const BYTE> row, int width, int bytesPerPixel, std::span<const BYTE> mask)
{
    const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel);
    for (std::size_t x = 0; x < static_cast<std::size_t>(std::max(width, 0)); ++x) {
        if (!mask.empty() && (x >= mask.size() || mask[x] == 0))
            continue;
        for (std::size_t c = 0; c < bpp; ++c)
            ++count[c][row[x * bpp + c]];
        // Counted once per pixel, not per channel.
        ++pixels;
    }
}

LevelMap EqualizationMap(const std::array<std::uint32_t, 256>& count, std::uint32_t n)
{
    LevelMap map{};
    // Without pixels there is nothing to spread, so each level maps to itself; this also keeps n =
    // 0 away from the division below.
    if (n == 0) {
        for (int v = 0; v < 256; ++v)
            map[v] = static_cast<BYTE>(v);
        return map;
    }
    // Below 256 pixels n div 256 is 0; the steps are then taken in exact proportion, which is what the
    // truncated steps approximate from 256 pixels on.
    const std::uint64_t step = n / 256;
    // 64 bits keep the products with 256 and n from overflowing.
    std::uint64_t out = 0;
    std::uint64_t cum = 0;
    for (int v = 0; v < 256; ++v) {
        cum += count[v];
        // The level is stored before out moves on, so v is placed by the pixels darker than it and
        // level 0 maps to 0. The truncated step can push out beyond 255, hence the limit.
        map[v] = static_cast<BYTE>(std::min<std::uint64_t>(out, 255));
        if (step != 0) {
            // out moves to the first step not yet filled. With n = 2560 the step is 10: 25 pixels
            // at level 0 give out = 25 / 10 + 1 = 3, so level 1 maps to 3.
            if ((out + 1) * step <= cum)
                out = cum / step + 1;
        } else if ((out + 1) * n <= cum * 256) {
            // With n = 100 and 50 pixels so far, out becomes 12800 / 100 + 1 = 129.
            out = cum * 256 / n + 1;
        }
    }
    return map;
}

// Needs one map for each channel and works in place. The mask follows the same rule as in
// Histograms::Add, so the same mask picks the same pixels for counting and mapping.
void MapRow(std::span<BYTE> row, int width, int bytesPerPixel, std::span<const LevelMap> maps,
            std::span<const BYTE> mask)
{
    const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel);
    for (std::size_t x = 0; x < static_cast<std::size_t>(std::max(width, 0)); ++x) {
        if (!mask.empty() && (x >= mask.size() || mask[x] == 0))
            continue;
        for (std::size_t c = 0; c < bpp; ++c)
            row[x * bpp + c] = maps[c][row[x * bpp + c]];
    }
}

} // namespace imageops
