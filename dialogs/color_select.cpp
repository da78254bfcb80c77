// Color Selection: edits the foreground, the background or a palette entry in an R-G-B or H-S-V model, with a
// two-dimensional field of the two components that are not selected, a strip of the selected one, and (after
// "O&ption>>") the foreground, background and palette to edit in turn. Nothing reaches the caller until OK.
#include "color_select.h"
#include "library.h"
#include "tool_fields.h"

#include "qivmisc.h"

#include <algorithm>
#include <cstring>

namespace dlg {

// Runs the dialog from COLORSELECTFUNC, which fills g_cs from the caller's values, opens the
// dialog and copies changes back after OK. COLORSELECTPROC hands messages to the handlers; those
// for edits, arrows, strip and field change comp through SetComponent, which derives newColour,
// and then redraw what depends on it. Arrows, strip and field set comp before they rewrite an edit
// box, so the EN_CHANGE that follows finds nothing new. StoreInto moves newColour into the working
// palette, fg or bg when another entry is picked or on OK.
ColorState g_cs;

// The entry is kForeground, kBackground or a palette index. An index is not checked here, so
// callers must keep it below count.
Triple ColourOf(int entry)
{
    if (entry == kForeground)
        return g_cs.fg;
    if (entry == kBackground)
        return g_cs.bg;
    return FromQuad(g_cs.palette[static_cast<std::size_t>(entry)]);
}

int Maximum(int c)
{
    return ComponentMaximum(g_cs.model, c);
}

// In R-G-B the components are the colour itself, so both directions are plain copies. In H-S-V
// each trip truncates, and a gray comes back with hue 0.
Triple ComponentsOf(const Triple& rgb)
{
    return g_cs.model == 0 ? rgb : RgbToHsv(rgb);
}
Triple RgbOf(const Triple& comp)
{
    return g_cs.model == 0 ? comp : HsvToRgb(comp);
}

// The pair names the horizontal and then the vertical component: with R selected in R-G-B, {2, 1}
// puts blue across and green up. In H-S-V the vertical one is S or V, so its maximum is 100, which
// the coarse patches of DrawFieldRows rely on.
Axes AxesOf(int selected)
{
    if (g_cs.model == 0) {
        constexpr Axes kRgb[3] = {{2, 1}, {0, 2}, {1, 0}};
        return kRgb[selected];
    }
    constexpr Axes kHsv[3] = {{1, 2}, {0, 2}, {0, 1}};
    return kHsv[selected];
}

RECT Inner(HWND dialog, WORD id)
{
    RECT r = ChildRect(dialog, id);
    InflateRect(&r, -1, -1);
    return r;
}

} // namespace dlg

using namespace dlg;

