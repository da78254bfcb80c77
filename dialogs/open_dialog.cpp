// The Open dialog: the common Open dialog with all fifteen file types, a preview of the stored thumbnail of
// the chosen file and an Info button that shows what the file holds (or the Photo CD options for a Photo CD
// image pack). The type and the preview choice are kept at once, even when the dialog is cancelled.
#include "dlgids.h"
#include "file_types.h"
#include "library.h"
#include "photo_cd.h"

#include "qformat.h"
#include "qformat1.h"
#include "qivjpeg.h"
#include "qivmisc.h"
#include "qivpcd.h"

#include <commdlg.h>

#include <array>

using namespace dlg;

namespace {

// Runs the common Open dialog with a hook that adds an Info button and a thumbnail preview.
// DLG_OPEN_FILE fills the OPENFILENAME record and blocks in GetOpenFileName while FILEOPENDLGPROC
// receives the dialog's messages. Changes to the name edit lead to ExamineName, which sets the
// buttons and invalidates the preview area, and the WM_PAINT that follows reads the file and draws
// its thumbnail. The list and preview choices go straight into the shared settings, while
// g_pendingName carries an unexamined edit from one message to the next.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_PATHMUSTEXIST;
// OFN_FILEMUSTEXIST is not among the flags, so the dialog can return the name of a file that does
// not exist.
static_assert(kOpenFlags == 0x0864);

// True from a change in the name edit until ExamineName has dealt with it.
bool g_pendingName = false;

std::string NameOf(HWND dialog)
{
    char name[DLG_PATH_MAX] = {};
    GetDlgItemText(dialog, edt1, name, sizeof name);
    return name;
}

// GetWindowRect answers in screen coordinates, while painting and invalidating need client ones. A
// RECT is two POINTs in a row, so each corner is converted in place.
RECT PreviewArea(HWND dialog)
{
    RECT area{};
    const HWND marker = GetDlgItem(dialog, IDC_OPEN_PREVIEWAREA);
    GetWindowRect(marker, &area);
    ScreenToClient(dialog, reinterpret_cast<POINT*>(&area.left));
    ScreenToClient(dialog, reinterpret_cast<POINT*>(&area.right));
    return area;
}

void InvalidatePreview(HWND dialog)
{
    const RECT area = PreviewArea(dialog);
    InvalidateRect(dialog, &area, TRUE);
}

// Looks at the name in the edit once the user has left it (or at once when the list wrote it).
void ExamineName(HWND dialog)
{
    g_pendingName = false;
    std::string name = NameOf(dialog);
    EnableWindow(GetDlgItem(dialog, IDOK), !name.empty());
    const HWND info = GetDlgItem(dialog, IDC_OPEN_INFO);
    if (name.empty() || QIV_MISC_CHECKWILD(name.c_str())) {
        EnableWindow(info, FALSE);
    } else {
        EnableWindow(info, TRUE);
        // The button's caption follows the same test that OnInfo uses to choose between the Photo
        // CD options and the file information.
        const bool photoCd = ISPCDFILEFORMAT(name.data()) != 0;
        SetWindowText(info, LoadText(photoCd ? IDS_OPTION : IDS_INFO).c_str());
    }
    InvalidatePreview(dialog);
}

// Reads the file information through the format library that knows the file, if any.
bool ReadInfo(FMTFILEINFO& info, std::string& path)
{
    info = FMTFILEINFO{};
    info.lpszPath = path.data();
    if (QIV_FMT_READFILEINFO(&info))
        return true;
    info = FMTFILEINFO{};
    info.lpszPath = path.data();
    return QIV_FMT1_READFILEINFO(&info) != 0;
}

// Works down a chain: a missing file gives a message, a Photo CD pack its options, a readable
// format the information dialog, a JPEG file its own information call. A file that a format
// library supports but fails to read goes on to the JPEG test and then to the error message.
void OnInfo(HWND dialog)
{
    std::string name = NameOf(dialog);
    AnsiLower(name.data());
    if (!QIV_MISC_FILEEXISTS(name.c_str())) {
        DlgMsgBox(MSG_NOTEXIST, name.c_str());
        SetActiveWindow(dialog);
        return;
    }
    if (ISPCDFILEFORMAT(name.data())) {
        RunPhotoCdOptions(dialog);
        return;
    }
    FMTFILEINFO info{};
    info.lpszPath = name.data();
    bool read = false;
    if (QIV_FMT_ISFILESUPPORTED(name.data()))
        read = QIV_FMT_READFILEINFO(&info) != 0;
    else if (QIV_FMT1_ISFILESUPPORTED(name.data()))
        read = QIV_FMT1_READFILEINFO(&info) != 0;
    if (read) {
        // The dialog is modal, so info and the name it points to, both on this stack, last as long
        // as it needs them.
        DialogBoxParam(g_instance, MAKEINTRESOURCE(IDD_FILEINFO), dialog, FILEINFODLGPROC,
                       reinterpret_cast<LPARAM>(&info));
        // The dialog frees the thumbnail; this covers a dialog that could not be made.
        FreeThumbnail(info.hPreviewHeader, info.hPreviewBits);
        return;
    }
    if (QIV_JPEG_ISFILESUPPORTED(name.data())) {
        JPEGINFOPARAM param{};
        param.bMode = JPEGMODE_DIALOG;
        param.hwndOwner = dialog;
        param.lpFileInfo = nullptr;
        param.lpszFile = name.data();
        QIV_JPEG_INFO(&param);
        return;
    }
    _QIV_MISC_MSGERROR(ERR_NOTVALID, name.c_str());
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    std::string name = NameOf(dialog);
    FMTFILEINFO info{};
    // The tests run from cheap to costly: with the preview off or the name empty or wild, no file
    // is touched. ReadInfo comes last because it fills info, whose thumbnail handles must then be
    // released.
    if (Current().env.bOpenPreview && !name.empty() && !QIV_MISC_CHECKWILD(name.c_str()) &&
        QIV_MISC_FILEEXISTS(name.c_str()) && ReadInfo(info, name)) {
        const RECT area = PreviewArea(dialog);
        const int width = area.right - area.left, height = area.bottom - area.top;
        // Centres a 48 x 48 picture: an area 120 wide and 60 high gives offsets of 36 and 6. An
        // area smaller than 48 gets offset 0, so the picture starts at its edge and never left of
        // or above it.
        const int x = area.left + (width > 48 ? (width - 48) / 2 : 0);
        const int y = area.top + (height > 48 ? (height - 48) / 2 : 0);
        DrawThumbnail(dc, info.hPreviewHeader, info.hPreviewBits, x, y);
        FreeThumbnail(info.hPreviewHeader, info.hPreviewBits);
    }
    EndPaint(dialog, &ps);
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    // The flag outlives the dialog, so a change left over from an earlier run is dropped here.
    g_pendingName = false;
    CheckDlgButton(dialog, IDC_OPEN_PREVIEW, Current().env.bOpenPreview ? 1 : 0);
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_OPEN_INFO), FALSE);
}

