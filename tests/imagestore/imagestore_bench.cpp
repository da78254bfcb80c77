// Reading an A4 page at 300 dpi (2480 x 3508, 24 bits) one locked line at a time, against one memcpy of the
// same bytes; and the same through a temporary file.
#include "qivmms_guards.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kWidth = 2480, kHeight = 3508;

mms::OwnedImage Page()
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = 24;
    info.header.wWidth = kWidth;
    info.header.wHeight = kHeight;
    mms::OwnedImage page = mms::OwnedImage::Create(info);
    // Real pixels, so that every page of the image is in memory as the copy's source is.
    mms::ForEachRow(page.get(), mms::Access::Write, {.pollEscape = false},
                    [](std::span<BYTE> row, int y) { std::fill(row.begin(), row.end(), static_cast<BYTE>(y)); });
    return page;
}

void BM_MemcpyOfThePage(benchmark::State& state)
{
    const std::size_t bytes = std::size_t{kWidth} * 3 * kHeight;
    std::vector<BYTE> from(bytes, 1), to(bytes);
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyOfThePage)->Unit(benchmark::kMillisecond);

void ReadLineByLine(benchmark::State& state, MHANDLE image)
{
    std::vector<BYTE> to(std::size_t{kWidth} * 3 * kHeight);
    for ([[maybe_unused]] auto _ : state) {
        BYTE* out = to.data();
        for (int y = 0; y < kHeight; ++y) {
            mms::LockedLines line(image, y, 1, mms::Access::Read);
            const std::span<const BYTE> row = line[0];
            std::memcpy(out, row.data(), row.size());
            out += row.size();
        }
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * to.size()));
}

void BM_LockedLinesInMemory(benchmark::State& state)
{
    mms::OwnedImage page = Page();
    if (!page) {
        state.SkipWithError("no page");
        return;
    }
    ReadLineByLine(state, page.get());
}
BENCHMARK(BM_LockedLinesInMemory)->Unit(benchmark::kMillisecond);

void BM_LockedLinesInATemporaryFile(benchmark::State& state)
{
    // All but a little memory is held, so that the page goes to a temporary file.
    const HGLOBAL ballast = GlobalAlloc(GMEM_MOVEABLE, GetFreeSpace(0) - 0x10000);
    mms::OwnedImage page = Page();
    IMGHEADER header{};
    if (!page || IsFailure(QIV_MMS_GETIMGHEADER(page.get(), &header)) || MmsKind(header.mhBits) != MMS_KIND_FILE) {
        state.SkipWithError("no page");
    } else {
        ReadLineByLine(state, page.get());
    }
    page.reset();
    GlobalFree(ballast);
}
BENCHMARK(BM_LockedLinesInATemporaryFile)->Unit(benchmark::kMillisecond);

} // namespace
