// Option dialogs of the selection tools: the fixed size of the four selection shapes, the fill mode of the
// polygon and freehand selections, the magic wand and magic fill, and the probe.
#include "library.h"
#include "tool_fields.h"
#include "tool_ids.h"

#include "qivmisc.h"

#include <algorithm>
#include <string>

using namespace dlg;

namespace {

// ---- Selection shapes ------------------------------------------------------------------------------------------

struct SelectWork {
    // One of the SELSHAPE values; it decides which controls OnSelectInit shows and which settings
    // DLG_SELECT reads and writes.
    BYTE shape = 0;
    bool fixed = false;
    int width = 0, height = 0;
    // Upper limits of the two number fields, taken from the sizes the caller passes in.
    int maxWidth = 0, maxHeight = 0;
};
// Filled by DLG_SELECT before the dialog opens and read by it after OK. The settings are untouched
// in between, so Cancel simply drops this copy.
SelectWork g_select;

// Built anew at each use because the maximum changes from call to call. The field carries the
// address of the working value, and it accepts 0, which DLG_SELECT raises to 1 afterwards.
NumberField WidthField()
{
    return {IDC_WIDTH, IDC_WIDTHSPIN, 0, g_select.maxWidth, &g_select.width};
}
NumberField HeightField()
{
    return {IDC_HEIGHT, IDC_HEIGHTSPIN, 0, g_select.maxHeight, &g_select.height};
}

// Square and circle use the width as side or diameter. This must agree with SettingsOf, which
// gives a null height for the same two shapes.
bool HasHeight(BYTE shape)
{
    return shape == SELSHAPE_RECT || shape == SELSHAPE_ELLIPSE;
}

// The sizes can be edited only in fixed mode. For square and circle the height controls are
// switched too, which has no visible effect because they are hidden.
void EnableSizes(HWND dialog)
{
    EnableField(dialog, WidthField(), g_select.fixed);
    EnableField(dialog, HeightField(), g_select.fixed);
}

// Adapts one dialog template to the four shapes, then loads the fields. EnableSizes comes last so
// that it acts on fields that are already set up.
void OnSelectInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    switch (g_select.shape) {
    case SELSHAPE_RECT: {
        SetWindowText(dialog, LoadText(IDS_RECT_TITLE).c_str());
        SetDlgItemText(dialog, IDC_WIDTHLABEL, LoadText(IDS_WIDTH_LABEL).c_str());
        SetDlgItemText(dialog, IDC_HEIGHTLABEL, LoadText(IDS_HEIGHT_LABEL).c_str());
        break;
    }
    case SELSHAPE_SQUARE:
    case SELSHAPE_CIRCLE: {
        const bool square = g_select.shape == SELSHAPE_SQUARE;
        SetWindowText(dialog, LoadText(square ? IDS_SQUARE_TITLE : IDS_CIRCLE_TITLE).c_str());
        SetDlgItemText(dialog, IDC_WIDTHLABEL, LoadText(square ? IDS_SIDE_LABEL : IDS_DIAMETER_LABEL).c_str());
        for (WORD id : {IDC_HEIGHTLABEL, IDC_HEIGHT, IDC_HEIGHTSPIN, IDC_HEIGHTRANGE})
            ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
        // The group box and the dialog lose the height row.
        const int cut = ChildRect(dialog, IDC_SIZEGROUP).bottom - ChildRect(dialog, IDC_HEIGHTLABEL).top;
        GrowChild(dialog, IDC_SIZEGROUP, -cut);
        GrowWindow(dialog, -cut);
        break;
    }
    default: break;
    }
    SetPair(dialog, IDC_FREEHAND, IDC_FIXED, g_select.fixed);
    InitField(dialog, WidthField());
    AppendMaximum(dialog, IDC_WIDTHRANGE, g_select.maxWidth);
    if (HasHeight(g_select.shape)) {
        InitField(dialog, HeightField());
        AppendMaximum(dialog, IDC_HEIGHTRANGE, g_select.maxHeight);
    }
    EnableSizes(dialog);
}

