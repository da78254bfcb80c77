// Option dialogs of the drawing tools: the width of lines and curves, the drawn shapes (outline or solid, line
// width, fixed bounding box, rounded corners) and the drawn polygon.
#include "library.h"
#include "tool_fields.h"
#include "tool_ids.h"

#include "qivmisc.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace dlg;

namespace {

// The width of the line-width field, shared by the three dialogs (one is open at a time).
int g_lineWidth = 8;

// Built afresh on each call and bound to g_lineWidth. The range 1 to 32 is the one the entry
// functions clamp to before they open a dialog, so the field starts on a legal value.
NumberField LineWidthField()
{
    return {IDC_WIDTH, IDC_WIDTHSPIN, 1, 32, &g_lineWidth};
}

void RedrawLineSample(HWND dialog)
{
    // Only the sample's box is invalidated, and without erasing the background, so a width change
    // repaints the sample and leaves the other controls alone.
    const RECT box = LineSampleBox(dialog, IDC_WIDTHRANGE);
    InvalidateRect(dialog, &box, FALSE);
}

// True means the message belonged to the width field and is done with. The sample is redrawn on
// each such message, because it is painted from g_lineWidth.
bool LineWidthCommand(HWND dialog, WORD id, WORD code)
{
    if (!FieldCommand(dialog, LineWidthField(), id, code))
        return false;
    RedrawLineSample(dialog);
    return true;
}

// ---- Line and curve width ----------------------------------------------------------------------------------------

WORD g_tool = 0;

// ---- Drawn shapes --------------------------------------------------------------------------------------------------

struct DrawWork {
    // Working copy of one shape's settings while the dialog is open. Edits land here and reach the
    // stored settings only after OK. The corner defaults matter for kinds without rounded corners:
    // DLG_DRAW loads nothing over them and hands 35 by 35 back to the caller.
    BYTE kind = DRAWKIND_RECT;
    bool solid = false, fixed = false;
    int width = 1, height = 1, cornerWidth = 35, cornerHeight = 35;
    int maxWidth = 1, maxHeight = 1;
};
DrawWork g_draw;

// The upper limit is read from g_draw at each call, so maxWidth must be set before the dialog
// opens. The same holds for maxHeight in the height field.
NumberField BoxWidthField()
{
    return {IDC_BOXWIDTH, IDC_BOXWIDTHSPIN, 1, g_draw.maxWidth, &g_draw.width};
}
NumberField BoxHeightField()
{
    return {IDC_BOXHEIGHT, IDC_BOXHEIGHTSPIN, 1, g_draw.maxHeight, &g_draw.height};
}
NumberField CornerWidthField()
{
    return {IDC_CORNERWIDTH, IDC_CORNERWIDTHSPIN, 1, 100, &g_draw.cornerWidth};
}
NumberField CornerHeightField()
{
    return {IDC_CORNERHEIGHT, IDC_CORNERHEIGHTSPIN, 1, 100, &g_draw.cornerHeight};
}

// A square and a circle have one size, kept in the width; their height controls are hidden and
// their settings have no height word.
bool HasHeight(BYTE kind)
{
    return kind != DRAWKIND_SQUARE && kind != DRAWKIND_CIRCLE;
}

// The settings group of a kind; height, corner width and corner height are null where the kind has none.
struct DrawSettings {
    // These point straight into the current settings, so writing through them changes what is
    // stored. DLG_DRAW does that only after OK.
    BYTE* solid;
    BYTE* fixed;
    BYTE* lineWidth;
    WORD* width;
    WORD* height;
    WORD* cornerWidth;
    WORD* cornerHeight;
};
// The fields lie in the packed settings record, so words are read and written byte-wise.
WORD Load(const WORD* field)
{
    // The words may lie at odd addresses in the packed record. Copying through memcpy avoids an
    // unaligned WORD access, so the WORD pointers of DrawSettings should be used only through Load
    // and Store.
    WORD value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void Store(WORD* field, WORD value)
{
    std::memcpy(field, &value, sizeof value);
}

// Maps a kind to its own group of settings, so that DLG_DRAW can load and store all five shapes
// with the same code. The default branch serves the plain rectangle.
DrawSettings SettingsOf(BYTE kind)
{
    DLGENVI& e = Current().env;
    switch (kind) {
    case DRAWKIND_SQUARE:
        return {&e.bDrawSquareSolid,
                &e.bDrawSquareFixed,
                &e.bDrawSquareLineWidth,
                &e.wDrawSquareSize,
                nullptr,
                nullptr,
                nullptr};
    case DRAWKIND_ROUNDRECT:
        return {&e.bDrawRoundSolid,  &e.bDrawRoundFixed,       &e.bDrawRoundLineWidth,   &e.wDrawRoundWidth,
                &e.wDrawRoundHeight, &e.wDrawRoundCornerWidth, &e.wDrawRoundCornerHeight};
    case DRAWKIND_CIRCLE:
        return {&e.bDrawCircleSolid,
                &e.bDrawCircleFixed,
                &e.bDrawCircleLineWidth,
                &e.wDrawCircleDiameter,
                nullptr,
                nullptr,
                nullptr};
    case DRAWKIND_ELLIPSE:
        return {&e.bDrawEllipseSolid,
                &e.bDrawEllipseFixed,
                &e.bDrawEllipseLineWidth,
                &e.wDrawEllipseWidth,
                &e.wDrawEllipseHeight,
                nullptr,
                nullptr};
    default:
        return {&e.bDrawRectSolid,
                &e.bDrawRectFixed,
                &e.bDrawRectLineWidth,
                &e.wDrawRectWidth,
                &e.wDrawRectHeight,
                nullptr,
                nullptr};
    }
}

// The box size can be edited only while the fixed box is chosen. For a square or circle the height
// field is hidden anyway, so its state does not show.
void EnableBoxFields(HWND dialog)
{
    EnableField(dialog, BoxWidthField(), g_draw.fixed);
    EnableField(dialog, BoxHeightField(), g_draw.fixed);
}

void HideControls(HWND dialog, std::initializer_list<WORD> ids)
{
    for (WORD id : ids)
        ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
}

// One template serves all five shapes: it holds every control, and this function hides what the
// kind lacks and closes the gap. The order matters, since both cuts are measured from the size
// group's bottom edge and the second one moves that edge.
void OnDrawInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    // Indexed by kind. The 0 stands in the rounded rectangle's place and is never loaded, since
    // that kind keeps the title of the template.
    constexpr WORD kTitles[] = {IDS_DRAWRECT_TITLE, IDS_DRAWSQUARE_TITLE, 0, IDS_DRAWCIRCLE_TITLE,
                                IDS_DRAWELLIPSE_TITLE};
    if (g_draw.kind != DRAWKIND_ROUNDRECT) {
        SetWindowText(dialog, LoadText(kTitles[g_draw.kind]).c_str());
        // Without the rounded corners the dialog ends below the size group.
        HideControls(dialog,
                     {IDC_CORNERGROUP, IDC_CORNERWIDTHLABEL, IDC_CORNERWIDTH, IDC_CORNERWIDTHSPIN, IDC_CORNERWIDTHRANGE,
                      IDC_CORNERHEIGHTLABEL, IDC_CORNERHEIGHT, IDC_CORNERHEIGHTSPIN, IDC_CORNERHEIGHTRANGE});
        // The difference is negative and shrinks the window. With the size group ending at 150 and
        // the corner group at 230, it is -80. This has to come before the size group itself is
        // shortened below, or that cut would be counted twice.
        GrowWindow(dialog, ChildRect(dialog, IDC_DRAWSIZEGROUP).bottom - ChildRect(dialog, IDC_CORNERGROUP).bottom);
    } else {
        InitField(dialog, CornerWidthField());
        InitField(dialog, CornerHeightField());
    }
    if (!HasHeight(g_draw.kind)) {
        HideControls(dialog, {IDC_BOXHEIGHTLABEL, IDC_BOXHEIGHT, IDC_BOXHEIGHTSPIN, IDC_BOXHEIGHTRANGE});
        // Covers the strip from the height label down to the group's bottom. With the label at 120
        // and the bottom at 150, cut is 30, and the group and the window both lose 30. It is
        // computed once, before GrowChild changes the group.
        const int cut = ChildRect(dialog, IDC_DRAWSIZEGROUP).bottom - ChildRect(dialog, IDC_BOXHEIGHTLABEL).top;
        GrowChild(dialog, IDC_DRAWSIZEGROUP, -cut);
        GrowWindow(dialog, -cut);
    }
    SetPair(dialog, IDC_OUTLINE, IDC_SOLID, g_draw.solid);
    SetPair(dialog, IDC_FREEHAND, IDC_FIXED, g_draw.fixed);
    InitField(dialog, LineWidthField());
    InitField(dialog, BoxWidthField());
    // The limit comes from the caller and differs from call to call, so it is added to the range
    // text at run time.
    AppendMaximum(dialog, IDC_BOXWIDTHRANGE, g_draw.maxWidth);
    if (HasHeight(g_draw.kind)) {
        InitField(dialog, BoxHeightField());
        AppendMaximum(dialog, IDC_BOXHEIGHTRANGE, g_draw.maxHeight);
    }
    EnableBoxFields(dialog);
}

// Shared by the shape and polygon dialogs; only the latter asks for the two fill samples, which
// show the GDI modes ALTERNATE and WINDING beside their buttons. BeginPaint and EndPaint must stay
// paired, as they validate the update region and stop further WM_PAINT messages.
void PaintDraw(HWND dialog, bool fillSamples)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    PaintLineSample(dc, LineSampleBox(dialog, IDC_WIDTHRANGE), g_lineWidth);
    if (fillSamples) {
        PaintFillSample(dialog, dc, IDC_ALTERNATE, IDC_FILLGROUP, ALTERNATE);
        PaintFillSample(dialog, dc, IDC_WINDING, IDC_FILLGROUP, WINDING);
    }
    EndPaint(dialog, &ps);
}

