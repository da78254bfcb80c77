// Conversion between images and packed DIBs (header, colour table and bottom-up rows in one global block).
#include "dibutil.h"
#include "image_records.h"
#include "qivmms_guards.h"

#include <cstring>

using namespace mms;

namespace {

// Both directions lock at most this many image lines at once, so a tall image is converted in
// steps instead of being locked whole.
constexpr int kBatchLines = 50;
// Counts the whole block, 40-byte header included; it is applied only when GetWinFlags reports
// standard mode.
constexpr DWORD kStandardModeLimit = 1048576;

// DIB rows are padded to a multiple of four bytes: 5 pixels of 24 bits are 120 bits, which round
// up to 4 words of 32 bits, or 16 bytes.
DWORD DibRowBytes(WORD bits, DWORD width)
{
    return (DWORD{bits} * width + 31) / 32 * 4;
}

// What a DIB says of itself, once it has been checked against its block.
struct DibShape {
    WORD bits = 0;
    WORD width = 0;
    WORD height = 0;
    WORD colors = 0;       // entries of the image's table (at most 256)
    bool core = false;     // 12-byte header with RGBTRIPLE entries
    // Equal to the header's own size, 40 or 12, because the table follows the header directly.
    DWORD tableOffset = 0; // from the start of the block
    // Counts the full table the header declares, so it can lie further on than colors entries
    // would suggest.
    DWORD bitsOffset = 0;
    DWORD rowBytes = 0;
};

// Checks a packed DIB of blockSize bytes: a known header, 1, 4, 8 or 24 bits uncompressed, sizes an image can
// hold, a colour count its depth allows, and all of its bits inside the block.
bool CheckDib(const BYTE* dib, DWORD blockSize, DibShape& shape)
{
    // The smaller of the two known headers must fit before the size field is read; the longer one
    // is checked against the block again below.
    if (blockSize < sizeof(BITMAPCOREHEADER))
        return false;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, dib, 4);
    LONG width = 0, height = 0;
    WORD planes = 0;
    DWORD used = 0;
    if (headerSize == sizeof(BITMAPINFOHEADER) && blockSize >= headerSize) {
        BITMAPINFOHEADER bi;
        std::memcpy(&bi, dib, sizeof bi);
        if (bi.biCompression != BI_RGB)
            return false;
        width = bi.biWidth, height = bi.biHeight, planes = bi.biPlanes, shape.bits = bi.biBitCount;
        used = bi.biClrUsed;
    } else if (headerSize == sizeof(BITMAPCOREHEADER)) {
        BITMAPCOREHEADER bc;
        std::memcpy(&bc, dib, sizeof bc);
        width = bc.bcWidth, height = bc.bcHeight, planes = bc.bcPlanes, shape.bits = bc.bcBitCount;
        shape.core = true;
    } else {
        return false;
    }
    if (planes != 1 || (shape.bits != 1 && shape.bits != 4 && shape.bits != 8 && shape.bits != 24))
        return false;
    // A negative height marks a top-down DIB and is refused here, so the row loops can rely on
    // bottom-up order.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0x7FFF)
        return false;
    WORD storeBits = 0, lineBytes = 0;
    // Only the verdict counts here; the two values returned are not used.
    if (!StorageOf(shape.bits, static_cast<WORD>(width), storeBits, lineBytes))
        return false;
    // 24-bit DIBs need no table, hence 0. For the rest, 1, 4 and 8 bits allow 2, 16 and 256
    // entries.
    const DWORD byDepth = shape.bits <= 8 ? 1u << shape.bits : 0;
    if (shape.bits <= 8 && used > byDepth)
        return false;
    // Reached with a large count only at 24 bits, where a table is optional; the bound keeps the
    // offset arithmetic below within 32 bits.
    if (used > 0xFFFF)
        return false;
    // A count of 0 means the full table for the depth. Core headers have no count field, so an
    // 8-bit one gets 256 entries of 3 bytes and its bits start at 12 + 768 = 780.
    const DWORD entries = used ? used : byDepth;
    shape.width = static_cast<WORD>(width);
    shape.height = static_cast<WORD>(height);
    shape.colors = static_cast<WORD>(std::min<DWORD>(entries, 256));
    shape.tableOffset = headerSize;
    shape.bitsOffset = headerSize + entries * (shape.core ? 3 : 4);
    shape.rowBytes = DibRowBytes(shape.bits, shape.width);
    // Summed in 64 bits because the largest accepted size, 65535 x 32767 at 24 bits, takes 196608
    // bytes a row and over 6 billion in all, which would wrap in a DWORD and pass.
    return std::uint64_t{shape.bitsOffset} + std::uint64_t{shape.rowBytes} * shape.height <= blockSize;
}

