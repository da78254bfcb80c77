// The settings record of the dialog library as the program keeps it, and the options that the program takes
// from it.
#pragma once

#include "qivdlg.h"

#include <windows.h>

static_assert(sizeof(DLGENVI) == 178);

// Loads a record read from the file into the dialog library, and takes its values back as the library
// accepted them (a damaged value comes back as its default). Returns the airbrush bitmap.
HBITMAP LoadDialogSettings(HWND frame, DLGENVI& record);
// The library's defaults, into the record too. Returns the airbrush bitmap.
HBITMAP DefaultDialogSettings(HWND frame, DLGENVI& record);
// Takes the program's options from the record: the tools, repainting, the monitor gamma, and the eraser and
// pen shapes.
void ApplySettings(const DLGENVI& record);

// Repaint every document on a palette change, not only the active one.
extern BOOL fRepaintAll;
// The monitor gamma of the display driver's three channels.
extern float fMonitorGamma;
