// Filling, copying and pasting images through a selection or a mask image: the routines behind New, Crop,
// Clear, Fill, the floating piece, the paste modes and the last step of a stitch. They work on images of the
// image memory manager in batches of rows and never change the selection itself.
//
// Colour values are read by the image's stored depth: 1 bit, 0 black and anything else index 1; 8 bits, the low
// byte; 24 bits, 0x00BBGGRR (COLORREF order), stored as R, G, B.
//
// Placement of the routines that write through a selection: the source point (sx, sy) and the selection point
// (selx, sely) both fall on the destination point (rcClip->left, rcClip->top), or (0, 0) without rcClip. With
// bOutside false the selected pixels are written, and only within the selection's bounding rectangle; with
// bOutside true the unselected ones, anywhere. Each returns 0, or the failure result of an allocation, a read
// or a write, or SELROWS_UNREADABLE when a selected row's mask could not be read (the rows written before a
// failure stay written).
#pragma once

#include <windows.h>

#include "qivmms.h"

// Fills rc (NULL: the whole image), clipped to the image, with colour. 0 or a failure result.
DWORD FillImageRect(MHANDLE hImg, const RECT* rc, DWORD colour);

// A new image with hImg's header and colour table and the size cx x cy; its pixels are undefined. The caller
// owns it; -1 or a failure result when none was made.
MHANDLE AllocImageLike(MHANDLE hImg, int cx, int cy);

// A new image of the union of hFirst at (0, 0) and hSecond at *ptOffset, with hSecond's header and colour table:
// filled with fill, hFirst copied in, then hSecond over it. The caller owns it; a failure result otherwise.
MHANDLE MergeImages(MHANDLE hFirst, MHANDLE hSecond, const POINT* ptOffset, DWORD fill);

// A new image of the selection's bounding rectangle (limited to the document) holding the selected pixels of
// hImg, whose origin lies at (x, y) in selection coordinates; the rest takes fill. Without a selection, a copy of
// the whole image.
MHANDLE CopySelectionToImage(MHANDLE hImg, MHANDLE hSel, int x, int y, DWORD fill);

DWORD FillSelection(MHANDLE hImg, const RECT* rcClip, MHANDLE hSel, int selx, int sely, DWORD colour, BOOL bOutside);
// pattern: 32 rows of 4 bytes, most significant bit leftmost; 1 bits take fore, 0 bits back. The pattern is
// anchored at rcClip's top-left, or at the image origin.
DWORD FillSelectionPattern(MHANDLE hImg, const RECT* rcClip, MHANDLE hSel, int selx, int sely, const BYTE* pattern,
                           DWORD fore, DWORD back, BOOL bOutside);
DWORD CopySelectedPixels(MHANDLE hDst, const RECT* rcClip, MHANDLE hSrc, int sx, int sy, MHANDLE hSel, int selx,
                         int sely, BOOL bOutside);

// hDst takes hSrc's colour table, then hSrc's pixels where the 1-bit mask image hMask (the size and placement of
// hSrc) is set; rcDst is where hSrc's point (sx, sy) falls. FALSE when nothing could be written.
BOOL PasteThroughMask(MHANDLE hDst, const RECT* rcDst, MHANDLE hSrc, int sx, int sy, MHANDLE hMask);
// hSrc's pixels where both the mask image and the selection (complemented with bOutside) are set; the colour
// table stays.
DWORD PasteThroughMaskAndSelection(MHANDLE hDst, const RECT* rcDst, MHANDLE hSrc, int sx, int sy, MHANDLE hMask,
                                   MHANDLE hSel, int selx, int sely, BOOL bOutside);

// Copies the part srcRect of hSrc (NULL: all of it; clipped to hSrc) into hDst with its top-left at (x, y),
// clipped to hDst, in the stored form: bit-exact at any depth and any x. 0 or a failure result.
DWORD CopyImagePart(MHANDLE hDst, int x, int y, MHANDLE hSrc, const RECT* srcRect = nullptr);
