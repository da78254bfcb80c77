// QFORMAT's Open and Save As dialogs, built on the common dialogs with QFORMAT's templates and hooks, and its File
// Information dialog. The Open dialog draws the selected file's preview through the display manager when one of
// version 1.10 or later can be loaded.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <commdlg.h>
#include <win/dos.h>
#include <windows.h>

#include "dialog_choices.h"
#include "library.h"
#include "qformat_ids.h"
#include "qivmisc.h"

namespace formats {
namespace {

using namespace qformat;

// The common dialog templates name their controls edt1 and cmb1. Both hook procedures below reach
// the file name and the type list through these two constants, so DLG_OPEN and DLG_SAVEAS must
// keep those control numbers.
constexpr int kFileName = edt1;
constexpr int kTypeCombo = cmb1;

// Remembered between calls, as the dialogs keep them.
int g_openType = 0;
BOOL g_preview = TRUE;
// Zero-based position in the type list, whereas nFilterIndex counts from 1. Both g_saveType and
// g_saveKind must be set before the Save As dialog opens, because RefillCompression reads them
// during WM_INITDIALOG.
int g_saveType = 0;
int g_saveKind = 0;
// Given a default before the Save As dialog opens and set again by SAVEASDLGPROC on OK. It carries
// the choice out of the dialog, whose controls are gone by the time GetSaveFileName returns.
WORD g_chosenType = 0;

// The display manager's entries that draw a preview.
using GetDibPalette = HPALETTE (*)(BITMAPINFOHEADER*, int);
using DibToDisplay = BOOL (*)(HDC, BITMAPINFOHEADER*, LPSTR, int, int, int, int, int, int, int, WORD, LPSTR);
using StartStop = BOOL (*)();
// The module and the function pointers mean something only in state Usable. NotUsable records a
// failed attempt, so that the library is not searched for again until ReleaseDisplayManager sets
// everything back to NotTried.
struct DisplayManager {
    enum class State { NotTried, Usable, NotUsable } state = State::NotTried;
    HINSTANCE module{};
    GetDibPalette palette = nullptr;
    DibToDisplay draw = nullptr;
    StartStop free = nullptr;
} g_display;

void BindDisplayManager()
{
    if (g_display.state != DisplayManager::State::NotTried)
        return;
    // Set before the first attempt, so that each early return below leaves the state at NotUsable
    // without doing anything more.
    g_display.state = DisplayManager::State::NotUsable;
    OFSTRUCT of{};
    // A module already in memory needs no file. Otherwise the file has to be found first, and
    // LoadLibrary is not called for a missing one.
    if (!GetModuleHandle("QIVDSPMS") && OpenFile("QIVDSPMS.DLL", &of, OF_EXIST) == HFILE_ERROR)
        return;
    const HINSTANCE module = LoadLibrary("QIVDSPMS.DLL");
    // LoadLibrary reports failure as a small error number rather than a module, so a value below
    // HINSTANCE_ERROR must be neither used nor freed.
    if (module.value() < HINSTANCE_ERROR)
        return;
    const DWORD version = QIV_MISC_GETINSTANCEVERSION(module);
    // The entries are looked up by ordinal. The casts are unchecked, so each number has to go with
    // the function type it is cast to.
    const auto palette = reinterpret_cast<GetDibPalette>(GetProcAddress(module, MAKEINTRESOURCE(126)));
    const auto draw = reinterpret_cast<DibToDisplay>(GetProcAddress(module, MAKEINTRESOURCE(127)));
    const auto init = reinterpret_cast<StartStop>(GetProcAddress(module, MAKEINTRESOURCE(120)));
    const auto free = reinterpret_cast<StartStop>(GetProcAddress(module, MAKEINTRESOURCE(121)));
    // The version resource holds major.minor as major in the high word, minor in the low.
    if (version < MAKELONG(10, 1) || !palette || !draw || !init) {
        // Version 1.10 is 0x0001000A, so 1.9 (0x00010009) is turned away and 2.0 (0x00020000) is
        // accepted. The entry at ordinal 121 may be absent, as ReleaseDisplayManager tests it
        // before the call.
        FreeLibrary(module);
        return;
    }
    init();
    g_display = {DisplayManager::State::Usable, module, palette, draw, free};
}

// Undoes BindDisplayManager: the manager's own closing entry has to run while its code is still
// loaded, hence before FreeLibrary. Clearing g_display drops the stale pointers and lets the next
// Open dialog try again.
void ReleaseDisplayManager()
{
    if (g_display.state == DisplayManager::State::Usable) {
        if (g_display.free)
            g_display.free();
        FreeLibrary(g_display.module);
    }
    g_display = {};
}

// Draws a preview (header and bits blocks) at (x, y) of the dialog's context.
void DrawPreview(HDC dc, HGLOBAL header, HGLOBAL bits, int x, int y)
{
    // Without a usable manager, or with either block missing, nothing is drawn. Callers can
    // therefore pass on the handles of a file that has no preview.
    if (g_display.state != DisplayManager::State::Usable || !header || !bits)
        return;
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(header));
    auto* pixels = static_cast<LPSTR>(GlobalLock(bits));
    const HPALETTE palette = g_display.palette(info, 0);
    const HPALETTE old = SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    g_display.draw(dc, info, pixels, 0, 0, x, y, info->biWidth, info->biHeight, 1, 0, nullptr);
    GlobalUnlock(header);
    GlobalUnlock(bits);
    // The old palette goes back into the context first, because a palette must not be deleted
    // while it is selected. The blocks are only unlocked here; freeing them is left to the caller.
    SelectPalette(dc, old, FALSE);
    if (palette)
        DeleteObject(palette);
}

std::string NameIn(HWND dialog)
{
    // GetDlgItemText cuts longer text to 127 characters and ends it with a zero, so the buffer is
    // a proper string even for an empty or overlong name.
    char name[128] = {};
    GetDlgItemText(dialog, kFileName, name, sizeof name);
    return name;
}

bool ReadInfo(const std::string& name, FMTFILEINFO& info)
{
    // info.lpszPath points into this string, which is why it is static. The pointer holds only
    // until the next call of ReadInfo, so a caller has to use or copy the path before then.
    static std::string path;
    path = name;
    OFSTRUCT of{};
    // An empty name or a file that cannot be found returns before info is touched. Callers
    // therefore pass a zeroed structure and can test its preview handles whatever the result.
    if (path.empty() || OpenFile(path.c_str(), &of, OF_EXIST) == HFILE_ERROR)
        return false;
    info = {};
    info.lpszPath = path.data();
    return QIV_FMT_READFILEINFO(&info) == 1;
}

// Changes only the letters A to Z, for example 'A' (65) to 'a' (97). Every other byte, accented
// letters included, stays as it is.
std::string Lowered(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// The preview is drawn by the dialog itself, so the dialog's area under the frame is what is painted again.
void InvalidatePreview(HWND dialog)
{
    RECT rc{};
    // GetWindowRect answers in screen coordinates while InvalidateRect expects the dialog's own,
    // so both corners are converted. The final TRUE erases the background, which removes the old
    // preview when the new name has none.
    GetWindowRect(GetDlgItem(dialog, IDC_PREVIEWFRAME), &rc);
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    ScreenToClient(dialog, &corners[0]);
    ScreenToClient(dialog, &corners[1]);
    rc = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    InvalidateRect(dialog, &rc, TRUE);
}

// Brings the dialog in line with the name field: OK needs some text, and the information button
// also needs a name that QIV_MISC_CHECKWILD does not report. The repaint it asks for is what reads
// the newly named file.
void NameChanged(HWND dialog)
{
    const std::string name = NameIn(dialog);
    EnableWindow(GetDlgItem(dialog, IDOK), !name.empty());
    EnableWindow(GetDlgItem(dialog, IDC_INFO), !name.empty() && !QIV_MISC_CHECKWILD(name.c_str()));
    InvalidatePreview(dialog);
}

// The dialog's background is painted first, so that it does not cover the preview afterwards.
UINT OnOpenPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    FMTFILEINFO info{};
    if (g_preview && ReadInfo(Lowered(NameIn(dialog)), info)) {
        const HWND frame = GetDlgItem(dialog, IDC_PREVIEWFRAME);
        RECT rc{};
        GetWindowRect(frame, &rc);
        POINT corner{rc.left, rc.top};
        ScreenToClient(dialog, &corner);
        // Centres a 48 by 48 area in the frame. A frame 60 wide puts the left edge 6 to the right
        // of the frame's corner.
        const int x = corner.x + (rc.right - rc.left - 48) / 2, y = corner.y + (rc.bottom - rc.top - 48) / 2;
        DrawPreview(dc, info.hPreviewHeader, info.hPreviewBits, x, y);
    }
    EndPaint(dialog, &ps);
    // ReadInfo hands over the preview blocks, and this function owns them from then on. They are
    // freed on every paint, after DrawPreview has unlocked them, and both are null when nothing
    // was read.
    if (info.hPreviewHeader)
        GlobalFree(info.hPreviewHeader);
    if (info.hPreviewBits)
        GlobalFree(info.hPreviewBits);
    return TRUE;
}

void RefillCompression(HWND dialog)
{
    const HWND combo = GetDlgItem(dialog, IDC_COMPRESSION);
    // The list is emptied first, as it is filled again on each change of type. An entry's position
    // is what SAVEASDLGPROC later passes to ChosenFileType, so the order given by
    // CompressionStrings has to be kept.
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const auto strings = CompressionStrings(static_cast<DialogType>(g_saveType), g_saveKind);
    for (const UINT id : strings) {
        const std::string text = QformatString(id);
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    // With a single entry there is nothing to choose, so the list shows it but is disabled.
    EnableWindow(combo, strings.size() > 1);
}

std::string PatternOf(int type)
{
    // The pattern strings have consecutive resource numbers in the order of the type list, so type
    // 2 is IDS_PATTERN_FIRST + 2. A new type has to be inserted at the same place in both rows of
    // strings.
    return QformatString(IDS_PATTERN_FIRST + static_cast<UINT>(type));
}

} // namespace
} // namespace formats

