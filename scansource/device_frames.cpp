/*
 * Encodes scan settings, halftone matrices, gamma tables and panel messages into the byte blocks
 * the scanner driver expects. The functions write straight through the caller's pointer without
 * knowing its length, so each block needs the full size declared in the header. Signed settings
 * are shifted by an offset to fit unsigned bytes. The window block takes its resolution from
 * PrescanResolution during a prescan and from the attributes otherwise.
 */
#include "device_frames.h"

#include <algorithm>
#include <cstring>

namespace k3500t {

// A preview 425 pixels wide gives 1717 / 17 = 101; one 200 wide gives 48 and is raised to 50.
int PrescanResolution(int previewWidth)
{
    // 2w × 2/17 + 1, truncated: the preview shows the bed's 8.5 inches.
    return std::max(50, (4 * previewWidth + 17) / 17);
}

void SetWindowData(uint8_t* block, const tagScanAttr& scan, const tagScanAttr& prescan, const WindowContext& ctx)
{
    const tagScanAttr& a = ctx.prescan ? prescan : scan;
    const int requested = ctx.prescan ? PrescanResolution(ctx.previewWidth) : a.nXResolution;
    // The request is kept apart from the capped value because kDirect depends on it: 1200 on a
    // base of 600 writes 600 and clears kDirect.
    const int resolution = std::min<int>(requested, ctx.resolutionBase);
    const bool colourPrescan = ctx.prescan && a.nType == kColour;

    block[wblk::kDirect] = (colourPrescan || requested > ctx.resolutionBase) ? 0 : 1;
    std::memset(block + 10, 0, 6);
    block[18] = 1;
    block[19] = 0;
    WriteLE16(block + wblk::kXResolution, uint16_t(resolution));
    WriteLE16(block + wblk::kYResolution, uint16_t(resolution));

    uint32_t left = 0, top = 0, width, length;
    // If either extent is zero, the offsets are ignored too and the default area starts at the
    // origin.
    if (a.Cx != 0 && a.Cy != 0) {
        left = uint32_t(a.x);
        top = uint32_t(a.y);
        width = uint32_t(a.Cx);
        length = uint32_t(a.Cy);
    } else if (ctx.feeder) {
        width = 8000;
        length = 0; // the page's own length
    } else {
        width = 8500;
        length = 14000;
    }
    WriteLE32(block + wblk::kLeft, left);
    WriteLE32(block + wblk::kTop, top);
    WriteLE32(block + wblk::kWidth, width);
    WriteLE32(block + wblk::kLength, length);

    const bool lineArt = a.nType == kLineArt;
    // Line art ignores nContrast and derives both bytes from the brightness: 0 gives 104 and 128,
    // and -104 gives 0 for both.
    if (lineArt) {
        block[wblk::kBrightness] = uint8_t(scan.nBrightness + 104);
        block[wblk::kContrast] = scan.nBrightness + 104 > 0 ? uint8_t(scan.nBrightness + 128) : 0;
    } else {
        block[wblk::kBrightness] = uint8_t(scan.nBrightness + 128);
        block[wblk::kContrast] = uint8_t(scan.nContrast + 128);
    }
    block[wblk::kThreshold] = 128;
    static constexpr uint8_t kCompositions[] = {kCompLineArt, kCompHalftone, kCompGray, kCompColour};
    // Keeps the index inside the four-entry table when nType is out of range.
    const int type = std::clamp<int>(a.nType, kLineArt, kColour);
    block[wblk::kComposition] = kCompositions[type];
    block[wblk::kBitsPerPixel] = type <= kHalftone ? 1 : 8;
    WriteLE16(block + wblk::kHalftone, uint16_t(a.nHalftone));
    block[wblk::kInvert] = a.nInvert ? 0x80 : 0;
    WriteLE16(block + wblk::kBitOrder, 0);
    block[wblk::kCompression] = 0;
    block[wblk::kFilter] = uint8_t(a.nFilter);
    for (int c = 0; c < 3; ++c) {
        block[wblk::kColourBrightness + c] = uint8_t(a.nBrightness);
        block[wblk::kColourContrast + c] = uint8_t(a.nContrast);
    }
}

void SetHTData(uint8_t* block, int n, const int16_t* thresholds)
{
    // The clamped n decides how many thresholds are read, so even n = 1 needs four values; the
    // maximum of 8 fills bytes 8 to 71.
    n = std::clamp(n, 2, 8);
    block[0] = 0;
    // Puts n - 1 into both halves of the byte: 4 gives 0x33, 8 gives 0x77.
    block[1] = uint8_t((n - 1) * 0x11);
    for (int i = 0; i < n * n; ++i)
        block[8 + i] = uint8_t(thresholds[i] + 128);
}

void SetGMData(uint8_t* block, uint8_t mask, const uint8_t* table)
{
    block[0] = mask;
    block[1] = 0;
    // The table must have 256 entries; they fill the block exactly to its end at 264.
    std::memcpy(block + 8, table, 256);
}

void SetLCDData(uint8_t* block, uint16_t language, const char* text)
{
    WriteLE16(block, language);
    // Zeroing also removes the tail of a longer earlier message when a block is reused, and a null
    // text leaves the field empty.
    std::memset(block + 2, 0, 16);
    // The field is zeroed and the copy leaves its last byte, so the text ends within it.
    if (text)
        std::copy_n(text, std::min<size_t>(std::strlen(text), 15), block + 2);
}

} // namespace k3500t