namespace {

constexpr UINT kRedrawTimer = 1;
constexpr UINT kRedrawDelay = 400;

// RGBQUAD starts with blue, so the order is reversed. The reserved byte becomes 0 in the working
// palette.
RGBQUAD ToQuad(const Triple& c)
{
    return {static_cast<BYTE>(c[2]), static_cast<BYTE>(c[1]), static_cast<BYTE>(c[0]), 0};
}

// Reads the copies taken before the dialog opened, so an entry's old colour stays the same however
// often it is edited.
Triple StartColourOf(int entry)
{
    if (entry == kForeground)
        return g_cs.fgStart;
    if (entry == kBackground)
        return g_cs.bgStart;
    return FromQuad(g_cs.callerPalette[static_cast<std::size_t>(entry)]);
}
void StoreInto(int entry, const Triple& c)
{
    if (entry == kForeground)
        g_cs.fg = c;
    else if (entry == kBackground)
        g_cs.bg = c;
    else
        g_cs.palette[static_cast<std::size_t>(entry)] = ToQuad(c);
}

// ---- Updates -------------------------------------------------------------------------------------------------------

void DiscardClicks(HWND dialog)
{
    // Removes button messages that queued up while the field was painted; they would otherwise be
    // handled one after another.
    MSG msg{};
    while (PeekMessage(&msg, dialog, WM_LBUTTONDOWN, WM_LBUTTONUP, PM_REMOVE)) {
    }
}

// Each rewrite sends EN_CHANGE to OnEdit, which returns early when the box equals comp. So comp
// must be up to date before this runs.
void ShowComponents(HWND dialog)
{
    for (int c = 0; c < 3; ++c)
        SetDlgItemInt(dialog, IDC_CS_EDIT0 + IDC_CS_STEP * c, static_cast<UINT>(g_cs.comp[static_cast<std::size_t>(c)]),
                      TRUE);
}

void Labels(HWND dialog)
{
    // The three label ids of a model are consecutive: H-S-V starts at 603, so component 2 loads
    // 605.
    const WORD first = g_cs.model == 0 ? IDS_CS_RGBLABEL0 : IDS_CS_HSVLABEL0;
    for (int c = 0; c < 3; ++c)
        SetDlgItemText(dialog, IDC_CS_COMPONENT0 + c, LoadText(static_cast<WORD>(first + c)).c_str());
    CheckRadioButton(dialog, IDC_CS_COMPONENT0, IDC_CS_COMPONENT0 + 2, IDC_CS_COMPONENT0 + g_cs.selected);
}

// Forgets both markers before asking for a full repaint, because the saved pixels and the track
// position belong to the picture about to be replaced.
void RedrawAll(HWND dialog)
{
    g_cs.trackY = -1;
    g_cs.marker.shown = false;
    InvalidateRect(dialog, nullptr, FALSE);
}

void RedrawNew(HWND dialog)
{
    const HDC dc = GetDC(dialog);
    PaintNewOld(dialog, dc);
    ReleaseDC(dialog, dc);
}

// For a change of the selected component: the field's colours depend on it, so the whole field is
// repainted and the track marker moves too.
void RedrawFieldAndTrack(HWND dialog)
{
    const HDC dc = GetDC(dialog);
    PaintField(dialog, dc);
    MoveTrackMarker(dialog, dc);
    ReleaseDC(dialog, dc);
    DiscardClicks(dialog);
}

void MoveFieldMarker(HWND dialog)
{
    const HDC dc = GetDC(dialog);
    // The old ring must go first. DrawMarker saves the pixels under the new ring and would
    // otherwise save parts of the old one where they overlap.
    RemoveMarker(dialog, dc);
    DrawMarker(dialog, dc);
    ReleaseDC(dialog, dc);
}

// comp leads and newColour follows. Reading comp back from newColour would lose the hue of grays
// and black: H 200 with V 0 is 0, 0, 0, which RgbToHsv reads as H 0. Only the new and old patches
// are redrawn here; the field and the markers are left to the caller.
void SetComponent(HWND dialog, int c, int value)
{
    g_cs.comp[static_cast<std::size_t>(c)] = std::clamp(value, 0, Maximum(c));
    g_cs.newColour = RgbOf(g_cs.comp);
    RedrawNew(dialog);
}

// Makes an entry the edited one: its colour at the start is the old colour, its working colour the new one.
void EditEntry(HWND dialog, int entry)
{
    // The entry being left gets its colour before edited changes; in the other order the colour
    // would land in the new entry.
    StoreInto(g_cs.edited, g_cs.newColour);
    g_cs.edited = entry;
    g_cs.oldColour = StartColourOf(entry);
    g_cs.newColour = ColourOf(entry);
    g_cs.comp = ComponentsOf(g_cs.newColour);
    ShowComponents(dialog);
    RedrawAll(dialog);
}

// Runs on EN_CHANGE from the user and from SetDlgItemInt alike. A number out of range is rewritten
// first and taken on the second pass: 300 in the R box becomes 255, and the EN_CHANGE of that
// rewrite sets the component.
void OnEdit(HWND dialog, int c)
{
    const WORD id = static_cast<WORD>(IDC_CS_EDIT0 + IDC_CS_STEP * c);
    const std::string text = ItemText(dialog, id);
    long value = 0;
    // An empty box counts as 0 but is not rewritten, so the user can clear it and type a new
    // number.
    const bool number = text.empty() || ParseInteger(text.c_str(), &value);
    const long limited = std::clamp(value, 0L, static_cast<long>(Maximum(c)));
    if (!number || (!text.empty() && limited != value)) {
        SetDlgItemInt(dialog, id, static_cast<UINT>(limited), TRUE);
        return; // the rewrite comes back through here
    }
    if (limited == g_cs.comp[static_cast<std::size_t>(c)])
        return;
    SetComponent(dialog, c, static_cast<int>(limited));
    if (g_cs.fromArrows)
        return;
    // The selected component recolours the whole field; either of the others only moves the ring
    // within it.
    if (c == g_cs.selected)
        RedrawFieldAndTrack(dialog);
    else
        MoveFieldMarker(dialog);
}

// Up codes raise the value and down codes lower it, within the limits: 250 with a page step of 10
// stops at 255 in R-G-B. The number and the new patch change at once, while the field and markers
// wait for the timer.
void OnArrows(HWND dialog, int c, WPARAM code)
{
    int step = 0;
    switch (code) {
    case SB_LINEUP: step = 1; break;
    case SB_LINEDOWN: step = -1; break;
    case SB_PAGEUP: step = 10; break;
    case SB_PAGEDOWN: step = -10; break;
    case SB_TOP: step = 1; break;
    case SB_BOTTOM: step = -1; break;
    default: return;
    }
    const int value = std::clamp(g_cs.comp[static_cast<std::size_t>(c)] + step, 0, Maximum(c));
    g_cs.fromArrows = true;
    SetComponent(dialog, c, value);
    SetDlgItemInt(dialog, static_cast<WORD>(IDC_CS_EDIT0 + IDC_CS_STEP * c), static_cast<UINT>(value), TRUE);
    g_cs.fromArrows = false;
    g_cs.pendingComponent = c;
    // Setting a timer again under the same id restarts its 400 milliseconds, so a held arrow puts
    // off the redraw until the steps pause.
    SetTimer(dialog, kRedrawTimer, kRedrawDelay, nullptr);
}

void OnRedrawTimer(HWND dialog)
{
    // A timer repeats until it is killed, and one redraw per pause is enough.
    KillTimer(dialog, kRedrawTimer);
    if (g_cs.pendingComponent == g_cs.selected)
        RedrawFieldAndTrack(dialog);
    else if (g_cs.pendingComponent >= 0)
        MoveFieldMarker(dialog);
    g_cs.pendingComponent = -1;
}

void OnModel(HWND dialog)
{
    const LRESULT sel = SendDlgItemMessage(dialog, IDC_CS_MODEL, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is chosen. Picking the current model again must not
    // convert, as that would round the components anew.
    if (sel < 0 || sel > 1 || sel == g_cs.model)
        return;
    g_cs.model = static_cast<int>(sel);
    // The colour stays and only its components change: 255, 0, 0 becomes 0, 100, 100. The model is
    // set first because ComponentsOf and the limits in OnEdit read it.
    g_cs.comp = ComponentsOf(g_cs.newColour);
    Labels(dialog);
    ShowComponents(dialog);
    RedrawAll(dialog);
}

void OnOption(HWND dialog)
{
    constexpr int kOptionPanelHeight = 56; // dialog units that Option adds below the dialog
    RECT grow{0, 0, 0, kOptionPanelHeight};
    MapDialogRect(dialog, &grow);
    GrowWindow(dialog, grow.bottom);
    // Focus moves before the Option button is disabled, because Windows leaves the focus on a
    // disabled control and the keyboard would then go nowhere.
    SetFocus(GetDlgItem(dialog, IDC_CS_EDIT0));
    EnableWindow(GetDlgItem(dialog, IDC_CS_RESTORE), TRUE);
    EnableWindow(GetDlgItem(dialog, IDC_CS_OPTION), FALSE);
    // Set before the repaint: while it is false PaintOptionPanel draws nothing and OnButtonDown
    // ignores the patches.
    g_cs.optionOpen = true;
    RedrawAll(dialog);
}

void OnRestore(HWND dialog)
{
    g_cs.palette = g_cs.callerPalette;
    g_cs.fg = g_cs.fgStart;
    g_cs.bg = g_cs.bgStart;
    const HDC dc = GetDC(dialog);
    PaintOptionPanel(dialog, dc);
    ReleaseDC(dialog, dc);
}

// Turns a height on the strip into the selected component's value, with the maximum at the top, or
// 0 at the top for hue. The two ways differ only in truncation: 25 pixels down a strip 100 high
// gives 255 - 63 = 192 from the top and 75 * 255 / 100 = 191 from the bottom. A y beyond either
// end is clamped to it, and the minimum height of 1 prevents a division by zero.
void SetFromStrip(HWND dialog, int y, bool fromTop)
{
    const RECT strip = Inner(dialog, IDC_CS_STRIP);
    const int height = std::max(1, static_cast<int>(strip.bottom - strip.top));
    const int fromBottom = std::clamp(static_cast<int>(strip.bottom) - y, 0, height);
    const int down = std::clamp(y - static_cast<int>(strip.top), 0, height);
    int value = 0;
    const bool hue = g_cs.model == 1 && g_cs.selected == 0;
    const int max = Maximum(g_cs.selected);
    if (fromTop)
        value = hue ? down * 359 / height : max - down * max / height;
    else
        value = hue ? 359 - fromBottom * 359 / height : fromBottom * max / height;
    SetComponent(dialog, g_cs.selected, value);
    SetDlgItemInt(dialog, static_cast<WORD>(IDC_CS_EDIT0 + IDC_CS_STEP * g_cs.selected), static_cast<UINT>(value),
                  TRUE);
}

void OnButtonDown(HWND dialog, LPARAM lParam)
{
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    const RECT field = Inner(dialog, IDC_CS_FIELD);
    const RECT strip = Inner(dialog, IDC_CS_STRIP);
    const RECT track = ChildRect(dialog, IDC_CS_TRACK);
    if (PtInRect(&field, p)) {
        const Axes a = AxesOf(g_cs.selected);
        const int w = std::max(1, static_cast<int>(field.right - field.left));
        const int h = std::max(1, static_cast<int>(field.bottom - field.top));
        // While this is set OnEdit does no redraw, so the ring moves once, after both axes have
        // their values.
        g_cs.fromArrows = true;
        // Values grow to the right and upwards: a click 100 pixels into a field 200 wide gives 100
        // * 255 / 200 = 127.
        SetComponent(dialog, a.x, (p.x - field.left) * Maximum(a.x) / w);
        SetComponent(dialog, a.y, (field.bottom - p.y) * Maximum(a.y) / h);
        ShowComponents(dialog);
        g_cs.fromArrows = false;
        MoveFieldMarker(dialog);
        DiscardClicks(dialog);
        return;
    }
    if (PtInRect(&strip, p)) {
        g_cs.fromArrows = true;
        SetFromStrip(dialog, p.y, false);
        g_cs.fromArrows = false;
        RedrawFieldAndTrack(dialog);
        return;
    }
    // The track marker is grabbed within 8 lines of its point, in the 22 columns right of the strip.
    constexpr int kGrabWidth = 22, kGrabReach = 8;
    const RECT zone{strip.right + 1, track.top, strip.right + 1 + kGrabWidth, track.bottom};
    // Only a press close to the marker starts a drag. The capture then keeps moves and the release
    // coming to the dialog wherever the pointer is.
    if (PtInRect(&zone, p) && std::abs(p.y - TrackY(dialog)) <= kGrabReach) {
        g_cs.dragging = true;
        SetCapture(dialog);
        // ClipCursor takes screen coordinates, so both corners of the rectangle are converted as
        // points.
        RECT screen = zone;
        ClientToScreen(dialog, reinterpret_cast<POINT*>(&screen.left));
        ClientToScreen(dialog, reinterpret_cast<POINT*>(&screen.right));
        ClipCursor(&screen);
        return;
    }
    const RECT old = ChildRect(dialog, IDC_CS_OLD);
    // A click on the old colour takes back the edits to the current entry.
    if (PtInRect(&old, p) && g_cs.oldColour != g_cs.newColour) {
        g_cs.newColour = g_cs.oldColour;
        g_cs.comp = ComponentsOf(g_cs.newColour);
        ShowComponents(dialog);
        RedrawAll(dialog);
        return;
    }
    if (!g_cs.optionOpen)
        return;
    const RECT fore = ChildRect(dialog, IDC_CS_FOREGROUND);
    const RECT back = ChildRect(dialog, IDC_CS_BACKGROUND);
    if (PtInRect(&fore, p) && g_cs.edited != g_cs.fgEntry) {
        EditEntry(dialog, g_cs.fgEntry);
        return;
    }
    // Where the two patches overlap the foreground wins, matching PaintOptionPanel, which draws it
    // last.
    if (PtInRect(&back, p) && !PtInRect(&fore, p) && g_cs.edited != g_cs.bgEntry) {
        EditEntry(dialog, g_cs.bgEntry);
        return;
    }
    for (int i = 0; i < g_cs.count; ++i) {
        const RECT cell = GridCell(dialog, i);
        if (PtInRect(&cell, p) && i != g_cs.edited) {
            EditEntry(dialog, i);
            return;
        }
    }
}

void OnDrag(HWND dialog, LPARAM lParam)
{
    if (!g_cs.dragging)
        return;
    g_cs.fromArrows = true;
    // The y half is read as signed, since a captured pointer can be above the client area;
    // SetFromStrip clamps it.
    SetFromStrip(dialog, static_cast<short>(HIWORD(lParam)), true);
    g_cs.fromArrows = false;
    // During a drag the marker, the number and the new patch follow the pointer; the field is
    // repainted once, in OnButtonUp.
    const HDC dc = GetDC(dialog);
    MoveTrackMarker(dialog, dc);
    ReleaseDC(dialog, dc);
}

void OnButtonUp(HWND dialog)
{
    if (!g_cs.dragging)
        return;
    g_cs.dragging = false;
    ClipCursor(nullptr);
    ReleaseCapture();
    RedrawFieldAndTrack(dialog);
}

void OnPaint(HWND dialog)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(dialog, &ps);
    PaintField(dialog, dc);
    PaintStrip(dialog, dc);
    g_cs.trackY = -1;
    MoveTrackMarker(dialog, dc);
    PaintNewOld(dialog, dc);
    PaintOptionPanel(dialog, dc);
    EndPaint(dialog, &ps);
}

void OnInit(HWND dialog)
{
    QIV_MISC_CENTERDIALOG(dialog);
    // The order matters: OnModel takes the list index as the model number, 0 for R-G-B and 1 for
    // H-S-V.
    for (const char* name : {"R-G-B", "H-S-V"})
        SendDlgItemMessage(dialog, IDC_CS_MODEL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendDlgItemMessage(dialog, IDC_CS_MODEL, CB_SETCURSEL, 0, 0);
    for (int c = 0; c < 3; ++c) {
        const HWND arrows = GetDlgItem(dialog, IDC_CS_SCROLL0 + IDC_CS_STEP * c);
        // The arrows only step: their thumb sits in the middle of a range it never leaves.
        constexpr int kArrowRange = 9999, kArrowMiddle = 5000;
        SetScrollRange(arrows, SB_CTL, 0, kArrowRange, FALSE);
        SetScrollPos(arrows, SB_CTL, kArrowMiddle, FALSE);
    }
    Labels(dialog);
    ShowComponents(dialog);
    EnableWindow(GetDlgItem(dialog, IDC_CS_RESTORE), FALSE);
    // With a single entry the option panel cannot be opened, which also keeps its patches out of
    // reach.
    if (g_cs.count == 1) {
        ShowWindow(GetDlgItem(dialog, IDC_CS_RESTORE), SW_HIDE);
        ShowWindow(GetDlgItem(dialog, IDC_CS_OPTION), SW_HIDE);
    }
}

BOOL OnCommand(HWND dialog, WPARAM id, LPARAM lParam)
{
    const WORD code = HIWORD(lParam);
    // The radio ids are consecutive, so the difference is the component number. comp stays as it
    // is; only the axes and the strip switch.
    if (id >= IDC_CS_COMPONENT0 && id <= IDC_CS_COMPONENT0 + 2) {
        g_cs.selected = static_cast<int>(id - IDC_CS_COMPONENT0);
        CheckRadioButton(dialog, IDC_CS_COMPONENT0, IDC_CS_COMPONENT0 + 2, static_cast<int>(id));
        RedrawAll(dialog);
        return TRUE;
    }
    for (int c = 0; c < 3; ++c)
        if (id == static_cast<WPARAM>(IDC_CS_EDIT0 + IDC_CS_STEP * c)) {
            if (code == EN_CHANGE)
                OnEdit(dialog, c);
            return TRUE;
        }
    switch (id) {
    case IDOK:
        // The current entry's colour is still only in newColour, as EditEntry stores it just when
        // another entry is picked.
        StoreInto(g_cs.edited, g_cs.newColour);
        EndDialog(dialog, 1);
        return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case IDC_CS_MODEL:
        if (code == CBN_SELCHANGE)
            OnModel(dialog);
        return TRUE;
    case IDC_CS_OPTION: OnOption(dialog); return TRUE;
    case IDC_CS_RESTORE: OnRestore(dialog); return TRUE;
    default: return FALSE;
    }
}

} // namespace

extern "C" BOOL COLORSELECTPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: OnInit(hDlg); return TRUE;
    case WM_PAINT: OnPaint(hDlg); return TRUE;
    case WM_LBUTTONDOWN: OnButtonDown(hDlg, lParam); return TRUE;
    case WM_MOUSEMOVE: OnDrag(hDlg, lParam); return TRUE;
    case WM_LBUTTONUP: OnButtonUp(hDlg); return TRUE;
    case WM_TIMER:
        if (wParam == kRedrawTimer)
            OnRedrawTimer(hDlg);
        return TRUE;
    case WM_VSCROLL: {
        const HWND bar = HWND(static_cast<WORD>(HIWORD(lParam)));
        for (int c = 0; c < 3; ++c)
            if (bar == GetDlgItem(hDlg, IDC_CS_SCROLL0 + IDC_CS_STEP * c))
                OnArrows(hDlg, c, wParam);
        return TRUE;
    }
    case WM_COMMAND:
        if (OnCommand(hDlg, wParam, lParam))
            return TRUE;
        break;
    case WM_DESTROY:
        KillTimer(hDlg, kRedrawTimer);
        // The dialog can be closed in mid-drag. The clip rectangle applies to the whole desktop,
        // so the cursor would stay confined.
        if (g_cs.dragging) {
            ClipCursor(nullptr);
            ReleaseCapture();
        }
        break;
    default: break;
    }
    return QIV_MISC_MYDEFDLGPROC(hDlg, message, wParam, lParam);
}

