// The optional mask library QIVMS, outside the suite: the driver keeps it loaded while it is loaded itself, but
// only when it was already loaded at the driver's start, and asks it two questions about a layer's mask.
#pragma once

#include <windows.h>

namespace dsp {

// A reference on QIVMS when a module of that name is loaded, else 32.
HINSTANCE TakeMaskLibrary();
void ReleaseMaskLibrary(HINSTANCE library);

struct MaskAnswers {
    bool rectangle = true; // the mask selects a plain rectangle
    bool hard = true;      // the mask has no graded values
};

// Answers for a mask whose header carries layerFlags (bit 0 rectangle, bit 1 hard). Without the library every
// mask is a hard rectangle; with it, a missing question counts as a rectangle and as hard.
MaskAnswers AskAboutMask(MHANDLE mask, WORD layerFlags);

} // namespace dsp
