// Shift: roll or shift an area by an amount in pixels, centimetres or inches, and what fills the uncovered
// part. The amounts are kept in pixels and in inches at once, so that any unit shows the same shift.
#include "adjust_ids.h"
#include "library.h"
#include "qivdlgadj.h"
#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace adj;

namespace {

constexpr double kCmPerInch = 2.54;
// The reciprocal of kCmPerInch. The two must agree, or an amount typed in centimetres would come
// back changed when it is shown again.
constexpr double kInchPerCm = 0.39370078740157477;
// The values do several jobs: index into AxisWork::labels, offset from IDS_RANGE_CM, row in the
// unit list and stored bShiftUnit. Reordering them would mislabel the ranges and change the
// meaning of settings already stored.
enum Unit : BYTE { Cm = 0, Inch = 1, Pixel = 2 };

struct AxisWork {
    WORD edit = 0, spin = 0, range = 0;
    long maxPixels = 0; // at most 0x7FFF, so that amounts fit every 16- and 32-bit field they go to
    double maxInches = 0;
    long pixels = 0;
    // Holds the amount unrounded. At 100 dpi a typed 1.00 cm is 0.3937 inches but 39 pixels, and
    // going back from the pixels would show 0.99 cm.
    double inches = 0;
    WORD dpi = 100;
    std::array<std::string, 3> labels; // by unit
};

// State of the open dialog, shared by the handlers below: OnInit loads it from the stored settings
// and the caller's parameters, the handlers change it, and OnOk writes it back. Cancel leaves
// *param as it was. Being one global, it serves one dialog at a time.
struct ShiftWork {
    SHIFTPARAM* param = nullptr;
    std::array<AxisWork, 2> axis{Axis(IDC_SHIFT_HEDIT, IDC_SHIFT_HSPIN, IDC_SHIFT_HRANGE),
                                 Axis(IDC_SHIFT_VEDIT, IDC_SHIFT_VSPIN, IDC_SHIFT_VRANGE)};

