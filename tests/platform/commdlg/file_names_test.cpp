// The rules of the Open and Save As dialogs that need no window: filters, patterns and names.
#include "commdlg/file_names.h"

#include "commdlg.h"

#include <gtest/gtest.h>

using namespace commdlg;

TEST(FileNames, AFilterIsReadInPairsUpToTheEmptyString)
{
    // The literal ends with two written zeros plus the one the compiler adds. The zero after the
    // last pattern closes that string, and the next one is the empty string that stops the
    // reading.
    const char filter[] = "TIFF File (*.tif)\0*.tif\0All files available\0*.tif;*.bmp\0\0";
    const auto entries = ParseFilter(filter);
    // Four strings make two pairs, a description first and its patterns second. The patterns stay
    // one string here; SplitPatterns parts them later.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].description, "All files available");
    EXPECT_EQ(entries[1].patterns, "*.tif;*.bmp");
    EXPECT_TRUE(ParseFilter(nullptr).empty());
    // The empty string stands where the patterns should be, so the description has no partner and
    // no entry is made of it.
    EXPECT_EQ(ParseFilter("Lonely description\0\0").size(), 0u);
}

TEST(FileNames, PatternsArePartedBySemicolonsOrBlanksAndMatchAnyCase)
{
    EXPECT_EQ(SplitPatterns("*.jpg *.jif"), (std::vector<std::string>{"*.jpg", "*.jif"}));
    // Blanks at the ends and the doubled semicolon yield no empty patterns.
    EXPECT_EQ(SplitPatterns(" *.tif;;*.tga "), (std::vector<std::string>{"*.tif", "*.tga"}));
    const auto patterns = SplitPatterns("*.jpg;*.jif");
    EXPECT_TRUE(MatchAny(patterns, "HOLIDAY.JPG"));
    EXPECT_TRUE(MatchAny(patterns, "a.b.jif"));
    EXPECT_FALSE(MatchAny(patterns, "photo.jpeg"));
}

TEST(FileNames, WildcardsFollowTheDosRules)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // "*.*" also takes a name without a dot, while "*." takes just such names. "?" stands for one
    // character, so "scan12" has one too many. "*a*b" must reach the end of the name: "xxaYYbc"
    // fails on its last letter.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*", "a.b", true},
        {"*.", "README", true},
        {"*.", "read.me", false},
        {"scan?.pcx", "scan1.PCX", true},
        {"scan?.pcx", "scan12.pcx", false},
        {"*a*b", "xxaYYb", true},
        {"*a*b", "xxaYYbc", false},
        {"my photo*", "My Photo 2.tif", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchPattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(FileNames, GetFileTitleGivesTheNameOrTheSizeItNeeds)
{
    char title[16];
    EXPECT_EQ(GetFileTitle("C:\\PHOTOS\\beach.tif", title, sizeof title), 0);
    EXPECT_STREQ(title, "beach.tif");
    // The result has three meanings: zero for a copied title, a positive size when the buffer is
    // too small, a negative number for an error. Here 13 characters and the zero make 14.
    EXPECT_EQ(GetFileTitle("Z:/home/me/long name.tif", title, 5), 14); // "long name.tif" and its zero
    // A path that ends in a backslash has no name to give.
    EXPECT_LT(GetFileTitle("C:\\PHOTOS\\", title, sizeof title), 0);
    EXPECT_LT(GetFileTitle("C:\\*.tif", title, sizeof title), 0);
    EXPECT_LT(GetFileTitle(nullptr, title, sizeof title), 0);
}

TEST(FileNames, SeveralChosenNamesFollowTheirFolderAndOneIsAFullPath)
{
    EXPECT_EQ(MultiSelectResult("C:\\PHOTOS", {"a.tif", "b.tif"}), "C:\\PHOTOS a.tif b.tif");
    // The root already ends in a backslash, so none is added; "C:\\PHOTOS" below needs one.
    EXPECT_EQ(MultiSelectResult("C:\\", {"a.tif"}), "C:\\a.tif");
    EXPECT_EQ(MultiSelectResult("C:\\PHOTOS", {"a.tif"}), "C:\\PHOTOS\\a.tif");
}

TEST(FileNames, NamesWithBlanksAreQuotedInTheNameField)
{
    EXPECT_EQ(NameListText({"a.tif", "my boat.bmp", "b.tif"}), "a.tif \"my boat.bmp\" b.tif");
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a.tif b.tif", {}}, // no quote: one name as typed
        {"\"my boat.bmp\" a.tif", {"my boat.bmp", "a.tif"}},
        {"  a.tif   \"b c.tif\"\"d.tif\" ", {"a.tif", "b c.tif", "d.tif"}},
        {"\"my boat.bmp", {"my boat.bmp"}}, // an unclosed quote runs to the end
        {"\"\" a.tif", {"a.tif"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotedNames(c.text), c.names) << c.text;
}

TEST(FileNames, TheDefaultExtensionGoesOnlyOnANameWithoutOne)
{
    EXPECT_EQ(WithDefaultExtension("scan", "pcx"), "scan.pcx");
    EXPECT_EQ(WithDefaultExtension("scan", ".pcx"), "scan.pcx");
    EXPECT_EQ(WithDefaultExtension("scan.tif", "pcx"), "scan.tif");
    // The dot in the folder "v1.2" must not count as an extension of "scan".
    EXPECT_EQ(WithDefaultExtension("C:\\v1.2\\scan", "pcx"), "C:\\v1.2\\scan.pcx");
    EXPECT_EQ(NameOffset("C:\\v1.2\\scan"), 8u);
    // "C:\\v1.2\\" is 8 characters and "scan" 4 more, so without an extension the offset is the
    // end of the text, 12.
    EXPECT_EQ(ExtensionOffset("C:\\v1.2\\scan"), 12u);
    // The name starts at 5 and its dot is at 9; the offset points behind the dot.
    EXPECT_EQ(ExtensionOffset("C:\\a\\scan.tif"), 10u);
}