// Edits copies and reports TRUE only if a colour really changed. The palette, if given, must hold
// count entries: 1 for imageBits 0, 16 for 4, otherwise 256. With 24 bits, foreground and
// background are pointers to B, G, R bytes, each of which may be null; otherwise their low words
// are palette indices and are not followed as pointers.
extern "C" BOOL COLORSELECTFUNC(HWND owner, WORD imageBits, WORD entry, LPARAM foreground, LPARAM background,
                                RGBQUAD* lpPalette)
{
    g_cs = ColorState{};
    g_cs.count = imageBits == 0 ? 1 : imageBits == 4 ? 16 : 256;
    if (lpPalette)
        std::memcpy(g_cs.palette.data(), lpPalette, static_cast<std::size_t>(g_cs.count) * sizeof(RGBQUAD));
    g_cs.callerPalette = g_cs.palette;
    g_cs.trueColour = imageBits == 24;
    auto* fgBytes = reinterpret_cast<BYTE*>(foreground);
    auto* bgBytes = reinterpret_cast<BYTE*>(background);
    if (g_cs.trueColour) {
        if (fgBytes)
            g_cs.fg = {fgBytes[2], fgBytes[1], fgBytes[0]};
        if (bgBytes)
            g_cs.bg = {bgBytes[2], bgBytes[1], bgBytes[0]};
    } else {
        // Indexed images: the foreground and background are palette entries.
        g_cs.fgEntry = LOWORD(foreground) % g_cs.count;
        // The remainder keeps the index inside the palette: 17 in a 16-entry image selects entry
        // 1.
        g_cs.bgEntry = LOWORD(background) % g_cs.count;
    }
    g_cs.fgStart = g_cs.fg;
    g_cs.bgStart = g_cs.bg;
    // In true colour fgEntry is still kForeground, so fg itself is edited. In an indexed image it
    // is a palette index, so editing the foreground changes that palette entry.
    if (entry == kForeground)
        g_cs.edited = g_cs.fgEntry;
    else if (entry == kBackground)
        g_cs.edited = g_cs.bgEntry;
    else
        g_cs.edited = entry < g_cs.count ? entry : 0;
    g_cs.oldColour = g_cs.newColour = ColourOf(g_cs.edited);
    // A fresh state starts in R-G-B, so the colour serves as its own components.
    g_cs.comp = g_cs.newColour;
    // Only IDOK ends the dialog with 1. A cancel or a dialog that could not be created leaves the
    // caller's memory untouched.
    if (DialogBox(g_instance, MAKEINTRESOURCE(IDD_COLORSELECT), owner, COLORSELECTPROC) != 1)
        return FALSE;
    bool changed = false;
    if (lpPalette)
        for (int i = 0; i < g_cs.count; ++i)
            if (FromQuad(lpPalette[i]) != FromQuad(g_cs.palette[static_cast<std::size_t>(i)])) {
                const RGBQUAD& q = g_cs.palette[static_cast<std::size_t>(i)];
                // Just the colour bytes are copied, so the caller's rgbReserved survives even
                // where ToQuad cleared it in the working copy.
                lpPalette[i].rgbRed = q.rgbRed;
                lpPalette[i].rgbGreen = q.rgbGreen;
                lpPalette[i].rgbBlue = q.rgbBlue;
                changed = true;
            }
    if (g_cs.trueColour) {
        const auto write = [&](BYTE* bytes, const Triple& c, const Triple& start) {
            if (!bytes || c == start)
                return;
            bytes[0] = static_cast<BYTE>(c[2]);
            bytes[1] = static_cast<BYTE>(c[1]);
            bytes[2] = static_cast<BYTE>(c[0]);
            changed = true;
        };
        write(fgBytes, g_cs.fg, g_cs.fgStart);
        write(bgBytes, g_cs.bg, g_cs.bgStart);
    }
    return changed ? TRUE : FALSE;
}
