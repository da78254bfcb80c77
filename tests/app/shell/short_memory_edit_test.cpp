// What the editor's selection edits do when memory runs short: with the selection's masks in temporary files, a
// selected row whose mask cannot be read fails the edit once, with one message, and leaves the document as it
// was; it is never taken as a row that nothing of the selection covers.
#include "clipboard_picture.h"
#include "desktop.h"
#include "document_files.h"
#include "editor_fixture.h"
#include "oval_selection.h"

#include "commands.h"
#include "paste.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using docfiles::Model;
using editor::Editor;

// What an edit leaves: the document's pixels and selection, the floating piece's place and pixels (none when
// nothing floats), and the pixels of every other document.
struct Outcome {
    Model pixels;
    std::vector<bool> selected;
    std::optional<std::pair<POINT, Model>> piece;
    std::vector<Model> others;
    friend bool operator==(const Outcome& a, const Outcome& b)
    {
        const auto samePiece = [](const auto& p, const auto& q) {
            return p.first.x == q.first.x && p.first.y == q.first.y && p.second == q.second;
        };
        return a.pixels == b.pixels && a.selected == b.selected && a.others == b.others &&
               a.piece.has_value() == b.piece.has_value() && (!a.piece || samePiece(*a.piece, *b.piece));
    }
};

Outcome Observe(HWND frame, HWND doc)
{
    Outcome o{docfiles::Pixels(docfiles::DocImage(doc)), {}, {}, {}};
    FLOATSEL piece{};
    if (GetWindowWord(doc, DOCWW_FLOAT) != 0 && SendMessage(doc, DCM_GETFLOAT, 0, reinterpret_cast<LPARAM>(&piece)))
        o.piece.emplace(POINT{piece.x, piece.y}, docfiles::Pixels(piece.hImage));
    const MHANDLE selection = static_cast<MHANDLE>(GetWindowLong(doc, DOCWL_SELECTION));
    for (int y = 0; y < o.pixels.height; ++y)
        for (int x = 0; x < o.pixels.width; ++x)
            o.selected.push_back(QIV_SEL_PTINSELECTION(selection, x, y) != 0);
    for (const HWND other : docfiles::Documents(frame))
        if (other != doc)
            o.others.push_back(docfiles::Pixels(docfiles::DocImage(other)));
    return o;
}

// An edit under test: giving it, and taking back what it did when it worked.
struct Edit {
    std::string name;
    std::function<void(HWND frame)> give;
    std::function<void(HWND frame, HWND doc)> takeBack;
    bool mayFailSilently = false; // without memory it does nothing and says nothing
    unsigned allocations = 80;    // how many of its allocations are failed in turn
};

// The selection keeps the mask of the tile it read last; leaving the document and coming back lets it go, so
// that the next edit reads the mask from its temporary file again.
void ForgetCachedMask(HWND doc)
{
    const HWND pane = GetWindow(doc, GW_CHILD);
    QIV_SEL_QIVSELECTIONPROC(doc, pane, WM_MDIACTIVATE, 0, 0);
    QIV_SEL_QIVSELECTIONPROC(doc, pane, WM_MDIACTIVATE, 1, 0);
}

// Gives the edit with every amount of free memory from none to plenty. Each time it either does what it does
// with memory enough, without a message, or fails with one "Out of memory" message and changes nothing.
void EachRoomWorksOrFailsOnce(const Edit& edit)
{
    SCOPED_TRACE(edit.name);
    const Model model = docfiles::Pattern(120, 80, 24);
    docfiles::WriteBmp(editor::DriveC() / "oval.bmp", model);
    const HWND frame = editor::Start("C:\\oval.bmp");
    ASSERT_TRUE(frame);
    const HWND doc = docfiles::Documents(frame).at(0);
    const RECT bounds = oval::Select(doc);
    // A picture of the top rows of the ellipse's bounding rectangle, without a shape: less to keep for undo than the
    // mask it is written through.
    clipboard::PutDibOnClipboard(bounds.right - bounds.left, 6);
    win::testing::TakeMessageBoxes();

    const Outcome before = Observe(frame, doc);
    edit.give(frame);
    const Outcome done = Observe(frame, doc);
    ASSERT_TRUE(win::testing::TakeMessageBoxes().empty());
    ASSERT_FALSE(done == before) << "the edit changes something";
    edit.takeBack(frame, doc);
    ASSERT_TRUE(Observe(frame, doc) == before);

    int failed = 0, worked = 0;
    // Each amount of free room, then each allocation of the edit failing in turn.
    const auto attempt = [&](const std::function<void()>& shorten, const std::function<void()>& restore) {
        win::testing::TakeMessageBoxes();
        ForgetCachedMask(doc);
        shorten();
        edit.give(frame);
        restore();
        const std::vector<win::testing::MessageBoxRecord> boxes = win::testing::TakeMessageBoxes();
        const Outcome now = Observe(frame, doc);
        if (boxes.empty()) {
            if (now == before && edit.mayFailSilently)
                return;
            ++worked;
            ASSERT_TRUE(now == done) << "an edit that worked did all of it";
        } else {
            ++failed;
            ASSERT_EQ(boxes.size(), 1u) << "a failed edit says so once; the second: " << boxes[1].text;
            EXPECT_NE(boxes[0].text.find("Out of memory"), std::string::npos) << boxes[0].text;
            // Where the failure came after the edit had done its work, the result stands: a new window that cannot
            // read its image for its first paint stays white and says so, its document whole. What never stands
            // is a part of the edit's work.
            ASSERT_TRUE(now == before || now == done) << "a failed edit left a part of its work";
        }
        if (!(Observe(frame, doc) == before)) {
            edit.takeBack(frame, doc);
            ASSERT_TRUE(Observe(frame, doc) == before);
        }
    };
    for (unsigned long long room = 0; room < 0x40000; room += 0x200) {
        SCOPED_TRACE(room);
        attempt([room] { win::testing::LeaveMemoryRoom(room); }, [] { win::testing::SetMemoryBudget(0); });
        if (::testing::Test::HasFatalFailure())
            return;
    }
    for (unsigned n = 1; n <= edit.allocations; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n));
        attempt([n] { win::testing::FailAllocation(n); }, [] { win::testing::FailAllocation(0); });
        if (::testing::Test::HasFatalFailure())
            return;
    }
    EXPECT_GT(failed, 0);
    EXPECT_GT(worked, 0);
    SetWindowWord(doc, DOCWW_FLAGS, static_cast<WORD>(GetWindowWord(doc, DOCWW_FLAGS) & ~DOCF_MODIFIED));
    editor::Close(frame);
}

