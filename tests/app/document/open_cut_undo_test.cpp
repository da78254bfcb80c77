// Opening files into document windows, and Cut, Undo and Redo at every depth, through the running editor.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"
#include "frame.h"

#include <commdlg.h>
#include <win/testing.h>

#include <algorithm>

namespace {

using docfiles::Model;
using editor::Editor;

// Drives the running editor through its window messages and menu commands and checks what it shows
// against a model computed in the test. A test writes a pattern as a BMP on the editor's drive C,
// starts the editor, finds the document window, sends commands and then reads back the pixels,
// title, flags or clipboard. The tests share frame_, which StartWith or the test itself must set
// before OnlyDocument can search it. The patterns are deterministic, so an expected pixel can be
// taken straight from the model.
class Documents : public Editor {
protected:
    // Writes the model as C:\<name> and starts the editor with it.
    HWND StartWith(const Model& m, const std::string& name, int dpi = 72)
    {
        // The file has to be on the drive before the editor starts, because the command line names
        // it.
        docfiles::WriteBmp(editor::DriveC() / name, m, dpi);
        frame_ = editor::Start("C:\\" + name);
        // Without a frame, the text of the message boxes becomes the failure output, so a failed
        // start shows its reason beside the caller's assertion.
        if (!frame_)
            for (const auto& box : win::testing::TakeMessageBoxes())
                ADD_FAILURE() << "message box: " << box.text;
        return frame_;
    }
    // Gives null for no document and also for two or more, so one ASSERT_TRUE on the result checks
    // that exactly one is open.
    HWND OnlyDocument()
    {
        const std::vector<HWND> docs = docfiles::Documents(frame_);
        return docs.size() == 1 ? docs[0] : HWND{};
    }
    HWND frame_{};
};

TEST_F(Documents, OpenFromTheCommandLineWithTheFilesPixelsAndALowerCaseTitle)
{
    const Model m = docfiles::Pattern(40, 30, 8);
    ASSERT_TRUE(StartWith(m, "Ramp.BMP"));
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    // The file was written and named as Ramp.BMP; the title has the whole path in lower case,
    // followed by the zoom.
    EXPECT_EQ(docfiles::Title(doc), "c:\\ramp.bmp [1:1]");
    // Pixels leaves the colour table empty, and the models compare with all their members, so the
    // table of the expected model has to be dropped first.
    EXPECT_EQ(docfiles::Pixels(docfiles::DocImage(doc)), docfiles::WithoutColours(m));
    // A freshly opened file has neither flag: nothing has changed, and it has a name.
    EXPECT_EQ(GetWindowWord(doc, DOCWW_FLAGS) & (DOCF_MODIFIED | DOCF_UNTITLED), 0);
}

TEST_F(Documents, ANameWithBlanksAndBracketsOpensAndKeepsItsTitleThroughZooms)
{
    const Model m = docfiles::Pattern(20, 10, 8);
    ASSERT_TRUE(StartWith(m, "My Scan [2].bmp"));
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    EXPECT_EQ(docfiles::Title(doc), "c:\\my scan [2].bmp [1:1]");
    // The title is rewritten at a zoom change. The name has a bracketed part of its own, so only
    // the last bracket may be replaced: [1:1] ends as [1:3], while [2] stays.
    editor::Command(frame_, IDM_ZOOM_BASE + 2);
    editor::Command(frame_, IDM_ZOOM_BASE - 3);
    EXPECT_EQ(docfiles::Title(doc), "c:\\my scan [2].bmp [1:3]");
}

TEST_F(Documents, OpeningTheOpenFileAgainInAnotherCaseShowsTheSameWindow)
{
    ASSERT_TRUE(StartWith(docfiles::Pattern(16, 16, 24), "Same.bmp"));
    // The same path as the open file, differing only in the case of its letters.
    char name[] = "c:\\SAME.BMP";
    SendMessage(frame_, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
    editor::Settle();
    // Still one window: the second request found the open document and made no other.
    EXPECT_EQ(docfiles::Documents(frame_).size(), 1u);
}

TEST_F(Documents, TheOpenDialogOpensATypedName)
{
    // This test writes its file itself and starts the editor with no name, so the document can
    // come only from the dialog.
    docfiles::WriteBmp(editor::DriveC() / "typed.bmp", docfiles::Pattern(12, 9, 4));
    frame_ = editor::Start();
    ASSERT_TRUE(frame_);
    editor::Command(frame_, IDM_OPEN); // returns while the editor waits in the dialog
    const HWND dialog = ui::TopWindow();
    ASSERT_EQ(docfiles::Title(dialog), "Open");
    SetDlgItemText(dialog, edt1, "C:\\typed.bmp");
    // Posted rather than sent, so this call returns before the dialog acts on OK. The document is
    // looked for only after Settle.
    PostMessage(dialog, WM_COMMAND, IDOK, 0);
    editor::Settle();
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    EXPECT_EQ(docfiles::Title(doc), "c:\\typed.bmp [1:1]");
}

TEST_F(Documents, TheRecentListReopensTheFileItNamed)
{
    std::filesystem::create_directories(editor::DriveC() / "Pictures");
    // The two files differ in size, 10 by 10 against 5 by 5, so the final comparison also shows
    // which of them was reopened.
    const Model m = docfiles::Pattern(10, 10, 8);
    docfiles::WriteBmp(editor::DriveC() / "Pictures" / "Kept.bmp", m);
    ASSERT_TRUE(StartWith(docfiles::Pattern(5, 5, 8), "other.bmp"));
    char name[] = "C:\\Pictures\\Kept.bmp";
    SendMessage(frame_, FRM_OPENFILE, 0, reinterpret_cast<LPARAM>(name));
    editor::Settle();
    // Documents returns a list made beforehand, so closing the windows does not disturb the walk
    // over them.
    for (HWND doc : docfiles::Documents(frame_))
        SendMessage(doc, WM_CLOSE, 0, 0);
    editor::Settle();
    ASSERT_TRUE(docfiles::Documents(frame_).empty());
    // Kept.bmp was opened after other.bmp, so it is the first entry of the list.
    editor::Command(frame_, IDM_RECENT_FIRST);
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    EXPECT_EQ(docfiles::Pixels(docfiles::DocImage(doc)), docfiles::WithoutColours(m));
}

TEST_F(Documents, AnImageTooWideForTheViewIsRefusedWithAMessage)
{
    // Only the width is extreme: a row of 40000 one-bit pixels takes 5000 bytes, so the two rows
    // hold just 10000 bytes of pixels. StartWith must still return a frame, since the refusal
    // concerns the document and not the editor.
    ASSERT_TRUE(StartWith(docfiles::Pattern(40000, 2, 1), "wide.bmp"));
    EXPECT_TRUE(docfiles::Documents(frame_).empty());
    bool told = false;
    // One box with the words is enough; the rest of its text and other boxes do not matter here.
    for (const auto& box : win::testing::TakeMessageBoxes())
        told = told || box.text.find("too large") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(IsWindow(frame_)) << "the editor goes on";
}

// One depth to run the cut test at, and the file name to use for it.
struct CutCase {
    int bits;
    const char* name;
};

// Joins the fixture's helpers with a CutCase parameter, so that one test body runs at all the
// depths listed in the instantiation below.
class CutUndoRedo : public Documents, public testing::WithParamInterface<CutCase> {};

// The clipboard's DIB rows, top row first, each trimmed to the packed width of the model.
std::vector<std::vector<BYTE>> ClipboardRows(int& width, int& height, int& bits)
{
    // When the clipboard cannot be opened or holds no DIB, the list stays empty and width, height
    // and bits keep the caller's values. The caller starts them at 0, so its size checks fail
    // before it indexes a row.
    std::vector<std::vector<BYTE>> rows;
    if (!OpenClipboard(HWND{}))
        return rows;
    const HGLOBAL dib = GetClipboardData(CF_DIB);
    if (dib) {
        const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
        width = bi->biWidth;
        height = bi->biHeight;
        bits = bi->biBitCount;
        // The pixels follow the header and a full colour table: 2, 16 or 256 entries at 1, 4 or 8
        // bits, and none at 24.
        const int colours = bits == 24 ? 0 : 1 << bits;
        const BYTE* bytes = reinterpret_cast<const BYTE*>(bi) + sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
        // DIB rows are padded to four bytes. For 11 pixels of 4 bits, 44 bits round up to two
        // 32-bit units, which makes 8 bytes.
        const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
        // The DIB is stored bottom-up, so the walk starts at the last stored row to give the top
        // one first. A row is copied at its full stride, padding included, the same length that
        // PackedRow gives.
        for (int y = height - 1; y >= 0; --y)
            rows.emplace_back(bytes + y * stride, bytes + (y + 1) * stride);
        // The rows are copies and outlive the lock. The memory belongs to the clipboard, so it is
        // unlocked but not freed.
        GlobalUnlock(dib);
    }
    CloseClipboard();
    return rows;
}

TEST_P(CutUndoRedo, AreExact)
{
    // A width of 23 fills no whole number of bytes at 1 or 4 bits, so the rows have unused bits
    // and padding at those depths.
    const Model m = docfiles::Pattern(23, 17, GetParam().bits);
    ASSERT_TRUE(StartWith(m, GetParam().name));
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    // Right and bottom are exclusive, so this is 11 by 7 pixels. The left edge at 3 falls inside a
    // byte at 1 and 4 bits, so the cut pixels have to be shifted into place there.
    const RECT cut{3, 2, 14, 9};
    docfiles::Select(doc, SEL_SHAPE_RECT, cut);
    editor::Command(frame_, IDM_CUT);

    // The clipboard holds the rectangle as it was.
    int w = 0, h = 0, bits = 0;
    const auto rows = ClipboardRows(w, h, bits);
    // These are assertions because the loop below indexes rows[0] to rows[6], which exist only
    // when the height is 7.
    ASSERT_EQ(w, 11);
    ASSERT_EQ(h, 7);
    EXPECT_EQ(bits, GetParam().bits);
    // Builds the expected copy from the model: row 0 of the part is row 2 of the image, starting
    // at pixel 3.
    Model part{11, 7, GetParam().bits, {}, {}};
    for (int y = cut.top; y < cut.bottom; ++y)
        for (int x = cut.left; x < cut.right; ++x)
            part.pixels.insert(part.pixels.end(), m.at(x, y), m.at(x, y) + m.bpp());
    for (int y = 0; y < 7; ++y) {
        const std::vector<BYTE> want = docfiles::PackedRow(part, y);
        // PackedRow fills its padding with zeros and the comparison runs over the whole stride, so
        // the padding of the clipboard rows must be zero too.
        EXPECT_TRUE(std::equal(want.begin(), want.end(), rows[y].begin())) << "row " << y;
    }

    // The document: the rectangle in one colour, the rest untouched.
    const Model after = docfiles::Pixels(docfiles::DocImage(doc));
    // The fill colour is taken from the result itself. The test demands one uniform colour in the
    // rectangle, whichever it is.
    const BYTE* fill = after.at(cut.left, cut.top);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const bool inside = x >= cut.left && x < cut.right && y >= cut.top && y < cut.bottom;
            const BYTE* want = inside ? fill : m.at(x, y);
            // An assertion, so the first wrong pixel ends the test instead of reporting hundreds.
            ASSERT_TRUE(std::equal(want, want + m.bpp(), after.at(x, y))) << x << "," << y;
        }
    EXPECT_TRUE(GetWindowWord(doc, DOCWW_FLAGS) & DOCF_MODIFIED);

    editor::Command(frame_, IDM_UNDO);
    EXPECT_EQ(docfiles::Pixels(docfiles::DocImage(doc)), docfiles::WithoutColours(m));
    // Undo is its own Redo: the second command brings the cut image back, exactly as it was read
    // before the first.
    editor::Command(frame_, IDM_UNDO);
    EXPECT_EQ(docfiles::Pixels(docfiles::DocImage(doc)), after);
}

// Two rectangles side by side, the second lower: a selection that is not one rectangle.
TEST_F(Documents, CopyOfAShapedSelectionPutsItsMaskAndTheResolution)
{
    const Model m = docfiles::Pattern(30, 20, 24);
    // 300 dots per inch go into the file as 300 * 10000 / 254 = 11811 pixels per metre, the value
    // expected in the copied header below.
    ASSERT_TRUE(StartWith(m, "shaped.bmp", 300));
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    // Registering a name that is already registered gives the same number, so the test and the
    // editor agree on the format by its name alone.
    const UINT maskFormat = RegisterClipboardFormat("QIVMask");
    docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 8, 6});
    editor::Command(frame_, IDM_COPY);
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_FALSE(IsClipboardFormatAvailable(maskFormat)) << "a rectangle needs no mask";
    // The clipboard has to be closed again before the next Copy, or the editor could not open it.
    CloseClipboard();

    const HWND pane = GetWindow(doc, GW_CHILD);
    // Select would pass 0 in the low word and replace the selection; 1 joins the next shape to the
    // one already there.
    QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(1, 3)); // add
    RECT second{8, 4, 12, 10};
    QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&second));
    editor::Command(frame_, IDM_COPY);
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EXPECT_TRUE(IsClipboardFormatAvailable(maskFormat));
    const HGLOBAL dib = GetClipboardData(CF_DIB);
    ASSERT_TRUE(dib);
    const auto* bi = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    // The copy covers the bounds of both rectangles: 2 to 12 across and 2 to 10 down, so 10 by 8.
    EXPECT_EQ(bi->biWidth, 10);
    EXPECT_EQ(bi->biHeight, 8);
    EXPECT_EQ(bi->biXPelsPerMeter, 11811);
    EXPECT_EQ(bi->biYPelsPerMeter, 11811);
    // Row 0 of the picture is the DIB's last row; (9, 0) lies in neither rectangle, (3, 0) in the first.
    constexpr std::size_t kPixel = 3, kStride = (10 * kPixel + 3) / 4 * 4;
    // Seven strides of 32 bytes skip the lower rows, and at 24 bits no colour table lies between
    // header and pixels.
    const BYTE* top = reinterpret_cast<const BYTE*>(bi) + sizeof(BITMAPINFOHEADER) + 7 * kStride;
    // The bounds start at x = 2, so pixel 1 of the copy is (3, 2) in the image. The DIB stores
    // blue first and the model red first, hence the crossed indices below.
    const BYTE* first = top + kPixel * 1; // the copy's pixel 1, blue first
    const BYTE* inside = m.at(3, 2);
    EXPECT_EQ(first[2], inside[0]);
    EXPECT_EQ(first[1], inside[1]);
    EXPECT_EQ(first[0], inside[2]);
    const BYTE* neither = top + kPixel * 9; // the copy's pixel 9
    // Pixel 9 of the copy is (11, 2) in the image: right of the first rectangle and above the
    // second. Its original colour must not show up in the copy.
    const BYTE* outside = m.at(11, 2);
    EXPECT_FALSE(neither[2] == outside[0] && neither[1] == outside[1] && neither[0] == outside[2])
        << "unselected pixels take the background colour";
    GlobalUnlock(dib);
    CloseClipboard();
}