// The settings of a shape: fixed flag, width and height (null for the shapes without a height).
struct ShapeSettings {
    BYTE* fixed;
    WORD* width;
    WORD* height;
};
// The pointers lead straight into the current settings, so writing through them changes the
// settings at once; DLG_SELECT does so only after OK. Any shape without a case of its own gets the
// rectangle's fields.
ShapeSettings SettingsOf(BYTE shape)
{
    DLGENVI& e = Current().env;
    switch (shape) {
    case SELSHAPE_ELLIPSE: return {&e.bSelEllipseFixed, &e.wSelEllipseWidth, &e.wSelEllipseHeight};
    case SELSHAPE_SQUARE: return {&e.bSelSquareFixed, &e.wSelSquareSize, nullptr};
    case SELSHAPE_CIRCLE: return {&e.bSelCircleFixed, &e.wSelCircleDiameter, nullptr};
    default: return {&e.bSelRectFixed, &e.wSelRectWidth, &e.wSelRectHeight};
    }
}

// ---- Polygon and freehand selection -----------------------------------------------------------------------------

bool g_polyWinding = true;

// BeginPaint and EndPaint must stay paired: BeginPaint clears the update region, without which
// Windows would keep sending WM_PAINT.
void PaintFillSamples(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    PaintFillSample(dialog, dc, IDC_ALTERNATE, IDC_FILLGROUP, ALTERNATE);
    PaintFillSample(dialog, dc, IDC_WINDING, IDC_FILLGROUP, WINDING);
    EndPaint(dialog, &ps);
}

// ---- Magic wand and fill ----------------------------------------------------------------------------------------

bool g_magicConnective = true;
// Held as an int for the number field; its range of 0 to 255 lets DLG_MAGIC store it in a byte.
int g_similarity = 0;

// The spin control has the same id as the width spin of the size dialog. That works because ids
// need to be unique only within one dialog.
NumberField SimilarityField()
{
    return {IDC_SIMILARITY, IDC_WIDTHSPIN, 0, 255, &g_similarity};
}

// ---- Probe ------------------------------------------------------------------------------------------------------

bool g_probeEnable = true;
bool g_probeForeground = true;

// Reads the check box itself rather than g_probeEnable, which is not updated until OK. The box
// must therefore be set before the first call.
void EnableProbeChoice(HWND dialog)
{
    const bool enable = IsDlgButtonChecked(dialog, IDC_PROBE_ENABLE) != 0;
    EnableWindow(GetDlgItem(dialog, IDC_PROBE_FORE), enable);
    EnableWindow(GetDlgItem(dialog, IDC_PROBE_BACK), enable);
}

} // namespace

// ---- Procedures and entries ----------------------------------------------------------------------------------------

