// Fonts: faces found through FreeType, sized and styled as a LOGFONT asks, rendered as one-bit glyphs hinted for
// monochrome.
#pragma once

#include "dc.h"

#include <string>
#include <unordered_map>

namespace gdi {

LOGFONT StockFontLog(int index);

struct Glyph {
    int width = 0; // of the bitmap
    int height = 0;
    int left = 0;           // bitmap's left edge right of the pen position
    int top = 0;            // bitmap's top row above the baseline
    int advance = 0;        // pixels
    std::vector<BYTE> bits; // one byte a pixel, 1 where the glyph is inked
};

// A face at one pixel size and style.
struct RealFont {
    std::string face; // the face name reported
    TEXTMETRIC metrics{};
    int underlinePosition = 1; // rows below the baseline
    int underlineThickness = 1;
    int strikePosition = 0; // rows above the baseline
    int escapement = 0;     // 0, 900, 1800 or 2700
    bool underline = false;
    bool strikeOut = false;
    void* ftFace = nullptr;
    int xPixels = 0;
    int yPixels = 0;
    std::unordered_map<unsigned, Glyph> cache;

    const Glyph& glyph(unsigned codePoint);
};

// The font selected in the context, realised at the context's mapping.
RealFont& FontOf(DeviceContext& dc);

// Decodes text: UTF-8 where it is valid, otherwise each byte as a Windows-1252 character.
std::vector<unsigned> DecodeText(const char* text, size_t bytes);

} // namespace gdi
