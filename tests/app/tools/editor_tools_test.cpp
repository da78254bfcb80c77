// The tools in the real editor, with real mouse messages: the tools box shown and pressed, shapes dragged in
// a document's pane, strokes, fills, selections, a floating piece and its drop, and Undo restoring the bytes.
#include "document_files.h"
#include "editor_tools_fixture.h"
#include "private_home.h"

#include "status_bar.h"
#include "tool_ids.h"
#include "tool_status.h"
#include "tools.h"

#include <win/dos.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using namespace tooledit;

TEST_P(Tools, TheToolsBoxShowsItsPictureWithTheCurrentToolPressed)
{
    ui::Pump();
    const std::string name = "tools_" + std::to_string(bits_) + ".png";
    EXPECT_TRUE(ui::SavePng(ui::Shot(), (pictorix_test::PrivateHome() / name).string()));
    const ui::Screen shot = ui::Shot();
    const POINT select = ToolButton(box_, 0), hand = ToolButton(box_, 1);
    EXPECT_NE(shot.at(select.x - 11, select.y - 11), shot.at(hand.x - 11, hand.y - 11));
}

TEST_P(Tools, ARectangleDraggedInThePaneIsDrawnAndUndone)
{
    Choose(11); // rectangle
    ui::Drag(At(20, 20), At(60, 50), 6);
    editor::Settle();
    const std::vector<unsigned> drawn = Pixels(doc_.image());
    ASSERT_NE(drawn, original_);
    // Every changed pixel lies on the outline from (20, 20) to (60, 50), in one colour: the foreground's.
    int changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (At(drawn, x, y) == At(original_, x, y))
                continue;
            ++changed;
            // The pen is as wide as the settings say; within 8 pixels of the edges.
            const bool onEdge = x >= 12 && x <= 68 && y >= 12 && y <= 58 && !(x > 28 && x < 52 && y > 28 && y < 42);
            ASSERT_TRUE(onEdge) << x << "," << y;
            ASSERT_EQ(At(drawn, x, y), At(drawn, 20, 20)) << x << "," << y;
        }
    EXPECT_GE(changed, bits_ == 1 ? 20 : 2 * 40 + 2 * 30);
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

TEST_P(Tools, AConnectedFillPaintsTheBandOnly)
{
    Choose(5); // fill, connective with tolerance from the settings
    ui::Click(At(60, 45));
    editor::Settle();
    const std::vector<unsigned> filled = Pixels(doc_.image());
    const unsigned colour = At(filled, 60, 45);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (y >= 40 && y < 50) {
                ASSERT_EQ(At(filled, x, y), colour) << x << "," << y;
            } else if (bits_ != 1) {
                ASSERT_EQ(At(filled, x, y), At(original_, x, y)) << x << "," << y;
            }
        }
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

// What the status bar hears during a search: text fields set and focus taken, with Escape typed the moment it
// takes the focus when asked.
struct BarLog {
    WNDPROC previous{};
    std::vector<std::string> events;
    bool typeEscape = false;
};
BarLog barLog;

LRESULT LoggingStatusBar(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == STB_EXTRATEXT)
        barLog.events.push_back("field " + std::to_string(wParam));
    if (message == WM_SETFOCUS) {
        barLog.events.push_back("focus");
        if (barLog.typeEscape) {
            ui::KeyDown(VK_ESCAPE);
            ui::KeyUp(VK_ESCAPE);
        }
    }
    return CallWindowProc(barLog.previous, hwnd, message, wParam, lParam);
}

