/*
 * Backs the tool tests with a fake document window, test images and one shared log. A Document
 * keeps its view record and image handle in window data and turns selection requests into messages
 * to the selection engine's procedure. Calls from the tools come the other way: undo, cancel and
 * repaint messages reach the fake window procedure, status and progress calls reach the functions
 * at the end, and both write to the log. Images are written and read back row by row in the same
 * nominal form, so they can be compared with a plain vector.
 */
#include "tool_fixture.h"

#include "document_classes.h"
#include "qivmms_guards.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tooltest {

// Built on the first call and shared by the whole test program. Nothing here clears it, so counts
// carry over until a test resets them.
DocumentLog& Log()
{
    static DocumentLog log;
    return log;
}

namespace {

LRESULT FakeDocumentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    DocumentLog& log = Log();
    switch (message) {
    case DCM_SAVEUNDO:
        if (lParam == 0)
            return 0; // the selection engine's notice of a change
        // The rectangle is copied, so the log does not depend on the sender's memory. Both lists
        // grow together, also when the save is refused: entry i of each belongs to the same
        // request.
        log.undoRects.push_back(*reinterpret_cast<const RECT*>(lParam));
        log.undoLabels.push_back(static_cast<WORD>(wParam));
        return log.refuseUndo ? 0 : 1;
    case DCM_CANCEL: ++log.cancels; return 0;
    case DCM_INVALIDATE:
    case DCM_REDRAW: ++log.repaints; return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

MHANDLE MakeImage(int bits, int width, int height, const std::function<DWORD(int, int)>& f)
{
    IMGINFOEXT info{};
    info.header.wBitsPixel = static_cast<WORD>(bits);
    info.header.wWidth = static_cast<WORD>(width);
    info.header.wHeight = static_cast<WORD>(height);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    // The products wrap at 256, in the order blue, green, red: entry 40 is blue 24 (280 - 256),
    // green 120, red 215.
    for (int i = 0; i < 256; ++i)
        info.colors[i] = RGBQUAD{BYTE(i * 7), BYTE(i * 3), BYTE(255 - i), 0};
    if (bits == 1) {
        info.colors[0] = RGBQUAD{0, 0, 0, 0};
        info.colors[1] = RGBQUAD{255, 255, 255, 0};
    }
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    if (!mms::IsHandle(image))
        return image;
    const int step = info.header.wStoreBits == 24 ? 3 : 1;
    std::vector<BYTE> row(static_cast<std::size_t>(width) * step + 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const DWORD v = f(x, y);
            if (step == 3) {
                BYTE* pixel = row.data() + 3 * static_cast<std::size_t>(x);
                // Red goes first in the row: 0x336699 becomes the bytes 33, 66, 99 in hex. Read
                // joins them in the same order.
                pixel[0] = BYTE(v >> 16);
                pixel[1] = BYTE(v >> 8);
                pixel[2] = BYTE(v);
            } else {
                row[x] = BYTE(v);
            }
        }
        const RECT r{0, y, width, y + 1};
        QIV_MMS_WRITERECT(image, &r, row.data(), MMS_FMT_NOMINAL, 0, 0);
    }
    return image;
}

// Pixel (x, y) lands at index y * width + x; in an image 10 pixels wide, (3, 2) is entry 23.
Pixels Read(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    const int step = h.wStoreBits == 24 ? 3 : 1;
    Pixels out;
    std::vector<BYTE> row(static_cast<std::size_t>(h.wWidth) * step + 4);
    for (int y = 0; y < h.wHeight; ++y) {
        const RECT r{0, y, h.wWidth, y + 1};
        QIV_MMS_READRECT(image, &r, row.data(), MMS_FMT_NOMINAL);
        for (std::size_t x = 0; x < h.wWidth; ++x)
            out.push_back(step == 3 ? (DWORD(row[3 * x]) << 16 | DWORD(row[3 * x + 1]) << 8 | row[3 * x + 2]) : row[x]);
    }
    return out;
}

int Width(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h.wWidth;
}

int Height(MHANDLE image)
{
    IMGHEADEREXT h{};
    QIV_MMS_GETIMGHEADEREXT(image, &h);
    return h.wHeight;
}

Document::Document(int width, int height) : width_(width), height_(height)
{
    testdoc::RegisterDocumentClasses("toolTestDocument", FakeDocumentProc);
    doc_ = CreateWindow("toolTestDocument", "Document", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 320, 240, HWND{},
                        HMENU{}, HINSTANCE{}, nullptr);
    pane_ = CreateWindow(testdoc::kPaneClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, doc_, HMENU{}, HINSTANCE{},
                         nullptr);
    CreateWindow(testdoc::kPaneClass, "", WS_CHILD, 0, 0, 300, 200, doc_, HMENU{}, HINSTANCE{}, nullptr);
    view_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DOCVIEWINFO));
    auto* v = static_cast<DOCVIEWINFO*>(GlobalLock(view_));
    v->nZoom = 1;
    v->cxImage = static_cast<WORD>(width);
    v->cyImage = static_cast<WORD>(height);
    GlobalUnlock(view_);
    // The view record and the zoom are in place before SELM_CREATE brings in the engine, which
    // reads that record.
    SetWindowWord(doc_, DOCWW_VIEW, static_cast<WORD>(view_.value()));
    SetWindowWord(pane_, PANEWW_ZOOM, 1);
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_CREATE, 0, 0);
}

