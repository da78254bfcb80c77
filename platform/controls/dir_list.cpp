// Listing folders and drives into list boxes and combo boxes, and the DlgDir functions built on it.
#include "dir_list.h"

#include "control_common.h"
#include "export_guard.h"

#include "kernel/paths.h"
#include "win/dos.h"
#include "win/kernel.h"

#include <cstring>

namespace controls {
namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

// Lower-cases the letter of a drive-qualified path for display, as the static beside a list shows it.
std::string ShownDirectory(std::string path)
{
    if (path.size() >= 2 && path[1] == ':' && path[0] >= 'A' && path[0] <= 'Z')
        path[0] = static_cast<char>(path[0] - 'A' + 'a');
    return path;
}

// Changes the current drive and directory to `directory` (may be "x:", "x:\dir", "dir", "..").
bool ChangeDirectory(const std::string& directory)
{
    if (directory.empty())
        return true;
    if (directory.size() >= 2 && directory[1] == ':') {
        char letter = directory[0];
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z' || GetDriveType(letter - 'A') == 0)
            return false;
        DosSetCurrentDrive(static_cast<BYTE>(letter - 'A'));
        if (directory.size() == 2)
            return true;
    }
    return DosSetCurrentDirectory(directory.c_str()) == 0;
}

// Copies `text` into a caller's buffer that holds at least 128 bytes, as the DlgDir functions assume.
void CopyOut(char* buffer, const std::string& text)
{
    if (!buffer)
        return;
    const std::size_t n = std::min<std::size_t>(text.size(), 127);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// Fills a list or combo box for DlgDirList and DlgDirListComboBox.
int FillDirectory(HWND dialog, char* pathSpec, int listId, int staticId, UINT attributes, bool combo)
{
    std::string fileSpec = pathSpec && *pathSpec ? pathSpec : "*.*";
    std::string directory, pattern;
    SplitSpec(fileSpec, directory, pattern);
    // A specification naming a folder lists that folder.
    if (!directory.empty() || pattern.find_first_of("*?") == std::string::npos) {
        const std::string candidate = directory.empty() ? pattern : directory + "\\" + pattern;
        if (pattern.find_first_of("*?") == std::string::npos && win::kernel::IsDirectory(candidate)) {
            directory = candidate;
            pattern = "*.*";
        }
    }
    if (!ChangeDirectory(directory))
        return FALSE;
    if (pathSpec)
        CopyOut(pathSpec, pattern);
    if (listId) {
        const HWND list = GetDlgItem(dialog, listId);
        if (!list)
            return FALSE;
        SendMessage(list, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        SendMessage(list, combo ? CB_DIR : LB_DIR, static_cast<WPARAM>(attributes & ~DDL_POSTMSGS),
                    reinterpret_cast<LPARAM>(pattern.c_str()));
    }
    if (staticId)
        SetDlgItemText(dialog, staticId, ShownDirectory(win::kernel::CurrentDirectory()).c_str());
    return TRUE;
}

} // namespace

void SplitSpec(std::string_view fileSpec, std::string& directory, std::string& pattern)
{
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
    const std::string prefix =
        directory.empty() || directory.back() == ':' || directory.back() == '\\' ? directory : directory + "\\";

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
            if (!(found.attrib & DOSATTR_DIRECTORY) || std::strcmp(found.name, ".") == 0)
                continue;
            sawParent = sawParent || std::strcmp(found.name, "..") == 0;
            entries.push_back("[" + std::string(found.name) + "]");
        }
        // Below a root the list always offers the way up.
        char full[260] = {};
        const std::string here = directory.empty() ? "." : directory;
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

extern "C" {

int DlgDirList(HWND dialog, LPSTR pathSpec, int listId, int staticId, UINT attributes)
{
    return edge::Guarded(
        [&]() -> int { return controls::FillDirectory(dialog, pathSpec, listId, staticId, attributes, false); },
        [] { return 0; });
}

int DlgDirListComboBox(HWND dialog, LPSTR pathSpec, int comboId, int staticId, UINT attributes)
{
    return edge::Guarded(
        [&]() -> int { return controls::FillDirectory(dialog, pathSpec, comboId, staticId, attributes, true); },
        [] { return 0; });
}

} // extern "C"
