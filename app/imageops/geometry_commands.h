// The image menu's geometry commands on the active document: Rotate By Angle, flips, Shift, Resize and
// Resample, and the start of the interactive transforms. With a selection the command lifts it into a
// floating piece first and works on the piece and its selection; without one it works on the whole image.
#pragma once

#include <windows.h>

#include "commands.h"
#include "qivdlgadj.h"
#include "qivmms.h"

namespace geometry {

// Set when the running command lifted the selection itself; a failure then puts the piece back.
extern BOOL bGeometryLifted;
// The id of the last command run through GeometryCommand; the interactive transforms show it as their status.
extern WORD wGeometryCommand;

// The entry of the geometry commands (kGeometryCommands) for the frame's active document. Returns 1 when the command
// ran.
WORD GeometryCommand(HWND hwndFrame, WORD wId, LONG lParam);

// The command bodies on the active document window.
BOOL RotateImage(WORD wAngle);
BOOL FlipCommand(WORD wId, WORD wKind);
BOOL ShiftCommand(WORD wId, const SHIFTPARAM* lpShift);
BOOL ResizeFloat(WORD W, WORD H);
BOOL ResampleDocument(WORD W, WORD H, WORD wXRes, WORD wYRes);

// Makes a transformed floating piece the document's: its selection (a SELMASKSHAPE, or a SELSPANSHAPE when
// spans) goes to the selection engine, its image to the document as one undo step (Install) or replacing the
// last one's image (Update).
void InstallTransformedPiece(HWND hwndDoc, void* pShape, BOOL bSpans, MHANDLE mhImage, WORD wLabel);
void UpdateTransformedPiece(HWND hwndDoc, void* pShape, BOOL bSpans, MHANDLE mhImage, WORD wLabel);

// The program's message for a result too large: "%ld x %ld pixels" of the refused size.
inline constexpr WORD IDS_GEOMETRY_TOOLARGE = 650; // 609 and 610 are the tools box item texts

// The largest side of an image that a geometry command makes; larger results are refused with a message.
inline constexpr long kMaxSide = 32767;

} // namespace geometry