Document::~Document()
{
    // The selection goes first, while the windows named in the call still exist; the view record
    // is freed last, once no window refers to it. The image is left to the test.
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_DESTROY, 0, 0);
    DestroyWindow(doc_);
    GlobalFree(view_);
}

MHANDLE Document::selection() const
{
    return static_cast<MHANDLE>(GetWindowLong(doc_, DOCWL_SELECTION));
}

void Document::setImage(MHANDLE image)
{
    SetWindowLong(doc_, DOCWL_IMAGE, static_cast<LONG>(image));
}

MHANDLE Document::image() const
{
    return static_cast<MHANDLE>(GetWindowLong(doc_, DOCWL_IMAGE));
}

void Document::moveSelection(int dx, int dy)
{
    // The drag starts on a selected pixel (the view shows the image at 1:1 from its origin).
    int sx = -1, sy = -1;
    for (int y = 0; y < height_ && sx < 0; ++y)
        for (int x = 0; x < width_ && sx < 0; ++x)
            if (selected(x, y)) {
                sx = x;
                sy = y;
            }
    // With the first selected pixel at (10, 20), dx 5 and dy -3, the drag begins at (10, 20), then
    // moves to and ends at (15, 17).
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_BEGINMOVE, 0, MAKELONG(sx, sy));
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_MOVE, 0, MAKELONG(sx + dx, sy + dy));
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_ENDMOVE, 0, MAKELONG(sx + dx, sy + dy));
}

void Document::selectRect(RECT r, WORD mode)
{
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_SETMODE, 0, MAKELONG(mode, 3));
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&r));
}

// inside is asked more than once for some pixels, so it must answer the same each time; a run that
// came out empty would leave x where it is.
void Document::selectWhere(const std::function<bool(int, int)>& inside, WORD mode)
{
    std::vector<SELSPAN> runs;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_;) {
            if (!inside(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < width_ && inside(end, y))
                ++end;
            // Pixels 2, 3, 4 and 6 of a row give the runs {2, y, 3} and {6, y, 1}.
            runs.push_back(SELSPAN{std::int16_t(x), std::int16_t(y), std::int16_t(end - x)});
            x = end;
        }
    SELSPANSHAPE shape{0, 0, MakeSpanList(runs)};
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_SETMODE, 0, MAKELONG(mode, 0));
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_COMBINE, SEL_SHAPE_SPANS, reinterpret_cast<LPARAM>(&shape));
}

