// Selection Fill: fill the selection with one colour or with a two-colour pattern aligned to the image or to
// the selection. Colours are palette indexes for images stored at 8 bits or fewer and 0x00BBGGRR otherwise; a
// double click on the sample picks them.
#include "dlgids.h"
#include "fill_patterns.h"
#include "library.h"

#include "docwindow.h"
#include "qivmisc.h"
#include "qivmms.h"

#include <algorithm>
#include <cstring>

using namespace dlg;

namespace {

// Working copy of the fill choices while the dialog is open. DLG_SELECTION_FILL fills it from the
// settings, the dialog procedure edits it, and the settings take it back after OK, so Cancel needs
// no undo.
struct FillWork {
    int colours = 0;
    RGBQUAD* table = nullptr; // the image's colour table, for stored depths up to 8 bits
    int kind = 0;
    DWORD colour = 0, foreground = 0, background = 0;
    int pattern = 0;
};
FillWork g_fill;
// Static because g_fill.table points into its colour array for as long as the dialog runs.
IMGINFOEXT g_info{};

// The table pointer doubles as the mode switch: when it is set, the three colours in g_fill are
// palette indexes, otherwise they are colour values.
bool Indexed()
{
    return g_fill.table != nullptr;
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    AddStrings(dialog, IDC_FILL_KIND, IDS_FILLKIND0, 3);
    SendDlgItemMessage(dialog, IDC_FILL_KIND, CB_SETCURSEL, static_cast<WPARAM>(g_fill.kind), 0);
}

void DrawSample(const DRAWITEMSTRUCT& item)
{
    // Focus and selection changes also send draw requests; they do not alter the sample, so they
    // are skipped.
    if (item.itemAction != ODA_DRAWENTIRE)
        return;
    FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    if (g_fill.kind == 0) {
        const COLORREF c = FillColour(g_fill.colour, g_fill.table, g_fill.colours);
        // Passing the same colour for both foreground and background makes the cell plain,
        // whatever bits pattern 0 has.
        DrawPatternCell(item.hDC, item.rcItem, Expand(LoadPattern(0)), c, c);
    } else {
        DrawPatternCell(item.hDC, item.rcItem, Expand(LoadPattern(g_fill.pattern)),
                        FillColour(g_fill.foreground, g_fill.table, g_fill.colours),
                        FillColour(g_fill.background, g_fill.table, g_fill.colours));
    }
}

void OnSampleDoubleClick(HWND dialog)
{
    if (g_fill.kind == 0) {
        DLG_COLSEL(dialog, &g_fill.colour, static_cast<WORD>(g_fill.colours), g_fill.table);
    } else {
        PATTERNPARAM param{};
        param.wColors = static_cast<WORD>(g_fill.colours);
        param.lpPalette = g_fill.table;
        param.dwForeground = g_fill.foreground;
        param.dwBackground = g_fill.background;
        param.bPattern = static_cast<BYTE>(g_fill.pattern);
        // The choices come back into g_fill only when the pattern dialog reports success, so a
        // cancelled one leaves the sample as it was.
        if (DLG_PATTERN(dialog, &param)) {
            g_fill.foreground = param.dwForeground;
            g_fill.background = param.dwBackground;
            g_fill.pattern = param.bPattern;
        }
    }
    InvalidateRect(GetDlgItem(dialog, IDC_FILL_SAMPLE), nullptr, FALSE);
}

} // namespace

