// Loading a 2480 x 3508 photograph-like page with imgtool beside ImageMagick's convert on one thread, for BMP, PCX,
// GIF, TARGA and TIFF, and saving LZW TIFF beside tiffcp. Both sides run as programs, timed from start to end.
#include "private_home.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const std::filesystem::path& Folder()
{
    // The initialiser runs on the first call only, so the folder exists before any path into it is
    // handed out.
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = pictorix_test::PrivateHome() / "formats";
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

std::string Path(const std::string& name)
{
    return (Folder() / name).string();
}

// A page of smooth shapes and grain, written once as a PPM, and in each format by ImageMagick.
void MakePage()
{
    static bool made = false;
    if (made)
        return;
    // Set before the work is done, so a failed attempt is not repeated by each benchmark; those
    // that lack their input file report it themselves through Timed.
    made = true;
    constexpr int w = 2480, h = 3508;
    std::vector<std::uint8_t> rgb(3 * std::size_t{w} * h);
    // The fixed seed gives the same grain, and so the same compression work, in each run.
    std::mt19937 random(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double u = x / double(w), v = y / double(h);
            const double sky = 0.5 + 0.5 * std::sin(6.0 * u + 3.0 * v);
            const double hill = 0.5 + 0.5 * std::cos(9.0 * u * v + 2.0 * u);
            // One draw from -6 to 6 is added to all three channels, so the grain varies brightness
            // rather than hue. Red peaks at 200 + 40 + 6 = 246, so the clamp matters at the dark
            // end, where a sum can reach -6.
            const int grain = static_cast<int>(random() % 13) - 6;
            std::uint8_t* p = &rgb[3 * (std::size_t{static_cast<unsigned>(y)} * w + x)];
            p[0] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(200 * sky + 40 * hill) + grain, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(120 * hill + 90 * v * 1.0) + grain, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(230 * (1 - v) * sky) + grain, 0, 255));
        }
    std::ofstream f(Path("page.ppm"), std::ios::binary);
    f << "P6\n" << w << " " << h << "\n255\n";
    f.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // Closing writes out what is still buffered; convert would otherwise read a cut-off page.
    f.close();
    const std::string in = Path("page.ppm");
    const std::string commands[] = {
        "convert " + in + " BMP3:" + Path("page.bmp"),
        "convert " + in + " PCX:" + Path("page.pcx"),
        "convert " + in + " -colors 256 GIF:" + Path("page.gif"),
        "convert " + in + " TGA:" + Path("page.tga"),
        "convert " + in + " -compress LZW TIFF:" + Path("page.tif"),
        "convert " + in + " -compress None TIFF:" + Path("page-plain.tif"),
    };
    // A failed conversion is only reported, so the formats that could be made are still measured.
    for (const std::string& c : commands)
        if (std::system((c + " 2>/dev/null").c_str()) != 0)
            std::fprintf(stderr, "cannot make the page: %s\n", c.c_str());
}

// Runs a command once per iteration and records its wall-clock time. The page is made before the
// loop, so preparing it never counts.
void Timed(benchmark::State& state, const std::string& command)
{
    MakePage();
    for ([[maybe_unused]] auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Any non-zero status ends the benchmark with an error, so the time of a failed run is not
        // reported as a result.
        if (std::system((command + " 2>/dev/null").c_str()) != 0) {
            state.SkipWithError(("did not run: " + command).c_str());
            break;
        }
        // Takes effect only with UseManualTime, which every registration below sets. The work
        // happens in a child process, so this process's CPU time would show almost nothing of it.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

std::string Imgtool()
{
    return (std::filesystem::path(PICTORIX_BIN_DIR) / "imgtool").string();
}

void BM_Load(benchmark::State& state, const char* file)
{
    Timed(state, Imgtool() + " load " + Path(file) + " " + Path("ours.ppm"));
}
void BM_ImageMagickLoad(benchmark::State& state, const char* file)
{
    // Held to one thread and also writing a PPM, to match the work of BM_Load.
    Timed(state, "convert -limit thread 1 " + Path(file) + " " + Path("theirs.ppm"));
}
void BM_SaveLzwTiff(benchmark::State& state)
{
    // The type code is passed as one number with the compression in its high byte, and the time
    // includes reading the BMP.
    Timed(state, Imgtool() + " save " + Path("page.bmp") + " 0x0404 " + Path("ours.tif"));
}
// Our saver flushes the new file to the disk before it takes the old one's place; tiffcp's file is flushed as
// well, so that both sides do that work.
void BM_TiffcpLzw(benchmark::State& state)
{
    // The && passes on a failure of either program, so Timed sees it.
    Timed(state,
          "tiffcp -c lzw " + Path("page-plain.tif") + " " + Path("theirs.tif") + " && sync " + Path("theirs.tif"));
}

} // namespace

// Registers both sides for one file next to each other in the results. The iteration count is
// fixed at three, so the library does not choose its own for these slow runs. The last line has no
// semicolon because each use supplies it.
#define FORMAT_PAIR(name, file)                                                                                        \
    BENCHMARK_CAPTURE(BM_Load, name, file)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);             \
    BENCHMARK_CAPTURE(BM_ImageMagickLoad, name, file)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)

FORMAT_PAIR(Bmp, "page.bmp");
FORMAT_PAIR(Pcx, "page.pcx");
FORMAT_PAIR(Gif, "page.gif");
FORMAT_PAIR(Targa, "page.tga");
FORMAT_PAIR(TiffLzw, "page.tif");
BENCHMARK(BM_SaveLzwTiff)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_TiffcpLzw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
