// Commands and names of the installer's Program Manager group.
#include "pm_group.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace setup {
namespace {

// Builds the bracketed command texts for Program Manager and the substitute names for its group
// file. Titles, paths and commands pass through CommandArgument, so that their commas, brackets
// and quotes cannot be taken for command syntax. AddItemCommand uses this case-insensitive
// comparison to match a command's program with an installed file row, so file rows must have their
// installed directory recorded before item commands are built.
bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

} // namespace

std::string AlternativeGroupFile(std::string_view groupFile, unsigned counter)
{
    // A name without a dot works too, as min turns npos into 5. Five characters and three digits
    // keep the base name within eight: "AB.GRP" with 7 gives "AB007.GRP".
    const std::string_view stem = groupFile.substr(0, std::min(groupFile.find('.'), std::size_t{5}));
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03u", counter % 1000);
    return std::string(stem) + digits + ".GRP";
}

std::string CommandArgument(std::string_view text)
{
    if (text.find_first_of(",()[]\"") == std::string_view::npos)
        return std::string(text);
    // Say "Hi" becomes "Say ""Hi""".
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += '"'; // a quote inside is doubled
        out += c;
    }
    out += '"';
    return out;
}

std::string CreateGroupCommand(std::string_view title, std::string_view groupFile)
{
    std::string out = "[CreateGroup(" + CommandArgument(title);
    if (!groupFile.empty())
        out += "," + CommandArgument(groupFile);
    return out + ")]";
}

std::string ShowGroupCommand(std::string_view title, int show)
{
    return "[ShowGroup(" + CommandArgument(title) + "," + std::to_string(show) + ")]";
}

std::string AddItemCommand(const SETUPINFO& info, const PmRow& row, std::string_view destinationDir)
{
    const std::string_view command = row.command;
    const std::string_view program = command.substr(0, command.find(' '));
    const auto file = std::find_if(info.files.begin(), info.files.end(),
                                   [&](const FileRow& f) { return SameText(f.dstName, program); });
    // A matching row that was not installed has an empty directory and falls through to the whole
    // command.
    if (file != info.files.end() && !file->installedDir.empty()) {
        std::string path = file->installedDir;
        if (path.back() != '\\')
            path += '\\';
        path += program;
        return "[AddItem(" + CommandArgument(path) + "," + CommandArgument(row.title) + ")]";
    }
    // The empty icon fields and the two position fields are there to put the directory in its
    // place as seventh argument.
    return "[AddItem(" + CommandArgument(command) + "," + CommandArgument(row.title) + ",,,-1,-1," +
           CommandArgument(destinationDir) + ")]";
}

} // namespace setup
