// The Photo CD options that the Open dialog offers for a Photo CD image pack, kept for the life of the
// process: the resolution (1..5) and the colour format the image is read in.
#pragma once

#include <windows.h>

namespace dlg {

// Runs the options dialog owned by owner; 1 on OK.
int RunPhotoCdOptions(HWND owner);
WORD PhotoCdResolution();
WORD PhotoCdFormat(); // PCDFMT_*

} // namespace dlg
