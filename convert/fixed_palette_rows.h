// Row kernels of the fixed-palette conversions: true colour to a regular 256-colour cube and to the 16 system
// colours, each nearest, by ordered dither and by error diffusion. Rows in are R, G, B bytes; rows out are one
// palette index a byte. x and y are image coordinates (the dither position and the diffusion direction).
#pragma once

#include "error_lines.h"
#include "halftone.h"
#include "levels.h"

#include <array>
#include <span>

namespace cvt {

// Nearest cube colour.
class CubeNearest {
public:
    explicit CubeNearest(const CubeShape& cube);
    void Row(std::span<const BYTE> rgb, std::span<BYTE> out) const;

private:
    std::array<BYTE, 256> red_{}, green_{}, blue_{}; // each channel's part of the index
};

// Ordered dither onto the cube: each channel's matrix is scaled to that channel's step.
class CubeDither {
public:
    CubeDither(const CubeShape& cube, WORD pattern);
    void Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out) const;

private:
    struct Channel {
        std::array<BYTE, 256> lo{}, frac{};
        ScaledMatrix matrix{};
        int weight = 0;
    };
    std::array<Channel, 3> channels_;
};

// Error diffusion onto the cube; the error keeps any overshoot beyond 0..255.
class CubeDiffuser {
public:
    CubeDiffuser(const CubeShape& cube, int width);
    void Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out);

private:
    std::array<LevelSet, 3> levels_;
    std::array<int, 3> weights_{};
    ErrorLines<3> errors_;
};

// Nearest system colour.
void SystemNearestRow(std::span<const BYTE> rgb, std::span<BYTE> out);

// Ordered dither onto black and the seven bright system colours.
class SystemDither {
public:
    explicit SystemDither(WORD pattern) : matrix_(ScaleHalftoneMatrix(pattern, 255)) {}
    void Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out) const;

private:
    ScaledMatrix matrix_;
};

// Error diffusion onto the system colours; each channel is clamped before the choice, so no overshoot is kept.
class SystemDiffuser {
public:
    explicit SystemDiffuser(int width) : errors_(width) {}
    void Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out);

private:
    ErrorLines<3> errors_;
};

} // namespace cvt
