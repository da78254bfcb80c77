// The codec's services over memory: files in a map, images in vectors, messages recorded. Used by the tests of
// the coding core and by its fuzzer.
#pragma once

#include "jpeg/services.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace jpeg::testing {

using Bytes = std::vector<BYTE>;

// Backs the coding core's file, memory and image interfaces with ordinary vectors, so a test can
// preset what is there, make chosen calls fail and look at the outcome afterwards. MemoryServices
// owns the file contents in its map, and a MemoryFile keeps only a reference to one entry and a
// position of its own. A file object must therefore not outlive its entry, which Remove erases.
// Adding other files leaves the reference valid, since a std::map does not move its elements.
class MemoryFile : public ByteFile {
public:
    MemoryFile(Bytes& data, long failWritesAfter = -1) : data_(data), failAfter_(failWritesAfter) {}
    long Read(std::span<BYTE> into) override
    {
        // Clamped to what lies behind the position; the outer max gives 0 when the data has become
        // shorter than pos_. With 10 bytes, pos_ 8 and room for 4, n is 2, and the next read gives
        // 0.
        const long n = std::max(0L, std::min(static_cast<long>(into.size()), static_cast<long>(data_.size()) - pos_));
        if (n > 0)
            std::memcpy(into.data(), data_.data() + pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    long Write(std::span<const BYTE> from) override
    {
        // The limit is on where a write would end. With a limit of 100 and pos_ 90, 10 bytes pass,
        // while 11 return -1 with nothing stored and pos_ unmoved. A negative limit switches the
        // check off.
        if (failAfter_ >= 0 && pos_ + static_cast<long>(from.size()) > failAfter_)
            return -1;
        // Only ever grows: overwriting the middle keeps the bytes behind it.
        if (data_.size() < static_cast<size_t>(pos_) + from.size())
            data_.resize(static_cast<size_t>(pos_) + from.size());
        if (!from.empty())
            std::memcpy(data_.data() + pos_, from.data(), from.size());
        pos_ += static_cast<long>(from.size());
        return static_cast<long>(from.size());
    }
    bool Seek(long offset) override
    {
        // The end itself is allowed, so that a caller can append.
        if (offset < 0 || offset > static_cast<long>(data_.size()))
            return false;
        pos_ = offset;
        return true;
    }
    long Length() override { return static_cast<long>(data_.size()); }

private:
    Bytes& data_;
    long pos_ = 0;
    long failAfter_;
};

class MemoryBlockImpl : public MemoryBlock {
public:
    explicit MemoryBlockImpl(DWORD bytes) : data_(bytes) {}
    BYTE* Lock() override { return data_.data(); }
    void Unlock() override {}

private:
    Bytes data_;
};

// An image of gray bytes or R, G, B pixels, rows of width x bytes per pixel.
class MemoryImage : public ImageAccess {
public:
    MemoryImage(int width, int height, int bits) : width_(width), height_(height), bits_(bits)
    {
        pixels.resize(static_cast<size_t>(width) * height * (bits / 8));
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int BitsPerPixel() const override { return bits_; }
    bool Lock(int top, int count) override
    {
        // One band at a time: a second Lock fails until Unlock.
        if (top < 0 || count <= 0 || top + count > height_ || locked_)
            return false;
        locked_ = true;
        top_ = top;
        return true;
    }
    BYTE* Row(int i) const override
    {
        // Counts i from the top of the locked band: with top_ 4, i 1, width 10 and 24 bits the
        // offset is 5 * 10 * 3 = 150.
        return const_cast<BYTE*>(pixels.data()) + static_cast<size_t>(top_ + i) * width_ * (bits_ / 8);
    }
    bool Unlock(bool) override
    {
        locked_ = false;
        return true;
    }

    Bytes pixels;
    int xDensity = 0, yDensity = 0;

private:
    int width_, height_, bits_;
    bool locked_ = false;
    int top_ = 0;
};

class MemoryServices : public Services {
public:
    std::unique_ptr<ByteFile> Open(const char* path, OpenMode mode) override
    {
        // These two modes need an existing entry and get no write limit; failCreate and
        // failWritesAfter act only on the creating path below.
        if (mode == OpenMode::Read || mode == OpenMode::Write) {
            auto it = files.find(path);
            if (it == files.end())
                return nullptr;
            return std::make_unique<MemoryFile>(it->second);
        }
        if (failCreate)
            return nullptr;
        Bytes& data = files[path];
        data.clear();
        return std::make_unique<MemoryFile>(data, failWritesAfter);
    }
    bool Remove(const char* path) override { return files.erase(path) > 0; }
    int Message(WORD id, const char*) override
    {
        messages.push_back(id);
        return 1;
    }
    void Status(WORD id) override { statuses.push_back(id); }
    void Report(Progress, long) override {}
    // With escapeAfter 2 the first two polls answer false and later ones true; while it is
    // negative, polls is not counted.
    bool Escape() override { return escapeAfter >= 0 && polls++ >= escapeAfter; }
    bool MemoryAvailable(DWORD bytes) override { return bytes <= freeBytes; }
    std::unique_ptr<MemoryBlock> Allocate(DWORD bytes) override
    {
        // Limits each request by itself, as freeBytes is not reduced by what was handed out.
        if (bytes > freeBytes)
            return nullptr;
        return std::make_unique<MemoryBlockImpl>(bytes);
    }
    std::unique_ptr<ByteFile> CreateSwapFile(int slot, std::string& path) override
    {
        path = "swap." + std::to_string(slot);
        // An entry placed under this name beforehand makes the call fail; path is set even then.
        if (files.count(path))
            return nullptr;
        ++swapFiles;
        return std::make_unique<MemoryFile>(files[path]);
    }
    std::unique_ptr<ImageAccess> CreateImage(const ImageShape& shape) override
    {
        auto image = std::make_unique<MemoryImage>(shape.width, shape.height, shape.bitsPerPixel);
        image->xDensity = shape.xDensity;
        image->yDensity = shape.yDensity;
        return image;
    }

    std::map<std::string, Bytes> files;
    std::vector<WORD> messages;
    std::vector<WORD> statuses;
    DWORD freeBytes = 0xFFFFFFFF;
    bool failCreate = false;
    long failWritesAfter = -1;
    long escapeAfter = -1;
    long polls = 0;
    int swapFiles = 0;
};

} // namespace jpeg::testing
