// The scan dialog: the user chooses the type, filter, brightness, contrast and resolution, draws the scan frame
// on a preview of the bed, prescans, zooms, switches the feeder, opens the option dialogs, and scans (the
// application is told that an image is ready) or exits (the source asks to be closed).
#include "scan_dialog.h"

#include <win/dos.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace k3500t {

namespace {

constexpr char kCaptionK3500T[] = "QUARN K3500T";
constexpr char kCaptionScanner[] = "QUARN SCANNER";
// The names here and in the next list are indexed by the ScanType codes, so their order is fixed.
constexpr const char* kTypeNames[] = {"Line Art", "Halftone", "Grayscale", "RGB True Color"};
constexpr const char* kOneTypeNames[] = {"Line Art", "Halftone", "Grayscale", "True Color"};
constexpr const char* kFilterNames[] = {"Mono", "Red", "Green", "Blue"};

// The file the source ships with: a first scan is a positive.
constexpr char kShippedSettings[] = "ScanInvert    ";

// Writes the one shipped key only when the file is missing, so that settings saved earlier are
// kept. The directory may take 120 of the 160 bytes, which leaves room for the file name.
void EnsureSettingsFile()
{
    char path[160] = {};
    const UINT n = GetWindowsDirectory(path, 120);
    lstrcpyn(path + n, "\\K3500T.INI", static_cast<int>(sizeof path - n));
    if (DosGetAttributes(path) != DOSATTR_MISSING)
        return;
    WritePrivateProfileString("K3500T", kShippedSettings, "0", "K3500T.INI");
}

// The scan and prescan attributes are copied in before the profile is read, so a field that
// ReadDataFromProfile leaves alone keeps its present value. Gamma, frame and option start from the
// defaults of SourceSettings instead.
void ReadSettings()
{
    EnsureSettingsFile();
    SourceSettings s;
    s.scan = g_ds.ScanAttr;
    s.prescan = g_ds.PrescanAttr;
    ReadDataFromProfile(s, g_ds.caps.capType);
    g_ds.Gammastru = s.gamma;
    g_ds.RRect = s.frame;
    g_ds.ScanAttr = s.scan;
    g_ds.PrescanAttr = s.prescan;
    g_ds.PreOption = s.option;
}

void WriteSettings()
{
    SourceSettings s;
    s.gamma = g_ds.Gammastru;
    s.frame = g_ds.RRect;
    s.scan = g_ds.ScanAttr;
    s.prescan = g_ds.PrescanAttr;
    s.option = g_ds.PreOption;
    WriteDataIntoProfile(s);
}

void SetValueText(HWND dlg, WORD id, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    SetDlgItemText(dlg, id, text);
}

void SetBar(HWND dlg, WORD bar, WORD text, int value)
{
    SetScrollPos(GetDlgItem(dlg, bar), SB_CTL, value, TRUE);
    SetValueText(dlg, text, value);
}

// With one value set by the application the list holds a single name at index 0, whatever the
// type's code, so OnCommand must not take that index for a type. Otherwise index and code agree.
// After a range the list stays empty. The clamp keeps a stored type outside 0 to 3 from indexing
// past the names.
void FillTypeList(HWND dlg)
{
    const HWND list = GetDlgItem(dlg, IDC_TYPE);
    SendMessage(list, CB_RESETCONTENT, 0, 0);
    const tagCAPType& set = g_ds.caps.capType;
    const int type = std::clamp<int>(g_ds.ScanAttr.nType, 0, 3);
    if (set.PixelType == 1) {
        SendMessage(list, CB_ADDSTRING, 0, LPARAM(kOneTypeNames[type]));
        SendMessage(list, CB_SETCURSEL, 0, 0);
    } else if (set.PixelType != 3) {
        for (const char* name : kTypeNames)
            SendMessage(list, CB_ADDSTRING, 0, LPARAM(name));
        SendMessage(list, CB_SETCURSEL, WPARAM(type), 0);
    }
}

// The settings are read before the gamma tables and the controls, which take their values from
// them. A failing SCN_GETPAR is only reported and the dialog still opens, with the feeder state
// left as the reset of DialogState made it.
BOOL OnInit(HWND dlg)
{
    g_ds.hImageDlg = dlg;
    DialogState& d = g_ds.dlg;
    d = {};
    BindDisplayManager();
    PlaceDialog(dlg);

    ReadSettings();
    d.bSetLampOff = g_ds.ScanAttr.nImageMat == kTransparency;
    CreateGammaTable(g_ds.GammaRTab, g_ds.Gammastru.nAll);
    CreateGammaTable(g_ds.GammaGTab, g_ds.Gammastru.nAll);
    CreateGammaTable(g_ds.GammaBTab, g_ds.Gammastru.nAll);
    g_ds.gnGMFltrType = kGammaAll;
    std::memcpy(g_ds.DLGMArray, g_ds.GammaRTab, sizeof g_ds.DLGMArray);
    // Marks both tables as changed; OnDestroy still sends parameters if such a flag is set when
    // the dialog closes.
    g_ds.link.bGMChange = g_ds.link.bHTChange = true;

    ScannerLink& link = g_ds.link;
    if (!link.AllocCommandBlock())
        return FALSE;
    link.bGetADF = true;
    if (link.SCN_GETPAR() < 0)
        SourceMessage(dlg, "Unable to Set Parameter to Scanner", kCaptionScanner, MB_OK | MB_ICONEXCLAMATION);
    else if ((link.wADFStatus & 2) == 0)
        d.gnAdfFunc = 1;
    link.FreeCommandBlock();

    CreateDialogObjects();
    const tagScanAttr& a = g_ds.ScanAttr;
    // The ranges come before the positions, because Windows confines a scroll position to the
    // range in force. OnScroll clamps to the same limits.
    SetScrollRange(GetDlgItem(dlg, IDC_BRIGHTNESS), SB_CTL, -128, 127, FALSE);
    SetScrollRange(GetDlgItem(dlg, IDC_CONTRAST), SB_CTL, -128, 127, FALSE);
    SetScrollRange(GetDlgItem(dlg, IDC_RESOLUTION), SB_CTL, 50, 2400, FALSE);
    SetBar(dlg, IDC_BRIGHTNESS, IDC_BRIGHTVALUE, a.nBrightness);
    SetBar(dlg, IDC_CONTRAST, IDC_CONTRASTVALUE, a.nContrast);
    SetBar(dlg, IDC_RESOLUTION, IDC_RESVALUE, a.nXResolution);
    FillTypeList(dlg);
    for (const char* name : kFilterNames)
        SendDlgItemMessage(dlg, IDC_FILTER, CB_ADDSTRING, 0, LPARAM(name));
    SendDlgItemMessage(dlg, IDC_FILTER, CB_SETCURSEL, WPARAM(std::clamp<int>(a.nFilter, 0, 3)), 0);
    UpdateTypeControls(dlg);

    GetAllCoordinates(dlg);
    TakeFrameFromSettings();
    ComputeZoomLimits();
    const tagCAPType& set = g_ds.caps.capType;
    // A capability the application set to one value is shown but cannot be moved by the user.
    if (set.XResolution == 1)
        EnableWindow(GetDlgItem(dlg, IDC_RESOLUTION), FALSE);
    if (set.Brightness == 1)
        EnableWindow(GetDlgItem(dlg, IDC_BRIGHTNESS), FALSE);
    if (set.Contrast == 1)
        EnableWindow(GetDlgItem(dlg, IDC_CONTRAST), FALSE);
    if (d.gnAdfFunc == 2)
        EnableADFUI(dlg, false);
    SetADFText(dlg);

    const HMENU menu = GetSystemMenu(dlg, FALSE);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, IDC_HELP, "&Help");
    d.gnCurFunc = 0;
    return TRUE;
}

