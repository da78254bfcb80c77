// The codec on a 2480 x 3508 photograph-like page, beside djpeg and cjpeg: sequential decoding and encoding
// with 2 x 2 subsampling and the standard tables, ours in memory, theirs as whole programs writing to
// /dev/null, with SIMD turned off (JSIMD_FORCENONE=1) and on.
#include "jpeg/frame_setup.h"
#include "memory_services.h"
#include "pictures.h"

#include <benchmark/benchmark.h>

namespace {

using namespace jpeg;
using namespace jpeg::testing;

// Built on first use and then shared, so the cost of making the page falls outside the timed loops
// as long as it is first asked for before them.
const Picture& Page()
{
    static const Picture page = PhotoLike(2480, 3508);
    return page;
}

Frame PageFrame()
{
    Frame f;
    f.file = "page.jpg";
    EncodeChoices c;
    c.method = 1;
    c.quant = StandardTables();
    c.h = c.v = 2;
    SetupEncodeFrame(f, c, {Page().width, Page().height, 24, 300, 300});
    return f;
}

// The page as our encoder writes it, and as files for the outside programs.
const Bytes& PageFile()
{
    // The initialiser runs once. Besides returning the encoded bytes it writes page.jpg and
    // page.ppm to the scratch directory, and the outside programs depend on that side effect.
    static const Bytes file = [] {
        MemoryServices s;
        Frame f = PageFrame();
        MemoryImage image(Page().width, Page().height, 24);
        image.pixels = Page().pixels;
        EncodeFrame(s, f, image, kDefaultComText, nullptr);
        WriteBytes(ScratchDir() / "page.jpg", s.files["page.jpg"]);
        WritePnm(ScratchDir() / "page.ppm", Page());
        return s.files["page.jpg"];
    }();
    return file;
}

void BM_JpegDecodeSequential(benchmark::State& state)
{
    MemoryServices s;
    // Fetching the file here keeps the first-use encoding out of the measured time.
    s.files["page.jpg"] = PageFile();
    for ([[maybe_unused]] auto _ : state) {
        // Frame and image are new in each pass, so no decoding state carries over; creating and
        // releasing them is part of the time.
        Frame f;
        f.file = "page.jpg";
        std::unique_ptr<ImageAccess> image;
        if (DecodeJpegFile(s, f, image) != 1)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.get());
    }
}
// Wall-clock time is used throughout, because the CPU time of child processes would not show up in
// this process's own and the figures could not be compared.
BENCHMARK(BM_JpegDecodeSequential)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegEncodeSequential(benchmark::State& state)
{
    MemoryImage image(Page().width, Page().height, 24);
    image.pixels = Page().pixels;
    MemoryServices s;
    for ([[maybe_unused]] auto _ : state) {
        // Setting up the frame is timed along with the encoding.
        Frame f = PageFrame();
        if (EncodeFrame(s, f, image, kDefaultComText, nullptr).code != 1)
            state.SkipWithError("encode failed");
    }
}
BENCHMARK(BM_JpegEncodeSequential)->Unit(benchmark::kMillisecond)->UseRealTime();

void RunProgram(benchmark::State& state, const std::string& command)
{
    // Called only for its side effect: both input files must exist before the loop starts. Each
    // pass then also pays for the shell, program start and reading the input.
    PageFile();
    for ([[maybe_unused]] auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the program failed");
}

void BM_DjpegNoSimd(benchmark::State& state)
{
    RunProgram(state, "JSIMD_FORCENONE=1 djpeg -nosmooth -outfile /dev/null " + (ScratchDir() / "page.jpg").string());
}
BENCHMARK(BM_DjpegNoSimd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DjpegSimd(benchmark::State& state)
{
    RunProgram(state, "djpeg -nosmooth -outfile /dev/null " + (ScratchDir() / "page.jpg").string());
}
BENCHMARK(BM_DjpegSimd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CjpegNoSimd(benchmark::State& state)
{
    // Quality 50 is the setting at which cjpeg uses the standard quantisation tables unscaled,
    // matching StandardTables in PageFrame; its default subsampling is 2 x 2 as well.
    RunProgram(state, "JSIMD_FORCENONE=1 cjpeg -quality 50 -outfile /dev/null " + (ScratchDir() / "page.ppm").string());
}
BENCHMARK(BM_CjpegNoSimd)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CjpegSimd(benchmark::State& state)
{
    RunProgram(state, "cjpeg -quality 50 -outfile /dev/null " + (ScratchDir() / "page.ppm").string());
}
BENCHMARK(BM_CjpegSimd)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
