// A 1920 x 1080 true-colour frame through the display rows, beside a memcpy of the same frame: the cube
// quantiser's fast path for 8-bit screens and the gamma rows for 24-bit screens, at 1:1, 4:1 and 1:4.
#include "rows.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

const std::vector<BYTE>& Frame()
{
    static const std::vector<BYTE> frame = [] {
        std::vector<BYTE> f(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = static_cast<BYTE>((i * 7 + i / 5763) & 0xFF);
        return f;
    }();
    return frame;
}

void Memcpy(benchmark::State& state)
{
    const auto& frame = Frame();
    std::vector<BYTE> out(frame.size());
    for (auto _ : state) {
        std::memcpy(out.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

// range(0): 0 for 1:1, 4 for 4:1, -4 for 1:4; range(1): 0 for an 8-bit screen, 1 for a 24-bit one. A frame of
// output pixels is produced whatever the zoom.
void DisplayRows(benchmark::State& state)
{
    const auto& frame = Frame();
    const int code = static_cast<int>(state.range(0));
    const bool trueColour = state.range(1) != 0;
    const dsp::RowZoom zoom{code == 0 ? 1 : (code > 0 ? code : -code), code > 0};
    const dsp::Gammas gammas;
    const dsp::LevelTable levels = dsp::BuildLevelTable();
    const dsp::QuantiseContext q{&gammas, &dsp::BuiltInMatrix(0), &levels, dsp::Quantiser::CubeFast};
    const int bytes = trueColour ? 3 : 1;
    const int stride = (kWidth * bytes + 3) / 4 * 4;
    std::vector<BYTE> out(static_cast<std::size_t>(stride) * kHeight);
    const std::size_t sourceStride = static_cast<std::size_t>(kWidth) * 3;
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const int sy = zoom.enlarge ? y / zoom.factor : (y * zoom.factor) % kHeight;
            dsp::RowInput in;
            in.upper = frame.data() + static_cast<std::size_t>(sy) * sourceStride;
            BYTE* row = out.data() + static_cast<std::size_t>(kHeight - 1 - y) * stride;
            // A reduced row reads every fourth pixel of a row four times as wide: a quarter of the frame's width.
            const int n = zoom.enlarge || zoom.factor == 1 ? kWidth : kWidth / zoom.factor;
            for (int part = 0; part < (zoom.enlarge || zoom.factor == 1 ? 1 : zoom.factor); ++part) {
                BYTE* o = row + static_cast<std::size_t>(part) * n * bytes;
                if (trueColour)
                    dsp::Row24True(in, zoom, gammas, o, n);
                else
                    dsp::Row24(in, zoom, dsp::Phase{0, y}, q, o, n);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(DisplayRows)
    ->ArgsProduct({{0, 4, -4}, {0, 1}})
    ->ArgNames({"zoom", "truecolour"})
    ->Unit(benchmark::kMillisecond);

} // namespace
