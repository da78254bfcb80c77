// New Image: the kind, pixel size and resolution of a new empty image. Pixels, resolution and physical size of
// each axis stay consistent while the user types: the adjustment option names the quantity that is edited and
// the one that stays fixed, and the third follows. The dialog writes straight into the current settings and
// puts its opening copy back on Cancel.
#include "dlgids.h"
#include "library.h"

#include "qformat.h"
#include "qivmisc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

using namespace dlg;

namespace {

// The image kinds of the type list's positions.
constexpr std::array<WORD, 5> kKinds = {IMGKIND_BW, IMGKIND_GRAY256, IMGKIND_INDEX16, IMGKIND_INDEX256, IMGKIND_RGB24};

constexpr double kCmPerInch = 2.54;
constexpr double kInchPerCm = 0.39370078740157477;
// The edits accept counts up to 65535; this tighter limit on width and height is applied by
// UpdateOk, which disables OK without a message.
constexpr long kMaxPixels = 16000;

// The values index kAxes and the arrays in Work, so their order must match the rows of kAxes.
enum Axis { Width, Height };

// The control ids that belong to one axis.
struct AxisFields {
    WORD pixels, dpi, size, unitLabel;
};
constexpr std::array<AxisFields, 2> kAxes = {{
    {IDC_NEW_WIDTH, IDC_NEW_XRES, IDC_NEW_WIDTHSIZE, IDC_NEW_WIDTHUNIT},
    {IDC_NEW_HEIGHT, IDC_NEW_YRES, IDC_NEW_HEIGHTSIZE, IDC_NEW_HEIGHTUNIT},
}};

// The opening copy of the seven settings.
struct NewSettings {
    WORD type, xres, yres;
    DWORD width, height;
    BYTE adjust, unit;
};

// The state of one run of the dialog, reset by DLG_NEW_IMAGE. Pixel counts and resolutions live in
// the current settings; the physical sizes are kept here in both units, so changing the unit needs
// no conversion.
struct Work {
    NewSettings opening{};
    std::array<float, 2> inches{};
    std::array<float, 2> cm{};
    // The edit the user is in, or 0. It is set to 0 while the program itself fills edits or shows
    // a message, which makes OnEdit ignore the notifications this causes.
    WORD focus = 0;
    // Whether each of the six edits holds a valid value.
    std::array<bool, 2> pixelsValid{true, true}, dpiValid{true, true}, sizeValid{true, true};
};
Work g_new;

DLGENVI& Env()
{
    return Current().env;
}

NewSettings Capture()
{
    const DLGENVI& e = Env();
    // The values are matched to the members by position, so this order must follow NewSettings.
    return {e.wNewType, e.wNewXResolution, e.wNewYResolution, e.dwNewWidth, e.dwNewHeight, e.bNewAdjust, e.bNewUnit};
}

void Restore(const NewSettings& s)
{
    DLGENVI& e = Env();
    e.wNewType = s.type;
    e.wNewXResolution = s.xres;
    e.wNewYResolution = s.yres;
    e.dwNewWidth = s.width;
    e.dwNewHeight = s.height;
    e.bNewAdjust = s.adjust;
    e.bNewUnit = s.unit;
}

DWORD Pixels(Axis a)
{
    return a == Width ? Env().dwNewWidth : Env().dwNewHeight;
}
WORD Dpi(Axis a)
{
    return a == Width ? Env().wNewXResolution : Env().wNewYResolution;
}
void SetPixels(Axis a, DWORD v)
{
    (a == Width ? Env().dwNewWidth : Env().dwNewHeight) = v;
}
void SetDpi(Axis a, WORD v)
{
    (a == Width ? Env().wNewXResolution : Env().wNewYResolution) = v;
}

// round(x): add 0.5 and truncate; at least 1 and, so that nothing wraps, at most 65535.
long RoundCount(double x)
{
    // The negated comparison also sends a NaN to 65535, along with infinity. Below the limit,
    // adding 0.5 cannot carry the result past 65535.
    if (!(x < 65535.0))
        return 65535;
    return std::max(1L, RoundToLong(x, true));
}

// Row bytes by kind position times height, in kilobytes.
LONG MemoryEstimate(int typePosition, DWORD width, DWORD height)
{
    // Rows are padded to 4 bytes. A width of 33 in black and white takes 2 * 4 = 8 bytes, a width
    // of 5 takes 16 in RGB and 8 at the other positions, Indexed 16 included. 64-bit arithmetic
    // keeps the product from wrapping: 100 x 100 in RGB is 30000 bytes, shown as 29.
    std::uint64_t row = 0;
    switch (typePosition) {
    case 0: row = 4 * ((std::uint64_t{width} + 31) / 32); break;
    case 4: row = (3 * std::uint64_t{width} + 3) / 4 * 4; break;
    default: row = (std::uint64_t{width} + 3) / 4 * 4; break;
    }
    // The field shows a signed 32-bit number: a larger estimate stays at the largest one.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<LONG>::max());
    return static_cast<LONG>(std::min(row * height / 1024, kLargest));
}

int TypePosition(HWND dialog)
{
    const LRESULT sel = SendDlgItemMessage(dialog, IDC_NEW_TYPE, CB_GETCURSEL, 0, 0);
    // With no selection the message answers a negative value, and the stored position is used
    // instead.
    return sel >= 0 ? static_cast<int>(sel) : Env().wNewType & 0xFF;
}

void ShowEstimate(HWND dialog)
{
    QIV_MISC_SETDLGITEMLONG(dialog, IDC_NEW_MEMORY,
                            MemoryEstimate(TypePosition(dialog), Env().dwNewWidth, Env().dwNewHeight));
}

void ComputeSize(Axis a)
{
    // The cast keeps the division in floating point: 640 pixels at 300 dpi are 2.13 inches, or
    // 5.42 cm.
    g_new.inches[a] = static_cast<float>(static_cast<double>(Pixels(a)) / Dpi(a));
    g_new.cm[a] = static_cast<float>(g_new.inches[a] * kCmPerInch);
}

void ShowSize(HWND dialog, Axis a)
{
    // Unit 0 is centimetres, any other inches. The edit gets two decimals while g_new keeps the
    // finer value for later calculations.
    QIV_MISC_SETDLGITEMFLOAT(dialog, kAxes[a].size, Env().bNewUnit == 0 ? g_new.cm[a] : g_new.inches[a], 2);
}

bool AllValid()
{
    for (int a = 0; a < 2; ++a)
        if (!g_new.pixelsValid[a] || !g_new.dpiValid[a] || !g_new.sizeValid[a])
            return false;
    return true;
}

void UpdateOk(HWND dialog)
{
    // Valid fields are not enough: a width of 20000 passes the range of its edit, and a calculated
    // count can also exceed kMaxPixels, so the limit is tested on the settings themselves.
    const bool fits = Env().dwNewWidth <= kMaxPixels && Env().dwNewHeight <= kMaxPixels;
    EnableWindow(GetDlgItem(dialog, IDOK), AllValid() && fits);
}

void ShowUnitLabels(HWND dialog)
{
    const std::string label = LoadText(static_cast<WORD>(IDS_UNITLABEL_CM + (Env().bNewUnit ? 1 : 0)));
    for (const AxisFields& f : kAxes)
        SetDlgItemText(dialog, f.unitLabel, label.c_str());
}

// Fills every field from the current values.
void FillValues(HWND dialog)
{
    // Writing to an edit sends EN_CHANGE. With focus at 0 OnEdit drops it, so filling one field
    // does not recalculate the others halfway through.
    const WORD focus = g_new.focus;
    g_new.focus = 0;
    SendDlgItemMessage(dialog, IDC_NEW_UNIT, CB_SETCURSEL, Env().bNewUnit, 0);
    ShowUnitLabels(dialog);
    for (Axis a : {Width, Height}) {
        // Sizes are derived anew from pixels and resolution, so a size typed earlier is replaced
        // by what the whole numbers really give.
        ComputeSize(a);
        QIV_MISC_SETDLGITEMLONG(dialog, kAxes[a].pixels, static_cast<LONG>(Pixels(a)));
        QIV_MISC_SETDLGITEMLONG(dialog, kAxes[a].dpi, Dpi(a));
        ShowSize(dialog, a);
        // The edits now show the stored values, so whatever was invalid before has been
        // overwritten.
        g_new.pixelsValid[a] = g_new.dpiValid[a] = g_new.sizeValid[a] = true;
    }
    ShowEstimate(dialog);
    g_new.focus = focus;
}

// Which quantity an adjustment option lets the user edit.
enum class Edits { Pixels, Sizes, Dpi };
// Options 0 and 5 edit the pixels, with the size or the resolution following. Options 1 and 2 edit
// the size, with the pixels or the resolution following. Options 3 and 4 edit the resolution, with
// the size or the pixels following. OnCountChanged and OnSizeChanged must agree with this split.
Edits EditedBy(BYTE adjust)
{
    switch (adjust) {
    case 1:
    case 2: return Edits::Sizes;
    case 3:
    case 4: return Edits::Dpi;
    default: return Edits::Pixels;
    }
}

void EnableFields(HWND dialog)
{
    const Edits edits = EditedBy(Env().bNewAdjust);
    for (const AxisFields& f : kAxes) {
        EnableWindow(GetDlgItem(dialog, f.pixels), edits == Edits::Pixels);
        EnableWindow(GetDlgItem(dialog, f.dpi), edits == Edits::Dpi);
        EnableWindow(GetDlgItem(dialog, f.size), edits == Edits::Sizes);
    }
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    // Type positions: Black & White, Grayscale 256, Indexed 16, Indexed 256, RGB 24.
    for (WORD kind : kKinds) {
        // The strings are numbered by image kind, while the list is ordered as kKinds. List
        // positions serve as indices later, so the order of adding has to be kept.
        const std::string text = LoadText(static_cast<WORD>(IDS_IMAGEKIND0 + kind));
        SendDlgItemMessage(dialog, IDC_NEW_TYPE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The setting holds a list position, not an image kind; DLG_NEW_IMAGE translates it at the
    // end.
    SendDlgItemMessage(dialog, IDC_NEW_TYPE, CB_SETCURSEL, Env().wNewType & 0xFF, 0);
    AddStrings(dialog, IDC_NEW_ADJUST, IDS_NEW_ADJUST0, 6);
    SendDlgItemMessage(dialog, IDC_NEW_ADJUST, CB_SETCURSEL, Env().bNewAdjust, 0);
    AddStrings(dialog, IDC_NEW_UNIT, IDS_UNIT_CM, 2);
    g_new.focus = 0;
    FillValues(dialog);
    EnableFields(dialog);
    for (const AxisFields& f : kAxes) {
        // Five characters hold 65535 and eight hold 65535.00, the largest values the checks
        // accept.
        SendDlgItemMessage(dialog, f.pixels, EM_LIMITTEXT, 5, 0);
        SendDlgItemMessage(dialog, f.dpi, EM_LIMITTEXT, 5, 0);
        SendDlgItemMessage(dialog, f.size, EM_LIMITTEXT, 8, 0);
    }
    UpdateOk(dialog);
}

// Shows a message about the focus field without taking the focus change it causes for the user's leaving.
template <typename... Args>
void Complain(WORD id, Args... args)
{
    const WORD focus = g_new.focus;
    g_new.focus = 0;
    DlgMsgBox(id, args...);
    g_new.focus = focus;
}

// Runs on every change the user makes to a pixel or resolution edit. A valid number is stored at
// once and the dependent quantity of the same axis is recalculated and shown; an invalid one
// leaves the settings as they were and disables OK.
void OnCountChanged(HWND dialog, Axis a, bool isPixels)
{
    bool& valid = isPixels ? g_new.pixelsValid[a] : g_new.dpiValid[a];
    const std::string text = ItemText(dialog, isPixels ? kAxes[a].pixels : kAxes[a].dpi);
    long value = 0;
    // An empty edit is a normal stage of retyping, so it disables OK without a message.
    if (text.empty()) {
        valid = false;
        UpdateOk(dialog);
        return;
    }
    if (!ParseInteger(text.c_str(), &value) || value < 1 || value > 65535) {
        valid = false;
        UpdateOk(dialog);
        Complain(MSG_INTRANGE, "[1..65535]");
        return;
    }
    valid = true;
    const BYTE adjust = Env().bNewAdjust;
    if (isPixels) {
        SetPixels(a, static_cast<DWORD>(value));
        // Option 5 holds the size: at 2 inches, typing 600 pixels gives 300 dpi. The intermediate
        // 6 and 60 do no harm, because inches is not changed here and each step starts from the
        // same size.
        if (adjust == 5) {
            SetDpi(a, static_cast<WORD>(RoundCount(Pixels(a) / static_cast<double>(g_new.inches[a]))));
            QIV_MISC_SETDLGITEMLONG(dialog, kAxes[a].dpi, Dpi(a));
            // The edit was just overwritten with a calculated value. OnEdit ignores that change,
            // so the flag has to be set here.
            g_new.dpiValid[a] = true;
        } else {
            ComputeSize(a);
            ShowSize(dialog, a);
            g_new.sizeValid[a] = true;
        }
        ShowEstimate(dialog);
    } else {
        SetDpi(a, static_cast<WORD>(value));
        // Option 4 holds the size as well: 2 inches at 150 dpi become 300 pixels. Otherwise the
        // pixels stay and the size follows.
        if (adjust == 4) {
            SetPixels(a, static_cast<DWORD>(RoundCount(g_new.inches[a] * static_cast<double>(Dpi(a)))));
            QIV_MISC_SETDLGITEMLONG(dialog, kAxes[a].pixels, static_cast<LONG>(Pixels(a)));
            g_new.pixelsValid[a] = true;
            ShowEstimate(dialog);
        } else {
            ComputeSize(a);
            ShowSize(dialog, a);
            g_new.sizeValid[a] = true;
        }
    }
    UpdateOk(dialog);
}

void OnSizeChanged(HWND dialog, Axis a)
{
    const std::string text = ItemText(dialog, kAxes[a].size);
    if (text.empty()) {
        g_new.sizeValid[a] = false;
        UpdateOk(dialog);
        return;
    }
    // Text that fails the check becomes -1, which is outside the range. The lower bound lies
    // slightly under 0.01, so an entered 0.01 still passes when its conversion comes out a little
    // smaller.
    const double value = QIV_MISC_CHECKFLOATING(text.c_str()) ? QIV_MISC_ASCIITOFLOAT(text.c_str()) : -1.0;
    if (!QIV_MISC_CHECKFLOATING(text.c_str()) || value > 65535.0 || value < 0.0099) {
        g_new.sizeValid[a] = false;
        UpdateOk(dialog);
        Complain(MSG_FLOATRANGE, "[0.01..65535.00]");
        return;
    }
    g_new.sizeValid[a] = true;
    // Both units are updated from the typed number, whichever is shown. The edit itself is not
    // rewritten, which would disturb the typing.
    if (Env().bNewUnit == 0) {
        g_new.cm[a] = static_cast<float>(value);
        g_new.inches[a] = static_cast<float>(value * kInchPerCm);
    } else {
        g_new.inches[a] = static_cast<float>(value);
        g_new.cm[a] = static_cast<float>(value * kCmPerInch);
    }
    // Option 2 keeps the pixels: 600 pixels over 5.08 cm, which is 2 inches, give 300 dpi.
    // Otherwise the resolution stays and the pixels follow, which also changes the memory
    // estimate.
    if (Env().bNewAdjust == 2) {
        SetDpi(a, static_cast<WORD>(RoundCount(Pixels(a) / static_cast<double>(g_new.inches[a]))));
        QIV_MISC_SETDLGITEMLONG(dialog, kAxes[a].dpi, Dpi(a));
        g_new.dpiValid[a] = true;
    } else {
        SetPixels(a, static_cast<DWORD>(RoundCount(g_new.inches[a] * static_cast<double>(Dpi(a)))));
        QIV_MISC_SETDLGITEMLONG(dialog, kAxes[a].pixels, static_cast<LONG>(Pixels(a)));
        g_new.pixelsValid[a] = true;
        ShowEstimate(dialog);
    }
    UpdateOk(dialog);
}

// The user leaves a field whose text is not valid: an opening value comes back and every field is refilled.
void OnLeave(HWND dialog, WORD id)
{
    // At most one field matches the id. When its text is valid nothing matches, and the loop ends
    // without touching the dialog.
    for (Axis a : {Width, Height}) {
        const AxisFields& f = kAxes[a];
        if (id == f.pixels && !g_new.pixelsValid[a])
            SetPixels(a, a == Width ? g_new.opening.width : g_new.opening.height);
        else if (id == f.dpi && !g_new.dpiValid[a])
            SetDpi(a, a == Width ? g_new.opening.xres : g_new.opening.yres);
        else if (id == f.size && !g_new.sizeValid[a]) {
            // A size is not a setting of its own, so the quantity that follows it is put back, and
            // FillValues then derives the size from that.
            if (Env().bNewAdjust == 1)
                SetPixels(a, a == Width ? g_new.opening.width : g_new.opening.height);
            else if (Env().bNewAdjust == 2)
                SetDpi(a, a == Width ? g_new.opening.xres : g_new.opening.yres);
        } else
            continue;
        FillValues(dialog);
        UpdateOk(dialog);
        return;
    }
}

void OnEdit(HWND dialog, WORD id, WORD code)
{
    if (code == EN_SETFOCUS) {
        g_new.focus = id;
        return;
    }
    if (code == EN_KILLFOCUS) {
        // The ids differ when Complain or FillValues has cleared focus, so a message box taking
        // the focus does not count as leaving the field.
        if (g_new.focus == id) {
            g_new.focus = 0;
            OnLeave(dialog, id);
        }
        return;
    }
    // Changes written by the program arrive here as well; they come from an edit other than the
    // one in focus, or while focus is 0.
    if (code != EN_CHANGE || id != g_new.focus)
        return;
    for (Axis a : {Width, Height}) {
        if (id == kAxes[a].pixels)
            OnCountChanged(dialog, a, true);
        else if (id == kAxes[a].dpi)
            OnCountChanged(dialog, a, false);
        else if (id == kAxes[a].size)
            OnSizeChanged(dialog, a);
    }
}

void OnList(HWND dialog, WORD id)
{
    const LRESULT sel = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (sel < 0)
        return;
    switch (id) {
    case IDC_NEW_TYPE:
        Env().wNewType = static_cast<WORD>(sel);
        ShowEstimate(dialog);
        break;
    case IDC_NEW_ADJUST:
        // Choosing another option recalculates nothing; it decides which fields can be edited and
        // what follows the next change.
        Env().bNewAdjust = static_cast<BYTE>(sel);
        EnableFields(dialog);
        break;
    case IDC_NEW_UNIT:
        Env().bNewUnit = static_cast<BYTE>(sel);
        ShowUnitLabels(dialog);
        // An invalid size keeps the text the user typed, since g_new has no number for it.
        for (Axis a : {Width, Height})
            if (g_new.sizeValid[a])
                ShowSize(dialog, a);
        break;
    default: break;
    }
}

// Default brings back the opening settings and shows them, the adjustment option with its fields included.
void OnDefault(HWND dialog)
{
    Restore(g_new.opening);
    SendDlgItemMessage(dialog, IDC_NEW_TYPE, CB_SETCURSEL, Env().wNewType & 0xFF, 0);
    SendDlgItemMessage(dialog, IDC_NEW_ADJUST, CB_SETCURSEL, Env().bNewAdjust, 0);
    // This also marks the six edits valid again, which UpdateOk below relies on.
    FillValues(dialog);
    EnableFields(dialog);
    UpdateOk(dialog);
}

BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lParam)
{
    // The high word of lParam is the notification code of the control.
    const WORD code = HIWORD(lParam);
    switch (id) {
    case IDOK:
        // OK is enabled only while every value is valid.
        if (IsWindowEnabled(GetDlgItem(dialog, IDOK)))
            EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_NEW_DEFAULT: OnDefault(dialog); return TRUE;
    case IDC_NEW_TYPE:
    case IDC_NEW_ADJUST:
    case IDC_NEW_UNIT:
        if (code == CBN_SELCHANGE)
            OnList(dialog, static_cast<WORD>(id));
        return TRUE;
    default:
        // The edits are recognised by an id range, so the ids of the fields in kAxes must stay
        // between these two.
        if (id >= IDC_NEW_WIDTH && id <= IDC_NEW_HEIGHTSIZE) {
            OnEdit(dialog, static_cast<WORD>(id), code);
            return TRUE;
        }
        return FALSE;
    }
}

} // namespace

extern "C" BOOL NEWIMAGEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_COMMAND:
        if (OnCommand(hDlg, wParam, lParam))
            return TRUE;
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

extern "C" BOOL DLG_NEW_IMAGE(HWND owner, NEWIMAGEPARAM* lpParam)
{
    g_new = Work{};
    // The copy is taken after the reset, which would otherwise clear it, and before the dialog
    // starts to change the settings.
    g_new.opening = Capture();
    const int result = DialogBox(g_instance, MAKEINTRESOURCE(IDD_NEWIMAGE), owner, NEWIMAGEDLGPROC);
    // Anything but 1 counts as cancelled, including the -1 that DialogBox returns when the dialog
    // cannot be created.
    if (result != 1) {
        Restore(g_new.opening);
        return FALSE;
    }
    const DLGENVI& e = Env();
    // Without a parameter record the choices still remain in the current settings.
    if (lpParam) {
        const BYTE position = static_cast<BYTE>(e.wNewType);
        // Positions 0 to 3 are looked up; 4 and anything above it give RGB 24, so the index stays
        // inside kKinds.
        lpParam->wImageKind = position < 4 ? kKinds[position] : kKinds[4];
        lpParam->wXResolution = e.wNewXResolution;
        lpParam->dwWidth = e.dwNewWidth;
        // The size is calculated from the final whole numbers and not from the typed size: 600
        // pixels at 300 dpi report 2.0 inches.
        lpParam->fWidthInch = static_cast<float>(static_cast<double>(e.dwNewWidth) / e.wNewXResolution);
        lpParam->wYResolution = e.wNewYResolution;
        lpParam->dwHeight = e.dwNewHeight;
        lpParam->fHeightInch = static_cast<float>(static_cast<double>(e.dwNewHeight) / e.wNewYResolution);
    }
    return TRUE;
}
