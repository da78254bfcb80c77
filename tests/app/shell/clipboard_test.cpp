// What the editor's Copy and Cut leave in memory once the editor has ended, and what a Copy does when memory
// runs short.
#include "document_files.h"
#include "editor_fixture.h"
#include "oval_selection.h"

#include "commands.h"

#include <cstring>
#include <utility>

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
// a selection of elliptic bands then either copies the right pixels with the selection's shape beside them, or
// fails with one message and leaves the clipboard as it was; it never puts a picture or a shape with rows
// missing there, nor asks again for every row.
TEST_F(Editor, CopyUnderShortMemoryCopiesTheSelectionOrFailsOnce)
{
    const docfiles::Model model = docfiles::Pattern(120, 80, 24);
    docfiles::WriteBmp(editor::DriveC() / "oval.bmp", model);
    const HWND frame = editor::Start("C:\\oval.bmp");
    ASSERT_TRUE(frame);
    const std::vector<HWND> docs = docfiles::Documents(frame);
    ASSERT_EQ(docs.size(), 1u);
    const HWND doc = docs[0];
    const RECT bounds = oval::Select(doc, oval::InBands);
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

        ASSERT_TRUE(OpenClipboard(HWND{}));
        const HGLOBAL dib = GetClipboardData(CF_DIB);
        const HGLOBAL shape = GetClipboardData(RegisterClipboardFormat("QIVMask"));
        std::vector<BYTE> bytes, mask;
        for (const auto& [from, to] : {std::pair{dib, &bytes}, std::pair{shape, &mask}})
            if (from) {
                const auto* p = static_cast<const BYTE*>(GlobalLock(from));
                to->assign(p, p + GlobalSize(from));
                GlobalUnlock(from);
            }
        CloseClipboard();
        if (!dib) {
            ++failed;
            ASSERT_EQ(boxes.size(), 1u) << "a failed Copy says so once";
            EXPECT_NE(boxes[0].text.find("Out of memory"), std::string::npos) << boxes[0].text;
            EXPECT_EQ(ClipboardText(), "before");
            continue;
        }
        ++copied;
        EXPECT_TRUE(boxes.empty()) << boxes.size() << " boxes, the first " << boxes[0].text;
        ASSERT_GE(bytes.size(), static_cast<std::size_t>(dibBytes));
        const auto* bi = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data());
        ASSERT_EQ(bi->biWidth, width);
        ASSERT_EQ(bi->biHeight, height);
        const std::size_t stride = (3 * static_cast<std::size_t>(width) + 3) / 4 * 4;
        // The pixels outside the bands hold the fill colour; their bounding rectangle's corner is one.
        const BYTE* corner = bytes.data() + 40 + (height - 1) * stride;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BYTE* got = bytes.data() + 40 + (height - 1 - y) * stride + 3 * static_cast<std::size_t>(x);
                const int ix = bounds.left + x, iy = bounds.top + y;
                const BYTE* rgb = model.at(ix, iy);
                const BYTE want[3] = {rgb[2], rgb[1], rgb[0]};
                const BYTE* expected = oval::InBands(ix, iy) ? want : corner;
                ASSERT_EQ(std::memcmp(got, expected, 3), 0) << "at " << ix << "," << iy;
            }
        // Beside it the selection's shape, white (1) where selected, that a paste goes by.
        const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
        ASSERT_GE(mask.size(), 48 + maskStride * height) << "the shape is on the clipboard";
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const BYTE* row = mask.data() + 48 + (height - 1 - y) * maskStride;
                const bool set = (row[x / 8] >> (7 - x % 8)) & 1;
                ASSERT_EQ(set, oval::InBands(bounds.left + x, bounds.top + y)) << "shape at " << x << "," << y;
            }
    }
    // Both ends were reached: the copy failed with too little room and succeeded with enough.
    EXPECT_GT(failed, 0);
    EXPECT_GT(copied, 0);
}

} // namespace
