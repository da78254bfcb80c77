// Writing a document to its file: Save, Save As with the dialog library's type choice, and Restore, which loads
// the file again in place of the changed image. The saver is chosen by the file type code.
#include "commands.h"
#include "document.h"
#include "frame.h"
#include "jpeg_commands.h"
#include "menu_state.h"
#include "program.h"
#include "settings.h"

#include "qformat.h"
#include "qformat1.h"
#include "qivdlg.h"
#include "qivjpeg.h"
#include "qivmisc.h"

#include <cstring>

namespace {

constexpr int kNameMax = 128;

// The image kind that Save As offers types for, by depth and grey flag; -1 for a depth no file type holds.
int SaveKind(const IMGHEADEREXT& h)
{
    const bool gray = (h.wFlags & IMGF_GRAY) != 0;
    switch (h.wBitsPixel) {
    case 1: return 0;
    case 2: return 1;
    case 4: return gray ? 3 : 2;
    case 8: return gray ? 5 : 4;
    case 12: return 7;
    case 15: return 8;
    case 16: return 9;
    case 18: return 10;
    case 24: return 6;
    default: return -1;
    }
}

bool HasFloat(HWND doc)
{
    return GetWindowWord(doc, DOCWW_FLOAT) != 0;
}

// A floating piece is stamped in for the length of a save and put back afterwards, leaving the document's flags
// as the save left them.
class StampedPiece {
public:
    explicit StampedPiece(HWND doc) : doc_(doc), stamped_(HasFloat(doc))
    {
        if (stamped_)
            SendMessage(doc_, DCM_FLOATMERGE, UL_FLOATMERGE, 0);
    }
    ~StampedPiece()
    {
        if (!stamped_)
            return;
        const WORD flags = GetDocFlags(doc_);
        SendMessage(doc_, DCM_CANCEL, 0, 0);
        SetDocFlags(doc_, flags);
    }
    StampedPiece(const StampedPiece&) = delete;
    StampedPiece& operator=(const StampedPiece&) = delete;

private:
    HWND doc_;
    bool stamped_;
};

bool Succeeded(WORD type, DWORD result)
{
    if (FmtFormat(type) == FMT_JPEG)
        return LOBYTE(LOWORD(result)) == JPEG_OK;
    return LOWORD(result) == 1;
}

void Retitle(HWND doc, LPCSTR name)
{
    DOCVIEWINFO view{};
    GetDocView(doc, view);
    SetWindowText(doc, name);
    SetDocTitleZoom(doc, view.nZoom);
}

void UpdateSaveItems(HWND doc)
{
    if (hwndActiveDoc == doc)
        SetMenuBarState(doc);
}

} // namespace

void SetFileType(MHANDLE image, WORD type)
{
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)))
        return;
    h.wFileType = type;
    QIV_MMS_SETIMGHEADEREXT(image, &h);
}

DWORD SaveToFile(HWND doc, WORD type, LPCSTR name, BOOL trueColour)
{
    char path[kNameMax];
    const std::size_t length = name ? std::strlen(name) : 0;
    if (!name || length >= kNameMax) {
        _QIV_MISC_MPERROR(IDS_OPENFAILED, name ? name : "");
        return 0;
    }
    std::memcpy(path, name, length + 1);
    const MHANDLE image = GetDocImage(doc);
    if (FmtFormat(type) == FMT_JPEG) {
        JPEGENCPARAM& enc = gJpegEncParam;
        enc.bMode = JPEGMODE_SILENT;
        enc.bMethod = JPEGMETHOD_SEQUENTIAL;
        enc.bSource = JPEGSRC_IMAGE;
        enc.dwSource = image;
        enc.hwndOwner = hwndFrame;
        enc.hwndStatus = hwndStatus;
        enc.bSampling = 0;
        enc.lpszOutput = path;
        // The document keeps its title, flags and file type: it is not a JPEG document now.
        return QIV_JPEG_ENCODING(&enc);
    }
    const WORD format = FmtFormat(type);
    DWORD result = 0;
    if (format < FMT_MSP || format > FMT_CUR)
        result = QIV_FMT_SAVEFILE(hwndStatus, image, type, path);
    else
        result =
            QIV_FMT1_SAVEFILE(hwndStatus, image, trueColour ? FMT1_OPTION_TRUECOLOR : FMT1_OPTION_PALETTE, path, type);
    if (LOWORD(result) != 1)
        return result;
    SetDocFlags(doc, GetDocFlags(doc) & ~(DOCF_MODIFIED | DOCF_UNTITLED));
    OFSTRUCT of{};
    const char* held = OpenFile(path, &of, OF_EXIST) != HFILE_ERROR ? of.szPathName : path;
    SetDocPath(doc, held);
    Retitle(doc, path);
    char recent[kNameMax];
    lstrcpyn(recent, held, kNameMax);
    UpdateRecentFiles(recent, FALSE);
    SetFileType(image, type);
    UpdateSaveItems(doc);
    return result;
}

