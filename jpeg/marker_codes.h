// The markers of the files. A marker is the byte kMarker and then its code; within entropy-coded data a kMarker
// byte that is data is followed by kStuffed.
#pragma once

#include <win/types.h>

namespace jpeg::marker {

inline constexpr BYTE kMarker = 0xFF;
inline constexpr BYTE kStuffed = 0x00;
inline constexpr BYTE kTem = 0x01; // stands alone, with no segment

// Frame headers: the low four bits give the process, 8 and above arithmetic coding.
inline constexpr BYTE kSof0 = 0xC0; // baseline
inline constexpr BYTE kSof1 = 0xC1; // extended sequential
inline constexpr BYTE kSof2 = 0xC2; // progressive
inline constexpr BYTE kSof3 = 0xC3; // lossless
inline constexpr BYTE kSof9 = 0xC9, kSof10 = 0xCA, kSof11 = 0xCB;
inline constexpr BYTE kDht = 0xC4;

inline constexpr BYTE kRst0 = 0xD0, kRst7 = 0xD7; // restart markers, numbered modulo 8
inline constexpr BYTE kSoi = 0xD8;
inline constexpr BYTE kEoi = 0xD9;
inline constexpr BYTE kSos = 0xDA;
inline constexpr BYTE kDqt = 0xDB;
inline constexpr BYTE kDri = 0xDD;
inline constexpr BYTE kApp0 = 0xE0;  // JFIF
inline constexpr BYTE kApp1 = 0xE1;  // Exif
inline constexpr BYTE kApp15 = 0xEF; // the suite's own mark
inline constexpr BYTE kCom = 0xFE;

// Sizes of the parts of segments. A segment's length counts its own two-byte length field.
inline constexpr int kLengthBytes = 2;
inline constexpr int kHuffmanHeadBytes = 17;   // class and id, then the counts of codes of 1 to 16 bits
inline constexpr int kQuantTableBytes = 65;    // precision and id, then 64 values of 8 bits
inline constexpr int kFrameHeadBytes = 8;      // length, precision, height, width, component count
inline constexpr int kFrameComponentBytes = 3; // id, sampling factors, quantisation table
inline constexpr int kScanHeadBytes = 6;       // length, component count; spectral start, end, approximation
inline constexpr int kScanComponentBytes = 2;  // id, entropy tables

// Two four-bit fields in one byte: a table's class and id, sampling factors, a scan's DC and AC tables.
constexpr BYTE Nibbles(int high, int low)
{
    return static_cast<BYTE>(high << 4 | low);
}

// The two bytes of a marker as one big-endian word.
constexpr WORD Word(BYTE code)
{
    return static_cast<WORD>(kMarker << 8 | code);
}

constexpr bool IsRestart(BYTE code)
{
    return code >= kRst0 && code <= kRst7;
}

constexpr bool IsFrame(BYTE code)
{
    return (code >= kSof0 && code <= kSof3) || (code >= kSof9 && code <= kSof11);
}

} // namespace jpeg::marker