// Saves the settings, frees the drawing objects and clears each handle it deletes, so that no
// later call uses it. LoadADF comes before the test of the change flags, so a change it marks is
// still sent. The result of the last SCN_SETPAR is not looked at: closing goes on without it.
void OnDestroy(HWND dlg)
{
    ReleaseDisplayManager();
    WriteSettings();
    DeleteDialogObjects();
    if (g_ds.ghPrescanBitmap)
        DeleteObject(g_ds.ghPrescanBitmap);
    g_ds.ghPrescanBitmap = {};
    if (g_ds.dlg.hPalette)
        DeleteObject(g_ds.dlg.hPalette);
    g_ds.dlg.hPalette = {};
    g_ds.link.LoadADF(false);
    ScannerLink& link = g_ds.link;
    if (const CommandBlockHold block(link); block && (link.bWINChange || link.bHTChange || link.bGMChange ||
                                                      link.bADFChange || link.bLCDChange || link.bLampChange)) {
        PrepareLink(false, 0);
        link.SCN_SETPAR();
    }
    // A confined pointer would otherwise stay caught in its rectangle after the dialog has gone.
    ClipCursor(nullptr);
    if (g_ds.hImageDlg == dlg)
        g_ds.hImageDlg = {};
}

// Takes thousandths of an inch: a window at 500 may be 8000 wide, one at 501 may not. The sums are
// made in int, so two large int16_t values do not wrap to a negative that would pass.
bool WindowInBed(int16_t x, int16_t y, int16_t cx, int16_t cy, int bottomLimit)
{
    return x >= 0 && y >= 0 && x + cx <= 8500 && y + cy <= bottomLimit;
}

