// The shell's side of its links to printing, acquisition, the document windows and the tools.
#include "neighbours.h"

#include "program.h"

void FreePrintParameters()
{
    if (hPrtParam) {
        GlobalFree(hPrtParam);
        hPrtParam = {};
    }
}

void EndTwainSession(HWND /*frame*/)
{
    fTwainOpen = FALSE;
}

void RealizeDocumentPalette(HWND /*doc*/) {}

WPARAM CurrentToolIndex()
{
    return 0;
}

void ShowImageInfo(HWND /*doc*/) {}

MHANDLE DocumentImage(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, 2));
}

bool OpenDecodedDocument(LPCSTR /*name*/, MHANDLE /*image*/)
{
    return false;
}

HBITMAP LoadDialogSettings(BYTE* /*record*/)
{
    return {};
}

HBITMAP DefaultDialogSettings(HWND /*frame*/, BYTE* /*record*/)
{
    return {};
}

void CollectDialogSettings(BYTE* /*record*/) {}

bool SaveEnvironmentWanted(const BYTE* /*record*/)
{
    return true;
}

bool SettingsRecordValid(const BYTE* /*record*/)
{
    return true;
}

void ApplySettings(const BYTE* /*record*/) {}

bool TwainProcessMessage(MSG* /*msg*/)
{
    return false;
}
