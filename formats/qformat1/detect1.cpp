// Content detection of QFORMAT1's formats, in the order the suite relies on.
#include "codecs1.h"

namespace formats {

int DetectFormat1(Reader& in)
{
    in.Seek(0);
    std::array<BYTE, 70> b{}; // a shorter file is tested against zeros behind its end
    in.ReadSome(b);
    const DWORD first = static_cast<DWORD>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3];
    if (first == kSunMagic || first == kSunMagicSwapped)
        return FMT_RAS;
    if ((b[0] | b[1] << 8) == clipfile::kFileId)
        return FMT_CLP;
    if ((b[0] == 'L' && b[1] == 'i' && b[2] == 'n' && b[3] == 'S') ||
        (b[0] == 'D' && b[1] == 'a' && b[2] == 'n' && b[3] == 'M'))
        return FMT_MSP;
    if (macpaint::IsPaintHeader(b.data()) || macpaint::IsMacBinary(b.data()))
        return FMT_MAC;
    if (b[2] == 0 && (b[3] == 8 || b[3] == 9) && b[4] == 0 && (b[5] == 1 || b[5] == 4) && b[6] == 0 && b[7] <= 5)
        return FMT_IMG;
    const WORD w0 = static_cast<WORD>(b[0] | b[1] << 8), w1 = static_cast<WORD>(b[2] | b[3] << 8);
    if (in.Size() >= 4 && w0 == 0 && w1 == 1)
        return FMT_ICO;
    if (in.Size() >= 4 && w0 == 0 && w1 == 2)
        return FMT_CUR;
    return -1;
}

} // namespace formats
