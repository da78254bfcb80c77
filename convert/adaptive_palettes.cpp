// Conversions to palettes chosen from the image itself: the colour octree (plain or with error diffusion) and
// the adaptive cube (ordered dither).
#include "adaptive_cube.h"
#include "conversion.h"
#include "error_lines.h"
#include "gray_rows.h"
#include "octree.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace cvt;

namespace {

// Reads the image twice: the first pass puts all pixels into the tree, and only then can the
// palette be made and the second pass map each pixel to an entry.
MHANDLE ByOctree(MHANDLE source, bool indexed, int colors, bool diffuse, HWND meter)
{
    if (colors < 16 || colors > 256)
        return CVT_FAILED;
    Conversion c(source, {indexed ? 8 : 24}, meter);
    if (!c)
        return CVT_FAILED;
    const int width = c.width();
    const int height = c.height();
    RgbRows rgb(c.sourceColors(), indexed, width);

    ColorOctree tree(colors == 16 ? 16 : colors - 2);
    // Twice the height, since both passes advance the meter; the second starts at the offset
    // height given to MapLines.
    c.StartProgress(colors == 16 ? IDS_CVT_TOINDEX16 : IDS_CVT_TOINDEX256, 2 * height);
    if (c.ReadLines([&](int, std::span<const BYTE> in) { tree.InsertRow(rgb(in)); }) != Outcome::Done)
        return c.Fail();

    std::array<PaletteEntry, 256> table{};
    // The target has 4 or 8 bits a pixel, so any count above 16 gets a full table of 256, whose
    // unused entries are zero unless the tree fills them.
    const std::size_t entries = colors == 16 ? 16 : 256;
    tree.OctreeMakePalette(std::span(table).first(entries));
    c.SetTargetKind(colors == 16 ? 4 : 8, static_cast<int>(entries), 0);
    c.SetTargetColors(std::span(table).first(entries));
    if (!c.Create())
        return c.Fail();

    OctreeLookupCache lookupColor(tree);
    Outcome outcome = Outcome::Failed;
    if (!diffuse) {
        outcome = c.MapLines(
            [&](int, std::span<const BYTE> in, std::span<BYTE> out) {
                const std::span<const BYTE> p = rgb(in);
                for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x)
                    out[x] = lookupColor(p[3 * x], p[3 * x + 1], p[3 * x + 2]).value_or(0);
            },
            height);
    } else {
        ErrorLines<3> errors(width);
        outcome = c.MapLines(
            [&](int y, std::span<const BYTE> in, std::span<BYTE> out) {
                const std::span<const BYTE> p = rgb(in);
                errors.Run(y, [&](int x, int* t, int* err) {
                    const std::span<const BYTE> pixel = p.subspan(3 * static_cast<std::size_t>(x), 3);
                    int v[3];
                    BYTE clamped[3];
                    for (int k = 0; k < 3; ++k) {
                        // The pixel plus the error carried to it can leave the byte range: 250 +
                        // 20 = 270 is looked up as 255.
                        v[k] = pixel[k] + t[k];
                        clamped[k] = static_cast<BYTE>(std::clamp(v[k], 0, 255));
                    }
                    std::optional<BYTE> index = lookupColor(clamped[0], clamped[1], clamped[2]);
                    // A colour shifted by errors need not occur in the image, so the tree may have
                    // no entry for it. The pixel's own colour was inserted in the first pass and
                    // serves instead.
                    if (!index)
                        index = lookupColor(pixel[0], pixel[1], pixel[2]);
                    const BYTE i = index.value_or(0);
                    const PaletteEntry& e = table[i];
                    // The error is taken from the unclamped sum, so what clamping cut off is
                    // passed on too: 270 against an entry of 255 leaves 15.
                    err[0] = v[0] - e.red;
                    err[1] = v[1] - e.green;
                    err[2] = v[2] - e.blue;
                    out[x] = i;
                });
            },
            height);
    }
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

// Dithers into the target right away and starts over with a coarser cube when the palette fills
// up, so the target's lines may be written several times.
MHANDLE ByCube(MHANDLE source, bool indexed, int colors, WORD pattern, HWND meter)
{
    if (colors != 16 && colors != 256)
        return CVT_FAILED;
    Conversion c(source, {indexed ? 8 : 24}, meter);
    if (!c)
        return CVT_FAILED;
    const int width = c.width();
    const int height = c.height();
    RgbRows rgb(c.sourceColors(), indexed, width);
    c.SetTargetKind(colors == 16 ? 4 : 8, colors, 0);
    // Created before its colours are known, because they depend on the last pass; they are set
    // after the loop and stored by StoreTargetInfo.
    if (!c.Create())
        return c.Fail();
    c.StartProgress(colors == 16 ? IDS_CVT_TOINDEX16 : IDS_CVT_TOINDEX256, height);

    IMGHEADER in{}, out{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(source, &in)) || IsFailure(QIV_MMS_GETIMGHEADER(c.image(), &out)))
        return c.Fail();
    AdaptiveCube cube(colors, pattern);
    int highest = -1;
    for (;;) {
        cube.StartPass();
        bool full = false;
        for (int y = 0; y < height && !full; ++y) {
            mms::LockedLines src(source, in, y, 1, mms::Access::Read);
            mms::LockedLines dst(c.image(), out, y, 1, mms::Access::Write);
            if (!src || !dst || src.empty() || dst.empty())
                return c.Fail();
            full = !cube.Row(y, rgb(src[0]), dst[0]);
            // Unlocked by hand, so that a failure is noticed here and not lost when the objects go
            // out of scope.
            if (src.unlock() || dst.unlock())
                return c.Fail();
            // A repeated pass moves the meter only once it gets beyond the furthest line reached
            // so far, so it never jumps back.
            if (y > highest) {
                highest = y;
                c.Position(y);
            }
            if (EscapePressed())
                return c.Fail();
        }
        if (!full)
            break;
        cube.Shrink();
    }
    std::array<PaletteEntry, 256> table{};
    // The cube still holds the cell map of the pass that succeeded, and the indices in the target
    // refer to exactly that map.
    cube.MakePalette(std::span(table).first(static_cast<std::size_t>(colors)));
    c.SetTargetColors(std::span(table).first(static_cast<std::size_t>(colors)));
    if (!c.StoreTargetInfo())
        return c.Fail();
    return c.Finish();
}

} // namespace

