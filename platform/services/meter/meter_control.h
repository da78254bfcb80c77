// The meter control's window procedure, registered as the class "qivmtr" when the library is loaded.
#pragma once

#include <windows.h>

extern "C" LRESULT MeterWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
