// The tools box window: its pictures, presses and releases, the floating piece's buttons and their blinking,
// the colour swatches, the selection shape menu and the tool cursors.
#include "toolbox.h"

#include "floatsel.h"
#include "tool_commands.h"
#include "tools.h"

#include "commands.h"
#include "docwindow.h"
#include "frame.h"
#include "program.h"
#include "qivsel.h"
#include "status_bar.h"

#include <algorithm>
#include <utility>

namespace {

struct ToolsBox {
    HDC memory{};            // holds the normal picture
    HBITMAP normal{};        // IDB_TOOLBOX of the display driver
    HBITMAP pressed{};       // IDB_TOOLBOXDOWN
    HGDIOBJ oldBitmap{};     //
    HMENU menu{};            // the selection shape menu
    int blink = -1;          // -1 the lift button shows its normal picture, else which blink picture is up
    bool captured = false;   //
    bool pieceShown = false; // a piece floated at the last update of the floating-piece buttons
};
ToolsBox box;

struct Cursors {
    HCURSOR modes[kCombineModes]{}; // New, Add, Sub, And (Move Frame: main and second)
    HCURSOR current{};
    HCURSOR secondary{};
};
Cursors cursors;

// The pressed picture holds, below its buttons, the lift button's second blink picture and the disabled merge
// and delete buttons, each of its button's size.
constexpr POINT kLiftBlinkPicture{1, 244}, kDeleteDisabledPicture{19, 244}, kMergeDisabledPicture{37, 244};

// The sixteen tool buttons: two columns of 25 x 25 pixels from (1, 1), 27 pixels apart.
constexpr int kToolColumns = 2, kToolOrigin = 1, kToolButtonSize = 25, kToolPitch = 27;

// Cursor ids by selection shape: New, Add, Sub, And.
constexpr WORD kShapeCursors[kSelectionShapes][kCombineModes] = {
    {161, 162, 163, 164},                                        // Free Hand
    {157, 158, 159, 160},                                        // Polygon
    {145, 146, 147, 148},                                        // Square
    {141, 142, 143, 144},                                        // Rectangle
    {153, 154, 155, 156},                                        // Circle
    {149, 150, 151, 152},                                        // Ellipse
    {165, 166, 167, 168},                                        // Magic Wand
    {169, CURSOR_MOVEFRAME, CURSOR_MOVEFRAME, CURSOR_MOVEFRAME}, // Move Frame: main, second
};
// Cursor ids of the other tools, by tool index.
constexpr WORD kToolCursors[TOOL_COUNT] = {0,   CURSOR_HAND, 115, 114, 113, 116, 117, 118,
                                           106, 111,         128, 107, 108, 110, 129, 109};

bool HasSelection(HWND doc)
{
    RECT r{};
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    return sel && QIV_SEL_GETSELECTIONRECT(sel, &r);
}

bool Floats(HWND doc)
{
    return doc && GetWindowWord(doc, DOCWW_FLOAT) != 0;
}

// A hit turns into nothing where its button is disabled.
int EnabledHit(POINT p)
{
    const int hit = ToolsBoxHitTest(p);
    const HWND doc = hwndActiveDoc;
    switch (hit) {
    case TB_LIFT: return doc && HasSelection(doc) && !Floats(doc) ? hit : TB_NOTHING;
    case TB_FORESWATCH:
    case TB_BACKSWATCH: return doc ? hit : TB_NOTHING;
    case TB_MERGE:
    case TB_DELETE: return Floats(doc) ? hit : TB_NOTHING;
    default: return hit;
    }
}

// Copies a part of a picture (at the same place, or from another place of it) to the window.
void Blit(HWND hwnd, const RECT& at, bool pressed, POINT from)
{
    if (!box.memory)
        return;
    const HDC dc = GetDC(hwnd);
    if (pressed && box.pressed)
        SelectObject(box.memory, box.pressed);
    BitBlt(dc, at.left, at.top, at.right - at.left + 1, at.bottom - at.top + 1, box.memory, from.x, from.y, SRCCOPY);
    if (pressed && box.pressed)
        SelectObject(box.memory, box.normal);
    ReleaseDC(hwnd, dc);
}

void DrawButton(HWND hwnd, int index, bool pressed)
{
    if (index == TB_FORESWATCH || index == TB_BACKSWATCH || index < 0 || index >= TB_NOTHING)
        return;
    const RECT r = ToolsBoxButton(index);
    Blit(hwnd, r, pressed, POINT{r.left, r.top});
}

void DrawSwatches(HWND hwnd)
{
    const HDC dc = GetDC(hwnd);
    const HPALETTE palette = CreateSwatchPalette();
    const HPALETTE old = palette ? SelectPalette(dc, palette, TRUE) : HPALETTE{};
    if (palette)
        RealizePalette(dc);
    for (int index : {TB_BACKSWATCH, TB_FORESWATCH}) {
        // Each swatch is framed 2 pixels outside its inclusive bounds, the background's frame under the foreground.
        constexpr int frame = 2;
        const RECT r = ToolsBoxButton(index);
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Rectangle(dc, r.left - frame, r.top - frame, r.right + 1 + frame, r.bottom + 1 + frame);
        SelectObject(dc, oldBrush);
        const HBRUSH brush = CreateSolidBrush(index == TB_FORESWATCH ? palState.crFore : palState.crBack);
        const RECT fill{r.left, r.top, r.right + 1, r.bottom + 1};
        FillRect(dc, &fill, brush);
        DeleteObject(brush);
    }
    if (palette) {
        SelectPalette(dc, old, TRUE);
        DeleteObject(palette);
    }
    ReleaseDC(hwnd, dc);
}

// The merge and delete buttons, and the selection shape that a floating piece forces. 1 while a piece floats.
int UpdateFloatButtons(HWND hwnd)
{
    const RECT merge = ToolsBoxButton(TB_MERGE), del = ToolsBoxButton(TB_DELETE);
    // The user's shape is saved when a piece appears and comes back when it goes, not at each repaint.
    if (Floats(hwndActiveDoc)) {
        Blit(hwnd, merge, false, POINT{merge.left, merge.top});
        Blit(hwnd, del, false, POINT{del.left, del.top});
        if (!box.pieceShown) {
            box.pieceShown = true;
            toolState.wSavedSelShape = toolState.wSelShape;
            if (!toolState.fFloatSelChange)
                SendMessage(hwnd, WM_COMMAND, IDM_SEL_MOVEFRAME, 0);
        }
        return 1;
    }
    Blit(hwnd, merge, true, kMergeDisabledPicture);
    Blit(hwnd, del, true, kDeleteDisabledPicture);
    if (box.pieceShown) {
        box.pieceShown = false;
        SendMessage(hwnd, WM_COMMAND, toolState.wSavedSelShape, 0);
    }
    return 0;
}

LRESULT OnCreate(HWND hwnd)
{
    hwndToolsBox = hwnd;
    RECT r{0, 0, TOOLSBOX_WIDTH, TOOLSBOX_HEIGHT};
    AdjustWindowRect(&r, WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION, FALSE);
    MoveWindow(hwnd, 0, 0, r.right - r.left, r.bottom - r.top, FALSE);
    const HDC dc = GetDC(hwnd);
    box.memory = CreateCompatibleDC(dc);
    ReleaseDC(hwnd, dc);
    if (hDriver) {
        box.normal = LoadBitmap(hDriver, MAKEINTRESOURCE(IDB_TOOLBOX));
        box.pressed = LoadBitmap(hDriver, MAKEINTRESOURCE(IDB_TOOLBOXDOWN));
    }
    if (box.normal)
        box.oldBitmap = SelectObject(box.memory, box.normal);
    toolState.wLastTool = toolState.wTool = TOOL_SELECT;
    box.menu = LoadMenu(hInstance, MAKEINTRESOURCE(IDR_SELECTIONMENU));
    ReloadToolCursors();
    return 0;
}

LRESULT OnDestroy(HWND hwnd)
{
    if (box.memory) {
        if (box.oldBitmap)
            SelectObject(box.memory, box.oldBitmap);
        DeleteDC(box.memory);
    }
    if (box.normal)
        DeleteObject(box.normal);
    if (box.pressed)
        DeleteObject(box.pressed);
    if (box.menu)
        DestroyMenu(box.menu);
    box = ToolsBox{};
    ReleaseToolState();
    for (HCURSOR& c : cursors.modes)
        if (c)
            DestroyCursor(std::exchange(c, HCURSOR{}));
    if (hwndToolsBox == hwnd)
        hwndToolsBox = {};
    return 0;
}

// The lift button in the look of the blink's phase, while a piece floats: its pressed picture in its own place,
// or the second blink picture.
void DrawLiftBlink(HWND hwnd)
{
    if (box.blink == -1)
        return;
    const RECT lift = ToolsBoxButton(TB_LIFT);
    Blit(hwnd, lift, true, box.blink ? kLiftBlinkPicture : POINT{lift.left, lift.top});
}

// The lift, merge and delete buttons as the active document's piece has them; true while a piece floats.
bool ShowPieceButtons(HWND hwnd)
{
    if (!Floats(hwndActiveDoc)) {
        if (box.blink != -1) {
            box.blink = -1;
            const RECT lift = ToolsBoxButton(TB_LIFT);
            Blit(hwnd, lift, false, POINT{lift.left, lift.top});
            UpdateFloatButtons(hwnd);
        }
        return false;
    }
    if (box.blink == -1)
        UpdateFloatButtons(hwnd);
    return true;
}

LRESULT OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(hwnd, &ps);
    // The picture is one line taller than the client area; that line is never seen.
    if (box.memory && box.normal)
        BitBlt(dc, 0, 0, TOOLSBOX_WIDTH, TOOLSBOX_HEIGHT + 1, box.memory, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
    DrawSwatches(hwnd);
    DrawButton(hwnd, toolState.wTool < TOOL_COUNT ? toolState.wTool : toolState.wLastTool, true);
    UpdateFloatButtons(hwnd);
    DrawLiftBlink(hwnd);
    return 0;
}

LRESULT OnPress(HWND hwnd, POINT p)
{
    if (!box.captured) {
        SetCapture(hwnd);
        box.captured = true;
    }
    const int hit = EnabledHit(p);
    const int old = toolState.wTool;
    if (hit == old)
        return 0;
    toolState.wTool = static_cast<WORD>(hit);
    DrawButton(hwnd, old, false);
    if (hit < TOOL_COUNT) {
        if (toolState.wLastTool != old)
            DrawButton(hwnd, toolState.wLastTool, false);
        DrawButton(hwnd, hit, true);
    } else if (hit == TB_LIFT || hit == TB_MERGE || hit == TB_DELETE) {
        DrawButton(hwnd, toolState.wLastTool, true);
        DrawButton(hwnd, hit, true);
    } else {
        DrawButton(hwnd, toolState.wLastTool, true);
    }
    return 0;
}

LRESULT OnRelease(HWND hwnd)
{
    if (!box.captured)
        return 0;
    const int t = toolState.wTool;
    if (t < TOOL_COUNT) {
        toolState.wLastTool = static_cast<WORD>(t);
    } else {
        if (t == TB_MERGE || t == TB_DELETE)
            DrawButton(hwnd, t, false);
        if (t == TB_LIFT)
            DrawButton(hwnd, t, false);
        DrawButton(hwnd, toolState.wLastTool, true);
        toolState.wTool = toolState.wLastTool;
        if (hwndActiveDoc) {
            if (t == TB_LIFT)
                SendMessage(hwndActiveDoc, DCM_FLOATLIFT, UL_FLOATLIFT, 0);
            else if (t == TB_MERGE)
                SendMessage(hwndActiveDoc, DCM_FLOATMERGE, UL_FLOATMERGE, 0);
            else if (t == TB_DELETE)
                SendMessage(hwndActiveDoc, DCM_FLOATDELETE, UL_FLOATDELETE, 0);
        }
        if (t == TB_LIFT || t == TB_MERGE || t == TB_DELETE)
            ShowPieceButtons(hwnd);
        if (t == TB_FORESWATCH || t == TB_BACKSWATCH)
            SendMessage(hwndFrame, WM_COMMAND, IDM_PALETTE, 0);
    }
    box.captured = false;
    ReleaseCapture();
    ReloadToolCursors();
    return 0;
}

// The selection shape menu, at a screen point; popup 1 (while a piece floats) repeats popup 0.
void ShowSelectionMenu(HWND hwnd, POINT screen)
{
    if (!box.menu)
        return;
    // The menu belongs to the selection tool's button: the selection tool becomes the current tool.
    if (toolState.wTool != TOOL_SELECT) {
        DrawButton(hwnd, toolState.wTool, false);
        toolState.wTool = toolState.wLastTool = TOOL_SELECT;
        DrawButton(hwnd, TOOL_SELECT, true);
        ReloadToolCursors();
    }
    const HMENU popup = GetSubMenu(box.menu, Floats(hwndActiveDoc) ? 1 : 0);
    if (popup)
        TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd, nullptr);
}

