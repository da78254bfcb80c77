// The test hooks: message boxes answered and recorded without a user, and counts of what is held.
#include <win/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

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

TEST_F(Hooks, CountsIncludeWhatOtherPartsRegister)
{
    win::testing::RegisterWindowCounter([] { return 3u; });
    win::testing::RegisterGdiCounter([] { return 5u; }, [] { return 1u; });
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 1);
    const auto counts = win::testing::CountObjects();
    EXPECT_EQ(counts.windows, 3u);
    EXPECT_EQ(counts.gdiObjects, 5u);
    EXPECT_EQ(counts.deviceContexts, 1u);
    EXPECT_GE(counts.kernel.globalBlocks, 1u);
    GlobalFree(block);
    EXPECT_EQ(win::testing::CountObjects().kernel.globalBlocks, counts.kernel.globalBlocks - 1);
}

} // namespace
