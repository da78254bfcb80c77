// The settings a driver keeps between calls and shares with every caller: the gammas with their tables, the
// black-and-white threshold, the halftone index and the caller's matrix; and which matrix one drawing uses.
#pragma once

#include "tables.h"

namespace dsp {

class DriverStatus {
public:
    // The current value of a status number, 0 for an unknown one.
    int Get(int status) const;
    // Stores a value and returns the previous one; an unknown status stores nothing and returns the value.
    int Set(int status, int value);

    // The matrix of one drawing: the caller's 64 bytes (clamped to 0..63) become the custom matrix when given,
    // else the current halftone index (clamped to 0..4) chooses.
    const Matrix& MatrixFor(const BYTE* callerMatrix);

    const Gammas& gammas() const { return gammas_; }
    int threshold() const { return threshold_; }
    int ditherIndex() const { return dither_; }

private:
    Gammas gammas_;
    int threshold_ = 50; // black and white: percent of the brightest weighted sum
    int dither_ = 0;
    Matrix custom_{};
};

// A request for cx x cy device units of a w x h image from (xSrc, ySrc) at the zoom, cut to the image; the
// source rectangle it covers; and, when reducing, that rectangle widened to the zoom grid.
struct ImageClip {
    int left = 0, top = 0, right = 0, bottom = 0; // source rectangle
    int cx = 0, cy = 0;                           // output size in device units
};
bool ClipImage(int width, int height, int xSrc, int ySrc, int cx, int cy, int factor, bool enlarge, ImageClip& clip);

} // namespace dsp
