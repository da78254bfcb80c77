// The colour-range search of the magic wand and the fill tool: from a clicked pixel, the pixels whose colour lies
// within a tolerance of its colour, either those 4-connected to it or all of them, as a run list. The search
// reads the image through line locks and can be stopped between runs.
#pragma once

#include <windows.h>

#include "qivmms.h"

#include <functional>

struct ColorSearch {
    MHANDLE image = 0;      // the image searched
    int x = 0, y = 0;       // the seed, in the image's pixels
    bool contiguous = true; // only pixels 4-connected to the seed
    BYTE tolerance[3]{};    // red, green, blue; 0..255
    // Restriction: only pixels whose selection mask byte is set (hSel 0: none). Selection coordinates are the
    // image's plus (selDx, selDy).
    MHANDLE hSel = 0;
    int selDx = 0, selDy = 0;
    // Added to every run reported (the image's place in the document).
    int runDx = 0, runDy = 0;
    // Called with the counter (lines still to scan, or spans waiting) now and then; false stops the search.
    std::function<bool(int)> progress;
};

// The run list (the caller owns it), or 0 when nothing matched, the seed lies outside the image, memory or a
// line lock failed, or progress stopped the search. A search never reports part of its result.
HGLOBAL SearchColorRange(const ColorSearch& search);
