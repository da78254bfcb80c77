// Reading the plain-text help files into topics.
#include "help_file.h"

#include <charconv>

namespace help {
namespace {

// Turns help text into a list of topics and finds topics by number or keyword. ParseHelpFile walks
// the text line by line, opens a topic at each title line and adds the lines after it to the last
// topic opened. The lookups on HelpFile scan topics in file order and return the first match as an
// index, or -1. Key comparison goes through Trim and the ASCII folding here, so blanks around a
// key and letter case do not matter.
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return false;
    return true;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

// A topic without a number matches nothing, not even context 0, because an empty optional never
// equals a value.
int HelpFile::byContext(std::uint32_t context) const
{
    for (std::size_t i = 0; i < topics.size(); ++i)
        if (topics[i].context == context)
            return static_cast<int>(i);
    return -1;
}

// A title counts as a keyword as well. Topics are tried one at a time, so a title in an earlier
// topic wins over a listed key in a later one.
int HelpFile::byKey(std::string_view key) const
{
    key = Trim(key);
    for (std::size_t i = 0; i < topics.size(); ++i) {
        for (const std::string& k : topics[i].keys)
            if (EqualFolded(k, key))
                return static_cast<int>(i);
        if (EqualFolded(topics[i].title, key))
            return static_cast<int>(i);
    }
    return -1;
}

// Looks at the listed keys only, not at titles. An empty prefix matches the first topic that has a
// key, so callers rule it out beforehand.
int HelpFile::byPartialKey(std::string_view prefix) const
{
    prefix = Trim(prefix);
    for (std::size_t i = 0; i < topics.size(); ++i)
        for (const std::string& k : topics[i].keys)
            if (k.size() >= prefix.size() && EqualFolded(std::string_view(k).substr(0, prefix.size()), prefix))
                return static_cast<int>(i);
    return -1;
}

HelpFile ParseHelpFile(std::string_view text)
{
    HelpFile file;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The rest is taken before the line is examined, so each continue below still moves
        // forward. A last line without a newline leaves an empty rest and ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        // A heading such as "## Buttons" does not match, since its second character is not a
        // space.
        if (line.starts_with("# ")) {
            file.topics.push_back(Topic{std::string(Trim(line.substr(2))), std::nullopt, {}, {}});
            continue;
        }
        if (file.topics.empty())
            continue;
        Topic& topic = file.topics.back();
        if (line.starts_with("@context ")) {
            const std::string_view number = Trim(line.substr(9));
            std::uint32_t value = 0;
            const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
            // The number counts only when all of it was read and it fits 32 bits; "100x" leaves
            // the context as it was.
            if (ec == std::errc{} && ptr == number.data() + number.size())
                topic.context = value;
            continue;
        }
        if (line.starts_with("@keys ")) {
            std::string_view keys = line.substr(6);
            while (!keys.empty()) {
                const std::size_t semi = keys.find(';');
                const std::string_view key = Trim(keys.substr(0, semi));
                // Empty pieces are dropped, so "a;;b;" gives two keys. A second @keys line adds to
                // the first.
                if (!key.empty())
                    topic.keys.emplace_back(key);
                keys = semi == std::string_view::npos ? std::string_view{} : keys.substr(semi + 1);
            }
            continue;
        }
        topic.lines.emplace_back(line);
    }
    // Trailing blank lines of a topic are not shown.
    for (Topic& topic : file.topics)
        while (!topic.lines.empty() && Trim(topic.lines.back()).empty())
            topic.lines.pop_back();
    return file;
}

} // namespace help
