// Drawing: a full-screen DIB reaching the 24-bit and 8-bit framebuffers, against a plain copy of its bytes.
#include "gdi/surface.h"

#include <win/gdi.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

// Both depths give rows that already end on a four-byte boundary, 5760 and 1920 bytes, so the DIBs
// hold no padding and the plain copy moves pixel bytes alone.
constexpr int kWidth = 1920, kHeight = 1080;

// Header, colour table and pixels lie in one block, in the order a packed DIB has them. info() and
// bits() compute their addresses from the block on each call, so they stay right if the vector's
// storage moves.
struct FullScreenDib {
    std::vector<BYTE> block;
    BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(block.data()); }
    // Room for 256 RGBQUADs is kept at both depths, so the pixels start at the same offset. A
    // DIB_PAL_COLORS table holds WORDs and fills only the first 512 of those 1024 bytes.
    BYTE* bits() { return block.data() + sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD); }
    // Pixel bytes only, without header and table; the throughput figures are based on it.
    size_t size = 0;

    explicit FullScreenDib(int depth)
    {
        // DIB rows are rounded up to 32 bits: at depth 24, (46080 + 31) / 32 = 1440 DWORDs, or
        // 5760 bytes.
        const size_t stride = static_cast<size_t>((kWidth * depth + 31) / 32) * 4;
        size = stride * kHeight;
        block.resize(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + size);
        // A positive height makes the DIB bottom-up, and a zero biClrUsed means a full 256-entry
        // table at 8 bits.
        BITMAPINFOHEADER h{sizeof h, kWidth, kHeight, 1, static_cast<WORD>(depth), BI_RGB, 0, 0, 0, 0, 0};
        std::memcpy(block.data(), &h, sizeof h);
        WORD* table = reinterpret_cast<WORD*>(block.data() + sizeof h);
        // The remainder keeps each index within 0 to 19 whatever the pixel byte is: byte 45 picks
        // entry 5.
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<WORD>(i % 20); // DIB_PAL_COLORS: indexes into the default palette
        // Neighbouring bytes differ by 31, and the shift adds one more every 2048 bytes, so the
        // picture has no long runs of one colour.
        for (size_t i = 0; i < size; ++i)
            bits()[i] = static_cast<BYTE>(i * 31 + (i >> 11));
    }
};

// range(0): the DIB's depth.
void MemcpyOfTheDib(benchmark::State& state)
{
    // Built before the loop, so that allocating and filling the picture is not timed.
    FullScreenDib dib(static_cast<int>(state.range(0)));
    std::vector<BYTE> out(dib.size);
    for ([[maybe_unused]] auto _ : state) {
        std::memcpy(out.data(), dib.bits(), dib.size);
        // Nothing reads the copy, so without these two calls the compiler could drop the memcpy
        // altogether.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(dib.size));
}
BENCHMARK(MemcpyOfTheDib)->Arg(24)->Arg(8)->ArgName("bits")->Unit(benchmark::kMillisecond);

// A palette laid out as the system palette is, realised in the foreground: index i of a DIB_PAL_COLORS table then
// lands on system entry i, as with the display drivers' identity palettes.
HPALETTE RealiseIdentityPalette(HDC screen)
{
    // LOGPALETTE already contains one entry, hence 255 more for a total of 256.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 256;
    // The whole system palette is read first, because the loop below replaces only entries 10 to
    // 245; the ten at either end keep the system's own colours.
    GetSystemPaletteEntries(screen, 0, 256, log->palPalEntry);
    // Entry 200 becomes (200, 55, 120), the blue being 1400 cut to a byte. PC_NOCOLLAPSE asks for
    // an entry of its own instead of a match with an equal colour already there.
    for (int i = 10; i < 246; ++i)
        log->palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7),
                               PC_NOCOLLAPSE};
    const HPALETTE palette = CreatePalette(log);
    // FALSE selects it as a foreground palette. The caller gets the handle while it is still
    // selected, and has to select another palette before deleting it.
    SelectPalette(screen, palette, FALSE);
    RealizePalette(screen);
    return palette;
}

