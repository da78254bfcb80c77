// The painting tools on a 2480 x 3508 true-colour page: a connected fill and a wand over the whole page, and
// painting the fill's runs.
#include "color_search.h"
#include "run_list.h"

#include "page.h"

#include <benchmark/benchmark.h>

namespace {

void SearchWholePage(benchmark::State& state, bool contiguous)
{
    const MHANDLE page = bench::PageImage();
    for ([[maybe_unused]] auto _ : state) {
        ColorSearch s;
        s.image = page;
        s.x = bench::kPageWidth / 2;
        s.y = bench::kPageHeight / 2;
        s.contiguous = contiguous;
        // A tolerance of 255 spans a whole 8-bit channel, so no pixel is turned away by its
        // colour.
        s.tolerance[0] = s.tolerance[1] = s.tolerance[2] = 255;
        const HGLOBAL list = SearchColorRange(s);
        benchmark::DoNotOptimize(list);
        // Each search returns a list of its own, so freeing it belongs in the loop and is part of
        // the measured time.
        FreeRunList(list);
    }
}

void BM_ConnectedFillOfThePage(benchmark::State& state)
{
    SearchWholePage(state, true);
}
BENCHMARK(BM_ConnectedFillOfThePage)->Unit(benchmark::kMillisecond);

void BM_WandOfSimilarColoursOnThePage(benchmark::State& state)
{
    const MHANDLE page = bench::PageImage();
    for ([[maybe_unused]] auto _ : state) {
        ColorSearch s;
        s.image = page;
        s.x = bench::kPageWidth / 3;
        s.y = bench::kPageHeight / 3;
        s.contiguous = false;
        // With a tolerance of 48 the colour at the start point, a third of the way in, decides
        // which pixels match.
        s.tolerance[0] = s.tolerance[1] = s.tolerance[2] = 48;
        const HGLOBAL list = SearchColorRange(s);
        benchmark::DoNotOptimize(list);
        FreeRunList(list);
    }
}
BENCHMARK(BM_WandOfSimilarColoursOnThePage)->Unit(benchmark::kMillisecond);

void BM_PaintTheRunsOfAPageFill(benchmark::State& state)
{
    // Paints a copy, because the page image is shared with the other benchmarks.
    const MHANDLE page = QIV_MMS_DUPIMG(bench::PageImage(), nullptr);
    ColorSearch s;
    s.image = page;
    s.contiguous = false;
    s.tolerance[0] = s.tolerance[1] = s.tolerance[2] = 255;
    // The search runs once, before timing; each pass then paints the same runs again, over pixels
    // already painted by the first.
    const HGLOBAL list = SearchColorRange(s);
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(PaintRuns(page, list, 0, 0, 0x336699));
    FreeRunList(list);
    QIV_MMS_FREEIMG(page);
}
BENCHMARK(BM_PaintTheRunsOfAPageFill)->Unit(benchmark::kMillisecond);

} // namespace
