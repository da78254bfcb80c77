// The selection procedure driven as the editor drives it, with a document window of two image panes on the
// headless screen: the marching ants drawn, stepped, erased and repainted at several zooms, moves and their
// undo, and the document notified of each recorded change.
#include "combine.h"
#include "selection_object.h"

#include "document_classes.h"
#include "docwindow.h"
#include "qivmms.h"
#include "qivsel.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace sel;

namespace {

// Counts the DCM_SAVEUNDO messages that reach the document window. It is global because a window
// procedure has no fixture object to reach; SetUp clears it, and a test clears it again just
// before the step whose notifications it wants to count.
int g_saveUndo = 0;

LRESULT DocumentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == DCM_SAVEUNDO) {
        ++g_saveUndo;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Both panes share this size, so their Screen() vectors have equal length and can be compared
// directly.
constexpr int kPaneWidth = 72;
constexpr int kPaneHeight = 56;

// Fixture for a document window with two panes. Tests change the selection through Proc, then
// compare Screen() with background_, the pane as it looked without an outline. That comparison
// holds only while the snapshot is current, so a test that paints the pane afresh takes the
// snapshot again.
class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            testdoc::RegisterDocumentClasses("testDocument", DocumentProc, HBRUSH(GetStockObject(WHITE_BRUSH))));
        g_saveUndo = 0;
        doc_ = CreateWindow("testDocument", "Document", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, HWND{},
                            HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(doc_);
        const HWND a = CreateWindow(testdoc::kPaneClass, "", WS_CHILD, 0, 0, kPaneWidth, kPaneHeight, doc_, HMENU{},
                                    HINSTANCE{}, nullptr);
        const HWND b = CreateWindow(testdoc::kPaneClass, "", WS_CHILD, kPaneWidth + 8, 0, kPaneWidth, kPaneHeight, doc_,
                                    HMENU{}, HINSTANCE{}, nullptr);
        ASSERT_TRUE(a && b);
        // The panes are taken in z-order rather than from a and b, which serve only to check that
        // both windows were created.
        pane_ = GetWindow(doc_, GW_CHILD);
        other_ = GetWindow(pane_, GW_HWNDNEXT);
        // Only this pane is shown. The other was created without WS_VISIBLE and stays hidden until
        // a test shows it.
        ShowWindow(pane_, SW_SHOW);
        view_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DOCVIEWINFO));
        // The view block is movable memory, so the window word holds its handle and not an
        // address; each access locks it first.
        SetWindowWord(doc_, DOCWW_VIEW, view_.value());
        SetView(1, 0, 0);
        ASSERT_EQ(Proc(SELM_CREATE), 1u);
        Proc(WM_MDIACTIVATE, 1); // the first activation after creation is ignored
        Background();
        background_ = Screen(pane_);
    }
    void TearDown() override
    {
        // The selection goes while the window still exists, because the check that follows reads
        // the window's long to see that it was cleared. The view block is freed last, once no
        // window refers to it.
        Proc(SELM_DESTROY);
        EXPECT_EQ(GetWindowLong(doc_, DOCWL_SELECTION), 0);
        DestroyWindow(doc_);
        GlobalFree(view_);
    }

    DWORD Proc(WORD code, WORD wParam = 0, LPARAM lParam = 0, HWND pane = HWND{})
    {
        // A null pane stands for pane_, since a default argument cannot name a non-static member.
        return QIV_SEL_QIVSELECTIONPROC(doc_, pane ? pane : pane_, code, wParam, lParam);
    }
    MHANDLE Selection() const { return static_cast<MHANDLE>(GetWindowLong(doc_, DOCWL_SELECTION)); }

    void SetView(int zoom, int scrollX, int scrollY, int width = 120, int height = 90)
    {
        // The zoom is kept in two places, the view block and a word of each pane, and both must
        // agree. A test that wants different zooms in the two panes has to override one word after
        // this call, not before.
        auto* v = static_cast<DOCVIEWINFO*>(GlobalLock(view_));
        v->nZoom = static_cast<std::int16_t>(zoom);
        v->xScroll = static_cast<std::int16_t>(scrollX);
        v->yScroll = static_cast<std::int16_t>(scrollY);
        v->cxImage = static_cast<WORD>(width);
        v->cyImage = static_cast<WORD>(height);
        GlobalUnlock(view_);
        SetWindowWord(pane_, PANEWW_ZOOM, static_cast<WORD>(zoom));
        SetWindowWord(other_, PANEWW_ZOOM, static_cast<WORD>(zoom));
    }

    // A background with some structure, so that an inverted pixel shows wherever it falls.
    void Background(HWND pane = HWND{})
    {
        const HWND p = pane ? pane : pane_;
        const HDC dc = GetDC(p);
        // The factors keep the colours within a byte: the largest values are 71 * 3 = 213 and 55 *
        // 4 = 220. Nothing wraps, so no two pixels of the pane share a colour.
        for (int y = 0; y < kPaneHeight; ++y)
            for (int x = 0; x < kPaneWidth; ++x)
                SetPixel(dc, x, y, RGB(static_cast<BYTE>(x * 3), static_cast<BYTE>(y * 4), 200));
        ReleaseDC(p, dc);
    }
    std::vector<COLORREF> Screen(HWND pane) const
    {
        std::vector<COLORREF> pixels;
        const HDC dc = GetDC(pane);
        // Row by row from the top, so pixel (x, y) is at index y * kPaneWidth + x. DotsOfRow and
        // Picture both rely on this order.
        for (int y = 0; y < kPaneHeight; ++y)
            for (int x = 0; x < kPaneWidth; ++x)
                pixels.push_back(GetPixel(dc, x, y));
        ReleaseDC(pane, dc);
        return pixels;
    }
    // Image pixels at 1:1 whose screen pixel differs from the background.
    std::vector<int> DotsOfRow(int y) const
    {
        const std::vector<COLORREF> now = Screen(pane_);
        std::vector<int> dots;
        for (int x = 0; x < kPaneWidth; ++x)
            if (now[y * kPaneWidth + x] != background_[y * kPaneWidth + x])
                dots.push_back(x);
        return dots;
    }
    // Writes the pane as it stands, for a person to look at.
    void Picture(const std::string& name) const
    {
        const std::filesystem::path dir = std::filesystem::path(PICTORIX_SOURCE_DIR) / "build" / "selection-pictures";
        std::filesystem::create_directories(dir);
        // The picture is no part of any check, so a file that cannot be opened is skipped without
        // failing the test.
        FILE* f = std::fopen((dir / (name + ".ppm")).c_str(), "wb");
        if (!f)
            return;
        std::fprintf(f, "P6 %d %d 255\n", kPaneWidth, kPaneHeight);
        for (COLORREF c : Screen(pane_)) {
            const BYTE rgb[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
            std::fwrite(rgb, 1, 3, f);
        }
        std::fclose(f);
    }
    void Repaint(const RECT& area)
    {
        // The pane repaints its image inside the area, then tells the engine with the clipped paint DC.
        const HDC dc = GetDC(pane_);
        // This must use the same colour formula as Background, or a repainted area would differ
        // from the snapshot even with the outline drawn correctly. It wipes the outline inside the
        // area only.
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                SetPixel(dc, x, y, RGB(static_cast<BYTE>(x * 3), static_cast<BYTE>(y * 4), 200));
        // The clip is set after the image is painted and before the engine is called. Outline dots
        // outside the area are still on screen and must not be touched a second time.
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        PAINTSTRUCT ps{};
        ps.hdc = dc;
        ps.rcPaint = area;
        Proc(1225, static_cast<WORD>(GetWindowWord(pane_, PANEWW_ZOOM)), reinterpret_cast<LPARAM>(&ps));
        ReleaseDC(pane_, dc);
    }
    void NewRect(const RECT& r)
    {
        // The mode is set on each call because it persists from one shape to the next; after an
        // earlier Add the rectangle would join the old selection instead of replacing it.
        Proc(SELM_SETMODE, 0, MAKELPARAM(SEL_MODE_NEW, 0));
        Proc(SELM_BEGINSHAPE);
        EXPECT_EQ(Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&r)), 0u);
    }

    HWND doc_{}, pane_{}, other_{};
    HGLOBAL view_{};
    std::vector<COLORREF> background_;
};

} // namespace

