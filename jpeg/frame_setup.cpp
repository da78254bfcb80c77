// The frame description of an encode.
#include "frame_setup.h"

namespace jpeg {

// Turns an encode request into a Frame and passes it to the encoder of its method. The table
// functions put 64 luminance and 64 chrominance values into zigzag order, kZigzag[k] being the
// zigzag place of natural cell k. SetupEncodeFrame() then copies these tables and the image's
// facts into the frame, which EncodeFrame() reads to pick the process.
std::array<BYTE, 128> StandardTables()
{
    std::array<BYTE, 128> t{};
    for (int k = 0; k < 64; ++k) {
        t[kZigzag[k]] = kLumaQuant[k];
        t[64 + kZigzag[k]] = kChromaQuant[k];
    }
    return t;
}

std::array<BYTE, 128> UserTables(const BYTE* natural)
{
    std::array<BYTE, 128> t{};
    for (int k = 0; k < 64; ++k) {
        t[kZigzag[k]] = natural[k];
        t[64 + kZigzag[k]] = natural[64 + k];
    }
    return t;
}

void SetupEncodeFrame(Frame& f, const EncodeChoices& c, const ImageFacts& image)
{
    // The reset below clears the whole frame, so the file name is carried across it.
    const std::string file = f.file;
    f = Frame{};
    f.file = file;
    f.method = c.method;
    f.width = static_cast<WORD>(image.width);
    f.height = static_cast<WORD>(image.height);
    f.xDensity = static_cast<WORD>(image.xDensity);
    f.yDensity = static_cast<WORD>(image.yDensity);
    const bool gray = image.bitsPerPixel == 8;
    f.color = gray ? JPEGCOLOR_GRAY : JPEGCOLOR_RGB;
    f.components = gray ? 1 : 3;
    f.entropy = JPEGENTROPY_HUFFMAN;
    f.h = f.v = f.hcb = f.hcr = f.vcb = f.vcr = 1;
    f.rawBytes = static_cast<DWORD>(image.width) * image.height * (gray ? 1 : 3);
    f.bands = c.bands;
    for (int i = 0; i < 3; ++i)
        f.component[i] = {static_cast<BYTE>(i + 1), 1, 1, static_cast<BYTE>(i == 0 ? 0 : 1)};
    if (c.method == kLossless) {
        // Lossless coding restarts after one row of pixels and needs neither sampling factors nor
        // quantisation tables.
        f.restartInterval = static_cast<WORD>(image.width);
        return;
    }
    if (!gray) {
        f.h = static_cast<BYTE>(c.h);
        f.v = static_cast<BYTE>(c.v);
        f.component[0].h = f.h;
        f.component[0].v = f.v;
    }
    // One row of MCUs, rounded up: a width of 100 with h = 2 gives (100 + 15) / 16 = 7.
    f.restartInterval = static_cast<WORD>((image.width + 8 * f.h - 1) / (8 * f.h));
    std::copy_n(c.quant.begin(), 64, f.quant[0].begin());
    std::copy_n(c.quant.begin() + 64, 64, f.quant[1].begin());
    f.quantDefined[0] = f.quantDefined[1] = true;
}

EncodeResult EncodeFrame(Services& s, Frame& f, ImageAccess& image, std::string_view comText, BandDialog* dialog)
{
    switch (f.method) {
    case kSequential: return EncodeSequential(s, f, image, comText);
    case kProgressive: {
        struct AllBands : BandDialog {
            BandChoice Ask(int, DWORD) override { return BandChoice::Next; }
            void View(ImageAccess&) override {}
        } all;
        return EncodeProgressive(s, f, image, comText, dialog ? *dialog : all);
    }
    default: return EncodeLossless(s, f, image, comText);
    }
}

} // namespace jpeg
