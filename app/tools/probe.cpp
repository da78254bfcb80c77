// The probe: the colour under a point, shown in the status bar and taken as foreground or background.
#include "render.h"

#include "mask_bands.h"
#include "tools.h"

#include "qivmms_guards.h"

#include <cstdio>

// Shows the colour at a document point; pick 1 also takes it as foreground and 2 as background,
// while other values only show it.
void ReadProbeColor(HWND hwndDoc, int x, int y, int pick)
{
    PaintTarget t;
    if (!GetPaintTarget(hwndDoc, t) || x < 0 || y < 0 || x >= t.doc.wWidth || y >= t.doc.wHeight)
        return;
    MHANDLE image = t.docImage;
    int px = x, py = y;
    // The floating piece hides the document beneath it, so its pixel is read. With the piece at
    // (100, 50), point (110, 60) is its pixel (10, 10).
    if (t.floating && x >= t.piece.x && y >= t.piece.y && x < t.piece.x + t.piece.cx && y < t.piece.y + t.piece.cy) {
        image = t.piece.hImage;
        px = x - t.piece.x;
        py = y - t.piece.y;
    }
    IMGHEADER h{};
    RGBQUAD colours[256]{};
    // The colour table comes from the document even when the pixel comes from the piece.
    if (IsFailure(QIV_MMS_GETIMGHEADER(image, &h)) || IsFailure(QIV_MMS_GETCOLTAB(t.docImage, 0, 256, colours)))
        return;
    mms::LockedLines line(image, h, py, 1, mms::Access::Read);
    if (!line || line.empty())
        return;
    const BYTE* row = line[0].data();
    BYTE r, g, b;
    // Stays -1 for 24-bit pixels, which have no index; the stored palette index is then left as it
    // was.
    int index = -1;
    if (h.wStoreBits == 24) {
        const BYTE* rgb = row + 3 * static_cast<std::size_t>(px);
        r = rgb[0];
        g = rgb[1];
        b = rgb[2];
    } else {
        // The leftmost pixel is the highest bit: px 10 is in byte 1, shifted right by 5.
        index = h.wStoreBits == 1 ? (row[px >> 3] >> (7 - (px & 7))) & 1 : row[px];
        r = colours[index].rgbRed;
        g = colours[index].rgbGreen;
        b = colours[index].rgbBlue;
    }
    char text[64];
    if (t.doc.wFlags == IMGF_GRAY)
        std::snprintf(text, sizeof text, "Gray level = %u", unsigned(r));
    else
        std::snprintf(text, sizeof text, "Red = %u, Green = %u, Blue = %u", unsigned(r), unsigned(g), unsigned(b));
    ShowToolStatus(text);
    if (pick == 1 || pick == 2) {
        const COLORREF c = 0x02000000 | RGB(r, g, b);
        if (pick == 1) {
            palState.crFore = c;
            if (index >= 0)
                palState.bForeIndex = static_cast<BYTE>(index);
        } else {
            palState.crBack = c;
            if (index >= 0)
                palState.bBackIndex = static_cast<BYTE>(index);
        }
        RedrawColourSwatch(pick == 2);
    }
}
