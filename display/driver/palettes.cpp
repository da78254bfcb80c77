// Building palette entries; see palettes.h. Counts are kept to the 256 entries a palette of the driver holds.
#include "palettes.h"

#include <algorithm>

namespace dsp {
namespace {

PaletteEntry TableEntry(const PaletteSource& src, int i, const Gammas& gm)
{
    if (!src.colourTable || i >= src.tableEntries)
        return {gm.r[0], gm.g[0], gm.b[0], 0};
    const BYTE* q = src.colourTable + static_cast<std::size_t>(i) * 4;
    return {gm.r[q[2]], gm.g[q[1]], gm.b[q[0]], 0};
}

std::vector<PaletteEntry> FromTable(const PaletteSource& src, int count, const Gammas& gm)
{
    std::vector<PaletteEntry> p;
    p.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        p.push_back(TableEntry(src, i, gm));
    return p;
}

// The threshold is a percentage of the brightest weighted sum, 10 x 255.
void ToBlackWhite(std::vector<PaletteEntry>& p, int threshold)
{
    const int limit = std::clamp(threshold, 0, 100) * 255 / 10;
    for (PaletteEntry& e : p) {
        const BYTE v = 3 * e.r + 6 * e.g + e.b >= limit ? 255 : 0;
        e = {v, v, v, 0};
    }
}

// The count of colour-table entries and the type that a picture's depth leaves: without a count (which a deep
// picture is taken to have none of, where the screen says so), a 4-bit or 8-bit picture has all its entries
// and any other depth the standard palette (or, where the screen allows it, eight entries for black and
// white); a 1-bit picture always has its two colours as black and white.
void CountEntries(const PaletteSource& src, bool eightForBlackWhite, bool deepHasNoCount, int& count, int& type)
{
    count = std::clamp(src.coloursUsed, 0, 256);
    if (count == 0 || (deepHasNoCount && src.bitCount > 8)) {
        if (src.bitCount == 4)
            count = 16;
        else if (src.bitCount == 8)
            count = 256;
        else if (eightForBlackWhite && type == kPalBlackWhite)
            count = 8;
        else
            type = kPalStandard;
    }
    if (src.bitCount == 1) {
        count = 2;
        type = kPalBlackWhite;
    }
}

// The picture's own entries through gamma, turned black and white for that type.
std::vector<PaletteEntry> OwnEntries(const PaletteSource& src, int count, int type, const Gammas& gm, int threshold)
{
    std::vector<PaletteEntry> p = FromTable(src, count, gm);
    if (type == kPalBlackWhite && count != 2)
        ToBlackWhite(p, threshold);
    return p;
}

std::vector<PaletteEntry> Reference(const PaletteSource& src, int type, const Gammas& gm, int threshold)
{
    int count = 0;
    CountEntries(src, true, true, count, type);
    std::vector<PaletteEntry> p;
    if (type != kPalDefault && type != kPalBlackWhite && type != kPalImage) {
        const auto cube = CubePalette();
        for (std::size_t i = 0; i < kCubeColours; ++i)
            p.push_back({cube[i * 4 + 2], cube[i * 4 + 1], cube[i * 4], 0});
        return p;
    }
    p = OwnEntries(src, count, type, gm, threshold);
    if (p.size() < 4) {
        p.resize(2);
        p.push_back({128, 128, 128, 0});
        p.push_back({192, 192, 192, 0});
    }
    return p;
}

std::vector<PaletteEntry> Sixteen(const PaletteSource& src, int type, const Gammas& gm, int threshold)
{
    // Colour images of 2 to 4 bits are drawn with their own index bytes, so they need their own colours. Gray
    // ones are dithered into the standard colours, whose palette must then be selected to show their tones.
    if (src.nominalBits >= 2 && src.nominalBits <= 4 && !src.gray)
        type = kPalImage;
    // A packed DIB of more than 8 bits keeps the count it gives; an image's is never taken.
    int count = 0;
    CountEntries(src, false, src.image, count, type);
    std::vector<PaletteEntry> p;
    if (type != kPalBlackWhite && type != kPalImage) {
        const auto standard = SixteenColourPalette();
        for (std::size_t i = 0; i < 16; ++i)
            p.push_back({standard[i * 4 + 2], standard[i * 4 + 1], standard[i * 4], 0});
        return p;
    }
    p = OwnEntries(src, count, type, gm, threshold);
    if (p.size() < 4) {
        p.resize(2);
        for (int i = 2; i < 256; ++i)
            p.push_back({BYTE(i - 1), BYTE(i - 1), BYTE(i - 1), 0});
    }
    return p;
}

} // namespace

std::vector<PaletteEntry> BuildPalette(ScreenClass screen, const PaletteSource& src, int type, const Gammas& gm,
                                       int threshold)
{
    switch (screen) {
    case kClassMono:
        return {{0, 0, 0, 0},       {255, 255, 255, 0}, {0, 0, 0, 0},       {0, 0, 0, 0},
                {255, 255, 255, 0}, {0, 0, 0, 0},       {255, 255, 255, 0}, {0, 0, 0, 0}};
    case kClass16: return Sixteen(src, type, gm, threshold);
    default: return Reference(src, type, gm, threshold);
    }
}

} // namespace dsp
