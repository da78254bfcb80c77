// How a document shows its image: the two panes laid out for the client size and zoom, the scroll bars, scrolling
// by the bars and by request, and image rectangles turned into pane rectangles for repainting.
#include "commands.h"
#include "document.h"
#include "frame.h"
#include "menu_state.h"
#include "program.h"

#include "qivmisc.h"

#include <algorithm>

namespace {

// Image pixels scrolled since a drag began and not yet applied to the delayed pane of double view.
int scrollAccum = 0;

// After this, z is either at least 1 or at most -2, so the code below can multiply by z or divide
// by -z without meeting 0.
int EffectiveZoom(int zoom)
{
    return (zoom == 0 || zoom == -1) ? 1 : zoom;
}

// Rounds up, so 101 / 4 gives 26. Zero and negative sizes give 0, which is what a client area
// smaller than the bars needs.
int CeilDiv(int v, int d)
{
    return v <= 0 ? 0 : (v + d - 1) / d;
}

// Image pixels needed to cover size screen pixels. At 3:1, 100 screen pixels take 34 image pixels,
// the last one partly cut off; at 1:4 they take 400.
int Fits(int size, int z)
{
    return z >= 1 ? CeilDiv(size, z) : size * -z;
}

// The reverse of Fits, from image pixels to screen pixels: 34 at 3:1 gives 102, and 401 at 1:4
// gives 101.
int PaneExtent(int v, int z)
{
    return z >= 1 ? v * z : CeilDiv(v, -z);
}

// The window word is unsigned; the cast brings the sign of a reduced zoom back, so 0xFFF8 reads as
// -8.
int PaneZoom(HWND pane)
{
    return static_cast<std::int16_t>(GetWindowWord(pane, PANEWW_ZOOM));
}

// At 1:1 the flag has no effect, because both panes would show the same picture.
bool DoubleView(HWND doc, int z)
{
    return (GetDocFlags(doc) & DOCF_DOUBLEVIEW) && z != 1;
}

// Moves a pane, invalidating what its growth uncovers when nothing was scrolled.
void PlacePane(HWND pane, int m, int w, int h, bool repaintGrowth)
{
    // The old client size and place must be taken before the move; they decide below what is drawn
    // again.
    RECT before, place;
    GetClientRect(pane, &before);
    GetWindowRect(pane, &place);
    MapWindowPoints(HWND{}, GetParent(pane), reinterpret_cast<POINT*>(&place), 2);
    // Moved without a repaint, so the regions invalidated below are the ones this function asks to
    // be redrawn.
    MoveWindow(pane, m, m, w, h, FALSE);
    // A pane that moved shows its picture somewhere else: all of it is drawn again.
    if (place.left != m || place.top != m) {
        InvalidateRect(pane, nullptr, TRUE);
        return;
    }
    if (!repaintGrowth)
        return;
    // The new area minus the old one: growing from 100 by 80 to 120 by 80 invalidates a strip 20
    // wide at the right. A pane that shrank leaves an empty region and nothing is invalidated.
    const RECT after{0, 0, w, h};
    const HRGN grown = CreateRectRgnIndirect(&after);
    const HRGN old = CreateRectRgnIndirect(&before);
    if (CombineRgn(grown, grown, old, RGN_DIFF) != NULLREGION)
        InvalidateRgn(pane, grown, TRUE);
    // InvalidateRgn does not take ownership, so both regions are deleted here.
    DeleteObject(grown);
    DeleteObject(old);
}

// Rounds a new scroll position of a reduced view up to a whole screen pixel, within the range.
int LimitPosition(int pos, int maxPos, int z)
{
    pos = std::clamp(pos, 0, std::max(0, maxPos));
    if (z < -1) {
        pos = QIV_MISC_AZMODE(z, pos) * -z;
        // Rounding up can pass the end of the range, so the limit is applied a second time.
        pos = std::min(pos, std::max(0, maxPos));
    }
    return pos;
}

void RedrawRulers(HWND doc)
{
    if (GetDocFlags(doc) & DOCF_RULERS)
        PaintRulers(doc, HRGN{});
}

} // namespace

