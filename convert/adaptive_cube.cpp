// The adaptive cube of the patterned adaptive palettes.
#include "adaptive_cube.h"

namespace cvt {

AdaptiveCube::AdaptiveCube(int colors, WORD pattern) : colors_(colors), pattern_(pattern), n_(colors == 16 ? 8 : 16) {}

void AdaptiveCube::StartPass()
{
    // Levels, matrix and cell map all depend on n_, so they are rebuilt here after each Shrink.
    set_ = MakeLevelSet(n_);
    matrix_ = ScaleHalftoneMatrix(pattern_, set_.step);
    cells_.assign(static_cast<std::size_t>(n_) * n_ * n_, 0);
    next_ = 1;
}

bool AdaptiveCube::Row(int y, std::span<const BYTE> rgb, std::span<BYTE> out)
{
    const int width = static_cast<int>(out.size());
    for (int x = 0; x < width; ++x) {
        const int threshold = matrix_[MatrixIndex(x, y)];
        int level[3];
        for (int c = 0; c < 3; ++c) {
            const BYTE v = rgb[3 * x + c];
            // The threshold decides between two neighbouring levels: with lo 3, the result is 4
            // where the threshold is below frac, else 3.
            level[c] = set_.lo[v] + (threshold < set_.frac[v] ? 1 : 0);
        }
        // With N = 8 the levels 1, 2, 3 give (1 * 8 + 2) * 8 + 3 = 83.
        const int cell = (level[0] * n_ + level[1]) * n_ + level[2];
        BYTE index = 0;
        if (cell != 0) {
            BYTE& slot = cells_[static_cast<std::size_t>(cell)];
            if (slot == 0)
                slot = static_cast<BYTE>(next_++);
            index = slot;
        }
        out[x] = index;
        // One entry must stay free: with 16 colours, handing out index 15 makes next_ 16 and ends
        // the pass.
        if (next_ >= colors_)
            return false;
    }
    return true;
}

void AdaptiveCube::MakePalette(std::span<PaletteEntry> table) const
{
    const int steps = n_ - 1;
    // Rounded to nearest: for N = 8, level 3 is (765 + 3) / 7 = 109.
    auto component = [&](int j) { return static_cast<BYTE>((j * 255 + steps / 2) / steps); };
    for (std::size_t k = 0; k < table.size(); ++k)
        table[k] = {255, 255, 255, 0};
    if (!table.empty())
        table[0] = {0, 0, 0, 0};
    for (int cell = 1; cell < n_ * n_ * n_; ++cell) {
        const BYTE index = cells_[static_cast<std::size_t>(cell)];
        if (index == 0 || index >= table.size())
            continue;
        // Undoes the packing in Row: 83 gives 1, 2, 3.
        const int r = cell / (n_ * n_);
        const int g = (cell / n_) % n_;
        const int b = cell % n_;
        table[index] = {component(b), component(g), component(r), 0};
    }
}

} // namespace cvt