void Document::selectNone()
{
    QIV_SEL_QIVSELECTIONPROC(doc_, pane_, SELM_SELECTNONE, 0, 0);
}

bool Document::selected(int x, int y) const
{
    return QIV_SEL_PTINSELECTION(selection(), x, y) != 0;
}

HGLOBAL MakeSpanList(const std::vector<SELSPAN>& runs)
{
    // Rounds up, so one run more than a full block opens another, and no runs give no blocks.
    const std::size_t blocks = (runs.size() + SEL_MAXSPANSPERBLOCK - 1) / SEL_MAXSPANSPERBLOCK;
    const HGLOBAL list =
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(SELSPANLIST) + blocks * sizeof(SELSPANBLOCK));
    auto* head = static_cast<SELSPANLIST*>(GlobalLock(list));
    auto* slots = reinterpret_cast<SELSPANBLOCK*>(head + 1);
    // Starts inside out, so the first run replaces every side. Runs {2, 5, 3} and {6, 5, 1} give
    // left 2, top 5, right 7, bottom 6.
    RECT16 bounds{32767, 32767, -32768, -32768};
    for (const SELSPAN& s : runs) {
        bounds.left = std::min<std::int16_t>(bounds.left, s.x);
        bounds.top = std::min<std::int16_t>(bounds.top, s.y);
        bounds.right = std::max<std::int16_t>(bounds.right, std::int16_t(s.x + s.cx));
        bounds.bottom = std::max<std::int16_t>(bounds.bottom, std::int16_t(s.y + 1));
    }
    head->rcBounds = runs.empty() ? RECT16{} : bounds;
    head->nBlocks = static_cast<WORD>(blocks);
    for (std::size_t b = 0; b < blocks; ++b) {
        const std::size_t from = b * SEL_MAXSPANSPERBLOCK;
        const std::size_t n = std::min<std::size_t>(SEL_MAXSPANSPERBLOCK, runs.size() - from);
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, n * sizeof(SELSPAN));
        std::memcpy(GlobalLock(block), runs.data() + from, n * sizeof(SELSPAN));
        GlobalUnlock(block);
        slots[b] = SELSPANBLOCK{block, static_cast<WORD>(n)};
    }
    GlobalUnlock(list);
    return list;
}

} // namespace tooltest

namespace tooltest {

namespace {
// One handle serves all FileBacked objects, so their lifetimes must not overlap: the end of either
// would free the ballast.
HGLOBAL g_ballast{};
}

FileBacked::FileBacked()
{
    // Holding all of the global heap but less than the image memory manager's reserve sends new image blocks
    // to temporary files.
    const DWORD free = GetFreeSpace(0);
    // Leaves 327680 bytes: with 0x200000 free the ballast takes 0x1B0000. With no more than that
    // free, nothing is allocated.
    const DWORD leave = 0x50000;
    if (free > leave)
        g_ballast = GlobalAlloc(GMEM_MOVEABLE, free - leave);
}

FileBacked::~FileBacked()
{
    if (g_ballast)
        GlobalFree(g_ballast);
    // Cleared so that a later object that allocated nothing does not free the old handle again.
    g_ballast = {};
}

} // namespace tooltest

// What the tools tell the program: recorded for the tests.
void ShowToolStatus(LPCSTR text)
{
    tooltest::Log().status = text;
}
void ShowToolStatusId(WORD id)
{
    tooltest::Log().status = "#" + std::to_string(id);
}
void ShowToolProgress(long done, long /*total*/)
{
    tooltest::Log().progress.push_back(done);
}
void RedrawColourSwatch(BOOL background)
{
    // Any nonzero BOOL counts in slot 1, so the index stays within the two counters.
    ++tooltest::Log().swatchRedraws[background ? 1 : 0];
}