using namespace formats;
using namespace qformat;

extern "C" UINT FILEOPENDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(dialog);
        // Has to come before the test of g_display.state. Without a usable manager the preview
        // check box is hidden and also disabled, so that the keyboard cannot reach it either.
        BindDisplayManager();
        if (g_display.state != DisplayManager::State::Usable) {
            ShowWindow(GetDlgItem(dialog, IDC_PREVIEW), SW_HIDE);
            EnableWindow(GetDlgItem(dialog, IDC_PREVIEW), FALSE);
        }
        SendMessage(GetDlgItem(dialog, IDC_PREVIEW), BM_SETCHECK, g_preview, 0);
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        EnableWindow(GetDlgItem(dialog, IDC_INFO), FALSE);
        return TRUE;
    case WM_COMMAND:
        // A change counts at once only when the focus is elsewhere, as when a list puts a name
        // into the field. While the user types, the update waits until the field loses the focus,
        // so the file is not read at every key.
        if (wParam == kFileName && ((HIWORD(lParam) == EN_CHANGE && GetFocus() != GetDlgItem(dialog, kFileName)) ||
                                    HIWORD(lParam) == EN_KILLFOCUS)) {
            NameChanged(dialog);
        } else if (wParam == IDC_INFO) {
            // The blocks in info pass to FILEINFODLGPROC, which frees them when it closes. The
            // structure may live on the stack because DialogBoxParam returns only after the dialog
            // has ended.
            FMTFILEINFO info{};
            if (ReadInfo(Lowered(NameIn(dialog)), info))
                DialogBoxParam(QformatInstance(), MAKEINTRESOURCE(DLG_FILEINFO), dialog, FILEINFODLGPROC,
                               reinterpret_cast<LPARAM>(&info));
            return TRUE;
        } else if (wParam == IDC_PREVIEW) {
            g_preview = static_cast<BOOL>(SendMessage(GetDlgItem(dialog, IDC_PREVIEW), BM_GETCHECK, 0, 0));
            InvalidatePreview(dialog);
            return TRUE;
        } else if (wParam == kTypeCombo && HIWORD(lParam) == CBN_SELCHANGE) {
            // Kept as a zero-based index for the next call of QIV_FMT_DLGOPENFILE. The message is
            // not swallowed here but goes on to QIV_MISC_MYDEFDLGPROC below.
            g_openType = static_cast<int>(SendMessage(GetDlgItem(dialog, kTypeCombo), CB_GETCURSEL, 0, 0));
        }
        break;
    case WM_PAINT: return OnOpenPaint(dialog);
    case WM_DESTROY: ReleaseDisplayManager(); break;
    default: break;
    }
    return static_cast<UINT>(QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam));
}

