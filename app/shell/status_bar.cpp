// The status bar: one line of text at the left (command help, messages of the tools), a percentage and a
// growing inverted bar while a long operation runs, and at the right the cursor-position field and the Image
// Info button. A progress step draws only the percentage and the newly covered slice of the bar.
#include "status_bar.h"

#include "commands.h"
#include "program.h"

#include "neighbours.h"

#include <windows.h>

#include <algorithm>

namespace {

// The layout inside the bar: the text and the percentage start kTextLeft in; the percentage field is "100%"
// and kPercentMargin wider; the cursor-position field is kFieldButtons buttons wide, left of the Info button;
// the progress bar keeps kBarGap from the percentage field and from the text end, kBarTop from the top and
// kBarBottom from the bottom; repainted text lies kFrameInset inside the bevelled frame.
constexpr int kTextLeft = 8, kPercentMargin = 14, kFieldButtons = 4;
constexpr int kBarGap = 2, kBarTop = 3, kBarBottom = 2;
constexpr int kFrameInset = 3;

// The state of the single status bar, shared by the message handlers below and by CURPOSWNDPROC.
// The initial position 2 lies above range 1, so the bar starts without a progress display.
struct StatusBar {
    char text[128] = "Ready";
    char reference[128] = "";
    char extra[128] = "";
    WORD range = 1;
    WORD position = 2; // the display is on while position <= range
    // Text height and percentage field width are measured once from "100%" in OnCreate; xTextRight
    // follows from each OnSize.
    int cyText = 0;
    int cxPercent = 0;
    int xTextRight = 0;
    // The part of the client area that is inverted now. OnPaint sets it afresh and OnProgress
    // extends its right edge, so it must match the screen for the next slice to join on.
    RECT bar{};
    HWND tools, palette, info, curpos;
} sb;

// Keeps the last position as text, because the message that brings it only invalidates the field
// and WM_PAINT draws it later.
struct CursorField {
    char text[32] = "";
} cp;

int ButtonWidth()
{
    return GetSystemMetrics(SM_CXHTHUMB) * 3 / 2;
}

bool ProgressOn()
{
    return sb.position <= sb.range;
}

// Right end of the bar for the current position.
int BarEnd(const RECT& client)
{
    // With client.left 0, cxPercent 46 and xTextRight 450, the bar has 450 - 46 - 4 = 400 pixels.
    // Position 50 of 200 covers 100 of them and ends at 46 + 2 + 100 = 148; position 200 ends at
    // 448, one gap short of the text end. MulDiv keeps the product in 32 bits or more, and the max
    // avoids a division by zero.
    return client.left + sb.cxPercent + kBarGap +
           MulDiv(sb.xTextRight - sb.cxPercent - client.left - 2 * kBarGap, sb.position, std::max<int>(sb.range, 1));
}

// LineTo leaves out the end point, which is why some callers pass a coordinate one further.
void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveTo(dc, x0, y0);
    LineTo(dc, x1, y1);
}

void DrawPercent(HDC dc, const RECT& client)
{
    char percent[16];
    // The product is formed as a long: 700 * 100 = 70000 would not fit a 16-bit int. Position 1 of
    // 3 gives 33, rounded down.
    const long value = sb.range ? static_cast<long>(sb.position) * 100 / sb.range : 0;
    wsprintf(percent, "%-3d%%", static_cast<int>(value));
    // Opaque text paints its own background, so a new figure replaces the old one without erasing
    // the field first.
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    TextOut(dc, client.left + kTextLeft, (client.bottom - sb.cyText) / 2, percent, lstrlen(percent));
}

// The client area cut off at the cursor-position field. Before the first OnSize xTextRight is 0
// and the area is empty.
RECT TextArea(HWND hwnd)
{
    RECT r;
    GetClientRect(hwnd, &r);
    r.right = std::min<int>(r.right, sb.xTextRight);
    return r;
}

