// Pure helpers of the Open and Save As dialogs: filters, patterns, names and the result strings.
// Nothing here touches windows or files, so the rules can be tested on their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace commdlg {

// One "description\0patterns\0" pair of a caller's filter.
struct FilterEntry {
    std::string description;
    std::string patterns;
};

// Reads a double-NUL-terminated filter list. A missing description ends the list; a description
// without its patterns pair is dropped.
std::vector<FilterEntry> ParseFilter(const char* filter);

// Splits a pattern list at ';' and blanks, dropping empty pieces: "*.jpg *.jif" and "*.tif;*.tga".
std::vector<std::string> SplitPatterns(std::string_view patterns);

// True when `name` (no directory) matches the DOS-style wildcard `pattern` in any case:
// '*' takes any run of characters, '?' one character; "*.*" and "*" take every name and a pattern
// ending in "." (such as "*.") takes names that have no extension.
bool MatchPattern(std::string_view pattern, std::string_view name);

// True when the name matches any of the patterns.
bool MatchAny(const std::vector<std::string>& patterns, std::string_view name);

// True when the text holds '*' or '?'.
bool HasWildcard(std::string_view text);

// Offset of the last path component (after the last '\', '/' or ':').
std::size_t NameOffset(std::string_view path);

// Offset of the extension of the last component (just after its last '.'), or the length of the
// path when the component has no '.'.
std::size_t ExtensionOffset(std::string_view path);

// True when a component could name a file: not empty, not "." or "..", no control characters and
// none of the characters that DOS paths reserve (< > | " and, outside wildcards, * ?).
bool IsValidFileName(std::string_view name);

// The result of GetFileTitle: 0 with `title` set, a negative value for a name that cannot be a file,
// or the size needed (terminator included) when `capacity` is too small.
int FileTitle(std::string_view path, char* title, std::size_t capacity);

// Joins a directory and a name with one '\' between them.
std::string JoinPath(std::string_view directory, std::string_view name);

// The multiple-selection result: "directory name1 name2 ..." for two or more names, otherwise the one
// full path.
std::string MultiSelectResult(std::string_view directory, const std::vector<std::string>& names);

// The name field's text for several names chosen in the list: the names parted by blanks, each name that
// holds a blank in double quotes ("my boat.bmp" beach.tif).
std::string NameListText(const std::vector<std::string>& names);

// The names of a name field's text that holds double quotes: each quoted run is one name, and the blanks
// outside quotes part the rest. Empty when the text holds no quote (it is then one name as typed).
std::vector<std::string> QuotedNames(std::string_view text);

// Appends ".ext" to a name whose last component has no '.'; `ext` may start with '.' or not.
std::string WithDefaultExtension(std::string_view name, std::string_view ext);

// The folder part and the name part of a typed name. "x:" alone and "x:\" keep their separators; "dir\"
// loses its backslash.
void SplitTyped(const std::string& typed, std::string& directory, std::string& name);

// The text with A to Z in lower case; other bytes stay.
std::string Lowered(std::string text);

// The text without leading and trailing blanks.
std::string Trimmed(const std::string& text);

} // namespace commdlg
