// The default colour tables: black and white, four and sixteen colours, gray ramps and the 256-colour cube.
#include "default_palettes.h"

namespace formats {
namespace {

// The index works as bits: 1 adds blue, 2 green and 4 red at 170, and 8 adds 85 to all three.
// Entry 12 = 8 + 4 is (255, 85, 85).
constexpr std::array<ColorEntry, 16> kSixteen = {
    Rgb(0, 0, 0),     Rgb(0, 0, 170),     Rgb(0, 170, 0),    Rgb(0, 170, 170),   Rgb(170, 0, 0),   Rgb(170, 0, 170),
    Rgb(170, 170, 0), Rgb(170, 170, 170), Rgb(85, 85, 85),   Rgb(85, 85, 255),   Rgb(85, 255, 85), Rgb(85, 255, 255),
    Rgb(255, 85, 85), Rgb(255, 85, 255),  Rgb(255, 255, 85), Rgb(255, 255, 255),
};

constexpr std::array<BYTE, 7> kCubeRed = {0, 113, 141, 170, 198, 226, 255};
constexpr std::array<BYTE, 5> kCubeGreenBlue = {0, 145, 174, 202, 230};

// Red runs fastest; k must stay below 35, as k / 7 indexes five greens.
ColorEntry CubeEntry(int k, BYTE blue)
{
    return Rgb(kCubeRed[k % 7], kCubeGreenBlue[k / 7], blue);
}

} // namespace

// Needs at least 2 levels, because it divides by levels - 1. Sixteen levels step by 17, 256 by 1.
void GrayRamp(int levels, ColorTable& out)
{
    for (int i = 0; i < levels; ++i) {
        const BYTE v = static_cast<BYTE>(i * 255 / (levels - 1));
        out[i] = Rgb(v, v, v);
    }
}

int DefaultPalette(int kind, ColorTable& out)
{
    switch (kind) {
    case 0:
        out[0] = Rgb(0, 0, 0);
        out[1] = Rgb(255, 255, 255);
        return 2;
    case 1:
        out[0] = Rgb(0, 0, 0);
        out[1] = Rgb(0, 190, 190);
        out[2] = Rgb(255, 0, 255);
        out[3] = Rgb(255, 255, 255);
        return 4;
    case 2: std::copy(kSixteen.begin(), kSixteen.end(), out.begin()); return 16;
    case 3: GrayRamp(16, out); return 16;
    case 5: GrayRamp(256, out); return 256;
    default: break;
    }
    // Red changes fastest, then green, then blue. Entry 100 takes red 2, green 4 and blue 2: (141,
    // 230, 174).
    for (int k = 0; k < 175; ++k)
        out[k] = Rgb(kCubeRed[k % 7], kCubeGreenBlue[(k / 7) % 5], kCubeGreenBlue[k / 35]);
    for (int k = 175; k < 210; ++k)
        out[k] = CubeEntry(k - 175, 0);
    for (int k = 210; k < 245; ++k)
        out[k] = CubeEntry(k - 210, 28);
    for (int k = 245; k < 255; ++k)
        out[k] = CubeEntry(k - 245, 56);
    // Green and blue end at 230 in the cube, so white needs an entry of its own.
    out[255] = Rgb(255, 255, 255);
    return 256;
}

} // namespace formats