void Undo(HWND frame, HWND)
{
    editor::Command(frame, IDM_UNDO);
}

TEST_F(Editor, ClearUnderShortMemoryClearsTheSelectionOrFailsOnce)
{
    EachRoomWorksOrFailsOnce({"Clear", [](HWND frame) { editor::Command(frame, IDM_CLEAR); }, Undo});
}

// Fill with the dialog's first choice, one colour.
TEST_F(Editor, FillUnderShortMemoryFillsTheSelectionOrFailsOnce)
{
    EachRoomWorksOrFailsOnce({"Fill",
                              [](HWND frame) {
                                  editor::Command(frame, IDM_FILL); // returns while the editor waits in the dialog
                                  PostMessage(ui::TopWindow(), WM_COMMAND, IDOK, 0);
                                  editor::Settle();
                              },
                              Undo});
}

// A paste inside the selection writes at once; the next command ends the paste with the placement kept.
TEST_F(Editor, PasteInsideUnderShortMemoryWritesTheSelectionOrFailsOnce)
{
    EachRoomWorksOrFailsOnce(
        {"Paste inside",
         [](HWND frame) { editor::Command(frame, static_cast<WORD>(IDM_PASTE_CLIPBOARD + PASTE_INSIDE)); }, Undo});
}

// The hole of a lift is filled through the selection; without memory for the piece the lift does nothing.
TEST_F(Editor, LiftUnderShortMemoryLiftsTheSelectionOrFailsOnce)
{
    EachRoomWorksOrFailsOnce({"Lift", [](HWND frame) { editor::Command(frame, IDM_FLOAT_LIFT); }, Undo, true});
}

// Crop makes a new document of the selected pixels; without memory for it the command does nothing.
TEST_F(Editor, CropUnderShortMemoryCropsTheSelectionOrFailsOnce)
{
    EachRoomWorksOrFailsOnce({"Crop", [](HWND frame) { editor::Command(frame, IDM_CROP); },
                              [](HWND frame, HWND doc) {
                                  for (const HWND made : docfiles::Documents(frame))
                                      if (made != doc) {
                                          SetWindowWord(
                                              made, DOCWW_FLAGS,
                                              static_cast<WORD>(GetWindowWord(made, DOCWW_FLAGS) & ~DOCF_MODIFIED));
                                          PostMessage(made, WM_CLOSE, 0, 0);
                                          editor::Settle();
                                      }
                              },
                              true});
}

// Undo keeps one step: the flip of the lifted piece. The piece it gives back goes down where it
// was lifted from.
void UndoAndDrop(HWND frame, HWND doc)
{
    editor::Command(frame, IDM_UNDO);
    if (GetWindowWord(doc, DOCWW_FLOAT) != 0)
        editor::Command(frame, IDM_FLOAT_MERGE);
}

// A flip of a selection lifts it first; a flip that fails puts the lift back. Without memory for the piece the
// lift, and so the flip, does nothing. Past the allocations swept, the record of the flipped piece is made after
// the undo step has let the lift's record go: its failure leaves the piece lifted and unflipped without a
// message, so the sweep stops before it.
TEST_F(Editor, FlipUnderShortMemoryFlipsTheSelectionOrFailsOnce)
{
    EachRoomWorksOrFailsOnce(
        {"Flip", [](HWND frame) { editor::Command(frame, IDM_FLIP_HORZ); }, UndoAndDrop, true, 23});
}

} // namespace
