// The source's trace log in the Windows directory: every handler appends its name, each entry ended by a carriage
// return; the first opening of the source after it is loaded starts the log afresh.
#pragma once

#include <windows.h>

#include <string>

namespace k3500t {

class TraceLog {
public:
    // Mode 0 starts the log (deleting an old one) with its first entry; mode 1 appends `count` bytes of `text`.
    // A short write shows "Disk Space Not Enough!" and deletes the log; entries are then dropped until the log is
    // started again, so that the message comes once.
    bool WriteLogFile(const char* text, UINT count, int mode);
    // Appends a handler's name and a carriage return.
    bool Entry(const char* name);

    bool started() const { return bInitial; }
    const std::string& path() const { return szLogFileName; }
    HWND owner{}; // owner of the message

private:
    void Failed(HFILE file);

    bool bInitial = false;
    bool broken_ = false;
    std::string szLogFileName;
};

} // namespace k3500t
