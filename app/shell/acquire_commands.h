// The editor's acquisition commands: a session of the TWAIN glue started with the command that each arriving
// image is to follow (a new document, a paste mode or the merge), and the selection of the source.
#pragma once

#include <windows.h>

// Starts a session whose images follow `followUp` (IDM_ACQUIRE, IDM_MERGE_SCANNED or IDM_PASTE_SCANNED + mode);
// fTwainOpen says whether the source's dialog is up.
void AcquireCommand(WORD followUp);
// Lets the user choose the source.
void SelectSourceCommand();
// The commands of the Scan menu and of paste and merge from the scanner; false for any other id.
bool AcquisitionCommand(WORD id);
