// The state of one driver module, shared by every caller while the module is loaded: the settings with their
// gamma tables, the standard palette, the cube's level table and the reference on the mask library. Each of
// the four modules is built from the same sources and differs only in its screen class.
#pragma once

#include "palettes.h"
#include "status.h"

#include <qivdsp.h>

#include <array>

namespace dsp {

// The screen class of this module; each driver module defines it.
ScreenClass ThisScreen();

struct DriverState {
    HINSTANCE instance{};
    DriverStatus status;
    LevelTable levels{};
    CubeCells cells;                   // the level table through the current gammas, rebuilt when they change
    std::array<BYTE, 1024> standard{}; // RGBQUAD entries (blue, green, red, 0) of the standard palette
    int standardCount = 0;
    HINSTANCE maskLibrary{HINSTANCE_ERROR}; // a reference on QIVMS, or HINSTANCE_ERROR when none was taken
};

DriverState& Driver();

// The folded cube tables for the current gammas (256-colour driver).
const CubeCells& CurrentCubeCells();

// A DIB header that the colour table can be found behind: of the sizes that DIB headers have, up to the
// largest, the 124 bytes of the fifth version.
inline bool UsableHeader(const BITMAPINFOHEADER* bi)
{
    constexpr DWORD largestHeader = 124;
    return bi && bi->biSize >= sizeof(BITMAPINFOHEADER) && bi->biSize <= largestHeader;
}

// Bytes of one output pixel: 3 on a true-colour screen, else 1.
inline int OutputBytes()
{
    return ThisScreen() == kClassTrueColour ? 3 : 1;
}

} // namespace dsp
