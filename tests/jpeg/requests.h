// The encoding request that the codec's entry and dialog tests make of an image.
#pragma once

#include "qivjpeg.h"

namespace jpeg::testing {

// Codes `image` for `owner` into `output` with the standard tables, level 50 and the luminance sampled 2 x 2.
inline JPEGENCPARAM ImageRequest(BYTE mode, BYTE method, MHANDLE image, HWND owner, char* output)
{
    JPEGENCPARAM p{};
    p.bMode = mode;
    p.bMethod = method;
    p.bSource = JPEGSRC_IMAGE;
    p.dwSource = image;
    p.hwndOwner = owner;
    p.bQTable = JPEGQT_STANDARD;
    p.bLevel = 50;
    p.bSampling = 0x11;
    p.lpszOutput = output;
    return p;
}

} // namespace jpeg::testing
