// Listing folders and drives into list boxes and combo boxes.
#include "dir_list.h"

#include "control_common.h"

#include "win/dos.h"
#include "win/kernel.h"

#include <cstring>

namespace controls {
namespace {

// Turns a path specification and DDL_* flags into the strings that a list shows. SplitSpec cuts
// the specification behind its last separator, and ListDirectory then makes up to three passes,
// appending files, folders and drives in that order. The caller's pattern limits the file pass
// alone; folders are searched with "*.*".
bool IsSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

} // namespace

void SplitSpec(std::string_view fileSpec, std::string& directory, std::string& pattern)
{
    // Walks back to just behind the last separator: "c:\dos\*.txt" stops at 7 and gives "c:\dos"
    // and "*.txt".
    std::size_t cut = fileSpec.size();
    while (cut > 0 && !IsSeparator(fileSpec[cut - 1]))
        --cut;
    pattern = std::string(fileSpec.substr(cut));
    if (cut == 0) {
        directory.clear();
    } else {
        directory = std::string(fileSpec.substr(0, cut));
        // "x:\" keeps its separator (the root); "x:\dir\" loses it; "x:" stays a drive.
        if (directory.size() > 1 && (directory.back() == '\\' || directory.back() == '/') &&
            !(directory.size() == 3 && directory[1] == ':') && directory.size() != 1)
            directory.pop_back();
    }
    if (pattern.empty())
        pattern = "*.*";
}

std::vector<std::string> ListDirectory(std::string_view fileSpec, unsigned attributes)
{
    std::vector<std::string> entries;
    std::string directory, pattern;
    SplitSpec(fileSpec, directory, pattern);
    const bool exclusive = (attributes & DDL_EXCLUSIVE) != 0;
    // "c:" must not gain a separator, or the drive's current folder would turn into its root.
    const std::string prefix =
        directory.empty() || directory.back() == ':' || directory.back() == '\\' ? directory : directory + "\\";

    // An exclusive request for folders or drives alone skips the files; adding an attribute such
    // as DDL_ARCHIVE brings the pass back.
    if (!exclusive || (attributes & ~(DDL_EXCLUSIVE | DDL_DIRECTORY | DDL_DRIVES | DDL_POSTMSGS))) {
        const WORD wanted = static_cast<WORD>(attributes & (DDL_HIDDEN | DDL_SYSTEM));
        DOSFINDDATA found{};
        const std::string files = prefix + pattern;
        for (WORD rc = DosFindFirst(files.c_str(), wanted, &found); rc == 0; rc = DosFindNext(&found)) {
            if (found.attrib & DOSATTR_DIRECTORY)
                continue;
            if (exclusive && !(found.attrib & attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE)))
                continue;
            entries.emplace_back(found.name);
        }
    }
    if (attributes & DDL_DIRECTORY) {
        bool sawParent = false;
        DOSFINDDATA found{};
        const std::string folders = prefix + "*.*";
        const WORD wanted = static_cast<WORD>(DOSATTR_DIRECTORY | (attributes & (DDL_HIDDEN | DDL_SYSTEM)));
        for (WORD rc = DosFindFirst(folders.c_str(), wanted, &found); rc == 0; rc = DosFindNext(&found)) {
            // A DOS search for folders returns ordinary files as well, so they are dropped here.
            if (!(found.attrib & DOSATTR_DIRECTORY) || std::strcmp(found.name, ".") == 0)
                continue;
            sawParent = sawParent || std::strcmp(found.name, "..") == 0;
            entries.push_back("[" + std::string(found.name) + "]");
        }
        // Below a root the list always offers the way up.
        char full[260] = {};
        const std::string here = directory.empty() ? "." : directory;
        // A root such as "c:\" has three characters, so a longer full path has a parent.
        if (!sawParent && DosFullPath(here.c_str(), full, sizeof full) == 0 && std::strlen(full) > 3)
            entries.emplace_back("[..]");
    }
    if (attributes & DDL_DRIVES) {
        for (int drive = 0; drive < 26; ++drive)
            if (GetDriveType(drive) != 0)
                entries.push_back(std::string("[-") + static_cast<char>('a' + drive) + "-]");
    }
    return entries;
}

} // namespace controls
