// Reading the plain-text help files and finding their topics.
#include "services/help/help_file.h"

#include <gtest/gtest.h>

TEST(HelpFile, TopicsCarryTheirContextKeysAndText)
{
    const help::HelpFile file = help::ParseHelpFile("ignored preface\r\n"
                                                    "# Contents\r\n"
                                                    "Welcome.\r\n"
                                                    "\r\n"
                                                    "# Keyboard\r\n"
                                                    "@context 100\r\n"
                                                    "@keys KEYBOARD; Shortcut keys\r\n"
                                                    "Ctrl+Z undoes.\r\n"
                                                    "\r\n"
                                                    "# Tools and Palette\r\n"
                                                    "@context abc\r\n"
                                                    "The tools.\r\n");
    ASSERT_EQ(file.topics.size(), 3u);
    EXPECT_EQ(file.topics[0].title, "Contents");
    EXPECT_EQ(file.topics[0].lines, (std::vector<std::string>{"Welcome."}));
    EXPECT_EQ(file.topics[1].context, 100u);
    EXPECT_FALSE(file.topics[2].context.has_value()); // "abc" is no number
    EXPECT_EQ(file.byContext(100), 1);
    EXPECT_EQ(file.byContext(7), -1);
    EXPECT_EQ(file.byKey("keyboard"), 1);
    EXPECT_EQ(file.byKey("Tools and Palette"), 2); // a title serves as a key
    EXPECT_EQ(file.byPartialKey("short"), 1);
    EXPECT_EQ(file.byKey("Menu_Com"), -1);
}