// Converts one row to the image's line layout: 24-bit pixels change from blue-green-red to
// red-green-blue, and 4-bit pixels spread to one byte each, high nibble first. 1- and 8-bit rows
// are copied without their padding, so 10 pixels of 1 bit copy 2 of the row's 4 bytes.
void DibRowToLine(const DibShape& dib, const BYTE* row, BYTE* line)
{
    switch (dib.bits) {
    case 24:
        for (std::size_t x = 0; x < dib.width; ++x) {
            line[3 * x] = row[3 * x + 2];
            line[3 * x + 1] = row[3 * x + 1];
            line[3 * x + 2] = row[3 * x];
        }
        break;
    case 4:
        for (std::size_t x = 0; x < dib.width; ++x)
            line[x] = static_cast<BYTE>(x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 0x0F);
        break;
    default: std::memcpy(line, row, (std::size_t{dib.bits} * dib.width + 7) / 8); break;
    }
}

// Unlocks a locked global block when it goes.
class GlobalPointer {
public:
    // A null handle or a failed lock both leave get() returning null, and the destructor then
    // unlocks nothing.
    explicit GlobalPointer(HGLOBAL h) : handle_(h), pointer_(h ? static_cast<BYTE*>(GlobalLock(h)) : nullptr) {}
    ~GlobalPointer()
    {
        if (pointer_)
            GlobalUnlock(handle_);
    }
    // A copy would unlock the same block a second time.
    GlobalPointer(const GlobalPointer&) = delete;
    GlobalPointer& operator=(const GlobalPointer&) = delete;
    BYTE* get() const { return pointer_; }

private:
    HGLOBAL handle_;
    BYTE* pointer_;
};

// Writes the header, the colour table and the rows of image's DIB into out. False when a line lock fails.
bool FillDib(MHANDLE image, const IMGINFO& info, WORD bits, WORD entries, DWORD rowBytes, BYTE* out)
{
    const IMGHEADER& h = info.header;
    BITMAPINFOHEADER bi = dibutil::InfoHeader(h.wWidth, h.wHeight, bits, entries);
    bi.biSizeImage = rowBytes * h.wHeight;
    std::memcpy(out, &bi, sizeof bi);
    // A 2- or 4-bit gray image holds each level in both nibbles, so its DIB's 16 entries are the levels x 17
    // rather than the first, nearly black entries of the stored ramp.
    const bool grayNibbles = bits == 4 && (h.wFlags & IMGF_GRAY);
    for (WORD i = 0; i < entries; ++i) {
        RGBQUAD c = info.colors[i];
        // Level 5, for example, becomes 85 in all three channels, and level 15 becomes 255.
        if (grayNibbles)
            c = {static_cast<BYTE>(i * 17), static_cast<BYTE>(i * 17), static_cast<BYTE>(i * 17), 0};
        c.rgbReserved = 0;
        std::memcpy(out + sizeof bi + sizeof c * i, &c, sizeof c);
    }
    BYTE* row = out + sizeof bi + sizeof(RGBQUAD) * entries;
    // Walks the image from its last lines upwards while row moves forwards: 120 lines are locked
    // as 70-119, then 20-69, then 0-19.
    for (int remaining = h.wHeight; remaining > 0;) {
        const int n = std::min(kBatchLines, remaining);
        LockedLines lines(image, h, remaining - n, n, Access::Read);
        if (!lines)
            return false;
        for (int i = lines.size() - 1; i >= 0; --i, row += rowBytes) {
            const BYTE* line = lines[i].data();
            // The block was allocated without zeroing, so this clears the padding bytes and gives
            // the 4-bit branch empty bytes to OR its nibbles into.
            std::memset(row, 0, rowBytes);
            if (bits == 24) {
                for (std::size_t x = 0; x < h.wWidth; ++x) {
                    row[3 * x] = line[3 * x + 2];
                    row[3 * x + 1] = line[3 * x + 1];
                    row[3 * x + 2] = line[3 * x];
                }
            } else if (bits == 4) {
                for (std::size_t x = 0; x < h.wWidth; ++x)
                    row[x / 2] |= static_cast<BYTE>(x % 2 == 0 ? (line[x] & 0x0F) << 4 : line[x] & 0x0F);
            } else {
                std::memcpy(row, line, (std::size_t{bits} * h.wWidth + 7) / 8);
            }
        }
        remaining -= n;
    }
    return true;
}

} // namespace

