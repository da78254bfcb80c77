// Titles fitted into little room, measured here in characters so that the rules show without a font.
#include "user/title_fitting.h"

#include <gtest/gtest.h>

namespace {

// A line fits when it has at most ten characters (a character of several bytes counts once).
bool TenCharacters(const std::string& line)
{
    std::size_t characters = 0;
    for (const char c : line)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return characters <= 10;
}

TEST(TitleFitting, AnIconTitleWrapsInTwoLinesAndKeepsAFileNameReadable)
{
    struct Case {
        const char* title;
        const char* shown;
    };
    const Case cases[] = {
        {"", ""},
        {"photo.jpg", "photo.jpg"},
        {"Untitled 1 [1:1]", "Untitled 1\n[1:1]"},
        {"c:\\pics\\photo.jpg", "c:\\pics\\\nphoto.jpg"}, // a path breaks after a separator
        // Too long for two lines: the folders are cut, the name keeps its line and drops its suffix first.
        {"c:\\pictures\\holiday\\photo.jpg [1:1]", "c:\\pict...\nphoto.jpg"},
        {"c:\\a\\my beach day.jpg", "c:\\a\\\nmy..."},
        {"c:\\pictures\\of the week\\", "c:\\pict...\nof the..."},
        {"c:\\fotos\\\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1.jpg",
         "c:\\fotos\\\n\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1\xC3\xB1..."},
        // Not a path: the words that fit, then the rest cut; a word too long for a line is broken.
        {"the quick brown fox jumps", "the quick\nbrown..."},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghij\nklmnopq..."},
    };
    for (const Case& c : cases) {
        const std::string shown = user::IconTitleLines(c.title, TenCharacters);
        EXPECT_EQ(shown, c.shown) << c.title;
        for (std::size_t from = 0, end = 0; from <= shown.size(); from = end + 1) {
            end = std::min(shown.find('\n', from), shown.size());
            EXPECT_TRUE(TenCharacters(shown.substr(from, end - from))) << c.title;
        }
    }
}

} // namespace
