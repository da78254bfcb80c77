// The resolution that a camera's Exif block names. Cameras often write no JFIF segment, or one that gives only an
// aspect ratio, and keep the resolution in the Exif block's first directory instead.
#pragma once

#include <win/types.h>

#include <span>

namespace jpeg {

struct Resolution {
    WORD x = 0, y = 0; // dots per inch; 0 when not known
};

// `tiff` is the Exif block's TIFF structure (the bytes after "Exif" and its two zero bytes), as far as it is
// loaded. Reads XResolution, YResolution and ResolutionUnit of the first directory; gives {0, 0} when they are
// missing, lie outside the bytes given, or name no unit.
Resolution ExifResolution(std::span<const BYTE> tiff);

} // namespace jpeg
