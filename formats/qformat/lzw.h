// LZW coding in the two flavours of our files: GIF (codes packed least significant bit first, a chosen minimum code
// size) and TIFF (codes packed most significant bit first, 8-bit symbols, widths changing one code early).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

#include "win/types.h"

namespace formats {

enum class LzwFlavour { Gif, Tiff };

// Codes are at most 12 bits wide, so a table holds at most 4096 of them.
inline constexpr int kLzwMaxBits = 12;
inline constexpr int kLzwCodes = 1 << kLzwMaxBits;

// The codes of a stream, alike for reading and writing: the clear and end codes that follow the symbols, the
// first code the table gives, and the next code and the code width, which start over at each clear.
struct LzwCodes {
    LzwCodes(LzwFlavour flavour, int minCodeSize)
        : flavour(flavour), minCodeSize(minCodeSize), clearCode(1 << minCodeSize), endCode(clearCode + 1),
          firstFree(clearCode + 2)
    {
    }
    void Clear()
    {
        nextFree = firstFree;
        width = minCodeSize + 1;
    }

    LzwFlavour flavour;
    int minCodeSize;
    int clearCode;
    int endCode;
    int firstFree;
    int nextFree = 0;
    int width = 0;
};

class LzwDecoder {
public:
    enum class Status { NeedInput, OutputFull, End, Error };

    // minCodeSize: GIF's code size (2 to 11); TIFF uses 8.
    LzwDecoder(LzwFlavour flavour, int minCodeSize);

    // Decodes codes from `in` (consumed bytes are removed from it) into `out` until `out` is full, the input runs
    // dry, the end code comes or the data is invalid. `produced` receives the bytes written to `out`.
    Status Decode(std::span<const BYTE>& in, std::span<BYTE> out, std::size_t& produced);

    // Starts over with an empty table (TIFF strips are separate streams).
    void Reset();

private:
    struct Entry {
        WORD prefix;
        BYTE suffix;
        BYTE first;
        WORD length;
    };
    template <LzwFlavour F>
    Status DecodeAs(std::span<const BYTE>& in, std::span<BYTE> out, std::size_t& produced);
    void ResetTable();

    LzwCodes codes_;
    int previous_ = -1; // -1: the next code is the first after a clear
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::array<Entry, kLzwCodes> table_{};
    std::array<BYTE, kLzwCodes> pending_{};
    std::size_t pendingStart_ = 0;
    std::size_t pendingEnd_ = 0;
    bool ended_ = false;
};

class LzwEncoder {
public:
    // Codes go to `out` as whole bytes; the caller drains it whenever it likes.
    LzwEncoder(LzwFlavour flavour, int minCodeSize, std::vector<BYTE>& out);

    void Add(std::span<const BYTE> symbols);
    // Emits the last string and the end code, and pads the last byte with zero bits.
    void Finish();
    // Begins a new stream into the same output (TIFF strips), keeping the tables' memory.
    void Restart();

private:
    template <LzwFlavour F>
    void AddAs(std::span<const BYTE> symbols);
    void Emit(int code);
    void ResetTable();
    void CountEntry();

    LzwCodes codes_;
    int current_ = -1;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;
    std::vector<BYTE>& out_;
    // The string table, open-addressed: one 32-bit slot each, the key (prefix and symbol) in the high 20 bits and
    // the code in the low 12, 0 for an empty slot (no string has code 0). Each symbol waits on a look-up, so the
    // 8192 slots are sized for the first-level cache; they keep the at most 3837 entries of a table less than half
    // full, and clearing them at a reset costs little beside the thousands of symbols that filled them.
    static constexpr DWORD kSlots = 8192;
    static constexpr int kSlotShift = 32 - std::countr_zero(kSlots); // a key's hash keeps the bits that pick a slot
    static constexpr DWORD kHashFactor = 2654435761u; // 2^32 divided by the golden ratio: spreads nearby keys
    std::vector<std::uint32_t> table_;
};

} // namespace formats
