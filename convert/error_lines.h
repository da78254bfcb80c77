// Serpentine Floyd-Steinberg error diffusion over rows: two lines of errors in sixteenths, one slot of C
// channels per pixel plus a margin slot at each end, shared by every diffusing conversion. Line y runs left to
// right when y is even and right to left when it is odd; each error goes 7/16 ahead on the line, 5/16 below,
// 3/16 below and behind, 1/16 below and ahead. Slots saturate at the range of a 16-bit word instead of wrapping.
#pragma once

#include <win/types.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace cvt {

template <int C>
class ErrorLines {
public:
    explicit ErrorLines(int width) : width_(width), a_(Slots(width), 0), b_(Slots(width), 0) {}

    int width() const { return width_; }

    // Runs one line: for each pixel x in the line's direction, pick(x, t, err) receives the pixel's own
    // accumulated error already shifted into t[c] (the caller adds its input byte) and fills err[c].
    template <class Pick>
    void Run(int y, Pick&& pick)
    {
        std::int32_t* cur = (y & 1) ? b_.data() : a_.data();
        std::int32_t* next = (y & 1) ? a_.data() : b_.data();
        std::fill(next, next + Slots(width_), 0);
        const int dir = (y & 1) ? -1 : 1;
        int x = dir > 0 ? 0 : width_ - 1;
        for (int n = 0; n < width_; ++n, x += dir) {
            const int s = (x + 1) * C;
            int t[C];
            int err[C];
            for (int c = 0; c < C; ++c)
                t[c] = cur[s + c] >> 4;
            pick(x, t, err);
            const int ahead = s + dir * C;
            const int behind = s - dir * C;
            for (int c = 0; c < C; ++c) {
                Add(cur[ahead + c], 7 * err[c]);
                Add(next[s + c], 5 * err[c]);
                Add(next[behind + c], 3 * err[c]);
                Add(next[ahead + c], err[c]);
            }
        }
    }

private:
    // A line's slots: C for each pixel and for each margin.
    static std::size_t Slots(int width) { return static_cast<std::size_t>(width + 2) * C; }
    static void Add(std::int32_t& slot, int value) { slot = std::clamp(slot + value, -32768, 32767); }

    int width_;
    std::vector<std::int32_t> a_;
    std::vector<std::int32_t> b_;
};

} // namespace cvt
