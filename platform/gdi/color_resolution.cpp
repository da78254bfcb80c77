// Colours as a context's target shows them: a COLORREF resolved to a pixel value of the target's depth, and the
// colour a pixel value stands for.
#include "dc.h"
#include "export_guard.h"

#include "palette.h"

namespace gdi {

std::span<const PALETTEENTRY> TableOfDepth(int depth)
{
    // Static, because the returned span only points at the entries.
    static constexpr std::array<PALETTEENTRY, 2> mono{{{0, 0, 0, 0}, {255, 255, 255, 0}}};
    switch (depth) {
    case 1: return mono;
    case 4: return StandardColors16();
    case 8: return SystemEntries();
    default: return {};
    }
}

COLORREF ColorOfPixel(int depth, Pixel value)
{
    if (depth == 24)
        return value & 0xFFFFFF;
    std::span<const PALETTEENTRY> table = TableOfDepth(depth);
    // A value beyond the table, or a depth without one, gives black.
    return value < table.size() ? RgbOf(table[value]) : 0;
}

Pixel PaletteIndexToSystem(DeviceContext& dc, unsigned index)
{
    PaletteObject* pal = LookupPalette(dc.state.palette);
    if (!pal)
        pal = LookupPalette(DefaultPalette());
    // The map is read only after this call, which has to bring it up to date first.
    EnsureMapped(*pal);
    if (index >= pal->map.size())
        index = 0;
    return pal->map.empty() ? 0 : pal->map[index];
}

Pixel MatchInPalette(DeviceContext& dc, COLORREF color)
{
    PaletteObject* pal = LookupPalette(dc.state.palette);
    if (!pal)
        pal = LookupPalette(DefaultPalette());
    EnsureMapped(*pal);
    if (pal->entries.empty())
        return NearestStatic(color);
    const int i = NearestIndex(pal->entries, color);
    // The match is made among the palette's own colours; the map then turns the entry number into
    // the system pixel value.
    return pal->map[static_cast<size_t>(i)];
}

Pixel ResolveColorForDepth(DeviceContext& dc, COLORREF color, int depth)
{
    // The high byte tells how to read the rest: 1 is a palette index, so 0x01000005 is entry 5,
    // and 2 asks for a match in the selected palette.
    const BYTE kind = static_cast<BYTE>(color >> 24);
    COLORREF rgb = color & 0xFFFFFF;
    if (kind == 1) {
        // An index into the selected palette.
        PaletteObject* pal = LookupPalette(dc.state.palette);
        if (!pal)
            pal = LookupPalette(DefaultPalette());
        unsigned index = color & 0xFFFF;
        if (index >= pal->entries.size())
            index = 0;
        // At 8 bits the index maps straight to a pixel value; other depths go through the entry's
        // colour.
        if (depth == 8)
            return PaletteIndexToSystem(dc, index);
        rgb = pal->entries.empty() ? 0 : RgbOf(pal->entries[index]);
    }
    switch (depth) {
    case 1: return MonoOf(rgb);
    case 4: return static_cast<Pixel>(NearestIndex(StandardColors16(), rgb));
    // Without kind 2 a colour matches only the static colours, even when the selected palette
    // holds a closer one.
    case 8: return kind == 2 ? MatchInPalette(dc, rgb) : NearestStatic(rgb);
    default: return rgb;
    }
}

Pixel ResolveColor(DeviceContext& dc, COLORREF color)
{
    return ResolveColorForDepth(dc, color, TargetDepth(dc));
}

} // namespace gdi

using namespace gdi;

COLORREF GetNearestColor(HDC hdc, COLORREF color)
{
    return edge::Guarded(
        [&]() -> COLORREF {
            DeviceContext* dc = LookupDC(hdc);
            if (!dc)
                return 0xFFFFFFFFu;
            const int depth = TargetDepth(*dc);
            // Going to a pixel value and back yields what the target can show: at depth 1 the
            // answer is black or white.
            return ColorOfPixel(depth, ResolveColorForDepth(*dc, color, depth));
        },
        [] { return 0xFFFFFFFFu; });
}