bool OverSelectionTool(POINT p)
{
    return ToolsBoxHitTest(p) == TOOL_SELECT;
}

LRESULT OnRightButtonUp(HWND hwnd, POINT p)
{
    POINT screen = p;
    ClientToScreen(hwnd, &screen);
    if (OverSelectionTool(p)) {
        ShowSelectionMenu(hwnd, screen);
        return 0;
    }
    if (hwndActiveDoc)
        SendMessage(hwnd, WM_COMMAND, toolState.wTool, MAKELONG(screen.x, screen.y));
    return 0;
}

LRESULT OnDoubleClick(HWND hwnd, POINT p)
{
    if (OverSelectionTool(p)) {
        POINT screen = p;
        ClientToScreen(hwnd, &screen);
        ShowSelectionMenu(hwnd, screen);
        return 0;
    }
    if (hwndActiveDoc && ToolsBoxHitTest(p) == toolState.wTool)
        SendMessage(hwnd, WM_COMMAND, toolState.wTool, 0);
    return 0;
}

LRESULT OnBlink(HWND hwnd)
{
    if (!ShowPieceButtons(hwnd))
        return 0;
    box.blink = box.blink ? 0 : 1;
    DrawLiftBlink(hwnd);
    return 0;
}

LRESULT OnHide(HWND hwnd)
{
    ShowWindow(hwnd, SW_HIDE);
    if (hMenuFrame)
        ModifyMenu(hMenuFrame, IDM_TOOLSBOX, MF_BYCOMMAND | MF_STRING, IDM_TOOLSBOX, LoadResString(IDS_TOOLS_SHOWITEM));
    if (hwndStatus)
        SendMessage(hwndStatus, STB_ENABLETOOLS, 0, 0);
    return 0;
}

