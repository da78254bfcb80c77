// The temporary file that a save writes before it replaces its target: named beside the target, and put in the
// target's place by the kernel's one safe replacement only when it is complete. Until then the target is untouched;
// an uncommitted temporary file is deleted.
#pragma once

#include <string>

#include <win/dos.h>
#include <windows.h>

#include "kernel_file.h"

namespace formats {

// "format.tmp" in the target's folder (a drive-relative target keeps its drive), or another name when the target
// itself is called so.
inline std::string TemporaryNameBeside(const std::string& target, const char* name = "format.tmp")
{
    std::size_t cut = target.find_last_of('\\');
    if (cut == std::string::npos && target.size() >= 2 && target[1] == ':')
        cut = 1;
    const std::string folder = cut == std::string::npos ? "" : target.substr(0, cut + 1);
    const std::string own = cut == std::string::npos ? target : target.substr(cut + 1);
    std::string temporary = name;
    if (lstrcmpi(own.c_str(), temporary.c_str()) == 0)
        temporary.back() = '~';
    return folder + temporary;
}

class ReplacementFile {
public:
    explicit ReplacementFile(std::string target, const char* name = "format.tmp")
        : target_(std::move(target)), temporary_(TemporaryNameBeside(target_, name)),
          file_(KernelFile::Create(temporary_.c_str()))
    {
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile()
    {
        file_.Close();
        if (!committed_)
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
