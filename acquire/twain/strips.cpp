// Writing the strips of a memory transfer into the image being filled: chunky strips as rectangles, planar RGB
// strips into one byte of each three-byte pixel, plane after plane. Every strip is checked against the image and
// against the buffer that carries it before a byte is taken.
#include "glue.h"

#include "qivmms_guards.h"

#include <algorithm>

namespace glue {

namespace {

// Puts the strips of one image into place, one call per strip. WriteStrip checks position, stride
// and total size first, so the copying below relies on those bounds. StripTarget carries the state
// between calls: the plane being filled and how far down rows have been written. Planar strips
// must therefore arrive plane by plane, red, green, then blue.
bool WritePlanar(StripTarget& t, const TW_IMAGEMEMXFER& strip, const BYTE* data)
{
    const long width = t.info.ImageWidth;
    if (strip.XOffset != 0 || long(strip.Columns) != width) {
        Message(IDS_TWN_PLANARSTRIP);
        return false;
    }
    for (DWORD done = 0; done < strip.Rows;) {
        const DWORD batch = std::min<DWORD>(16, strip.Rows - done);
        mms::LockedLines lines(t.image, WORD(strip.YOffset + done), std::int16_t(batch), mms::Access::Write);
        if (!lines || lines.size() != int(batch)) {
            Message(IDS_TWN_PLANELOCK);
            return false;
        }
        for (DWORD r = 0; r < batch; ++r) {
            const BYTE* src = data + size_t(done + r) * strip.BytesPerRow;
            // Starting at the plane's byte and stepping by three, green of pixel 5 lands in byte
            // 16.
            BYTE* dst = lines[int(r)].data() + t.plane;
            for (long x = 0; x < width; ++x, dst += 3)
                *dst = src[x];
        }
        done += batch;
    }
    // Reaching the last row ends the plane: in a 100-row image, a strip of 20 rows at offset 80
    // moves red on to green.
    if (long(strip.YOffset) + long(strip.Rows) >= t.info.ImageLength)
        t.plane = (t.plane + 1) % 3;
    return true;
}

} // namespace

bool WriteStrip(StripTarget& t, const TW_IMAGEMEMXFER& strip, size_t bufferLength)
{
    if (strip.Rows == 0)
        return true;
    const bool planar = t.info.PixelType == TWPT_RGB && t.info.Planar;
    const int bits = planar ? 8 : t.info.BitsPerPixel;
    const uint64_t rowBytes = (uint64_t(strip.Columns) * bits + 7) / 8;
    // The stride must fit the WORD passed to the writer, and a strip must start on a whole byte:
    // at 1 bit, offset 8 passes and 4 does not.
    const bool fits = uint64_t(strip.XOffset) + strip.Columns <= uint64_t(t.info.ImageWidth) &&
                      uint64_t(strip.YOffset) + strip.Rows <= uint64_t(t.info.ImageLength) &&
                      strip.BytesPerRow >= rowBytes && strip.BytesPerRow <= 0xFFFF &&
                      uint64_t(strip.BytesPerRow) * strip.Rows <= bufferLength &&
                      (strip.XOffset * uint64_t(bits)) % 8 == 0;
    if (!fits) {
        Message(IDS_TWN_BADSTRIP);
        return false;
    }
    const auto* data = static_cast<const BYTE*>(strip.Memory.TheMem);
    if (planar) {
        if (!WritePlanar(t, strip, data))
            return false;
    } else {
        const RECT rc{int(strip.XOffset), int(strip.YOffset), int(strip.XOffset + strip.Columns),
                      int(strip.YOffset + strip.Rows)};
        const DWORD written = QIV_MMS_WRITERECT1(t.image, &rc, data, MMS_FMT_PACKED, 0, 0, WORD(strip.BytesPerRow));
        if (IsFailure(written) || written == 0) {
            Message(IDS_TWN_WRITERECT);
            return false;
        }
    }
    // The maximum is kept because each further plane starts again at the top.
    t.highestRow = std::max<long>(t.highestRow, long(strip.YOffset + strip.Rows));
    return true;
}

} // namespace glue
