// The help files that WinHelp shows: plain UTF-8 text split into topics.
//
//   # Title of the first topic             a line starting with "# " begins a topic
//   @context 100                           optional: the topic's context number (HELP_CONTEXT)
//   @keys Keyboard; Shortcut keys          optional: keywords (HELP_KEY, HELP_PARTIALKEY)
//   Text of the topic, shown as it stands; blank lines part paragraphs.
//
// Text before the first "# " line is ignored. The first topic is the contents (HELP_INDEX) unless
// HELP_SETINDEX names another one. A line "## text" inside a topic is a heading in bold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

struct Topic {
    std::string title;
    std::optional<std::uint32_t> context;
    std::vector<std::string> keys;
    std::vector<std::string> lines;
};

struct HelpFile {
    std::vector<Topic> topics;

    // Index of the topic for a context number, an exact keyword (case-blind), or a keyword that
    // starts with `prefix`; -1 when none.
    int byContext(std::uint32_t context) const;
    int byKey(std::string_view key) const;
    int byPartialKey(std::string_view prefix) const;
};

HelpFile ParseHelpFile(std::string_view text);

} // namespace help
