// Scrolling the contents of a window: ScrollWindowEx moves the pixels, the update region and, when asked, the
// children, and invalidates what it uncovers; ScrollWindow is its older form.
#include "export_guard.h"
#include "window_dcs.h"

using namespace user;

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags)
{
    return edge::Guarded(
        [&]() -> int {
            Window* w = W(hwnd);
            if (!w)
                return ERROR;
            RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
            RECT area = scroll ? *scroll : client;
            IntersectRect(&area, &area, &client);
            RECT clipArea = clip ? *clip : client;
            IntersectRect(&clipArea, &clipArea, &client);
            POINT o = ClientOrigin(*w);

            // What is visible of the scrolled area, in client coordinates.
            HRGN visible = CreateRectRgn(0, 0, 0, 0);
            VisibleRegion(visible, *w, false, (w->style & WS_CLIPCHILDREN) != 0);
            OffsetRgn(visible, -o.x, -o.y);
            HRGN source = CreateRectRgn(area.left, area.top, area.right, area.bottom);
            CombineRgn(source, source, visible, RGN_AND);
            // Pixels land where they are both visible and inside the clip; the rest of the visible clip area is
            // invalid.
            HRGN moved = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(moved, source, nullptr, RGN_COPY);
            OffsetRgn(moved, dx, dy);
            CombineRgn(moved, moved, visible, RGN_AND);
            HRGN clipRgn = CreateRectRgn(clipArea.left, clipArea.top, clipArea.right, clipArea.bottom);
            CombineRgn(moved, moved, clipRgn, RGN_AND);
            HRGN target = CreateRectRgn(area.left, area.top, area.right, area.bottom);
            CombineRgn(target, target, clipRgn, RGN_AND);
            CombineRgn(target, target, visible, RGN_AND);
            HRGN invalid = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(invalid, target, moved, RGN_DIFF);

            if (IsVisibleOnScreen(*w) && (dx || dy)) {
                HDC hdc = MakeDc(hwnd, DcFlags(*w, false), {});
                if (hdc) {
                    // The context's clip is the visible region, which bounds both where pixels come from and where they
                    // land; a clip to their new place would also cut where they come from.
                    ScrollDC(hdc, dx, dy, &area, &clipArea, {}, nullptr);
                    ReleaseDC(hwnd, hdc);
                }
            }

            // The window's own update region moves with its pixels.
            if (w->update) {
                HRGN inside = CreateRectRgn(area.left + o.x, area.top + o.y, area.right + o.x, area.bottom + o.y);
                HRGN part = CreateRectRgn(0, 0, 0, 0);
                CombineRgn(part, w->update, inside, RGN_AND);
                CombineRgn(w->update, w->update, inside, RGN_DIFF);
                OffsetRgn(part, dx, dy);
                CombineRgn(part, part, inside, RGN_AND);
                CombineRgn(w->update, w->update, part, RGN_OR);
                DeleteObject(inside);
                DeleteObject(part);
            }

            if (update)
                CombineRgn(update, invalid, nullptr, RGN_COPY);
            RECT box;
            int kind = GetRgnBox(invalid, &box);
            if (updateRect)
                *updateRect = kind == NULLREGION ? RECT{} : box;
            if (flags & SW_INVALIDATE || !update) {
                HRGN screen = CreateRectRgn(0, 0, 0, 0);
                CombineRgn(screen, invalid, nullptr, RGN_COPY);
                OffsetRgn(screen, o.x, o.y);
                InvalidateScreenArea(*w, screen, (flags & SW_ERASE) != 0 || !update, false);
                DeleteObject(screen);
            }

            if ((flags & SW_SCROLLCHILDREN) && (dx || dy)) {
                std::vector<HWND> list = w->children;
                for (HWND h : list) {
                    Window* c = W(h);
                    if (!c)
                        continue;
                    RECT r = c->rect;
                    if (scroll) {
                        RECT hit;
                        if (!IntersectRect(&hit, &r, &area))
                            continue;
                    }
                    SetWindowPos(h, {}, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                }
            }
            for (HRGN r : {visible, source, moved, clipRgn, target, invalid})
                DeleteObject(r);
            return kind;
        },
        [] { return ERROR; });
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip)
{
    UINT flags = SW_INVALIDATE | SW_ERASE;
    if (!scroll)
        flags |= SW_SCROLLCHILDREN;
    ScrollWindowEx(hwnd, dx, dy, scroll, clip, {}, nullptr, flags);
}