// Sets VRectCurrent, the area PreviewScan draws into, and the matching window in PrescanAttr: the
// frame when nSize is 0, otherwise the whole preview and 8.5 by 14 inches. Zoom is left first, as
// the prescan is drawn at ratio -2. The repaint asked for afterwards does not erase the
// background.
void OnPrescan(HWND dlg)
{
    DialogState& d = g_ds.dlg;
    if (g_ds.scanning)
        return;
    if (d.bZoom) {
        d.bZoom = false;
        d.nZoomratio = -2;
    }
    d.gnCurFunc = 0;
    tagScanAttr& p = g_ds.PrescanAttr;
    if (g_ds.PreOption.nSize == 0) {
        d.VRectCurrent = CurrentFrame();
        FrameToWindow(d.VRectCurrent, p.x, p.y, p.Cx, p.Cy);
    } else {
        d.VRectCurrent = d.VRectLegal;
        p.x = p.y = 0;
        p.Cx = 8500;
        p.Cy = 14000;
    }
    if (!WindowInBed(p.x, p.y, p.Cx, p.Cy, 14000)) {
        SourceMessage(dlg, "Scan boundary overflow!", kCaptionK3500T, MB_OK | MB_ICONEXCLAMATION);
        NotifyCloseDSReq();
        return;
    }
    const HCURSOR old = SetCursor(LoadCursor({}, IDC_WAIT));
    {
        const HDC hdc = GetDC(dlg);
        DrawFrameInvert(hdc);
        ReleaseDC(dlg, hdc);
    }
    const int16_t rc = PreviewScan(dlg);
    InvalidateRect(dlg, &d.VRect, FALSE);
    if (rc != 0)
        SourceMessage(dlg, "Unable to complete the scanning process", kCaptionK3500T, MB_OK | MB_ICONEXCLAMATION);
    SetCursor(old);
}

// Takes its window from the frame, with a bottom limit of 14400 against 14000 for the prescan. The
// application is told of the image only if hImageDlg is still set, since the dialog may have been
// destroyed by the time ScanImage returns.
void OnScan(HWND dlg)
{
    if (g_ds.scanning)
        return;
    const HCURSOR old = SetCursor(LoadCursor({}, IDC_WAIT));
    tagScanAttr& a = g_ds.ScanAttr;
    FrameToWindow(CurrentFrame(), a.x, a.y, a.Cx, a.Cy);
    if (WindowInBed(a.x, a.y, a.Cx, a.Cy, 14400)) {
        if (ScanImage(dlg) != 0)
            SourceMessage(dlg, "Unable to complete the scanning process", kCaptionK3500T, MB_OK | MB_ICONEXCLAMATION);
        else if (g_ds.hImageDlg)
            NotifyXferReady();
    } else {
        SourceMessage(dlg, "Scan boundary overflow!", kCaptionK3500T, MB_OK | MB_ICONEXCLAMATION);
        NotifyCloseDSReq();
    }
    SetCursor(old);
}

