// The PDF printer's set-up dialog: paper, orientation, resolution and colours, and the folder its pages go to.
#include "pdf_driver.h"

#include <cstdio>
#include <iterator>

namespace pdfdrv {

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

constexpr win::DialogItemTemplate kItems[] = {
    {"STATIC", "", IDC_DEVICE, 8, 7, 220, 8, kChild | SS_LEFT | SS_NOPREFIX},
    {"STATIC", "&Paper:", 0xFFFF, 8, 24, 50, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_PAPER, 62, 22, 100, 40, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Orientation", 0xFFFF, 8, 40, 154, 28, kChild | BS_GROUPBOX},
    {"BUTTON", "P&ortrait", IDC_PORTRAIT, 16, 52, 60, 10, kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Landscape", IDC_LANDSCAPE, 86, 52, 66, 10, kChild | BS_AUTORADIOBUTTON},
    {"STATIC", "&Resolution:", 0xFFFF, 8, 78, 50, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_RESOLUTION, 62, 76, 100, 60, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"STATIC", "&Colours:", 0xFFFF, 8, 96, 50, 8, kChild | SS_LEFT},
    {"COMBOBOX", "", IDC_COLOURS, 62, 94, 100, 70, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP},
    {"STATIC", "Pages are written as PDF files to:", 0xFFFF, 8, 116, 220, 8, kChild | SS_LEFT},
    {"STATIC", "", IDC_FOLDER, 8, 127, 220, 18, kChild | SS_LEFT | SS_NOPREFIX},
    {"BUTTON", "OK", IDOK, 176, 22, 52, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 176, 40, 52, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr win::DialogTemplate kSetup{
    "PDF Printer Setup", 0, 0, 236, 152, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kItems, nullptr, nullptr,
    "MS Sans Serif",     8};

struct Resolution {
    int x, y;
    const char* text;
};
constexpr Resolution kResolutionChoices[] = {
    {75, 75, "75 dpi"},    {150, 150, "150 dpi"},       {300, 300, "300 dpi"},
    {600, 600, "600 dpi"}, {300, 150, "300 x 150 dpi"}, {150, 300, "150 x 300 dpi"},
};
struct Colours {
    int bits;
    const char* text;
};
constexpr Colours kColourChoices[] = {
    {1, "Black and white"}, {3, "8 colours"}, {4, "16 colours"}, {8, "256 colours"}, {24, "True colour"},
};

struct DialogData {
    std::string device;
    Settings* settings;
};

// The dialog is modal, so one is open at a time.
DialogData* g_data = nullptr;

void Fill(HWND dlg, const DialogData& data)
{
    const Settings& s = *data.settings;
    SetDlgItemText(dlg, IDC_DEVICE, data.device.c_str());
    const HWND paper = GetDlgItem(dlg, IDC_PAPER);
    SendMessage(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("A4, 210 x 297 mm"));
    SendMessage(paper, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Letter, 8.5 x 11 in"));
    SendMessage(paper, CB_SETCURSEL, s.paper == DMPAPER_LETTER ? 1 : 0, 0);
    CheckRadioButton(dlg, IDC_PORTRAIT, IDC_LANDSCAPE,
                     s.orientation == DMORIENT_LANDSCAPE ? IDC_LANDSCAPE : IDC_PORTRAIT);
    const HWND res = GetDlgItem(dlg, IDC_RESOLUTION);
    int chosen = 2;
    for (int i = 0; i < static_cast<int>(std::size(kResolutionChoices)); ++i) {
        SendMessage(res, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kResolutionChoices[i].text));
        if (kResolutionChoices[i].x == s.dpiX && kResolutionChoices[i].y == s.dpiY)
            chosen = i;
    }
    SendMessage(res, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    const HWND colours = GetDlgItem(dlg, IDC_COLOURS);
    chosen = 4;
    for (int i = 0; i < static_cast<int>(std::size(kColourChoices)); ++i) {
        SendMessage(colours, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kColourChoices[i].text));
        if (kColourChoices[i].bits == s.bitsPixel)
            chosen = i;
    }
    SendMessage(colours, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    SetDlgItemText(dlg, IDC_FOLDER, OutputFolder().c_str());
}

void Take(HWND dlg, Settings& s)
{
    s.paper = SendDlgItemMessage(dlg, IDC_PAPER, CB_GETCURSEL, 0, 0) == 1 ? DMPAPER_LETTER : DMPAPER_A4;
    s.orientation = IsDlgButtonChecked(dlg, IDC_LANDSCAPE) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    const auto r = SendDlgItemMessage(dlg, IDC_RESOLUTION, CB_GETCURSEL, 0, 0);
    if (r >= 0 && r < static_cast<LRESULT>(std::size(kResolutionChoices))) {
        s.dpiX = kResolutionChoices[r].x;
        s.dpiY = kResolutionChoices[r].y;
    }
    const auto c = SendDlgItemMessage(dlg, IDC_COLOURS, CB_GETCURSEL, 0, 0);
    if (c >= 0 && c < static_cast<LRESULT>(std::size(kColourChoices)))
        s.bitsPixel = kColourChoices[c].bits;
}

BOOL SetupProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        g_data = reinterpret_cast<DialogData*>(lParam);
        Fill(dlg, *g_data);
        RECT rc{};
        GetWindowRect(dlg, &rc);
        SetWindowPos(dlg, HWND{}, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return TRUE;
    }
    case WM_COMMAND:
        if (wParam == IDOK) {
            Take(dlg, *g_data->settings);
            EndDialog(dlg, IDOK);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(dlg, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

} // namespace

bool RunSetupDialog(HWND owner, const std::string& device, Settings& settings)
{
    Settings working = settings;
    DialogData data{device, &working};
    const int r =
        DialogBoxParam(g_instance, MAKEINTRESOURCE(IDD_SETUP), owner, SetupProc, reinterpret_cast<LPARAM>(&data));
    if (r != IDOK)
        return false;
    settings = working;
    return true;
}

} // namespace pdfdrv

PICTORIX_RESOURCES(win::Dialog(pdfdrv::IDD_SETUP, pdfdrv::kSetup));
