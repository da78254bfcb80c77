/*
 * Keeps a text log in the Windows directory, opening and closing the file for each entry. Starting
 * the log sets its path and clears the failure mark; entries need that start first and are refused
 * after a failure until the next one.
 */
#include "trace_log.h"

#include <cstring>

namespace k3500t {

void TraceLog::Failed(HFILE file)
{
    MessageBox(owner, "Disk Space Not Enough!", "QUARN SCANNER", MB_OK | MB_ICONEXCLAMATION);
    // The file is closed before the delete, which can fail on an open file.
    if (file != HFILE_ERROR)
        _lclose(file);
    OFSTRUCT of{};
    OpenFile(szLogFileName.c_str(), &of, OF_DELETE);
    broken_ = true;
}

bool TraceLog::WriteLogFile(const char* text, UINT count, int mode)
{
    if (mode == 0) {
        bInitial = true;
        broken_ = false;
        char dir[260];
        const UINT n = GetWindowsDirectory(dir, sizeof dir);
        szLogFileName.assign(dir, n < sizeof dir ? n : 0);
        szLogFileName += "\\k3500t.log";
        OFSTRUCT of{};
        OpenFile(szLogFileName.c_str(), &of, OF_DELETE);
        const HFILE file = _lcreat(szLogFileName.c_str(), 0);
        static constexpr char kFirst[] = "First entry to K3500T TWAIN SOURCE\r";
        if (file == HFILE_ERROR || _lwrite(file, kFirst, sizeof kFirst - 1) != sizeof kFirst - 1) {
            Failed(file);
            return false;
        }
        _lclose(file);
        return true;
    }
    if (!bInitial || broken_)
        return false;
    const HFILE file = _lopen(szLogFileName.c_str(), OF_READWRITE);
    // Origin 2 is the end of the file, so the entry is appended.
    if (file == HFILE_ERROR || _llseek(file, 0, 2) < 0 || _lwrite(file, text, count) != count) {
        Failed(file);
        return false;
    }
    _lclose(file);
    return true;
}

bool TraceLog::Entry(const char* name)
{
    std::string line = name;
    line += '\r';
    return WriteLogFile(line.data(), UINT(line.size()), 1);
}

} // namespace k3500t
