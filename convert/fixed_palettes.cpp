// Conversions to indexed images with palettes fixed in advance: the three 256-colour cubes and the 16 system
// colours, each nearest, by error diffusion and by ordered dither.
#include "conversion.h"
#include "fixed_palette_rows.h"
#include "gray_rows.h"

#include <array>
#include <vector>

using namespace cvt;

namespace {

// Each exported call picks a Form and runs ToCube or ToSystem inside Guarded. Both take the same
// steps: a Conversion takes the source, the target's kind and colour table are set, Create makes
// the target, and MapLines runs the kernel of the chosen form over the rows. The kernels write
// palette indices, so they must follow the same cube or system colours as the table set before
// Create. Only an outcome of Done reaches Finish; other outcomes end in Fail.
enum class Form { Nearest, Diffuse, Pattern };

MHANDLE ToCube(MHANDLE source, WORD palette, Form form, WORD pattern, HWND meter)
{
    Conversion c(source, {24}, meter);
    const CubeShape* cube = FixedCube(palette);
    // FixedCube knows palettes 1, 2 and 3; any other number gives null and ends the call before a
    // target is described.
    if (!c || !cube)
        return CVT_FAILED;
    std::array<PaletteEntry, 256> table;
    // The table has 256 entries whatever the cube. The 6-6-6 cube fills 0 to 215, and the 40 left
    // over become white.
    BuildFixedPalette(*cube, table);
    c.SetTargetKind(8, 256, 0);
    c.SetTargetColors(table);
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOINDEX256, c.height());
    Outcome outcome = Outcome::Failed;
    if (form == Form::Nearest) {
        const CubeNearest kernel(*cube);
        outcome = c.MapLines([&](int, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(in, out); });
    } else if (form == Form::Diffuse) {
        // One kernel serves the whole image, since error diffusion passes error from one row to
        // the next; a kernel made anew for each row would lose it.
        CubeDiffuser kernel(*cube, c.width());
        outcome = c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(y, in, out); });
    } else {
        const CubeDither kernel(*cube, pattern);
        outcome = c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(y, in, out); });
    }
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

// Indexed sources take each pixel's colour from their colour table.
MHANDLE ToSystem(MHANDLE source, bool indexed, Form form, WORD pattern, HWND meter)
{
    Conversion c(source, {indexed ? 8 : 24}, meter);
    if (!c)
        return CVT_FAILED;
    // Wrapping the rows lets the same system-colour kernels serve both kinds of source, since they
    // get R, G, B triples either way.
    RgbRows rgb(c.sourceColors(), indexed, c.width());
    std::array<PaletteEntry, 256> table{};
    // Only the first 16 entries are filled and passed on, as many as a 4-bit index can name.
    BuildSystemPalette(std::span(table).first(16));
    c.SetTargetKind(4, 16, 0);
    c.SetTargetColors(std::span(table).first(16));
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOINDEX16, c.height());
    Outcome outcome = Outcome::Failed;
    if (form == Form::Nearest) {
        outcome =
            c.MapLines([&](int, std::span<const BYTE> in, std::span<BYTE> out) { SystemNearestRow(rgb(in), out); });
    } else if (form == Form::Diffuse) {
        SystemDiffuser kernel(c.width());
        outcome =
            c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(y, rgb(in), out); });
    } else {
        const SystemDither kernel(pattern);
        outcome =
            c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(y, rgb(in), out); });
    }
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

} // namespace

extern "C" {

MHANDLE QIV_CVT_RGB24TOINDEX8(MHANDLE hSrc, WORD wPalette, HWND hwndMeter)
{
    // The pattern 0 has no effect: ToCube reads it only for Form::Pattern.
    return Guarded([&] { return ToCube(hSrc, wPalette, Form::Nearest, 0, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOINDEX8DIFF(MHANDLE hSrc, WORD wPalette, HWND hwndMeter)
{
    return Guarded([&] { return ToCube(hSrc, wPalette, Form::Diffuse, 0, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOINDEX8PAT(MHANDLE hSrc, WORD wPalette, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToCube(hSrc, wPalette, Form::Pattern, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOINDEX4(MHANDLE hSrc, BOOL bDiffuse, HWND hwndMeter)
{
    return Guarded([&] { return ToSystem(hSrc, false, bDiffuse ? Form::Diffuse : Form::Nearest, 0, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToSystem(hSrc, false, Form::Pattern, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_INDEX8TOINDEX4(MHANDLE hSrc, BOOL bDiffuse, HWND hwndMeter)
{
    return Guarded([&] { return ToSystem(hSrc, true, bDiffuse ? Form::Diffuse : Form::Nearest, 0, hwndMeter); });
}

MHANDLE QIV_CVT_INDEX8TOINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToSystem(hSrc, true, Form::Pattern, wPattern, hwndMeter); });
}

} // extern "C"
