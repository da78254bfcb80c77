// The pixel workers of the geometry commands: turns, flips, shifts, nearest-pixel scaling and the interactive
// warps. Each reads a source image and writes a destination image of the image memory manager that the caller
// made and owns, polls Escape once per row and reports progress; each returns FALSE on a lock failure or Escape.
// Masks are 8-bit mask images (geometry_support.h): a source pixel is taken only where its mask byte is nonzero,
// and that byte goes into the destination mask at the pixel's new place.
#pragma once

#include "geometry_support.h"

namespace imageops {

// ---- Rotation ----------------------------------------------------------------------------------------------------

// The integer mappings count in thousandths: sines and cosines, and the warp's place along an edge.
inline constexpr int kUnit = 1000;

// Sine and cosine of a whole angle in degrees (clockwise on screen), times kUnit, truncated toward zero.
struct AngleK {
    long sinK = 0;
    long cosK = kUnit;
};
AngleK AngleToK(WORD degrees);
double AngleRadians(WORD degrees);

// Size of a whole image turned by any angle: |trunc(W cos)| + |trunc(H sin)| by |trunc(W sin)| + |trunc(H cos)|,
// each made odd.
SIZE AnyAngleImageSize(WORD W, WORD H, WORD degrees);

// src is W x H; dst is H x W. Clockwise: destination (x', y') = source (y', H - 1 - x').
BOOL RotateQuarterImage(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, BOOL clockwise, const Progress& p);
// dst is W x H: destination (x', y') = source (W - 1 - x', H - 1 - y').
BOOL RotateHalfImage(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, const Progress& p);
// dst is W2 x H2, the nearest source pixel of the inverse mapping, background where the source does not reach.
BOOL RotateImageAnyAngle(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD W2, WORD H2, WORD kind, WORD degrees,
                         const FillColor& background, const Progress& p);

// The selection's mask over rc turned into a mask image (rc's height x width for a quarter turn).
BOOL RotateQuarterMask(MHANDLE hSel, MHANDLE mask, const RECT& rc, BOOL clockwise, const Progress& p);
BOOL RotateHalfMask(MHANDLE hSel, MHANDLE mask, const RECT& rc, const Progress& p);
// A mask image of rc's size turned into another.
BOOL RotateQuarterMaskImage(MHANDLE maskSrc, const RECT& rc, MHANDLE maskDst, BOOL clockwise, const Progress& p);
BOOL RotateHalfMaskImage(MHANDLE maskSrc, const RECT& rc, MHANDLE maskDst, const Progress& p);

// A floating piece turned by any angle: the new image, cropped to the pixels its selection covers, and the span
// list of that selection in document coordinates (owned by the caller until handed to the selection engine).
struct TurnedPiece {
    MHANDLE image = MMS_NOIMAGE;
    HGLOBAL spans{};
    RECT bounds{};
};
// The piece's selection is given as a mask image of rc's size.
TurnedPiece RotatePieceAnyAngleMask(MHANDLE piece, const RECT& rc, MHANDLE mask, WORD degrees, WORD kind,
                                    const Progress& p);
// The same with the document's selection over rc.
TurnedPiece RotatePieceAnyAngle(MHANDLE piece, const RECT& rc, MHANDLE hSel, WORD degrees, WORD kind,
                                const Progress& p);

// ---- Flips and shifts --------------------------------------------------------------------------------------------

BOOL FlipImageHorizontal(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, const Progress& p);
BOOL FlipImageVertical(MHANDLE src, WORD W, WORD H, MHANDLE dst, WORD kind, const Progress& p);
// The selection's mask over rc, mirrored, into a mask image of rc's size.
BOOL FlipMaskHorizontal(MHANDLE hSel, const RECT& rc, MHANDLE mask, const Progress& p);
BOOL FlipMaskVertical(MHANDLE hSel, const RECT& rc, MHANDLE mask, const Progress& p);

// Destination (k, i) takes source (k - dx, i + dy): dx is positive to the right, dy positive upwards. Pixels
// whose source lies outside the image (or outside the mask, when one is given) take the fill colour.
BOOL ShiftFill(MHANDLE src, MHANDLE dst, MHANDLE mask, WORD W, WORD H, short dx, short dy, WORD kind,
               const FillColor& fill, const Progress& p);
// What leaves one side comes in on the other.
BOOL ShiftRoll(MHANDLE src, MHANDLE dst, WORD W, WORD H, short dx, short dy, WORD kind, const Progress& p);
// Uncovered pixels repeat the nearest edge pixel of their row, and uncovered rows the edge row.
BOOL ShiftNeighbour(MHANDLE src, MHANDLE dst, WORD W, WORD H, short dx, short dy, WORD kind, const Progress& p);

// ---- Scaling -----------------------------------------------------------------------------------------------------

// Nearest pixel: destination column k takes source column (W0 - 1) k / (W' - 1) (0 for W' = 1), rows alike.
BOOL ScaleImageMasked(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                      WORD kind, const Progress& p);
BOOL ResampleImage(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, WORD kind, const Progress& p);

// ---- Warps of the interactive transforms -------------------------------------------------------------------------

// Horizontal skew: dst is (W0 + |shift|) x H0; row j moves right by shift j / (H0 - 1) (shift >= 1) or by
// -shift (H0 - 1 - j) / (H0 - 1).
BOOL SkewRows(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask, WORD kind,
              short shift, const Progress& p);
// Vertical skew: dst is W0 x (H0 + |shift|); columns move down alike.
BOOL SkewColumns(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                 WORD kind, short shift, const Progress& p);
// Horizontal perspective: the rows are inset on both sides, from 0 at one edge to |shift| at the other.
BOOL PerspectiveRows(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                     WORD kind, short shift, const Progress& p);
// Vertical perspective: the columns are inset at top and bottom alike.
BOOL PerspectiveColumns(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                        WORD kind, short shift, const Progress& p);

// The root of a t^2 + b t + c = 0 in thousandths, (-b - sqrt(D)) / 2a, limited to 0 .. kUnit (0 without a root).
short QuadSolve(long long a, long long b, long long c);
// Maps the piece onto the quadrilateral quad (P0 top-left, P1 top-right, P2 bottom-right, P3 bottom-left, in
// document coordinates) whose box starts at origin and ends (exclusive) at end.
BOOL DistortPiece(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, POINT end, POINT origin, const POINT* quad,
                  MHANDLE srcMask, MHANDLE dstMask, WORD kind, const Progress& p);

} // namespace imageops
