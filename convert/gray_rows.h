// Row kernels of the gray conversions: colour and indexed rows to gray, gray to 16 levels (nearest, ordered
// dither, error diffusion), and the expansion of indexed rows to R, G, B through a colour table.
#pragma once

#include "error_lines.h"
#include "halftone.h"
#include "levels.h"

#include <array>
#include <span>
#include <vector>

namespace cvt {

// The colours of a source colour table as R, G, B triples, by index.
using ColorLookup = std::array<Rgb, 256>;
ColorLookup MakeColorLookup(std::span<const PaletteEntry> table);

void ExpandIndexedRow(std::span<const BYTE> indices, const ColorLookup& colors, std::span<BYTE> rgb);

// Rows of a source as R, G, B: colour rows as they are, indexed rows expanded through the source's colour table.
// A row given stays valid until the next.
class RgbRows {
public:
    RgbRows(std::span<const PaletteEntry> colors, bool indexed, int width);
    std::span<const BYTE> operator()(std::span<const BYTE> row);

private:
    ColorLookup lookup_;
    bool indexed_;
    std::size_t width_;
    std::vector<BYTE> expanded_;
};
void RgbToGrayRow(std::span<const BYTE> rgb, std::span<BYTE> gray);
void MapRow(std::span<const BYTE> in, const std::array<BYTE, 256>& map, std::span<BYTE> out);

// The gray level of each entry of a colour table.
std::array<BYTE, 256> GrayOfColors(const ColorLookup& colors);

// 16 gray levels 17 k: nearest level of each gray value.
const std::array<BYTE, 256>& Gray16Levels();

class Gray16Dither {
public:
    explicit Gray16Dither(WORD pattern) : matrix_(ScaleHalftoneMatrix(pattern, 17)) {}
    void Row(int y, std::span<const BYTE> gray, std::span<BYTE> out) const;

private:
    ScaledMatrix matrix_;
};

class Gray16Diffuser {
public:
    explicit Gray16Diffuser(int width) : errors_(width) {}
    void Row(int y, std::span<const BYTE> gray, std::span<BYTE> out);

private:
    ErrorLines<1> errors_;
};

} // namespace cvt
