// Tracking in the real editor: a drag cancelled by the right button or by another document leaves the screen
// and the image as they were, shapes drawn from the keyboard, the view scrolled by a drag past the pane, the
// transform trackers on a floating piece, a paste into the piece, and the text tool with its options.
#include "editor_tools_fixture.h"

#include "floatsel.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

using namespace tooledit;

// The transform commands of the image menu.
constexpr WORD kFreeRotate = 3100, kSkew = 3200, kDistort = 3300, kStretch = 3400;

// Where two shots differ inside a window: "none", or the bounding box of the differing pixels.
std::string Difference(const ui::Screen& a, const ui::Screen& b, HWND within)
{
    RECT w{};
    GetWindowRect(within, &w);
    RECT box{a.width, a.height, -1, -1};
    for (int y = std::max<int>(0, w.top); y < std::min<int>(a.height, w.bottom); ++y)
        for (int x = std::max<int>(0, w.left); x < std::min<int>(a.width, w.right); ++x)
            if (a.at(x, y) != b.at(x, y))
                box = RECT{std::min<int>(box.left, x), std::min<int>(box.top, y), std::max<int>(box.right, x),
                           std::max<int>(box.bottom, y)};
    if (box.right < 0)
        return "none";
    return std::to_string(box.left) + "," + std::to_string(box.top) + " - " + std::to_string(box.right) + "," +
           std::to_string(box.bottom);
}

class Tracking : public Tools {
protected:
    FLOATSEL Piece() const
    {
        FLOATSEL f{};
        SendMessage(doc_.window, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&f));
        return f;
    }
    // The piece's place and size: x, y, width, height.
    std::array<int, 4> PieceBox() const
    {
        const FLOATSEL f = Piece();
        return {f.x, f.y, f.cx, f.cy};
    }
    std::array<int, 2> PieceSize() const
    {
        const FLOATSEL f = Piece();
        return {f.cx, f.cy};
    }
    // Selects r and lifts it into a floating piece with the tools box's lift button.
    void Lift(RECT r)
    {
        Select(r);
        ui::Click(ui::ScreenPoint(box_, kLiftButton));
        editor::Settle();
        ASSERT_NE(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    }
    // A second document comes forward: the first is deactivated.
    void OpenAnother()
    {
        WriteRamp(editor::DriveC() / "other.bmp", bits_);
        SendMessage(frame_, 0x465, 0, reinterpret_cast<LPARAM>("C:\\other.bmp"));
        editor::Settle();
        ASSERT_NE(Active(frame_).window, doc_.window);
    }
    // Starts a transform command on the piece and drags one of its handles.
    void Transform(WORD command, POINT from, POINT to)
    {
        editor::Command(frame_, command);
        editor::Settle();
        ui::Drag(At(from.x, from.y), At(to.x, to.y), 6);
        editor::Settle();
    }
    // A double click away from the handles ends the transform.
    void Finish(POINT at)
    {
        ui::DoubleClick(At(at.x, at.y));
        editor::Settle();
    }
    void Drop()
    {
        ui::Click(ui::ScreenPoint(box_, kMergeButton));
        editor::Settle();
    }
    // What a repaint of the whole pane changes in it ("none" when the screen held exactly what the pane draws).
    std::string Repainted() const
    {
        editor::Settle();
        const ui::Screen shown = ui::Shot();
        RedrawWindow(doc_.pane, nullptr, {}, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        editor::Settle();
        return Difference(shown, ui::Shot(), doc_.pane);
    }
    int ScrollX() const { return Scroll().x; }
    POINT Scroll() const
    {
        const HGLOBAL view{GetWindowWord(doc_.window, DOCWW_VIEW)};
        const auto* v = static_cast<const DOCVIEWINFO*>(GlobalLock(view));
        const POINT at = v ? POINT{v->xScroll, v->yScroll} : POINT{-1, -1};
        GlobalUnlock(view);
        return at;
    }
};

struct CancelCase {
    const char* name;
    int tool;
};

// Every tracker's preview is XOR: a repaint during the drag must draw it again, and a cancel must leave exactly
// the screen before the press.
TEST_P(Tracking, ADragCancelledByTheRightButtonLeavesScreenAndImage)
{
    const CancelCase cases[] = {{"select", 0},           {"line", 8},     {"curve", 9},   {"rectangle", 11},
                                {"round rectangle", 12}, {"polygon", 13}, {"ellipse", 15}};
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.tool);
        ui::MoveTo(At(90, 80));
        editor::Settle();
        const ui::Screen before = ui::Shot();
        const HCURSOR hover = GetCursor();
        ui::ButtonDown(At(20, 20));
        ui::MoveTo(At(40, 30));
        ui::MoveTo(At(60, 50));
        editor::Settle();
        const HCURSOR tracking = GetCursor();
        EXPECT_NE(tracking, hover); // the drag shows the tool's tracking cursor
        const ui::Screen shown = ui::Shot();
        EXPECT_NE(Difference(shown, before, doc_.pane), "none"); // the preview is shown
        // A repaint of the pane puts the preview back over the fresh pixels.
        InvalidateRect(doc_.pane, nullptr, FALSE);
        UpdateWindow(doc_.pane);
        editor::Settle();
        EXPECT_EQ(Difference(ui::Shot(), shown, doc_.pane), "none");
        ui::Click(At(60, 50), 1);
        ui::ButtonUp(At(60, 50));
        ui::MoveTo(At(90, 80));
        editor::Settle();
        EXPECT_EQ(Difference(ui::Shot(), before, doc_.window), "none");
        EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
        EXPECT_EQ(Pixels(doc_.image()), original_);
        EXPECT_FALSE(DestroyCursor(tracking)) << "the tracking cursor went with the drag";
        RECT sel{};
        EXPECT_FALSE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    }
}