TEST_F(Document, MarchingAntsOfARectangle)
{
    // Runs of four dots alternate with gaps of four, and b is the exact complement of a over the
    // 16 columns. One timer step therefore swaps the two lists, whichever of them came first.
    const std::vector<int> a = {0, 1, 2, 3, 8, 9, 10, 11}, b = {4, 5, 6, 7, 12, 13, 14, 15};
    NewRect({0, 0, 16, 8});
    const std::vector<int> first = DotsOfRow(0);
    ASSERT_TRUE(first == a || first == b) << "one of the two patterns of 4 x 4 blocks";
    EXPECT_EQ(g_saveUndo, 1);
    EXPECT_EQ(QIV_SEL_SELECTTIMER(doc_, 0), 1);
    EXPECT_EQ(DotsOfRow(0), first == a ? b : a);
    // Deactivated: the outline leaves the screen, and the timer leaves it there.
    Proc(WM_MDIACTIVATE, 0);
    EXPECT_EQ(Screen(pane_), background_);
    QIV_SEL_SELECTTIMER(doc_, 0);
    EXPECT_EQ(Screen(pane_), background_);
    // Activated again it comes back in the other pattern than the one erased.
    Proc(WM_MDIACTIVATE, 1);
    // The pattern went from first to the other one with the single timer step, was erased in that
    // state, and the tick while inactive did not count. So first is due again.
    EXPECT_EQ(DotsOfRow(0), first);
}