LRESULT OnCreate(HWND hwnd)
{
    hwndStatus = hwnd;
    SetWindowText(hwnd, sb.text);
    const HDC dc = GetDC(hwnd);
    SIZE size{};
    GetTextExtentPoint(dc, "100%", 4, &size);
    ReleaseDC(hwnd, dc);
    sb.cyText = size.cy;
    sb.cxPercent = size.cx + kPercentMargin;
    // The Palette and Tools buttons are created without WS_VISIBLE and OnSize does not move them;
    // OnButton still acts on their ids when WM_COMMAND is sent to the bar.
    constexpr DWORD kHidden = WS_CHILD | WS_DISABLED | BS_PUSHBUTTON;
    sb.palette = CreateWindow("BUTTON", "P", kHidden, 0, 0, 1, 1, hwnd, HMENU(IDC_STB_PALETTE), hInstance, nullptr);
    sb.tools = CreateWindow("BUTTON", "T", kHidden, 0, 0, 1, 1, hwnd, HMENU(IDC_STB_TOOLS), hInstance, nullptr);
    sb.info =
        CreateWindow("BUTTON", "I", kHidden | WS_VISIBLE, 0, 0, 1, 1, hwnd, HMENU(IDC_STB_INFO), hInstance, nullptr);
    sb.curpos =
        CreateWindow(CURPOS_CLASS, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DISABLED, 0,
                     0, 1, 1, hwnd, HMENU(IDC_STB_CURPOS), hInstance, nullptr);
    return 0;
}