TEST_P(Tracking, AnotherDocumentComingForwardCancelsTheDrag)
{
    Choose(11);
    ui::ButtonDown(At(20, 20));
    ui::MoveTo(At(60, 50));
    editor::Settle();
    OpenAnother();
    ui::ButtonUp(At(60, 50));
    editor::Settle();
    EXPECT_EQ(Pixels(doc_.image()), original_);
    SendMessage(GetParent(doc_.window), WM_MDIACTIVATE, WPARAM(doc_.window), 0);
    editor::Settle();
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
}

TEST_P(Tracking, TheKeyboardDrawsARectangleAndEscapeCancelsOne)
{
    Choose(11);
    // Space presses at the cursor, arrows move it a pixel a press, Space again releases.
    ui::MoveTo(At(20, 20));
    editor::Settle();
    // Each key is taken before the next, as a hand types them: the cursor's moves are queued behind the keys.
    auto press = [](const char* key, int times) {
        for (int i = 0; i < times; ++i) {
            ui::Press(key);
            editor::Settle();
        }
    };
    press("Space", 1);
    press("Right", 30);
    press("Down", 20);
    press("Space", 1);
    editor::Settle();
    const std::vector<unsigned> keyed = Pixels(doc_.image());
    Undo();
    ASSERT_EQ(Pixels(doc_.image()), original_);
    ui::Drag(At(20, 20), At(50, 40), 3);
    editor::Settle();
    EXPECT_EQ(keyed, Pixels(doc_.image())); // the same as the rectangle dragged with the mouse
    Undo();
    ui::MoveTo(At(20, 20));
    press("Space", 1);
    press("Down", 10);
    press("Esc", 1);
    press("Space", 2); // a new press after the cancel, released at once: a one-point box draws nothing
    editor::Settle();
    EXPECT_EQ(Pixels(doc_.image()), original_);
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
}