extern "C" BOOL SELECTIONFILLDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_DRAWITEM:
        if (wParam == IDC_FILL_SAMPLE) {
            DrawSample(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        switch (wParam) {
        case IDOK: EndDialog(hDlg, 1); return TRUE;
        case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
        case IDC_FILL_KIND:
            if (HIWORD(lParam) == CBN_SELCHANGE) {
                const LRESULT sel = SendDlgItemMessage(hDlg, IDC_FILL_KIND, CB_GETCURSEL, 0, 0);
                // CB_GETCURSEL gives -1 when nothing is selected; the previous kind then stays.
                if (sel >= 0 && sel <= 2)
                    g_fill.kind = static_cast<int>(sel);
                InvalidateRect(GetDlgItem(hDlg, IDC_FILL_SAMPLE), nullptr, FALSE);
            }
            return TRUE;
        case IDC_FILL_SAMPLE:
            if (HIWORD(lParam) == BN_DOUBLECLICKED)
                OnSampleDoubleClick(hDlg);
            return TRUE;
        default: break;
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Runs the dialog modally on the document's image and returns kind + 1, so one colour gives 1 and
// the two pattern kinds give 2 and 3. lpFill may be null, in which case just the settings are
// updated.
extern "C" int DLG_SELECTION_FILL(HWND hwndDoc, FILLPARAM* lpFill)
{
    const MHANDLE image = static_cast<MHANDLE>(GetWindowLong(hwndDoc, DOCWL_IMAGE));
    g_info = IMGINFOEXT{};
    g_fill = FillWork{};
    // Without an image, or when its information cannot be read, the table stays null and the
    // dialog works with colour values.
    if (image && !IsFailure(QIV_MMS_GETIMGINFOEXT(image, &g_info)) && g_info.header.wStoreBits <= 8) {
        const int bits = g_info.header.wBitsPixel;
        // A used count of 0 means the count follows from the depth: 4 bits give 1 << 4 = 16
        // colours, and a depth outside 1 to 8 gives 256.
        g_fill.colours =
            g_info.header.wColorsUsed ? g_info.header.wColorsUsed : (bits >= 1 && bits <= 8 ? 1 << bits : 256);
        g_fill.colours = std::min(g_fill.colours, 256);
        g_fill.table = g_info.colors;
    }
    DLGENVI& e = Current().env;
    g_fill.kind = e.bFillKind <= 2 ? e.bFillKind : 0;
    g_fill.pattern = e.bFillPattern < kPatternCount ? e.bFillPattern : 0;
    if (Indexed()) {
        // The saved index may come from an image with a larger palette. The remainder brings it
        // into range: 255 with 16 colours becomes 15. The count is at least 1 whenever a table is
        // set, so the division is defined.
        g_fill.colour = e.bFillColorIndex % static_cast<DWORD>(g_fill.colours);
        g_fill.foreground = e.bFillForeIndex % static_cast<DWORD>(g_fill.colours);
        g_fill.background = e.bFillBackIndex % static_cast<DWORD>(g_fill.colours);
    } else {
        g_fill.colour = e.dwFillColor;
        g_fill.foreground = e.dwFillForeColor;
        g_fill.background = e.dwFillBackColor;
    }
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_SELECTIONFILL), hwndDoc, SELECTIONFILLDLGPROC);
    if (result == -1) {
        ReportNoDialog(IDS_SELECTIONFILL);
        return FILL_CANCEL;
    }
    if (result != 1)
        return FILL_CANCEL;
    e.bFillKind = static_cast<BYTE>(g_fill.kind);
    e.bFillPattern = static_cast<BYTE>(g_fill.pattern);
    // Indexes and colour values are saved in separate fields, so a choice made for a palette image
    // leaves the one for true-colour images alone, and the reverse.
    if (Indexed()) {
        e.bFillColorIndex = static_cast<BYTE>(g_fill.colour);
        e.bFillForeIndex = static_cast<BYTE>(g_fill.foreground);
        e.bFillBackIndex = static_cast<BYTE>(g_fill.background);
    } else {
        e.dwFillColor = g_fill.colour;
        e.dwFillForeColor = g_fill.foreground;
        e.dwFillBackColor = g_fill.background;
    }
    if (lpFill) {
        // For a single colour, dwBackColor and abPattern keep what the caller had in them.
        if (g_fill.kind == 0) {
            lpFill->dwColor = g_fill.colour;
        } else {
            lpFill->dwColor = g_fill.foreground;
            lpFill->dwBackColor = g_fill.background;
            const PatternBits bits = LoadPattern(g_fill.pattern);
            std::memcpy(lpFill->abPattern, bits.data(), bits.size());
        }
    }
    return g_fill.kind + 1;
}