// ---- Drawn polygon -------------------------------------------------------------------------------------------------

bool g_polySolid = false;
// Both polygon flags are reloaded from the settings at each DLG_DRAWPOLYGON call, so these initial
// values do not reach the dialog.
bool g_polyWinding = true;

} // namespace

extern "C" BOOL ERASERDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        // Line and curve replace the title and label; another tool keeps the texts of the
        // template.
        if (g_tool == DLGTOOL_LINE || g_tool == DLGTOOL_CURVE) {
            SetWindowText(hDlg, LoadText(g_tool == DLGTOOL_LINE ? IDS_LINE_TITLE : IDS_CURVE_TITLE).c_str());
            SetDlgItemText(hDlg, IDC_WIDTHLABEL, LoadText(IDS_WIDTH_LABEL).c_str());
        }
        InitField(hDlg, LineWidthField());
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC dc = BeginPaint(hDlg, &ps);
        const bool line = g_tool == DLGTOOL_LINE || g_tool == DLGTOOL_CURVE;
        // A width of 0 is passed for tools other than line and curve.
        PaintLineSample(dc, LineSampleBox(hDlg, IDC_WIDTHRANGE), line ? g_lineWidth : 0);
        EndPaint(hDlg, &ps);
        return TRUE;
    }
    case WM_COMMAND:
        if (LineWidthCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam)))
            return TRUE;
        // Nothing is left to collect on OK, because the width field is bound to g_lineWidth.
        if (OkCancel(hDlg, wParam, [] {}))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Returns the width in the low word and 1 in the high word after OK, or 0 there otherwise: width 5