// A fill's search takes the keyboard into the status bar after setting the counter's reference, shows the
// counter, and at the end clears it and gives the focus back; Escape typed meanwhile leaves the image as it was.
TEST_P(Tools, AFillSearchTakesTheKeyboardAndEscapeThereStopsIt)
{
    const HWND bar = GetDlgItem(frame_, IDW_STATUSBAR);
    ASSERT_TRUE(bar);
    Choose(5); // fill, connective
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "no key");
        const HWND focus = GetFocus();
        ASSERT_NE(focus, bar);
        barLog = BarLog{SetWindowProc(bar, LoggingStatusBar), {}, escape};
        ui::Click(At(60, 45));
        editor::Settle();
        SetWindowProc(bar, barLog.previous);
        const std::vector<std::string>& e = barLog.events;
        ASSERT_GE(e.size(), 4u);
        EXPECT_EQ(e[0], "field " + std::to_string(STB_EXTRA_REFERENCE));
        EXPECT_EQ(e[1], "focus");
        EXPECT_EQ(e[2], "field " + std::to_string(STB_EXTRA_COUNTER));
        EXPECT_EQ(e.back(), "field " + std::to_string(STB_EXTRA_CLEAR));
        EXPECT_EQ(GetFocus(), focus);
        const std::vector<unsigned> after = Pixels(doc_.image());
        if (escape) {
            EXPECT_EQ(after, original_);
        } else {
            EXPECT_NE(after, original_);
            Undo();
        }
    }
}