BOOL OnCommand(HWND dlg, WORD id, WORD code)
{
    switch (id) {
    case IDCANCEL: NotifyCloseDSReq(); return TRUE;
    case IDC_FILTER:
        if (code == CBN_SELCHANGE) {
            const int i = int(SendDlgItemMessage(dlg, IDC_FILTER, CB_GETCURSEL, 0, 0));
            // No selection gives -1, which becomes 0, Mono. Unlike the type, the filter is also
            // stored for the prescan.
            g_ds.ScanAttr.nFilter = g_ds.PrescanAttr.nFilter = int16_t(std::max(0, i));
        }
        return TRUE;
    case IDC_TYPE:
        if (code == CBN_SELCHANGE) {
            const int i = int(SendDlgItemMessage(dlg, IDC_TYPE, CB_GETCURSEL, 0, 0));
            // A type fixed by the application with one value stays what it is.
            if (i >= 0 && g_ds.caps.capType.PixelType != 1)
                g_ds.ScanAttr.nType = int16_t(i);
            UpdateTypeControls(dlg);
            RedrawInfo(dlg);
        }
        return TRUE;
    // Focus on a value field is passed to its scroll bar, so the number changes only through the
    // bar.
    case IDC_BRIGHTVALUE: SetFocus(GetDlgItem(dlg, IDC_BRIGHTNESS)); return TRUE;
    case IDC_CONTRASTVALUE: SetFocus(GetDlgItem(dlg, IDC_CONTRAST)); return TRUE;
    case IDC_RESVALUE: SetFocus(GetDlgItem(dlg, IDC_RESOLUTION)); return TRUE;
    case IDC_HALFTONE: DialogBox(g_ds.hDSInst, "HTPATTERN", dlg, HT_UIDLGPROC); return TRUE;
    case IDC_PREFERENCE: {
        // The unit is remembered, because the modal dialog may change it and the rulers and zoom
        // limits then have to follow.
        const int16_t unit = g_ds.ScanAttr.nUnit;
        DialogBox(g_ds.hDSInst, "PREFERENCE", dlg, PR_UIDLGPROC);
        if (unit != g_ds.ScanAttr.nUnit && g_ds.dlg.gnCurFunc == 0) {
            InvalidateRulers(dlg, false);
            ComputeZoomLimits();
        }
        RedrawInfo(dlg);
        return TRUE;
    }
    case IDC_PRESCAN: OnPrescan(dlg); return TRUE;
    case IDC_SCAN: OnScan(dlg); return TRUE;
    default: return FALSE;
    }
}

