// The edit control's text rules without a window: limits, line breaks, moves, undo and wrapping.
#include "controls/edit_text.h"

#include <gtest/gtest.h>

using controls::EditLine;
using controls::EditText;

namespace {

// Every byte one pixel wide, so that widths are character counts.
int Narrow(std::string_view run)
{
    return static_cast<int>(run.size());
}

std::vector<std::string> Shown(const EditText& t, const std::vector<EditLine>& lines)
{
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const EditLine& l : lines)
        out.push_back(t.text().substr(l.start, l.length));
    return out;
}

} // namespace

TEST(EditText, TypingStopsAtTheLimitWithoutSplittingACharacter)
{
    EditText t;
    t.setLimit(5);
    t.replaceSelection("ab");
    // "é" is two bytes: "abcé" fits in five, the next "é" does not.
    EXPECT_FALSE(t.replaceSelection("cé\xC3\xA9"));
    EXPECT_EQ(t.text(), "abc\xC3\xA9");
    EXPECT_EQ(t.caret(), 5u);
    EXPECT_FALSE(t.replaceSelection("x"));
    EXPECT_EQ(t.text(), "abc\xC3\xA9");
}

TEST(EditText, SettingTheTextIgnoresTheLimitAndKeepsOneLineInASingleLineField)
{
    EditText single;
    single.setLimit(3);
    single.setText("first line\r\nsecond");
    EXPECT_EQ(single.text(), "first line");

    EditText multi(true);
    multi.setText("a\nb\rc\r\nd");
    EXPECT_EQ(multi.text(), "a\r\nb\r\nc\r\nd");
    EXPECT_FALSE(multi.modified());
}

TEST(EditText, MovesAndDeletionsStepOverWholeCharactersAndLineBreaks)
{
    EditText t(true);
    t.setText("ab\r\n\xC3\xA9z");
    t.moveTo(t.size(), false);
    t.moveLeft(false, false); // before z
    t.moveLeft(false, false); // before é, not inside it
    EXPECT_EQ(t.caret(), 4u);
    EXPECT_TRUE(t.deleteBackward()); // the whole "\r\n"
    EXPECT_EQ(t.text(), "ab\xC3\xA9z");
    t.select(3, 3); // inside é: moved to its start
    EXPECT_EQ(t.caret(), 2u);
}

TEST(EditText, WordMovesAndShiftExtendTheSelection)
{
    EditText t;
    t.setText("one two  three");
    t.moveRight(false, true);
    EXPECT_EQ(t.caret(), 4u);
    t.moveRight(true, true);
    EXPECT_EQ(t.selectedText(), "two  ");
    t.moveTo(t.size(), false);
    t.moveLeft(true, true);
    EXPECT_EQ(t.selectedText(), "three");
}

TEST(EditText, UndoGivesBackTheTextAndTheSelectionAndRedoesOnASecondUndo)
{
    EditText t;
    t.setText("hello world");
    t.select(6, 11);
    t.replaceSelection("there");
    ASSERT_TRUE(t.canUndo());
    EXPECT_TRUE(t.undo());
    EXPECT_EQ(t.text(), "hello world");
    EXPECT_EQ(t.selectedText(), "world");
    EXPECT_TRUE(t.undo());
    EXPECT_EQ(t.text(), "hello there");
}

TEST(EditText, WrapsAtBlanksBreaksLongWordsAndKeepsHardBreaks)
{
    EditText t(true);
    t.setText("aaa bbb ccc\r\nabcdefghij\r\n");
    const auto lines = t.layout(7, true, Narrow);
    EXPECT_EQ(Shown(t, lines), (std::vector<std::string>{"aaa bbb", "ccc", "abcdefg", "hij", ""}));
    // A soft break starts the next line where the first one ended; the caret there belongs to it.
    EXPECT_EQ(lines[0].next, lines[1].start);
    EXPECT_EQ(EditText::lineOf(lines, lines[1].start), 1u);
    const auto unwrapped = t.layout(7, false, Narrow);
    EXPECT_EQ(unwrapped.size(), 3u);
}

TEST(EditText, APointGoesToTheNearestCharacterBoundary)
{
    EditText t;
    t.setText("abcd");
    const EditLine line{0, 4, 4};
    const auto wide = [](std::string_view run) { return static_cast<int>(run.size()) * 10; };
    EXPECT_EQ(t.positionAt(line, 14, wide), 1u);
    EXPECT_EQ(t.positionAt(line, 16, wide), 2u);
    EXPECT_EQ(t.positionAt(line, -5, wide), 0u);
    EXPECT_EQ(t.positionAt(line, 500, wide), 4u);
}
