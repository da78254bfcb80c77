// Drawing of the selection outline at every zoom, and its erase, show, repaint and timer step.
#include "outline_drawing.h"

#include "outline_rows.h"
#include "queries.h"
#include "selection_object.h"

#include "qivmisc.h"

#include <algorithm>

namespace sel {
namespace {

// Pattern A (and its complement B) at 1:1 and reductions; C (and D) when enlarged.
bool PatternCell(bool enlarged, bool complement, int row, int col)
{
    // One bit of row and column is compared, which gives a checkerboard of squares as wide as that
    // bit. With block 4, row 1 and column 5 differ in the bit (off in A, on in B), while row 5 and
    // column 5 agree (on in A).
    const int block = enlarged ? 2 : 4;
    const bool a = ((row ^ col) & block) == 0;
    return complement ? !a : a;
}

void Invert(HDC dc, int x, int y, int length)
{
    MoveTo(dc, x, y);
    // LineTo leaves out its end point, so the line covers exactly length pixels; adjoining lines
    // therefore never invert a shared pixel twice.
    LineTo(dc, x + std::max(length, 1), y);
}

// One drawing pass on one pane (steps of the drawing algorithm).
// complement: draw pattern B (or D) instead of A (or C); plain: invert whole runs (the timer step).
void DrawPass(LockedSelection& s, HDC dc, const Pane& pane, RECT rect, const View& view, bool complement, bool plain)
{
    RECT client{};
    GetClientRect(pane.hwnd, &client);
    const int z = pane.zoom == 0 ? 1 : pane.zoom;
    const bool enlarged = z >= 2;
    // k is the number of image pixels per screen pixel in reduced views; a zoom of 0 or -1 draws
    // like 1:1.
    const int k = z <= -2 ? -z : 1;
    const int scale = enlarged ? z : 1;

    // Visible image columns and rows.
    const int firstCol = std::max(rect.left, view.scrollX);
    // Enlarged, the division rounds up so that a partly visible column counts: 100 client pixels
    // at zoom 3 show columns 0 to 33 from the scroll position, the last one just one pixel wide.
    int lastCol = enlarged ? view.scrollX + (client.right + z - 1) / z - 1 : view.scrollX + client.right * k - 1;
    lastCol = std::min(lastCol, rect.right - 1);
    int row = std::max(rect.top, view.scrollY);
    // Reduced rows are merged in groups of k counted from the scroll position. Starting on a group
    // boundary makes passes with different rectangles merge the same rows, without which an erase
    // could miss dots that a show drew. With scrollY 10, k 4 and row 17 the pass starts at 14.
    if (k > 1)
        row = view.scrollY + (row - view.scrollY) / k * k;
    if (firstCol > lastCol || row >= rect.bottom)
        return;

    for (; row < rect.bottom; row += k) {
        const int screenRow = enlarged ? (row - view.scrollY) * z : (row - view.scrollY) / k;
        if (screenRow >= client.bottom)
            break;
        const std::vector<Span> runs = k > 1 ? MergedRows(s, row, k) : TileRowRuns(s, row);
        for (Span run : runs) {
            // Runs come in column order, so nothing after this one can be visible either.
            if (run.start > lastCol)
                break;
            if (run.end <= firstCol)
                continue;
            run.start = std::max(run.start, firstCol);
            run.end = std::min(run.end, lastCol + 1);
            const int x0 = enlarged ? (run.start - view.scrollX) * z : (run.start - view.scrollX) / k;
            // The reduced end is taken from the run's last pixel plus one, so a short run keeps a
            // dot: columns 5 to 6 (end exclusive) at k = 4 without scroll give x0 = 1 and x1 = 2,
            // where 6 / 4 would give an empty line.
            const int x1 = enlarged ? (run.end - view.scrollX) * z : (run.end - 1 - view.scrollX) / k + 1;
            if (plain) {
                for (int r = 0; r < scale; ++r)
                    Invert(dc, x0, screenRow + r, x1 - x0);
                continue;
            }
            if (enlarged) {
                for (int r = 0; r < z; ++r)
                    for (int c = run.start; c < run.end; ++c)
                        if (PatternCell(true, complement, row & 7, c & 7))
                            Invert(dc, (c - view.scrollX) * z, screenRow + r, z);
            } else {
                const int patternRow = k > 1 ? (row / k) : row;
                // Neighbouring dots of one row are drawn as one line.
                int start = -1;
                // The loop goes one step past the run, to x1, where on is false; that step draws a
                // line still open at the run's end.
                for (int x = x0; x <= x1; ++x) {
                    const int patternCol = k > 1 ? (view.scrollX + x * k) / k : view.scrollX + x;
                    const bool on = x < x1 && PatternCell(false, complement, patternRow & 7, patternCol & 7);
                    if (on && start < 0)
                        start = x;
                    if (!on && start >= 0) {
                        Invert(dc, start, screenRow, x - start);
                        start = -1;
                    }
                }
            }
        }
    }
}

enum class Pass { Erase, Show, Paint, Timer };

// Draws into the recorded pane (into paintDc only, when given) and the document's other visible pane, within
// rect widened by a pixel and limited to the selection. Keeps the document's phase and on-screen state.
void DrawOutlineBoth(HWND document, HDC paintDc, HWND paintPane, MHANDLE hSel, const RECT& rect, Pass pass)
{
    DocumentOutline& doc = DocOutline(document);
    LockedSelection s(hSel);
    if (!s || s.count() == 0)
        return;
    RECT bounds{};
    BoundingRect(s, bounds);
    // Widening by a pixel matters because changing a pixel can also change whether its neighbours
    // belong to the outline. The result is then cut to the selection's bounds and the image.
    RECT area = {rect.left > 0 ? rect.left - 1 : rect.left, rect.top > 0 ? rect.top - 1 : rect.top, rect.right + 1,
                 rect.bottom + 1};
    area = {std::max(area.left, std::max(bounds.left, 0)), std::max(area.top, std::max(bounds.top, 0)),
            std::min(area.right, std::min<int>(bounds.right, s.header().wImageWidth)),
            std::min(area.bottom, std::min<int>(bounds.bottom, s.header().wImageHeight))};
    if (area.left >= area.right || area.top >= area.bottom)
        return;
    View view;
    if (!ReadView(document, view))
        return;
    // A show draws the pattern named by phase and then flips phase, so what is on screen is the
    // pattern of !phase. Erase and repaint must use that one. Example: phase false shows A and
    // becomes true; the erase then computes complement = false and hits A again.
    const bool complement = pass == Pass::Erase ? !doc.phase : pass == Pass::Paint ? !doc.phase : doc.phase;
    const bool plain = pass == Pass::Timer;
    const Panes& panes = Engine().panes;
    auto draw = [&](HDC dc, const Pane& pane) {
        // R2_NOT inverts whatever is below, so the pen's colour has no effect and a second
        // identical pass restores the pixels.
        const int oldRop = SetROP2(dc, R2_NOT);
        const HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        const HPEN oldPen = SelectObject(dc, pen);
        DrawPass(s, dc, pane, area, view, complement, plain);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        SetROP2(dc, oldRop);
    };
    if (paintDc) {
        draw(paintDc, Pane{paintPane, PaneZoom(paintPane)});
    } else {
        for (const Pane* pane : {&panes.main, &panes.other}) {
            // The other pane is tested again here, since it may have been hidden after the panes
            // were recorded.
            if (!pane->hwnd || (pane == &panes.other && (panes.otherHidden || !IsWindowVisible(pane->hwnd))))
                continue;
            const HDC dc = GetDC(pane->hwnd);
            if (!dc)
                continue;
            draw(dc, *pane);
            ReleaseDC(pane->hwnd, dc);
        }
    }
    // Erase and repaint leave phase alone. The early returns above skip the flip too, so phase
    // stays in step with the screen when nothing was drawn.
    if (pass == Pass::Show || pass == Pass::Timer)
        doc.phase = !doc.phase;
}

} // namespace

void EraseOutline(HWND document, MHANDLE hSel, const RECT& rect)
{
    DocumentOutline& doc = DocOutline(document);
    // With the outline already off screen, another inverting pass would draw the dots instead of
    // removing them.
    if (doc.offScreen)
        return;
    Engine().erasing = true;
    DrawOutlineBoth(document, HDC{}, HWND{}, hSel, rect, Pass::Erase);
    // The header's outline cache is a bare pointer to a tile's outline, which BuildTileOutlines
    // replaces; dropping it after the drawing keeps it from being followed once the tiles change.
    if (LockedSelection s(hSel); s && s.count() > 0)
        s.DropOutlineCache();
    Engine().erasing = false;
    doc.offScreen = true;
}

void ShowOutline(HWND document, HDC paintDc, HWND paintPane, MHANDLE hSel, const RECT& rect)
{
    DocumentOutline& doc = DocOutline(document);
    const bool painting = (Engine().bits & STATE_PAINTING) != 0;
    // While a pane is being repainted the drawing goes ahead even if the outline counts as on
    // screen, because the repainted area has lost its dots.
    if (!painting && !doc.offScreen) {
        doc.phase = !doc.phase; // undoes the flip that a combine makes before it shows
        return;
    }
    Engine().showing = true;
    DrawOutlineBoth(document, paintDc, paintPane, hSel, rect, painting ? Pass::Paint : Pass::Show);
    if (LockedSelection s(hSel); s && s.count() > 0)
        s.DropOutlineCache();
    Engine().showing = false;
    doc.offScreen = false;
}

void StepOutline(HWND document, MHANDLE hSel)
{
    EngineState& e = Engine();
    const HWND pane = VisiblePane(document);
    if (!pane)
        return;
    View view;
    if (!ReadView(document, view))
        return;
    e.timer = true;
    // DrawOutlineBoth reads its panes from the engine state, so they must be recorded before the
    // call; this replaces the panes of the last operation.
    RecordPanes(document, pane);
    RECT client{};
    GetClientRect(pane, &client);
    // The step needs the outline on screen: inverting whole runs turns dots into gaps and gaps
    // into dots, and the phase flip records the swap.
    DrawOutlineBoth(document, HDC{}, HWND{}, hSel, ClientToImage(view, PaneZoom(pane), client), Pass::Timer);
    e.timer = false;
}

} // namespace sel