// confirmed gives 0x00010005. The low word is filled in both cases, so a caller has to test the
// high word to learn whether the user accepted.
extern "C" DWORD DLG_ERASER_PEN_LINE(HWND owner, WORD tool)
{
    DLGENVI& e = Current().env;
    g_tool = tool;
    // Another tool keeps the width last shown and stores nothing.
    if (tool == DLGTOOL_LINE)
        g_lineWidth = e.bLineWidth;
    else if (tool == DLGTOOL_CURVE)
        g_lineWidth = e.bCurveWidth;
    // The stored byte can hold anything from 0 to 255; 0 becomes 1 and 200 becomes 32. It also
    // keeps the casts back to BYTE below lossless.
    g_lineWidth = std::clamp(g_lineWidth, 1, 32);
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_ERASER), owner, ERASERDLGPROC);
    // A dialog that could not be created returns -1 and is treated like Cancel.
    if (result != 1)
        return MAKELONG(g_lineWidth, 0);
    if (tool == DLGTOOL_LINE)
        e.bLineWidth = static_cast<BYTE>(g_lineWidth);
    else if (tool == DLGTOOL_CURVE)
        e.bCurveWidth = static_cast<BYTE>(g_lineWidth);
    return MAKELONG(g_lineWidth, 1);
}

