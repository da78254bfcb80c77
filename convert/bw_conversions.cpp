// Conversions to black and white (threshold, ordered dither, error diffusion; the gray forms also resize and
// apply a gamma curve) and back from black and white to gray or true colour by counting cells.
#include "bw_rows.h"
#include "conversion.h"
#include "gray_rows.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace cvt;

namespace {

// Turns true-colour, gray and indexed images into 1-bit images, and 1-bit images back into gray or
// true colour. The exported functions at the end pick parameters for a shared worker: ToBw keeps
// the size, ScaleToBw can change size, resolution and gamma, and FromCells goes back from black
// and white. Error diffusion from colour or indexed sources first makes a gray image, which
// DiffuseViaGray hands to ScaleToBw. The workers keep one order: check the source, edit the target
// record, Create, StartProgress, convert line by line, then Finish to hand the image over or Fail
// to free it.
enum class Rule { Threshold, Pattern, Diffuse };

// The order matters: the row kernels set a bit for white, so index 1 must be white and index 0
// black.
constexpr std::array<PaletteEntry, 2> kBlackWhite = {{{0, 0, 0, 0}, {255, 255, 255, 0}}};

void SetBlackWhite(Conversion& c)
{
    // The target record starts as a copy of the source's, so passing 0 also clears an IMGF_GRAY
    // flag that came with it.
    c.SetTargetKind(1, 2, 0);
    c.SetTargetColors(kBlackWhite);
}

// The gray row of a source row of any kind the black-and-white conversions read.
class GrayRow {
public:
    GrayRow(const Conversion& c, int kind) : kind_(kind), gray_(static_cast<std::size_t>(c.width()))
    {
        // The palette's grays are worked out once, so an indexed pixel later costs a single table
        // lookup.
        if (kind == 8 + 1)
            grayOf_ = GrayOfColors(MakeColorLookup(c.sourceColors()));
    }
    std::span<const BYTE> operator()(std::span<const BYTE> in)
    {
        // A gray row is passed through without a copy, cut to the image width because a locked
        // line may be longer. The result is therefore valid only while the line stays locked; for
        // the other kinds it points into gray_ and is overwritten by the next call.
        if (kind_ == 8)
            return in.first(gray_.size());
        if (kind_ == 24)
            RgbToGrayRow(in, gray_);
        else
            MapRow(in, grayOf_, gray_);
        return gray_;
    }

private:
    int kind_; // 24 true colour, 8 gray, 9 indexed
    std::vector<BYTE> gray_;
    std::array<BYTE, 256> grayOf_{};
};

// Same-size conversions by threshold or pattern. kind: 24 true colour, 8 gray, 9 indexed.
MHANDLE ToBw(MHANDLE source, int kind, Rule rule, unsigned threshold, WORD pattern, HWND meter)
{
    // Indexed sources may be 4 or 8 bits deep, since 4-bit images are also stored a byte a pixel
    // and the same lookup serves both.
    Conversion c(source,
                 kind == 24  ? std::initializer_list<int>{24}
                 : kind == 8 ? std::initializer_list<int>{8}
                             : std::initializer_list<int>{4, 8},
                 meter);
    if (!c)
        return CVT_FAILED;
    SetBlackWhite(c);
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOBW, c.height());
    GrayRow gray(c, kind);
    const ScaledMatrix matrix = ScaleHalftoneMatrix(pattern, 255);
    const Outcome outcome = c.MapLines([&](int y, std::span<const BYTE> in, std::span<BYTE> out) {
        // Anything but Threshold is dithered here, so Rule::Diffuse must not be passed to ToBw;
        // diffusion goes through ScaleToBw.
        if (rule == Rule::Threshold)
            ThresholdRow(gray(in), threshold, out);
        else
            PatternRow(y, gray(in), matrix, out);
    });
    // After Escape, MapLines has already ended the progress display; Fail may still follow because
    // EndProgress does nothing the second time.
    return outcome == Outcome::Done ? c.Finish() : c.Fail();
}

