// Gamma correction of the 2480 x 3508 true-colour page as the adjustments apply it: each row of the unadjusted
// image locked, mapped through the level tables into the row of a new image.
#include "adjust_framework.h"
#include "page.h"

#include <benchmark/benchmark.h>

namespace {

void BM_AdjustGammaPage(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    IMGINFOEXT info{};
    QIV_MMS_GETIMGINFOEXT(page, &info);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    mms::OwnedImage out = mms::OwnedImage::Create(info);
    const adjust::LevelTable t = adjust::GammaTable(180, {});
    const adj::PixelMap map = adj::TableMap({t, t, t, t});
    for ([[maybe_unused]] auto _ : state) {
        for (int y = 0; y < bench::kPageHeight; ++y) {
            const mms::LockedLines from(page, y, 1, mms::Access::Read);
            const mms::LockedLines to(out.get(), y, 1, mms::Access::Write);
            adj::MapPixels(map, false, from[0].data(), to[0], 0, bench::kPageWidth, nullptr);
        }
        benchmark::DoNotOptimize(out.get());
    }
}
BENCHMARK(BM_AdjustGammaPage)->Unit(benchmark::kMillisecond);

} // namespace
