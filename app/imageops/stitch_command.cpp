// Merge commands of the image menu: the second image fetched from the clipboard, a file or the scanner and
// joined with the document's in the stitch window.
#include "stitch_window.h"

#include "../tools/paste.h"
#include "docwindow.h"
#include "program.h"
#include "qformat.h"
#include "qformat1.h"
#include "qivdlg.h"
#include "qivmms_guards.h"

#include <string>

namespace {

constexpr WORD MERGE_CLIPBOARD = 2221, MERGE_FILE = 2222, MERGE_SCANNED = 2224;
constexpr WORD IDS_TITLE = 608, IDM_FITWINDOW_ID = 4100;

} // namespace

void MergeCommand(HWND hwndDoc, WORD wId, MHANDLE hScanned)
{
    MHANDLE second = MMS_NOIMAGE;
    if (wId == MERGE_CLIPBOARD) {
        second = ReadClipboardImage(FALSE, nullptr);
    } else if (wId == MERGE_FILE) {
        char path[DLG_PATH_MAX] = "";
        OPENFILEPARAM open{0, path, 0, 0};
        if (DLG_OPEN_FILE(hwndFrame, &open)) {
            if (QIV_FMT_ISFILESUPPORTED(path))
                second = QIV_FMT_LOADFILE(path, hwndStatus);
            else if (QIV_FMT1_ISFILESUPPORTED(path))
                second = QIV_FMT1_LOADFILE(path, hwndStatus);
        }
    } else if (wId == MERGE_SCANNED) {
        second = hScanned;
    }
    mms::OwnedImage secondary(second);
    if (!secondary || !hwndDoc)
        return;
    const MHANDLE primary = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE));
    char title[64] = "";
    LoadString(hInstance, IDS_TITLE, title, sizeof title);
    const MHANDLE result = StitchImages(hwndFrame ? hwndFrame : hwndDoc, title, primary, secondary.get(), 0);
    if (!mms::IsHandle(result))
        return;
    SendMessage(hwndDoc, DCM_REPLACEIMAGE, UL_MERGE, static_cast<LPARAM>(result));
    SendMessage(hwndDoc, DCM_INVALIDATE, 0, 0);
    if (hwndFrame)
        SendMessage(hwndFrame, WM_COMMAND, IDM_FITWINDOW_ID, 0);
}

void StitchScannedImage(HWND doc, MHANDLE image)
{
    MergeCommand(doc, MERGE_SCANNED, image);
}