// Resizing conversions: each output line samples one source line and each output column one source column.
MHANDLE ScaleToBw(MHANDLE source, bool trueColor, Rule rule, unsigned threshold, WORD pattern, int cxNew, int cyNew,
                  WORD xDpi, WORD yDpi, WORD gamma, HWND meter)
{
    // Gray sources need a gamma of 1 to 799. For true colour the argument is not examined.
    if (!trueColor && (gamma == 0 || gamma >= 800))
        return CVT_FAILED;
    if (cxNew < 0 || cyNew < 0)
        return CVT_FAILED;
    Conversion c(source, {trueColor ? 24 : 8}, meter);
    if (!c)
        return CVT_FAILED;
    const int width = c.width();
    const int height = c.height();
    // For gray sources a zero size or resolution means "as in the source", each value on its own;
    // for true colour the arguments are taken as given.
    if (!trueColor) {
        cxNew = cxNew ? cxNew : width;
        cyNew = cyNew ? cyNew : height;
        xDpi = xDpi ? xDpi : c.source().header.wXResolution;
        yDpi = yDpi ? yDpi : c.source().header.wYResolution;
    }
    // The header's width and height are 16-bit fields, so a larger size would be cut off. The
    // limit also keeps the DWORD products below in range.
    if (cxNew > 0xFFFF || cyNew > 0xFFFF)
        return CVT_FAILED;
    std::array<BYTE, 256> curve{};
    if (trueColor) {
        for (int i = 0; i < 256; ++i)
            curve[i] = static_cast<BYTE>(i);
    } else {
        QIV_MISC_CREATEGAMMATABLE(curve.data(), gamma);
    }
    SetBlackWhite(c);
    IMGHEADEREXT& h = c.target().header;
    h.wWidth = static_cast<WORD>(cxNew);
    h.wHeight = static_cast<WORD>(cyNew);
    h.wXResolution = xDpi;
    h.wYResolution = yDpi;
    if (!c.Create())
        return c.Fail();
    c.StartProgress(IDS_CVT_TOBW, cyNew);

    // The line locks need the headers of both images, and the new image has one only after Create.
    IMGHEADER in{}, out{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(source, &in)) || IsFailure(QIV_MMS_GETIMGHEADER(c.image(), &out)))
        return c.Fail();
    std::vector<int> columns(static_cast<std::size_t>(cxNew));
    // Maps the first output column to the first source column and the last to the last, rounding
    // down between. Width 5 to 3 gives 4 * x / 2, that is columns 0, 2, 4; width 2 to 4 gives 0,
    // 0, 0, 1. The product is at most 65534 * 65534, which fits a DWORD but would overflow an int.
    // A single output column takes column 0, avoiding a division by zero.
    for (int x = 0; x < cxNew; ++x)
        columns[x] = cxNew == 1 ? 0 : static_cast<int>(DWORD(width - 1) * DWORD(x) / DWORD(cxNew - 1));
    std::vector<BYTE> sampled(static_cast<std::size_t>(cxNew));
    const ScaledMatrix matrix = ScaleHalftoneMatrix(pattern, 255);
    const GrayTables& tables = BuildGrayTables();
    // Errors are spread between output pixels, so the width is the new one; the other rules get a
    // diffuser with no pixels.
    BwDiffuser diffuser(rule == Rule::Diffuse ? cxNew : 0);

    mms::LockedLines set;
    for (int j = 0; j < cyNew; ++j) {
        // Output lines are locked in batches. The next batch is taken when j passes the lines
        // actually obtained, which may be fewer than kBatch; unlock returns true on failure.
        if (set.empty() || j >= set.first() + set.size()) {
            if (set.unlock())
                return c.Fail();
            set = mms::LockedLines(c.image(), out, j, Conversion::kBatch, mms::Access::Write);
            if (!set || set.empty())
                return c.Fail();
        }
        // The batch is unlocked first because Fail frees the image it belongs to. Escape is polled
        // for each output line here, not once a batch as in MapLines.
        if (EscapePressed()) {
            set.unlock();
            return c.Fail();
        }
        c.Position(j);
        const int sy = cyNew == 1 ? 0 : static_cast<int>(DWORD(height - 1) * DWORD(j) / DWORD(cyNew - 1));
        mms::LockedLines line(source, in, sy, 1, mms::Access::Read);
        if (!line || line.empty())
            return c.Fail();
        const std::span<const BYTE> row = line[0];
        for (int x = 0; x < cxNew; ++x) {
            const auto sx = static_cast<std::size_t>(columns[x]);
            // Sampling picks single pixels without averaging. The rule is applied after the
            // resize, so the dither or diffusion pattern is made at output resolution and is not
            // itself scaled.
            sampled[x] = trueColor ? tables(row[3 * sx], row[3 * sx + 1], row[3 * sx + 2]) : curve[row[sx]];
        }
        if (line.unlock())
            return c.Fail();
        // Lines are numbered from the start of the batch within the set, hence the subtraction.
        const std::span<BYTE> bits = set[j - set.first()];
        if (rule == Rule::Threshold)
            ThresholdRow(sampled, threshold, bits);
        else if (rule == Rule::Pattern)
            PatternRow(j, sampled, matrix, bits);
        else
            diffuser.Row(j, sampled, bits);
    }
    if (set.unlock())
        return c.Fail();
    return c.Finish();
}

