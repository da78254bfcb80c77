// File Information: what the format libraries read of a file (format, compression, software, date, size,
// kind, resolution) and its stored thumbnail.
#include "dlgids.h"
#include "file_types.h"
#include "library.h"

#include "qformat.h"
#include "qivmisc.h"

#include <cstdio>

using namespace dlg;

namespace {

// The caller's record, borrowed while the dialog is open. It is set in OnInit, read when painting
// and cleared on closing.
FMTFILEINFO* g_info = nullptr;

struct FormatText {
    BYTE format;
    int typeIndex; // description string IDS_FILETYPE0 + index
};
// Links the format codes to the type indexes of file_types.h: FMT_GIF has index 4 and so shows
// string 1004. A format with no entry leaves the format field untouched.
constexpr FormatText kFormats[] = {
    {FMT_BMP, 2},  {FMT_GIF, 4}, {FMT_PCX, 3},  {FMT_TIFF, 0}, {FMT_TGA, 1}, {FMT_MSP, 11},
    {FMT_RAS, 13}, {FMT_IMG, 9}, {FMT_MAC, 10}, {FMT_CLP, 6},  {FMT_ICO, 8}, {FMT_CUR, 7},
};

// GIF, PCX and BMP are named by format alone, whatever the compression byte says. TIFF and TARGA
// look at the byte, and the formats left to the default show RLE for any nonzero value.
WORD CompressionText(BYTE format, BYTE compression)
{
    switch (format) {
    case FMT_BMP: return IDS_COMP_NONE;
    case FMT_GIF: return IDS_COMP_LZW;
    case FMT_PCX: return IDS_COMP_RLE;
    case FMT_TIFF:
        switch (compression) {
        case FMTC_NONE: return IDS_TIFF_NONE;
        case FMTC_CCITT: return IDS_TIFF_CCITT;
        case FMTC_RLE: return IDS_TIFF_RLE;
        // The planar and predictor variants differ in code but share one text.
        case FMTC_LZW:
        case FMTC_LZWPLANAR:
        case FMTC_LZWPREDICT:
        case FMTC_LZWPLANARPREDICT: return IDS_TIFF_LZW;
        default: return IDS_COMP_NONE;
        }
    case FMT_TGA:
        return compression == FMTC_NONE ? IDS_TGA_NONE : compression == FMTC_TGARLE ? IDS_TGA_RLE : IDS_COMP_NONE;
    case FMT_ICO:
    case FMT_CUR: return IDS_COMP_NONE;
    default: return compression ? IDS_COMP_RLE : IDS_COMP_NONE;
    }
}

void SetLong(HWND dialog, int id, LONG value)
{
    QIV_MISC_SETDLGITEMLONG(dialog, static_cast<WORD>(id), value);
}

void OnInit(HWND dialog, FMTFILEINFO* info)
{
    QIV_MISC_CENTERDIALOG(dialog);
    g_info = info;
    if (!info)
        return;
    SetDlgItemText(dialog, IDC_INFO_PATH, info->lpszPath ? info->lpszPath : "");
    // One word carries both codes: the format in the low byte, the compression in the high byte.
    const BYTE format = LOBYTE(info->wFileType), compression = HIBYTE(info->wFileType);
    for (const FormatText& f : kFormats)
        if (f.format == format)
            SetDlgItemText(dialog, IDC_INFO_FORMAT, TypeDescription(f.typeIndex).c_str());
    SetDlgItemText(dialog, IDC_INFO_COMPRESSION, LoadText(CompressionText(format, compression)).c_str());
    // The copy is bounded by the field's size, so reading stops inside the field even if its text
    // has no closing zero.
    char software[sizeof info->szSoftware + 1] = {};
    lstrcpyn(software, info->szSoftware, sizeof info->szSoftware);
    SetDlgItemText(dialog, IDC_INFO_SOFTWARE, software);
    SetLong(dialog, IDC_INFO_WIDTH, static_cast<LONG>(info->dwWidth));
    SetLong(dialog, IDC_INFO_HEIGHT, static_cast<LONG>(info->dwHeight));
    SetLong(dialog, IDC_INFO_PLANES, info->bPlanes);
    char date[32] = {};
    // The date is packed as in DOS: day in bits 0 to 4, month in bits 5 to 8, years since 1980
    // above. 0x24B4 gives day 20, month 5 and year 18, shown as 5/20/1998.
    std::snprintf(date, sizeof date, "%d/%d/%d", (info->wDate >> 5) & 0x0F, info->wDate & 0x1F,
                  1980 + (info->wDate >> 9));
    SetDlgItemText(dialog, IDC_INFO_DATE, date);
    SetDlgItemText(dialog, IDC_INFO_KIND, LoadText(static_cast<WORD>(IDS_IMAGEKIND0 + info->wImageKind)).c_str());
    SetLong(dialog, IDC_INFO_XRES, info->wXResolution);
    SetLong(dialog, IDC_INFO_YRES, info->wYResolution);
    // Whole kilobytes, rounded down: 2047 bytes show as 1 and a file under 1024 bytes as 0.
    SetLong(dialog, IDC_INFO_SIZE, static_cast<LONG>(info->dwFileSize / 1024));
    if (info->hPreviewHeader && info->hPreviewBits)
        SetDlgItemText(dialog, IDC_INFO_PREVIEW, LoadText(IDS_YES).c_str());
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    if (g_info) {
        RECT area{};
        // The area's position comes in screen coordinates and must be converted to the dialog's
        // client area, where the device context draws. The extra pixel shifts the thumbnail in
        // from the control's corner.
        GetWindowRect(GetDlgItem(dialog, IDC_OPEN_PREVIEWAREA), &area);
        POINT corner{area.left, area.top};
        ScreenToClient(dialog, &corner);
        DrawThumbnail(dc, g_info->hPreviewHeader, g_info->hPreviewBits, corner.x + 1, corner.y + 1);
    }
    EndPaint(dialog, &ps);
}

} // namespace

extern "C" BOOL FILEINFODLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<FMTFILEINFO*>(lParam)); return TRUE;
    case WM_PAINT: OnPaint(hDlg); return TRUE;
    case WM_COMMAND:
        // OK and Cancel do the same here. The thumbnail is freed through references to the
        // record's own handles, so the caller finds them null afterwards and must not expect to
        // use the preview again.
        if (wParam == IDOK || wParam == IDCANCEL) {
            if (g_info)
                FreeThumbnail(g_info->hPreviewHeader, g_info->hPreviewBits);
            g_info = nullptr;
            EndDialog(hDlg, 1);
            return TRUE;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}