// A selection that lies wholly beyond the image's right edge holds none of its pixels: Copy, Cut, Clear and
// Crop put nothing on the clipboard, say nothing and leave the image as it was.
TEST_F(Documents, EditCommandsOnASelectionBeyondTheImageChangeNothing)
{
    const Model m = docfiles::Pattern(30, 20, 24);
    ASSERT_TRUE(StartWith(m, "beyond.bmp"));
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    for (const WORD command : {IDM_COPY, IDM_CUT, IDM_CLEAR, IDM_CROP}) {
        ASSERT_TRUE(OpenClipboard(HWND{}));
        // Emptied in each round, so a DIB left from before cannot be mistaken for the result of
        // this command.
        EmptyClipboard();
        CloseClipboard();
        // The image is 30 pixels wide and the rectangle starts at 40, so the two have no pixel in
        // common. The selection is made anew for each command.
        docfiles::Select(doc, SEL_SHAPE_RECT, RECT{40, 2, 50, 8});
        editor::Command(frame_, command);
        ASSERT_TRUE(OpenClipboard(HWND{}));
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB)) << command;
        CloseClipboard();
        // At 24 bits the model has no colour table, so it compares directly.
        EXPECT_EQ(docfiles::Pixels(docfiles::DocImage(doc)), m) << command;
        EXPECT_TRUE(win::testing::TakeMessageBoxes().empty()) << command;
    }
}

