// Selections on a 2480 x 3508 page: Select All (a New of the whole page) and adding an ellipse given as the
// span list that the editor's ellipse tool makes.
#include "combine.h"
#include "selection_object.h"

#include "page.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Makes a selection that knows the page's size but has no shape combined into it yet. The lock
// ends when the function returns, so the caller gets an unlocked handle.
MHANDLE PageSelection()
{
    const MHANDLE h = sel::CreateSelection();
    sel::LockedSelection s(h);
    s.header().wImageWidth = bench::kPageWidth;
    s.header().wImageHeight = bench::kPageHeight;
    return h;
}

// An ellipse centred on the page, one span a row, in blocks of at most 2730 spans.
SELSPANSHAPE Ellipse(int cx, int cy, int rx, int ry)
{
    std::vector<SELSPAN> spans;
    for (int y = -ry; y < ry; ++y) {
        // Measured at the middle of the row, so t stays strictly between -1 and 1. With rx 1100
        // and ry 1600 the top row has t = -0.9997 and half = 27, a span 54 wide.
        const double t = (y + 0.5) / ry;
        const int half = static_cast<int>(rx * std::sqrt(std::max(0.0, 1 - t * t)));
        if (half > 0)
            spans.push_back({static_cast<std::int16_t>(cx - half), static_cast<std::int16_t>(cy + y),
                             static_cast<std::int16_t>(2 * half)});
    }
    // Rounds up: 3200 spans at 2730 a block give (3200 + 2729) / 2730 = 2 blocks.
    const int blocks = static_cast<int>((spans.size() + SEL_MAXSPANSPERBLOCK - 1) / SEL_MAXSPANSPERBLOCK);
    // One allocation holds the list head with the block references directly behind it, which is
    // why refs starts at head + 1.
    const HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE, sizeof(SELSPANLIST) + blocks * sizeof(SELSPANBLOCK));
    auto* head = static_cast<SELSPANLIST*>(GlobalLock(list));
    head->rcBounds = {static_cast<std::int16_t>(cx - rx), static_cast<std::int16_t>(cy - ry),
                      static_cast<std::int16_t>(cx + rx), static_cast<std::int16_t>(cy + ry)};
    head->nBlocks = static_cast<WORD>(blocks);
    auto* refs = reinterpret_cast<SELSPANBLOCK*>(head + 1);
    for (int b = 0; b < blocks; ++b) {
        const std::size_t first = std::size_t(b) * SEL_MAXSPANSPERBLOCK;
        // The last block takes what is left, here 3200 - 2730 = 470 spans.
        const std::size_t n = std::min<std::size_t>(SEL_MAXSPANSPERBLOCK, spans.size() - first);
        refs[b].hBlock = GlobalAlloc(GMEM_MOVEABLE, n * sizeof(SELSPAN));
        refs[b].nSpans = static_cast<WORD>(n);
        std::copy_n(spans.data() + first, n, static_cast<SELSPAN*>(GlobalLock(refs[b].hBlock)));
        GlobalUnlock(refs[b].hBlock);
    }
    GlobalUnlock(list);
    return {0, 0, list};
}

// Each result is the input of the next iteration, so from the second one on the whole page
// replaces a selection of the whole page. Only the handle left at the end is destroyed.
void BM_SelectAllPage(benchmark::State& state)
{
    MHANDLE h = PageSelection();
    const RECT page{0, 0, bench::kPageWidth, bench::kPageHeight};
    for ([[maybe_unused]] auto _ : state) {
        sel::Shape shape(&page, SEL_SHAPE_RECT);
        h = sel::CombineNew(h, shape);
        if (!h) {
            state.SkipWithError("Select All failed");
            return;
        }
    }
    sel::DestroySelection(h);
}

void BM_AddEllipseToPage(benchmark::State& state)
{
    MHANDLE h = PageSelection();
    // Lies clear of the ellipse: on row 299, the last of this rectangle, the ellipse begins at x =
    // 782. The rows they share thus end up with two separate pieces.
    const RECT corner{0, 0, 400, 300};
    for ([[maybe_unused]] auto _ : state) {
        // Puts the selection back to the small corner and builds the span list off the clock.
        // Without the reset, later iterations would add an ellipse that is already selected.
        state.PauseTiming();
        sel::Shape start(&corner, SEL_SHAPE_RECT);
        h = sel::CombineNew(h, start);
        const SELSPANSHAPE ellipse = Ellipse(1240, 1754, 1100, 1600);
        state.ResumeTiming();
        sel::Shape shape(&ellipse, SEL_SHAPE_SPANS);
        h = sel::CombineAdd(h, shape);
        if (!h) {
            state.SkipWithError("Add failed");
            return;
        }
    }
    sel::DestroySelection(h);
}

} // namespace

// The function names are the keys by which kTargets finds these runs, so renaming one means
// changing its row there as well.
BENCHMARK(BM_SelectAllPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddEllipseToPage)->Unit(benchmark::kMillisecond);