TEST_F(Document, AQuietNewNeitherErasesNorDraws)
{
    NewRect({0, 0, 16, 8});
    const std::vector<COLORREF> shown = Screen(pane_);
    ASSERT_NE(shown, background_);
    const RECT other{20, 20, 40, 30};
    // There is no SELM_BEGINSHAPE here, and the New mode is still the one NewRect set.
    EXPECT_EQ(Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT | SEL_SHAPE_QUIET, reinterpret_cast<LPARAM>(&other)), 0u);
    EXPECT_EQ(Screen(pane_), shown) << "the old outline stays on screen";
    // Data and screen part ways here: the selection is already the new rectangle, while the pane
    // still shows the outline of the old one.
    EXPECT_EQ(QIV_SEL_PTINSELECTION(Selection(), 25, 25), 1);
    EXPECT_EQ(QIV_SEL_PTINSELECTION(Selection(), 5, 5), 0);
}

TEST_F(Document, ShowingAndErasingRestoresTheScreenAtEveryZoom)
{
    for (int zoom : {1, 4, -2, 0, 3}) {
        SCOPED_TRACE(zoom);
        SetView(zoom, zoom < 0 ? 3 : 2, 1);
        // The old selection is emptied first and the background painted after it, so whatever the
        // last round left on screen is covered before the new snapshot is taken.
        Proc(SELM_SELECTNONE, 0);
        Background();
        background_ = Screen(pane_);
        NewRect({5, 4, 50, 40});
        Proc(SELM_SETMODE, 0, MAKELPARAM(SEL_MODE_ADD, 0));
        // Overlaps the first rectangle and sticks out to the right, from column 50 to 70, so the
        // joined outline has inner corners as well as outer ones.
        const RECT more{30, 20, 70, 33};
        Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&more));
        EXPECT_NE(Screen(pane_), background_);
        Picture("outline-zoom" + std::to_string(zoom));
        // After one step the erase has to match the second pattern, not the one first drawn.
        QIV_SEL_SELECTTIMER(doc_, 0);
        Proc(WM_MDIACTIVATE, 0);
        EXPECT_EQ(Screen(pane_), background_);
        // The next round needs an active document, or its NewRect would draw nothing to compare.
        Proc(WM_MDIACTIVATE, 1);
    }
}

