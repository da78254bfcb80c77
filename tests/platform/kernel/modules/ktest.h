// Exports of the two test libraries KTESTA and KTESTB, which are built from one source.
#pragma once

#include <windows.h>

extern "C" {
// The letter the library was built with: 'A' or 'B'.
int KTEST_LETTER();
// Adds one to the library's own counter and returns the new value.
int KTEST_COUNT();
// How often the library's entry ran in this load of it (its statics start afresh with each load).
int KTEST_STARTS();
}
