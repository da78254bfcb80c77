// The shell's side of its links to printing, acquisition, the document windows and the tools.
#include "neighbours.h"

#include "document.h"
#include "program.h"
#include "tools.h"

#include "qivdlg.h"
#include "qivprt.h"
#include "qivtwn.h"

void FreePrintParameters()
{
    // The handle is cleared after the free, so a second call does nothing and PrinterReady answers
    // false.
    if (hPrtParam) {
        QIV_PRT_FREEPRT(&hPrtParam);
        hPrtParam = {};
    }
}

void SetUpDefaultPrinter()
{
    hPrtParam = QIV_PRT_SETUPDEFPRT();
}

void PrintDocument(HWND doc)
{
    QIV_PRT_PRINT(hInstance, doc, hwndStatus, hPrtParam);
}

void SetUpPrinter(HWND owner)
{
    QIV_PRT_SETUPPRT(owner, &hPrtParam);
}

void EndTwainSession(HWND frame)
{
    QIV_TWN_TERMINATE(frame);
    // The message loop tests this flag, so clearing it stops messages going to the ended session.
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
    // The palette handle is copied while the block is locked, because view must not be used after
    // the unlock.
    const HPALETTE palette{view->hPalette};
    GlobalUnlock(block);
    if (!palette)
        return;
    const HDC dc = GetDC(doc);
    const HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    // The former palette goes back before the DC is released, so the document's palette isn't left
    // selected in it.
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
    if (!hPrtParam)
        return false;
    const auto* record = static_cast<const PRTPARAM*>(GlobalLock(hPrtParam));
    if (!record)
        return false;
    // One byte more than the field, so a port name that fills it is still copied whole and
    // terminated.
    char port[sizeof record->szPort + 1] = {};
    lstrcpyn(port, record->szPort, sizeof port);
    GlobalUnlock(hPrtParam);
    char nullPort[26] = {};
    // Windows keeps the name of its null port in the user's profile. The comparison ignores case,
    // and a printer on that port counts as not ready.
    GetProfileString("windows", "NullPort", "", nullPort, sizeof nullPort);
    return lstrcmpi(port, nullPort) != 0;
}