    static AxisWork Axis(WORD edit, WORD spin, WORD range)
    {
        AxisWork a;
        a.edit = edit;
        a.spin = spin;
        a.range = range;
        return a;
    }
    BYTE unit = Pixel;
    // These three hold the id of the checked radio button in a byte, like the settings they are
    // saved to, so the control ids must not exceed 255.
    BYTE typeId = IDC_SHIFT_SHIFT;
    BYTE horzId = IDC_SHIFT_RIGHT;
    BYTE vertId = IDC_SHIFT_UP;
    // Set while the code itself writes to the fields. Windows sends EN_CHANGE during such a write,
    // and OnCommand would otherwise take the rounded text for user input and overwrite the exact
    // inches.
    bool busy = false;
};
ShiftWork g_shift;

// Meant for Cm and Inch. Pixel would yield inches here, so ShowAxis deals with pixels before it
// calls this.
double UnitValue(const AxisWork& a, BYTE unit)
{
    return unit == Cm ? a.inches * kCmPerInch : a.inches;
}

void ShowAxis(HWND dialog, AxisWork& a)
{
    if (g_shift.unit == Pixel)
        QIV_MISC_SETDLGITEMLONG(dialog, a.edit, static_cast<LONG>(a.pixels));
    else
        QIV_MISC_SETDLGITEMFLOAT(dialog, a.edit, static_cast<float>(UnitValue(a, g_shift.unit)), 2);
    SetDlgItemText(dialog, a.range, a.labels[g_shift.unit].c_str());
    // The spin button counts whole pixels, so it is disabled for the other units; OnSpin relies on
    // that and writes a pixel number without looking at the unit.
    EnableWindow(GetDlgItem(dialog, a.spin), g_shift.unit == Pixel);
}

void ShowAll(HWND dialog)
{
    g_shift.busy = true;
    for (AxisWork& a : g_shift.axis)
        ShowAxis(dialog, a);
    g_shift.busy = false;
}

std::string RangeLabel(BYTE unit, double maximum)
{
    char text[64];
    // The string supplies the text before the number, the formats below add the closing bracket.
    // The IDS_RANGE_ strings must follow the order of Unit.
    const std::string head = dlg::LoadText(static_cast<WORD>(IDS_RANGE_CM + unit));
    if (unit == Pixel)
        std::snprintf(text, sizeof text, "%s%ld]", head.c_str(), static_cast<long>(maximum));
    else
        std::snprintf(text, sizeof text, "%s%.2f]", head.c_str(), maximum);
    return text;
}

void OnInit(HWND dialog, SHIFTPARAM* param)
{
    QIV_MISC_CENTERDIALOG(dialog);
    g_shift.param = param;
    DLGENVI& e = dlg::Current().env;
    const bool roll = param->wRollAllowed != 0;
    // The third fill, the neighbouring pixels, is offered only where the area can roll.
    const auto end = static_cast<WORD>(IDS_FILL_FORE + (roll ? 3 : 2));
    for (WORD id = IDS_FILL_FORE; id < end; ++id) {
        const std::string text = dlg::LoadText(id);
        SendDlgItemMessage(dialog, IDC_SHIFT_FILL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    if (!roll) {
        // The list lacks this entry when rolling is not allowed, so a remembered choice of it has
        // to be replaced before it is selected below.
        if (e.bShiftFill == SHIFTFILL_NEIGHBOUR)
            e.bShiftFill = SHIFTFILL_FOREGROUND;
        e.bShiftTypeId = IDC_SHIFT_SHIFT;
        EnableWindow(GetDlgItem(dialog, IDC_SHIFT_ROLL), FALSE);
    }
    for (WORD id = IDS_UNIT_CM;; ++id) {
        const std::string text = dlg::LoadText(id);
        // The first empty string ends the unit list, so the id after the last unit must stay
        // without text.
        if (text.empty())
            break;
        SendDlgItemMessage(dialog, IDC_SHIFT_UNIT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    g_shift.unit = std::min<BYTE>(e.bShiftUnit, Pixel);
    g_shift.typeId = e.bShiftTypeId;
    g_shift.horzId = e.bShiftHorzId;
    g_shift.vertId = e.bShiftVertId;
    const DWORD sizes[2] = {param->dwWidth, param->dwHeight};
    const WORD dpis[2] = {param->wXResolution, param->wYResolution};
    const WORD stored[2] = {e.wShiftHorz, e.wShiftVert};
    for (int i = 0; i < 2; ++i) {
        AxisWork& a = g_shift.axis[i];
        // A resolution of 0 would divide by zero in the conversions; 100 dpi stands in for it.
        a.dpi = dpis[i] ? dpis[i] : 100;
        a.maxPixels = static_cast<long>(std::min<DWORD>(sizes[i], 0x7FFF));
        a.maxInches = static_cast<double>(a.maxPixels) / a.dpi;
        // A remembered shift too large for this area restarts just past its middle: 500 stored for
        // a width of 300 gives 151.
        a.pixels = stored[i] > a.maxPixels ? a.maxPixels / 2 + 1 : stored[i];
        // Matters for a size of 0, where the line above can give 0 / 2 + 1 = 1.
        a.pixels = std::min(a.pixels, a.maxPixels);
        a.inches = static_cast<double>(a.pixels) / a.dpi;
        a.labels = {RangeLabel(Cm, a.maxInches * kCmPerInch), RangeLabel(Inch, a.maxInches),
                    RangeLabel(Pixel, static_cast<double>(a.maxPixels))};
        SendDlgItemMessage(dialog, a.spin, SPM_SETRANGE, 0, MAKELPARAM(0, a.maxPixels));
        SendDlgItemMessage(dialog, a.spin, SPM_INITPOS, static_cast<WPARAM>(a.pixels), 0);
    }
    SendDlgItemMessage(dialog, IDC_SHIFT_FILL, CB_SETCURSEL, e.bShiftFill, 0);
    SendDlgItemMessage(dialog, IDC_SHIFT_UNIT, CB_SETCURSEL, g_shift.unit, 0);
    // CheckRadioButton clears the ids from first to last, so the two ids of a pair must be
    // neighbours in this order. The same holds for the directions below.
    CheckRadioButton(dialog, IDC_SHIFT_ROLL, IDC_SHIFT_SHIFT, g_shift.typeId);
    CheckRadioButton(dialog, IDC_SHIFT_LEFT, IDC_SHIFT_RIGHT, g_shift.horzId);
    CheckRadioButton(dialog, IDC_SHIFT_UP, IDC_SHIFT_DOWN, g_shift.vertId);
    ShowAll(dialog);
}

// Takes over what the user typed, brings pixels and inches into step and moves the spin button
// along. An empty field keeps the former amount, so that the user can clear it and type anew.
void OnAmountText(HWND dialog, AxisWork& a)
{
    const std::string text = dlg::ItemText(dialog, a.edit);
    if (text.empty())
        return;
    g_shift.busy = true;
    if (g_shift.unit == Pixel) {
        long value = dlg::ReadInteger(text.c_str());
        const long clamped = std::clamp(value, 0L, a.maxPixels);
        // The text is rewritten when it was out of range or is not a plain integer. Valid input
        // stays untouched, so the caret does not jump while typing.
        if (clamped != value || !dlg::ParseInteger(text.c_str(), &value))
            QIV_MISC_SETDLGITEMLONG(dialog, a.edit, static_cast<LONG>(clamped));
        a.pixels = clamped;
        a.inches = static_cast<double>(a.pixels) / a.dpi;
        SendDlgItemMessage(dialog, a.spin, SPM_INITPOS, static_cast<WPARAM>(a.pixels), 0);
    } else {
        double value = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : 0.0;
        const double maximum = g_shift.unit == Cm ? a.maxInches * kCmPerInch : a.maxInches;
        if (value > maximum || value < 0) {
            value = value > maximum ? maximum : 0.0;
            QIV_MISC_SETDLGITEMFLOAT(dialog, a.edit, static_cast<float>(value), 2);
        }
        a.inches = g_shift.unit == Cm ? value * kInchPerCm : value;
        // Rounding could land above the limit, hence the second bound. For 2.54 cm at 100 dpi the
        // result is 1 inch and 100 pixels.
        a.pixels = std::min(dlg::RoundToLong(a.inches * a.dpi, true), a.maxPixels);
        SendDlgItemMessage(dialog, a.spin, SPM_INITPOS, static_cast<WPARAM>(a.pixels), 0);
    }
    g_shift.busy = false;
}

void OnSpin(HWND dialog, AxisWork& a, WORD code)
{
    if (code == SPN_RELEASE) {
        SendDlgItemMessage(dialog, a.edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
        return;
    }
    if (code != SPN_CHANGE)
        return;
    SetFocus(GetDlgItem(dialog, a.edit));
    a.pixels = static_cast<long>(SendDlgItemMessage(dialog, a.spin, SPM_GETPOS, 0, 0));
    a.inches = static_cast<double>(a.pixels) / a.dpi;
    g_shift.busy = true;
    QIV_MISC_SETDLGITEMLONG(dialog, a.edit, static_cast<LONG>(a.pixels));
    g_shift.busy = false;
}

void OnOk(HWND dialog)
{
    DLGENVI& e = dlg::Current().env;
    const LRESULT fill = SendDlgItemMessage(dialog, IDC_SHIFT_FILL, CB_GETCURSEL, 0, 0);
    // The choices are stored for the next time the dialog opens. The casts to WORD below lose
    // nothing, since OnInit and the handlers hold the pixels within 0 to 0x7FFF.
    e.bShiftTypeId = g_shift.typeId;
    e.bShiftHorzId = g_shift.horzId;
    e.bShiftVertId = g_shift.vertId;
    e.bShiftUnit = g_shift.unit;
    e.bShiftFill = static_cast<BYTE>(fill < 0 ? 0 : fill);
    e.wShiftHorz = static_cast<WORD>(g_shift.axis[0].pixels);
    e.wShiftVert = static_cast<WORD>(g_shift.axis[1].pixels);
    SHIFTPARAM& p = *g_shift.param;
    const auto horz = static_cast<std::int32_t>(g_shift.axis[0].pixels);
    const auto vert = static_cast<std::int32_t>(g_shift.axis[1].pixels);
    // Right and up are positive, left and down negative: 40 pixels to the left give lHorz = -40.
    p.lHorz = g_shift.horzId == IDC_SHIFT_LEFT ? -horz : horz;
    p.lVert = g_shift.vertId == IDC_SHIFT_DOWN ? -vert : vert;
    // Rolling uncovers nothing and overrides the fill for the caller, while the chosen fill stays
    // in the settings.
    p.bFill = g_shift.typeId == IDC_SHIFT_ROLL ? SHIFTFILL_ROLL : e.bShiftFill;
    EndDialog(dialog, 1);
}

BOOL OnCommand(HWND dialog, WORD id, WORD code)
{
    if (g_shift.busy)
        return TRUE;
    switch (id) {
    case IDOK: OnOk(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_SHIFT_ROLL:
    case IDC_SHIFT_SHIFT:
        g_shift.typeId = static_cast<BYTE>(id);
        CheckRadioButton(dialog, IDC_SHIFT_ROLL, IDC_SHIFT_SHIFT, id);
        return TRUE;
    case IDC_SHIFT_LEFT:
    case IDC_SHIFT_RIGHT:
        g_shift.horzId = static_cast<BYTE>(id);
        CheckRadioButton(dialog, IDC_SHIFT_LEFT, IDC_SHIFT_RIGHT, id);
        return TRUE;
    case IDC_SHIFT_UP:
    case IDC_SHIFT_DOWN:
        g_shift.vertId = static_cast<BYTE>(id);
        CheckRadioButton(dialog, IDC_SHIFT_UP, IDC_SHIFT_DOWN, id);
        return TRUE;
    case IDC_SHIFT_UNIT:
        if (code == CBN_SELCHANGE) {
            const LRESULT sel = SendDlgItemMessage(dialog, IDC_SHIFT_UNIT, CB_GETCURSEL, 0, 0);
            // Without a selection CB_GETCURSEL gives a negative value, which falls back to Pixel;
            // the upper bound keeps the index inside labels.
            g_shift.unit = static_cast<BYTE>(sel < 0 ? LRESULT{Pixel} : std::min<LRESULT>(sel, Pixel));
            ShowAll(dialog);
        }
        return TRUE;
    default: break;
    }
    for (AxisWork& a : g_shift.axis) {
        if (id == a.edit && code == EN_CHANGE)
            OnAmountText(dialog, a);
        else if (id == a.spin)
            OnSpin(dialog, a, code);
        else
            continue;
        return TRUE;
    }
    return FALSE;
}

} // namespace

extern "C" BOOL SHIFTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg, reinterpret_cast<SHIFTPARAM*>(lParam)); return TRUE;
    case WM_COMMAND: return OnCommand(hDlg, static_cast<WORD>(wParam), HIWORD(lParam));
    default: return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
    }
}

extern "C" int DLG_SHIFT(HWND owner, SHIFTPARAM* lpShift)
{
    if (!lpShift)
        return 0;
    // Gives 1 after OK and 0 after Cancel. DialogBoxParam can also return -1 when the dialog
    // cannot be created, so callers should test for 1 and not just for nonzero.
    return DialogBoxParam(dlg::g_instance, MAKEINTRESOURCE(IDD_SHIFT), owner, SHIFTDLGPROC,
                          reinterpret_cast<LPARAM>(lpShift));
}