extern "C" BOOL SELECTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnSelectInit(hDlg); return TRUE;
    case WM_COMMAND: {
        // The control id is taken from wParam alone and the notification code from the high word
        // of lParam.
        const WORD code = HIWORD(lParam);
        if (wParam == IDC_FREEHAND || wParam == IDC_FIXED) {
            // The mode follows from which button was clicked, and the pair is then redrawn from
            // the flag, so buttons, flag and enabled fields stay in step.
            g_select.fixed = wParam == IDC_FIXED;
            SetPair(hDlg, IDC_FREEHAND, IDC_FIXED, g_select.fixed);
            EnableSizes(hDlg);
            return TRUE;
        }
        if (FieldCommand(hDlg, WidthField(), static_cast<WORD>(wParam), code) ||
            FieldCommand(hDlg, HeightField(), static_cast<WORD>(wParam), code))
            return TRUE;
        // Nothing is left to collect on OK, since the commands above keep g_select current; hence
        // the empty callable.
        if (OkCancel(hDlg, wParam, [] {}))
            return TRUE;
        break;
    }
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Edits the fixed size of one shape. On entry dwWidth and dwHeight hold the largest sizes allowed;
// after OK they hold the chosen ones. For square and circle dwHeight is left as it was.
extern "C" int DLG_SELECT(HWND owner, SELECTPARAM* lpParam)
{
    if (!lpParam)
        return 0;
    // An unknown shape number is treated as a rectangle.
    const BYTE shape = lpParam->bShape <= SELSHAPE_CIRCLE ? lpParam->bShape : SELSHAPE_RECT;
    const ShapeSettings settings = SettingsOf(shape);
    g_select = SelectWork{};
    g_select.shape = shape;
    g_select.fixed = *settings.fixed != 0;
    g_select.maxWidth = LOWORD(lpParam->dwWidth);
    g_select.maxHeight = LOWORD(lpParam->dwHeight);
    // A saved size larger than the limit is shown cut down: 100 with a maximum of 64 opens as 64,
    // and OK then saves 64. A saved 0 passes here and becomes 1 after OK.
    g_select.width = std::min<int>(*settings.width, g_select.maxWidth);
    g_select.height = settings.height ? std::min<int>(*settings.height, g_select.maxHeight) : 0;
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_SELECT), owner, SELECTDLGPROC);
    // Returns -1 when the dialog could not be created and 0 when it was cancelled; settings and
    // parameters are unchanged in both cases.
    if (result != 1)
        return result == -1 ? -1 : 0;
    // The maxima came from low words, so the values fit a WORD. The lower bound of 1 keeps an
    // empty size out of the settings.
    const WORD width = static_cast<WORD>(std::max(g_select.width, 1));
    const WORD height = static_cast<WORD>(std::max(g_select.height, 1));
    *settings.fixed = g_select.fixed ? 1 : 0;
    *settings.width = width;
    // The size goes back in freehand mode as well; the return value tells the caller whether it
    // applies.
    lpParam->dwWidth = width;
    if (settings.height) {
        *settings.height = height;
        lpParam->dwHeight = height;
    }
    return g_select.fixed ? SELRESULT_FIXED : SELRESULT_FREEHAND;
}

extern "C" BOOL POLYSELDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        // A zero lParam marks the freehand selection, which replaces the title; the polygon keeps
        // the one from the template.
        if (!lParam)
            SetWindowText(hDlg, LoadText(IDS_FREESEL_TITLE).c_str());
        SetPair(hDlg, IDC_ALTERNATE, IDC_WINDING, g_polyWinding);
        return TRUE;
    case WM_PAINT: PaintFillSamples(hDlg); return TRUE;
    case WM_COMMAND:
        // The radio buttons are not tracked while the dialog is open; the winding button is read
        // once, through this callable.
        if (OkCancel(hDlg, wParam, [hDlg] { g_polyWinding = IsDlgButtonChecked(hDlg, IDC_WINDING) != 0; }))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Serves both tools with one body. Only the low byte of kind counts, so 0x0100 means freehand.
extern "C" int DLG_SELPOLYGON(HWND owner, WORD kind)
{
    const bool polygon = LOBYTE(kind) != 0;
    // The reference picks the setting to load here and to write back after OK, so the polygon and
    // freehand modes are remembered separately.
    BYTE& setting = polygon ? Current().env.bPolySelWinding : Current().env.bFreeSelWinding;
    g_polyWinding = setting != 0;
    const int result = DialogBoxParam(g_instance, MAKEINTRESOURCE(IDD_POLYSEL), owner, POLYSELDLGPROC, polygon);
    if (result != 1)
        return result == -1 ? -1 : 0;
    setting = g_polyWinding ? 1 : 0;
    return g_polyWinding ? POLYRESULT_WINDING : POLYRESULT_ALTERNATE;
}

