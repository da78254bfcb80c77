// The rubber band: a rectangle dragged anywhere on the screen with the left button, drawn straight onto the
// screen as an inverting frame with its size. Only mouse messages are taken while it runs.
#include "capture.h"
#include "qivcap.h"
#include "qivmisc.h"

#include <algorithm>

namespace cap {

void DrawBandFrame(HDC hdc, const RECT& rc)
{
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    QIV_MISC_DRAWSELECT(hdc, &rc, rc.right - rc.left, rc.bottom - rc.top);
}

} // namespace cap

extern "C" void QIV_CAP_RUBBERBANDSCREEN(HWND hwnd, RECT* out)
{
    const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    const HCURSOR previous = SetCursor(LoadCursor({}, IDC_CROSS));
    SetCapture(hwnd);
    RECT rc{};
    POINT anchor{};
    bool dragging = false;
    for (bool done = false; !done;) {
        WaitMessage();
        MSG msg{};
        while (!done && PeekMessage(&msg, {}, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
            POINT p{short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam))};
            ClientToScreen(msg.hwnd, &p);
            if (msg.message == WM_LBUTTONDOWN) {
                anchor = p;
                rc = {p.x, p.y, p.x, p.y};
                dragging = true;
                continue;
            }
            if (dragging) {
                cap::DrawBandFrame(screen, rc);
                rc = {std::min(anchor.x, p.x), std::min(anchor.y, p.y), std::max(anchor.x, p.x),
                      std::max(anchor.y, p.y)};
                cap::DrawBandFrame(screen, rc);
            }
            if (msg.message == WM_LBUTTONUP)
                done = true;
        }
    }
    cap::DrawBandFrame(screen, rc);
    SetCursor(previous);
    ReleaseCapture();
    if (screen)
        DeleteDC(screen);
    if (out)
        *out = rc;
}