extern "C" BOOL DRAWDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnDrawInit(hDlg); return TRUE;
    case WM_PAINT: PaintDraw(hDlg, false); return TRUE;
    case WM_COMMAND: {
        const WORD id = static_cast<WORD>(wParam), code = HIWORD(lParam);
        if (id == IDC_FREEHAND || id == IDC_FIXED) {
            // The choice is tracked at once, since it decides whether the size fields are enabled.
            // The outline or solid choice affects no other control and is read only on OK.
            g_draw.fixed = id == IDC_FIXED;
            EnableBoxFields(hDlg);
            return TRUE;
        }
        // Each field is offered the command until one claims it. Fields the kind lacks can stay in
        // the chain because their controls are hidden.
        if (LineWidthCommand(hDlg, id, code) || FieldCommand(hDlg, BoxWidthField(), id, code) ||
            FieldCommand(hDlg, BoxHeightField(), id, code) || FieldCommand(hDlg, CornerWidthField(), id, code) ||
            FieldCommand(hDlg, CornerHeightField(), id, code))
            return TRUE;
        if (OkCancel(hDlg, wParam, [hDlg] { g_draw.solid = IsDlgButtonChecked(hDlg, IDC_SOLID) != 0; }))
            return TRUE;
        break;
    }
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// On entry dwWidth and dwHeight hold the largest allowed box; after OK they hold the chosen one.
// Returns 1 after OK, 0 on Cancel and -1 for a null parameter or a dialog that failed to open.
// Unless it returns 1, both the settings and the parameter block are left unchanged.
extern "C" DWORD DLG_DRAW(HWND owner, DRAWPARAM* lpParam)
{
    if (!lpParam)
        return static_cast<DWORD>(-1);
    const BYTE kind = lpParam->bKind <= DRAWKIND_ELLIPSE ? lpParam->bKind : DRAWKIND_RECT;
    const DrawSettings s = SettingsOf(kind);
    // Clears what the previous call left, including the corner size of another kind.
    g_draw = DrawWork{};
    g_draw.kind = kind;
    g_draw.solid = *s.solid != 0;
    g_draw.fixed = *s.fixed != 0;
    g_lineWidth = std::clamp<int>(*s.lineWidth, 1, 32);
    // Only the low word counts, and 0 is raised to 1 so that the clamps below have a valid range.
    g_draw.maxWidth = std::max<int>(LOWORD(lpParam->dwWidth), 1);
    g_draw.maxHeight = std::max<int>(LOWORD(lpParam->dwHeight), 1);
    // A size stored for a larger area is cut to this one: 800 with a limit of 640 opens as 640,
    // and OK then stores 640.
    g_draw.width = std::clamp<int>(Load(s.width), 1, g_draw.maxWidth);
    g_draw.height = s.height ? std::clamp<int>(Load(s.height), 1, g_draw.maxHeight) : g_draw.width;
    if (s.cornerWidth) {
        g_draw.cornerWidth = Load(s.cornerWidth);
        g_draw.cornerHeight = Load(s.cornerHeight);
    }
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_DRAW), owner, DRAWDLGPROC);
    if (result != 1)
        return static_cast<DWORD>(static_cast<LONG>(result == -1 ? -1 : 0));
    *s.solid = g_draw.solid ? 1 : 0;
    *s.fixed = g_draw.fixed ? 1 : 0;
    *s.lineWidth = static_cast<BYTE>(g_lineWidth);
    Store(s.width, static_cast<WORD>(g_draw.width));
    if (s.height)
        Store(s.height, static_cast<WORD>(g_draw.height));
    if (s.cornerWidth) {
        Store(s.cornerWidth, static_cast<WORD>(g_draw.cornerWidth));
        Store(s.cornerHeight, static_cast<WORD>(g_draw.cornerHeight));
    }
    // The caller's flags are the reverse of the stored ones: solid gives bOutlineOnly 0, and a
    // fixed box gives bFreehand 0.
    lpParam->bOutlineOnly = g_draw.solid ? 0 : 1;
    lpParam->bFreehand = g_draw.fixed ? 0 : 1;
    lpParam->dwWidth = static_cast<DWORD>(g_draw.width);
    // For a square or circle g_draw.height still has the width from opening time, so the edited
    // width is used for both sides.
    lpParam->dwHeight = static_cast<DWORD>(s.height ? g_draw.height : g_draw.width);
    lpParam->dwCornerWidth = static_cast<DWORD>(g_draw.cornerWidth);
    lpParam->dwCornerHeight = static_cast<DWORD>(g_draw.cornerHeight);
    lpParam->bLineWidth = static_cast<BYTE>(g_lineWidth);
    return 1;
}

