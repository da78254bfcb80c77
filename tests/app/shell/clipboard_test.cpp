// What the editor's Copy and Cut leave in memory once the editor has ended, and what a Copy does when memory
// runs short.
#include "document_files.h"
#include "editor_fixture.h"

#include "commands.h"

#include <cstring>

namespace {

using editor::Editor;

void EmptyTheClipboard()
{
    ASSERT_TRUE(OpenClipboard(HWND{}));
    EmptyClipboard();
    CloseClipboard();
}

// Copies and cuts of plain and shaped selections; each new one replaces the picture before it.
TEST_F(Editor, CopyAndCutLeaveOnlyTheClipboardsPicture)
{
    for (const int bits : {1, 8, 24}) {
        SCOPED_TRACE(bits);
        EmptyTheClipboard();
        const win::testing::ObjectCounts before = win::testing::CountObjects();
        docfiles::WriteBmp(editor::DriveC() / "copied.bmp", docfiles::Pattern(40, 30, bits));
        const HWND frame = editor::Start("C:\\copied.bmp");
        ASSERT_TRUE(frame);
        const std::vector<HWND> docs = docfiles::Documents(frame);
        ASSERT_EQ(docs.size(), 1u);
        const HWND doc = docs[0];
        docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 20, 15});
        editor::Command(frame, IDM_COPY);
        editor::Command(frame, IDM_COPY);
        // A second rectangle added makes a shaped selection, copied with its mask.
        const HWND pane = GetWindow(doc, GW_CHILD);
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(1, 3));
        RECT second{15, 10, 30, 25};
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&second));
        editor::Command(frame, IDM_COPY);
        editor::Command(frame, IDM_CUT);
        SetWindowWord(doc, DOCWW_FLAGS, static_cast<WORD>(GetWindowWord(doc, DOCWW_FLAGS) & ~DOCF_MODIFIED));
        editor::Close(frame);
        ASSERT_FALSE(FindWindow("qivframe", nullptr));

        // The last picture and its mask stay for other programs to paste; they are the only blocks left.
        ASSERT_TRUE(OpenClipboard(HWND{}));
        EXPECT_TRUE(GetClipboardData(CF_DIB));
        CloseClipboard();
        EXPECT_EQ(win::testing::CountObjects().kernel.globalBlocks, before.kernel.globalBlocks + 2)
            << "the picture and its mask";
        EmptyTheClipboard();
        const win::testing::ObjectCounts after = win::testing::CountObjects();
        EXPECT_EQ(after.kernel.globalBlocks, before.kernel.globalBlocks);
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
    }
}

bool InEllipse(int x, int y)
{
    const double dx = (x - 60.0) / 50.0, dy = (y - 40.0) / 32.0;
    return dx * dx + dy * dy <= 1.0;
}

// The 24-bit DIB in bytes holds model's pixels of bounds where selected(x, y), and elsewhere the fill colour,
// which the unselected pixel outside (image coordinates) shows.
void ExpectSelectedPixels(const std::vector<BYTE>& bytes, const docfiles::Model& model, const RECT& bounds,
                          bool (*selected)(int, int), POINT outside)
{
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    const auto* bi = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
    ASSERT_EQ(bi->biWidth, width);
    ASSERT_EQ(bi->biHeight, height);
    ASSERT_EQ(bi->biBitCount, 24);
    const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER) + stride * static_cast<std::size_t>(height));
    const auto pixel = [&](int ix, int iy) {
        return bytes.data() + sizeof(BITMAPINFOHEADER) + static_cast<std::size_t>(bounds.bottom - 1 - iy) * stride +
               3 * static_cast<std::size_t>(ix - bounds.left);
    };
    ASSERT_FALSE(selected(outside.x, outside.y));
    const BYTE* fill = pixel(outside.x, outside.y);
    for (int iy = bounds.top; iy < bounds.bottom; ++iy)
        for (int ix = bounds.left; ix < bounds.right; ++ix) {
            const BYTE* rgb = model.at(ix, iy);
            const BYTE want[3] = {rgb[2], rgb[1], rgb[0]};
            ASSERT_EQ(std::memcmp(pixel(ix, iy), selected(ix, iy) ? want : fill, 3), 0) << "at " << ix << "," << iy;
        }
}

// The clipboard's picture as bytes, or none without one.
std::vector<BYTE> ClipboardDib()
{
    std::vector<BYTE> bytes;
    if (!OpenClipboard(HWND{}))
        return bytes;
    if (const HGLOBAL dib = GetClipboardData(CF_DIB)) {
        const auto* p = static_cast<const BYTE*>(GlobalLock(dib));
        bytes.assign(p, p + GlobalSize(dib));
        GlobalUnlock(dib);
    }
    CloseClipboard();
    return bytes;
}

