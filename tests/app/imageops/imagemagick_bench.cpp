// The judge of the image operations: ImageMagick's convert on the same page, on one thread. Each iteration
// times the operation and a plain copy of the page, and counts the difference, so that reading and writing the
// uncompressed files are left out.
#include "page.h"
#include "private_home.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Each benchmark passes one string of options to ImageMagick, which runs convert through the shell
// and reports its own timings. The page is written to disk once, at the first call of PageFile,
// and later runs in the process reuse it. The registrations need UseManualTime, because the loop
// sets the time of each iteration itself.
const std::string& PageFile()
{
    static const std::string path = [] {
        std::string file = (pictorix_test::PrivateHome() / "ops-page.ppm").string();
        bench::WritePagePpm(file);
        return file;
    }();
    return path;
}

double Seconds(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    // A failed command returns -1, which no elapsed time can be, so callers only test for a
    // negative result.
    if (std::system(command.c_str()) != 0)
        return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ImageMagick(benchmark::State& state, const std::string& operation)
{
    const std::string out = (pictorix_test::PrivateHome() / "ops-out.ppm").string();
    // Both commands start with this text, so process start, reading and the thread limit are the
    // same in each and cancel out.
    const std::string head = std::string("/usr/bin/convert ").append(PageFile()).append(" -limit thread 1 ");
    const std::string withOperation = std::string(head).append(operation).append(" ").append(out);
    for ([[maybe_unused]] auto _ : state) {
        const double with = Seconds(withOperation);
        const double without = Seconds(head + out);
        if (with < 0 || without < 0) {
            state.SkipWithError("ImageMagick's convert did not run");
            break;
        }
        // Noise can make the plain copy the slower one: 0.50 s against 0.52 s counts as 0, not as
        // a negative time.
        state.SetIterationTime(std::max(with - without, 0.0));
    }
    std::filesystem::remove(out);
}

// Ones(3) gives "1,1,1"; the kernel needs one weight per cell, so 3x3 takes 9 and 8x8 takes 64.
std::string Ones(int n)
{
    std::string list = "1";
    for (int i = 1; i < n; ++i)
        list += ",1";
    return list;
}

void BM_ImageMagickAverage3x3(benchmark::State& state)
{
    // The scale setting normalises the kernel, so nine ones give an average and not a sum.
    ImageMagick(state, "-define convolve:scale=! -morphology Convolve 3x3:" + Ones(9));
}
void BM_ImageMagickSharpen3x3(benchmark::State& state)
{
    // These weights already add up to 9 - 8 = 1, so no scaling is needed.
    ImageMagick(state, "-morphology Convolve 3x3:-1,-1,-1,-1,9,-1,-1,-1,-1");
}
void BM_ImageMagickAverage8x8(benchmark::State& state)
{
    ImageMagick(state, "-define convolve:scale=! -morphology Convolve 8x8:" + Ones(64));
}
void BM_ImageMagickQuarterTurn(benchmark::State& state)
{
    ImageMagick(state, "-rotate 90");
}
void BM_ImageMagickRotate7(benchmark::State& state)
{
    ImageMagick(state, "-rotate 7");
}
void BM_ImageMagickSampleHalf(benchmark::State& state)
{
    ImageMagick(state, "-sample 50%");
}

} // namespace

BENCHMARK(BM_ImageMagickAverage3x3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImageMagickSharpen3x3)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImageMagickAverage8x8)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImageMagickQuarterTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImageMagickRotate7)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_ImageMagickSampleHalf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