extern "C" BOOL DRAWPOLYDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        QIV_MISC_CENTERDIALOG(hDlg);
        SetPair(hDlg, IDC_POLY_OUTLINE, IDC_POLY_SOLID, g_polySolid);
        SetPair(hDlg, IDC_ALTERNATE, IDC_WINDING, g_polyWinding);
        InitField(hDlg, LineWidthField());
        return TRUE;
    case WM_PAINT: PaintDraw(hDlg, true); return TRUE;
    case WM_COMMAND:
        if (LineWidthCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam)))
            return TRUE;
        // The two choices are copied from the buttons here because no handler follows them while
        // the dialog is open.
        if (OkCancel(hDlg, wParam, [hDlg] {
                g_polySolid = IsDlgButtonChecked(hDlg, IDC_POLY_SOLID) != 0;
                g_polyWinding = IsDlgButtonChecked(hDlg, IDC_WINDING) != 0;
            }))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// The settings are stored on OK even when lpParam is null; the parameter block is only an extra
// copy for the caller. Cancel and a failed dialog both return FALSE and change neither.
extern "C" BOOL DLG_DRAWPOLYGON(HWND owner, DRAWPOLYPARAM* lpParam)
{
    DLGENVI& e = Current().env;
    g_polySolid = e.bDrawPolySolid != 0;
    g_polyWinding = e.bDrawPolyWinding != 0;
    g_lineWidth = std::clamp<int>(e.bDrawPolyLineWidth, 1, 32);
    if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_DRAWPOLY), owner, DRAWPOLYDLGPROC) != 1)
        return FALSE;
    e.bDrawPolySolid = g_polySolid ? 1 : 0;
    e.bDrawPolyWinding = g_polyWinding ? 1 : 0;
    e.bDrawPolyLineWidth = static_cast<BYTE>(g_lineWidth);
    // The first word is an outline flag, so it is the reverse of g_polySolid; the second is 1 for
    // winding and 0 for alternate.
    if (lpParam)
        *lpParam = {static_cast<WORD>(g_polySolid ? 0 : 1), static_cast<WORD>(g_polyWinding ? 1 : 0),
                    static_cast<BYTE>(g_lineWidth)};
    return TRUE;
}
