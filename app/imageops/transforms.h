// The interactive transforms of the floating piece: Stretch, Free Rotate, Skew, Perspective and Distort. A
// start takes a snapshot of the piece and its selection and hands the mouse to the tracker of its float mode;
// each release of a handle calls the transform's callback, which computes the new piece from the snapshot.
#pragma once

#include <windows.h>

// Start routines, on the active document: 1 when the tracker was started, 0 when nothing floats.
BOOL BeginStretch();
BOOL BeginFreeRotate();
BOOL BeginSkew();
BOOL BeginPerspective();
BOOL BeginDistort();

// Tracker callbacks. wType TRACK_APPLY applies the geometry (1 when a piece was installed; 0 ends the
// transform), TRACK_FINISH keeps the last result, TRACK_CANCEL undoes the transform; both return 1.
inline constexpr WORD TRACK_APPLY = 0;
inline constexpr WORD TRACK_FINISH = 1;
inline constexpr WORD TRACK_CANCEL = 2;
// Corners are inclusive pixel positions in document coordinates: P0 top-left, P1 top-right, P2 bottom-right,
// P3 bottom-left as they were at the start. The rotation angle is in radians in (-pi, pi].
WORD StretchTrackProc(WORD wType, const RECT* lprc);
WORD RotateTrackProc(WORD wType, double dAngle);
WORD SkewTrackProc(WORD wType, const POINT* lpQuad);
WORD PerspectiveTrackProc(WORD wType, const POINT* lpQuad);
WORD DistortTrackProc(WORD wType, const POINT* lpQuad);

// The corner tracker's axis: 2 while the drag is horizontal.
extern WORD wCornerAxis;

// Ends the transform whose handles are being tracked, keeping its last result, as a double click does; nothing
// when none is. Every command does this first, so that none changes the document, or frees the image that the
// transform's undo step keeps and its applies read, while the transform goes on.
void FinishTrackedTransform();
