// Windows palettes from an image's colour table, and the table that maps one image's colours onto another's.
#include "image_records.h"

#include <cstring>

using namespace mms;

// Returns a movable global block holding a LOGPALETTE, which the caller frees with GlobalFree, as
// the two exports below do. An image deeper than 8 bits, or one whose info cannot be read, gives a
// null handle.
extern "C" HGLOBAL QIV_MMS_GETLOGPALETTE(MHANDLE image)
{
    return Guarded(
        [&]() -> HGLOBAL {
            constexpr DWORD kBytes = 4 + 256 * sizeof(PALETTEENTRY);
            const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kBytes);
            if (!block) {
                MmsFail(ERR_NOMEMORY);
                return {};
            }
            IMGINFO info{};
            if (IsFailure(QIV_MMS_GETIMGINFO(image, &info)) || info.header.wBitsPixel > 8) {
                GlobalFree(block);
                return {};
            }
            const IMGHEADER& h = info.header;
            // A colour count of 0 stands for the full range of the depth, so 4 bits give 16
            // entries and 8 bits give 256. The cap at 256 keeps the loop below inside the block.
            const WORD n = std::min<WORD>(h.wColorsUsed ? h.wColorsUsed : static_cast<WORD>(1u << h.wBitsPixel), 256);
            auto* palette = static_cast<LOGPALETTE*>(GlobalLock(block));
            if (!palette) {
                GlobalFree(block);
                return {};
            }
            palette->palVersion = 0x300;
            palette->palNumEntries = n;
            // A 2- or 4-bit gray image holds each level in both nibbles: its levels are 0, 17 ... 255.
            const bool grayNibbles = (h.wFlags & IMGF_GRAY) && (h.wBitsPixel == 2 || h.wBitsPixel == 4);
            PALETTEENTRY* entries = palette->palPalEntry;
            for (WORD i = 0; i < n; ++i) {
                const RGBQUAD c = info.colors[i];
                entries[i] = grayNibbles ? PALETTEENTRY{BYTE(i * 17), BYTE(i * 17), BYTE(i * 17), 0}
                                         : PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, 0};
            }
            GlobalUnlock(block);
            return block;
        },
        HGLOBAL{});
}

// CreatePalette makes its own copy of the entries, so the block is freed here even when locking or
// creation fails. The caller owns the palette and releases it with DeleteObject.
extern "C" HPALETTE QIV_MMS_CREATEPALETTE(MHANDLE image)
{
    return Guarded(
        [&]() -> HPALETTE {
            const HGLOBAL block = QIV_MMS_GETLOGPALETTE(image);
            if (!block)
                return {};
            HPALETTE palette{};
            if (const auto* logical = static_cast<const LOGPALETTE*>(GlobalLock(block))) {
                palette = CreatePalette(logical);
                GlobalUnlock(block);
            }
            GlobalFree(block);
            return palette;
        },
        HPALETTE{});
}

// Builds a 256-byte table indexed by image2's colour numbers, each byte naming the nearest entry
// of image1's palette. If entry 7 of image1 lies closest to colour 3 of image2, byte 3 is 7. The
// caller frees the table.
extern "C" HGLOBAL QIV_MMS_FINDMATCHTAB(MHANDLE image1, MHANDLE image2)
{
    return Guarded(
        [&]() -> HGLOBAL {
            const HPALETTE palette = QIV_MMS_CREATEPALETTE(image1);
            const HGLOBAL logical = QIV_MMS_GETLOGPALETTE(image2);
            HGLOBAL table{};
            if (palette && logical) {
                // Bytes past image2's last colour stay 0 because of the zero fill, since the loop
                // stops at palNumEntries.
                table = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
                if (!table)
                    MmsFail(ERR_NOMEMORY);
                auto* out = table ? static_cast<BYTE*>(GlobalLock(table)) : nullptr;
                const auto* colours = static_cast<const LOGPALETTE*>(GlobalLock(logical));
                if (out && colours) {
                    for (WORD i = 0; i < colours->palNumEntries; ++i) {
                        const PALETTEENTRY& e = colours->palPalEntry[i];
                        out[i] = static_cast<BYTE>(GetNearestPaletteIndex(palette, RGB(e.peRed, e.peGreen, e.peBlue)));
                    }
                }
                if (colours)
                    GlobalUnlock(logical);
                if (out)
                    GlobalUnlock(table);
            }
            // Reached also when only one of the two was made, so each is tested and released by
            // itself.
            if (logical)
                GlobalFree(logical);
            if (palette)
                DeleteObject(palette);
            return table;
        },
        HGLOBAL{});
}