TEST_P(Tracking, ADragPastThePaneScrollsTheViewAndReachesTheFarPixels)
{
    editor::Command(frame_, IDM_ZOOM_BASE + 8); // 8:1, so that the pane shows a part of the image
    editor::Settle();
    ASSERT_EQ(ScrollX(), 0);
    RECT pane{};
    GetClientRect(doc_.pane, &pane);
    Choose(0);
    ui::ButtonDown(At(8 * 2 + 4, 8 * 2 + 4));
    for (int i = 0; i < 40; ++i) // each move outside the pane scrolls toward the mouse
        ui::MoveTo(At(pane.right + 40, 8 * 5 + 4));
    editor::Settle();
    const int scrolled = ScrollX();
    EXPECT_GT(scrolled, 0);
    ui::MoveTo(At(pane.right - 4, 8 * 5 + 4));
    ui::ButtonUp(At(pane.right - 4, 8 * 5 + 4));
    editor::Settle();
    RECT sel{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    EXPECT_EQ(sel.left, 2);
    EXPECT_EQ(sel.top, 2);
    EXPECT_EQ(sel.right, scrolled + (pane.right - 4) / 8 + 1);
    EXPECT_EQ(sel.bottom, 6);
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
}

TEST_P(Tracking, ADragWhoseDocumentLosesThePanesRoomLeavesTheViewWhereItIs)
{
    editor::Command(frame_, IDM_ZOOM_BASE + 8);
    editor::Settle();
    Choose(0);
    ui::ButtonDown(At(8 * 2 + 4, 8 * 2 + 4));
    editor::Settle();
    // The document shrinks to its caption while the drag goes on; a move above the empty pane scrolls nothing.
    RECT frame{};
    GetWindowRect(doc_.window, &frame);
    MoveWindow(doc_.window, 0, 0, frame.right - frame.left, GetSystemMetrics(SM_CYCAPTION), TRUE);
    editor::Settle();
    RECT pane{};
    GetClientRect(doc_.pane, &pane);
    ASSERT_TRUE(IsRectEmpty(&pane));
    const POINT before = Scroll();
    ui::MoveTo(ui::ScreenPoint(doc_.pane, {4, -1}));
    editor::Settle();
    ui::MoveTo(ui::ScreenPoint(doc_.pane, {4, 0}));
    editor::Settle();
    EXPECT_EQ(Scroll().x, before.x);
    EXPECT_EQ(Scroll().y, before.y);
    ui::ButtonUp(ui::ScreenPoint(doc_.pane, {4, 0}));
    editor::Settle();
}

TEST_P(Tracking, TheStretchHandlesResizeThePieceAndTheRightButtonTakesItBack)
{
    Lift(RECT{10, 10, 30, 20});
    // Stretch: handle 4 is the bottom-right corner (29, 19); dragged to (49, 39) the piece is 40 x 30.
    Transform(kStretch, {29, 19}, {49, 39});
    EXPECT_EQ(PieceBox(), (std::array{10, 10, 40, 30}));
    ui::Click(At(60, 60), 1); // cancel: the piece as it was lifted
    editor::Settle();
    EXPECT_EQ(PieceSize(), (std::array{20, 10}));
    // Dragged across the opposite corner, the box is normalised: (29, 19) to (5, 5) gives 5..10 x 5..10.
    Transform(kStretch, {29, 19}, {5, 5});
    Finish({60, 60});
    EXPECT_EQ(PieceBox(), (std::array{5, 5, 6, 6}));
    Drop();
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
}

TEST_P(Tracking, AQuarterTurnOfTheRotateHandleTurnsThePiece)
{
    Lift(RECT{40, 30, 60, 40});
    // The centre is (50, 35); corner 0 at (40, 30), turned a quarter clockwise on the screen, lies at (55, 25):
    // the tracker passes -pi/2, a turn of exactly 90 degrees.
    Transform(kFreeRotate, {40, 30}, {55, 25});
    Finish({100, 80});
    ASSERT_EQ(PieceBox(), (std::array{45, 25, 10, 20}));
    const FLOATSEL f = Piece();
    // Clockwise: the left column, read upwards, becomes the top row.
    const std::vector<unsigned> turned = Pixels(f.hImage);
    for (int y = 0; y < f.cy; ++y)
        for (int x = 0; x < f.cx; ++x)
            ASSERT_EQ(turned[static_cast<std::size_t>(y) * f.cx + x], At(original_, 40 + y, 39 - x)) << x << "," << y;
    Drop();
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
}

// The bytes of a cursor's picture.
std::vector<BYTE> CursorShape(HCURSOR cursor)
{
    const HGLOBAL shape = GetCursorShape(cursor);
    const auto* p = shape ? static_cast<const BYTE*>(GlobalLock(shape)) : nullptr;
    std::vector<BYTE> bytes;
    if (p)
        bytes.assign(p, p + GlobalSize(shape));
    if (shape) {
        GlobalUnlock(shape);
        GlobalFree(shape);
    }
    return bytes;
}

// The picture of one of the editor's cursors.
std::vector<BYTE> EditorCursor(WORD id)
{
    const HCURSOR cursor = LoadCursor(GetModuleHandle("TESSPLUS"), MAKEINTRESOURCE(id));
    std::vector<BYTE> bytes = CursorShape(cursor);
    DestroyCursor(cursor);
    return bytes;
}

// While a piece floats the hand moves the frame, and shows the frame's cursor (170) over it, not its own (171).
TEST_P(Tracking, TheHandShowsTheFrameCursorOverAFloatingPiece)
{
    Lift(RECT{10, 10, 40, 30});
    Choose(1);
    ui::MoveTo(At(20, 20));
    editor::Settle();
    const std::vector<BYTE> shown = CursorShape(GetCursor());
    ASSERT_FALSE(EditorCursor(170).empty());
    EXPECT_EQ(shown, EditorCursor(170));
    EXPECT_NE(shown, EditorCursor(171));
    Drop();
}

TEST_P(Tracking, DistortMovesOneCornerAndDeactivationCancelsATransform)
{
    Lift(RECT{20, 20, 40, 40});
    Transform(kDistort, {39, 39}, {59, 49});
    EXPECT_EQ(PieceSize(), (std::array{40, 30}));
    Finish({100, 80});
    // Skew, then another document comes forward: the skew is cancelled.
    Transform(kSkew, {20, 20}, {30, 21});
    OpenAnother();
    EXPECT_EQ(PieceSize(), (std::array{40, 30}));
}

TEST_P(Tracking, ASkewTakesItsAxisFromTheFirstDragAndKeepsIt)
{
    Lift(RECT{20, 20, 40, 40});
    // Mostly rightward: the horizontal axis; the top edge moves 10 to the right and the piece grows as wide.
    Transform(kSkew, {20, 20}, {30, 22});
    EXPECT_EQ(PieceSize(), (std::array{30, 20}));
    // A mostly downward drag of the bottom-left corner stays on that axis: the height does not change.
    ui::Drag(At(20, 39), At(22, 55), 6);
    editor::Settle();
    EXPECT_EQ(PieceSize(), (std::array{28, 20}));
    Finish({100, 80});
    Drop();
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
}

// A transform's frame is on the screen from the start and after every release, and nothing of it stays when the
// transform ends: at each step the screen is what a full repaint, which draws the frame afresh, shows.
struct FrameCase {
    const char* name;
    WORD command;
    POINT from, to; // a handle of the piece lifted from (20, 20) - (39, 39), and where it is dragged
};

TEST_P(Tracking, ATransformsFrameIsShownFromTheStartAndLeavesNothingBehind)
{
    constexpr WORD kPerspective = 3250;
    const FrameCase cases[] = {
        {"stretch", kStretch, {39, 39}, {49, 49}}, {"rotate", kFreeRotate, {20, 20}, {30, 12}},
        {"skew", kSkew, {20, 20}, {30, 22}},       {"perspective", kPerspective, {20, 20}, {26, 21}},
        {"distort", kDistort, {39, 39}, {59, 49}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lift(RECT{20, 20, 40, 40});
        const ui::Screen lifted = ui::Shot();
        editor::Command(frame_, c.command);
        editor::Settle();
        EXPECT_NE(Difference(lifted, ui::Shot(), doc_.pane), "none") << "no frame at the start";
        EXPECT_EQ(Repainted(), "none") << "at the start";
        ui::Drag(At(c.from.x, c.from.y), At(c.to.x, c.to.y), 6);
        editor::Settle();
        EXPECT_EQ(Repainted(), "none") << "after the release";
        Finish({100, 80});
        EXPECT_EQ(Repainted(), "none") << "after the end";
        Drop();
    }
}

// Moving a piece's frame (the hand over a floating piece does it) shows the outline throughout the drag and
// leaves no trace of it after the release.
TEST_P(Tracking, MovingTheFrameOfAPieceLeavesNoTrace)
{
    Lift(RECT{20, 20, 40, 40});
    Choose(1);
    ui::ButtonDown(At(30, 30));
    ui::MoveTo(At(40, 36));
    editor::Settle();
    EXPECT_EQ(Repainted(), "none") << "during the drag";
    ui::ButtonUp(At(40, 36));
    editor::Settle();
    EXPECT_EQ(Repainted(), "none") << "after the release";
    Drop();
    EXPECT_EQ(Repainted(), "none") << "after the drop";
}

TEST_P(Tracking, PasteIntoThePieceWritesItsSelectedPixelsOnly)
{
    if (bits_ != 24)
        GTEST_SKIP() << "the pasted colours are mapped to the document's palette";
    Choose(0);
    SendMessage(box_, WM_COMMAND, 2005, 0); // the ellipse shape
    editor::Settle();
    ui::Drag(At(10, 10), At(49, 29), 4);
    editor::Settle();
    ui::Click(ui::ScreenPoint(box_, kLiftButton));
    editor::Settle();
    const FLOATSEL lifted = Piece();
    ASSERT_TRUE(lifted.hImage);
    const std::vector<unsigned> liftedDoc = Pixels(doc_.image());
    const std::vector<unsigned> liftedPiece = Pixels(lifted.hImage);
    PutDibOnClipboard(40, 20);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 5);
    ui::DoubleClick(At(30, 20));
    editor::Settle();
    EXPECT_EQ(Pixels(doc_.image()), liftedDoc); // the document is untouched
    const FLOATSEL f = Piece();
    const std::vector<unsigned> piece = Pixels(f.hImage);
    const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION));
    int inside = 0;
    for (int y = 0; y < f.cy; ++y)
        for (int x = 0; x < f.cx; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * f.cx + x;
            if (QIV_SEL_PTINSELECTION(sel, f.x + x, f.y + y)) {
                ++inside;
                ASSERT_EQ(piece[i], PasteValue(x, y)) << x << "," << y;
            } else {
                ASSERT_EQ(piece[i], liftedPiece[i]) << x << "," << y;
            }
        }
    EXPECT_GT(inside, 400);
    Undo();
    EXPECT_EQ(Pixels(Piece().hImage), liftedPiece);
}

