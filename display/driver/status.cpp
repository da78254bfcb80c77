// The driver's shared settings and the clipping of an image request; see status.h.
#include "status.h"

#include "rows.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace dsp {
namespace {
// The gamma numbers must stay consecutive and in red, green, blue order, because Set turns them
// into channels 0 to 2 by subtraction.
constexpr int kGammaRed = 1, kGammaGreen = 2, kGammaBlue = 3, kThreshold = 10, kDither = 11;
} // namespace

int DriverStatus::Get(int status) const
{
    switch (status) {
    case kGammaRed: return gammas_.red;
    case kGammaGreen: return gammas_.green;
    case kGammaBlue: return gammas_.blue;
    case kThreshold: return threshold_;
    case kDither: return dither_;
    default: return 0;
    }
}

int DriverStatus::Set(int status, int value)
{
    switch (status) {
    case kGammaRed:
    case kGammaGreen:
    case kGammaBlue: return gammas_.Set(status - kGammaRed, value);
    case kThreshold: return std::exchange(threshold_, value);
    case kDither: return std::exchange(dither_, value);
    default: return value;
    }
}

// A caller's matrix replaces custom_ and stays there, so later drawings with halftone index 4 and
// no matrix of their own reuse it. A custom result refers to this object's storage, which the next
// call that passes a matrix overwrites.
const Matrix& DriverStatus::MatrixFor(const BYTE* callerMatrix)
{
    if (callerMatrix) {
        for (int i = 0; i < kMatrixCells; ++i)
            custom_[static_cast<std::size_t>(i)] = std::min<BYTE>(callerMatrix[i], kDitherValues - 1);
        return custom_;
    }
    const int index = std::clamp(dither_, 0, kCustomMatrix);
    return index == kCustomMatrix ? custom_ : BuiltInMatrix(index);
}

bool ClipImage(int width, int height, int xSrc, int ySrc, int cx, int cy, int factor, bool enlarge, ImageClip& clip)
{
    if (xSrc < 0 || ySrc < 0 || xSrc >= width || ySrc >= height || cx <= 0 || cy <= 0)
        return false;
    // 64-bit arithmetic keeps cx * z and the sums from overflowing; a factor of 0 or less counts
    // as 1.
    const std::int64_t z = std::max(factor, 1);
    std::int64_t right = 0, bottom = 0, outX = 0, outY = 0;
    if (z == 1) {
        right = std::min<std::int64_t>(width, std::int64_t{xSrc} + cx);
        bottom = std::min<std::int64_t>(height, std::int64_t{ySrc} + cy);
        outX = right - xSrc;
        outY = bottom - ySrc;
    } else if (enlarge) {
        // A partly shown source pixel counts whole: cx 10 at factor 4 takes 3 source pixels and
        // gives outX 12, more than was asked.
        right = std::min<std::int64_t>(width, xSrc + (cx + z - 1) / z);
        bottom = std::min<std::int64_t>(height, ySrc + (cy + z - 1) / z);
        outX = (right - xSrc) * z;
        outY = (bottom - ySrc) * z;
    } else {
        // A cut-off last group still gives an output pixel: 6 columns left at factor 4 make outX
        // 2.
        right = std::min<std::int64_t>(width, xSrc + cx * z);
        bottom = std::min<std::int64_t>(height, ySrc + cy * z);
        outX = (right - xSrc + z - 1) / z;
        outY = (bottom - ySrc + z - 1) / z;
    }
    // Output sizes stay within what a device picture can have.
    if (outX <= 0 || outY <= 0 || outX > kMaxOutputExtent || outY > kMaxOutputExtent)
        return false;
    clip = {
        xSrc, ySrc, static_cast<int>(right), static_cast<int>(bottom), static_cast<int>(outX), static_cast<int>(outY)};
    // The widened rectangle can pass the image's edge: width 10, xSrc 4 and factor 4 give left 4
    // and right 12.
    if (!enlarge && z > 1) {
        // Reduced pictures sample the zoom grid: the rectangle is widened to it.
        clip.left = static_cast<int>(xSrc / z * z);
        clip.top = static_cast<int>(ySrc / z * z);
        clip.right = static_cast<int>(clip.left + (right - clip.left + z - 1) / z * z);
        clip.bottom = static_cast<int>(clip.top + (bottom - clip.top + z - 1) / z * z);
    }
    return true;
}

} // namespace dsp
