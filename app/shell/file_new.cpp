// New blank images from the New Image dialog, and the Preference dialog's effects on the running program.
#include "commands.h"
#include "composition.h"
#include "document.h"
#include "document_strings.h"
#include "frame.h"
#include "program.h"
#include "settings_record.h"
#include "tools.h"

#include "qformat.h"
#include "qivdlg.h"
#include "qivmisc.h"

#include <array>
#include <memory>

namespace {

// The fill value is a palette index for depths up to 8 bits and a packed colour at 24 bits.
struct BlankKind {
    WORD bits;
    WORD flags;
    DWORD white;
};

// In the palette kinds the fill is the highest index the depth holds: 4 bits give 15, 8 bits give
// 255. An unlisted kind becomes a 24-bit image.
BlankKind KindOf(WORD kind)
{
    switch (kind) {
    case IMGKIND_BW: return {1, 0, 1};
    case IMGKIND_INDEX16: return {4, 0, 15};
    case IMGKIND_INDEX256: return {8, 0, 255};
    case IMGKIND_GRAY256: return {8, IMGF_GRAY, 255};
    default: return {24, 0, 0x00FFFFFF};
    }
}

} // namespace

// The caller owns the returned handle and must test it for a failure code and for MMS_NOIMAGE, as
// NewCommand does.
MHANDLE CreateBlankImage(WORD kind, DWORD width, DWORD height, WORD xdpi, WORD ydpi)
{
    const auto info = std::make_unique<IMGINFOEXT>();
    if (!info) {
        _QIV_MISC_MSGERROR(ERR_NOMEMORY);
        return 0x8000000D;
    }
    *info = IMGINFOEXT{};
    const BlankKind k = KindOf(kind);
    IMGHEADEREXT& h = info->header;
    h.wXResolution = xdpi;
    h.wYResolution = ydpi;
    // The header takes the low word of each size, so callers must keep width and height at 65535
    // or less.
    h.wWidth = LOWORD(width);
    h.wHeight = LOWORD(height);
    h.wBitsPixel = k.bits;
    h.wFlags = k.flags;
    h.wColorsUsed = 0;
    h.wColorsImportant = 0;
    h.wFileType = 0;
    QIV_FMT_GETDEFAULTPALETTE(kind, info->colors);
    QIV_MMS_SETDEFAULTEXT(&info->header);
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(info.get());
    // A failed allocation skips the fill and goes back unchanged as the result.
    if (!IsFailure(image) && image != MMS_NOIMAGE)
        FillImageRect(image, nullptr, k.white);
    return image;
}

void NewCommand(HWND frame)
{
    NEWIMAGEPARAM param{};
    if (!DLG_NEW_IMAGE(frame, &param))
        return;
    MHANDLE image;
    {
        // The inner block ends the WaitCursor object's life before the document window is made.
        const WaitCursor wait;
        image =
            CreateBlankImage(param.wImageKind, param.dwWidth, param.dwHeight, param.wXResolution, param.wYResolution);
    }
    if (IsFailure(image) || image == MMS_NOIMAGE || image == 0)
        return;
    // Without a window nothing else holds the image, so it is freed here.
    if (!CreateDocumentWindow(nullptr, image))
        QIV_MMS_FREEIMG(image);
}

void PreferencesCommand(HWND frame)
{
    PREFERENCEPARAM pref{};
    if (!DLG_PREFERENCE(frame, &pref))
        return;
    // Both sides are reduced to true or false first, so 1 against 2 is no change.
    if ((pref.wFloatSelChange != 0) != (toolState.fFloatSelChange != 0)) {
        toolState.fFloatSelChange = pref.wFloatSelChange;
        if (hwndActiveDoc && GetWindowWord(hwndActiveDoc, DOCWW_FLOAT) && hwndToolsBox) {
            if (pref.wFloatSelChange) {
                SendMessage(hwndToolsBox, WM_COMMAND, toolState.wSavedSelShape, 0);
            } else {
                // The current shape is saved before the command goes out, so that turning the
                // option on again can send it back to the tools box.
                toolState.wSavedSelShape = toolState.wSelShape;
                SendMessage(hwndToolsBox, WM_COMMAND, IDM_SEL_MOVEFRAME, 0);
            }
        }
    }
    // The dialog states this option and the next in the negative, so a zero here sets the flag.
    fRepaintAll = pref.wNoRepaint == 0;
    toolState.fOutlineOnly = pref.wRealSize == 0;
    toolState.fFromCenter = pref.wCenterDraw;
    // The driver and the documents are bothered only when the gamma setting really changed.
    if (pref.fMonitorGamma != fMonitorGamma) {
        fMonitorGamma = pref.fMonitorGamma;
        SetDriverGamma(pref.fMonitorGamma);
        if (hwndActiveDoc)
            BroadcastToDocuments(DCM_NEWPALETTE, 0, 0, 0);
    }
}
