// Merge commands of the image menu: the second image fetched from the clipboard, a file or the scanner and
// joined with the document's in the stitch window.
#include "stitch_window.h"

#include "../tools/paste.h"
#include "commands.h"
#include "docwindow.h"
#include "program.h"
#include "qivmms_guards.h"
#include "tools.h"

namespace {

constexpr WORD MERGE_CLIPBOARD = 2221, MERGE_FILE = 2222, MERGE_SCANNED = 2224;

} // namespace

void MergeCommand(HWND hwndDoc, WORD wId, MHANDLE hScanned)
{
    if (!hwndDoc) {
        if (mms::IsHandle(hScanned))
            QIV_MMS_FREEIMG(hScanned);
        return;
    }
    // The second image is fetched as a paste fetches it, in the document's format.
    MHANDLE second = MMS_NOIMAGE;
    if (wId == MERGE_CLIPBOARD) {
        toolState.wFloatMode = FM_MERGE_CLIPBOARD;
        second = ToDocumentFormat(hwndDoc, ReadClipboardImage(FALSE, nullptr));
    } else if (wId == MERGE_FILE) {
        toolState.wFloatMode = FM_MERGE_FILE;
        second = GetFileImage(hwndDoc);
    } else if (wId == MERGE_SCANNED) {
        toolState.wFloatMode = FM_MERGE_SCANNED;
        second = ToDocumentFormat(hwndDoc, hScanned);
    }
    toolState.wFloatMode = FM_NONE;
    mms::OwnedImage secondary(mms::IsHandle(second) ? second : 0);
    if (!secondary)
        return;
    const MHANDLE primary = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE));
    char title[64] = "";
    LoadString(hInstance, IDS_STITCH_TITLE, title, sizeof title);
    const MHANDLE result = StitchImages(hwndFrame ? hwndFrame : hwndDoc, title, primary, secondary.get(), 0);
    secondary.reset();
    if (!mms::IsHandle(result))
        return;
    SendMessage(hwndDoc, DCM_REPLACEIMAGE, UL_MERGE, static_cast<LPARAM>(result));
    SendMessage(hwndDoc, DCM_INVALIDATE, 0, 0);
    if (hwndFrame)
        SendMessage(hwndFrame, WM_COMMAND, IDM_FITWINDOW, 0);
}

void StitchScannedImage(HWND doc, MHANDLE image)
{
    MergeCommand(doc, MERGE_SCANNED, image);
}
