// The dialogs of the library, as the entries call them.
#pragma once

#include "processes.h"

#include <windows.h>

namespace jpeg {

// The method's option dialog (a Save As dialog); true on OK with Lib().dialog.szName holding the chosen path.
bool RunOptionDialog(int method, const char* initialName);
// The open dialog of a decode; true on OK with Lib().dialog.szName holding the chosen path.
bool RunOpenDialog(const char* initialName);
// The group dialog: fills names (kGroupNamesBytes) in the multi-select form.
inline constexpr DWORD kGroupNamesBytes = 1024;
bool RunGroupOpenDialog(char* names);
// The compression result; true for OK, false for View.
bool ShowResultDialog(HWND owner);
// The band dialog of a progressive encode: what to do after band `band`.
BandChoice AskNextBand(HWND owner, int band);
// The JPEG File Information dialog for a file; false when its header cannot be read (message shown).
bool ShowJpegInfoDialog(HWND owner, const char* path);
void ShowAboutDialog(HWND owner);
// Shows an image in the display manager's modal viewer, when it is installed. False when it is not.
bool ViewImage(HWND owner, MHANDLE image, const char* title);
bool ViewerAvailable();

// The level field, its scroll bar and the sampling lists that the option and group dialogs share.
void InitLevelControls(HWND dialog, bool samplingEnabled);
BOOL OnLevelScroll(HWND dialog, WORD code, int thumb);
void OnLevelEdit(HWND dialog);
// The level field must hold 1..100; false (message shown) otherwise.
bool ReadLevel(HWND dialog, int& level);

} // namespace jpeg
