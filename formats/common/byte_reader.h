// The one way outside bytes enter a format reader: a bounded, buffered reader over a file or a byte buffer that
// remembers failure. Reading past the end, or a source that fails, makes every later read return zeros and the
// reader test false, so a parser reads like its format and checks once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "win/types.h"

namespace formats {

// Where the bytes come from: a file of the platform or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to out.size() bytes at offset; returns how many were read (fewer only at the end or on an error).
    virtual std::size_t ReadAt(std::uint64_t offset, std::span<BYTE> out) = 0;
    virtual std::uint64_t Size() const = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const BYTE> bytes) : bytes_(bytes) {}
    std::size_t ReadAt(std::uint64_t offset, std::span<BYTE> out) override
    {
        if (offset >= bytes_.size())
            return 0;
        const std::size_t n = std::min<std::uint64_t>(out.size(), bytes_.size() - offset);
        std::memcpy(out.data(), bytes_.data() + offset, n);
        return n;
    }
    std::uint64_t Size() const override { return bytes_.size(); }

private:
    std::span<const BYTE> bytes_;
};

// The buffer of a reader that looks at headers and directories rather than pixels.
inline constexpr std::size_t kHeaderBuffer = 4096;

class Reader {
public:
    explicit Reader(ByteSource& source, std::size_t bufferSize = 65536)
        : source_(source), size_(source.Size()), buffer_(bufferSize)
    {
    }

    explicit operator bool() const { return ok_; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }

    std::uint64_t Size() const { return size_; }
    std::uint64_t Tell() const { return position_; }
    std::uint64_t Remaining() const { return position_ < size_ ? size_ - position_ : 0; }
    bool AtEnd() const { return position_ >= size_; }

    // Moves to an absolute position; a position beyond the end fails the reader.
    bool Seek(std::uint64_t position)
    {
        if (position > size_) {
            ok_ = false;
            return false;
        }
        position_ = position;
        return ok_;
    }
    bool Skip(std::uint64_t count) { return Seek(count > Remaining() ? size_ + 1 : position_ + count); }

    BYTE U8()
    {
        if (position_ >= windowStart_ && position_ < windowStart_ + windowLength_)
            return buffer_[position_++ - windowStart_];
        BYTE b = 0;
        Read({&b, 1});
        return b;
    }
    WORD U16()
    {
        BYTE b[2];
        Read(b);
        return static_cast<WORD>(b[0] | b[1] << 8);
    }
    DWORD U32()
    {
        BYTE b[4];
        Read(b);
        return b[0] | b[1] << 8 | b[2] << 16 | static_cast<DWORD>(b[3]) << 24;
    }
    WORD U16be()
    {
        BYTE b[2];
        Read(b);
        return static_cast<WORD>(b[0] << 8 | b[1]);
    }
    DWORD U32be()
    {
        BYTE b[4];
        Read(b);
        return static_cast<DWORD>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    }

    // Reads exactly out.size() bytes, or fails (and zero-fills out).
    bool Read(std::span<BYTE> out)
    {
        if (ReadSome(out) != out.size()) {
            ok_ = false;
            std::fill(out.begin(), out.end(), BYTE{0});
        }
        return ok_;
    }

    // Reads what there is, up to out.size() bytes, without failing at the end of the file. Returns the count; the
    // rest of out is zeroed. A failed reader reads nothing.
    std::size_t ReadSome(std::span<BYTE> out)
    {
        std::size_t done = 0;
        if (!ok_) {
            std::fill(out.begin(), out.end(), BYTE{0});
            return 0;
        }
        while (done < out.size() && position_ < size_) {
            if (position_ >= windowStart_ && position_ < windowStart_ + windowLength_) {
                const std::size_t at = position_ - windowStart_;
                const std::size_t n = std::min(out.size() - done, windowLength_ - at);
                std::memcpy(out.data() + done, buffer_.data() + at, n);
                done += n;
                position_ += n;
                continue;
            }
            const std::size_t want = out.size() - done;
            if (want >= buffer_.size()) {
                // Large reads go straight to the caller's memory.
                const std::size_t got = source_.ReadAt(position_, out.subspan(done));
                done += got;
                position_ += got;
                if (got < want && position_ < size_) {
                    ok_ = false;
                }
                break;
            }
            if (!Refill())
                break;
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(done), out.end(), BYTE{0});
        return done;
    }

private:
    bool Refill()
    {
        windowStart_ = position_;
        windowLength_ = source_.ReadAt(position_, buffer_);
        if (windowLength_ == 0) {
            ok_ = false; // the size promised more: the source failed
            return false;
        }
        return true;
    }

    ByteSource& source_;
    std::uint64_t size_;
    std::vector<BYTE> buffer_;
    std::uint64_t windowStart_ = 0;
    std::size_t windowLength_ = 0;
    std::uint64_t position_ = 0;
    bool ok_ = true;
};

} // namespace formats