// How much a scroll bar takes from the client area: the window's size without its frame, less the client
// size, when the bar is shown; the bar's metric otherwise.
static int BarShrink(HWND doc, int clientSize, bool vertical)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(doc, GWL_STYLE));
    RECT frame{0, 0, 0, 0};
    // An empty rectangle grows to the thickness of the frame alone, as the scroll bar styles are
    // masked out. A window 400 wide with 8 of frame and a client width of 375 gives 392 - 375 = 17
    // for the bar.
    AdjustWindowRect(&frame, style & ~(WS_HSCROLL | WS_VSCROLL), FALSE);
    RECT window;
    GetWindowRect(doc, &window);
    const int outer = vertical ? (window.right - window.left) - (frame.right - frame.left)
                               : (window.bottom - window.top) - (frame.bottom - frame.top);
    const int shrink = outer - clientSize;
    const int metric = GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
    // A difference of zero means no bar is shown, and one larger than the metric plus 1 is not
    // taken for a bar; both fall back to the metric.
    return shrink > 0 && shrink <= metric + 1 ? shrink : metric;
}

// Tests the net distance, so a drag that has come back to its starting position reads as not
// pending. The accumulator is shared by all documents.
bool ScrollDragPending()
{
    return scrollAccum != 0;
}

// Works out which bars are needed and how much of the image is visible, pulls the scroll position
// back into range, then sizes the panes. bBusy stops a nested call, which could come from the size
// changes that showing or hiding a bar causes.
void LayoutView(HWND doc, int cx, int cy)
{
    DOCVIEWINFO v{};
    if (!GetDocView(doc, v) || v.bBusy)
        return;
    v.bBusy = 1;
    // The local copy has to be written back here, or a nested call would not see the flag.
    SetDocView(doc, v);
    int z = EffectiveZoom(v.nZoom);
    // The bars take what the window manager gives them; the size without bars is the client size plus that.
    const int barW = BarShrink(doc, cx, true), barH = BarShrink(doc, cy, false);
    // Bars now on screen are added back, so the decision below starts from the same size whether
    // or not they are shown.
    int W = cx + (v.bVBar ? barW : 0);
    int H = cy + (v.bHBar ? barH : 0);
    const bool rulers = (GetDocFlags(doc) & DOCF_RULERS) != 0;
    if (rulers) {
        W -= RULER_BAND;
        H -= RULER_BAND;
    }
    const HWND pane1 = HWND(v.hwndPane1), pane2 = HWND(v.hwndPane2);
    const HWND mainPane = z >= 1 ? pane2 : pane1;
    const HWND otherPane = z >= 1 ? pane1 : pane2;
    // The main pane keeps the zoom in its window word, which is read again at the end because z
    // may be changed in between.
    SetWindowWord(mainPane, PANEWW_ZOOM, WORD(z));
    SetWindowWord(otherPane, PANEWW_ZOOM, 1);
    ShowWindow(mainPane, SW_SHOWNA);
    EnableWindow(mainPane, TRUE);
    const bool both = DoubleView(doc, z);
    if (both) {
        ShowWindow(otherPane, SW_SHOWNA);
        EnableWindow(otherPane, TRUE);
        // In double view of a reduced image the visible part and the scroll range are measured on
        // the 1:1 pane, which shows less of the image than the reduced one.
        if (z < -1)
            z = 1;
    } else {
        ShowWindow(otherPane, SW_HIDE);
        EnableWindow(otherPane, FALSE);
    }
    const int cw = Fits(W, z), ch = Fits(H, z);
    const int cwV = Fits(W - barW, z), chH = Fits(H - barH, z);
    const int cxImage = v.cxImage, cyImage = v.cyImage;
    int vw = std::min(cxImage, cw), vh = std::min(cyImage, ch);
    bool hbar = false, vbar = false;
    // One bar can make the other necessary. An image of 390 by 300 in 400 by 290 at 1:1 needs a
    // vertical bar; with 17 taken from the width, 383 is left for 390, so a horizontal bar follows
    // and the height is cut as well.
    if (vw < cxImage) {
        hbar = true;
        vh = std::min(cyImage, chH);
        if (vh < cyImage) {
            vbar = true;
            vw = std::min(cxImage, cwV);
        }
    } else if (vh < cyImage) {
        vbar = true;
        vw = std::min(cxImage, cwV);
        if (vw < cxImage) {
            hbar = true;
            vh = std::min(cyImage, chH);
        }
    }
    // In reduced views Fits multiplies, so a client area smaller than the bars gives a negative
    // size here.
    vw = std::max(vw, 0);
    vh = std::max(vh, 0);
    int dx = 0, dy = 0;
    // Keeps the view from running past the image's edge. With a width of 1000, a scroll of 800 and
    // 300 visible, dx is 100 and the scroll becomes 700.
    if (cxImage - v.xScroll < vw) {
        dx = v.xScroll + vw - cxImage;
        v.xScroll = static_cast<std::int16_t>(cxImage - vw);
    }
    if (cyImage - v.yScroll < vh) {
        dy = v.yScroll + vh - cyImage;
        v.yScroll = static_cast<std::int16_t>(cyImage - vh);
    }
    v.bHBar = hbar ? 1 : 0;
    v.bVBar = vbar ? 1 : 0;
    // Stored before the bars and panes change, so that code running during those calls reads the
    // new position.
    SetDocView(doc, v);
    // When everything fits the range is 0 to 0, and Windows hides a bar whose two ends are equal.
    SetScrollRange(doc, SB_HORZ, 0, cxImage - vw, FALSE);
    SetScrollRange(doc, SB_VERT, 0, cyImage - vh, FALSE);
    SetScrollPos(doc, SB_HORZ, v.xScroll, hbar);
    SetScrollPos(doc, SB_VERT, v.yScroll, vbar);
    const bool moved = dx != 0 || dy != 0;
    if (moved) {
        // After a change of position the old pixels are in the wrong place, so both panes are
        // redrawn whole and PlacePane need not look for growth.
        InvalidateRect(pane1, nullptr, TRUE);
        InvalidateRect(pane2, nullptr, TRUE);
    }
    const int m = rulers ? RULER_BAND : 0;
    if (both)
        PlacePane(otherPane, m, vw, vh, !moved);
    const int mz = PaneZoom(mainPane);
    PlacePane(mainPane, m, PaneExtent(vw, mz), PaneExtent(vh, mz), !moved);
    // The record is read again before the flag is cleared, so that changes made to it during the
    // calls above are not overwritten.
    GetDocView(doc, v);
    v.bBusy = 0;
    SetDocView(doc, v);
}

