// The coders' services over the platform and the image memory manager.
#include "platform_services.h"

#include "library.h"
#include "messages.h"

#include <qformat.h>
#include <qivmisc.h>
#include <win/dos.h>

#include <cstring>

namespace jpeg {

namespace {

// Wraps kernel file handles, global memory handles and image handles in objects whose destructors
// close or free them, so a caller ends their use by dropping the object. PlatformServices hands
// these out and reports a failed open or allocation as null. MmsImage decides once, when it is
// built, whether its rows can be the stored lines themselves or must be converted into a buffer.
// Its users lock a band, take row pointers from it, then unlock it.
class KernelFile : public ByteFile {
public:
    explicit KernelFile(HFILE file) : file_(file) {}
    ~KernelFile() override { _lclose(file_); }
    long Read(std::span<BYTE> into) override
    {
        long total = 0;
        while (total < static_cast<long>(into.size())) {
            // Transfers run in pieces of at most 32768 bytes: a request for 70000 is read as
            // 32768, 32768 and 4464.
            const UINT piece = static_cast<UINT>(std::min<size_t>(into.size() - total, 0x8000));
            const UINT got = _lread(file_, into.data() + total, piece);
            if (got == static_cast<UINT>(HFILE_ERROR))
                return -1;
            total += static_cast<long>(got);
            // A short piece means the end of the file. The caller gets the smaller total, 0 when
            // already at the end; only a kernel error gives -1.
            if (got < piece)
                break;
        }
        return total;
    }
    long Write(std::span<const BYTE> from) override
    {
        long total = 0;
        while (total < static_cast<long>(from.size())) {
            const UINT piece = static_cast<UINT>(std::min<size_t>(from.size() - total, 0x8000));
            const UINT wrote = _lwrite(file_, from.data() + total, piece);
            // Unlike a read, a short write is a failure, as on a full disk. The pieces written
            // before it stay in the file.
            if (wrote != piece)
                return -1;
            total += static_cast<long>(wrote);
        }
        return total;
    }
    // The kernel's offsets are 32 bits; one beyond them cannot be reached.
    bool Seek(long offset) override
    {
        // The range is tested before the cast, so the offset cannot be truncated, and the kernel
        // must report exactly the position asked for.
        return offset >= 0 && offset <= 0x7FFFFFFF && _llseek(file_, static_cast<LONG>(offset), 0) == offset;
    }
    long Length() override
    {
        // A move by zero from the current position only reports it; restoring it afterwards lets
        // the length be asked between reads.
        const LONG here = _llseek(file_, 0, 1);
        const LONG end = _llseek(file_, 0, 2);
        _llseek(file_, here, 0);
        return end;
    }

private:
    HFILE file_;
};

class GlobalBlock : public MemoryBlock {
public:
    explicit GlobalBlock(HGLOBAL h) : handle_(h) {}
    ~GlobalBlock() override { GlobalFree(handle_); }
    BYTE* Lock() override { return static_cast<BYTE*>(GlobalLock(handle_)); }
    void Unlock() override { GlobalUnlock(handle_); }

private:
    HGLOBAL handle_;
};

bool Exists(const char* path)
{
    return DosGetAttributes(path) != DOSATTR_MISSING;
}

} // namespace

std::unique_ptr<ByteFile> PlatformServices::Open(const char* path, OpenMode mode)
{
    // Creating empties a file that already exists, while the other modes need the file to be
    // there.
    const HFILE file =
        mode == OpenMode::Create ? _lcreat(path, 0) : _lopen(path, mode == OpenMode::Read ? READ : WRITE);
    if (file == HFILE_ERROR)
        return nullptr;
    return std::make_unique<KernelFile>(file);
}

bool PlatformServices::Remove(const char* path)
{
    return DosDelete(path) == 0;
}

int PlatformServices::Message(WORD id, const char* arg)
{
    // A warning lets the coding go on; every other message ends it.
    if (id != msg::MarkWarning)
        EndCodingDisplay();
    // This message has its own caption and drops `arg`.
    if (id == msg::Arithmetic)
        return _QIV_MISC_APPERROR(Lib().instance, msg::DecompressingCaption, msg::Arithmetic);
    return JpegMessage(id, arg);
}

void PlatformServices::Status(WORD id)
{
    ShowStatusText(id);
}

void PlatformServices::Report(Progress what, long value)
{
    // Without a status window, progress is silently dropped.
    const HWND status = Lib().status;
    if (!status)
        return;
    switch (what) {
    case Progress::EscHint: SendMessage(status, STB_ESCHINT, 0, 0); break;
    case Progress::Range:
        // The range travels as low word 0 and high word `value`, but a position goes in the low
        // word. Both are cut to 16 bits, so values must stay within 65535.
        SendMessage(status, STB_PROGRESS, METER_RANGE, MAKELPARAM(0, static_cast<WORD>(value)));
        break;
    case Progress::Position:
        SendMessage(status, STB_PROGRESS, METER_POS, MAKELPARAM(static_cast<WORD>(value), 0));
        break;
    }
}

bool PlatformServices::Escape()
{
    return QIV_MISC_PEEKESC() != 0;
}

bool PlatformServices::MemoryAvailable(DWORD bytes)
{
    return CheckFreeMemory(bytes, false);
}

std::unique_ptr<MemoryBlock> PlatformServices::Allocate(DWORD bytes)
{
    // GHND memory is movable and zeroed: the block starts as zeros, and its address is known only
    // through Lock().
    const HGLOBAL h = GlobalAlloc(GHND, bytes);
    if (!h)
        return nullptr;
    return std::make_unique<GlobalBlock>(h);
}

// Swap files go to the temporary folder, which is always writable (the library's own folder is part of the
// installation), and are never created over a file that exists.
std::unique_ptr<ByteFile> PlatformServices::CreateSwapFile(int slot, std::string& path)
{
    char temp[260] = {};
    // With 0 as its number, this call also creates an empty file under the unique name, which
    // holds that name until it is deleted or used below.
    GetTempFileName(GetTempDrive(0), "JSW", 0, temp);
    const char* slash = std::strrchr(temp, '\\');
    const std::string dir(temp, slash ? static_cast<size_t>(slash - temp + 1) : 0);
    const std::string preferred = dir + LoadText(msg::SwapPrefix) + std::to_string(slot);
    if (!Exists(preferred.c_str())) {
        const HFILE file = _lcreat(preferred.c_str(), 0);
        if (file != HFILE_ERROR) {
            // The preferred name won, so the empty placeholder must go or it would be left in the
            // folder.
            DosDelete(temp);
            path = preferred;
            return std::make_unique<KernelFile>(file);
        }
    }
    // The unique name that the temporary-file call made is ours.
    path = temp;
    const HFILE file = _lopen(temp, READ_WRITE);
    if (file == HFILE_ERROR)
        return nullptr;
    return std::make_unique<KernelFile>(file);
}

std::unique_ptr<ImageAccess> PlatformServices::CreateImage(const ImageShape& shape)
{
    return MmsImage::Create(shape);
}

// ---- Images ----------------------------------------------------------------------------------------------------

MmsImage::MmsImage(MHANDLE image) : image_(image)
{
    // Without a header nothing else is known, so the image is marked as not codable and the other
    // fields keep their defaults.
    if (IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &header_))) {
        codable_ = false;
        return;
    }
    const bool grayFlag = (header_.wFlags & IMGF_GRAY) != 0;
    switch (header_.wBitsPixel) {
    case 8:
        gray_ = grayFlag;
        direct_ = grayFlag;
        if (!grayFlag)
            QIV_MMS_GETCOLTAB(image, 0, 256, colors_.data());
        break;
    case 24: direct_ = true; break;
    // These depths have no byte-per-sample lines to hand out, so Lock() has them converted to 24
    // bits.
    case 12:
    case 15:
    case 16:
    case 18: direct_ = false; break;
    case 4:
    case 2:
        // 16-level gray is coded on the 8-bit scale; indexed images of a few colours are not coded.
        gray_ = grayFlag;
        direct_ = false;
        codable_ = grayFlag;
        break;
    default: codable_ = false; break;
    }
}

