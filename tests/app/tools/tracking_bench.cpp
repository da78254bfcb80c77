// One mouse move of the tools on a 2480 x 3508 true-colour page: a pen stamp, the erase and redraw of a rubber
// band shape's preview on a pane, and a 500 x 500 elliptical piece following its selection.
#include "floatsel.h"
#include "render.h"
#include "tools.h"

#include "document_classes.h"
#include "docwindow.h"
#include "page.h"
#include "qivsel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// The tools call these to report to the program; empty bodies satisfy the link and add next to
// nothing to the measured time.
void ShowToolStatus(LPCSTR) {}
void ShowToolStatusId(WORD) {}
void ShowToolProgress(long, long) {}
void RedrawColourSwatch(BOOL) {}

namespace {

// Agrees to each undo save that comes with a rectangle and answers repaint requests without doing
// any work, which keeps the window's own cost out of the timings.
LRESULT BenchDocumentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == DCM_SAVEUNDO)
        return lParam ? 1 : 0;
    return message == DCM_INVALIDATE || message == DCM_REDRAW ? 0 : DefWindowProc(hwnd, message, wParam, lParam);
}

// A document window on the page (a copy of it), its view and selection.
struct PageDocument {
    HWND doc{};
    HWND pane{};
    HGLOBAL view{};
    MHANDLE image = 0;

    PageDocument()
    {
        testdoc::RegisterDocumentClasses("benchDocument", BenchDocumentProc);
        doc = CreateWindow("benchDocument", "Page", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700, HWND{}, HMENU{},
                           HINSTANCE{}, nullptr);
        pane = CreateWindow(testdoc::kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 880, 680, doc, HMENU(PANE2_ID),
                            HINSTANCE{}, nullptr);
        // The tools paint on a copy, so the shared page image stays the same for the next
        // benchmark.
        image = QIV_MMS_DUPIMG(bench::PageImage(), nullptr);
        SetWindowLong(doc, DOCWL_IMAGE, static_cast<LONG>(image));
        view = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DOCVIEWINFO));
        auto* v = static_cast<DOCVIEWINFO*>(GlobalLock(view));
        // Shows four image pixels as one: the 2480 x 3508 page comes to 620 x 877 at this zoom.
        v->nZoom = -4;
        v->cxImage = bench::kPageWidth;
        v->cyImage = bench::kPageHeight;
        GlobalUnlock(view);
        SetWindowWord(doc, DOCWW_VIEW, view.value());
        SetWindowWord(pane, PANEWW_ZOOM, static_cast<WORD>(-4));
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_CREATE, 0, 0);
    }
    ~PageDocument()
    {
        // The float record is found through a window word, so it is freed while the window exists;
        // zero means there is none. The selection also goes before the windows, and the view
        // record after them.
        if (const HGLOBAL f{GetWindowWord(doc, DOCWW_FLOAT)})
            FreeFloatRecord(f);
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_DESTROY, 0, 0);
        DestroyWindow(doc);
        GlobalFree(view);
        QIV_MMS_FREEIMG(image);
    }
    MHANDLE selection() const { return static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION)); }
};

HBITMAP PenBitmap()
{
    const HDC screen = GetDC(HWND{});
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome pen.
    const HBITMAP b = CreateCompatibleBitmap(screen, 32, 32);
    ReleaseDC(HWND{}, screen);
    const HDC dc = CreateCompatibleDC(HDC{});
    const HGDIOBJ old = SelectObject(dc, b);
    PatBlt(dc, 0, 0, 32, 32, BLACKNESS);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Ellipse(dc, 8, 8, 24, 24);
    // The bitmap must leave the DC before the DC is deleted; the caller then owns it and deletes
    // it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return b;
}

void BM_PenStampOnThePage(benchmark::State& state)
{
    PageDocument page;
    const HBITMAP pen = PenBitmap();
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        // The stamps scatter over x 400 to 1999 and y 500 to 2899, clear of the page edges: i = 0
        // gives (400, 500), i = 1 gives (437, 553), and i = 44 wraps x to 428.
        const POINT at{400 + (i * 37) % 1600, 500 + (i * 53) % 2400};
        ++i;
        benchmark::DoNotOptimize(StampPattern(page.doc, at, pen, STAMP_PEN));
    }
    DeleteObject(pen);
}
BENCHMARK(BM_PenStampOnThePage)->Unit(benchmark::kMillisecond);