// Turns a scroll bar message into a new position in image pixels and shifts the panes. In double
// view pane 1 follows at once, and pane 2 catches up when the scroll ends.
LRESULT OnDocScroll(HWND doc, bool vertical, WPARAM code, int thumb)
{
    DOCVIEWINFO v{};
    if (!GetDocView(doc, v))
        return 0;
    const int z = EffectiveZoom(v.nZoom);
    const int bar = vertical ? SB_VERT : SB_HORZ;
    // The view record is packed: its fields are read and written by value.
    const int current = vertical ? v.yScroll : v.xScroll;
    int delta = 0;
    switch (code) {
    case SB_LINEUP: delta = -8; break;
    case SB_LINEDOWN: delta = 8; break;
    case SB_PAGEUP: delta = -32; break;
    case SB_PAGEDOWN: delta = 32; break;
    case SB_THUMBPOSITION:
    // The thumb gives a position, not a distance; taking the current one away lets the clamp below
    // serve all codes.
    case SB_THUMBTRACK: delta = thumb - current; break;
    default: break;
    }
    int minPos = 0, maxPos = 0;
    GetScrollRange(doc, bar, &minPos, &maxPos);
    int next = std::clamp(current + delta, minPos, std::max(minPos, maxPos));
    // At 1:16 a line up from 32 asks for 24; rounding down gives 16, whereas rounding up would
    // give 32 again and the view would stick.
    if (z < -1) {
        // Whole screen pixels only. Upward steps round down, so that a line up at 1:16 still moves.
        if (delta < 0 && code != SB_THUMBPOSITION && code != SB_THUMBTRACK)
            next = next / -z * -z;
        else
            next = std::min(QIV_MISC_AZMODE(z, next) * -z, maxPos);
    }
    const HWND pane1 = HWND(v.hwndPane1), pane2 = HWND(v.hwndPane2);
    if (next != current) {
        // Old minus new: a positive distance moves the picture right or down. It is added up in
        // image pixels, whatever the zoom of the pane.
        const int d = current - next;
        scrollAccum += d;
        fPauseMarching = 1;
        if (vertical)
            v.yScroll = static_cast<std::int16_t>(next);
        else
            v.xScroll = static_cast<std::int16_t>(next);
        SetScrollPos(doc, bar, next, TRUE);
        SetDocView(doc, v);
        int shift = 0;
        HWND pane = pane2;
        if (DoubleView(doc, z)) {
            pane = pane1;
            shift = QIV_MISC_AZMODE(PaneZoom(pane1), d);
        } else if (z < -1) {
            pane = pane1;
            shift = QIV_MISC_AZMODE(z, d);
        } else {
            shift = z * d;
        }
        QIV_MISC_SCROLLCLIENT(pane, vertical ? 0 : shift, vertical ? shift : 0);
        RedrawRulers(doc);
    } else if (code == SB_ENDSCROLL) {
        // The whole collected distance is applied to pane 2 in a single shift. The total is
        // cleared afterwards even outside double view, so nothing carries over to the next scroll.
        if (DoubleView(doc, z) && scrollAccum) {
            const int shift = QIV_MISC_AZMODE(PaneZoom(pane2), scrollAccum);
            QIV_MISC_SCROLLCLIENT(pane2, vertical ? 0 : shift, vertical ? shift : 0);
            InvalidateRect(pane2, nullptr, FALSE);
        }
        scrollAccum = 0;
        fPauseMarching = 0;
    }
    return 0;
}