LRESULT OnShow(HWND hwnd)
{
    if (hMenuFrame)
        ModifyMenu(hMenuFrame, IDM_TOOLSBOX, MF_BYCOMMAND | MF_STRING, IDM_TOOLSBOX, LoadResString(IDS_TOOLS_HIDEITEM));
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    return 0;
}

POINT PointOf(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

RECT ToolsBoxButton(int index)
{
    if (index >= 0 && index < TOOL_COUNT) {
        const int left = kToolOrigin + kToolPitch * (index % kToolColumns);
        const int top = kToolOrigin + kToolPitch * (index / kToolColumns);
        return RECT{left, top, left + kToolButtonSize, top + kToolButtonSize};
    }
    switch (index) {
    case TB_LIFT: return RECT{1, 217, 17, 242};
    case TB_FORESWATCH: return RECT{7, 253, 36, 282};
    case TB_BACKSWATCH: return RECT{13, 262, 46, 292};
    case TB_MERGE: return RECT{19, 217, 35, 242};
    case TB_DELETE: return RECT{37, 217, 53, 242};
    default: return RECT{0, 0, -1, -1};
    }
}

int ToolsBoxHitTest(POINT p)
{
    for (int i = 0; i < TB_NOTHING; ++i) {
        const RECT r = ToolsBoxButton(i);
        if (p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom)
            return i;
    }
    return TB_NOTHING;
}

HCURSOR ToolCursor(WORD id)
{
    const HCURSOR c = id ? LoadCursor(hInstance, MAKEINTRESOURCE(id)) : HCURSOR{};
    return c ? c : LoadCursor(HINSTANCE{}, IDC_CROSS);
}

void ReloadToolCursors()
{
    for (HCURSOR& c : cursors.modes)
        if (c)
            DestroyCursor(std::exchange(c, HCURSOR{}));
    const WORD tool = toolState.wTool < TOOL_COUNT ? toolState.wTool : toolState.wLastTool;
    if (tool == TOOL_SELECT) {
        const int shape = std::clamp(toolState.wSelShape - IDM_SEL_FREEHAND, 0, kSelectionShapes - 1);
        for (int m = 0; m < kCombineModes; ++m)
            cursors.modes[m] = ToolCursor(kShapeCursors[shape][m]);
        cursors.current =
            toolState.wSelShape == IDM_SEL_MOVEFRAME
                ? cursors.modes[0]
                : cursors.modes[std::clamp(toolState.wSelCombine - IDM_COMBINE_NEW, 0, kCombineModes - 1)];
    } else if (tool == TOOL_HAND) {
        cursors.modes[0] = ToolCursor(CURSOR_HAND);
        cursors.modes[1] = ToolCursor(CURSOR_MOVEFRAME);
        cursors.current = cursors.modes[0];
    } else {
        cursors.modes[0] = ToolCursor(kToolCursors[tool]);
        cursors.current = cursors.modes[0];
    }
    cursors.secondary = LoadCursor(HINSTANCE{}, tool == TOOL_TEXT ? IDC_SIZE : IDC_ARROW);
}

HCURSOR CurrentToolCursor()
{
    return cursors.current ? cursors.current : LoadCursor(HINSTANCE{}, IDC_CROSS);
}

HCURSOR SecondaryToolCursor()
{
    return cursors.secondary ? cursors.secondary : LoadCursor(HINSTANCE{}, IDC_ARROW);
}

// The Move Frame cursors while a piece floats and while none does.
HCURSOR MoveFrameCursor(bool floating)
{
    return floating ? cursors.modes[1] : cursors.modes[0];
}

void SetSelectionCombineCursor(int mode)
{
    if (mode >= 0 && mode < kCombineModes && cursors.modes[mode] && toolState.wSelShape != IDM_SEL_MOVEFRAME)
        cursors.current = cursors.modes[mode];
}

HMENU SelectionMenu()
{
    return box.menu;
}

extern "C" LRESULT TOOLSBOXWNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate(hwnd);
    case WM_DESTROY: return OnDestroy(hwnd);
    case WM_PAINT: return OnPaint(hwnd);
    case WM_LBUTTONDOWN: return OnPress(hwnd, PointOf(lParam));
    case WM_MOUSEMOVE: return (wParam & MK_LBUTTON) && box.captured ? OnPress(hwnd, PointOf(lParam)) : 0;
    case WM_LBUTTONUP: return OnRelease(hwnd);
    case WM_LBUTTONDBLCLK: return OnDoubleClick(hwnd, PointOf(lParam));
    case WM_RBUTTONUP: return OnRightButtonUp(hwnd, PointOf(lParam));
    case WM_TIMER: return OnBlink(hwnd);
    case WM_MDIACTIVATE:
    case WM_PALETTECHANGED:
    case TLM_REDRAW: DrawSwatches(hwnd); return 0;
    case WM_NCLBUTTONDBLCLK: return OnHide(hwnd);
    case TLM_SHOW: return OnShow(hwnd);
    case WM_DROPFILES: return SendMessage(hwndFrame, message, wParam, lParam);
    case WM_COMMAND: return OnToolsBoxCommand(hwnd, static_cast<WORD>(wParam), lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}