std::unique_ptr<MmsImage> MmsImage::Create(const ImageShape& shape)
{
    IMGINFOEXT info{};
    IMGHEADEREXT& h = info.header;
    h.wXResolution = static_cast<WORD>(shape.xDensity);
    h.wYResolution = static_cast<WORD>(shape.yDensity);
    h.wWidth = static_cast<WORD>(shape.width);
    h.wHeight = static_cast<WORD>(shape.height);
    h.wFileType = 6;
    if (shape.bitsPerPixel == 8) {
        h.wBitsPixel = 8;
        h.wColorsUsed = h.wColorsImportant = 256;
        h.wFlags = IMGF_GRAY;
        for (int i = 0; i < 256; ++i)
            info.colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    } else {
        h.wBitsPixel = 24;
        QIV_FMT_GETDEFAULTPALETTE(IMGKIND_RGB24, info.colors);
    }
    QIV_MMS_SETDEFAULTEXT(&h);
    // Set again after the defaults call, so the allocation sees this value whatever that call
    // stored.
    h.wFileType = 6;
    const MHANDLE image = QIV_MMS_ALLOCIMGEXT(&info);
    if (!mms::IsHandle(image))
        return nullptr;
    // The default constructor is private, out of reach of make_unique. It leaves `direct_` true,
    // which suits both depths made here.
    std::unique_ptr<MmsImage> made(new MmsImage());
    made->image_ = image;
    made->owned_ = true;
    made->header_ = h;
    made->gray_ = shape.bitsPerPixel == 8;
    return made;
}

