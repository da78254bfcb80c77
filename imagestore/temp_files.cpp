// The temporary files behind file blocks. Each lives in a folder of its own process inside the chosen
// temporary directory, so that its name (TMPD and the slot number) cannot meet another process's file; its
// space is written out when it is made; and a few files stay open between accesses, so that reading an image
// line by line does not reopen its file for every line.
#include "block_table.h"
#include "textformat.h"

#include <win/dos.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace mms {

namespace {

constexpr DWORD kChunk = 0x8000;
// Offsets of file positions are signed 32-bit values.
constexpr DWORD kLargestFile = 0x7FFFFFFF;

// The process's own folder inside each temporary directory, made on first use.
class PrivateFolders {
public:
    // The folder for dir, or an empty text when none could be made.
    const std::string& folderFor(const std::string& dir)
    {
        auto found = folders_.find(dir);
        if (found != folders_.end())
            return found->second;
        std::string made;
        for (int n = 1; n < 1000 && made.empty(); ++n) {
            char name[16];
            textformat::FormatV(name, sizeof name, "QIVMMS.%03d", n);
            const std::string candidate = JoinPath(dir, name);
            // Making a folder is exclusive: it fails when the name exists, whoever made it.
            if (DosMakeDirectory(candidate.c_str()) == 0)
                made = candidate;
        }
        return folders_.emplace(dir, made).first->second;
    }
    void removeAll()
    {
        for (const auto& [dir, folder] : folders_)
            if (!folder.empty())
                DosRemoveDirectory(folder.c_str());
        folders_.clear();
    }

private:
    std::map<std::string, std::string> folders_;
};

PrivateFolders& Folders()
{
    static PrivateFolders folders;
    return folders;
}

// Files kept open between accesses, the least recently used closed first.
class OpenFiles {
public:
    HFILE get(int slot, const std::string& path)
    {
        ++clock_;
        for (Entry& e : entries_) {
            if (e.slot == slot) {
                e.used = clock_;
                return e.file;
            }
        }
        const HFILE file = _lopen(path.c_str(), READ_WRITE | OF_SHARE_EXCLUSIVE);
        if (file == HFILE_ERROR)
            return HFILE_ERROR;
        Entry* victim = &entries_[0];
        for (Entry& e : entries_) {
            if (e.slot < 0) {
                victim = &e;
                break;
            }
            if (e.used < victim->used)
                victim = &e;
        }
        if (victim->slot >= 0)
            _lclose(victim->file);
        *victim = {slot, file, clock_};
        return file;
    }
    void close(int slot)
    {
        for (Entry& e : entries_) {
            if (e.slot == slot) {
                _lclose(e.file);
                e = Entry{};
            }
        }
    }

private:
    struct Entry {
        int slot = -1;
        HFILE file = HFILE_ERROR;
        unsigned long used = 0;
    };
    std::array<Entry, 8> entries_{};
    unsigned long clock_ = 0;
};

OpenFiles& Files()
{
    static OpenFiles files;
    return files;
}

std::string FileName(int slot)
{
    char name[16];
    textformat::FormatV(name, sizeof name, "TMPD%04d.$$$", slot);
    return name;
}

bool Seek(HFILE file, DWORD offset)
{
    return _llseek(file, static_cast<LONG>(offset), 0) == static_cast<LONG>(offset);
}

// Writes count zero bytes at the file's position.
bool WriteZeros(HFILE file, DWORD count)
{
    static const std::vector<BYTE> zeros(kChunk, 0);
    while (count > 0) {
        const UINT n = std::min(count, kChunk);
        if (_lwrite(file, zeros.data(), n) != n)
            return false;
        count -= n;
    }
    return true;
}

} // namespace

DWORD CreateTempFile(int slot, const std::string& dir, DWORD size, std::string& path)
{
    if (size > kLargestFile)
        return MmsFail(ERR_NOMEMORY);
    const std::string& folder = Folders().folderFor(dir);
    path = JoinPath(folder.empty() ? dir : folder, FileName(slot).c_str());
    if (folder.empty() || DosGetAttributes(path.c_str()) != DOSATTR_MISSING)
        return MmsFailFile(ERR_CREATE, path.c_str());
    const HFILE file = _lcreat(path.c_str(), 0);
    if (file == HFILE_ERROR)
        return MmsFailFile(ERR_CREATE, path.c_str());
    // The whole size is written, so that the disk really holds the block's room from now on.
    const bool written = WriteZeros(file, size);
    _lclose(file);
    if (!written) {
        DosDelete(path.c_str());
        return MmsFailFile(ERR_WRITE, path.c_str());
    }
    return 0;
}

DWORD ReadTempFile(int slot, const tagBlockSlot& s, DWORD offset, void* buffer, DWORD count)
{
    const HFILE file = Files().get(slot, s.path);
    if (file == HFILE_ERROR)
        return MmsFailFile(ERR_OPEN, s.path.c_str());
    if (!Seek(file, offset) || _lread(file, buffer, count) != count) {
        Files().close(slot);
        return MmsFailFile(ERR_READ, s.path.c_str());
    }
    return 0;
}

DWORD WriteTempFile(int slot, const tagBlockSlot& s, DWORD offset, const void* buffer, DWORD count)
{
    const HFILE file = Files().get(slot, s.path);
    if (file == HFILE_ERROR)
        return MmsFailFile(ERR_OPEN, s.path.c_str());
    if (!Seek(file, offset) || _lwrite(file, buffer, count) != count) {
        Files().close(slot);
        return MmsFailFile(ERR_WRITE, s.path.c_str());
    }
    return 0;
}

DWORD ResizeTempFile(int slot, const tagBlockSlot& s, DWORD newSize)
{
    if (newSize > kLargestFile)
        return MmsFail(ERR_REALLOC);
    const HFILE file = Files().get(slot, s.path);
    if (file == HFILE_ERROR)
        return MmsFailFile(ERR_OPEN, s.path.c_str());
    bool ok = Seek(file, std::min(s.size, newSize));
    if (ok && newSize > s.size)
        ok = WriteZeros(file, newSize - s.size);
    // A write of no bytes ends the file at the position.
    if (ok && newSize < s.size)
        ok = _lwrite(file, "", 0) == 0;
    if (!ok) {
        Files().close(slot);
        return MmsFail(ERR_REALLOC);
    }
    return 0;
}

void DeleteTempFile(int slot, const std::string& path)
{
    Files().close(slot);
    DosDelete(path.c_str());
}

void RemoveTempFolders()
{
    Folders().removeAll();
}

} // namespace mms
