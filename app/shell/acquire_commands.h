// The editor's acquisition commands: a session of the TWAIN glue started with the command that each arriving
// image is to follow (a new document, a paste mode or the merge), and the selection of the source.
#pragma once

#include <windows.h>

#include "qivmms.h"

// Starts a session whose images follow `followUp` (IDM_ACQUIRE, IDM_MERGE_SCANNED or IDM_PASTE_SCANNED + mode);
// fTwainOpen says whether the source's dialog is up.
void AcquireCommand(WORD followUp);
// Lets the user choose the source.
void SelectSourceCommand();
// The commands of the Scan menu, of paste and merge from the scanner, and the merge's follow-up that carries a
// scanned image in lParam (IDM_MERGE_SCANNED); false for any other id.
bool AcquisitionCommand(WORD id, LPARAM lParam);
