// The compressed file format of the distribution disk: a 14-byte header and a sliding-window code.
//
// Header: the eight signature bytes, the mode byte 'A', the character that the disk name replaced by "_"
// (0 when none), and the expanded size as a little-endian 32-bit number. Then groups of eight items, each
// group led by a flag byte read from its lowest bit: a set bit is one literal byte, a clear bit a pair of
// bytes naming a run of 3 to 18 bytes in a 4,096-byte window that starts filled with blanks and is first
// written at position 4,080.
#pragma once

#include <win/types.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lz {

inline constexpr std::size_t kHeaderSize = 14;

// True when `bytes` begins with a complete header of this format.
bool IsCompressed(std::span<const BYTE> bytes);

// The whole compressed file for `data`; `lastChar` is the character of the expanded name that the disk name
// replaces with "_" (0 when the name keeps all its characters).
std::vector<BYTE> Compress(std::span<const BYTE> data, char lastChar);

struct Expanded {
    std::vector<BYTE> bytes;
    char lastChar = 0; // from the header
};

// Expands a whole compressed file. Empty when the header is missing or the data is cut short or does not
// give exactly the size that the header states.
std::optional<Expanded> Expand(std::span<const BYTE> file);

// The disk name of a file: its last character replaced by "_" ("VER.DLL" gives "VER.DL_"); a name without
// an extension gains "._" ("README" gives "README._"). The replaced character, or 0, goes to `lastChar`.
std::string CompressedName(std::string_view name, char& lastChar);

} // namespace lz
