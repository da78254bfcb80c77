// The geometry workers on the whole page and on its top-left quarter (half its width and height), so that the
// table can check that their cost grows in step with the number of pixels.
#include "geometry_workers.h"
#include "page.h"

#include <benchmark/benchmark.h>

namespace {

using namespace imageops;

// range(0): 0 a quarter turn, otherwise the degrees of an any-angle turn; range(1): 1 the whole page, 2 its
// quarter.
void GeometryArea(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    const WORD degrees = static_cast<WORD>(state.range(0));
    const WORD w = static_cast<WORD>(bench::kPageWidth / state.range(1));
    const WORD h = static_cast<WORD>(bench::kPageHeight / state.range(1));
    const SIZE size = degrees ? AnyAngleImageSize(w, h, degrees) : SIZE{h, w};
    mms::OwnedImage out = bench::BlankImage(size.cx, size.cy);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(degrees ? RotateImageAnyAngle(page, w, h, out.get(), static_cast<WORD>(size.cx),
                                                               static_cast<WORD>(size.cy), PIXKIND_24, degrees, {}, {})
                                         : RotateQuarterImage(page, w, h, out.get(), PIXKIND_24, TRUE, {}));
}
BENCHMARK(GeometryArea)->ArgsProduct({{0, 7}, {1, 2}})->ArgNames({"turn", "part"})->Unit(benchmark::kMillisecond);

} // namespace
