// The scan dialog's three option dialogs: Preference (invert, mirror, material, the prescan's type and size),
// Halftone (the pattern and the user's threshold matrix, sent to the scanner at once) and Gamma (the gamma of
// all channels or of one, with a diagram of the curve, sent to the scanner at once). Each works on copies and
// takes them over with OK.
#include "scan_dialog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace k3500t {

// Fills 256 entries with 255 * (i / 255) ^ (100 / gamma100). A gamma of 2.00 comes in as 200, the
// exponent is 0.5, and entry 64 becomes 127; gammas above 1.00 thus brighten the middle while 0
// and 255 stay put.
void CreateGammaTable(uint8_t* table, int gamma100)
{
    // Keeps a gamma of 0 or less from dividing by zero or turning the curve around.
    const double exponent = 100.0 / std::max(1, gamma100);
    for (int i = 0; i < 256; ++i) {
        const double v = 255.0 * std::pow(i / 255.0, exponent);
        table[i] = BYTE(std::clamp(int(v), 0, 255));
    }
}

namespace {

constexpr char kScanner[] = "QUARN SCANNER";
constexpr int kMaxGamma = 790; // in hundredths: gammas run from 0.01 to 7.90

// Raised borders around the dialog's group frames, as the scan dialog has around its groups: just outside each
// frame, whose top line runs through the middle of the group's label.
void PaintGroupBorders(HWND dlg, HDC hdc)
{
    // The label's height depends on the dialog's own font, so that font is selected just for
    // measuring and then put back.
    const HGDIOBJ font = SelectObject(hdc, HFONT(WORD(SendMessage(dlg, WM_GETFONT, 0, 0))));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, font);
    for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char kind[16] = {};
        GetClassName(child, kind, sizeof kind);
        // Group boxes are windows of the button class, told apart only by the type bits of their
        // style; the mask removes the other style bits before comparing.
        if (lstrcmpi(kind, "BUTTON") != 0 || (GetWindowLong(child, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX)
            continue;
        RECT rc;
        GetWindowRect(child, &rc);
        // GetWindowRect answers in screen coordinates, while drawing needs those of the dialog's
        // client area.
        POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        MapWindowPoints({}, dlg, corners, 2);
        // One pixel outside the frame on each side. With a font 16 high the top lies at the
        // control's top + 7, one pixel above the frame line at + 8.
        rc = {corners[0].x - 1, corners[0].y + tm.tmHeight / 2 - 1, corners[1].x + 1, corners[1].y + 1};
        Raised(hdc, rc);
    }
}

void PaintOptionDialog(HWND dlg)
{
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(dlg, &ps);
    PaintGroupBorders(dlg, hdc);
    EndPaint(dlg, &ps);
}

// Answers WM_CTLCOLOR with the brush handle that a dialog procedure has to return for it. The
// stock brush stands in while g_obj.face is not set; other control types, such as edit fields, get
// FALSE and keep their default colours.
BOOL GrayColours(HDC hdc, WORD type)
{
    if (type == CTLCOLOR_BTN || type == CTLCOLOR_DLG || type == CTLCOLOR_STATIC) {
        SetBkColor(hdc, kFace);
        return BOOL((g_obj.face ? g_obj.face : HBRUSH(GetStockObject(LTGRAY_BRUSH).value())).value());
    }
    return FALSE;
}

// A signed number typed into a field; false for anything else (an empty text or a lone "-" included).
bool ReadNumber(HWND dlg, WORD id, int& value)
{
    char text[16] = {};
    GetDlgItemText(dlg, id, text, sizeof text);
    if (!text[0] || (text[0] == '-' && !text[1]))
        return false;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Anything left behind the digits rejects the text, so "12a" fails, and value is written only
    // on success.
    if (*end)
        return false;
    value = int(v);
    return true;
}

// ---- Preference ----

tagPrescanOption TempOption;
// Kept apart from TempOption because it goes only into the prescan's attributes, while the options
// go to the scan as well.
int g_tempType = kGray;

// Sets every button from the working copies. PreferenceCommand therefore only changes the copies
// and calls this afterwards, which keeps the display and the state in step.
void ShowPreference(HWND dlg)
{
    CheckDlgButton(dlg, IDC_PR_INVERT, TempOption.uiInvert != 0);
    CheckDlgButton(dlg, IDC_PR_MIRROR, TempOption.uiMirror != 0);
    CheckRadioButton(dlg, IDC_PR_LINEART, IDC_PR_RGB,
                     g_tempType == kLineArt  ? IDC_PR_LINEART
                     : g_tempType == kColour ? IDC_PR_RGB
                                             : IDC_PR_GRAY);
    // A size other than 1 shows as user size.
    CheckRadioButton(dlg, IDC_PR_USERSIZE, IDC_PR_LEGAL, TempOption.nSize == 1 ? IDC_PR_LEGAL : IDC_PR_USERSIZE);
    CheckRadioButton(dlg, IDC_PR_REFLECTIVE, IDC_PR_TRANSPARENCY,
                     TempOption.nImageMat == kTransparency ? IDC_PR_TRANSPARENCY : IDC_PR_REFLECTIVE);
}

// Choices end with a break and reach the refresh at the bottom; OK and Cancel return before it,
// since their dialog has been ended. Nothing outside the working copies changes before OK.
BOOL PreferenceCommand(HWND dlg, WORD id)
{
    switch (id) {
    case IDC_PR_INVERT: TempOption.uiInvert = TempOption.uiInvert ? 0 : 8; break;
    case IDC_PR_MIRROR: TempOption.uiMirror = TempOption.uiMirror ? 0 : 8; break;
    case IDC_PR_LINEART: g_tempType = kLineArt; break;
    case IDC_PR_GRAY: g_tempType = kGray; break;
    case IDC_PR_RGB: g_tempType = kColour; break;
    case IDC_PR_USERSIZE: TempOption.nSize = 0; break;
    case IDC_PR_LEGAL: TempOption.nSize = 1; break;
    case IDC_PR_REFLECTIVE: TempOption.nImageMat = kReflective; break;
    case IDC_PR_TRANSPARENCY: TempOption.nImageMat = kTransparency; break;
    case IDC_PR_DEFAULT:
        TempOption.uiInvert = TempOption.uiMirror = 0;
        TempOption.nImageMat = kReflective;
        g_tempType = kGray;
        TempOption.nSize = 1;
        break;
    case IDOK: {
        // Only the prescan takes this type; the type of the final scan stays as the scan dialog
        // has it.
        g_ds.PrescanAttr.nType = int16_t(g_tempType);
        // Invert, mirror and material have to be the same for both, or the preview would not show
        // what the scan delivers.
        for (tagScanAttr* a : {&g_ds.ScanAttr, &g_ds.PrescanAttr}) {
            a->nInvert = TempOption.uiInvert;
            a->nMirror = TempOption.uiMirror;
            a->nImageMat = TempOption.nImageMat;
        }
        g_ds.dlg.bSetLampOff = TempOption.nImageMat == kTransparency;
        // Keeps the chosen size too, which has no place in the attributes written above; the next
        // opening starts from it.
        g_ds.PreOption = TempOption;
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    case IDCANCEL: EndDialog(dlg, IDCANCEL); return TRUE;
    default: return FALSE;
    }
    ShowPreference(dlg);
    return TRUE;
}

// ---- Halftone ----

int16_t g_tempHT[9][64];

// The initial threshold for row r, column c of an n x n matrix. Sizes 4 and 8 have tables of their
// own; the others get a plain ramp around zero, for n = 3 the values -4 to 4.
int16_t StartValue(int n, int r, int c)
{
    static constexpr int16_t k4[16] = {-113, 7, -83, 37, 67, -53, 97, -23, -68, 52, -98, 22, 72, -8, 82, -38};
    static constexpr int16_t k8[64] = {-125, 1,  -93,  33, -113, 13, -81,  45, 64,  -62, 96,  -30, 76,  -50, 108, -18,
                                       -77,  49, -109, 17, -65,  61, -97,  29, 112, -14, 80,  -46, 124, -2,  92,  -34,
                                       -117, 9,  -85,  41, -121, 5,  -89,  37, 72,  -54, 104, -22, 68,  -58, 100, -26,
                                       -69,  57, -101, 25, -73,  53, -105, 21, 120, -6,  88,  -38, 116, -10, 84,  -42};
    const int k = r * n + c;
    if (n == 4)
        return k4[k];
    if (n == 8)
        return k8[k];
    return int16_t(k - (n * n) / 2);
}

// The grid always has 8 x 8 cells; for size 3 only rows and columns 0 to 2 accept input.
void DisableEditBox(HWND dlg, int size)
{
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            EnableWindow(GetDlgItem(dlg, WORD(IDC_HT_CELL0 + 8 * r + c)), r < size && c < size);
}

// Set while the program itself fills a field. Setting the text raises EN_CHANGE at once, and
// without this flag the command handlers would take it for typing and could call themselves again.
// The Halftone and Gamma dialogs share it.
bool g_writing = false;

// Cells are numbered by 8 a row but stored by size a row: for size 3, row 1, column 2 is control
// 1011 and entry 5. Cells outside the matrix are emptied.
void WriteEditBox(HWND dlg, int size)
{
    g_writing = true;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            char text[8] = {};
            if (r < size && c < size)
                std::snprintf(text, sizeof text, "%d", g_tempHT[size][r * size + c]);
            SetDlgItemText(dlg, WORD(IDC_HT_CELL0 + 8 * r + c), text);
        }
    g_writing = false;
}

// Puts a number into a field without the handlers reacting; they use it to restore the last valid
// value after bad input.
void SetField(HWND dlg, WORD id, int value)
{
    g_writing = true;
    SetDlgItemInt(dlg, id, UINT(value), TRUE);
    g_writing = false;
}

BOOL HalftoneCommand(HWND dlg, WORD id, WORD code)
{
    // The four built-in patterns become 1 to 4 by their place in the id range; they have no size
    // to choose, so the size field is disabled.
    if (id >= IDC_HT_BAYER4 && id <= IDC_HT_SPIRAL8) {
        g_ds.htPattern = id - IDC_HT_BAYER4 + 1;
        CheckRadioButton(dlg, IDC_HT_BAYER4, IDC_HT_USER, id);
        EnableWindow(GetDlgItem(dlg, IDC_HT_SIZE), FALSE);
        return TRUE;
    }
    if (id == IDC_HT_USER) {
        // 0 stands for the user's own matrix, and only then can the size be edited.
        g_ds.htPattern = 0;
        CheckRadioButton(dlg, IDC_HT_BAYER4, IDC_HT_USER, id);
        EnableWindow(GetDlgItem(dlg, IDC_HT_SIZE), TRUE);
        SetFocus(GetDlgItem(dlg, IDC_HT_SIZE));
        return TRUE;
    }
    if (id == IDC_HT_SIZE && code == EN_CHANGE && !g_writing) {
        char text[4] = {};
        GetDlgItemText(dlg, id, text, sizeof text);
        // An empty field is the normal state between deleting one digit and typing the next, so it
        // is left alone.
        if (!text[0])
            return TRUE;
        int n = 0;
        // Each size has its own slot in g_tempHT, so going from 4 to 3 and back shows the edits
        // made at 4 again.
        if (ReadNumber(dlg, id, n) && n >= 2 && n <= 8) {
            g_ds.htSize = n;
            DisableEditBox(dlg, n);
            WriteEditBox(dlg, n);
        } else {
            SetField(dlg, id, g_ds.htSize);
        }
        return TRUE;
    }
    if (id >= IDC_HT_CELL0 && id < IDC_HT_CELL0 + 64 && code == EN_CHANGE && !g_writing) {
        // The reverse of the numbering in WriteEditBox: id 1012 is offset 11, so row 1, column 3.
        const int r = (id - IDC_HT_CELL0) / 8, c = (id - IDC_HT_CELL0) % 8, n = g_ds.htSize;
        if (r >= n || c >= n)
            return TRUE;
        char text[8] = {};
        GetDlgItemText(dlg, id, text, sizeof text);
        if (!text[0] || (text[0] == '-' && !text[1]))
            return TRUE; // incomplete input
        int v = 0;
        // Thresholds must fit a signed byte. Anything else, such as 200, puts the last valid value
        // back into the cell.
        if (ReadNumber(dlg, id, v) && v >= -128 && v <= 127)
            g_tempHT[n][r * n + c] = int16_t(v);
        else
            SetField(dlg, id, g_tempHT[n][r * n + c]);
        return TRUE;
    }
    if (id == IDOK) {
        ScannerLink& link = g_ds.link;
        // Remembers whether the command block was there already, so that only a block allocated
        // here is freed below.
        const bool had = link.hasCommandBlock();
        // Tested before anything is stored, so a failure leaves the matrices unchanged. Built-in
        // patterns skip the allocation, because nothing is sent to the scanner for them here.
        if (g_ds.htPattern == 0 && !link.AllocCommandBlock())
            return TRUE; // no command frame: the dialog stays open
        std::memcpy(g_ds.userHT, g_tempHT, sizeof g_tempHT);
        g_ds.ScanAttr.nHalftone = int16_t(g_ds.htPattern);
        if (g_ds.htPattern == 0) {
            g_ds.ScanAttr.nHTStruct = int16_t(g_ds.htSize);
            PrepareLink(false, 0);
            link.scan.nType = kHalftone;
            link.bHTChange = true;
            // A refusal is only reported: the matrix and pattern stay stored and the dialog still
            // closes.
            if (link.SCN_SETPAR() < 0)
                SourceMessage(dlg, "Unable to Set Halftone Pattern", kScanner, MB_OK | MB_ICONEXCLAMATION);
            if (!had)
                link.FreeCommandBlock();
        }
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

// ---- Gamma ----

// The diagram is a 130 x 130 box; its arrows stand at positions 0 .. kArrowRange along the plot inside the frame.
constexpr int kDiagramSize = 130, kArrowRange = 128;
// The arrows' icons are 16 x 16 and centred on their place, outside the top and the right edge; a press within
// 4 pixels of a point just outside the edge takes the arrow.
constexpr int kArrowIcon = 16, kArrowReach = 4;

// The working state of the open Gamma dialog. There is a single instance, so only one such dialog
// can be open at a time; WM_INITDIALOG loads it and OK writes the values back.
struct GammaWork {
    int values[4] = {100, 100, 100, 100}; // all, red, green, blue
    int channel = 0;
    int arrows[4][4] = {}; // per channel: input low, input high (x), output low, output high (y), 0..kArrowRange
    // In the dialog's client coordinates, like the mouse positions that are compared with it.
    RECT diagram{};
    // 0 when no arrow is held, else the arrow's index + 1.
    int dragging = 0;
    HICON up{}, right{};
    HPEN box{}, bar{}, pens[4]{}, erase{};
} g_gamma;

// Writes hundredths as a decimal number: 790 becomes "7.90" and 5 becomes "0.05". The clamp limits
// the text to four characters and a terminator.
void Convert(int value, char* out, size_t size)
{
    const int v = std::clamp(value, 0, 999);
    std::snprintf(out, size, "%d.%02d", v / 100, v % 100);
}

// Runs with each opening of the dialog and must be paired with GammaRelease, or the pens of the
// earlier opening are lost.
void GammaInitIconAndPen()
{
    g_gamma.up = LoadIcon(g_ds.hDSInst, "UPARR");
    g_gamma.right = LoadIcon(g_ds.hDSInst, "RIGHTARR");
    g_gamma.box = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    g_gamma.bar = CreatePen(PS_SOLID, 1, RGB(195, 207, 207));
    g_gamma.pens[0] = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    g_gamma.pens[1] = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    g_gamma.pens[2] = CreatePen(PS_SOLID, 1, RGB(0, 160, 0));
    g_gamma.pens[3] = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    g_gamma.erase = CreatePen(PS_SOLID, 8, kFace);
}

// Clears each handle after deleting its object, so that a second call does nothing.
void GammaRelease()
{
    for (HPEN* p : {&g_gamma.box, &g_gamma.bar, &g_gamma.pens[0], &g_gamma.pens[1], &g_gamma.pens[2], &g_gamma.pens[3],
                    &g_gamma.erase})
        if (*p)
            DeleteObject(*p), *p = {};
    if (g_gamma.up)
        DestroyIcon(g_gamma.up);
    if (g_gamma.right)
        DestroyIcon(g_gamma.right);
    g_gamma.up = g_gamma.right = {};
}

void GammaShowValue(HWND dlg)
{
    char text[8];
    Convert(g_gamma.values[g_gamma.channel], text, sizeof text);
    // Guards the write, as GammaCommand would otherwise read the text back as typed input.
    g_writing = true;
    SetDlgItemText(dlg, IDC_GM_EDIT, text);
    g_writing = false;
    SetScrollPos(GetDlgItem(dlg, IDC_GM_SCROLL), SB_CTL, g_gamma.values[g_gamma.channel], TRUE);
}

// The diagram: a box with the channel's curve between its input and output arrows, every 4 pixels.
void DrawCurve(HDC hdc)
{
    const RECT& d = g_gamma.diagram;
    FillRect(hdc, &d, HBRUSH(GetStockObject(WHITE_BRUSH).value()));
    HGDIOBJ old = SelectObject(hdc, g_gamma.box);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, d.left, d.top, d.right, d.bottom);
    // The plot inside the frame: 130 - 2 = 128 pixels, equal to kArrowRange. The loop below
    // compares pixels with arrow positions directly, so the two constants must change together.
    const int size = d.right - d.left - 2;
    const int* a = g_gamma.arrows[g_gamma.channel];
    const double gamma = std::max(1, g_gamma.values[g_gamma.channel]) / 100.0;
    SelectObject(hdc, g_gamma.pens[g_gamma.channel]);
    for (int x = 0; x <= size; x += 4) {
        // Flat outside the input arrows and a power curve between them. With gamma 2.00 and the
        // arrows at 0 and 128, x = 32 gives 128 * 0.25 ^ 0.5 = 64, the middle of the height.
        double out;
        if (x <= a[0])
            out = a[2];
        else if (x >= a[1])
            out = a[3];
        else
            out = a[2] + (a[3] - a[2]) * std::pow(double(x - a[0]) / std::max(1, a[1] - a[0]), 1.0 / gamma);
        // Screen rows grow downwards, so the output is subtracted from the lowest row inside the
        // frame.
        const int px = d.left + 1 + x, py = d.bottom - 2 - int(out * size / double(kArrowRange));
        if (x == 0)
            MoveTo(hdc, px, py);
        else
            LineTo(hdc, px, py);
    }
    // Takes the channel's pen out of the device context, which GammaRelease needs in order to
    // delete it.
    SelectObject(hdc, old);
}

// Redraws box and curve at once, without waiting for WM_PAINT, so the curve follows typing and
// scrolling.
void GammaDrawDiagram(HWND dlg)
{
    const HDC hdc = GetDC(dlg);
    DrawCurve(hdc);
    ReleaseDC(dlg, hdc);
}

BOOL GammaCommand(HWND dlg, WORD id, WORD code)
{
    if (id >= IDC_GM_ALL && id <= IDC_GM_BLUE) {
        // The channel is the index for values, arrows and pens alike: 0 for all, then red, green,
        // blue.
        g_gamma.channel = id - IDC_GM_ALL;
        CheckRadioButton(dlg, IDC_GM_ALL, IDC_GM_BLUE, id);
        GammaShowValue(dlg);
        GammaDrawDiagram(dlg);
        return TRUE;
    }
    if (id == IDC_GM_EDIT && code == EN_CHANGE && !g_writing) {
        char text[8] = {};
        GetDlgItemText(dlg, id, text, sizeof text);
        if (!text[0])
            return TRUE;
        // The number is read free of the locale; what is not yet one ("-", ".") waits for more typing.
        double typed = 0;
        const char* end = text + std::strlen(text);
        const auto [stop, error] = std::from_chars(text, end, typed);
        // The whole text has to be a number; "1x" stops early and changes nothing.
        if (error != std::errc{} || stop != end)
            return TRUE;
        // 0 stays the working value until OK, which takes anything below 0.01 as 1.00. Bounded before the
        // conversion, since four characters can spell 1e99.
        int v = int(std::clamp(typed * 100 + 0.5, 0.0, kMaxGamma + 1.0));
        // Typing "9" gives 900.5, which is bounded to 791 and so lands here: the value becomes 790
        // and the field is rewritten as 7.90.
        if (v > kMaxGamma) {
            v = kMaxGamma;
            g_gamma.values[g_gamma.channel] = v;
            GammaShowValue(dlg);
        } else {
            // The field is not rewritten here, since that would disturb the text while it is being
            // typed. "2.2" becomes 220; the scroll bar starts at 1, so a working value of 0 is
            // shown there as 1.
            g_gamma.values[g_gamma.channel] = v;
            SetScrollPos(GetDlgItem(dlg, IDC_GM_SCROLL), SB_CTL, std::max(1, v), TRUE);
        }
        GammaDrawDiagram(dlg);
        return TRUE;
    }
    if (id == IDOK) {
        ScannerLink& link = g_ds.link;
        const CommandBlockHold block(link);
        // Without a command block nothing has been changed yet, and the dialog stays open.
        if (!block)
            return TRUE;
        for (int& v : g_gamma.values)
            if (v < 1)
                v = 100;
        tagGAMMASTRU& g = g_ds.Gammastru;
        // All four values are remembered for the next opening, although only the selected
        // channel's table is rebuilt below.
        g.nAll = int16_t(g_gamma.values[0]);
        g.nRed = int16_t(g_gamma.values[1]);
        g.nGreen = int16_t(g_gamma.values[2]);
        g.nBlue = int16_t(g_gamma.values[3]);
        g.cSelect = int16_t(g_gamma.channel);
        // Channel 0 builds all three tables from the common gamma. A single colour rebuilds its
        // own table and leaves the other two as they were. DLGMArray receives a copy of the table
        // just built, before SCN_SETPAR runs.
        switch (g_gamma.channel) {
        case 0:
            CreateGammaTable(g_ds.GammaRTab, g.nAll);
            CreateGammaTable(g_ds.GammaGTab, g.nAll);
            CreateGammaTable(g_ds.GammaBTab, g.nAll);
            g_ds.gnGMFltrType = kGammaAll;
            std::memcpy(g_ds.DLGMArray, g_ds.GammaRTab, 256);
            break;
        case 1:
            CreateGammaTable(g_ds.GammaRTab, g.nRed);
            g_ds.gnGMFltrType = kGammaRed;
            std::memcpy(g_ds.DLGMArray, g_ds.GammaRTab, 256);
            break;
        case 2:
            CreateGammaTable(g_ds.GammaGTab, g.nGreen);
            g_ds.gnGMFltrType = kGammaGreen;
            std::memcpy(g_ds.DLGMArray, g_ds.GammaGTab, 256);
            break;
        default:
            CreateGammaTable(g_ds.GammaBTab, g.nBlue);
            g_ds.gnGMFltrType = kGammaBlue;
            std::memcpy(g_ds.DLGMArray, g_ds.GammaBTab, 256);
            break;
        }
        PrepareLink(false, 0);
        link.bGMChange = true;
        // The new tables and values stay in place even when the scanner refuses them; the user is
        // told and the dialog closes.
        if (link.SCN_SETPAR() < 0)
            SourceMessage(dlg, "Unable to Set Gamma Pattern", kScanner, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(dlg, IDOK);
        return TRUE;
    }
    if (id == IDCANCEL) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

void GammaScroll(HWND dlg, WORD code, int thumb)
{
    int v = g_gamma.values[g_gamma.channel];
    // Steps are in hundredths: a line is 0.01 and a page 0.80. Other codes, such as the end of
    // scrolling, change nothing.
    switch (code) {
    case SB_LINELEFT: --v; break;
    case SB_LINERIGHT: ++v; break;
    case SB_PAGELEFT: v -= 80; break;
    case SB_PAGERIGHT: v += 80; break;
    case SB_LEFT: v = 1; break;
    case SB_RIGHT: v = kMaxGamma; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = thumb; break;
    default: return;
    }
    // A page up from 750 would be 830 and ends at 790. The lower bound is 1, so scrolling cannot
    // reach the 0 that typing can.
    v = std::clamp(v, 1, kMaxGamma);
    if (v == g_gamma.values[g_gamma.channel])
        return;
    g_gamma.values[g_gamma.channel] = v;
    GammaShowValue(dlg);
    GammaDrawDiagram(dlg);
}

// Where arrow i (0 to 3) of the channel stands along its edge: the x of an input arrow on the top edge, the y of
// an output arrow on the right edge.
int ArrowPlace(int i)
{
    // Position 0 is the first pixel inside the frame and 128 the far end of the plot; outputs are
    // counted upwards from the bottom.
    const RECT& d = g_gamma.diagram;
    const int size = d.right - d.left - 2;
    const int a = g_gamma.arrows[g_gamma.channel][i];
    return i < 2 ? d.left + 1 + a * size / kArrowRange : d.bottom - 2 - a * size / kArrowRange;
}

// Which arrow (1 to 4) lies under a point: input arrows on the top edge, output arrows on the right edge.
int CheckArrow(POINT pt)
{
    // Each target is centred 4 pixels outside the edge and reaches 4 pixels every way, so for
    // input arrows it covers d.top - 8 to d.top. The answer is index + 1, leaving 0 for a miss.
    const RECT& d = g_gamma.diagram;
    for (int i = 0; i < 4; ++i) {
        const POINT at =
            i < 2 ? POINT{ArrowPlace(i), d.top - kArrowReach} : POINT{d.right + kArrowReach, ArrowPlace(i)};
        if (std::abs(pt.x - at.x) <= kArrowReach && std::abs(pt.y - at.y) <= kArrowReach)
            return i + 1;
    }
    return 0;
}

} // namespace

// Gives each size from 2 to 8 its starting matrix in the slot of the same number. LibMain calls it
// once, before HT_UIDLGPROC copies the matrices for editing.
void InitHalftoneMatrices()
{
    for (int n = 2; n <= 8; ++n)
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                g_ds.userHT[n][r * n + c] = StartValue(n, r, c);
}

} // namespace k3500t

using namespace k3500t;

extern "C" BOOL PR_UIDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        // The saved options come first and the scan's current attributes then replace invert,
        // mirror and material, so changes made elsewhere since the last opening are shown.
        TempOption = g_ds.PreOption;
        // Any nonzero setting becomes 8, the value that the toggle in PreferenceCommand uses.
        TempOption.uiInvert = g_ds.ScanAttr.nInvert ? 8 : 0;
        TempOption.uiMirror = g_ds.ScanAttr.nMirror;
        TempOption.nImageMat = g_ds.ScanAttr.nImageMat;
        g_tempType = g_ds.PrescanAttr.nType;
        ShowPreference(dlg);
        if (g_ds.caps.capType.PixelFlavor == 1)
            EnableWindow(GetDlgItem(dlg, IDC_PR_INVERT), FALSE);
        // With feeder function 1 or 2 the material cannot be chosen; both buttons are disabled but
        // still show the current setting.
        const bool feeder = g_ds.dlg.gnAdfFunc == 1 || g_ds.dlg.gnAdfFunc == 2;
        EnableWindow(GetDlgItem(dlg, IDC_PR_REFLECTIVE), !feeder);
        EnableWindow(GetDlgItem(dlg, IDC_PR_TRANSPARENCY), !feeder);
        PlaceDialog(dlg);
        return TRUE;
    }
    case WM_PAINT: PaintOptionDialog(dlg); return TRUE;
    case WM_COMMAND: return PreferenceCommand(dlg, wParam);
    case WM_CTLCOLOR: return GrayColours(HDC(WORD(wParam)), HIWORD(lParam));
    default: return FALSE;
    }
}