// True colour or indexed to gray, then error diffusion of the gray image: two progress runs.
MHANDLE DiffuseViaGray(MHANDLE gray, HWND meter)
{
    // A failed gray conversion arrives here as its return value and must be caught before it is
    // wrapped as an owned image.
    if (gray == 0 || IsFailure(gray))
        return CVT_FAILED;
    // Frees the intermediate gray image on every way out, including an exception; the caller never
    // sees it.
    const mms::OwnedImage owned(gray);
    // The zeros keep the gray image's size and resolution. Gamma has no such default, as 0 would
    // be refused.
    return ScaleToBw(owned.get(), false, Rule::Diffuse, 0, 0, 0, 0, 0, 0, 100, meter);
}

// Black and white to gray or true colour, one pixel per cell of cell x cell source pixels.
MHANDLE FromCells(MHANDLE source, WORD cell, bool trueColor, HWND meter)
{
    if (cell < 1 || cell > 16)
        return CVT_FAILED;
    Conversion c(source, {1}, meter);
    if (!c)
        return CVT_FAILED;
    // Division drops the columns and rows that do not fill a cell: 100 pixels with cell 3 give 33,
    // and column 99 is ignored. An image smaller than one cell is refused.
    const int cxNew = c.width() / cell;
    const int cyNew = c.height() / cell;
    if (cxNew == 0 || cyNew == 0)
        return CVT_FAILED;
    if (trueColor)
        c.SetTargetKind(24, 0, 0);
    else
        c.SetTargetKind(8, 256, IMGF_GRAY);
    c.target().header.wWidth = static_cast<WORD>(cxNew);
    c.target().header.wHeight = static_cast<WORD>(cyNew);
    if (!c.Create())
        return c.Fail();
    c.StartProgress(trueColor ? IDS_CVT_TOTRUECOLOR : IDS_CVT_TOGRAY, cyNew);

    IMGHEADER in{}, out{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(source, &in)) || IsFailure(QIV_MMS_GETIMGHEADER(c.image(), &out)))
        return c.Fail();
    const std::vector<BYTE> table = BuildCellGrayTable(cell);
    // A 16 x 16 cell can hold 256 white pixels, one more than a byte can count.
    std::vector<std::uint16_t> counts(static_cast<std::size_t>(cxNew));
    for (int j = 0; j < cyNew; ++j) {
        mms::LockedLines target(c.image(), out, j, 1, mms::Access::Write);
        if (!target || target.empty())
            return c.Fail();
        // CountCellRow adds to what is there, so the counts must start at zero for each output
        // line and then gather `cell` source lines.
        std::fill(counts.begin(), counts.end(), std::uint16_t{0});
        for (int r = 0; r < cell; ++r) {
            mms::LockedLines line(source, in, j * cell + r, 1, mms::Access::Read);
            if (!line || line.empty())
                return c.Fail();
            CountCellRow(line[0], cell, counts);
            if (line.unlock())
                return c.Fail();
        }
        const std::span<BYTE> row = target[0];
        for (std::size_t x = 0; x < static_cast<std::size_t>(cxNew); ++x) {
            const BYTE g = table[counts[x]];
            if (trueColor)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = g;
            else
                row[x] = g;
        }
        if (target.unlock())
            return c.Fail();
        c.Position(j);
        if (EscapePressed())
            return c.Fail();
    }
    return c.Finish();
}

} // namespace

