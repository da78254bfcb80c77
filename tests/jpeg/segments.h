// Application segments as other writers make them: JFIF with a density, and the Exif block of a camera.
#pragma once

#include "memory_services.h"

#include <algorithm>

namespace jpeg::testing {

// A JFIF segment with a density in `units` (0 aspect ratio, 1 dots per inch, 2 dots per centimetre).
inline Bytes JfifSegment(BYTE units, WORD x, WORD y)
{
    return {0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, units, BYTE(x >> 8), BYTE(x), BYTE(y >> 8), BYTE(y), 0, 0};
}

// An Exif segment as cameras write it: XResolution, YResolution and, unless `unit` is 0, ResolutionUnit in
// the first directory, the two rationals behind it. `valueOffset` moves the rationals' offset (0 keeps it).
inline Bytes ExifSegment(bool bigEndian, DWORD x, DWORD y, DWORD denominator, WORD unit, DWORD valueOffset = 0)
{
    Bytes t;
    auto u16 = [&](WORD v) {
        const BYTE hi = BYTE(v >> 8), lo = BYTE(v);
        t.insert(t.end(), {bigEndian ? hi : lo, bigEndian ? lo : hi});
    };
    auto u32 = [&](DWORD v) { bigEndian ? (u16(WORD(v >> 16)), u16(WORD(v))) : (u16(WORD(v)), u16(WORD(v >> 16))); };
    const WORD entries = unit ? 3 : 2;
    const DWORD values = valueOffset ? valueOffset : 8 + 2 + 12 * entries + 4;
    t = {BYTE(bigEndian ? 'M' : 'I'), BYTE(bigEndian ? 'M' : 'I')};
    u16(42);
    u32(8);
    u16(entries);
    for (WORD tag : {0x011A, 0x011B}) {
        u16(tag), u16(5), u32(1);
        u32(values + (tag == 0x011A ? 0 : 8));
    }
    if (unit)
        u16(0x0128), u16(3), u32(1), u16(unit), u16(0);
    u32(0); // no further directory
    u32(x), u32(denominator), u32(y), u32(denominator);
    const Bytes head = {0xFF, 0xE1, BYTE((t.size() + 8) >> 8), BYTE(t.size() + 8), 'E', 'x', 'i', 'f', 0, 0};
    Bytes segment(head.size() + t.size());
    std::copy(head.begin(), head.end(), segment.begin());
    std::copy(t.begin(), t.end(), segment.begin() + static_cast<long>(head.size()));
    return segment;
}

} // namespace jpeg::testing
