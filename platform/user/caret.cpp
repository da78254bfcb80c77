// The caret: one for the whole desktop, owned by a window, drawn by inverting its rectangle so that drawing it
// again removes it. It does not blink, so that the screen stays the same from one moment to the next.
#include "window_manager.h"

namespace user {
namespace {

struct Caret {
    HWND owner;
    HBITMAP shape;
    int width = 0;
    int height = 0;
    POINT pos{};
    int hidden = 1; // a new caret starts hidden
    bool drawn = false;
    UINT blink = 530;
} caret;

void Toggle()
{
    if (!IsWindow(caret.owner))
        return;
    HDC hdc = GetDC(caret.owner);
    if (!hdc)
        return;
    if (caret.shape && caret.shape.value() > 1) {
        HDC mem = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(mem, caret.shape);
        BitBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, mem, 0, 0, SRCINVERT);
        SelectObject(mem, old);
        DeleteDC(mem);
    } else {
        PatBlt(hdc, caret.pos.x, caret.pos.y, caret.width, caret.height, DSTINVERT);
    }
    ReleaseDC(caret.owner, hdc);
    caret.drawn = !caret.drawn;
}

void Erase()
{
    if (caret.drawn)
        Toggle();
}

void Draw()
{
    if (!caret.drawn && caret.hidden == 0 && IsWindowVisible(caret.owner))
        Toggle();
}

} // namespace

void CaretWindowGone(HWND hwnd)
{
    if (caret.owner == hwnd)
        caret = Caret{};
}

} // namespace user

using namespace user;

void CreateCaret(HWND hwnd, HBITMAP shape, int width, int height)
{
    if (!IsWindow(hwnd))
        return;
    DestroyCaret();
    caret.owner = hwnd;
    caret.shape = shape;
    if (shape && shape.value() > 1) {
        BITMAP bm{};
        GetObject(shape, sizeof bm, &bm);
        width = bm.bmWidth;
        height = bm.bmHeight;
    }
    caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
    caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
    caret.hidden = 1;
    caret.drawn = false;
}

void DestroyCaret()
{
    Erase();
    caret = Caret{HWND{}, {}, 0, 0, {}, 1, false, caret.blink};
}

void HideCaret(HWND hwnd)
{
    if (!caret.owner || (hwnd && hwnd != caret.owner))
        return;
    Erase();
    ++caret.hidden;
}

void ShowCaret(HWND hwnd)
{
    if (!caret.owner || (hwnd && hwnd != caret.owner))
        return;
    if (caret.hidden > 0)
        --caret.hidden;
    Draw();
}

void SetCaretPos(int x, int y)
{
    if (!caret.owner)
        return;
    if (caret.pos.x == x && caret.pos.y == y)
        return;
    bool was = caret.drawn;
    Erase();
    caret.pos = {x, y};
    if (was)
        Draw();
}
