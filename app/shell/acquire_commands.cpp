// Scanning through the TWAIN glue: a session runs from a successful QIV_TWN_ACQUIRE until the glue reports its
// end, and every image that arrives meanwhile follows the command that started it: a new untitled document, or a
// paste or merge that the frame posts to itself so that it runs after the glue has returned.
#include "acquire_commands.h"

#include "commands.h"
#include "document.h"
#include "neighbours.h"
#include "program.h"
#include "stitch_window.h"
#include "tools.h"

#include "qivmisc.h"
#include "qivmms_guards.h"

#include "qivtwn.h"

#include <cstring>

namespace {

TWNAPPINFO Request()
{
    TWNAPPINFO info{};
    info.hwnd = hwndFrame;
    std::strcpy(info.szProductName, "Tessellan Plus");
    std::strcpy(info.szVersion, "Version 1.03");
    return info;
}

} // namespace

void AcquireCommand(WORD followUp)
{
    TWNAPPINFO info = Request();
    info.wNotifyMsg = WORD(FRM_ACQUIRED);
    info.wNotifyParam = followUp;
    fTwainOpen = QIV_TWN_ACQUIRE(&info) == 1;
}

void SelectSourceCommand()
{
    TWNAPPINFO info = Request();
    QIV_TWN_SELECTSOURCE(&info);
}

namespace {

// A scanned image for the merge: with no active document it may become a new one (message 29); otherwise the
// stitch window takes it, or, while the program has none, it becomes a new document.
void MergeScanned(MHANDLE image)
{
    if (!mms::IsHandle(image))
        return;
    if (!hwndActiveDoc && _QIV_MISC_MPERROR(IDS_NOIMAGETOPROCESS) != IDYES) {
        QIV_MMS_FREEIMG(image);
        return;
    }
    if (hwndActiveDoc) {
        StitchScannedImage(hwndActiveDoc, image);
        return;
    }
    if (!CreateDocumentWindow(nullptr, image))
        QIV_MMS_FREEIMG(image);
}

} // namespace

bool AcquisitionCommand(WORD id, LPARAM lParam)
{
    if (id == IDM_MERGE_SCANNED) {
        MergeScanned(MHANDLE(lParam));
        return true;
    }
    if (id == IDM_ACQUIRE) {
        AcquireCommand(IDM_ACQUIRE);
        return true;
    }
    if (id == IDM_SELECTSOURCE) {
        SelectSourceCommand();
        return true;
    }
    if (id == IDM_MERGE_ACQUIRE || PasteModeOf(id, IDM_PASTE_ACQUIRE) != 0) {
        // No paste or merge tracking is left pending while the scanner runs.
        toolState.wFloatMode = 0;
        AcquireCommand(id == IDM_MERGE_ACQUIRE ? IDM_MERGE_SCANNED : WORD(id - IDM_PASTE_ACQUIRE + IDM_PASTE_SCANNED));
        return true;
    }
    return false;
}

void OnAcquired(WPARAM followUp, LPARAM image)
{
    if (image == 0) {
        fTwainOpen = FALSE; // the session has ended
        return;
    }
    const MHANDLE handle = MHANDLE(image);
    if (followUp == 0 || followUp == IDM_ACQUIRE) {
        if (!CreateDocumentWindow(nullptr, handle))
            QIV_MMS_FREEIMG(handle);
        return;
    }
    // Paste and merge run from the dispatcher, which offers a new document when none is active.
    if (!PostMessage(hwndFrame, WM_COMMAND, followUp, image))
        QIV_MMS_FREEIMG(handle);
}
