// The standard palette of the 16-colour driver as RGBQUAD bytes (blue, green, red, 0): the eight corners of the
// colour cube (bit 2 red, bit 1 green, bit 0 blue), then the four dark colours, their mixtures and two grays.
#include <qivdsp.h>
#include <windows.h>

namespace {
constexpr BYTE kSixteen[] = {
    0,   0, 0, 0,   255, 0, 0,   0,   0,   255, 0, 0, 255, 255, 0,   0,   0,   0,   255, 0,   255, 0,
    255, 0, 0, 255, 255, 0, 255, 255, 255, 0,   0, 0, 128, 0,   0,   128, 0,   0,   0,   128, 128, 0,
    128, 0, 0, 0,   128, 0, 128, 0,   128, 128, 0, 0, 128, 128, 128, 0,   192, 192, 192, 0,
};
static_assert(sizeof kSixteen == 64);
} // namespace

PICTORIX_RESOURCES(win::RawData(DSP_RT_PALTAB, IDP_PAL222, kSixteen));
