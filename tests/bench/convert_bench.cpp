// Colour conversion of a 2480 x 3508 true-colour page (A4 at 300 dpi), beside ImageMagick's conversion of the
// same page to 256 colours with Floyd-Steinberg diffusion on one thread.
#include "page.h"
#include "private_home.h"

#include "qivcvt.h"
#include "qivmms_guards.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Times one converter over the shared page, which every iteration reads again, so a converter must
// leave its source as it found it. The BM_ functions below differ only in the lambda they pass; a
// lambda without captures turns into the plain function pointer expected here.
void Convert(benchmark::State& state, MHANDLE (*convert)(MHANDLE))
{
    const MHANDLE page = bench::PageImage();
    for ([[maybe_unused]] auto _ : state) {
        const MHANDLE result = convert(page);
        // SkipWithError does not leave the loop by itself, hence the break. A run marked this way
        // gets no figure in the table.
        if (!mms::IsHandle(result)) {
            state.SkipWithError("conversion failed");
            break;
        }
        // Freeing stays outside the measured time, yet must happen in each iteration or the
        // results would pile up in memory.
        state.PauseTiming();
        QIV_MMS_FREEIMG(result);
        state.ResumeTiming();
    }
}

void BM_AdaptivePalette256Diffusion(benchmark::State& state)
{
    Convert(state, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEXDIFF(s, 256, HWND{}); });
}
void BM_AdaptivePalette256(benchmark::State& state)
{
    Convert(state, [](MHANDLE s) { return QIV_CVT_RGB24TOADAPTINDEX(s, 256, HWND{}); });
}
void BM_FixedCube884Diffusion(benchmark::State& state)
{
    Convert(state, [](MHANDLE s) { return QIV_CVT_RGB24TOINDEX8DIFF(s, 1, HWND{}); });
}
void BM_ToGray(benchmark::State& state)
{
    Convert(state, [](MHANDLE s) { return QIV_CVT_RGB24TOGRAY(s, HWND{}); });
}
void BM_ToBlackWhiteDiffusion(benchmark::State& state)
{
    Convert(state, [](MHANDLE s) { return QIV_CVT_RGB24TOBWERRORDIFF(s, HWND{}); });
}

// The judge: ImageMagick's convert on the same page, one thread, reading and writing uncompressed files.
void BM_ImageMagickColors256FloydSteinberg(benchmark::State& state)
{
    const std::filesystem::path& dir = pictorix_test::PrivateHome();
    const std::string in = (dir / "page.ppm").string();
    const std::string out = (dir / "page-256.ppm").string();
    // Written before the loop, so that making the input does not count against the peer.
    bench::WritePagePpm(in);
    const std::string command = "/usr/bin/convert " + in + " -limit thread 1 -dither FloydSteinberg -colors 256 " + out;
    for ([[maybe_unused]] auto _ : state) {
        // The work happens in a child process, so the wall clock is read by hand. The time
        // includes starting the shell and the program and both file transfers.
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("ImageMagick's convert did not run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // remove returns false for a file that does not exist, so this also holds when convert left no
    // output.
    std::filesystem::remove(in);
    std::filesystem::remove(out);
}

} // namespace

BENCHMARK(BM_AdaptivePalette256Diffusion)->Unit(benchmark::kMillisecond)->MinTime(2);
// UseManualTime makes the library take the times given to SetIterationTime. It and MinTime add
// parts to the run's name, which Key in targets.cpp drops again before the table looks the name
// up.
BENCHMARK(BM_ImageMagickColors256FloydSteinberg)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_AdaptivePalette256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixedCube884Diffusion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToGray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToBlackWhiteDiffusion)->Unit(benchmark::kMillisecond);
