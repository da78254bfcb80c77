// The expansion library's file functions: a compressed file is expanded whole into memory when it is
// opened, so reads work on the expanded bytes.
#include "export_guard.h"
#include "lz_codec.h"

#include <lzexpand.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Handles of expanded files lie above every file handle, as far as the HFILE range allows.
constexpr HFILE kFirstHandle = 0x4000;

// An open compressed file, held under a handle of its own. LZInit fills the entry, LZRead moves
// `position` through `bytes`, and LZClose closes `file` and drops the entry. A handle without an
// entry is passed on as a plain file handle, so callers use the same functions for both kinds.
struct ExpandedFile {
    HFILE file = HFILE_ERROR; // the compressed file under it
    std::vector<BYTE> bytes;
    std::size_t position = 0;
};

std::map<HFILE, ExpandedFile>& Files()
{
    static std::map<HFILE, ExpandedFile> files;
    return files;
}

ExpandedFile* Find(HFILE handle)
{
    auto& files = Files();
    const auto it = files.find(handle);
    return it == files.end() ? nullptr : &it->second;
}

// Reads from the current position to the end, not from the start. On a read error `ok` turns false
// and the bytes read so far are returned.
std::vector<BYTE> ReadAll(HFILE file, bool& ok)
{
    std::vector<BYTE> bytes;
    BYTE chunk[32768];
    ok = true;
    for (;;) {
        const long got = _hread(file, chunk, long(sizeof chunk));
        if (got < 0) {
            ok = false;
            return bytes;
        }
        if (got == 0)
            return bytes;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

} // namespace

extern "C" int LZStart()
{
    return 1;
}

extern "C" void LZDone() {}

// Returns a new handle for a compressed file, `source` itself for any other file, or a negative
// error. On an error `source` stays open and remains the caller's to close.
extern "C" HFILE LZInit(HFILE source)
{
    return edge::Guarded(
        [&]() -> HFILE {
            if (source == HFILE_ERROR || source < 0)
                return LZERROR_BADINHANDLE;
            BYTE header[lz::kHeaderSize];
            const UINT got = _lread(source, header, sizeof header);
            if (got == UINT(HFILE_ERROR))
                return LZERROR_READ;
            // Only the bytes really read are passed, so a file shorter than the header counts as
            // plain.
            if (!lz::IsCompressed(std::span<const BYTE>(header, got))) {
                // The header test moved the file position; without this a plain file would lose
                // its first 14 bytes to the reader.
                if (_llseek(source, 0, 0) != 0)
                    return LZERROR_READ;
                return source;
            }
            bool ok = false;
            // Expand wants the file from its first byte, so the header already read goes in front
            // of the rest.
            std::vector<BYTE> file(header, header + got);
            const std::vector<BYTE> rest = ReadAll(source, ok);
            if (!ok)
                return LZERROR_READ;
            file.insert(file.end(), rest.begin(), rest.end());
            auto expanded = lz::Expand(file);
            if (!expanded)
                return LZERROR_READ;
            // Takes the lowest free number: with 0x4000 closed and 0x4001 still open, the next
            // handle is 0x4000 again.
            HFILE handle = kFirstHandle;
            while (Files().contains(handle))
                ++handle;
            // From here the entry owns `source`, and LZClose on the new handle closes it.
            Files()[handle] = ExpandedFile{source, std::move(expanded->bytes), 0};
            return handle;
        },
        [] { return LZERROR_GLOBALLOC; });
}

extern "C" HFILE LZOpenFile(LPSTR path, OFSTRUCT* of, UINT mode)
{
    return edge::Guarded(
        [&]() -> HFILE {
            HFILE file = OpenFile(path, of, mode);
            // The disk name is tried only for plain reading; creating, deleting, testing or
            // parsing must act on the name as given.
            const bool reading = (mode & 0x0F) == OF_READ && !(mode & (OF_CREATE | OF_DELETE | OF_EXIST | OF_PARSE));
            if (file == HFILE_ERROR && reading) {
                char lastChar = 0;
                const std::string disk = lz::CompressedName(path, lastChar);
                file = OpenFile(disk.c_str(), of, mode);
            }
            if (file == HFILE_ERROR)
                return LZERROR_BADINHANDLE;
            if (!reading)
                return file;
            const HFILE handle = LZInit(file);
            // The file was opened here and the caller gets only the error, so it has to be closed
            // here.
            if (handle < 0)
                _lclose(file);
            return handle;
        },
        [] { return LZERROR_GLOBALLOC; });
}

extern "C" int LZRead(HFILE handle, void* buffer, int count)
{
    if (count < 0)
        return LZERROR_BADVALUE;
    ExpandedFile* file = Find(handle);
    if (!file) {
        const UINT got = _lread(handle, buffer, UINT(count));
        return got == UINT(HFILE_ERROR) ? LZERROR_READ : int(got);
    }
    // `position` never passes the size, so the subtraction cannot wrap. With 100 bytes, position
    // 90 and count 20 this gives 10, and the next call returns 0 for the end.
    const std::size_t n = std::min<std::size_t>(std::size_t(count), file->bytes.size() - file->position);
    if (n)
        std::memcpy(buffer, file->bytes.data() + file->position, n);
    file->position += n;
    return int(n);
}

extern "C" void LZClose(HFILE handle)
{
    if (ExpandedFile* file = Find(handle)) {
        // The file is closed before the erase, which destroys the entry that `file` points to.
        _lclose(file->file);
        Files().erase(handle);
        return;
    }
    if (handle >= 0)
        _lclose(handle);
}

// Copies from the current position of `source` to its end, expanding when the handle came from
// LZInit, and returns the bytes written. Neither handle is closed.
extern "C" LONG CopyLZFile(HFILE source, HFILE target)
{
    if (target == HFILE_ERROR || target < 0)
        return LZERROR_BADOUTHANDLE;
    if (source < 0)
        return LZERROR_BADINHANDLE;
    BYTE chunk[32768];
    LONG total = 0;
    for (;;) {
        const int got = LZRead(source, chunk, int(sizeof chunk));
        if (got < 0)
            return got;
        if (got == 0)
            return total;
        // A short write, as on a full disk, counts as a failure; what was already written stays in
        // the target.
        if (_hwrite(target, chunk, got) != got)
            return LZERROR_WRITE;
        total += got;
    }
}