// Returns old minus new position for each axis, packed in one value. At 100 with an end of 110, a
// request for +20 moves to 110 and returns -10, which lets the caller see that it fell short.
LRESULT ScrollDocBy(HWND doc, WPARAM absolute, LPARAM position)
{
    DOCVIEWINFO v{};
    if (!GetDocView(doc, v) || (!v.bHBar && !v.bVBar))
        return 0;
    const int z = EffectiveZoom(v.nZoom);
    const int px = static_cast<short>(LOWORD(position)), py = static_cast<short>(HIWORD(position));
    int minPos, maxX = 0, maxY = 0;
    GetScrollRange(doc, SB_HORZ, &minPos, &maxX);
    GetScrollRange(doc, SB_VERT, &minPos, &maxY);
    const int nx = LimitPosition(absolute == 1 ? px : v.xScroll + px, maxX, z);
    const int ny = LimitPosition(absolute == 1 ? py : v.yScroll + py, maxY, z);
    // An axis without a bar keeps its position and reports 0.
    const int dx = v.bHBar ? v.xScroll - nx : 0;
    const int dy = v.bVBar ? v.yScroll - ny : 0;
    if (dx || dy) {
        v.xScroll = static_cast<std::int16_t>(v.xScroll - dx);
        v.yScroll = static_cast<std::int16_t>(v.yScroll - dy);
        SetScrollPos(doc, SB_HORZ, v.xScroll, v.bHBar);
        SetScrollPos(doc, SB_VERT, v.yScroll, v.bVBar);
        SetDocView(doc, v);
        const HWND pane1 = HWND(v.hwndPane1), pane2 = HWND(v.hwndPane2);
        // The pane that carries the zoom is shifted by the scaled distance, the 1:1 pane by the
        // image distance itself.
        if (z < -1) {
            QIV_MISC_SCROLLCLIENT(pane1, QIV_MISC_AZMODE(z, dx), QIV_MISC_AZMODE(z, dy));
            QIV_MISC_SCROLLCLIENT(pane2, dx, dy);
        } else {
            QIV_MISC_SCROLLCLIENT(pane2, z * dx, z * dy);
            QIV_MISC_SCROLLCLIENT(pane1, dx, dy);
        }
        RedrawRulers(doc);
    }
    return MAKELONG(WORD(dx), WORD(dy));
}

// Passes the message to both panes. Without a rectangle it goes to hidden panes too, with a null
// lParam; with one, hidden panes are skipped and each visible pane gets its own converted copy.
void InvalidateDocPanes(HWND doc, UINT message, WPARAM clientCoords, const RECT* rect)
{
    DOCVIEWINFO v{};
    if (!GetDocView(doc, v))
        return;
    for (HWND pane : {HWND(v.hwndPane1), HWND(v.hwndPane2)}) {
        if (!rect) {
            SendMessage(pane, message, 0, 0);
            continue;
        }
        if (!IsWindowVisible(pane))
            continue;
        RECT r = *rect;
        // Pane coordinates need no scaling, just a clip to the pane's client area.
        if (clientCoords == 1) {
            RECT client;
            GetClientRect(pane, &client);
            IntersectRect(&r, &r, &client);
        } else {
            const RECT image{0, 0, v.cxImage, v.cyImage};
            IntersectRect(&r, &r, &image);
            OffsetRect(&r, -v.xScroll, -v.yScroll);
            const int z = PaneZoom(pane);
            if (z < -1) {
                // The extra pixel covers the remainder lost by the division: at 1:4, image columns
                // 10 to 21 become 2 to 6, where plain division would stop at 5.
                r = RECT{r.left / -z, r.top / -z, r.right / -z + 1, r.bottom / -z + 1};
            } else if (z > 1) {
                r = RECT{r.left * z, r.top * z, r.right * z, r.bottom * z};
            }
        }
        SendMessage(pane, message, 0, reinterpret_cast<LPARAM>(&r));
    }
}