extern "C" BOOL QIV_FMT_DLGOPENFILE(HWND owner, LPSTR out)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (UINT i = 0; i < 7; ++i)
        pairs.emplace_back(QformatString(IDS_TYPE_FIRST + i), QformatString(IDS_PATTERN_FIRST + i));
    const std::string filter = BuildFilter(pairs);
    // The caller's buffer must hold at least 128 bytes, the size given in nMaxFile. The leading
    // zero makes the dialog start with an empty name.
    out[0] = 0;
    OPENFILENAME ofn{};
    ofn.hwndOwner = owner;
    ofn.hInstance = QformatInstance();
    // The structure stores only a pointer, so the filter string has to live until GetOpenFileName
    // returns.
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(g_openType + 1);
    ofn.lpstrFile = out;
    ofn.nMaxFile = 128;
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
    ofn.lpfnHook = FILEOPENDLGPROC;
    ofn.lpTemplateName = MAKEINTRESOURCE(DLG_OPEN);
    return GetOpenFileName(&ofn);
}

extern "C" UINT SAVEASDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(dialog);
        RefillCompression(dialog);
        return TRUE;
    case WM_COMMAND:
        if (wParam == kTypeCombo && HIWORD(lParam) == CBN_SELCHANGE) {
            g_saveType = static_cast<int>(SendMessage(GetDlgItem(dialog, kTypeCombo), CB_GETCURSEL, 0, 0));
            RefillCompression(dialog);
        } else if (wParam == kFileName && HIWORD(lParam) == EN_KILLFOCUS) {
            // Completes a name without an extension: "image" with pattern "*.tif" becomes
            // "image.tif", since substr(1) drops the asterisk. A dot anywhere in the text leaves
            // the name as typed.
            std::string name = NameIn(dialog);
            if (!name.empty() && name.find('.') == std::string::npos) {
                const std::string pattern = PatternOf(g_saveType); // "*.tif"
                name += pattern.substr(1);
                SetDlgItemText(dialog, kFileName, name.c_str());
            }
        } else if (wParam == IDOK) {
            // Read while the controls still exist. CB_GETCURSEL gives a negative value when
            // nothing is selected, which then counts as the first compression. The message
            // continues to the default handling, so the dialog closes in the usual way.
            const int compression =
                static_cast<int>(SendMessage(GetDlgItem(dialog, IDC_COMPRESSION), CB_GETCURSEL, 0, 0));
            g_chosenType = ChosenFileType(static_cast<DialogType>(g_saveType), compression < 0 ? 0 : compression);
        }
        break;
    default: break;
    }
    return static_cast<UINT>(QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam));
}

