// The frame description: the one record of the frame being written or read, shared by every process.
#pragma once

#include "tables.h"

#include <win/types.h>

#include <array>
#include <string>

namespace jpeg {

inline constexpr BYTE JPEGCOLOR_GRAY = 2;
inline constexpr BYTE JPEGCOLOR_RGB = 6;
inline constexpr BYTE JPEGENTROPY_HUFFMAN = 4;
inline constexpr BYTE JPEGENTROPY_ARITH = 5;
// The coding process, numbered as the library's callers number it.
inline constexpr BYTE kSequential = 1, kProgressive = 2, kLossless = 3;

// One Huffman table as read from a DHT segment.
struct HuffmanSlot {
    bool defined = false;
    std::array<BYTE, 16> bits{};
    std::array<BYTE, 256> values{};
};

// A component of the frame header.
struct FrameComponent {
    BYTE id = 0;
    BYTE h = 1, v = 1;
    BYTE quant = 0;
};

struct Frame {
    std::string file;
    BYTE color = JPEGCOLOR_GRAY;
    BYTE method = kSequential;
    BYTE entropy = JPEGENTROPY_HUFFMAN;
    BYTE h = 1, hcb = 1, hcr = 1, v = 1, vcb = 1, vcr = 1;
    BandTable bands = kDefaultBands;
    WORD width = 0, height = 0;
    WORD xDensity = 0, yDensity = 0;
    DWORD rawBytes = 0, fileBytes = 0;
    float ratio = 0;
    WORD restartInterval = 0;
    BYTE precision = 8;
    std::array<std::array<BYTE, 64>, 4> quant{}; // zigzag order
    std::array<bool, 4> quantDefined{};
    std::array<BYTE, 3> bandSummary{}; // lowest start, highest end, number of band scans
    bool suiteMark = false;            // a COM or APP15 segment carries the product word
    bool yccLossless = false;          // APP15: the lossless components are Y, Cb, Cr

    // Filled by the parser only.
    int components = 1;
    std::array<FrameComponent, 3> component{};
    std::array<HuffmanSlot, 4> dc{};
    std::array<HuffmanSlot, 4> ac{};

    int Components() const { return color == JPEGCOLOR_RGB ? 3 : 1; }
};

} // namespace jpeg
