// Zoom codes: the two mappings between image and view coordinates.
#include "qivmisc.h"

extern "C" int QIV_MISC_AZMODE(int zoom, int v)
{
    if (zoom > 1)
        return v * zoom;
    if (zoom < -1) {
        // Reduced views round the magnitude up, so that a partly covered view pixel still shows.
        const int n = -zoom;
        return v >= 0 ? (v + n - 1) / n : -((-v + n - 1) / n);
    }
    return v;
}

extern "C" int QIV_MISC_ZAMODE(int zoom, int v)
{
    if (zoom > 1)
        return v >= 0 ? v / zoom : -((-v + zoom - 1) / zoom);
    if (zoom < -1)
        return v * -zoom;
    return v;
}