extern "C" BOOL HT_UIDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        std::memcpy(g_tempHT, g_ds.userHT, sizeof g_tempHT);
        CheckRadioButton(dlg, IDC_HT_BAYER4, IDC_HT_USER, IDC_HT_BAYER4);
        // One character is enough, as sizes run from 2 to 8.
        SendDlgItemMessage(dlg, IDC_HT_SIZE, EM_LIMITTEXT, 1, 0);
        SetField(dlg, IDC_HT_SIZE, g_ds.htSize);
        // The dialog opens with the first built-in pattern checked, so the size stays disabled
        // until the user's matrix is chosen.
        EnableWindow(GetDlgItem(dlg, IDC_HT_SIZE), FALSE);
        // Four characters hold the longest valid threshold, "-128".
        for (int i = 0; i < 64; ++i)
            SendDlgItemMessage(dlg, WORD(IDC_HT_CELL0 + i), EM_LIMITTEXT, 4, 0);
        DisableEditBox(dlg, g_ds.htSize);
        WriteEditBox(dlg, g_ds.htSize);
        PlaceDialog(dlg);
        return TRUE;
    case WM_PAINT: PaintOptionDialog(dlg); return TRUE;
    // The control id comes in wParam and the notification code in the high word of lParam, the
    // 16-bit layout of this message.
    case WM_COMMAND: return HalftoneCommand(dlg, wParam, HIWORD(lParam));
    case WM_CTLCOLOR: return GrayColours(HDC(WORD(wParam)), HIWORD(lParam));
    default: return FALSE;
    }
}