extern "C" {

// Takes any count from 16 to 256 and gives each pixel its octree entry without dithering.
MHANDLE QIV_CVT_RGB24TOADAPTINDEX(MHANDLE hSrc, WORD nColors, HWND hwndMeter)
{
    return Guarded([&] { return ByOctree(hSrc, false, nColors, false, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOADAPTINDEXDIFF(MHANDLE hSrc, WORD nColors, HWND hwndMeter)
{
    return Guarded([&] { return ByOctree(hSrc, false, nColors, true, hwndMeter); });
}

// The cube accepts 16 or 256 colours and nothing between.
MHANDLE QIV_CVT_RGB24TOADAPTINDEXPAT(MHANDLE hSrc, WORD nColors, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ByCube(hSrc, false, nColors, wPattern, hwndMeter); });
}

// The source is indexed, so RgbRows turns its lines into R, G, B through the source's colours
// before they are dithered.
MHANDLE QIV_CVT_INDEX8TOADAPTINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ByCube(hSrc, true, 16, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_INDEX8TOADAPTINDEX4(MHANDLE hSrc, HWND hwndMeter)
{
    return Guarded([&] { return ByOctree(hSrc, true, 16, false, hwndMeter); });
}

MHANDLE QIV_CVT_INDEX8TOADAPTINDEX4DIFF(MHANDLE hSrc, HWND hwndMeter)
{
    return Guarded([&] { return ByOctree(hSrc, true, 16, true, hwndMeter); });
}

} // extern "C"
