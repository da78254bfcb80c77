// The filter row kernels on a 2480 x 3508 RGB page: 3x3 and 8x8 convolution, and equalisation.
#include "filter_kernels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

// Times three convolutions and one equalisation over the same synthetic page. The page is built on
// first use, before a timed loop starts, and the runs read its source rows and overwrite its
// output rows, so no run changes the input of another. The convolutions share one loop and differ
// in the kernel handed to it; the equalisation spells out its passes itself.
constexpr int kWidth = 2480;
constexpr int kHeight = 3508;

struct Page {
    std::vector<std::vector<BYTE>> rows;
    std::vector<std::vector<BYTE>> out;
    std::vector<std::span<const BYTE>> in;
    std::vector<std::span<BYTE>> target;

    // Both pixel vectors reach full size before the spans are taken; resizing a row later would
    // leave its span dangling.
    Page()
        : rows(kHeight, std::vector<BYTE>(std::size_t(kWidth) * 3)),
          out(kHeight, std::vector<BYTE>(std::size_t(kWidth) * 3))
    {
        std::mt19937 random(7);
        for (int y = 0; y < kHeight; ++y) {
            // A diagonal ramp rising one level per 16 pixels, plus noise of 0 to 15. BYTE wraps
            // it: row 3507 at pixel 2479 gives 5986 / 16 = 374, stored as 118 plus noise.
            for (std::size_t i = 0; i < rows[y].size(); ++i)
                rows[y][i] = BYTE((i / 3 + std::size_t(y)) / 16 + (random() & 15));
            in.emplace_back(rows[y]);
            target.emplace_back(out[y]);
        }
    }
};

Page& ThePage()
{
    static Page page;
    return page;
}

void Convolve(benchmark::State& state, const imageops::Kernel& kernel)
{
    Page& page = ThePage();
    for ([[maybe_unused]] auto _ : state) {
        imageops::ConvolveRows(page.in, page.target, kWidth, 3, kernel);
        benchmark::DoNotOptimize(page.out[kHeight / 2][kWidth]);
    }
}

void BM_FilterAverage3x3(benchmark::State& state)
{
    Convolve(state, imageops::Kernel3x3(0));
}
void BM_FilterSharpen3x3(benchmark::State& state)
{
    Convolve(state, imageops::Kernel3x3(6));
}
void BM_FilterAverage8x8(benchmark::State& state)
{
    Convolve(state, imageops::SquareKernel(8, 0));
}

void BM_FilterEqualize(benchmark::State& state)
{
    Page& page = ThePage();
    for ([[maybe_unused]] auto _ : state) {
        imageops::Histograms histograms;
        for (const auto& row : page.rows)
            histograms.Add(row, kWidth, 3);
        std::array<imageops::LevelMap, 3> maps;
        for (int c = 0; c < 3; ++c)
            maps[c] = imageops::EqualizationMap(histograms.count[c], histograms.pixels);
        // MapRow rewrites a row in place, so it gets a copy and the source rows stay unchanged for
        // the next iteration; the copy counts in the measured time.
        for (int y = 0; y < kHeight; ++y) {
            std::copy(page.rows[y].begin(), page.rows[y].end(), page.out[y].begin());
            imageops::MapRow(page.out[y], kWidth, 3, maps);
        }
        benchmark::DoNotOptimize(page.out[0][0]);
    }
}

BENCHMARK(BM_FilterAverage3x3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSharpen3x3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterAverage8x8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterEqualize)->Unit(benchmark::kMillisecond);

} // namespace