TEST_P(Tools, APenStrokeChangesOnlyTheSelection)
{
    Select(RECT{30, 10, 70, 80});
    Choose(6); // pen
    // Moves queued at once arrive as one: each drag stamps where it starts and where it ends.
    ui::Drag(At(10, 30), At(50, 40), 4);
    editor::Settle();
    const std::vector<unsigned> stroked = Pixels(doc_.image());
    int changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (At(stroked, x, y) != At(original_, x, y)) {
                ++changed;
                ASSERT_TRUE(x >= 30 && x < 70 && y >= 10 && y < 80) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

TEST_P(Tools, ARectangleSelectionLiftedMovedAndDroppedMovesThePixels)
{
    Select(RECT{10, 10, 30, 20});
    RECT sel{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    EXPECT_EQ(sel.left, 10);
    EXPECT_EQ(sel.top, 10);
    EXPECT_EQ(sel.right, 30);
    EXPECT_EQ(sel.bottom, 20);
    // Lift with the tools box's button, then drag the piece with Move Frame (forced while it floats).
    ui::Click(ui::ScreenPoint(box_, kLiftButton));
    editor::Settle();
    ASSERT_NE(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    ui::Drag(At(15, 15), At(65, 45), 5);
    editor::Settle();
    ui::Click(ui::ScreenPoint(box_, kMergeButton));
    editor::Settle();
    EXPECT_EQ(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    const std::vector<unsigned> after = Pixels(doc_.image());
    // The piece now stands at (60, 40); its old place shows the background colour (the lift left a hole).
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(At(after, 60 + x, 40 + y), At(original_, 10 + x, 10 + y)) << x << "," << y;
}

TEST_P(Tools, UndoingALiftGivesBackThePixelsWhateverTheOpacity)
{
    Select(RECT{10, 35, 40, 55}); // across the dark band, so that a blend with the hole would show
    ui::Click(ui::ScreenPoint(box_, kLiftButton));
    editor::Settle();
    FLOATSEL piece{};
    ASSERT_TRUE(SendMessage(doc_.window, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)));
    piece.wOpacity = 60;
    ASSERT_TRUE(SendMessage(doc_.window, DCM_SETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)));
    const std::vector<unsigned> lifted = Pixels(doc_.image());
    ASSERT_NE(lifted, original_);
    Undo();
    EXPECT_EQ(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    EXPECT_EQ(Pixels(doc_.image()), original_);
    // The redo lifts the piece again as it was: the hole filled and the piece at its opacity.
    Undo();
    ASSERT_TRUE(SendMessage(doc_.window, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)));
    EXPECT_EQ(piece.wOpacity, 60);
    EXPECT_EQ(Pixels(doc_.image()), lifted);
}

TEST_P(Tools, ARectangleSelectionDraggedBackwardsIsNormalised)
{
    Choose(0);
    ui::Drag(At(10, 10), At(5, 20), 4);
    editor::Settle();
    RECT sel{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    EXPECT_EQ(sel.left, 5);
    EXPECT_EQ(sel.top, 10);
    EXPECT_EQ(sel.right, 11);
    EXPECT_EQ(sel.bottom, 21);
    // A right click with the selection tool removes the selection.
    ui::Click(At(60, 60), 1);
    editor::Settle();
    EXPECT_FALSE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
}

TEST_P(Tools, TheAirbrushSpraysFromTheStart)
{
    if (bits_ == 1)
        GTEST_SKIP() << "the foreground colour is the 1-bit ramp's own white";
    Choose(4); // airbrush, with the pattern of the settings
    ui::Drag(At(60, 20), At(60, 20), 1);
    editor::Settle();
    const std::vector<unsigned> sprayed = Pixels(doc_.image());
    int changed = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (At(sprayed, x, y) != At(original_, x, y)) {
                ++changed;
                ASSERT_TRUE(x >= 44 && x < 76 && y >= 4 && y < 36) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
}

TEST_P(Tools, ACurveIsFinishedByADoubleClickAndTheNextToolTakesOver)
{
    if (bits_ == 1)
        GTEST_SKIP() << "the foreground colour is the 1-bit ramp's own white";
    Choose(9); // curve
    ui::Drag(At(10, 70), At(100, 70), 4);
    editor::Settle();
    ui::DoubleClick(At(50, 80));
    editor::Settle();
    const std::vector<unsigned> curved = Pixels(doc_.image());
    EXPECT_NE(At(curved, 50, 70), At(original_, 50, 70));
    Choose(11); // rectangle
    ui::Drag(At(20, 10), At(60, 30), 4);
    editor::Settle();
    const std::vector<unsigned> boxed = Pixels(doc_.image());
    EXPECT_NE(At(boxed, 40, 10), At(curved, 40, 10));
}

class Pasting : public Tools {};

TEST_P(Pasting, PasteDropsTheImageWhereItIsPlacedAndSelectsIt)
{
    PutDibOnClipboard(20, 10);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 1);
    // Drag the outline from its middle by (30, 25), then drop it with a double click.
    ui::Drag(At(10, 5), At(40, 30), 4);
    editor::Settle();
    ui::DoubleClick(At(40, 30));
    editor::Settle();
    const std::vector<unsigned> after = Pixels(doc_.image());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool in = x >= 30 && x < 50 && y >= 25 && y < 35;
            ASSERT_EQ(At(after, x, y), in ? PasteValue(x - 30, y - 25) : At(original_, x, y)) << x << "," << y;
        }
    RECT sel{};
    ASSERT_TRUE(QIV_SEL_GETSELECTIONRECT(static_cast<MHANDLE>(GetWindowLong(doc_.window, DOCWL_SELECTION)), &sel));
    EXPECT_EQ(sel.left, 30);
    EXPECT_EQ(sel.top, 25);
    EXPECT_EQ(sel.right, 50);
    EXPECT_EQ(sel.bottom, 35);
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

// The outline of a pasted image is on the screen from the start: a click inside it, which places the image
// where it is and draws the outline again, changes nothing on the screen. The right button takes both away.
TEST_P(Pasting, ThePastedImageShowsItsOutlineFromTheStart)
{
    Select(RECT{30, 20, 60, 40});
    editor::Command(frame_, IDM_COPY);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 1);
    editor::Settle();
    // The pane's pixels only: the status bar shows where the mouse is.
    const auto pane = [&] {
        const ui::Screen shot = ui::Shot();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                pixels.push_back(shot.at(At(x, y).x, At(x, y).y));
        return pixels;
    };
    const std::vector<std::uint32_t> placed = pane();
    ui::Click(At(10, 5));
    editor::Settle();
    EXPECT_TRUE(pane() == placed) << "the outline was missing before the click";
    ui::Click(At(10, 5), 1);
    editor::Settle();
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(nullptr, editor::Settle)) << "no outline is left";
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

TEST_P(Pasting, PasteInsideWritesTheSelectionOnlyAndTheRightButtonTakesItBack)
{
    Select(RECT{10, 10, 25, 18});
    PutDibOnClipboard(20, 10);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 2);
    std::vector<unsigned> shown = Pixels(doc_.image());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool in = x >= 10 && x < 25 && y >= 10 && y < 18;
            ASSERT_EQ(At(shown, x, y), in ? PasteValue(x - 10, y - 10) : At(original_, x, y)) << x << "," << y;
        }
    ui::Click(At(15, 12), 1);
    editor::Settle();
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

TEST_P(Pasting, PasteAsAFloatingPieceOverTheTopLeftEdge)
{
    PutDibOnClipboard(20, 10);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 4);
    // Move the image so that it overhangs the top and left edges by (-5, -3), and drop it.
    ui::Drag(At(10, 5), At(5, 2), 3);
    editor::Settle();
    ui::DoubleClick(At(5, 2));
    editor::Settle();
    ASSERT_NE(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    EXPECT_EQ(Pixels(doc_.image()), original_); // the document is untouched until the piece is dropped
    ui::Click(ui::ScreenPoint(box_, kMergeButton));
    editor::Settle();
    const std::vector<unsigned> after = Pixels(doc_.image());
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 15; ++x)
            ASSERT_EQ(At(after, x, y), PasteValue(x + 5, y + 3)) << x << "," << y;
    EXPECT_EQ(At(after, 15, 0), At(original_, 15, 0));
}

// A command given while a pasted image is still being placed drops it first: the flip then turns the floating
// piece, not the document, and the paste's outline is gone.
TEST_P(Pasting, ACommandDuringThePlacementDropsThePasteFirst)
{
    PutDibOnClipboard(20, 10);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 4);
    ui::Drag(At(10, 5), At(15, 8), 3);
    editor::Settle();
    ASSERT_EQ(GetWindowWord(doc_.window, DOCWW_FLOAT), 0) << "the paste is being placed, not yet floating";
    editor::Command(frame_, 3152); // Flip Horizontal
    editor::Settle();
    EXPECT_NE(GetWindowWord(doc_.window, DOCWW_FLOAT), 0) << "the piece floats";
    EXPECT_EQ(Pixels(doc_.image()), original_) << "the flip turned the piece, not the document";
    EXPECT_TRUE(ui::ScreenMatchesFullRepaint(nullptr, editor::Settle)) << "no outline is left on the screen";
}

