// Content detection of QFORMAT's five formats, in the order the suite relies on.
#include "codecs.h"

namespace formats {

int DetectFormat(Reader& in)
{
    in.Seek(0);
    std::array<BYTE, 10> head{};
    if (in.ReadSome(head) == 0)
        return -1;
    if (head[pcx::kManufacturer] == pcx::kZsoft && head[pcx::kEncoding] == 1)
        return FMT_PCX;
    if (head[0] == 'B' && head[1] == 'M')
        return FMT_BMP;
    if (head[0] == 'G' && head[1] == 'I' && head[2] == 'F')
        return FMT_GIF;
    if (head[0] == 'I' && head[1] == 'I' && head[2] == '*' && head[3] == 0)
        return FMT_TIFF;
    if (TgaProbe(in))
        return FMT_TGA;
    return -1;
}

} // namespace formats