extern "C" BOOL QIV_FMT_DLGSAVEAS(HWND owner, LPSTR out, WORD* pKind)
{
    if (!pKind)
        return FALSE;
    // The word holds the image kind on entry and the chosen file type after a successful return.
    // The cast restores the sign, so 0xFFFF becomes -1. After a cancelled dialog the caller's
    // value is unchanged.
    g_saveKind = static_cast<std::int16_t>(*pKind);
    const int offered = OfferedTypes(g_saveKind);
    std::vector<std::pair<std::string, std::string>> pairs;
    pairs.reserve(static_cast<std::size_t>(offered));
    for (int i = 0; i < offered; ++i)
        pairs.emplace_back(QformatString(IDS_TYPE_FIRST + static_cast<UINT>(i)), PatternOf(i));
    const std::string filter = BuildFilter(pairs);
    char title[128] = {};
    GetWindowText(owner, title, sizeof title);
    const std::string pattern = InitialPattern(title);
    // A remembered type may not be on offer for this image: index 5 with three types offered falls
    // back to 0. A type whose pattern equals the one derived from the owner's title then takes
    // precedence.
    int type = g_saveType < offered ? g_saveType : 0;
    for (int i = 0; i < offered; ++i)
        if (PatternOf(i) == pattern)
            type = i;
    // Stored before the dialog opens, because its WM_INITDIALOG fills the compression list for
    // this type.
    g_saveType = type;
    std::strncpy(out, pattern.c_str(), 127);
    // strncpy writes no terminating zero when the pattern has 127 characters or more, so the last
    // byte is set by hand.
    out[127] = 0;
    OPENFILENAME ofn{};
    ofn.hwndOwner = owner;
    ofn.hInstance = QformatInstance();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(type + 1);
    ofn.lpstrFile = out;
    ofn.nMaxFile = 128;
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_CREATEPROMPT | OFN_ENABLEHOOK |
                OFN_ENABLETEMPLATE;
    ofn.lpfnHook = SAVEASDLGPROC;
    ofn.lpTemplateName = MAKEINTRESOURCE(DLG_SAVEAS);
    g_chosenType = ChosenFileType(static_cast<DialogType>(type), 0);
    const BOOL ok = GetSaveFileName(&ofn);
    if (ok)
        *pKind = g_chosenType;
    return ok;
}