TEST_P(Pasting, PasteOutsideWritesAroundTheSelection)
{
    Select(RECT{20, 20, 30, 26});
    PutDibOnClipboard(20, 10);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 3);
    ui::DoubleClick(At(25, 23));
    editor::Settle();
    const std::vector<unsigned> after = Pixels(doc_.image());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const bool pasted = x >= 20 && x < 40 && y >= 20 && y < 30 && !(x < 30 && y < 26);
            ASSERT_EQ(At(after, x, y), pasted ? PasteValue(x - 20, y - 20) : At(original_, x, y)) << x << "," << y;
        }
}

TEST_P(Pasting, ACancelledPasteBehindAPieceLeavesNothingInIt)
{
    Choose(0);
    SendMessage(box_, WM_COMMAND, 2005, 0); // the ellipse shape
    editor::Settle();
    ui::Drag(At(10, 10), At(49, 29), 4);
    editor::Settle();
    SendMessage(frame_, WM_COMMAND, IDM_FLOAT_COPY, 0); // lift a copy: the document keeps its pixels
    editor::Settle();
    ui::Click(ui::ScreenPoint(box_, kLiftButton));
    editor::Settle();
    ASSERT_NE(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    PutDibOnClipboard(40, 20);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 6);
    EXPECT_NE(Pixels(doc_.image()), original_);
    ui::Click(At(30, 20), 1); // the right button cancels
    editor::Settle();
    EXPECT_EQ(Pixels(doc_.image()), original_);
    ui::Click(ui::ScreenPoint(box_, kMergeButton)); // merge: the piece's corners show the document, not the paste
    editor::Settle();
    EXPECT_EQ(GetWindowWord(doc_.window, DOCWW_FLOAT), 0);
    const std::vector<unsigned> after = Pixels(doc_.image());
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x)
            ASSERT_NE(At(after, x, y), PasteValue(x - 10, y - 10)) << x << "," << y;
}