extern "C" BOOL GAMMAPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const tagGAMMASTRU& g = g_ds.Gammastru;
        g_gamma.values[0] = g.nAll;
        g_gamma.values[1] = g.nRed;
        g_gamma.values[2] = g.nGreen;
        g_gamma.values[3] = g.nBlue;
        // The stored selection is used as an index into four-element arrays, so it is bounded
        // first.
        g_gamma.channel = std::clamp<int>(g.cSelect, 0, 3);
        // Gray has a single channel: the common gamma is selected and the colour buttons are
        // disabled below.
        if (g_ds.ScanAttr.nType == kGray)
            g_gamma.channel = 0;
        // The arrows span the full range each time the dialog opens.
        for (auto& a : g_gamma.arrows) {
            a[0] = 0;
            a[1] = kArrowRange;
            a[2] = 0;
            a[3] = kArrowRange;
        }
        GammaInitIconAndPen();
        CheckRadioButton(dlg, IDC_GM_ALL, IDC_GM_BLUE, WORD(IDC_GM_ALL + g_gamma.channel));
        for (WORD id : {IDC_GM_RED, IDC_GM_GREEN, IDC_GM_BLUE})
            EnableWindow(GetDlgItem(dlg, id), g_ds.ScanAttr.nType != kGray);
        SendDlgItemMessage(dlg, IDC_GM_EDIT, EM_LIMITTEXT, 4, 0);
        SetScrollRange(GetDlgItem(dlg, IDC_GM_SCROLL), SB_CTL, 1, kMaxGamma, FALSE);
        const HWND diagram = GetDlgItem(dlg, IDC_GM_DIAGRAM);
        // The frame gets a fixed pixel size before it is measured, because resource sizes scale
        // with the font and the plot has to be 128 pixels wide.
        SetWindowPos(diagram, {}, 0, 0, kDiagramSize, kDiagramSize, SWP_NOMOVE | SWP_NOZORDER);
        GetClientCoordinate(dlg, IDC_GM_DIAGRAM, g_gamma.diagram);
        GammaShowValue(dlg);
        PlaceDialog(dlg);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC hdc = BeginPaint(dlg, &ps);
        PaintGroupBorders(dlg, hdc);
        DrawCurve(hdc);
        const RECT& d = g_gamma.diagram;
        constexpr int half = kArrowIcon / 2;
        if (g_gamma.up) {
            // Moved left by half its 16 pixels, the icon is centred on its position, and its lower
            // edge meets the top of the box.
            DrawIcon(hdc, ArrowPlace(0) - half, d.top - kArrowIcon, g_gamma.up);
            DrawIcon(hdc, ArrowPlace(1) - half, d.top - kArrowIcon, g_gamma.up);
        }
        if (g_gamma.right) {
            DrawIcon(hdc, d.right, ArrowPlace(2) - half, g_gamma.right);
            DrawIcon(hdc, d.right, ArrowPlace(3) - half, g_gamma.right);
        }
        EndPaint(dlg, &ps);
        return TRUE;
    }
    case WM_LBUTTONDOWN:
        // Mouse coordinates are signed: with the mouse captured they turn negative left of or
        // above the client area, and without the cast they would become large positive numbers.
        g_gamma.dragging = CheckArrow({short(LOWORD(lParam)), short(HIWORD(lParam))});
        if (g_gamma.dragging)
            SetCapture(dlg);
        return TRUE;
    case WM_MOUSEMOVE:
        if (g_gamma.dragging) {
            const RECT& d = g_gamma.diagram;
            const int size = std::max(1, int(d.right - d.left - 2));
            int* a = g_gamma.arrows[g_gamma.channel];
            const int n = g_gamma.dragging - 1;
            // The inverse of ArrowPlace: with a plot of 128 pixels, a pointer at d.left + 33 gives
            // 32. Results beyond the box are bounded just below.
            const int v = n < 2 ? (short(LOWORD(lParam)) - d.left - 1) * kArrowRange / size
                                : (d.bottom - 2 - short(HIWORD(lParam))) * kArrowRange / size;
            // The two arrows of an edge never pass each other and stay within the box.
            if (n == 0 || n == 2)
                a[n] = std::clamp(v, 0, a[n + 1]);
            else
                a[n] = std::clamp(v, a[n - 1], kArrowRange);
            // The arrows lie outside the box that DrawCurve fills, so the dialog is erased and
            // repainted to remove the old icon.
            InvalidateRect(dlg, nullptr, TRUE);
        }
        return TRUE;
    case WM_LBUTTONUP:
        if (g_gamma.dragging) {
            g_gamma.dragging = 0;
            ReleaseCapture();
        }
        return TRUE;
    // The scroll code is in wParam and the thumb position in the low word of lParam.
    case WM_HSCROLL: GammaScroll(dlg, wParam, short(LOWORD(lParam))); return TRUE;
    case WM_COMMAND: return GammaCommand(dlg, wParam, HIWORD(lParam));
    // Also when the dialog goes with the scan dialog, which the application may take down while it is open.
    case WM_DESTROY: GammaRelease(); return TRUE;
    case WM_CTLCOLOR: return GrayColours(HDC(WORD(wParam)), HIWORD(lParam));
    default: return FALSE;
    }
}