// The clipboard's text, or "" without any.
std::string ClipboardText()
{
    std::string text;
    if (!OpenClipboard(HWND{}))
        return text;
    if (const HGLOBAL h = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    return text;
}

// Under short memory the selection's masks live in temporary files, and reading them back may fail. A Copy of
// an elliptic selection then either copies the right pixels or fails with one message and leaves the clipboard
// as it was; it never puts a picture with rows missing there, nor asks again for every row.
TEST_F(Editor, CopyUnderShortMemoryCopiesTheSelectionOrFailsOnce)
{
    const docfiles::Model model = docfiles::Pattern(120, 80, 24);
    docfiles::WriteBmp(editor::DriveC() / "oval.bmp", model);
    const HWND frame = editor::Start("C:\\oval.bmp");
    ASSERT_TRUE(frame);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    const HWND doc = docs[0];
    const HWND pane = GetWindow(doc, GW_CHILD);
    // Little room: the masks of the selection go to temporary files.
    win::testing::LeaveMemoryRoom(0x50000);
    RECT bounds{120, 80, 0, 0};
    for (int y = 0; y < 80; ++y) {
        int left = 0;
        while (left < 120 && !InEllipse(left, y))
            ++left;
        if (left == 120)
            continue;
        int right = left;
        while (right < 120 && InEllipse(right, y))
            ++right;
        RECT run{left, y, right, y + 1};
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(bounds.right == 0 ? 0 : 1, 3));
        QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&run));
        bounds = RECT{std::min<LONG>(bounds.left, left), std::min<LONG>(bounds.top, y),
                      std::max<LONG>(bounds.right, right), y + 1};
    }
    win::testing::SetMemoryBudget(0);
    ASSERT_EQ(QIV_SEL_ISSINGLERECTSEL(doc), 0u);
    const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
    const long long dibBytes = 40 + (3LL * width + 3) / 4 * 4 * height;

    int failed = 0, copied = 0;
    // From too little room for the picture itself up to plenty.
    for (long long room = 0; room < dibBytes + 0x30000; room += 0x1000) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(OpenClipboard(HWND{}));
        EmptyClipboard();
        const HGLOBAL marker = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 8);
        std::memcpy(GlobalLock(marker), "before", sizeof "before");
        GlobalUnlock(marker);
        SetClipboardData(CF_TEXT, marker);
        CloseClipboard();
        win::testing::TakeMessageBoxes();
        win::testing::LeaveMemoryRoom(static_cast<unsigned long long>(room));
        editor::Command(frame, IDM_COPY);
        win::testing::SetMemoryBudget(0);
        const std::vector<win::testing::MessageBoxRecord> boxes = win::testing::TakeMessageBoxes();

        const std::vector<BYTE> bytes = ClipboardDib();
        if (bytes.empty()) {
            ++failed;
            ASSERT_EQ(boxes.size(), 1u) << "a failed Copy says so once";
            EXPECT_NE(boxes[0].text.find("Out of memory"), std::string::npos) << boxes[0].text;
            EXPECT_EQ(ClipboardText(), "before");
            continue;
        }
        ++copied;
        EXPECT_TRUE(boxes.empty()) << boxes.size() << " boxes, the first " << boxes[0].text;
        ASSERT_GE(bytes.size(), static_cast<std::size_t>(dibBytes));
        // The ellipse's bounding rectangle's corner lies outside it.
        ExpectSelectedPixels(bytes, model, bounds, &InEllipse, POINT{bounds.left, bounds.top});
    }
    // Both ends were reached: the copy failed with too little room and succeeded with enough.
    EXPECT_GT(failed, 0);
    EXPECT_GT(copied, 0);
}

bool InEitherBlock(int x, int y)
{
    return (x >= 2 && x < 12 && y >= 2 && y < 8) || (x >= 20 && x < 35 && y >= 15 && y < 25);
}

// Blocks apart from each other are held as several tiles; a Copy takes the selected pixels of each.
TEST_F(Editor, CopyOfSeveralTilesTakesTheSelectedPixelsOfEach)
{
    const docfiles::Model model = docfiles::Pattern(40, 30, 24);
    docfiles::WriteBmp(editor::DriveC() / "blocks.bmp", model);
    const HWND frame = editor::Start("C:\\blocks.bmp");
    ASSERT_TRUE(frame);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    const HWND doc = docs[0];
    docfiles::Select(doc, SEL_SHAPE_RECT, RECT{2, 2, 12, 8});
    const HWND pane = GetWindow(doc, GW_CHILD);
    QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_SETMODE, 0, MAKELONG(1, 3));
    RECT second{20, 15, 35, 25};
    QIV_SEL_QIVSELECTIONPROC(doc, pane, SELM_COMBINE, SEL_SHAPE_RECT, reinterpret_cast<LPARAM>(&second));
    ASSERT_EQ(QIV_SEL_ISSINGLERECTSEL(doc), 0u);
    EmptyTheClipboard();
    win::testing::TakeMessageBoxes();
    editor::Command(frame, IDM_COPY);
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());

    const std::vector<BYTE> bytes = ClipboardDib();
    ASSERT_FALSE(bytes.empty()) << "nothing copied";
    ExpectSelectedPixels(bytes, model, RECT{2, 2, 35, 25}, &InEitherBlock, POINT{34, 2});
    editor::Close(frame);
}

} // namespace
