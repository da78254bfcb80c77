// The geometry workers on the 2480 x 3508 true-colour page: a quarter turn, a turn by 7 degrees and a
// resampling to half size.
#include "geometry_workers.h"
#include "page.h"

#include <benchmark/benchmark.h>

namespace {

using namespace imageops;

// Each benchmark obtains the page and allocates its output ahead of the timed loop, so the time
// covers the worker call alone, and every pass overwrites the same output image. DoNotOptimize
// keeps the returned result from being dropped as unused.
void BM_GeometryQuarterTurn(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    // The sides are swapped, because a quarter turn makes the 2480 x 3508 page 3508 wide and 2480
    // high.
    mms::OwnedImage out = bench::BlankImage(bench::kPageHeight, bench::kPageWidth);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(
            RotateQuarterImage(page, bench::kPageWidth, bench::kPageHeight, out.get(), PIXKIND_24, TRUE, {}));
}
BENCHMARK(BM_GeometryQuarterTurn)->Unit(benchmark::kMillisecond);

void BM_GeometryRotate7(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    // The turned page needs a larger frame, and the worker is told the same size that its output
    // was allocated with.
    const SIZE size = AnyAngleImageSize(bench::kPageWidth, bench::kPageHeight, 7);
    mms::OwnedImage out = bench::BlankImage(size.cx, size.cy);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(RotateImageAnyAngle(page, bench::kPageWidth, bench::kPageHeight, out.get(), size.cx,
                                                     size.cy, PIXKIND_24, 7, {}, {}));
}
BENCHMARK(BM_GeometryRotate7)->Unit(benchmark::kMillisecond);

void BM_GeometryResampleHalf(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    // Half of each side gives 1240 x 1754.
    mms::OwnedImage out = bench::BlankImage(bench::kPageWidth / 2, bench::kPageHeight / 2);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(ResampleImage(page, bench::kPageWidth, bench::kPageHeight, out.get(),
                                               bench::kPageWidth / 2, bench::kPageHeight / 2, PIXKIND_24, {}));
}
BENCHMARK(BM_GeometryResampleHalf)->Unit(benchmark::kMillisecond);

} // namespace
