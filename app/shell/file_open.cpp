// Opening image files: the Open command, and the one path that every open takes (the open queue, drag and drop,
// the command line, a second instance and the recent-file items). Loading asks the format libraries in a fixed
// order which of them claims the file.
#include "commands.h"
#include "document.h"
#include "document_strings.h"
#include "frame.h"
#include "jpeg_commands.h"
#include "menu_state.h"
#include "program.h"
#include "settings.h"
#include "status_bar.h"

#include "qformat.h"
#include "qformat1.h"
#include "qivdlg.h"
#include "qivjpeg.h"
#include "qivmisc.h"
#include "qivpcd.h"

#include <win/dos.h>

#include <algorithm>
#include <cctype>
#include <cstring>

WORD wPcdResolution = PCDRES_BASE;
WORD wPcdFormat = PCDFMT_RGB24;

namespace {

constexpr int kNameMax = 128; // a name buffer, its terminating zero included

// Copies name into a buffer of the libraries' size; false (after a message) when it does not fit.
bool CopyName(LPCSTR name, char (&out)[kNameMax])
{
    if (!name || std::strlen(name) >= kNameMax) {
        _QIV_MISC_MPERROR(IDS_OPENFAILED, name ? name : "");
        return false;
    }
    lstrcpyn(out, name, kNameMax);
    return true;
}

void ForgetRecent(LPCSTR name)
{
    char copy[kNameMax];
    lstrcpyn(copy, name, kNameMax);
    UpdateRecentFiles(copy, TRUE);
}

void RememberRecent(LPCSTR name)
{
    char copy[kNameMax];
    lstrcpyn(copy, name, kNameMax);
    UpdateRecentFiles(copy, FALSE);
}

// The full path of an existing file as it is on disk; false when it does not exist.
bool ResolvePath(LPCSTR name, char (&out)[kNameMax])
{
    OFSTRUCT of{};
    if (OpenFile(name, &of, OF_EXIST) == HFILE_ERROR)
        return false;
    lstrcpyn(out, of.szPathName, kNameMax);
    return true;
}

bool IsReadOnlyFile(MHANDLE image, LPSTR name)
{
    IMGHEADEREXT h{};
    if (!IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h))) {
        const WORD format = FmtFormat(h.wFileType);
        if (format == FMT_ICO || format == FMT_CUR)
            return true;
    }
    return ISPCDFILEFORMAT(name) != 0;
}

} // namespace

namespace {
// The file last opened, in whose folder the next Open starts; empty until one is opened.
char g_lastOpened[kNameMax] = "";
} // namespace

void OpenCommand(HWND frame)
{
    if (g_lastOpened[0])
        MakeFolderCurrent(g_lastOpened);
    char path[kNameMax] = "";
    OPENFILEPARAM param{};
    param.lpPath = path;
    if (!DLG_OPEN_FILE(frame, &param))
        return;
    wPcdResolution = param.wPcdResolution;
    wPcdFormat = param.wPcdFormat;
    SendMessage(frame, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(path));
}

BOOL OpenFileByName(HWND frame, LPCSTR name)
{
    (void)frame;
    char copy[kNameMax];
    if (!CopyName(name, copy))
        return 0;
    if (FindOpenDocument(copy))
        return 1;
    const HWND doc = OpenDocumentFile(copy);
    // The loader's progress text is over either way.
    ShowStatusText(IDS_READY);
    if (!doc) {
        char path[kNameMax];
        ForgetRecent(ResolvePath(copy, path) ? path : copy);
        return 0;
    }
    return 1;
}

int FindOpenDocument(LPCSTR name)
{
    char path[kNameMax];
    OFSTRUCT parsed{};
    if (!ResolvePath(name, path) || OpenFile(name, &parsed, OF_PARSE) == HFILE_ERROR) {
        _QIV_MISC_MPERROR(IDS_OPENFAILED, name);
        ForgetRecent(name);
        return 1;
    }
    // Documents are told apart by the file they hold, not by their titles.
    for (HWND child = GetWindow(hwndClient, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char held[kNameMax];
        if (!GetDocPath(child, held, kNameMax) || lstrcmpi(held, path) != 0)
            continue;
        if (GetWindow(hwndClient, GW_CHILD) != child)
            BringWindowToTop(child);
        SendMessage(hwndClient, WM_MDIACTIVATE, WPARAM(child), 0);
        return 1;
    }
    return 0;
}

HWND OpenDocumentFile(LPCSTR name)
{
    char copy[kNameMax];
    if (!CopyName(name, copy))
        return {};
    const MHANDLE image = LoadImageFile(copy);
    if (IsFailure(image) || image == 0)
        return {};
    const HWND doc = CreateDocumentWindow(copy, image);
    if (!doc) {
        QIV_MMS_FREEIMG(image);
        return {};
    }
    char path[kNameMax];
    SetDocPath(doc, ResolvePath(copy, path) ? path : copy);
    RememberRecent(ResolvePath(copy, path) ? path : copy);
    lstrcpyn(g_lastOpened, ResolvePath(copy, path) ? path : copy, kNameMax);
    if (IsReadOnlyFile(image, copy))
        SetDocFlags(doc, GetDocFlags(doc) | DOCF_READONLY);
    if (hwndActiveDoc == doc)
        SetMenuBarState(doc);
    return doc;
}

MHANDLE LoadImageFile(LPCSTR name)
{
    char path[kNameMax];
    if (!CopyName(name, path))
        return MMS_NOIMAGE;
    const WaitCursor wait;
    if (QIV_FMT_ISFILESUPPORTED(path))
        return QIV_FMT_LOADFILE(path, hwndStatus);
    if (QIV_FMT1_ISFILESUPPORTED(path))
        return QIV_FMT1_LOADFILE(path, hwndStatus);
    if (QIV_JPEG_ISFILESUPPORTED(path)) {
        JPEGDECPARAM& dec = gJpegDecParam;
        dec.bMode = JPEGMODE_SILENT;
        dec.bTarget = JPEGTGT_IMAGE;
        dec.hwndOwner = hwndFrame;
        dec.hwndStatus = hwndStatus;
        dec.lpszFile = path;
        dec.dwResult = 0;
        if (LOBYTE(QIV_JPEG_DECODING(&dec)) != JPEG_OK)
            return MMS_NOIMAGE;
        const MHANDLE image = static_cast<MHANDLE>(dec.dwResult);
        SetFileType(image, FMT_JPEG);
        return image;
    }
    if (ISPCDFILEFORMAT(path)) {
        const MHANDLE image = GETPCDFILEDIBMHANDLE(path, hwndStatus, wPcdFormat, wPcdResolution);
        if (hwndStatus)
            SendMessage(hwndStatus, STB_PROGRESS, METER_POS, LPARAM(-1));
        return image;
    }
    _QIV_MISC_MSGERROR(ERR_NOTVALID, path);
    return MMS_NOIMAGE;
}

void MakeFolderCurrent(LPCSTR path)
{
    const char* slash = std::strrchr(path, '\\');
    if (!slash || path[0] == '\0' || path[1] != ':')
        return;
    char folder[kNameMax];
    // The root keeps its backslash.
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::size_t>(slash - path) + (slash == path + 2), kNameMax - 1);
    std::memcpy(folder, path, length);
    folder[length] = '\0';
    DosSetCurrentDrive(static_cast<BYTE>(std::toupper(static_cast<unsigned char>(path[0])) - 'A'));
    DosSetCurrentDirectory(folder);
}
