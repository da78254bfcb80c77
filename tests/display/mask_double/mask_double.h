// A stand-in for the outside mask library, for tests: it answers the drivers' two questions about a mask by
// looking at the mask's bytes.
#pragma once

#include <windows.h>

extern "C" {
BOOL LibMain(HINSTANCE instance, WORD dataSegment, LPSTR commandLine);
int WEP(int nExitType);
// Nonzero when every byte of the mask is nonzero: the mask selects its whole rectangle.
WORD QIV_MS_MaskIsRect(MHANDLE mask);
// Nonzero when some byte is neither 0 nor 255: the mask has graded values.
WORD QIV_MS_MaskIsSoft(MHANDLE mask);
}
