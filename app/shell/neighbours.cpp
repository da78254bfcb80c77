// The shell's side of its links to printing, acquisition, the document windows and the tools.
#include "neighbours.h"

#include "document.h"
#include "program.h"
#include "tools.h"

#include "qivdlg.h"
#include "qivtwn.h"

void FreePrintParameters()
{
    if (hPrtParam) {
        GlobalFree(hPrtParam);
        hPrtParam = {};
    }
}

void EndTwainSession(HWND frame)
{
    QIV_TWN_TERMINATE(frame);
    fTwainOpen = FALSE;
}

bool TwainProcessMessage(MSG* msg)
{
    return QIV_TWN_PROCESSMESSAGE(hwndFrame, msg) != 0;
}

void RealizeDocumentPalette(HWND doc)
{
    const HGLOBAL block{GetWindowWord(doc, DOCWW_VIEW)};
    const auto* view = block ? static_cast<const DOCVIEWINFO*>(GlobalLock(block)) : nullptr;
    if (!view)
        return;
    const HPALETTE palette{view->hPalette};
    GlobalUnlock(block);
    if (!palette)
        return;
    const HDC dc = GetDC(doc);
    const HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    SelectPalette(dc, old, TRUE);
    ReleaseDC(doc, dc);
}

WPARAM CurrentToolIndex()
{
    return toolState.wTool;
}

void ShowImageInfo(HWND doc)
{
    DLG_IMAGE_INFO(doc);
}

MHANDLE DocumentImage(HWND doc)
{
    return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_IMAGE));
}

bool OpenDecodedDocument(LPCSTR name, MHANDLE image)
{
    return CreateDocumentWindow(name, image) != HWND{};
}

bool PrinterReady()
{
    return hPrtParam != HGLOBAL{};
}
