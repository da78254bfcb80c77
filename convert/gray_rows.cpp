// Row kernels of the gray conversions.
#include "gray_rows.h"

#include <algorithm>

namespace cvt {

// These kernels work on one row at a time, with one byte for each index or gray level and three
// for each R, G, B pixel. Colour tables are first turned into full 256-entry lookups, with black
// past the end of a shorter table, so any byte is a valid index. Most loops are driven by the
// length of the output row, and the input must be at least as long. Gray16Diffuser alone carries
// state from row to row.
ColorLookup MakeColorLookup(std::span<const PaletteEntry> table)
{
    ColorLookup colors{};
    for (std::size_t i = 0; i < table.size() && i < colors.size(); ++i)
        colors[i] = {table[i].red, table[i].green, table[i].blue};
    return colors;
}

void ExpandIndexedRow(std::span<const BYTE> indices, const ColorLookup& colors, std::span<BYTE> rgb)
{
    BYTE* p = rgb.data();
    for (BYTE index : indices) {
        const Rgb& c = colors[index];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p += 3;
    }
}

// The buffer's size is computed from width_, which is set first because it is declared before
// expanded_ in the class. Colour sources need no buffer and get an empty one.
RgbRows::RgbRows(std::span<const PaletteEntry> colors, bool indexed, int width)
    : lookup_(MakeColorLookup(colors)), indexed_(indexed), width_(static_cast<std::size_t>(width)),
      expanded_(indexed ? width_ * 3 : 0)
{
}

std::span<const BYTE> RgbRows::operator()(std::span<const BYTE> row)
{
    if (!indexed_)
        return row;
    // Only the first width_ bytes are expanded, so a longer row cannot overrun the buffer.
    ExpandIndexedRow(row.first(width_), lookup_, expanded_);
    return expanded_;
}

void RgbToGrayRow(std::span<const BYTE> rgb, std::span<BYTE> gray)
{
    const GrayTables& tables = BuildGrayTables();
    const BYTE* p = rgb.data();
    for (BYTE& g : gray) {
        g = tables(p[0], p[1], p[2]);
        p += 3;
    }
}

void MapRow(std::span<const BYTE> in, const std::array<BYTE, 256>& map, std::span<BYTE> out)
{
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = map[in[i]];
}

std::array<BYTE, 256> GrayOfColors(const ColorLookup& colors)
{
    const GrayTables& tables = BuildGrayTables();
    std::array<BYTE, 256> gray{};
    for (int i = 0; i < 256; ++i)
        gray[i] = tables(colors[i].r, colors[i].g, colors[i].b);
    return gray;
}

const std::array<BYTE, 256>& Gray16Levels()
{
    static const std::array<BYTE, 256> levels = [] {
        std::array<BYTE, 256> t{};
        // Adding 8, half of 17 rounded down, picks the nearest level: 8 gives 0, 9 gives 1, and
        // 247 to 255 give 15.
        for (int g = 0; g < 256; ++g)
            t[g] = static_cast<BYTE>((g + 8) / 17);
        return t;
    }();
    return levels;
}

void Gray16Dither::Row(int y, std::span<const BYTE> gray, std::span<BYTE> out) const
{
    const int width = static_cast<int>(out.size());
    for (int x = 0; x < width; ++x) {
        const int g = gray[x];
        // For 100 the level below is 5 with 15 left over, so thresholds under 15 raise it to 6. At
        // 255 nothing is left over, so the index cannot reach 16.
        out[x] = static_cast<BYTE>(g / 17 + (matrix_[MatrixIndex(x, y)] < g % 17 ? 1 : 0));
    }
}

void Gray16Diffuser::Row(int y, std::span<const BYTE> gray, std::span<BYTE> out)
{
    const std::array<BYTE, 256>& levels = Gray16Levels();
    errors_.Run(y, [&](int x, int* t, int* err) {
        const int value = gray[x] + t[0];
        // The clamp only keeps the lookup in range; the error is taken from the unclamped value.
        // Gray 250 with 20 carried in makes 270, which maps to level 15 and passes on 270 - 255 =
        // 15.
        const int index = levels[std::clamp(value, 0, 255)];
        err[0] = value - 17 * index;
        out[x] = static_cast<BYTE>(index);
    });
}

} // namespace cvt
