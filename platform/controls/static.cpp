// The static control: text labels, icons, and filled or framed rectangles.
#include "control_common.h"

#include <cstdlib>

namespace controls {
namespace {

// Shows a label, an icon or a plain shape, chosen on each paint from the type bits of the window
// style. StaticProc keeps a font and an icon per window: WM_SETFONT and STM_SETICON replace them,
// and creation loads the first icon from the window's text. The paint functions read this state
// and don't change it, so a handler that alters what is shown must also invalidate the window.
struct StaticState {
    HFONT font;
    HICON icon;
};

DWORD KindOf(HWND hwnd)
{
    return StyleOf(hwnd) & SS_TYPEMASK;
}

void PaintText(HWND hwnd, HDC hdc, const StaticState& state, DWORD kind)
{
    RECT client;
    GetClientRect(hwnd, &client);
    // This brush comes from ControlBrush and isn't deleted here, unlike the one PaintShape creates
    // for itself.
    const HBRUSH brush = ControlBrush(hwnd, hdc, CTLCOLOR_STATIC);
    FillBrush(hdc, client, brush);
    SelectObject(hdc, ControlFont(state.font));
    UINT format = DT_EXPANDTABS;
    switch (kind) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // These two kinds stay on one line; the others, plain left-aligned text included, wrap at word
    // breaks.
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: format |= DT_SINGLELINE; break;
    default: format |= DT_WORDBREAK; break;
    }
    if (StyleOf(hwnd) & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    DrawLabel(hdc, WindowText(hwnd), client, format, IsWindowEnabled(hwnd) != 0);
}

void PaintShape(HWND hwnd, HDC hdc, DWORD kind)
{
    RECT client;
    GetClientRect(hwnd, &client);
    int colorIndex = COLOR_WINDOWFRAME;
    if (kind == SS_GRAYRECT || kind == SS_GRAYFRAME)
        colorIndex = COLOR_BTNSHADOW;
    else if (kind == SS_WHITERECT || kind == SS_WHITEFRAME)
        colorIndex = COLOR_WINDOW;
    const HBRUSH brush = CreateSolidBrush(SysColor(colorIndex));
    // Frame kinds paint just their border, and since WM_ERASEBKGND erases nothing, whatever was
    // inside stays as it was.
    if (kind == SS_BLACKRECT || kind == SS_GRAYRECT || kind == SS_WHITERECT)
        FillBrush(hdc, client, brush);
    else
        FrameBrush(hdc, client, brush);
    DeleteObject(brush);
}

void PaintIcon(HWND hwnd, HDC hdc, const StaticState& state)
{
    RECT client;
    GetClientRect(hwnd, &client);
    FillBrush(hdc, client, ControlBrush(hwnd, hdc, CTLCOLOR_STATIC));
    if (state.icon)
        DrawIcon(hdc, 0, 0, state.icon);
}

void OnPaint(HWND hwnd, StaticState& state)
{
    Paint paint(hwnd);
    const DWORD kind = KindOf(hwnd);
    if (kind == SS_ICON)
        PaintIcon(hwnd, paint.dc(), state);
    else if (kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME)
        PaintShape(hwnd, paint.dc(), kind);
    else
        PaintText(hwnd, paint.dc(), state, kind);
}

// An icon static names its icon by its text: a resource of the dialog's module.
void OnCreate(HWND hwnd, StaticState& state, const CREATESTRUCT* cs)
{
    if (KindOf(hwnd) != SS_ICON || !cs->lpszName)
        return;
    const LPCSTR name = cs->lpszName;
    HICON icon = LoadIcon(cs->hInstance, name);
    // IS_INTRESOURCE must be tested before name[0]: a name may be a resource number in place of a
    // pointer, and reading through it would crash. For "#123", atoi skips the '#' and yields
    // resource 123.
    if (!icon && !IS_INTRESOURCE(name) && name[0] == '#') // "#123" names an icon by number
        icon = LoadIcon(cs->hInstance, MAKEINTRESOURCE(static_cast<WORD>(std::atoi(name + 1))));
    state.icon = icon;
    // The control takes the system icon size and keeps its top left corner. Without an icon it
    // keeps its size and PaintIcon fills the background only.
    if (icon)
        SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    StaticState* state = AttachState<StaticState>(hwnd, message);
    if (!state)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: OnCreate(hwnd, *state, reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_PAINT: OnPaint(hwnd, *state); return 0;
    case WM_ERASEBKGND: return 1;
    // Lets mouse input pass to the window beneath, so a label doesn't block clicks meant for its
    // parent.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETTEXT: return SetTextAndRepaint(hwnd, wParam, lParam);
    case WM_SETFONT:
        state->font = HFONT(wParam);
        // The low word of lParam tells whether the sender wants a repaint now; otherwise the new
        // font shows at the next paint.
        if (LOWORD(static_cast<DWORD>(lParam)))
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return state->font.value();
    case STM_SETICON: {
        const HICON old = state->icon;
        // The previous icon goes back to the sender and isn't destroyed here.
        state->icon = HICON(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return old.value();
    }
    case STM_GETICON: return state->icon.value();
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace controls
