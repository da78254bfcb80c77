// The adaptive cube of the patterned adaptive palettes: the image is dithered onto a regular N x N x N cube and
// only the cube cells that occur get palette entries (black, cell 0, is always entry 0). When the cells would
// use up the palette, N drops by one and the image is dithered again.
#pragma once

#include "halftone.h"
#include "levels.h"

#include <span>
#include <vector>

namespace cvt {

class AdaptiveCube {
public:
    AdaptiveCube(int colors, WORD pattern);

    int levels() const { return n_; }
    // Starts a pass with the current N: the cell map is emptied.
    void StartPass();
    // Dithers one line of R, G, B pixels into indices. False when the palette filled up and the pass ends
    // (the rest of the line is left as it was).
    bool Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out);
    // One level fewer for the next pass.
    void Shrink() { --n_; }
    // Black, the colour of every cell that got an index, and white for the unused entries.
    void MakePalette(std::span<PaletteEntry> table) const;

private:
    int colors_;
    WORD pattern_;
    int n_;
    LevelSet set_;
    ScaledMatrix matrix_{};
    std::vector<BYTE> cells_;
    int next_ = 1;
};

} // namespace cvt