TEST_P(Pasting, AnUndonePasteBehindAPieceLeavesNothingInIt)
{
    Choose(0);
    SendMessage(box_, WM_COMMAND, 2005, 0); // the ellipse shape
    editor::Settle();
    ui::Drag(At(10, 10), At(49, 29), 4);
    editor::Settle();
    SendMessage(frame_, WM_COMMAND, IDM_FLOAT_COPY, 0);
    editor::Settle();
    ui::Click(ui::ScreenPoint(box_, kLiftButton)); // lift a copy
    editor::Settle();
    PutDibOnClipboard(40, 20);
    editor::Command(frame_, IDM_PASTE_CLIPBOARD + 6);
    ui::DoubleClick(At(30, 20)); // drop
    editor::Settle();
    Undo();
    EXPECT_EQ(Pixels(doc_.image()), original_);
    ui::Click(ui::ScreenPoint(box_, kMergeButton));
    editor::Settle();
    const std::vector<unsigned> after = Pixels(doc_.image());
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x)
            ASSERT_NE(At(after, x, y), PasteValue(x - 10, y - 10)) << x << "," << y;
}

// The smallest rectangle holding every pixel that differs between two images, right and bottom inclusive; an
// empty one ({0, 0, -1, -1}) when none differs.
RECT ChangedBox(const std::vector<unsigned>& a, const std::vector<unsigned>& b)
{
    RECT box{W, H, -1, -1};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (a[static_cast<std::size_t>(y) * W + x] != b[static_cast<std::size_t>(y) * W + x])
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x),
                           std::max<LONG>(box.bottom, y)};
    return box.right < 0 ? RECT{0, 0, -1, -1} : box;
}

struct ShapeCase {
    const char* name;
    int tool;
    POINT from, to;
    RECT covered; // inclusive; {0, 0, -1, -1}: nothing is drawn
};

// Draws the case with its tool and undoes it again.
void DrawAndCompare(const ShapeCase& c, const std::vector<unsigned>& original, const Doc& doc, HWND box)
{
    SCOPED_TRACE(c.name);
    ui::Click(ToolButton(box, c.tool));
    editor::Settle();
    ui::Drag(ui::ScreenPoint(doc.pane, c.from), ui::ScreenPoint(doc.pane, c.to), 4);
    editor::Settle();
    const RECT got = ChangedBox(Pixels(doc.image()), original);
    EXPECT_EQ((std::array{got.left, got.top, got.right, got.bottom}),
              (std::array{c.covered.left, c.covered.top, c.covered.right, c.covered.bottom}));
    SendMessage(doc.window, DCM_UNDO, 0, 0);
    editor::Settle();
}

class Shapes : public Tools {};

