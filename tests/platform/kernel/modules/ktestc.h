// Exports of KTESTC, a test library that links against KTESTA.
#pragma once

#include <windows.h>

extern "C" {
// The letter of the library it links against: 'A'.
int KTESTC_IMPORTED_LETTER();
}
