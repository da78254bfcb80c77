// The temporary file that a save writes before it replaces its target: named beside the target, and put in the
// target's place by the kernel's one safe replacement only when it is complete. Until then the target is untouched;
// an uncommitted temporary file is deleted.
#pragma once

#include <string>

#include <win/dos.h>
#include <windows.h>

#include "kernel_file.h"

namespace formats {

// The temporary file's name beside the target (a drive-relative target keeps its drive): `name` itself for
// attempt 0, then the name with the attempt's number before its extension ("format1.tmp", ...). A candidate that
// is the target's own name ends in '~' instead.
inline std::string TemporaryNameBeside(const std::string& target, const char* name, unsigned attempt)
{
    std::size_t cut = target.find_last_of('\\');
    if (cut == std::string::npos && target.size() >= 2 && target[1] == ':')
        cut = 1;
    const std::string folder = cut == std::string::npos ? "" : target.substr(0, cut + 1);
    const std::string own = cut == std::string::npos ? target : target.substr(cut + 1);
    std::string temporary = name;
    if (attempt > 0) {
        const std::size_t dot = temporary.find_last_of('.');
        temporary.insert(dot == std::string::npos ? temporary.size() : dot, std::to_string(attempt));
    }
    if (lstrcmpi(own.c_str(), temporary.c_str()) == 0)
        temporary.back() = '~';
    return folder + temporary;
}

// Makes the temporary file under the first of its names that nothing holds yet: a file already there (a user's
// own, or one left by a save that was stopped) is never opened, emptied or deleted. The folder stays the target's,
// so that the final rename does not cross drives.
inline KernelFile CreateTemporaryBeside(const std::string& target, const char* name, std::string& made)
{
    // Enough for any folder a person keeps; a folder full of these names fails the save as a create failure.
    constexpr unsigned kAttempts = 1000;
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string candidate = TemporaryNameBeside(target, name, attempt);
        HFILE file = HFILE_ERROR;
        const WORD error = DosCreateNew(candidate.c_str(), 0, &file);
        if (error == 0) {
            made = candidate;
            return KernelFile(file);
        }
        if (error != DOSERR_FILE_EXISTS)
            break;
    }
    made.clear();
    return KernelFile();
}

class ReplacementFile {
public:
    explicit ReplacementFile(std::string target, const char* name = "format.tmp")
        : target_(std::move(target)), file_(CreateTemporaryBeside(target_, name, temporary_))
    {
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile()
    {
        file_.Close();
        // Only the file this save made is removed.
        if (!committed_ && !temporary_.empty())
            DosDelete(temporary_.c_str());
    }

    explicit operator bool() const { return static_cast<bool>(file_); }
    HFILE Get() const { return file_.Get(); }
    const std::string& Temporary() const { return temporary_; }

    // Closes the complete file and puts it in the target's place; false (target untouched) on any failure.
    bool Commit()
    {
        if (!file_.Close())
            return false;
        committed_ = DosReplaceFile(temporary_.c_str(), target_.c_str()) == 0;
        return committed_;
    }

private:
    std::string target_;
    std::string temporary_;
    KernelFile file_;
    bool committed_ = false;
};

} // namespace formats