// A square or circle dragged along one axis only has no size on the other: nothing is drawn.
TEST_P(Shapes, ASquareOrCircleDraggedAlongOneAxisDrawsNothing)
{
    const ShapeCase cases[] = {{"square across", 10, {20, 20}, {50, 20}, {0, 0, -1, -1}},
                               {"circle down", 14, {20, 20}, {20, 60}, {0, 0, -1, -1}}};
    for (const ShapeCase& c : cases)
        DrawAndCompare(c, original_, doc_, box_);
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

// The tools' window procedures and the text shadow's callback are in the program's table of exports.
TEST_P(Shapes, TheToolsWindowsAndTheShadowCallbackAreExported)
{
    const HINSTANCE program = HINSTANCE(GetWindowWord(frame_, GWW_HINSTANCE));
    for (const char* name : {"TOOLSBOXWNDPROC", "PALETTEWNDPROC", "SHADOWFONT"})
        EXPECT_TRUE(GetProcAddress(program, name)) << name << " is exported";
}

// While a shape is dragged the status bar tells its corners and size; a square's far corner lies in the drag's
// direction, its side the larger extent. Once the drag ends, cancelled or drawn, the bar is ready again.
TEST_P(Shapes, TheStatusBarTellsTheDraggedShape)
{
    struct StatusCase {
        const char* name;
        int tool;
        POINT from, to;
        const char* status;
    };
    const StatusCase cases[] = {
        {"rectangle", 11, {10, 10}, {5, 20}, "(10,10 - 5,20)  Rectangle 6 x 11 Pixels"},
        {"square", 10, {40, 40}, {30, 35}, "(40,40 - 30,30)  Square 11 x 11 Pixels"},
        {"line", 8, {20, 30}, {25, 33}, "Line from (20,30) to (25,33)"},
    };
    const HWND bar = GetDlgItem(frame_, IDW_STATUSBAR);
    ASSERT_TRUE(bar);
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(c.tool);
        ui::ButtonDown(At(c.from.x, c.from.y));
        ui::MoveTo(At(c.to.x, c.to.y));
        editor::Settle();
        char text[160] = "";
        GetWindowText(bar, text, sizeof text);
        EXPECT_STREQ(text, c.status);
        ui::Click(At(c.to.x, c.to.y), 1); // the right button: the shape is not drawn
        ui::ButtonUp(At(c.to.x, c.to.y));
        editor::Settle();
        GetWindowText(bar, text, sizeof text);
        EXPECT_STREQ(text, "Ready") << "after the drag was cancelled";
    }
    EXPECT_EQ(Pixels(doc_.image()), original_);
    Choose(11);
    ui::Drag(At(10, 10), At(30, 20), 4);
    editor::Settle();
    char text[160] = "";
    GetWindowText(bar, text, sizeof text);
    EXPECT_STREQ(text, "Ready") << "after the shape was drawn";
    EXPECT_NE(Pixels(doc_.image()), original_);
}

// With "start drawing from the centre" on and pens one pixel wide: boxes grow from the press both ways, a line
// still runs from the press to the release.
void FromCentreSettings(DLGENVI& e)
{
    e.wCenterDraw = 1;
    e.bLineWidth = e.bDrawRectLineWidth = e.bDrawRoundLineWidth = 1;
    e.bDrawRectSolid = e.bDrawRoundSolid = 0;
    e.bDrawRectFixed = e.bDrawRoundFixed = 0;
}
class FromCentre : public WithSettings<FromCentreSettings> {};

TEST_P(FromCentre, BoxesGrowAroundThePressAndALineStartsThere)
{
    const ShapeCase cases[] = {
        {"rectangle", 11, {50, 50}, {60, 55}, {40, 45, 60, 55}},
        {"round rectangle", 12, {50, 50}, {60, 55}, {40, 40, 60, 60}},
        {"line", 8, {30, 20}, {40, 25}, {30, 20, 39, 25}}, // GDI leaves out the last point
    };
    for (const ShapeCase& c : cases)
        DrawAndCompare(c, original_, doc_, box_);
    EXPECT_EQ(Pixels(doc_.image()), original_);
}

// The magic wand's area: from the clicked pixel, the pixels whose colour lies within the tolerance of its colour,
// either those joined to it side by side (a corner alone does not join) or all of them, up to the image's edges.
class Wand : public Tools {};

