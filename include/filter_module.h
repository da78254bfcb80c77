// The filter module: square averages, smoothing, sharpening, edges and emboss kernels, invert and histogram
// equalisation run on a document window's floating piece, its selection (in place, under the mask) or its
// whole image, with progress, Escape and undo through the document messages. The editor runs it for the image
// menu's filters, and the dialog library links it too: its Emboss dialog hands in images of its own.
//
// The runs record the document's undo labels (docwindow.h): smoothing (the 3 x 3 smoothing kernel, the 9 x 9
// filter and the 6 x 6 average of its own command) records UL_SHARPEN, and sharpening UL_SHARPENMORE.
//
// Every entry returns 1 when the run completed and 0 when it was refused, failed or was aborted; status is the
// window that takes the progress messages (the status bar), or 0.
#pragma once

#include <windows.h>

#include "qivmms.h"

namespace filters {

// Sizes 2 to 8. set -1 is the average with the smoothing label, 0 the average, 1 and 2 the emboss corners.
// source and target are 0, or images of the caller: the unadjusted pixels of the target rectangle (at their
// own origin) and, without a selection, the image that receives the result, which the document then owns.
// applyCount above 1 keeps the document's undo record of an earlier apply.
BOOL SquareKernelFilter(HWND doc, WORD size, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL KernelFilter2x2(HWND doc, HWND status);
// One square kernel of its size, with the set and images as above (set -1 included).
BOOL KernelFilter3x3(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL KernelFilter4x4(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL KernelFilter5x5(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL KernelFilter6x6(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL KernelFilter7x7(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL KernelFilter8x8(HWND doc, int set, MHANDLE source, MHANDLE target, WORD applyCount, HWND status);
BOOL SmoothSharpenFilter(HWND doc, WORD kernel, HWND status); // kernel 0 smooths, 1 .. 3 sharpen
BOOL KernelFilter9x9(HWND doc, WORD choice, HWND status);
BOOL EdgeFilter(HWND doc, WORD kernel, HWND status);
BOOL InvertImage(HWND doc, HWND status);
BOOL EqualizeImage(HWND doc, HWND status);

// The image menu's filter commands by id (5250 .. 5704); 0 for an id that is not one of them.
BOOL FilterCommand(HWND doc, WORD id, HWND status);

// Removes the first waiting key-down message of the focus window; true when it was Escape.
bool TakeEscape();

} // namespace filters
