// The file an encoder writes: created at once (message 10005 when it cannot be), and deleted again unless the
// encoder keeps it, so that every failed or cancelled encode leaves nothing behind.
#pragma once

#include "messages.h"
#include "services.h"

#include <memory>
#include <string>

namespace jpeg {

class OutputFile {
public:
    OutputFile(Services& s, const std::string& path) : s_(s), path_(path), file_(s.Open(path.c_str(), OpenMode::Create))
    {
        if (!file_)
            s_.Message(msg::CantOpen, path.c_str());
    }
    ~OutputFile()
    {
        if (file_ && !kept_) {
            file_.reset();
            s_.Remove(path_.c_str());
        }
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    explicit operator bool() const { return file_ != nullptr; }
    ByteFile& operator*() { return *file_; }
    ByteFile* operator->() { return file_.get(); }
    // The file is complete: close it and leave it.
    void Keep()
    {
        kept_ = true;
        file_.reset();
    }

private:
    Services& s_;
    std::string path_;
    std::unique_ptr<ByteFile> file_;
    bool kept_ = false;
};

} // namespace jpeg