// A rubber band move: the old preview erased and the new one drawn, a filled ellipse of half the page.
void BM_RubberBandMoveOnThePage(benchmark::State& state)
{
    PageDocument page;
    toolState.dsEllipse = DRAWSHAPEOPT{1, 3, 0, 0, 0};
    const HDC dc = GetDC(page.pane);
    int i = 0;
    for ([[maybe_unused]] auto _ : state) {
        // The right edge of a runs from 1400 to 1406 and starts over, and b reaches one pixel
        // further right and down, as after a small mouse move.
        const RECT a{200, 300, 1400 + i % 7, 2000}, b{200, 300, 1401 + i % 7, 2001};
        ++i;
        RenderToolShape(page.doc, dc, -4, &a, nullptr, SHAPE_ELLIPSE, RTS_PREVIEW);
        RenderToolShape(page.doc, dc, -4, &b, nullptr, SHAPE_ELLIPSE, RTS_PREVIEW);
    }
    ReleaseDC(page.pane, dc);
}
BENCHMARK(BM_RubberBandMoveOnThePage)->Unit(benchmark::kMillisecond);

// A 500 x 500 elliptical piece moved with its selection: the piece follows and refills its corners.
void BM_DraggedPieceMoveOnThePage(benchmark::State& state)
{
    PageDocument page;
    std::vector<SELSPAN> spans;
    for (int y = 0; y < 500; ++y) {
        const double t = (y + 0.5 - 250) / 250.0;
        // Half the width of the ellipse at the middle of row y, cut to whole pixels: row 0 gives
        // 15, a span of 30 from x 985; row 249 gives 249, a span of 498 from x 751.
        const int half = static_cast<int>(250 * std::sqrt(std::max(0.0, 1 - t * t)));
        spans.push_back({std::int16_t(1000 - half), std::int16_t(1000 + y), std::int16_t(2 * half)});
    }
    const HGLOBAL list = GlobalAlloc(GMEM_MOVEABLE, sizeof(SELSPANLIST) + sizeof(SELSPANBLOCK));
    auto* head = static_cast<SELSPANLIST*>(GlobalLock(list));
    // The box encloses the full ellipse in image pixels, right and bottom exclusive.
    head->rcBounds = RECT16{750, 1000, 1250, 1500};
    head->nBlocks = 1;
    auto* block = reinterpret_cast<SELSPANBLOCK*>(head + 1);
    block->hBlock = GlobalAlloc(GMEM_MOVEABLE, spans.size() * sizeof(SELSPAN));
    block->nSpans = static_cast<WORD>(spans.size());
    std::copy(spans.begin(), spans.end(), static_cast<SELSPAN*>(GlobalLock(block->hBlock)));
    GlobalUnlock(block->hBlock);
    GlobalUnlock(list);
    SELSPANSHAPE shape{0, 0, list};
    QIV_SEL_QIVSELECTIONPROC(page.doc, page.pane, SELM_SETMODE, 0, MAKELONG(SEL_MODE_NEW, 5));
    QIV_SEL_QIVSELECTIONPROC(page.doc, page.pane, SELM_COMBINE, SEL_SHAPE_SPANS, reinterpret_cast<LPARAM>(&shape));
    LiftFloatSelection(page.doc, HGLOBAL{});
    // The sign flips each pass, so the outline swings between two places four image pixels apart
    // and does not drift off the page. The drag starts at pane (250, 312), which is image (1000,
    // 1248), inside the piece.
    int step = 1;
    for ([[maybe_unused]] auto _ : state) {
        // One move of a pixel at zoom 1 (four image pixels at 1:4): the outline moves, the piece follows.
        QIV_SEL_QIVSELECTIONPROC(page.doc, page.pane, SELM_BEGINMOVE, 0, MAKELONG(250, 312));
        QIV_SEL_QIVSELECTIONPROC(page.doc, page.pane, SELM_MOVE, 0, MAKELONG(250 + step, 312));
        QIV_SEL_QIVSELECTIONPROC(page.doc, page.pane, SELM_ENDMOVE, 0, MAKELONG(250 + step, 312));
        benchmark::DoNotOptimize(SyncFloatToSelection(page.doc, FALSE));
        step = -step;
    }
}
BENCHMARK(BM_DraggedPieceMoveOnThePage)->Unit(benchmark::kMillisecond);

} // namespace