extern "C" BOOL MAGICDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        if (lParam == MAGIC_FILL)
            SetWindowText(hDlg, LoadText(IDS_MAGICFILL_TITLE).c_str());
        CheckRadioButton(hDlg, IDC_CONNECTIVE, IDC_DISCONNECTIVE,
                         g_magicConnective ? IDC_CONNECTIVE : IDC_DISCONNECTIVE);
        InitField(hDlg, SimilarityField());
        return TRUE;
    case WM_COMMAND:
        // The similarity field gets the command first; what it does not take goes on to the OK and
        // Cancel handling.
        if (FieldCommand(hDlg, SimilarityField(), static_cast<WORD>(wParam), HIWORD(lParam)))
            return TRUE;
        if (OkCancel(hDlg, wParam, [hDlg] { g_magicConnective = IsDlgButtonChecked(hDlg, IDC_CONNECTIVE) != 0; }))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Returns the similarity in the low word and the connectivity result in the high word. Any set
// other than MAGIC_FILL is handled as the wand, and each tool has its own pair of settings.
extern "C" DWORD DLG_MAGIC(HWND owner, WORD set)
{
    DLGENVI& e = Current().env;
    const bool fill = set == MAGIC_FILL;
    BYTE& connective = fill ? e.bMagicFillConnective : e.bWandConnective;
    BYTE& similarity = fill ? e.bMagicFillSimilarity : e.bWandSimilarity;
    g_magicConnective = connective != 0;
    g_similarity = similarity;
    const int result =
        DialogBoxParam(g_instance, MAKEINTRESOURCE(IDD_MAGIC), owner, MAGICDLGPROC, fill ? MAGIC_FILL : MAGIC_WAND);
    // On Cancel, or when the dialog cannot be created, the high word is 0 and the low word still
    // carries the stored similarity, for example 32.
    if (result != 1)
        return MAKELONG(similarity, 0);
    connective = g_magicConnective ? 1 : 0;
    similarity = static_cast<BYTE>(g_similarity);
    return MAKELONG(similarity, g_magicConnective ? MAGICRESULT_CONNECTIVE : MAGICRESULT_DISCONNECTIVE);
}

extern "C" BOOL PROBEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        CheckDlgButton(hDlg, IDC_PROBE_ENABLE, g_probeEnable ? 1 : 0);
        SetPair(hDlg, IDC_PROBE_BACK, IDC_PROBE_FORE, g_probeForeground);
        EnableProbeChoice(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDC_PROBE_ENABLE) {
            // The two choices follow the check box at each click, but no flag changes until OK.
            EnableProbeChoice(hDlg);
            return TRUE;
        }
        // The foreground choice is read even when the probe is switched off, so it is remembered
        // for the next time it is enabled.
        if (OkCancel(hDlg, wParam, [hDlg] {
                g_probeEnable = IsDlgButtonChecked(hDlg, IDC_PROBE_ENABLE) != 0;
                g_probeForeground = IsDlgButtonChecked(hDlg, IDC_PROBE_FORE) != 0;
            }))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Loads the two flags, runs the dialog and saves them after OK. A cancelled dialog returns 0 and a
// failed one -1, with the settings unchanged.
extern "C" int DLG_PROBE(HWND owner)
{
    DLGENVI& e = Current().env;
    g_probeEnable = e.bProbeEnable != 0;
    g_probeForeground = e.wProbeForeground != 0;
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_PROBE), owner, PROBEDLGPROC);
    if (result != 1)
        return result == -1 ? -1 : 0;
    e.bProbeEnable = g_probeEnable ? 1 : 0;
    e.wProbeForeground = g_probeForeground ? 1 : 0;
    // Off takes precedence over the colour choice, which has been saved just above.
    if (!g_probeEnable)
        return PROBERESULT_OFF;
    return g_probeForeground ? PROBERESULT_FOREGROUND : PROBERESULT_BACKGROUND;
}