MmsImage::~MmsImage()
{
    // Locked lines must be let go before the image is freed; as a member, `lines_` would otherwise
    // outlive the call below.
    lines_ = {};
    if (owned_ && image_)
        QIV_MMS_FREEIMG(image_);
}

MHANDLE MmsImage::Release()
{
    // The handle stays in `image_`, but later locks are for reading only, since Lock() takes write
    // access only for owned images.
    owned_ = false;
    return image_;
}

bool MmsImage::Lock(int top, int count)
{
    count_ = count;
    if (direct_) {
        lines_ = mms::LockedLines(image_, top, count, owned_ ? mms::Access::Write : mms::Access::Read);
        return lines_ && lines_.size() == count;
    }
    // Rows are padded to a multiple of 4 bytes: a width of 10 takes 12 bytes in gray and 32 in
    // colour (30 rounded up).
    pitch_ = (static_cast<long>(header_.wWidth) * (gray_ ? 1 : 3) + 3) / 4 * 4;
    buffer_.resize(static_cast<size_t>(pitch_) * count);
    // Gray 8-bit images are direct and have returned above, so only indexed ones get here. The
    // lock is local and ends on return, as the rows are copies.
    if (header_.wBitsPixel == 8) {
        // Indexed: the stored indexes through the colour table.
        mms::LockedLines lines(image_, top, count, mms::Access::Read);
        if (!lines || lines.size() != count)
            return false;
        for (int i = 0; i < count; ++i) {
            const std::span<BYTE> src = lines[i];
            BYTE* dst = &buffer_[static_cast<size_t>(i) * pitch_];
            for (size_t x = 0; x < src.size(); ++x) {
                const RGBQUAD& c = colors_[src[x]];
                dst[3 * x] = c.rgbRed, dst[3 * x + 1] = c.rgbGreen, dst[3 * x + 2] = c.rgbBlue;
            }
        }
        return true;
    }
    const RECT rc{0, top, header_.wWidth, top + count};
    return !IsFailure(QIV_MMS_READRECT1(image_, &rc, buffer_.data(), MMS_FMT_BYTE, static_cast<WORD>(pitch_)));
}

BYTE* MmsImage::Row(int i) const
{
    // `i` counts from the `top` of the last Lock(), not from the top of the image. Converted rows
    // last only until the next Lock() refills the buffer.
    if (direct_)
        return lines_[i].data();
    return const_cast<BYTE*>(&buffer_[static_cast<size_t>(i) * pitch_]);
}

bool MmsImage::Unlock(bool changed)
{
    // Converted rows hold no lock and are never written back, so `changed` has no effect on them.
    if (!direct_)
        return true;
    if (changed)
        lines_.markChanged();
    const DWORD failure = lines_.unlock();
    return failure == 0;
}

} // namespace jpeg