TEST_P(Tracking, TheTextToolAsksForItsTextPlacesTheBlockAndWritesIt)
{
    const auto StatusText = [this] {
        char text[160] = "";
        GetWindowText(GetDlgItem(frame_, IDW_STATUSBAR), text, sizeof text);
        return std::string(text);
    };
    Choose(2); // text: the first press opens its options, since no font is chosen yet
    ui::Click(At(10, 10));
    editor::Settle();
    const HWND dialog = ui::TopWindow();
    ASSERT_TRUE(dialog && dialog != frame_);
    char title[64] = "";
    GetWindowText(dialog, title, sizeof title);
    EXPECT_STREQ(title, "Text Edit Option");
    ui::Type("Hi");
    editor::Settle();
    ui::Click(ui::FindChild(dialog, "OK"));
    editor::Settle();
    ASSERT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Pixels(doc_.image()), original_);
    // A press and a drag carry the block by its top-left corner; the right button takes it away unwritten.
    ui::Drag(At(10, 10), At(30, 20), 3);
    editor::Settle();
    ui::Click(At(30, 20), 1);
    editor::Settle();
    EXPECT_EQ(Pixels(doc_.image()), original_);
    EXPECT_EQ(StatusText(), "Ready") << "the size of a block taken away";
    EXPECT_TRUE(editor::ScreenMatchesFullRepaint());
    EXPECT_EQ(ui::TopWindow(), frame_) << "the right button while placing opens nothing";
    // Placed at (40, 25) and written with a double click inside the block.
    ui::Drag(At(10, 10), At(40, 25), 3);
    editor::Settle();
    ui::DoubleClick(At(40, 25));
    editor::Settle();
    EXPECT_EQ(StatusText(), "Ready") << "the size of a written block";
    const std::vector<unsigned> written = Pixels(doc_.image());
    int changed = 0;
    unsigned colour = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (At(written, x, y) == At(original_, x, y))
                continue;
            // Two letters of a small face, in one colour, right of and below the block's corner.
            ASSERT_TRUE(x >= 40 && x < 40 + 24 && y >= 25 && y < 25 + 16) << x << "," << y;
            if (!changed++)
                colour = At(written, x, y);
            ASSERT_EQ(At(written, x, y), colour) << x << "," << y;
        }
    EXPECT_GT(changed, 8);
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
    for (const char* key : {"Escape", "Return"}) {
        ui::Drag(At(10, 10), At(30, 20), 3);
        editor::Settle();
        ui::Press(key);
        editor::Settle();
        EXPECT_EQ(StatusText(), "Ready") << "the size of a block ended by " << key;
    }
}

