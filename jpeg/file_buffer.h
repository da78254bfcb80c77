// The one 64 KB buffer through which every coder reads or writes its file. Reading never goes past the file's
// end; segments beyond the bytes loaded are reached by seeking.
#pragma once

#include "services.h"

#include <string>
#include <vector>

namespace jpeg {

class FileBuffer {
public:
    static constexpr long kSize = 65536;
    static constexpr long kChunk = 65280;

    FileBuffer(Services& services, ByteFile& file, std::string path);

    // Reading. Load() reads the first chunk (message 10006 on a read error, 10008 for fewer than 2 bytes).
    bool Load();
    // True when n bytes from the position are loaded; otherwise moves the unread bytes to the start and reads
    // behind them. Shows 10250 when the file ends first (unless quiet).
    bool EnsureInput(long n, bool quiet = false);
    const BYTE* Here() const { return data_.data() + pos_; }
    BYTE Peek(long i) const { return data_[pos_ + i]; }
    void Advance(long n) { pos_ += n; }
    // Whether n bytes from the position are loaded already.
    bool Has(long n) const { return pos_ + n <= valid_; }
    // Steps over n bytes, seeking in the file when they reach past the bytes loaded. False at the file's end.
    bool Skip(long n);
    // The next entropy-coded byte; false when the file has ended.
    bool NextByte(BYTE& b)
    {
        if (pos_ >= valid_ && !Refill())
            return false;
        b = data_[pos_++];
        return true;
    }
    // Moves the position back over bytes just taken (they are still in the buffer).
    void Back(long n) { pos_ -= n; }
    long FileLength() const { return length_; }
    long FileOffset() const { return base_ + pos_; }

    // Writing.
    void StartWriting() { pos_ = 0, written_ = 0; }
    // True when n bytes fit behind the position; otherwise writes the buffer out first (10007 on failure).
    bool EnsureOutput(long n);
    // Appends one byte, writing the buffer out first when it is full. False when that write failed.
    bool Put(BYTE b)
    {
        if (pos_ >= kChunk && !WriteOut())
            return false;
        data_[pos_++] = b;
        return true;
    }
    bool Put(std::span<const BYTE> bytes);
    bool PutWord(WORD w) { return Put(static_cast<BYTE>(w >> 8)) && Put(static_cast<BYTE>(w)); }
    // Writes what is waiting; false (message shown) on failure.
    bool WriteOut();
    long Position() const { return pos_; }
    DWORD Written() const { return written_; }
    // Bytes written so far plus those still waiting.
    DWORD Total() const { return written_ + static_cast<DWORD>(pos_); }
    const std::string& Path() const { return path_; }
    ByteFile& File() { return file_; }

private:
    bool Refill();

    Services& services_;
    ByteFile& file_;
    std::string path_;
    std::vector<BYTE> data_;
    long pos_ = 0;
    long valid_ = 0;
    long base_ = 0; // file offset of data_[0] when reading
    long length_ = 0;
    DWORD written_ = 0;
};

} // namespace jpeg