// Answers 1 where the common dialog must not act on the message too.
UINT OnCommand(HWND dialog, WPARAM id, LPARAM lParam)
{
    // Messages are packed the 16-bit way: wParam is the control's id and the high word of lParam
    // the notification code.
    const WORD code = HIWORD(lParam);
    switch (id) {
    case IDC_OPEN_PREVIEW:
        Current().env.bOpenPreview = IsDlgButtonChecked(dialog, IDC_OPEN_PREVIEW) ? 1 : 0;
        InvalidatePreview(dialog);
        return 1;
    case IDC_OPEN_INFO: OnInfo(dialog); return 1;
    case cmb1:
        if (code == CBN_SELCHANGE) {
            const LRESULT sel = SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL answers a negative value when nothing is selected; the remembered type
            // then stays.
            if (sel >= 0)
                Current().env.wOpenType = static_cast<WORD>(sel);
        }
        return 0;
    case edt1:
        if (code == EN_CHANGE) {
            g_pendingName = true;
            // With the focus elsewhere the text was not typed, and no EN_KILLFOCUS will follow to
            // examine it, so it is examined now. Typed text waits until the edit loses the focus,
            // which spares a file read for each key.
            if (GetFocus() != GetDlgItem(dialog, edt1))
                ExamineName(dialog);
        } else if (code == EN_KILLFOCUS && g_pendingName) {
            ExamineName(dialog);
        }
        return 0;
    default: return 0;
    }
}

} // namespace

extern "C" UINT FILEOPENDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return 1;
    case WM_COMMAND: return OnCommand(hDlg, wParam, lParam);
    case WM_PAINT: OnPaint(hDlg); return 1;
    default: return static_cast<UINT>(QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam));
    }
}

extern "C" BOOL DLG_OPEN_FILE(HWND owner, OPENFILEPARAM* lpParam)
{
    if (!lpParam || !lpParam->lpPath)
        return FALSE;
    // An empty path starts the dialog without a name, which matches OK and Info being disabled in
    // OnInit.
    lpParam->lpPath[0] = '\0';
    constexpr std::array<int, FILETYPE_COUNT> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    const std::string filter = BuildFilter(kAll);
    OPENFILENAME ofn{};
    ofn.hwndOwner = owner;
    ofn.hInstance = g_instance;
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    // The settings hold a position counted from 0, while nFilterIndex counts from 1: a stored 3
    // selects the fourth filter.
    ofn.nFilterIndex = static_cast<DWORD>((Current().env.wOpenType & 0xFF) + 1);
    ofn.lpstrFile = lpParam->lpPath;
    ofn.nMaxFile = DLG_PATH_MAX;
    ofn.Flags = kOpenFlags;
    ofn.lpfnHook = FILEOPENDLGPROC;
    ofn.lpTemplateName = MAKEINTRESOURCE(IDD_OPEN);
    const BOOL result = GetOpenFileName(&ofn);
    // Copied whether or not a file was chosen, so the caller gets the current Photo CD options
    // after a cancel too.
    lpParam->wPcdResolution = PhotoCdResolution();
    lpParam->wPcdFormat = PhotoCdFormat();
    return result;
}