LRESULT OnSize(HWND hwnd, WPARAM kind, int cx, int cy)
{
    // A minimised bar keeps its last layout.
    if (kind != SIZE_RESTORED && kind != SIZE_MAXIMIZED)
        return 0;
    const int w = ButtonWidth();
    MoveWindow(sb.info, cx - w, 0, w, cy, TRUE);
    // With buttons 24 wide and cx 600, Info starts at 576, the field at 600 - 5 * 24 = 480, and
    // the text area ends at 479.
    const int fieldLeft = cx - (kFieldButtons + 1) * w;
    MoveWindow(sb.curpos, fieldLeft, 0, kFieldButtons * w, cy, TRUE);
    sb.xTextRight = fieldLeft - 1;
    InvalidateRect(sb.info, nullptr, TRUE);
    InvalidateRect(sb.curpos, nullptr, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Draws everything from sb, so any change can be shown by invalidating. The text comes before the
// bar, because the inversion has to flip the letters it covers as well.
LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps{};
    const HDC dc = BeginPaint(hwnd, &ps);
    const RECT r = TextArea(hwnd);
    const bool on = ProgressOn();
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Line(dc, r.left, r.top, sb.xTextRight + 1, r.top);
    if (on)
        Line(dc, sb.cxPercent - 1, r.top, sb.cxPercent - 1, r.bottom);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveTo(dc, sb.xTextRight - 2, r.top + 2);
    LineTo(dc, r.left, r.top + 2);
    LineTo(dc, r.left, r.bottom + 1);
    if (on)
        Line(dc, sb.cxPercent, r.top, sb.cxPercent, r.bottom);
    // The device context must get its own pen back before EndPaint; the stock pens need no
    // deletion.
    SelectObject(dc, oldPen);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // While progress is on, the text moves right by the percentage field: with cxPercent 46 it
    // starts at 54 instead of 8.
    const int x = r.left + kTextLeft + (on ? sb.cxPercent : 0);
    const int y = (r.bottom - r.top - sb.cyText) / 2;
    TextOut(dc, x, y, sb.text, lstrlen(sb.text));
    if (sb.extra[0]) {
        SIZE main{};
        GetTextExtentPoint(dc, sb.text, lstrlen(sb.text), &main);
        TextOut(dc, x + main.cx, y, sb.extra, lstrlen(sb.extra));
    }
    if (on) {
        DrawPercent(dc, r);
        // Computed from the current position rather than from the old rectangle, so a resize or a
        // new range gives the right length. InvertRect touches only the area being repainted,
        // which BeginPaint has just erased, so the rest of the bar is not inverted twice.
        sb.bar = {r.left + sb.cxPercent + kBarGap, r.top + kBarTop, BarEnd(r), r.bottom - kBarBottom};
        InvertRect(dc, &sb.bar);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// The main text is also the bar's window text, for whoever reads the bar.
void RepaintText(HWND hwnd)
{
    SetWindowText(hwnd, sb.text);
    RECT r = TextArea(hwnd);
    InflateRect(&r, -kFrameInset, -kFrameInset);
    InvalidateRect(hwnd, &r, TRUE);
    // Paints at once instead of waiting for the message loop, which may not run during a long
    // operation.
    UpdateWindow(hwnd);
}

void RepaintAll(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// Takes a string id in the low word of lParam for METER_TEXTID, otherwise a pointer to text. A
// null pointer leaves the text as it was. The extra text is kept in either case and follows the
// new main text.
LRESULT OnSetText(HWND hwnd, WPARAM kind, LPARAM lParam)
{
    if (kind == METER_TEXTID) {
        char text[128];
        if (LoadString(hInstance, LOWORD(lParam), text, sizeof text) > 0)
            lstrcpy(sb.text, text);
        else
            sb.text[0] = '\0'; // a command without a help text shows none rather than a stale one
    } else if (lParam) {
        lstrcpyn(sb.text, reinterpret_cast<LPCSTR>(lParam), sizeof sb.text);
    }
    RepaintText(hwnd);
    return 1;
}

// METER_RANGE starts or ends the display and METER_POS advances it. Position 201 in a range of 200
// also ends it, since the display is on only up to the range.
LRESULT OnProgress(HWND hwnd, WPARAM kind, LPARAM lParam)
{
    if (kind == METER_RANGE) {
        sb.position = LOWORD(lParam);
        sb.range = HIWORD(lParam);
        // A range of 0 switches the display off: 2 of 1 is the same off state that sb starts with.
        if (sb.range == 0) {
            sb.range = 1;
            sb.position = 2;
        }
        // The immediate repaint also sets sb.bar, from which the next METER_POS continues.
        RepaintAll(hwnd);
        return 1;
    }
    if (kind != METER_POS)
        return 0;
    sb.position = LOWORD(lParam);
    if (!ProgressOn()) {
        RepaintAll(hwnd);
        return 1;
    }
    const RECT r = TextArea(hwnd);
    const HDC dc = GetDC(hwnd);
    DrawPercent(dc, r);
    RECT slice = sb.bar;
    // Only the new part is inverted, as inverting a pixel twice would restore it. If the bar ended
    // at 148 and now reaches 198, the slice is 148 to 198. A position that moves back draws no
    // slice and leaves the bar as it is.
    slice.left = sb.bar.right;
    slice.right = BarEnd(r);
    if (slice.right > slice.left) {
        InvertRect(dc, &slice);
        sb.bar.right = slice.right;
    }
    ReleaseDC(hwnd, dc);
    return 1;
}

LRESULT OnEscHint(HWND hwnd)
{
    char hint[64];
    // The hint is appended only if it fits whole: the strict comparison leaves room for the
    // terminating zero, so 127 characters in all are the most. Otherwise the text stays without
    // it.
    if (LoadString(hInstance, IDS_ESCHINT, hint, sizeof hint) > 0 &&
        lstrlen(sb.text) + lstrlen(hint) < static_cast<int>(sizeof sb.text))
        lstrcat(sb.text, hint);
    SetWindowText(hwnd, sb.text);
    RepaintAll(hwnd);
    return 1;
}

// Swaps the text behind the main text without a repaint: the old one is drawn over in the
// background colour, then the new one in the text colour. Both use the same x, taken from the
// width of the main text.
LRESULT OnExtraText(HWND hwnd, WPARAM kind, LPARAM lParam)
{
    const LPCSTR text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
    char formatted[sizeof sb.extra];
    formatted[0] = ' ';
    // The leading blank separates the extra text from the main text. The buffer is as large as
    // sb.extra and sb.reference, so the copies below always fit; up to 126 characters of the
    // caller's text remain.
    lstrcpyn(formatted + 1, text, sizeof formatted - 1);
    if (kind == STB_EXTRA_REFERENCE) {
        lstrcpy(sb.reference, formatted);
        return 0;
    }
    const HDC dc = GetDC(hwnd);
    const RECT r = TextArea(hwnd);
    SetBkMode(dc, TRANSPARENT);
    SIZE main{}, reference{};
    GetTextExtentPoint(dc, sb.text, lstrlen(sb.text), &main);
    // Only the height of the reference text is used, to centre the line; a blank stands in when
    // none was set.
    GetTextExtentPoint(dc, sb.reference[0] ? sb.reference : " ", lstrlen(sb.reference[0] ? sb.reference : " "),
                       &reference);
    const int x = r.left + kTextLeft + (ProgressOn() ? sb.cxPercent : 0) + main.cx;
    const int y = (r.bottom - r.top - reference.cy) / 2;
    SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
    TextOut(dc, x, y, sb.extra, lstrlen(sb.extra));
    if (kind == STB_EXTRA_CLEAR) {
        sb.extra[0] = '\0';
    } else {
        lstrcpy(sb.extra, formatted);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        TextOut(dc, x, y, sb.extra, lstrlen(sb.extra));
    }
    ReleaseDC(hwnd, dc);
    return 0;
}

LRESULT OnButton(WORD id, LPARAM lParam)
{
    // The high word carries the notification code or a menu or accelerator mark, depending on the
    // sender; only 0, a button click, is acted on.
    if (HIWORD(lParam) != 0)
        return 0;
    switch (id) {
    case IDC_STB_TOOLS:
        // The button goes grey while its window is asked to appear; STB_ENABLETOOLS with wParam 0
        // enables it again.
        EnableWindow(sb.tools, FALSE);
        if (hwndToolsBox)
            SendMessage(hwndToolsBox, STB_ENABLETOOLS, 1, 0);
        break;
    case IDC_STB_PALETTE:
        if (!hwndActiveDoc)
            break;
        EnableWindow(sb.palette, FALSE);
        if (hwndPalette)
            SendMessage(hwndPalette, STB_ENABLEPALETTE, 1, 0);
        break;
    case IDC_STB_INFO:
        if (!hwndActiveDoc)
            break;
        // Disabled for the duration of the call, so that a second click cannot start it again from
        // within.
        EnableWindow(sb.info, FALSE);
        ShowImageInfo(hwndActiveDoc);
        EnableWindow(sb.info, TRUE);
        break;
    default: break;
    }
    return 0;
}

} // namespace

extern "C" LRESULT STATUSBARWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_SIZE: return OnSize(hwnd, wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_PAINT: return OnPaint(hwnd);
    // The bar passes positions on to the field, so senders need only know the bar's handle.
    case STB_CURSORPOS: return SendMessage(sb.curpos, message, wParam, lParam);
    case STB_SETTEXT: return OnSetText(hwnd, wParam, lParam);
    case STB_PROGRESS: return OnProgress(hwnd, wParam, lParam);
    case STB_ESCHINT: return OnEscHint(hwnd);
    case STB_EXTRATEXT: return OnExtraText(hwnd, wParam, lParam);
    case STB_ENABLETOOLS:
        // Unlike the two messages below, a wParam other than 0 does nothing here.
        if (wParam == 0)
            EnableWindow(sb.tools, TRUE);
        return 0;
    case STB_ENABLEPALETTE: EnableWindow(sb.palette, wParam == 0); return 0;
    case STB_ENABLEINFO: EnableWindow(sb.info, wParam == 0); return 0;
    case WM_COMMAND: return OnButton(wParam, lParam);
    case WM_DESTROY:
        // The shared handle is cleared only if it still names this window; ShowStatusText and
        // EscapePressed test it before use.
        if (hwndStatus == hwnd)
            hwndStatus = {};
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

extern "C" LRESULT CURPOSWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // Runs inside the CreateWindow call of OnCreate, so both store the same handle.
    case WM_CREATE: sb.curpos = hwnd; return 0;
    case STB_CURSORPOS: {
        // The casts keep the sign: a low word of 12 and a high word of 0xFFFF show as (12,-1). The
        // longest result, (-32768,-32768), fits the buffer easily.
        wsprintf(cp.text, "%c%d%c%d%c", '(', static_cast<short>(LOWORD(lParam)), ',',
                 static_cast<short>(HIWORD(lParam)), ')');
        SetWindowText(hwnd, cp.text);
        RECT r;
        GetClientRect(hwnd, &r);
        InflateRect(&r, -kFrameInset, -kFrameInset);
        // Left to the next WM_PAINT, so several quick mouse moves can end in one drawing of the
        // last position.
        InvalidateRect(hwnd, &r, TRUE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        Line(dc, r.left, r.top, r.right, r.top);
        Line(dc, r.left, r.top, r.left, r.bottom);
        SelectObject(dc, GetStockObject(WHITE_PEN));
        Line(dc, r.right - 2, r.top + 2, r.left, r.top + 2);
        Line(dc, r.left + 2, r.top + 2, r.left + 2, r.bottom + 1);
        SelectObject(dc, oldPen);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawText(dc, cp.text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void ShowStatusText(WORD id)
{
    if (hwndStatus)
        SendMessage(hwndStatus, STB_SETTEXT, METER_TEXTID, id);
}

bool EscapePressed()
{
    if (!hwndStatus)
        return false;
    MSG msg;
    bool escape = false;
    // Runs until no key-down is left instead of stopping at the first Escape, so no old key press
    // is seen by the next call. Other keys are removed and dropped; messages for other windows
    // stay queued.
    while (PeekMessage(&msg, hwndStatus, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE))
        escape = escape || msg.wParam == VK_ESCAPE;
    // Later key presses reach this queue filter only while the bar has the focus, so it is taken
    // again on each call.
    SetFocus(hwndStatus);
    return escape;
}
