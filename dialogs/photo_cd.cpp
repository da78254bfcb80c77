// The Photo CD options dialog: resolution and image type of a Photo CD image pack.
#include "photo_cd.h"

#include "dlgids.h"
#include "library.h"

#include "qivmisc.h"

#include <array>

using namespace dlg;

namespace {

// List positions, "512 x 768 (Base)" and "Indexed 256-color" at first.
int g_resolution = 2;
// Indexes both kKindStrings and kKindFormats.
int g_kind = 1;

constexpr std::array<WORD, 3> kKindStrings = {256, 254, 255}; // RGB 24-bit, Indexed 256-color, Grayscale
// Parallel to kKindStrings: position 1 shows the 256-colour text and yields PCDFMT_INDEX256. The
// combo box must keep the strings in the order they were added, or a position would stand for
// another format.
constexpr std::array<WORD, 3> kKindFormats = {PCDFMT_RGB24, PCDFMT_INDEX256, PCDFMT_GRAY};

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    AddStrings(dialog, IDC_PCD_RESOLUTION, IDS_PCDRES0, 5);
    // These string ids do not ascend in list order, so they are added one by one.
    for (WORD id : kKindStrings) {
        const std::string text = LoadText(id);
        SendDlgItemMessage(dialog, IDC_PCD_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The remembered choices can be selected only after the lists are filled.
    SendDlgItemMessage(dialog, IDC_PCD_RESOLUTION, CB_SETCURSEL, static_cast<WPARAM>(g_resolution), 0);
    SendDlgItemMessage(dialog, IDC_PCD_KIND, CB_SETCURSEL, static_cast<WPARAM>(g_kind), 0);
}

// CB_GETCURSEL answers a negative value without a selection; the fallback then keeps the earlier
// choice. The result is below count, which keeps g_kind a valid index for PhotoCdFormat.
int Selection(HWND dialog, int id, int fallback, int count)
{
    const LRESULT sel = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    return sel >= 0 && sel < count ? static_cast<int>(sel) : fallback;
}

} // namespace

namespace dlg {

int RunPhotoCdOptions(HWND owner)
{
    return DialogBox(g_instance, MAKEINTRESOURCE(IDD_PCDOPTIONS), owner, PCDOPTIONPROC);
}

WORD PhotoCdResolution()
{
    // List positions count from 0 and resolutions from 1, so the initial position 2 is reported as
    // 3.
    return static_cast<WORD>(g_resolution + 1);
}

WORD PhotoCdFormat()
{
    return kKindFormats[static_cast<std::size_t>(g_kind)];
}

} // namespace dlg

extern "C" BOOL PCDOPTIONPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_COMMAND:
        // The choices are stored only here; Cancel leaves those of the last OK in force.
        if (wParam == IDOK) {
            g_resolution = Selection(hDlg, IDC_PCD_RESOLUTION, g_resolution, 5);
            g_kind = Selection(hDlg, IDC_PCD_KIND, g_kind, 3);
            EndDialog(hDlg, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hDlg, 0);
            return TRUE;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}