TEST_F(Document, APartialRepaintEqualsAFullOne)
{
    for (int zoom : {1, 2, -3}) {
        SCOPED_TRACE(zoom);
        SetView(zoom, 1, 2);
        Proc(SELM_SELECTNONE, 0);
        Background();
        background_ = Screen(pane_);
        NewRect({6, 5, 45, 33});
        // Steps once, so that the repaint has to use the current pattern and not the starting one.
        QIV_SEL_SELECTTIMER(doc_, 0);
        const std::vector<COLORREF> shown = Screen(pane_);
        // At 1:1 this area cuts through the top and left edges of the outline, so the redrawn part
        // must join the untouched part without a break.
        Repaint({3, 2, 30, 17});
        EXPECT_EQ(Screen(pane_), shown);
        Repaint({0, 0, kPaneWidth, kPaneHeight});
        EXPECT_EQ(Screen(pane_), shown);
    }
}

TEST_F(Document, BothPanesStepTogether)
{
    ShowWindow(other_, SW_SHOW);
    Background(other_);
    const std::vector<COLORREF> otherBackground = Screen(other_);
    NewRect({2, 2, 30, 20});
    EXPECT_EQ(Screen(other_) != otherBackground, true);
    QIV_SEL_SELECTTIMER(doc_, 0);
    const std::vector<COLORREF> a = Screen(pane_), b = Screen(other_);
    EXPECT_EQ(a, b) << "both panes show the same pattern at the same zoom";
    Proc(WM_MDIACTIVATE, 0);
    EXPECT_EQ(Screen(other_), otherBackground);
}

TEST_F(Document, ADoubleViewAtTwoZoomsRestoresBothPanes)
{
    ShowWindow(other_, SW_SHOW);
    // SetView writes the zoom of both panes, so it has to come before the word of one pane is
    // changed.
    SetView(1, 0, 0);
    SetWindowWord(pane_, PANEWW_ZOOM, 2); // the pane of the operation enlarged, the other one at 1:1
    Background();
    Background(other_);
    background_ = Screen(pane_);
    const std::vector<COLORREF> otherBackground = Screen(other_);
    NewRect({3, 3, 25, 21});
    EXPECT_NE(Screen(pane_), background_);
    EXPECT_NE(Screen(other_), otherBackground);
    QIV_SEL_SELECTTIMER(doc_, 0);
    Proc(WM_MDIACTIVATE, 0);
    EXPECT_EQ(Screen(pane_), background_);
    EXPECT_EQ(Screen(other_), otherBackground);
}

TEST_F(Document, ADragIsOneUndoStep)
{
    NewRect({10, 10, 20, 20});
    g_saveUndo = 0;
    ASSERT_EQ(Proc(SELM_BEGINMOVE, 0, MAKELPARAM(10, 10)), 1u);
    EXPECT_EQ(QIV_SEL_SELECTTIMER(doc_, 0), 1); // changes nothing while a move is in progress
    Proc(SELM_MOVE, 0, MAKELPARAM(20, 15));
    Proc(SELM_ENDMOVE, 0, MAKELPARAM(30, 40));
    EXPECT_EQ(g_saveUndo, 1);
    RECT r{};
    QIV_SEL_GETSELECTIONRECTALL(Selection(), &r);
    // The offset is the end point less the starting point, (30, 40) - (10, 10) = (20, 30); the
    // stop at (20, 15) leaves no trace in the result.
    EXPECT_EQ(r, (RECT{30, 40, 40, 50}));
    {
        // The record holds the way back, the negated offset. The inner scope releases the lock
        // before DCM_UNDO works on the same selection.
        LockedSelection s(Selection());
        const UndoRecord* undo = s.undo();
        ASSERT_TRUE(undo);
        EXPECT_EQ(undo->head.bMoved, 1);
        EXPECT_EQ(undo->head.dx, -20);
        EXPECT_EQ(undo->head.dy, -30);
    }
    Proc(DCM_UNDO);
    QIV_SEL_GETSELECTIONRECTALL(Selection(), &r);
    EXPECT_EQ(r, (RECT{10, 10, 20, 20}));
    LockedSelection s(Selection());
    // Undoing turns the record round: it now holds the offset that would repeat the move.
    EXPECT_EQ(s.undo()->head.dx, 20);
    EXPECT_EQ(s.undo()->head.dy, 30);
}