extern "C" {

MHANDLE QIV_CVT_RGB24TOBWLINEART(MHANDLE hSrc, WORD wThreshold, HWND hwndMeter)
{
    return Guarded([&] { return ToBw(hSrc, 24, Rule::Threshold, wThreshold, 0, hwndMeter); });
}

MHANDLE QIV_CVT_INDEXTOBWLINEART(MHANDLE hSrc, WORD wThreshold, HWND hwndMeter)
{
    // Kind 9 stands for indexed sources of either depth and makes GrayRow go through the palette.
    return Guarded([&] { return ToBw(hSrc, 9, Rule::Threshold, wThreshold, 0, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOBWPATTERN(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToBw(hSrc, 24, Rule::Pattern, 0, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_INDEXTOBWPATTERN(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToBw(hSrc, 9, Rule::Pattern, 0, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOBWPAT(MHANDLE hSrc, HWND hwndMeter)
{
    // No Guarded of its own is needed, since the function it calls already has one.
    return QIV_CVT_RGB24TOBWPATTERN(hSrc, HT_ORDERED, hwndMeter);
}

MHANDLE QIV_CVT_INDEXTOBWPAT(MHANDLE hSrc, HWND hwndMeter)
{
    return QIV_CVT_INDEXTOBWPATTERN(hSrc, HT_ORDERED, hwndMeter);
}

MHANDLE QIV_CVT_GRAYTOBWPAT(MHANDLE hSrc, WORD wPattern, HWND hwndMeter)
{
    return Guarded([&] { return ToBw(hSrc, 8, Rule::Pattern, 0, wPattern, hwndMeter); });
}

MHANDLE QIV_CVT_GRAYTOSCALEBWPAT(MHANDLE hSrc, WORD wPattern, int cxNew, int cyNew, WORD xDpi, WORD yDpi, WORD wGamma,
                                 HWND hwndMeter)
{
    return Guarded([&] {
        return ScaleToBw(hSrc, false, Rule::Pattern, 0, wPattern, cxNew, cyNew, xDpi, yDpi, wGamma, hwndMeter);
    });
}

MHANDLE QIV_CVT_GRAYTOSCALEBWLINEART(MHANDLE hSrc, WORD wThreshold, int cxNew, int cyNew, WORD xDpi, WORD yDpi,
                                     WORD wGamma, HWND hwndMeter)
{
    return Guarded([&] {
        return ScaleToBw(hSrc, false, Rule::Threshold, wThreshold, 0, cxNew, cyNew, xDpi, yDpi, wGamma, hwndMeter);
    });
}

MHANDLE QIV_CVT_GRAYTOSCALEBWDIFF(MHANDLE hSrc, int cxNew, int cyNew, WORD xDpi, WORD yDpi, WORD wGamma, HWND hwndMeter)
{
    return Guarded(
        [&] { return ScaleToBw(hSrc, false, Rule::Diffuse, 0, 0, cxNew, cyNew, xDpi, yDpi, wGamma, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOSCALEBWPAT(MHANDLE hSrc, WORD wPattern, int cxNew, int cyNew, WORD xDpi, WORD yDpi,
                                  HWND hwndMeter)
{
    // ScaleToBw does not apply the gamma argument to true-colour sources, so the 100 has no effect
    // on the result.
    return Guarded(
        [&] { return ScaleToBw(hSrc, true, Rule::Pattern, 0, wPattern, cxNew, cyNew, xDpi, yDpi, 100, hwndMeter); });
}

MHANDLE QIV_CVT_RGB24TOBWERRORDIFF(MHANDLE hSrc, HWND hwndMeter)
{
    // The gray conversion runs to its end before DiffuseViaGray is entered, which then owns its
    // result.
    return Guarded([&] { return DiffuseViaGray(QIV_CVT_RGB24TOGRAY(hSrc, hwndMeter), hwndMeter); });
}

MHANDLE QIV_CVT_INDEXTOBWERRORDIFF(MHANDLE hSrc, HWND hwndMeter)
{
    return Guarded([&] { return DiffuseViaGray(QIV_CVT_INDEXTOGRAY(hSrc, hwndMeter), hwndMeter); });
}

MHANDLE QIV_CVT_BWTOGRAY(MHANDLE hSrc, WORD wCellSize, HWND hwndMeter)
{
    return Guarded([&] { return FromCells(hSrc, wCellSize, false, hwndMeter); });
}

MHANDLE QIV_CVT_BWTORGB24(MHANDLE hSrc, WORD wCellSize, HWND hwndMeter)
{
    return Guarded([&] { return FromCells(hSrc, wCellSize, true, hwndMeter); });
}

} // extern "C"
