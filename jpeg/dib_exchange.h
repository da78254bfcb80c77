// Pixels in two more forms than files and images: packed DIBs in one global block, and rows streamed in strips
// through the owner window's messages.
#pragma once

#include <windows.h>

#include <qivjpeg.h>
#include <qivmms.h>

namespace jpeg {

// A new image from a packed DIB of 8 or 24 bits (the DIB stays the caller's), or a failure result. `code` gets
// the request's result for a failure: JPEGERR_LOCKDIB, JPEGERR_DIBDEPTH or JPEGERR_DIBTOIMAGE.
MHANDLE DibToImage(HGLOBAL dib, BYTE& code);
// A new packed DIB of the image, or 0 (message shown where there is one).
HGLOBAL ImageToDib(MHANDLE image);
// A new image of the owner's strips, or 0 when a strip was refused, the description is not usable or the
// image cannot be made.
MHANDLE StripsToImage(HWND owner, JPEGSTRIPINFO* info);
// Sends the image to the owner in strips; false when the owner refused one or a read failed.
bool ImageToStrips(HWND owner, MHANDLE image, JPEGSTRIPINFO* info);

} // namespace jpeg
