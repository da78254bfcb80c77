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
