// A 1920 x 1080 true-colour frame through the display rows and through the drivers, beside a memcpy of the same
// frame: the cube quantiser's fast path for 8-bit screens and the gamma rows for 24-bit screens, at 1:1, 4:1
// and 1:4.
#include "qivdsp.h"
#include "qivmms_guards.h"
#include "rows.h"

#include <desktop.h>
#include <win/testing.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int kWidth = 1920, kHeight = 1080;

const std::vector<BYTE>& Frame()
{
    static const std::vector<BYTE> frame = [] {
        std::vector<BYTE> f(static_cast<std::size_t>(kWidth) * kHeight * 3);
        for (std::size_t i = 0; i < f.size(); ++i)
            f[i] = static_cast<BYTE>((i * 7 + i / 5763) & 0xFF);
        return f;
    }();
    return frame;
}

void Memcpy(benchmark::State& state)
{
    const auto& frame = Frame();
    std::vector<BYTE> out(frame.size());
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(out.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);

// range(0): 0 for 1:1, 4 for 4:1, -4 for 1:4; range(1): 0 for an 8-bit screen, 1 for a 24-bit one. A frame of
// output pixels is produced whatever the zoom.
void DisplayRows(benchmark::State& state)
{
    const auto& frame = Frame();
    const int code = static_cast<int>(state.range(0));
    const bool trueColour = state.range(1) != 0;
    const dsp::RowZoom zoom{code == 0 ? 1 : (code > 0 ? code : -code), code > 0};
    const dsp::Gammas gammas;
    const dsp::LevelTable levels = dsp::BuildLevelTable();
    const dsp::QuantiseContext q{&gammas, &dsp::BuiltInMatrix(0), &levels, dsp::Quantiser::CubeFast};
    const int bytes = trueColour ? 3 : 1;
    const int stride = (kWidth * bytes + 3) / 4 * 4;
    std::vector<BYTE> out(static_cast<std::size_t>(stride) * kHeight);
    const std::size_t sourceStride = static_cast<std::size_t>(kWidth) * 3;
    for ([[maybe_unused]] auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            const int sy = zoom.enlarge ? y / zoom.factor : (y * zoom.factor) % kHeight;
            dsp::RowInput in;
            in.upper = frame.data() + static_cast<std::size_t>(sy) * sourceStride;
            BYTE* row = out.data() + static_cast<std::size_t>(kHeight - 1 - y) * stride;
            // A reduced row reads every fourth pixel of a row four times as wide: a quarter of the frame's width.
            const int n = zoom.enlarge || zoom.factor == 1 ? kWidth : kWidth / zoom.factor;
            for (int part = 0; part < (zoom.enlarge || zoom.factor == 1 ? 1 : zoom.factor); ++part) {
                BYTE* o = row + static_cast<std::size_t>(part) * n * bytes;
                if (trueColour)
                    dsp::Row24True(in, zoom, gammas, o, n);
                else
                    dsp::Row24(in, zoom, dsp::Phase{0, y}, q, o, n);
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(DisplayRows)
    ->ArgsProduct({{0, 4, -4}, {0, 1}})
    ->ArgNames({"zoom", "truecolour"})
    ->Unit(benchmark::kMillisecond);

} // namespace

// The whole road through the drivers: an MHANDLE image of the zoom's size composed into a 1920 x 1080 output
// DIB (HANDLETODEVICE), and drawn onto a screen of that size (FHANDLETODISPLAY), for the true-colour driver on a
// 24-bit screen and the 256-colour driver on an 8-bit one.
namespace {

struct FrameSize {
    int zoom, width, height;
};
FrameSize FrameFor(int code)
{
    return code == 4    ? FrameSize{4, kWidth / 4, kHeight / 4}
           : code == -4 ? FrameSize{-4, kWidth * 4, kHeight * 4}
                        : FrameSize{1, kWidth, kHeight};
}

MHANDLE ImageFor(int code)
{
    static std::map<int, MHANDLE> images;
    if (images.count(code))
        return images[code];
    const FrameSize f = FrameFor(code);
    IMGINFOEXT info{};
    info.header.wBitsPixel = 24;
    info.header.wWidth = static_cast<WORD>(f.width);
    info.header.wHeight = static_cast<WORD>(f.height);
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    mms::LockedLines lines(image, 0, f.height, mms::Access::Write);
    for (int y = 0; y < lines.size(); ++y) {
        std::span<BYTE> row = lines[y];
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<BYTE>((i * 7 + static_cast<std::size_t>(y) * 13) & 0xFF);
    }
    return images[code] = image;
}

template <typename F>
F Entry(HINSTANCE module, int ordinal)
{
    return reinterpret_cast<F>(GetProcAddress(module, MAKEINTRESOURCE(ordinal)));
}

HINSTANCE DriverFor(int depth)
{
    static std::map<int, HINSTANCE> drivers;
    if (!drivers.count(depth)) {
        win::testing::AddModuleFolder(PICTORIX_BIN_DIR);
        drivers[depth] = LoadLibrary(depth == 24 ? "QIVD16M.DLL" : "QIVD256.DLL");
    }
    return drivers[depth];
}

// range(0): zoom code 1, 4 or -4; range(1): screen depth 24 or 8; range(2): 0 composed only, 1 drawn.
void DriverFrame(benchmark::State& state)
{
    const int code = static_cast<int>(state.range(0)), depth = static_cast<int>(state.range(1));
    const bool draw = state.range(2) != 0;
    ui::UseScreen(kWidth, kHeight, depth);
    const HINSTANCE driver = DriverFor(depth);
    const MHANDLE image = ImageFor(code);
    const auto toDevice = Entry<DSP_HANDLETODEVICE>(driver, DSP_ORD_HANDLETODEVICE);
    const auto toDisplay = Entry<DSP_FHANDLETODISPLAY>(driver, DSP_ORD_FHANDLETODISPLAY);
    const auto palette = Entry<DSP_GETHANDLEPALETTE>(driver, DSP_ORD_GETHANDLEPALETTE);
    if (!toDevice || !toDisplay || IsFailure(image)) {
        state.SkipWithError("no driver or image");
        return;
    }
    const HDC dc = GetDC(HWND{});
    const HPALETTE pal = palette(image, DSP_PAL_DEFAULT);
    const HPALETTE old = SelectPalette(dc, pal, FALSE);
    RealizePalette(dc);
    for ([[maybe_unused]] auto _ : state) {
        if (draw) {
            benchmark::DoNotOptimize(toDisplay(dc, image, 0, 0, 0, 0, kWidth, kHeight, code, 0, nullptr, HGLOBAL{}));
            continue;
        }
        const DWORD dib = toDevice(image, 0, 0, kWidth, kHeight, code, 0, nullptr, HGLOBAL{});
        const HGLOBAL header{LOWORD(dib)}, bits{HIWORD(dib)};
        GlobalUnlock(bits);
        GlobalUnlock(header);
        GlobalFree(bits);
        GlobalFree(header);
    }
    SelectPalette(dc, old, FALSE);
    DeleteObject(pal);
    ReleaseDC(HWND{}, dc);
}
BENCHMARK(DriverFrame)
    ->ArgsProduct({{1, 4, -4}, {24, 8}, {0, 1}})
    ->ArgNames({"zoom", "screen", "drawn"})
    ->Unit(benchmark::kMillisecond);

// The 1920 x 1080 image itself at 1:4, drawn: a 480 x 270 picture.
void DriverWholeImageReduced(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    ui::UseScreen(kWidth, kHeight, depth);
    const auto toDisplay = Entry<DSP_FHANDLETODISPLAY>(DriverFor(depth), DSP_ORD_FHANDLETODISPLAY);
    const MHANDLE image = ImageFor(1);
    const HDC dc = GetDC(HWND{});
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(toDisplay(dc, image, 0, 0, 0, 0, kWidth / 4, kHeight / 4, -4, 0, nullptr, HGLOBAL{}));
    ReleaseDC(HWND{}, dc);
}
BENCHMARK(DriverWholeImageReduced)->Arg(24)->Arg(8)->ArgName("screen")->Unit(benchmark::kMillisecond);

// The 1920 x 1080 image at 1:1 drawn whole and into its top-left quarter, so that the cost per pixel of the two
// can be compared. range(0): screen depth; range(1): 1 the whole frame, 2 a quarter of it.
void DriverArea(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0)), part = static_cast<int>(state.range(1));
    ui::UseScreen(kWidth, kHeight, depth);
    const auto toDisplay = Entry<DSP_FHANDLETODISPLAY>(DriverFor(depth), DSP_ORD_FHANDLETODISPLAY);
    const MHANDLE image = ImageFor(1);
    const HDC dc = GetDC(HWND{});
    for ([[maybe_unused]] auto _ : state)
        benchmark::DoNotOptimize(
            toDisplay(dc, image, 0, 0, 0, 0, kWidth / part, kHeight / part, 1, 0, nullptr, HGLOBAL{}));
    ReleaseDC(HWND{}, dc);
}
BENCHMARK(DriverArea)->ArgsProduct({{24, 8}, {1, 2}})->ArgNames({"screen", "part"})->Unit(benchmark::kMillisecond);

} // namespace
