// The one tool state and the one palette state of the program, and the colour values the tools write.
#include "tools.h"

// Holds the state shared by the tools and the conversions from it. LoadToolSettings overwrites the
// option fields from the saved settings but leaves the selection shape and combine mode set here.
// The colour functions turn palState into pixel values or a palette for drawing the swatches.
TOOLSTATE toolState = [] {
    TOOLSTATE t{};
    t.wSelShape = IDM_SEL_RECTANGLE;
    t.wSavedSelShape = IDM_SEL_RECTANGLE;
    t.wSelCombine = IDM_COMBINE_NEW;
    return t;
}();

PALETTESTATE palState = [] {
    PALETTESTATE p{};
    p.bForeIndex = 15;
    p.bBackIndex = 0;
    // The high byte 2 marks a palette-relative RGB value, which GDI matches against the palette
    // selected in the DC.
    p.crFore = 0x02FFFFFF;
    p.crBack = 0x02000000;
    p.fPickFore = 1;
    return p;
}();

namespace {

// The arguments come as solid, fixed, width, but the structure takes the width before the fixed
// flag.
DRAWSHAPEOPT DrawOptions(BYTE solid, BYTE fixed, BYTE width, WORD cx, WORD cy)
{
    return DRAWSHAPEOPT{solid, width, fixed, cx, cy};
}

// The pixel value depends on the depth: at 24 bits it is the colour without its high byte, so
// 0x02FFFFFF gives 0x00FFFFFF; at 1 bit any nonzero index gives 1, so 15 becomes 1; otherwise it
// is the index itself.
DWORD ColourValue(BYTE index, COLORREF colour, WORD storeBits)
{
    if (storeBits == 24)
        return colour & 0x00FFFFFF;
    if (storeBits == 1)
        return index != 0 ? 1 : 0;
    return index;
}

} // namespace

void LoadToolSettings(const DLGENVI& e)
{
    TOOLSTATE& t = toolState;
    t.nLineWidth = e.bLineWidth;
    t.nCurveWidth = e.bCurveWidth;
    t.dsSquare = DrawOptions(e.bDrawSquareSolid, e.bDrawSquareFixed, e.bDrawSquareLineWidth, e.wDrawSquareSize,
                             e.wDrawSquareSize);
    t.dsRect =
        DrawOptions(e.bDrawRectSolid, e.bDrawRectFixed, e.bDrawRectLineWidth, e.wDrawRectWidth, e.wDrawRectHeight);
    t.dsRoundRect =
        DrawOptions(e.bDrawRoundSolid, e.bDrawRoundFixed, e.bDrawRoundLineWidth, e.wDrawRoundWidth, e.wDrawRoundHeight);
    t.nCornerPctX = e.wDrawRoundCornerWidth;
    t.nCornerPctY = e.wDrawRoundCornerHeight;
    t.dsCircle = DrawOptions(e.bDrawCircleSolid, e.bDrawCircleFixed, e.bDrawCircleLineWidth, e.wDrawCircleDiameter,
                             e.wDrawCircleDiameter);
    t.dsEllipse = DrawOptions(e.bDrawEllipseSolid, e.bDrawEllipseFixed, e.bDrawEllipseLineWidth, e.wDrawEllipseWidth,
                              e.wDrawEllipseHeight);
    t.fPolyFilled = e.bDrawPolySolid;
    t.nPolyFillMode = e.bDrawPolyWinding;
    t.nPolyLineWidth = e.bDrawPolyLineWidth;
    t.ssRect = SELSHAPEOPT{e.bSelRectFixed, e.wSelRectWidth, e.wSelRectHeight};
    t.ssSquare = SELSHAPEOPT{e.bSelSquareFixed, e.wSelSquareSize, e.wSelSquareSize};
    t.ssCircle = SELSHAPEOPT{e.bSelCircleFixed, e.wSelCircleDiameter, e.wSelCircleDiameter};
    t.ssEllipse = SELSHAPEOPT{e.bSelEllipseFixed, e.wSelEllipseWidth, e.wSelEllipseHeight};
    t.fPolygonOpt = e.bPolySelWinding;
    t.fFreeHandOpt = e.bFreeSelWinding;
    t.croWand = COLORRANGEOPT{e.bWandConnective, e.bWandSimilarity, e.bWandSimilarity, e.bWandSimilarity};
    t.croFill =
        COLORRANGEOPT{e.bMagicFillConnective, e.bMagicFillSimilarity, e.bMagicFillSimilarity, e.bMagicFillSimilarity};
    // Mode 0 is a disabled probe, 1 the foreground and 2 the remaining case.
    t.wProbeMode = !e.bProbeEnable ? 0 : e.wProbeForeground ? 1 : 2;
    t.fFromCenter = e.wCenterDraw;
    t.fOutlineOnly = e.wRealSize == 0;
    t.fFloatSelChange = e.wFloatSelChange;
}

LPARAM SelectionModeParam()
{
    // Low word the combine mode, high word the shape, both counted from their first id: Add with
    // Rectangle gives 1 and 3, or 0x00030001.
    return MAKELONG(toolState.wSelCombine - IDM_COMBINE_NEW, toolState.wSelShape - IDM_SEL_FREEHAND);
}

DWORD ForeColorValue(WORD storeBits)
{
    return ColourValue(palState.bForeIndex, palState.crFore, storeBits);
}

DWORD BackColorValue(WORD storeBits)
{
    return ColourValue(palState.bBackIndex, palState.crBack, storeBits);
}

HPALETTE CreateSwatchPalette()
{
    // LOGPALETTE declares room for one entry only, so this structure repeats its layout with two:
    // background first, then foreground.
    struct {
        WORD version, count;
        PALETTEENTRY entries[2];
    } log{0x300, 2, {}};
    log.entries[0] =
        PALETTEENTRY{GetRValue(palState.crBack), GetGValue(palState.crBack), GetBValue(palState.crBack), 0};
    log.entries[1] =
        PALETTEENTRY{GetRValue(palState.crFore), GetGValue(palState.crFore), GetBValue(palState.crFore), 0};
    return CreatePalette(reinterpret_cast<LOGPALETTE*>(&log));
}
