// The test hooks: message boxes answered and recorded without a user, and counts of what is held.
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

class Hooks : public testing::Test {
protected:
    void TearDown() override { win::testing::ResetTestHooks(); }
};

TEST_F(Hooks, MessageBoxesGetTheDefaultButtonAndAreRecorded)
{
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {0x0000, 1},        // OK
        {0x0001, 1},        // OK, Cancel
        {0x0101, 2},        // OK, Cancel with the second as default
        {0x0004 | 0x10, 6}, // Yes, No with a stop icon
        {0x0104, 7},        // Yes, No; No is the default
        {0x0203, 2},        // Yes, No, Cancel; Cancel is the default
        {0x0002, 3},        // Abort, Retry, Ignore
    };
    for (const Case& c : cases) {
        int answer = 0;
        ASSERT_TRUE(win::testing::AnswerMessageBox({}, "text", "caption", c.style, &answer));
        EXPECT_EQ(answer, c.answer) << std::hex << c.style;
    }
    const auto boxes = win::testing::TakeMessageBoxes();
    ASSERT_EQ(boxes.size(), std::size(cases));
    EXPECT_EQ(boxes[3].text, "text");
    EXPECT_EQ(boxes[3].caption, "caption");
    EXPECT_EQ(boxes[3].answer, 6);
    EXPECT_TRUE(win::testing::TakeMessageBoxes().empty());
}

TEST_F(Hooks, AnAnswererDecides)
{
    win::testing::SetMessageBoxAnswerer(
        [](const win::testing::MessageBoxRecord& box) { return box.text.find("Save") != std::string::npos ? 7 : 1; });
    int answer = 0;
    win::testing::AnswerMessageBox({}, "Save changes?", nullptr, 0x0003, &answer);
    EXPECT_EQ(answer, 7);
    EXPECT_EQ(win::testing::TakeMessageBoxes().at(0).caption, "");
}

// Each kind of object moves its own count by one while it lives, and nothing else.
TEST_F(Hooks, CountsFollowWhatIsMadeAndFreed)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "counted";
    ASSERT_TRUE(RegisterClass(&wc));
    using win::testing::ObjectCounts;
    struct Case {
        const char* what;
        std::function<std::function<void()>()> make; // makes the object; returns what frees it
        unsigned ObjectCounts::*moved;
    } cases[] = {
        {"window",
         [] {
             const HWND w = CreateWindow("counted", "", WS_POPUP, 0, 0, 10, 10, {}, {}, {}, nullptr);
             EXPECT_TRUE(w);
             return std::function<void()>([w] { DestroyWindow(w); });
         },
         &ObjectCounts::windows},
        {"brush",
         [] {
             const HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
             EXPECT_TRUE(b);
             return std::function<void()>([b] { DeleteObject(b); });
         },
         &ObjectCounts::gdiObjects},
        {"memory context",
         [] {
             const HDC dc = CreateCompatibleDC({});
             EXPECT_TRUE(dc);
             return std::function<void()>([dc] { DeleteDC(dc); });
         },
         &ObjectCounts::deviceContexts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ObjectCounts before = win::testing::CountObjects();
        const std::function<void()> free = c.make();
        const ObjectCounts held = win::testing::CountObjects();
        for (unsigned ObjectCounts::*count :
             {&ObjectCounts::windows, &ObjectCounts::gdiObjects, &ObjectCounts::deviceContexts})
            EXPECT_EQ(held.*count, before.*count + (count == c.moved ? 1u : 0u));
        free();
        const ObjectCounts after = win::testing::CountObjects();
        EXPECT_EQ(after.windows, before.windows);
        EXPECT_EQ(after.gdiObjects, before.gdiObjects);
        EXPECT_EQ(after.deviceContexts, before.deviceContexts);
    }
}

TEST_F(Hooks, KernelCountsFollowGlobalBlocks)
{
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
    const auto counts = win::testing::CountObjects();
    EXPECT_GE(counts.kernel.globalBlocks, 1u);
    GlobalFree(block);
    EXPECT_EQ(win::testing::CountObjects().kernel.globalBlocks, counts.kernel.globalBlocks - 1);
}

} // namespace