// The lambda names the runs by depth, such as 1bits or 24bits.
INSTANTIATE_TEST_SUITE_P(Depths, CutUndoRedo,
                         testing::Values(CutCase{1, "bw.bmp"}, CutCase{4, "sixteen.bmp"}, CutCase{8, "indexed.bmp"},
                                         CutCase{24, "true.bmp"}),
                         [](const auto& info) { return std::to_string(info.param.bits) + "bits"; });

} // namespace

// A replacement image that the floating piece cannot take (its new record cannot be made) is still the
// document's to free: nothing of it remains.
TEST_F(Documents, AReplacementThePieceCannotTakeIsFreed)
{
    const Model m = docfiles::Pattern(20, 16, 24);
    ASSERT_TRUE(StartWith(m, "piece.bmp"));
    const HWND doc = OnlyDocument();
    ASSERT_TRUE(doc);
    docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 12, 10});
    editor::Command(frame_, IDM_FLOAT_LIFT);
    // The handle is kept to show later that the failed replacement left the same piece in place.
    const WORD piece = GetWindowWord(doc, DOCWW_FLOAT);
    ASSERT_NE(piece, 0);

    // Counted after the lift and before the new image exists, so a return to this number means
    // that the image's memory has been released.
    const unsigned before = win::testing::CountObjects().kernel.globalBlocks;
    IMGINFOEXT info{};
    QIV_MMS_GETIMGINFOEXT(docfiles::DocImage(doc), &info);
    // The same size as the lifted rectangle: 12 - 2 = 10 by 10 - 2 = 8.
    info.header.wWidth = 10;
    info.header.wHeight = 8;
    QIV_MMS_SETDEFAULTEXT(&info.header);
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    ASSERT_FALSE(IsFailure(image));
    // Shows that the image really adds global blocks; otherwise the final count would prove
    // nothing.
    ASSERT_GT(win::testing::CountObjects().kernel.globalBlocks, before);
    // The piece's new record is the one block that the replacement allocates.
    win::testing::FailAllocation(1);
    SendMessage(doc, DCM_REPLACEIMAGE, 68, LPARAM(image));
    // Reset before the checks, so that the forced failure does not reach beyond the message.
    win::testing::FailAllocation(0);
    EXPECT_EQ(GetWindowWord(doc, DOCWW_FLOAT), piece) << "the piece is as it was";
    // The test never frees the image itself, so the count can fall back only if the document did.
    EXPECT_EQ(win::testing::CountObjects().kernel.globalBlocks, before);
}
