// The drives and folders as the Open and Save As dialogs see them, through the kernel's DOS calls.
#include "folders.h"

#include "file_names.h"

#include "kernel/paths.h"
#include "win/dos.h"
#include "win/kernel.h"

namespace commdlg {

// Wraps DOS-style calls on files, drives and folders in functions that take strings and report
// failure as false, an empty string or the unchanged text. The current drive and folder are shared
// state: ChangeDirectory sets them, and relative names given to the other functions depend on
// them.
bool Exists(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    return attributes != 0xFFFF && !(attributes & DOSATTR_DIRECTORY);
}

bool IsReadOnly(const std::string& path)
{
    const WORD attributes = DosGetAttributes(path.c_str());
    // 0xFFFF is the failure value and has every bit set, so it must be ruled out before a bit is
    // tested.
    return attributes != 0xFFFF && (attributes & DOSATTR_READONLY);
}

bool CanCreate(const std::string& path)
{
    // The path must not name an existing file: _lcreat empties it and DosDelete then removes it.
    const HFILE f = _lcreat(path.c_str(), 0);
    if (f == HFILE_ERROR)
        return false;
    _lclose(f);
    DosDelete(path.c_str());
    return true;
}

std::string FromHostPath(const std::string& text)
{
    if (text.empty() || text.front() != '/')
        return text;
    const std::size_t cut = text.rfind('/');
    const std::string folder = cut == 0 ? "/" : text.substr(0, cut);
    const std::string rest = text.substr(cut + 1);
    // Only the folder is translated; the last part may be a pattern or a file yet to be made.
    std::string dos = win::kernel::DosPathOf(std::filesystem::path(folder));
    if (dos.empty())
        return text;
    return rest.empty() ? dos : JoinPath(dos, rest);
}

std::string FullPath(const std::string& name)
{
    char buffer[260] = {};
    if (DosFullPath(name.c_str(), buffer, sizeof buffer) != 0)
        return {};
    return buffer;
}

bool ChangeDirectory(const std::string& path)
{
    if (path.size() >= 2 && path[1] == ':') {
        char letter = path[0];
        if (letter >= 'a' && letter <= 'z')
            letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z' || GetDriveType(letter - 'A') == 0)
            return false;
        const BYTE old = DosGetCurrentDrive();
        DosSetCurrentDrive(static_cast<BYTE>(letter - 'A'));
        // "C:" alone just switches the drive. If the folder fails, the earlier drive is put back.
        if (path.size() > 2 && DosSetCurrentDirectory(path.c_str()) != 0) {
            DosSetCurrentDrive(old);
            return false;
        }
        return true;
    }
    return DosSetCurrentDirectory(path.c_str()) == 0;
}

} // namespace commdlg
