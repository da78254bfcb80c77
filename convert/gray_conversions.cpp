// Conversions to and from gray: colour and indexed images to 256 gray levels, gray and indexed images to true
// colour, gray to 16 gray levels, and 16-colour or gray images to 8-bit indexed.
#include "conversion.h"
#include "gray_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

using namespace cvt;

namespace {

// Four converters share one course: a Conversion takes the source with the bit depths allowed, the
// target is described, Create makes it, and MapLines rewrites the rows, after which Finish or Fail
// gives the result. Apart from the 16-level dither and diffusion, each pixel is converted on its
// own, through a lookup table, the gray weighting or a plain copy. Whatever describes the target,
// its flags and colours included, is set before Create. The exported functions only choose the
// arguments and run the converter inside Guarded.
MHANDLE ToGray(MHANDLE source, bool indexed, HWND meter)
{
    Conversion c(source, indexed ? std::initializer_list<int>{4, 8} : std::initializer_list<int>{24}, meter);
    if (!c)
        return CVT_FAILED;
    // Each table colour is weighted once here, so an indexed pixel costs a single lookup.
    // True-colour rows do not use this map; RgbToGrayRow weights their pixels directly.
    const std::array<BYTE, 256> grayOf = GrayOfColors(MakeColorLookup(c.sourceColors()));
    c.SetTargetKind(8, 256, IMGF_GRAY);
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOGRAY, c.height());
    const Outcome outcome = c.MapLines([&](int, std::span<const BYTE> in, std::span<BYTE> out) {
        if (indexed)
            MapRow(in, grayOf, out);
        else
            RgbToGrayRow(in, out);
    });
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

MHANDLE ToTrueColor(MHANDLE source, HWND meter)
{
    Conversion c(source, {4, 8}, meter);
    if (!c)
        return CVT_FAILED;
    const bool gray = (c.source().header.wFlags & IMGF_GRAY) != 0;
    ColorLookup colors = MakeColorLookup(c.sourceColors());
    // A gray source's pixel values are levels, not table indices, so its colours are replaced by
    // the ramp i, i, i: value 90 expands to 90, 90, 90 whatever the colour table holds.
    if (gray)
        for (int i = 0; i < 256; ++i)
            colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i)};
    c.SetTargetKind(24, 0, 0);
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOTRUECOLOR, c.height());
    const Outcome outcome =
        c.MapLines([&](int, std::span<const BYTE> in, std::span<BYTE> out) { ExpandIndexedRow(in, colors, out); });
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

enum class Form { Nearest, Diffuse, Pattern };

// The kernels read the source bytes as gray levels and the source's colour table is not consulted,
// so the source must be a gray image, not just any 8-bit one.
MHANDLE ToGray16(MHANDLE source, Form form, WORD pattern, HWND meter)
{
    Conversion c(source, {8}, meter);
    if (!c)
        return CVT_FAILED;
    std::array<PaletteEntry, 16> table{};
    // Entry k must be the level the kernels mean by index k: they count in steps of 17, so index 6
    // shows as 102 and index 15 as 255.
    for (int k = 0; k < 16; ++k)
        table[k] = {static_cast<BYTE>(17 * k), static_cast<BYTE>(17 * k), static_cast<BYTE>(17 * k), 0};
    c.SetTargetKind(4, 16, 0);
    c.SetTargetColors(table);
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOINDEX16, c.height());
    Outcome outcome = Outcome::Failed;
    if (form == Form::Nearest) {
        // A gray of 100 becomes (100 + 8) / 17 = 6, shown as 102.
        outcome =
            c.MapLines([&](int, std::span<const BYTE> in, std::span<BYTE> out) { MapRow(in, Gray16Levels(), out); });
    } else if (form == Form::Diffuse) {
        Gray16Diffuser kernel(c.width());
        outcome = c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(y, in, out); });
    } else {
        const Gray16Dither kernel(pattern);
        outcome = c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) { kernel.Row(y, in, out); });
    }
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

// Pixel values are copied unchanged; only the description of the image differs. An 8-bit source
// just has its flags cleared, while a 4-bit one is widened to 256 colours and keeps its flags.
MHANDLE ToIndex8(MHANDLE source, bool from8Bit, HWND meter)
{
    Conversion c(source, {from8Bit ? 8 : 4}, meter);
    if (!c)
        return CVT_FAILED;
    if (from8Bit) {
        c.target().header.wFlags = 0;
    } else {
        c.SetTargetKind(8, 256, c.source().header.wFlags);
        // Indices from a 4-bit source stop at 15, so entries 16 to 255 are never used by its
        // pixels; they are filled with white to give them a definite value.
        for (int i = 16; i < 256; ++i)
            c.target().colors[i] = RGBQUAD{255, 255, 255, 0};
    }
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOINDEX256, c.height());
    const Outcome outcome = c.MapLines([&](int, std::span<const BYTE> in, std::span<BYTE> out) {
        // The shorter of the two rows sets the length, so the copy neither reads past the source
        // row nor writes past the target row.
        std::memcpy(out.data(), in.data(), std::min(in.size(), out.size()));
    });
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

} // namespace

extern "C" {

MHANDLE QIV_CVT_RGB24TOGRAY(MHANDLE hSrc, HWND hwndMeter)
{
    return Guarded([&] { return ToGray(hSrc, false, hwndMeter); });
}

MHANDLE QIV_CVT_INDEXTOGRAY(MHANDLE hSrc, HWND hwndMeter)
{
    return Guarded([&] { return ToGray(hSrc, true, hwndMeter); });
}

MHANDLE QIV_CVT_GRAYINDEXTORGB24(MHANDLE hSrc, HWND hwndMeter)
{
    return Guarded([&] { return ToTrueColor(hSrc, hwndMeter); });
}

MHANDLE QIV_CVT_GRAYTOINDEX4(MHANDLE hSrc, BOOL bDiffuse, HWND hwndMeter)
{
    return Guarded([&] { return ToGray16(hSrc, bDiffuse ? Form::Diffuse : Form::Nearest, 0, hwndMeter); });
}

MHANDLE QIV_CVT_GRAYTOINDEX4PAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToGray16(hSrc, Form::Pattern, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_GRAYINDEX4TOINDEX8(MHANDLE hSrc, BOOL bSrcIs8Bit, HWND hwndMeter)
{
    return Guarded([&] { return ToIndex8(hSrc, bSrcIs8Bit != 0, hwndMeter); });
}

} // extern "C"
