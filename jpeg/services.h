// What the coders need of the world around them: files, messages, progress, Escape and memory. The library
// binds these to the platform; tests and the fuzzer bind them to memory.
#pragma once

#include <win/types.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>

namespace jpeg {

// An open file. Results are byte counts, or -1 on failure.
class ByteFile {
public:
    virtual ~ByteFile() = default;
    virtual long Read(std::span<BYTE> into) = 0;
    virtual long Write(std::span<const BYTE> from) = 0;
    virtual bool Seek(long offset) = 0;
    virtual long Length() = 0;
};

enum class OpenMode { Read, Create, Write };

// A block of memory of the global heap, zero-initialised, locked while it is used.
class MemoryBlock {
public:
    virtual ~MemoryBlock() = default;
    virtual BYTE* Lock() = 0;
    virtual void Unlock() = 0;
};

// Rows of an image as the coders see them, locked a band of rows at a time. Pixels are gray bytes (8 bits per
// pixel) or R, G, B (24 bits per pixel).
class ImageAccess {
public:
    virtual ~ImageAccess() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int BitsPerPixel() const = 0;
    // Locks rows [top, top + count); false when they cannot all be locked. One set of rows at a time.
    virtual bool Lock(int top, int count) = 0;
    // Row top + i of the locked rows.
    virtual BYTE* Row(int i) const = 0;
    // False when changed rows could not be written back.
    virtual bool Unlock(bool changed) = 0;
};

// What a decoder needs to make its image.
struct ImageShape {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8; // 8 gray or 24
    int xDensity = 0;
    int yDensity = 0;
};

// Progress protocol of the status window.
enum class Progress { EscHint, Range, Position };

// Room that must be free before work starts, so that what starts can finish: coding, file information and group
// coding, and each dialog, message box or band of a progressive encode.
inline constexpr DWORD kRoomToCode = 256 * 1024, kRoomForInfo = 192 * 1024, kRoomForDialog = 128 * 1024;

class Services {
public:
    virtual ~Services() = default;
    virtual std::unique_ptr<ByteFile> Open(const char* path, OpenMode mode) = 0;
    virtual bool Remove(const char* path) = 0;
    // Shows message `id` of the library's table, with `arg` for its "%s"; returns the box's answer.
    virtual int Message(WORD id, const char* arg = nullptr) = 0;
    // The library's status text `id`, or 0 for none.
    virtual void Status(WORD id) = 0;
    virtual void Report(Progress what, long value) = 0;
    // True when the user pressed Escape since the last poll.
    virtual bool Escape() = 0;
    // True when a block of `bytes` could be had now, leaving room for the rest of the system.
    virtual bool MemoryAvailable(DWORD bytes) = 0;
    // A zero-initialised block, or null.
    virtual std::unique_ptr<MemoryBlock> Allocate(DWORD bytes) = 0;
    // Creates a new swap file for strip slot `slot`, never one that exists; gives its path. Null on failure.
    virtual std::unique_ptr<ByteFile> CreateSwapFile(int slot, std::string& path) = 0;
    // A new image for a decoder, or null.
    virtual std::unique_ptr<ImageAccess> CreateImage(const ImageShape& shape) = 0;
};

} // namespace jpeg