TEST_P(Wand, TakesThePixelsOfTheClickedColourJoinedToItOrAll)
{
    // A white ground; black squares A and B that touch at a corner only, C next to B in a black that is 6 lighter,
    // and D black in the bottom right corner of the image.
    enum Region { Ground, A, B, C, D };
    const auto region = [](int x, int y) {
        if (y >= 10 && y < 30 && x >= 10 && x < 30)
            return A;
        if (y >= 30 && y < 50)
            return x >= 30 && x < 50 ? B : x >= 50 && x < 70 ? C : Ground;
        return x >= 100 && y >= 70 ? D : Ground;
    };
    docfiles::Model m{W, H, 24, {}, {}};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const BYTE level = region(x, y) == Ground ? 255 : region(x, y) == C ? 6 : 0;
            m.pixels.insert(m.pixels.end(), {level, level, level});
        }
    docfiles::WriteBmp(editor::DriveC() / "wand.bmp", m);
    SendMessage(frame_, 0x465, 0, reinterpret_cast<LPARAM>("C:\\wand.bmp"));
    editor::Settle();
    const Doc doc = Active(frame_);
    ASSERT_NE(doc.window, doc_.window);
    Choose(0);
    PostMessage(box_, WM_COMMAND, IDM_SEL_MAGICWAND, 0);
    editor::Settle();

    struct WandCase {
        POINT click;
        bool joined;
        int tolerance;
        std::vector<Region> taken;
    };
    const WandCase cases[] = {
        {{20, 20}, true, 0, {A}},                                      // B touches A at a corner only
        {{20, 20}, false, 0, {A, B, D}},                               // every pixel of the colour
        {{20, 20}, false, 8, {A, B, C, D}},                            // and of the colours near it
        {{40, 40}, true, 6, {B, C}},                                   // the tolerance holds its bound
        {{40, 40}, true, 5, {B}},           {{110, 80}, true, 0, {D}}, // up to the image's edges
        {{0, 0}, true, 0, {Ground}},
    };
    for (const WandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.click.x << "," << c.click.y << (c.joined ? " joined" : " all")
                                        << ", tolerance " << c.tolerance);
        PostMessage(box_, WM_COMMAND, IDM_SEL_OPTIONS, 0);
        editor::Settle();
        const HWND options = ui::TopWindow();
        ASSERT_TRUE(options && options != frame_);
        ui::Click(GetDlgItem(options, c.joined ? dlg::IDC_CONNECTIVE : dlg::IDC_DISCONNECTIVE));
        SetDlgItemInt(options, dlg::IDC_SIMILARITY, UINT(c.tolerance), FALSE);
        ui::Click(GetDlgItem(options, IDOK));
        editor::Settle();
        ASSERT_NE(ui::TopWindow(), options);

        ui::Click(ui::ScreenPoint(doc.pane, c.click));
        editor::Settle();
        const MHANDLE sel = static_cast<MHANDLE>(GetWindowLong(doc.window, DOCWL_SELECTION));
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const bool taken = std::ranges::find(c.taken, region(x, y)) != c.taken.end();
                wrong += (sel && QIV_SEL_PTINSELECTION(sel, x, y)) != taken;
            }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(TrueColour, Wand, ::testing::Values(Case{24, false}),
                         [](const auto&) { return std::string("24Memory"); });
INSTANTIATE_TEST_SUITE_P(TrueColour, Shapes, ::testing::Values(Case{24, false}),
                         [](const auto&) { return std::string("24Memory"); });
INSTANTIATE_TEST_SUITE_P(TrueColour, FromCentre, ::testing::Values(Case{24, false}),
                         [](const auto&) { return std::string("24Memory"); });

INSTANTIATE_TEST_SUITE_P(TrueColour, Pasting, ::testing::Values(Case{24, false}),
                         [](const auto&) { return std::string("24Memory"); });

INSTANTIATE_TEST_SUITE_P(
    Depths, Tools, ::testing::Values(Case{1, false}, Case{8, false}, Case{24, false}, Case{8, true}, Case{24, true}),
    [](const auto& info) { return std::to_string(info.param.bits) + (info.param.file ? "File" : "Memory"); });

} // namespace

namespace {

// The palette's colours are kept in QIVPAL.PAL beside the program, whatever folder the editor works in.
TEST_F(Editor, ThePaletteIsKeptBesideTheProgram)
{
    fs::create_directories(editor::DriveC() / "WORK");
    DosSetCurrentDrive(2);
    DosSetCurrentDirectory("C:\\WORK");
    const HWND frame = editor::Start();
    ASSERT_TRUE(frame);
    editor::Command(frame, IDM_PALETTE);
    editor::Close(frame);
    ASSERT_FALSE(IsWindow(frame));
    EXPECT_TRUE(fs::exists(editor::ProgramFolder() / "QIVPAL.PAL"));
    EXPECT_FALSE(fs::exists(editor::DriveC() / "WORK" / "QIVPAL.PAL"));
}

} // namespace
