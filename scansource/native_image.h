// Building the one packed bottom-up DIB that a native transfer hands over, enlarging the scan by spreading rows and
// pixels when the requested resolution lies above the scanner's optical base.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace k3500t {

// How N source items (rows, or pixels of a row) are spread to N + E: every item is emitted 1 + whole times, and the
// extras of the remainder are spread evenly over the items.
class Spread {
public:
    Spread(uint32_t n, uint32_t e);
    // How often the next item is emitted; call once per item, in order.
    uint32_t Next();

private:
    uint32_t whole_ = 0, p_ = 0, r_ = 0, q_ = 0;
    uint32_t index_ = 0, madeR_ = 0;
};

// A scan as the builder reads it: rows of `lineBytes` bytes, plane by plane (colour: red, green, blue, each
// `rowsPerPlane` rows of one sample a pixel). `row` is asked for every row once, in order, and answers null when the
// row cannot be read (it is then delivered as zeros).
struct NativeScan {
    int type = 2; // 0 line art, 1 halftone, 2 gray, 3 colour
    uint16_t pixels = 0;
    uint16_t rowsPerPlane = 0;
    uint16_t lineBytes = 0;
    int xResolution = 0, yResolution = 0; // requested
    int resolutionBase = 600;             // the optical base the scan ran at
    std::function<const uint8_t*(int plane, uint32_t row)> row;
};

// The delivered size of a scan: its pixels and rows, its row bytes and the resolution they amount to.
struct NativeLayout {
    uint32_t width = 0, height = 0, rowBytes = 0;
    int xResolution = 0, yResolution = 0;
    bool enlarged = false;
};
bool PlanNativeImage(const NativeScan& scan, NativeLayout& layout);

// The packed DIB in a movable global block, or null when it cannot be built.
HGLOBAL BuildNativeDIB(const NativeScan& scan);

} // namespace k3500t