// Resolutions the application gave as an enumeration are stepped through by index: with 100, 200
// and 300 a step right from 300 makes index 3, clamped back to 2. Thumb moves change nothing
// there, and SetBar puts the thumb back on the current value. Other bars move by value.
void OnScroll(HWND dlg, HWND bar, WORD code, int thumb)
{
    const int id = GetDlgCtrlID(bar);
    tagScanAttr& a = g_ds.ScanAttr;
    if (id == IDC_RESOLUTION && g_ds.caps.capType.XResolution == 2 && g_ds.caps.MaxResoIndex >= 0) {
        int16_t& i = g_ds.caps.CurResoIndex;
        switch (code) {
        case SB_LINELEFT:
        case SB_PAGELEFT: --i; break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT: ++i; break;
        case SB_LEFT: i = 0; break;
        case SB_RIGHT: i = g_ds.caps.MaxResoIndex; break;
        default: break;
        }
        i = int16_t(std::clamp<int>(i, 0, g_ds.caps.MaxResoIndex));
        a.nXResolution = a.nYResolution = g_ds.caps.EnumReso[i];
        SetBar(dlg, IDC_RESOLUTION, IDC_RESVALUE, a.nXResolution);
        RedrawInfo(dlg);
        return;
    }
    if (code >= SB_ENDSCROLL)
        return;
    // The pointer leads straight into ScanAttr, so one piece of code serves all three bars.
    struct Bar {
        int16_t* value;
        int min, max, page;
        WORD text;
    };
    Bar b{};
    if (id == IDC_BRIGHTNESS)
        b = {&a.nBrightness, -128, 127, 32, IDC_BRIGHTVALUE};
    else if (id == IDC_CONTRAST)
        b = {&a.nContrast, -128, 127, 10, IDC_CONTRASTVALUE};
    else if (id == IDC_RESOLUTION)
        b = {&a.nXResolution, 50, 2400, 50, IDC_RESVALUE};
    else
        return;
    // Worked out in int and clamped before it is stored: brightness 110 and a page of 32 give 142,
    // kept as 127.
    int v = *b.value;
    switch (code) {
    case SB_LINELEFT: --v; break;
    case SB_LINERIGHT: ++v; break;
    case SB_PAGELEFT: v -= b.page; break;
    case SB_PAGERIGHT: v += b.page; break;
    case SB_LEFT: v = b.min; break;
    case SB_RIGHT: v = b.max; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: v = thumb; break;
    default: return;
    }
    *b.value = int16_t(std::clamp(v, b.min, b.max));
    SetBar(dlg, WORD(id), b.text, *b.value);
    // One bar serves both directions, so the vertical resolution has to be copied each time.
    if (id == IDC_RESOLUTION) {
        a.nYResolution = a.nXResolution;
        RedrawInfo(dlg);
    }
}

// The text background is set to the same colour as the brush, or text would stand on a patch of
// another shade. The brushes belong to g_obj and are not freed by the receiver. Other control
// types get a null brush and so the default colours.
HBRUSH OnControlColor(HDC hdc, WORD type)
{
    if (type == CTLCOLOR_BTN || type == CTLCOLOR_DLG || type == CTLCOLOR_STATIC) {
        SetBkColor(hdc, kFace);
        return g_obj.face;
    }
    if (type == CTLCOLOR_EDIT || type == CTLCOLOR_SCROLLBAR) {
        SetBkColor(hdc, RGB(255, 255, 255));
        return g_obj.white;
    }
    return {};
}

} // namespace

} // namespace k3500t

using namespace k3500t;

// Unpacks the 16-bit message layout, where the notification code and the scroll bar's handle sit
// in the high word of lParam. The casts to short keep coordinates left of or above the window
// negative. FALSE leaves a message to the default handling.
extern "C" BOOL OPEN_UIDLGPROC(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
    switch (message) {
    case WM_INITDIALOG: return OnInit(dlg);
    case WM_DESTROY: OnDestroy(dlg); return FALSE;
    case WM_COMMAND: return OnCommand(dlg, wParam, HIWORD(lParam));
    case WM_HSCROLL: OnScroll(dlg, HWND(HIWORD(lParam)), wParam, short(LOWORD(lParam))); return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: MouseClickFunction(dlg, message, pt); return TRUE;
    case WM_MOUSEMOVE: MouseMoveFunction(dlg, pt); return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_F1)
            ClipCursor(nullptr);
        return FALSE;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of a system command itself, hence the mask. The second
        // test is for an id that has some of those bits set, which the masked value could not
        // equal.
        if ((wParam & 0xFFF0) == IDC_HELP || wParam == IDC_HELP) {
            WinHelp(dlg, "K3500T.HLP", HELP_FORCEFILE, 0);
            return TRUE;
        }
        return FALSE;
    case WM_PAINT: PaintDialog(dlg); return TRUE;
    // For this message the dialog procedure returns the brush itself in place of a yes or no.
    case WM_CTLCOLOR: return BOOL(OnControlColor(HDC(WORD(wParam)), HIWORD(lParam)).value());
    default: return FALSE;
    }
}