// A fixed-size rectangle selection of 10 x 6 with "draw with real size" on: its box is shown with the shape's
// own pixels, so at 4:1 its edges are the four screen pixels of the image pixels they cover, as those of a
// dragged one are.
void FixedSelectionSettings(DLGENVI& e)
{
    e.bSelRectFixed = 1;
    e.wSelRectWidth = 10;
    e.wSelRectHeight = 6;
    e.wRealSize = 1;
}
class FixedSelection : public WithSettings<FixedSelectionSettings> {};

TEST_P(FixedSelection, TheBoxShowsItsRealPixelsAndADoubleClickSelectsIt)
{
    constexpr int kZoom = 4;
    editor::Command(frame_, IDM_ZOOM_BASE + kZoom);
    editor::Settle();
    Choose(0);
    const POINT press = At(12 * kZoom + 1, 8 * kZoom + 1);
    ui::MoveTo(press);
    editor::Settle();
    const ui::Screen before = ui::Shot();
    // Pressed at image (12, 8): the box is 7..16 x 5..10, its left edge the image column 7.
    ui::ButtonDown(press);
    ui::ButtonUp(press);
    editor::Settle();
    const ui::Screen shown = ui::Shot();
    // Across the left edge, on the press's row, exactly the screen pixels of the image column 7 are inverted.
    std::vector<int> inverted;
    for (int x = 6 * kZoom; x < 9 * kZoom; ++x) {
        const POINT p = At(x, 8 * kZoom);
        if (shown.at(p.x, p.y) != before.at(p.x, p.y))
            inverted.push_back(x);
    }
    EXPECT_EQ(inverted, (std::vector<int>{7 * kZoom, 7 * kZoom + 1, 7 * kZoom + 2, 7 * kZoom + 3}));
    ui::DoubleClick(press);
    editor::Settle();
    RECT sel{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    EXPECT_EQ((std::array{sel.left, sel.top, sel.right, sel.bottom}), (std::array<LONG, 4>{7, 5, 17, 11}));
}

INSTANTIATE_TEST_SUITE_P(TrueColour, FixedSelection, ::testing::Values(Case{24, false}),
                         [](const auto&) { return std::string("24Memory"); });

INSTANTIATE_TEST_SUITE_P(Depths, Tracking, ::testing::Values(Case{8, false}, Case{24, false}, Case{24, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.bits) + (info.param.file ? "File" : "Memory");
                         });

} // namespace