TEST_F(Document, ModesQuietShapesAndSelectAll)
{
    Proc(SELM_SETMODE, 0, MAKELPARAM(SEL_MODE_ADD, 5));
    EXPECT_EQ(Proc(SELM_SELECTALL, 1), 0u);
    EXPECT_EQ(QIV_SEL_ISSINGLERECTSEL(doc_), 1u);
    // The mode stays Add: the next shape adds.
    const RECT r{200, 200, 210, 210};
    // The image grows from 120 x 90 to 300 x 300 first, so that r lies inside it.
    SetView(1, 0, 0, 300, 300);
    Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(QIV_SEL_PTINSELECTION(Selection(), 205, 205), 1);
    EXPECT_EQ(QIV_SEL_PTINSELECTION(Selection(), 5, 5), 1);
    // An empty rectangle changes nothing and fails nothing.
    const RECT empty{5, 5, 5, 9};
    EXPECT_EQ(Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&empty)), 0u);
    // A quiet New replaces without notifying.
    g_saveUndo = 0;
    Proc(SELM_SETMODE, 0, MAKELPARAM(SEL_MODE_NEW, 0));
    Proc(SELM_ENDSHAPE, SEL_SHAPE_RECT | SEL_SHAPE_QUIET, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(g_saveUndo, 0);
    EXPECT_EQ(QIV_SEL_ISSINGLERECTSEL(doc_), 0u);
    // Combine with no shape empties quietly.
    EXPECT_EQ(Proc(SELM_COMBINE, 0, 0), 0u);
    EXPECT_EQ(g_saveUndo, 0);
    RECT none{};
    EXPECT_EQ(QIV_SEL_GETSELECTIONRECT(Selection(), &none), 0);
    // Inverse of nothing selects the whole image, as one undo step.
    EXPECT_EQ(Proc(SELM_INVERT, 1), 0u);
    EXPECT_EQ(g_saveUndo, 1);
    // The last pixel of the 300 x 300 image, which shows that the inverse reaches the far corner.
    EXPECT_EQ(QIV_SEL_PTINSELECTION(Selection(), 299, 299), 1);
}

TEST_F(Document, ZoomAndScrollConvertPoints)
{
    NewRect({0, 0, 300, 300});
    SetView(-2, 100, 50, 400, 400);
    Proc(SELM_BEGINMOVE, 0, MAKELPARAM(10, 10));
    // The scroll offset is the same at both ends of the drag and cancels out, leaving (11 - 10) *
    // 2 = 2 image pixels.
    Proc(SELM_ENDMOVE, 0, MAKELPARAM(11, 10)); // one screen pixel is two image pixels
    RECT r{};
    QIV_SEL_GETSELECTIONRECTALL(Selection(), &r);
    EXPECT_EQ(r.left, 2);
    SetView(4, 100, 50, 400, 400);
    Proc(SELM_BEGINMOVE, 0, MAKELPARAM(10, 10));
    // The cancelled move must leave the rectangle where the previous drag put it, at 2.
    Proc(SELM_CANCELMOVE);
    QIV_SEL_GETSELECTIONRECTALL(Selection(), &r);
    EXPECT_EQ(r.left, 2);
}
