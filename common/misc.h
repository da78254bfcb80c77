// Internal interface of the common services: the library's instance and the state its parts share.
#pragma once

#include "qivmisc.h"

namespace misc {

HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// Registers the control classes (at load).
void RegisterControls();
// Restores what start-up changed (at exit).
void RestoreSystemColors();

// The value fields of the "System Information" dialog, and the units of its two disk sizes.
inline constexpr WORD IDC_WINVERSION = 121, IDC_WINMODE = 122, IDC_FREEMEMORY = 123, IDC_DISPLAY = 124,
                      IDC_DIRECTORY = 125, IDC_TOTALSPACE = 126, IDC_TOTALUNIT = 127, IDC_FREESPACE = 128,
                      IDC_FREEUNIT = 129;

} // namespace misc
