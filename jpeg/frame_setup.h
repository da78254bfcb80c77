// Filling the frame description for an encode, from the request's choices and the image.
#pragma once

#include "frame.h"
#include "processes.h"

#include <array>
#include <optional>

namespace jpeg {

struct EncodeChoices {
    BYTE method = 1;
    // Quantisation tables in zigzag order: luminance then chrominance.
    std::array<BYTE, 128> quant{};
    int h = 2, v = 2; // luminance sampling factors 1..4
    BandTable bands = kDefaultBands;
};

struct ImageFacts {
    int width = 0, height = 0;
    int bitsPerPixel = 24;
    int xDensity = 0, yDensity = 0;
};

// The zigzag tables of a request: standard, level row or the caller's natural-order table.
std::array<BYTE, 128> StandardTables();
std::array<BYTE, 128> UserTables(const BYTE* natural128);

void SetupEncodeFrame(Frame& f, const EncodeChoices& choices, const ImageFacts& image);

// Runs the encoder of the frame's method on the image (8 bits gray, else 24 bits).
EncodeResult EncodeFrame(Services& s, Frame& f, ImageAccess& image, std::string_view comText, BandDialog* dialog);

// The text of the COM segment when the library's string table is not at hand.
inline constexpr std::string_view kDefaultComText = "Tessellan Pictorix JPEG codec";

} // namespace jpeg