extern "C" MHANDLE QIV_MMS_DIBTOMHANDLE(HGLOBAL dib)
{
    return Guarded([&]() -> MHANDLE {
        if (!dib)
            return FailureResult(MMS_ERR_PARAMETER);
        // Stays locked until the conversion ends, as bytes points into it. The caller's block is
        // only read and is not freed here.
        GlobalPointer locked(dib);
        const BYTE* bytes = locked.get();
        DibShape shape;
        if (!bytes || !CheckDib(bytes, GlobalSize(dib), shape))
            return FailureResult(MMS_ERR_PARAMETER);

        IMGINFOEXT info{};
        info.header.wBitsPixel = shape.bits;
        info.header.wWidth = shape.width;
        info.header.wHeight = shape.height;
        // A 24-bit DIB may carry a table too; its colours are dropped and the image records none.
        info.header.wColorsUsed = info.header.wColorsImportant = shape.bits <= 8 ? shape.colors : 0;
        for (WORD i = 0; shape.bits <= 8 && i < shape.colors; ++i) {
            // RGBTRIPLE and RGBQUAD both begin blue, green, red, so only the step between entries
            // differs; the fourth byte is not read.
            const BYTE* entry = bytes + shape.tableOffset + std::size_t{i} * (shape.core ? 3 : 4);
            info.colors[i] = {entry[0], entry[1], entry[2], 0};
        }
        OwnedImage image = OwnedImage::Create(info);
        if (!image)
            return image.failure();

        // Lines go in from the bottom up in batches, so that DIB row 0 becomes the last line.
        const BYTE* row = bytes + shape.bitsOffset;
        for (int remaining = shape.height; remaining > 0;) {
            const int n = std::min(kBatchLines, remaining);
            LockedLines lines(image.get(), remaining - n, n, Access::Write);
            if (!lines)
                return lines.failure();
            for (int i = lines.size() - 1; i >= 0; --i, row += shape.rowBytes)
                DibRowToLine(shape, row, lines[i].data());
            // Unlocked explicitly so that a failure to store the batch is returned to the caller.
            if (const DWORD r = lines.unlock(); IsFailure(r))
                return r;
            remaining -= n;
        }
        return image.release();
    });
}

extern "C" HGLOBAL QIV_MMS_MHANDLETODIB(MHANDLE image)
{
    return Guarded(
        [&]() -> HGLOBAL {
            if (image == 0 || (image & 0x80000000u))
                return {};
            IMGINFO info{};
            if (IsFailure(QIV_MMS_GETIMGINFO(image, &info)))
                return {};
            const IMGHEADER& h = info.header;
            WORD bits = 0, entries = 0;
            // Depths a DIB here cannot hold go up to the next one it can: 2 to 4 bits, and 12 to
            // 18 to 24. FillDib reads three bytes a pixel for all of the latter.
            switch (h.wBitsPixel) {
            case 1: bits = 1, entries = 2; break;
            case 2:
            case 4: bits = 4, entries = 16; break;
            case 8: bits = 8, entries = 256; break;
            case 12:
            case 15:
            case 16:
            case 18:
            case 24: bits = 24; break;
            default: return {};
            }
            const DWORD rowBytes = DibRowBytes(bits, h.wWidth);
            const DWORD body = rowBytes * h.wHeight + entries * 4u;
            if ((GetWinFlags() & WF_STANDARD) && body + 40 > kStandardModeLimit)
                return {};
            // The extra 40 bytes are the BITMAPINFOHEADER that FillDib writes in front of the
            // table.
            const HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE, body + 40);
            if (!dib) {
                MmsFail(ERR_NOMEMORY);
                return {};
            }
            bool filled = false;
            {
                // The inner scope ends the lock before the block is freed or handed to the caller.
                GlobalPointer locked(dib);
                filled = locked.get() && FillDib(image, info, bits, entries, rowBytes, locked.get());
            }
            // A failure part-way discards the block, so the caller gets a complete DIB or an empty
            // handle.
            if (!filled) {
                GlobalFree(dib);
                return {};
            }
            // The block is returned unlocked and belongs to the caller.
            return dib;
        },
        HGLOBAL{});
}
