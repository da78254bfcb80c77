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

} // namespace misc
