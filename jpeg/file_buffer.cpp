// The file buffer of the coders.
#include "file_buffer.h"

#include "messages.h"

#include <cstring>

namespace jpeg {

// Moves a window of at most kChunk bytes over a file, for reading or for writing. When reading,
// base_ is the file offset of the first byte held, pos_ the next byte to take and valid_ the end
// of the bytes loaded, so the next read continues at base_ + valid_. Load() has to come first,
// because it sets the length that Skip() checks against. When writing, pos_ alone counts the bytes
// waiting, and WriteOut() hands them to the file.
FileBuffer::FileBuffer(Services& services, ByteFile& file, std::string path)
    : services_(services), file_(file), path_(std::move(path)), data_(kSize)
{
}

bool FileBuffer::Load()
{
    length_ = file_.Length();
    base_ = 0;
    pos_ = 0;
    if (!file_.Seek(0)) {
        services_.Message(msg::ReadError, path_.c_str());
        return false;
    }
    const long got = file_.Read(std::span(data_.data(), kChunk));
    if (got < 0) {
        services_.Message(msg::ReadError, path_.c_str());
        return false;
    }
    valid_ = got;
    if (valid_ < 2) {
        services_.Message(msg::InvalidFile);
        return false;
    }
    return true;
}

bool FileBuffer::Refill()
{
    base_ += valid_;
    pos_ = 0;
    valid_ = 0;
    const long got = file_.Read(std::span(data_.data(), kChunk));
    if (got < 0) {
        services_.Message(msg::ReadError, path_.c_str());
        return false;
    }
    valid_ = got;
    return valid_ > 0;
}

bool FileBuffer::EnsureInput(long n, bool quiet)
{
    if (n <= 0)
        return true;
    if (n > kChunk)
        return false;
    if (pos_ + n > valid_) {
        const long unread = valid_ - pos_;
        // With 100 bytes loaded and the position at 90, the last 10 move to the front, base_ grows
        // by 90 and the read fills in from index 10.
        std::memmove(data_.data(), data_.data() + pos_, static_cast<size_t>(unread));
        base_ += pos_;
        pos_ = 0;
        const long got = file_.Read(std::span(data_.data() + unread, static_cast<size_t>(kChunk - unread)));
        if (got < 0) {
            valid_ = unread;
            services_.Message(msg::ReadError, path_.c_str());
            return false;
        }
        valid_ = unread + got;
    }
    if (pos_ + n <= valid_)
        return true;
    if (!quiet)
        services_.Message(msg::UnexpectedEnd, path_.c_str());
    return false;
}

bool FileBuffer::Skip(long n)
{
    if (n < 0)
        return false;
    if (pos_ + n <= valid_) {
        pos_ += n;
        return true;
    }
    const long target = base_ + pos_ + n;
    if (target > length_ || !file_.Seek(target))
        return false;
    // Nothing is loaded at the target yet; valid_ of 0 makes the next NextByte() or EnsureInput()
    // read there.
    base_ = target;
    pos_ = 0;
    valid_ = 0;
    return true;
}

bool FileBuffer::EnsureOutput(long n)
{
    if (pos_ + n <= kChunk)
        return true;
    return WriteOut();
}

bool FileBuffer::Put(std::span<const BYTE> bytes)
{
    for (BYTE b : bytes)
        if (!Put(b))
            return false;
    return true;
}

bool FileBuffer::WriteOut()
{
    if (pos_ == 0)
        return true;
    const long wrote = file_.Write(std::span<const BYTE>(data_.data(), static_cast<size_t>(pos_)));
    if (wrote != pos_) {
        services_.Message(msg::WriteError, path_.c_str());
        return false;
    }
    written_ += static_cast<DWORD>(pos_);
    pos_ = 0;
    return true;
}

} // namespace jpeg
