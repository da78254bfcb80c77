// Automatic stitching of two pages: the 2480 x 3508 page, and a second page whose left 500 columns continue
// the first from its column 1980 (10 rows lower), searched, refined and joined.
#include "page.h"
#include "stitch_matching.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace imageops;

MHANDLE SecondPage()
{
    static const MHANDLE second = [] {
        const MHANDLE page = bench::PageImage();
        const MHANDLE copy = QIV_MMS_DUPIMG(page, nullptr);
        for (int y = 0; y + 10 < bench::kPageHeight; ++y) {
            const mms::LockedLines from(page, y + 10, 1, mms::Access::Read);
            const mms::LockedLines to(copy, y, 1, mms::Access::Write);
            std::copy_n(from[0].data() + std::size_t{1980} * 3, 500 * 3, to[0].data());
        }
        return copy;
    }();
    return second;
}

void BM_StitchAutomaticTwoPages(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    const MHANDLE second = SecondPage();
    for ([[maybe_unused]] auto _ : state) {
        const StitchOffset found = AutoStitchOffset(page, second, {});
        if (found.error != StitchError::None || found.offset.x != 1980 || found.offset.y != 10) {
            state.SkipWithError("the automatic search did not find the overlap");
            break;
        }
        const mms::OwnedImage joined(JoinStitchedImages(page, second, found.offset, 0));
        benchmark::DoNotOptimize(joined.get());
    }
}
BENCHMARK(BM_StitchAutomaticTwoPages)->Unit(benchmark::kMillisecond);

} // namespace