bool SaveCommand(HWND doc)
{
    if (!doc)
        return false;
    if (GetDocFlags(doc) & DOCF_UNTITLED)
        return SaveAsCommand(doc);
    char path[kNameMax];
    if (!GetDocPath(doc, path, kNameMax))
        return SaveAsCommand(doc);
    IMGHEADEREXT h{};
    {
        const StampedPiece piece(doc);
        if (IsFailure(QIV_MMS_GETIMGHEADEREXT(GetDocImage(doc), &h)))
            return false;
        const DWORD result = SaveToFile(doc, h.wFileType, path, h.wBitsPixel > 8);
        if (!Succeeded(h.wFileType, result))
            return false;
    }
    return true;
}

bool SaveAsCommand(HWND doc)
{
    if (!doc)
        return false;
    const StampedPiece piece(doc);
    IMGHEADEREXT h{};
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(GetDocImage(doc), &h)))
        return false;
    const int kind = SaveKind(h);
    if (kind < 0)
        return false;
    char path[kNameMax] = "";
    // A document from a file is saved beside it unless the user goes elsewhere.
    if (GetDocPath(doc, path, kNameMax))
        MakeFolderCurrent(path);
    path[0] = '\0';
    SAVEASPARAM param{};
    param.wImageKind = static_cast<WORD>(kind);
    param.lpPath = path;
    if (!DLG_SAVEAS(doc, &param))
        return false;
    return Succeeded(param.wFileType, SaveToFile(doc, param.wFileType, path, h.wBitsPixel > 8));
}

void RestoreCommand(HWND doc)
{
    if (!doc)
        return;
    char path[kNameMax];
    IMGHEADEREXT h{};
    if (!GetDocPath(doc, path, kNameMax) || IsFailure(QIV_MMS_GETIMGHEADEREXT(GetDocImage(doc), &h)))
        return;
    const WaitCursor wait;
    const MHANDLE image = LoadImageFile(path);
    if (!image || IsFailure(image) || image == MMS_NOIMAGE)
        return;
    if (HasFloat(doc))
        SendMessage(doc, DCM_FLOATDELETE, UL_FLOATDELETE, 0);
    SendMessage(doc, DCM_REPLACEIMAGE, UL_NONE, LPARAM(image));
    if (const HMENU menu = GetMenu(hwndFrame)) {
        ModifyMenu(menu, IDM_UNDO, MF_BYCOMMAND | MF_STRING | MF_GRAYED, IDM_UNDO, LoadResString(IDS_UNDOPLAIN));
        EnableMenuItem(menu, IDM_RESTORE, MF_BYCOMMAND | MF_GRAYED);
        EnableMenuItem(menu, IDM_SAVE, MF_BYCOMMAND | MF_GRAYED);
    }
    UndoDiscard(doc);
    SetDocFlags(doc, GetDocFlags(doc) & ~DOCF_MODIFIED);
    if (hwndActiveDoc)
        SendMessage(hwndActiveDoc, DCM_INVALIDATE, 0, 0);
}
