// Filters, wildcard patterns and the name strings of the Open and Save As dialogs.
#include "file_names.h"

#include <cstring>

namespace commdlg {
namespace {

// Turns filters, wildcard patterns, typed text and paths into their parts, and builds result
// strings from such parts. ParseFilter yields pattern strings that SplitPatterns can cut up;
// MatchAny then tries the pieces one by one through MatchPattern, which leaves the character work
// to Glob. ExtensionOffset, FileTitle, WithDefaultExtension and SplitTyped find the last path
// component through NameOffset, so IsSeparator decides for them where a name begins. No state is
// kept between calls.
char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSeparator(char c)
{
    // The colon counts too, so the name in "C:a.tif" starts at offset 2.
    return c == '\\' || c == '/' || c == ':';
}

// Classic backtracking match of '*' and '?', in any ASCII case.
bool Glob(std::string_view pattern, std::string_view name)
{
    // starP is the last '*' seen and starN the place in the name where its run ends; npos means no
    // '*' yet.
    std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // Mismatch after a '*': let that star take one more character and retry. With "*.tif"
            // and "a.b.tif" the first '.' matches, 'b' fails against 't', and the star grows until
            // the last ".tif" fits. Going back to the latest star is enough, as an earlier one
            // could gain nothing more.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left over match an empty run, anything else left in the pattern
    // is a failure.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

std::vector<FilterEntry> ParseFilter(const char* filter)
{
    std::vector<FilterEntry> entries;
    if (!filter)
        return entries;
    while (*filter) {
        FilterEntry entry;
        entry.description = filter;
        // Steps over the text and its NUL, to the patterns string. The list must end in an empty
        // string, as that is what stops the loop.
        filter += entry.description.size() + 1;
        if (!*filter)
            break;
        entry.patterns = filter;
        filter += entry.patterns.size() + 1;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<std::string> SplitPatterns(std::string_view patterns)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Runs one past the last character so that the final piece, which has no separator after it,
    // is stored as well.
    for (std::size_t i = 0; i <= patterns.size(); ++i) {
        if (i == patterns.size() || patterns[i] == ';' || patterns[i] == ' ' || patterns[i] == '\t') {
            if (i > start)
                pieces.emplace_back(patterns.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

bool MatchPattern(std::string_view pattern, std::string_view name)
{
    // Handled apart from Glob, which would demand a real '.' for "*.*" and so refuse "README".
    if (pattern == "*.*" || pattern == "*")
        return true;
    if (!pattern.empty() && pattern.back() == '.') {
        if (name.find('.') != std::string_view::npos)
            return false;
        // The closing '.' is cut off because the name holds none to match it: "*." becomes "*" and
        // takes "README", while "a.tif" was refused above.
        return Glob(pattern.substr(0, pattern.size() - 1), name);
    }
    return Glob(pattern, name);
}

bool MatchAny(const std::vector<std::string>& patterns, std::string_view name)
{
    for (const std::string& pattern : patterns)
        if (MatchPattern(pattern, name))
            return true;
    return false;
}

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

std::size_t NameOffset(std::string_view path)
{
    // Counts down with i one above the character tested, so the unsigned index never passes below
    // zero.
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return i;
    return 0;
}

std::size_t ExtensionOffset(std::string_view path)
{
    const std::size_t name = NameOffset(path);
    const std::size_t dot = path.rfind('.');
    // A '.' before the name belongs to a folder: in "C:\dir.x\boat" the name starts at 9 and the
    // dot is at 6, so there is no extension.
    if (dot == std::string_view::npos || dot < name)
        return path.size();
    return dot + 1;
}

bool IsValidFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up out of this test; as a signed char they would be
        // negative and count as control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (std::strchr("<>|\"", c))
            return false;
    }
    return true;
}

int FileTitle(std::string_view path, char* title, std::size_t capacity)
{
    const std::string_view name = path.substr(NameOffset(path));
    // IsValidFileName lets '*' and '?' pass, so wildcards are refused separately. A path ending in
    // a separator has an empty name and also gives -1.
    if (!IsValidFileName(name) || HasWildcard(name))
        return -1;
    // "boat.bmp" needs 9 bytes; with less room, or no buffer, 9 is returned and nothing is
    // written.
    if (!title || capacity < name.size() + 1)
        return static_cast<int>(name.size() + 1);
    std::memcpy(title, name.data(), name.size());
    title[name.size()] = '\0';
    return 0;
}

std::string JoinPath(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += name;
    return path;
}

std::string MultiSelectResult(std::string_view directory, const std::vector<std::string>& names)
{
    // A single name is joined to a full path; an empty list falls through and gives the directory
    // alone.
    if (names.size() == 1)
        return JoinPath(directory, names.front());
    std::string result(directory);
    for (const std::string& name : names) {
        result += ' ';
        result += name;
    }
    return result;
}

std::string NameListText(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ' ';
        if (name.find(' ') != std::string::npos)
            text += '"' + name + '"';
        else
            text += name;
    }
    return text;
}

std::vector<std::string> QuotedNames(std::string_view text)
{
    std::vector<std::string> names;
    if (text.find('"') == std::string_view::npos)
        return names;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        const bool quoted = text[i] == '"';
        const std::size_t start = quoted ? i + 1 : i;
        const std::size_t end = text.find(quoted ? '"' : ' ', start);
        // A quote that is never closed runs to the end of the text.
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start)
            names.emplace_back(text.substr(start, stop - start));
        // Steps over the closing quote or blank; without one, i lands on the text's length and the
        // loop ends.
        i = stop + (end == std::string_view::npos ? 0 : 1);
    }
    return names;
}

std::string WithDefaultExtension(std::string_view name, std::string_view ext)
{
    std::string result(name);
    if (ext.empty() || name.empty())
        return result;
    const std::size_t offset = NameOffset(name);
    // The search starts at the name, so a dot in a folder does not count. "boat." already has its
    // dot and stays as it is.
    if (name.find('.', offset) != std::string_view::npos)
        return result;
    if (ext.front() != '.')
        result += '.';
    result += ext;
    return result;
}

void SplitTyped(const std::string& typed, std::string& directory, std::string& name)
{
    const std::size_t offset = NameOffset(typed);
    // The name is read from typed after this assignment, so directory must not be the same string
    // as typed.
    directory = typed.substr(0, offset);
    name = typed.substr(offset);
    // "C:\" is kept by the size and colon test and "\" by the size test, since without the
    // backslash neither would name a root.
    if (directory.size() > 1 && directory.back() == '\\' && !(directory.size() == 3 && directory[1] == ':'))
        directory.pop_back();
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace commdlg
