// The coders' services bound to the platform: files through the kernel, memory in global blocks, images of the
// image memory manager, messages in the library's box, progress to the request's status window.
#pragma once

#include "services.h"

#include <windows.h>

#include <qivmms_guards.h>

namespace jpeg {

// An image of the image memory manager as the coders see it. An image made for a decoder is owned until
// Release(); a caller's image is only read. Rows come as gray bytes or R, G, B: gray images are read on the
// 8-bit scale, indexed images of 256 colours through their colour table, other colour images as 24 bits.
class MmsImage : public ImageAccess {
public:
    // A caller's image, read only.
    explicit MmsImage(MHANDLE image);
    // A new image, owned.
    static std::unique_ptr<MmsImage> Create(const ImageShape& shape);
    ~MmsImage() override;

    // False for images that cannot be coded: 1-bit, and 2- or 4-bit indexed images.
    bool Codable() const { return codable_; }
    MHANDLE Handle() const { return image_; }
    // Gives the image to the caller, who frees it.
    MHANDLE Release();

    int Width() const override { return header_.wWidth; }
    int Height() const override { return header_.wHeight; }
    int BitsPerPixel() const override { return gray_ ? 8 : 24; }
    bool Lock(int top, int count) override;
    BYTE* Row(int i) const override;
    bool Unlock(bool changed) override;

private:
    MmsImage() = default;
    MHANDLE image_ = 0;
    bool owned_ = false;
    IMGHEADEREXT header_{};
    bool gray_ = false;
    bool codable_ = true;
    bool direct_ = true;                // rows are the stored lines themselves
    std::array<RGBQUAD, 256> colors_{}; // indexed images
    mms::LockedLines lines_;
    std::vector<BYTE> buffer_; // converted rows
    int count_ = 0;
    long pitch_ = 0;
};

class PlatformServices : public Services {
public:
    std::unique_ptr<ByteFile> Open(const char* path, OpenMode mode) override;
    bool Remove(const char* path) override;
    int Message(WORD id, const char* arg = nullptr) override;
    void Status(WORD id) override;
    void Report(Progress what, long value) override;
    bool Escape() override;
    bool MemoryAvailable(DWORD bytes) override;
    std::unique_ptr<MemoryBlock> Allocate(DWORD bytes) override;
    std::unique_ptr<ByteFile> CreateSwapFile(int slot, std::string& path) override;
    std::unique_ptr<ImageAccess> CreateImage(const ImageShape& shape) override;
};

} // namespace jpeg
