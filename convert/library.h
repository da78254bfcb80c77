// Start-up and exit of the conversion library.
#pragma once

#include <windows.h>

extern "C" {
// Keeps the instance for the library's strings and dialogs. 1.
BOOL LibMain(HINSTANCE instance, WORD heapSize, LPSTR cmdLine);
// Does nothing and reports success.
int WEP(int exitType);
}