extern "C" BOOL FILEINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Kept between messages, since only WM_INITDIALOG receives the pointer. The structure belongs
    // to the caller and has to outlive the dialog.
    static FMTFILEINFO* info = nullptr;
    switch (message) {
    case WM_INITDIALOG: {
        info = reinterpret_cast<FMTFILEINFO*>(lParam);
        QIV_MISC_CENTERDIALOG(dialog);
        SetDlgItemText(dialog, IDC_FI_PATH, info->lpszPath);
        const WORD format = FmtFormat(info->wFileType), compression = FmtCompression(info->wFileType);
        // By format code, FMT_BMP .. FMT_TGA; FMT_GIF_ALT names nothing.
        const UINT formatName[] = {IDS_TYPE_BMP, 0, IDS_TYPE_GIF, IDS_TYPE_PCX, IDS_TYPE_TIFF, IDS_TYPE_TGA};
        if (format < std::size(formatName) && formatName[format])
            SetDlgItemText(dialog, IDC_FI_FORMAT, QformatString(formatName[format]).c_str());
        UINT compressionText = 0;
        switch (format) {
        case FMT_GIF: compressionText = IDS_LZW; break;
        case FMT_PCX: compressionText = IDS_RLE; break;
        // Values other than the three tested are shown as LZW, which includes LZW with the
        // predictor.
        case FMT_TIFF:
            compressionText = compression == FMTC_NONE    ? IDS_TIFF_NONE
                              : compression == FMTC_CCITT ? IDS_TIFF_CCITT
                              : compression == FMTC_RLE   ? IDS_TIFF_RLE
                                                          : IDS_TIFF_LZW;
            break;
        case FMT_TGA: compressionText = compression == FMTC_TGARLE ? IDS_TGA_RLE : IDS_TGA_NONE; break;
        default: compressionText = IDS_BMP_COMPRESSION; break;
        }
        SetDlgItemText(dialog, IDC_FI_COMPRESSION, QformatString(compressionText).c_str());
        SetDlgItemText(dialog, IDC_FI_SOFTWARE, info->szSoftware);
        char text[64];
        const auto number = [&](int id, long value) {
            wsprintf(text, "%ld", value);
            SetDlgItemText(dialog, id, text);
        };
        number(IDC_FI_WIDTH, static_cast<long>(info->dwWidth));
        number(IDC_FI_HEIGHT, static_cast<long>(info->dwHeight));
        number(IDC_FI_PLANES, info->bPlanes);
        number(IDC_FI_XDPI, info->wXResolution);
        number(IDC_FI_YDPI, info->wYResolution);
        // The division drops the remainder: 1535 bytes show as 1 and anything below 1024 as 0.
        number(IDC_FI_SIZE, static_cast<long>(info->dwFileSize / 1024)); // in KB
        // A DOS date: day in bits 0-4, month in 5-8, years since 1980 above.
        wsprintf(text, "%d/%d/%d", (info->wDate >> 5) & 15, info->wDate & 31, 1980 + (info->wDate >> 9));
        // The value 7823 is 15 * 512 + 4 * 32 + 15 and gives 4/15/1995.
        SetDlgItemText(dialog, IDC_FI_DATE, text);
        SetDlgItemText(dialog, IDC_FI_KIND,
                       QformatString(IDS_KIND_FIRST + static_cast<UINT>(info->wImageKind)).c_str());
        if (info->hPreviewHeader && info->hPreviewBits)
            SetDlgItemText(dialog, IDC_FI_PREVIEW, QformatString(IDS_YES).c_str());
        return TRUE;
    }
    case WM_PAINT: {
        // Painted inside the dialog's own paint, after its background, so that nothing wipes the preview.
        PAINTSTRUCT ps{};
        const HDC dc = BeginPaint(dialog, &ps);
        // The preview is drawn at the frame's corner, whatever g_preview says. This dialog does
        // not load the display manager itself, so a picture appears only while the Open dialog has
        // it bound.
        if (info) {
            RECT rc{};
            GetWindowRect(GetDlgItem(dialog, IDC_PREVIEWFRAME), &rc);
            POINT corner{rc.left, rc.top};
            ScreenToClient(dialog, &corner);
            DrawPreview(dc, info->hPreviewHeader, info->hPreviewBits, corner.x, corner.y);
        }
        EndPaint(dialog, &ps);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            if (info) {
                if (info->hPreviewHeader)
                    GlobalFree(info->hPreviewHeader);
                if (info->hPreviewBits)
                    GlobalFree(info->hPreviewBits);
                // The handles are cleared once freed, so that a later paint or a second closing
                // command finds nothing to draw or free.
                info->hPreviewHeader = info->hPreviewBits = HGLOBAL{};
            }
            EndDialog(dialog, 1);
            return TRUE;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(dialog, message, wParam, lParam);
}
