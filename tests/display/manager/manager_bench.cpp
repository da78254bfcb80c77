// A full-HD true-colour image through the display manager: drawn in its bands (DISPLAYMHANDLE) and painted by
// an image view band by band, beside one drawing of the whole frame by the driver, on a 24-bit and an 8-bit
// screen, so that the cost of banding shows.
#include "desktop.h"
#include "qivdspms.h"
#include "qivmms_guards.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kFrameWidth = 1920, kFrameHeight = 1080;

MHANDLE FrameImage()
{
    static const MHANDLE image = [] {
        IMGINFOEXT info{};
        info.header.wBitsPixel = 24;
        info.header.wWidth = kFrameWidth;
        info.header.wHeight = kFrameHeight;
        const MHANDLE made = QIV_MMS_ALLOCIMGEXT(&info);
        mms::LockedLines lines(made, 0, kFrameHeight, mms::Access::Write);
        for (int y = 0; y < lines.size(); ++y) {
            std::span<BYTE> row = lines[y];
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<BYTE>((i * 5 + static_cast<std::size_t>(y) * 11) & 0xFF);
        }
        return made;
    }();
    return image;
}

// range(0): screen depth; range(1): 0 one driver call, 1 the manager's bands, 2 an image view's paint.
void ManagerFrame(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    const int how = static_cast<int>(state.range(1));
    ui::UseScreen(kFrameWidth, kFrameHeight, depth);
    if (QIV_DSP_INITDSPMS().value() < 32) {
        state.SkipWithError("no driver");
        QIV_DSP_FREEDSPMS();
        return;
    }
    const MHANDLE image = FrameImage();
    const HPALETTE palette = QIV_DSP_GETHANDLEPALETTE(image, DSP_PAL_DEFAULT);
    const HWND view = CreateWindow(DSP_CLASS_VIEW, "", WS_POPUP | WS_VISIBLE, 0, 0, kFrameWidth, kFrameHeight, HWND{},
                                   HMENU{}, HINSTANCE{}, nullptr);
    SendMessage(view, WM_DSPSETIMAGE, 0, static_cast<LPARAM>(image));
    ui::Pump();
    const HDC dc = GetDC(view);
    for ([[maybe_unused]] auto _ : state) {
        if (how == 0) {
            const HPALETTE old = SelectPalette(dc, palette, FALSE);
            RealizePalette(dc);
            QIV_DSP_HANDLETODISPLAY(dc, image, 0, 0, 0, 0, kFrameWidth, kFrameHeight, 1, 0, nullptr);
            SelectPalette(dc, old, FALSE);
        } else if (how == 1) {
            QIV_DSP_DISPLAYMHANDLE(dc, nullptr, image, palette, 1);
        } else {
            InvalidateRect(view, nullptr, FALSE);
            ui::Pump();
        }
    }
    ReleaseDC(view, dc);
    DestroyWindow(view);
    DeleteObject(palette);
    QIV_DSP_FREEDSPMS();
}
BENCHMARK(ManagerFrame)
    ->ArgsProduct({{24, 8}, {0, 1, 2}})
    ->ArgNames({"screen", "banded"})
    ->Unit(benchmark::kMillisecond);

} // namespace
