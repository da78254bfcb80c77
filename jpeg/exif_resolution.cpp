// Reads the resolution of an Exif block's first directory. Every offset is checked against the bytes given.
#include "exif_resolution.h"

#include <cstdint>

namespace jpeg {

namespace {

enum Tag : WORD { kXResolution = 0x011A, kYResolution = 0x011B, kResolutionUnit = 0x0128 };
enum FieldType : WORD { kShort = 3, kRational = 5 };
enum Unit : WORD { kInch = 2, kCentimetre = 3 }; // inches also when the directory names no unit
constexpr size_t kEntryBytes = 12;               // tag, type, count and value of a directory entry

// Reads numbers in the block's byte order; a read outside the bytes fails the reader and gives 0.
class TiffBytes {
public:
    explicit TiffBytes(std::span<const BYTE> bytes) : bytes_(bytes)
    {
        if (bytes_.size() >= 8 && bytes_[0] == 'I' && bytes_[1] == 'I')
            big_ = false;
        else if (bytes_.size() >= 8 && bytes_[0] == 'M' && bytes_[1] == 'M')
            big_ = true;
        else
            ok_ = false;
    }
    explicit operator bool() const { return ok_; }

    WORD U16(size_t at)
    {
        if (!Has(at, 2))
            return 0;
        const BYTE a = bytes_[at], b = bytes_[at + 1];
        return static_cast<WORD>(big_ ? a << 8 | b : b << 8 | a);
    }
    DWORD U32(size_t at)
    {
        const DWORD first = U16(at), second = U16(at + 2);
        return big_ ? first << 16 | second : second << 16 | first;
    }

private:
    bool Has(size_t at, size_t n)
    {
        ok_ = ok_ && at <= bytes_.size() && n <= bytes_.size() - at;
        return ok_;
    }

    std::span<const BYTE> bytes_;
    bool big_ = false;
    bool ok_ = true;
};

// Dots per unit as a rational, rounded to whole dots per inch; 0 when it is no number or too large.
WORD DotsPerInch(std::uint64_t numerator, std::uint64_t denominator, WORD unit)
{
    if (denominator == 0)
        return 0;
    // A centimetre is 2.54 of an inch; the rational is scaled by 100 to stay in integers.
    const std::uint64_t scale = unit == kCentimetre ? 254 : 100;
    const std::uint64_t dpi = (numerator * scale + denominator * 50) / (denominator * 100);
    return dpi <= 0xFFFF ? static_cast<WORD>(dpi) : 0;
}

} // namespace

Resolution ExifResolution(std::span<const BYTE> tiff)
{
    TiffBytes in(tiff);
    if (!in || in.U16(2) != 42)
        return {};
    const size_t directory = in.U32(4);
    const WORD entries = in.U16(directory);
    if (!in)
        return {};
    std::uint64_t x[2] = {}, y[2] = {};
    WORD unit = kInch;
    for (WORD i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * kEntryBytes;
        const WORD tag = in.U16(entry), type = in.U16(entry + 2);
        if (!in)
            return {};
        if ((tag == kXResolution || tag == kYResolution) && type == kRational) {
            const size_t at = in.U32(entry + 8);
            std::uint64_t* value = tag == kXResolution ? x : y;
            value[0] = in.U32(at);
            value[1] = in.U32(at + 4);
        } else if (tag == kResolutionUnit && type == kShort) {
            unit = in.U16(entry + 8);
        }
        if (!in)
            return {};
    }
    if (unit != kInch && unit != kCentimetre)
        return {};
    const Resolution r{DotsPerInch(x[0], x[1], unit), DotsPerInch(y[0], y[1], unit)};
    return r.x && r.y ? r : Resolution{};
}

} // namespace jpeg
