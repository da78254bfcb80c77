// The one way a format writer emits bytes: a buffered writer over a file or memory that remembers failure. Every
// write is checked; a writer that failed writes nothing more and tests false.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "win/types.h"

namespace formats {

// Offsets are absolute and need not increase: Writer goes back to earlier ones when it patches.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Writes all bytes at offset (the sink grows as needed); false on any failure.
    virtual bool WriteAt(std::uint64_t offset, std::span<const BYTE> bytes) = 0;
};

class MemorySink final : public ByteSink {
public:
    bool WriteAt(std::uint64_t offset, std::span<const BYTE> bytes) override
    {
        // Grows but never shrinks. With 10 bytes held, writing 4 at offset 12 makes 16, and bytes
        // 10 and 11 are zero.
        if (offset + bytes.size() > bytes_.size())
            bytes_.resize(offset + bytes.size());
        std::memcpy(bytes_.data() + offset, bytes.data(), bytes.size());
        return true;
    }
    // Holds what has reached the sink, so the writer must be flushed before this is read.
    std::vector<BYTE>& Bytes() { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};

class Writer {
public:
    // The reserved capacity is the buffer's limit; the writing methods flush before exceeding it.
    explicit Writer(ByteSink& sink, std::size_t bufferSize = 65536) : sink_(sink) { buffer_.reserve(bufferSize); }
    // Nothing is flushed here, so the user must call Flush at the end and check its result.
    ~Writer() = default;

    explicit operator bool() const { return ok_; }
    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    // Counts buffered bytes as well, so it is the offset to remember for a later patch.
    std::uint64_t Tell() const { return flushed_ + buffer_.size(); }

    void U8(BYTE b)
    {
        if (buffer_.size() == buffer_.capacity())
            Flush();
        buffer_.push_back(b);
    }
    // Low byte first: 0x1234 is written as 34 12, and by U16be as 12 34.
    void U16(WORD v) { Bytes(std::array<BYTE, 2>{BYTE(v), BYTE(v >> 8)}); }
    void U32(DWORD v) { Bytes(std::array<BYTE, 4>{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}); }
    void U16be(WORD v) { Bytes(std::array<BYTE, 2>{BYTE(v >> 8), BYTE(v)}); }
    void U32be(DWORD v) { Bytes(std::array<BYTE, 4>{BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)}); }
    void Zeros(std::size_t count)
    {
        for (; count > 0; --count)
            U8(0);
    }
    // The terminating zero is not written.
    void Text(const char* text) { Bytes({reinterpret_cast<const BYTE*>(text), std::strlen(text)}); }

    template <std::size_t N>
    void Bytes(const std::array<BYTE, N>& bytes)
    {
        Bytes(std::span<const BYTE>(bytes));
    }
    void Bytes(std::span<const BYTE> bytes)
    {
        // With 65000 of 65536 bytes held, 1000 more cause a flush and then wait in the buffer,
        // while 70000 go straight to the sink. Flushing first keeps the bytes in order.
        if (buffer_.size() + bytes.size() > buffer_.capacity()) {
            Flush();
            if (bytes.size() >= buffer_.capacity()) {
                Direct(bytes);
                return;
            }
        }
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }

    // Overwrites bytes already written (a length or offset learnt later).
    void PatchAt(std::uint64_t offset, std::span<const BYTE> bytes)
    {
        // The bytes to patch may still be in the buffer, and flushing them later would overwrite
        // the patch. The write position does not move.
        Flush();
        if (ok_ && !sink_.WriteAt(offset, bytes))
            ok_ = false;
    }
    void PatchU16(std::uint64_t offset, WORD v) { PatchAt(offset, std::array<BYTE, 2>{BYTE(v), BYTE(v >> 8)}); }
    void PatchU32(std::uint64_t offset, DWORD v)
    {
        PatchAt(offset, std::array<BYTE, 4>{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)});
    }
    void PatchU32be(std::uint64_t offset, DWORD v)
    {
        PatchAt(offset, std::array<BYTE, 4>{BYTE(v >> 24), BYTE(v >> 16), BYTE(v >> 8), BYTE(v)});
    }

    bool Flush()
    {
        if (!buffer_.empty()) {
            // The buffer is emptied even if the write fails; ok_ keeps the failure.
            Direct(buffer_);
            buffer_.clear();
        }
        return ok_;
    }

private:
    void Direct(std::span<const BYTE> bytes)
    {
        if (ok_ && !sink_.WriteAt(flushed_, bytes))
            ok_ = false;
        // Advances after a failure too, so Tell stays consistent while nothing more is written.
        flushed_ += bytes.size();
    }

    ByteSink& sink_;
    std::vector<BYTE> buffer_;
    std::uint64_t flushed_ = 0;
    bool ok_ = true;
};

} // namespace formats
