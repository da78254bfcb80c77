// The per-level arithmetic of the adjustment dialogs: gamma curves with level handles, brightness and contrast
// tables, posterize levels, the hue and saturation colour model, the colour map's curves, and the row work of
// the user filter and the mosaic. Pure functions of numbers and rows; the dialogs and the adjustment framework
// feed them.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <span>

namespace adjust {

using LevelTable = std::array<std::int16_t, 256>;

// Gamma curve of one channel: gamma = position / 100 (1..799), input handles p1 <= p2 and output handles
// p3 <= p4 (0..127 each).
struct GammaHandles {
    int p1 = 0, p2 = 127, p3 = 0, p4 = 127;
};
LevelTable GammaTable(int position, const GammaHandles& handles);

// i + trunc(b x 1.28f), limited to 0..255, for a brightness b of -100..100.
LevelTable BrightnessTable(int brightness);
// trunc((i - 128) x tan((k x 0.01 + 1) x 0.7853975)) + 128, limited to 0..255; a threshold at 128 for k = 100.
LevelTable ContrastTable(int contrast);

// n levels per channel (2..64).
LevelTable PosterizeTable(int levels);

// The integer colour model of Hue & Saturation.
struct Hsv {
    int h = 0; // 0..359
    int s = 0; // 0..255
    int v = 0; // 0..255
};
Hsv ToHsv(int r, int g, int b);
RGBTRIPLE FromHsv(const Hsv& hsv); // rgbtRed, rgbtGreen, rgbtBlue
// The colour turned by hue (-180..180) and with its saturation scaled by 1 + t x 0.01f (t -100..100).
RGBTRIPLE AdjustHueSaturation(BYTE r, BYTE g, BYTE b, int hue, int saturation);

// The colour map's curves in plot coordinates: x 1..256 is input level x - 1, y 1..256 is output level 256 - y.
inline constexpr int kPlotSize = 256;
// A piecewise curve's handle is the square reaching this far from its point; a press inside it takes the handle.
inline constexpr int kHandleReach = 4;
// The histogram behind a curve: the largest count's bar is this high before the scale factor.
inline constexpr int kHistogramHeight = 220;
// The curves' channels: All, then red, green and blue.
inline constexpr int kChannels = 4;
// The pens of the histogram bars: gray for All, then red, green and blue.
inline constexpr COLORREF kChannelPens[kChannels] = {0x00C0C0C0, 0x000000FF, 0x0000FF00, 0x00FF0000};

struct PlotPoint {
    std::int16_t x;
    std::int16_t y;
};
// A piecewise curve's points: 1 .. 6 are its handles, 0 and 7 repeat the two ends.
inline constexpr int kCurvePoints = 8, kFirstHandle = 1, kLastHandle = 6;
using Piecewise = std::array<PlotPoint, kCurvePoints>;
using Trace = std::array<std::int16_t, 258>;
Piecewise InitialPiecewise();
Trace IdentityTrace();
// The plot y of x on the piecewise curve, or -1 where no segment holds x (x = 256 with point 6 at 256).
int PiecewiseY(const Piecewise& curve, int x);
LevelTable PiecewiseTable(const Piecewise& curve);
LevelTable TraceTable(const Trace& trace);
// The traced curve of a piecewise curve (switching the mode to Mouse trace).
Trace TraceOf(const Piecewise& curve);
// The trace reshaped by a gamma g: L = 256 - y becomes 255 x (L / 255)^(1/g).
void ApplyGammaToTrace(Trace& trace, double g);

// One row of the user filter: each processed pixel (and each of R, G, B) is the sum of trunc(p x c / D) over
// the 3 x 3 neighbourhood, limited to 0..255. above, row and below hold the run's pixels only (bytesPerPixel
// each); the run's first and last pixels stand in for their missing left and right neighbours.
void UserFilterRun(std::span<const BYTE> above, std::span<const BYTE> row, std::span<const BYTE> below, int pixels,
                   int bytesPerPixel, const std::array<std::int16_t, 9>& kernel, int divisor, std::span<BYTE> out);

// Mosaic: the truncated averages of blocks of n columns of a band of rows (each row width pixels of
// bytesPerPixel), one entry (1 or 3 bytes) a block, into averages.
void MosaicAverages(std::span<const std::span<const BYTE>> band, int width, int bytesPerPixel, int n,
                    std::span<BYTE> averages);

} // namespace adjust