// The one depth sets both the screen and the DIB, so no run converts between depths. The identity
// case needs depth 8, as only there is the colour table used.
void DibToScreen(benchmark::State& state, int depth, bool stretch, bool identity = false)
{
    gdi::SetScreenFormat(kWidth, kHeight, depth);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    FullScreenDib dib(depth);
    const UINT use = depth == 8 ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    HPALETTE palette{};
    if (identity) {
        palette = RealiseIdentityPalette(screen);
        // Replaces the table of remainders: pixel byte v now names palette entry v, which is
        // system entry v in turn.
        WORD* table = reinterpret_cast<WORD*>(dib.block.data() + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<WORD>(i);
        // Entry 200 was made with red 200 and green 255 - 200 = 55. Finding anything else there
        // means the indexes are not an identity, and the timing would describe another case.
        PALETTEENTRY probe{};
        GetSystemPaletteEntries(screen, 200, 1, &probe);
        if (probe.peRed != 200 || probe.peGreen != 55) {
            state.SkipWithError("the palette did not land on the system palette's own order");
            return;
        }
    }
    for ([[maybe_unused]] auto _ : state) {
        // Source and destination have the same size, so StretchDIBits scales nothing and both
        // calls deliver the same picture.
        if (stretch)
            StretchDIBits(screen, 0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, dib.bits(), dib.info(), use, SRCCOPY);
        else
            SetDIBitsToDevice(screen, 0, 0, kWidth, kHeight, 0, 0, 0, kHeight, dib.bits(), dib.info(), use);
        benchmark::ClobberMemory();
    }
    // Collects the damage the loop has built up, so that it does not carry over to whoever asks
    // next.
    gdi::TakeDamage();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(dib.size));
    if (palette) {
        // A palette has to be out of the context before it is deleted, so the stock one takes its
        // place.
        SelectPalette(screen, HPALETTE(GetStockObject(DEFAULT_PALETTE)), FALSE);
        DeleteObject(palette);
    }
    DeleteDC(screen);
}

// BENCHMARK registers functions that take only the state, so these wrappers fix the depth, the
// call and the palette case.
void SetDIBitsToDevice24(benchmark::State& state)
{
    DibToScreen(state, 24, false);
}
void StretchDIBits24(benchmark::State& state)
{
    DibToScreen(state, 24, true);
}
void SetDIBitsToDevice8(benchmark::State& state)
{
    DibToScreen(state, 8, false);
}
void StretchDIBits8(benchmark::State& state)
{
    DibToScreen(state, 8, true);
}
// The display drivers' case: palette indexes through an identity palette.
void SetDIBitsToDevice8Identity(benchmark::State& state)
{
    DibToScreen(state, 8, false, true);
}
void StretchDIBits8Identity(benchmark::State& state)
{
    DibToScreen(state, 8, true, true);
}
BENCHMARK(SetDIBitsToDevice24)->Unit(benchmark::kMillisecond);
BENCHMARK(StretchDIBits24)->Unit(benchmark::kMillisecond);
BENCHMARK(SetDIBitsToDevice8)->Unit(benchmark::kMillisecond);
BENCHMARK(StretchDIBits8)->Unit(benchmark::kMillisecond);
BENCHMARK(SetDIBitsToDevice8Identity)->Unit(benchmark::kMillisecond);
BENCHMARK(StretchDIBits8Identity)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Filling the whole 24-bit screen with a solid brush, as window backgrounds are painted.
void FillScreen24(benchmark::State& state)
{
    gdi::SetScreenFormat(kWidth, kHeight, 24);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    HBRUSH old = SelectObject(screen, brush);
    for ([[maybe_unused]] auto _ : state) {
        PatBlt(screen, 0, 0, kWidth, kHeight, PATCOPY);
        benchmark::ClobberMemory();
    }
    gdi::TakeDamage();
    // Three bytes a pixel make 6,220,800 bytes a fill, as many as the 24-bit DIB holds, so the
    // rates can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * 3);
    SelectObject(screen, old);
    DeleteObject(brush);
    DeleteDC(screen);
}
BENCHMARK(FillScreen24)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// A view zoomed by two: a 960 x 540 bitmap stretched over the 24-bit screen.
void ZoomedViewToScreen24(benchmark::State& state)
{
    gdi::SetScreenFormat(kWidth, kHeight, 24);
    HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen, not with the memory context: a new memory context holds a
    // monochrome bitmap, and the result would be monochrome too.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth / 2, kHeight / 2);
    HBITMAP old = SelectObject(memory, bitmap);
    // A new bitmap's contents are undefined, so it is painted before it serves as the source.
    PatBlt(memory, 0, 0, kWidth / 2, kHeight / 2, WHITENESS);
    for ([[maybe_unused]] auto _ : state) {
        // Each source pixel covers two by two screen pixels.
        StretchBlt(screen, 0, 0, kWidth, kHeight, memory, 0, 0, kWidth / 2, kHeight / 2, SRCCOPY);
        benchmark::ClobberMemory();
    }
    gdi::TakeDamage();
    // The bitmap must leave the context before DeleteObject can free it.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteDC(screen);
}
BENCHMARK(ZoomedViewToScreen24)->Unit(benchmark::kMillisecond);

} // namespace
