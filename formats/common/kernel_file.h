// Files of the platform as byte sources and sinks for the codecs: every read and write goes through the kernel's
// file calls and is checked.
#pragma once

#include <win/dos.h>
#include <windows.h>

#include "byte_reader.h"
#include "byte_writer.h"

#include <new>

namespace formats {

// An open file that closes itself; Close() reports whether closing succeeded.
class KernelFile {
public:
    KernelFile() = default;
    explicit KernelFile(HFILE file) : file_(file) {}
    KernelFile(const KernelFile&) = delete;
    KernelFile& operator=(const KernelFile&) = delete;
    ~KernelFile() { Close(); }

    static KernelFile OpenRead(LPCSTR path) { return KernelFile(_lopen(path, READ | OF_SHARE_DENY_WRITE)); }
    static KernelFile Create(LPCSTR path) { return KernelFile(_lcreat(path, 0)); }

    explicit operator bool() const { return file_ != HFILE_ERROR; }
    HFILE Get() const { return file_; }
    bool Close()
    {
        if (file_ == HFILE_ERROR)
            return true;
        const bool ok = _lclose(file_) != HFILE_ERROR;
        file_ = HFILE_ERROR;
        return ok;
    }

private:
    HFILE file_ = HFILE_ERROR;
};

class KernelFileSource final : public ByteSource {
public:
    explicit KernelFileSource(HFILE file) : file_(file)
    {
        const LONG end = _llseek(file_, 0, 2);
        size_ = end < 0 ? 0 : static_cast<std::uint64_t>(end);
        _llseek(file_, 0, 0);
    }
    std::size_t ReadAt(std::uint64_t offset, std::span<BYTE> out) override
    {
        if (offset >= size_ || _llseek(file_, static_cast<LONG>(offset), 0) < 0)
            return 0;
        std::size_t done = 0;
        while (done < out.size()) {
            const UINT want = static_cast<UINT>(std::min<std::size_t>(out.size() - done, 1u << 30));
            const UINT got = _lread(file_, out.data() + done, want);
            if (got == static_cast<UINT>(HFILE_ERROR) || got == 0)
                break;
            done += got;
        }
        return done;
    }
    std::uint64_t Size() const override { return size_; }

private:
    HFILE file_;
    std::uint64_t size_ = 0;
};

// Opens path and hands probe a reader over the file's headers; returns what probe returns, or 0 when the file
// cannot be opened or memory runs out.
template <class Probe>
WORD ProbeFile(LPCSTR path, Probe probe)
{
    try {
        KernelFile file = KernelFile::OpenRead(path);
        if (!file)
            return 0;
        KernelFileSource source(file.Get());
        Reader in(source, kHeaderBuffer);
        return probe(in);
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

class KernelFileSink final : public ByteSink {
public:
    explicit KernelFileSink(HFILE file) : file_(file) {}
    bool WriteAt(std::uint64_t offset, std::span<const BYTE> bytes) override
    {
        if (offset > 0x7FFFFFFF || _llseek(file_, static_cast<LONG>(offset), 0) != static_cast<LONG>(offset))
            return false;
        std::size_t done = 0;
        while (done < bytes.size()) {
            const UINT want = static_cast<UINT>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            const UINT put = _lwrite(file_, bytes.data() + done, want);
            if (put != want)
                return false;
            done += put;
        }
        return true;
    }

private:
    HFILE file_;
};

} // namespace formats
