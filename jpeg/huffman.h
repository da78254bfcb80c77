// Huffman coding between the processes and the file buffer: derived tables, the bit writer with byte stuffing,
// the bit reader with marker detection, and the coding of DC differences, sequential AC coefficients and the
// spectral bands of the progressive process with its own end-of-band runs.
#pragma once

#include "dct.h"
#include "file_buffer.h"
#include "frame.h"
#include "marker_codes.h"

#include <array>
#include <cstdint>
#include <span>

namespace jpeg {

// Number of bits of |v|, 0 for 0.
int Category(int v);

struct EncoderTable {
    std::array<WORD, 256> code{};
    std::array<BYTE, 256> length{}; // 0: the symbol has no code
};

struct DecoderTable {
    std::array<int, 18> maxcode{}; // maxcode[l] for l = 1..16, -1 when none; [17] is a sentinel
    std::array<int, 17> mincode{};
    std::array<int, 17> valptr{};
    std::array<BYTE, 256> values{};
    // Codes of at most kLook bits, found in one step: length (0: longer code) and symbol by the next bits.
    static constexpr int kLook = 9;
    std::array<BYTE, 1 << kLook> lookLength{};
    std::array<BYTE, 1 << kLook> lookSymbol{};
};

// False when the counts do not describe a valid code (more than 256 values, or too many codes of a length).
bool BuildEncoderTable(std::span<const BYTE, 16> bits, std::span<const BYTE> values, EncoderTable& out);
bool BuildDecoderTable(std::span<const BYTE, 16> bits, std::span<const BYTE> values, DecoderTable& out);

class BitWriter {
public:
    explicit BitWriter(FileBuffer& out) : out_(out) {}
    bool Bits(DWORD value, int n);
    // Pads the last byte with 0 bits and writes it.
    bool Flush();
    void Reset() { acc_ = 0, count_ = 0; }

private:
    bool Byte(BYTE b) { return out_.Put(b) && (b != marker::kMarker || out_.Put(marker::kStuffed)); }
    FileBuffer& out_;
    DWORD acc_ = 0;
    int count_ = 0; // bits waiting in acc_, at its low end
};

// One component position's tables and predictor.
struct EncodeSet {
    const EncoderTable* dc = nullptr;
    const EncoderTable* ac = nullptr;
};

class HuffmanEncoder {
public:
    explicit HuffmanEncoder(FileBuffer& out) : bits_(out) {}
    void SetTables(int position, const EncoderTable* dc, const EncoderTable* ac) { sets_[position] = {dc, ac}; }
    bool Dc(int position, int value);
    // Coefficients 1..63 of a zigzag block.
    bool Ac(int position, const Block& zigzag);
    bool BlockDcAc(int position, const Block& zigzag) { return Dc(position, zigzag[0]) && Ac(position, zigzag); }
    // One band of width w for every block: coefficients [b * w, b * w + w) of `band` for block b.
    bool Band(bool ac, int position, std::span<const std::int16_t> band, int blocks, int w);
    // A DC difference as the lossless process codes it: category and bits with the DC table.
    bool Difference(int position, int diff);
    bool Flush() { return bits_.Flush(); }
    void ResetInterval()
    {
        bits_.Reset();
        predictor_ = {};
    }

private:
    bool Code(const EncoderTable& t, int symbol);
    bool Magnitude(int v, int s);
    // ZRLs while the run is above 15, then the run and size symbol and the bits of a non-zero value; the run
    // starts again from 0. Values beyond the tables' categories are clamped.
    bool NonZero(const EncoderTable& t, int& run, int value);
    BitWriter bits_;
    std::array<EncodeSet, 3> sets_{};
    std::array<int, 3> predictor_{};
};

class HuffmanDecoder {
public:
    explicit HuffmanDecoder(FileBuffer& in) : in_(in) {}
    void SetTables(int position, const DecoderTable* dc, const DecoderTable* ac) { sets_[position] = {dc, ac}; }
    // One block's DC and AC into `zigzag` (cleared first). False when a marker, the file's end or corrupt data
    // stopped the block.
    bool BlockDcAc(int position, Block& zigzag);
    // The highest zigzag position that the last BlockDcAc set (0 for a block of DC alone).
    int LastPosition() const { return last_; }
    bool DcOnly(int position, std::int16_t& value);
    // One band of width w for every block; values into band[b * w + i].
    bool Band(bool ac, int position, std::span<std::int16_t> band, int blocks, int w);
    // A lossless difference.
    bool Difference(int position, int& diff);
    // Bits of the current byte dropped, predictors 0, marker flag cleared.
    void Reset();
    bool MarkerHit() const { return marker_; }
    bool Corrupt() const { return corrupt_; }
    bool Ended() const { return ended_; }

private:
    struct Set {
        const DecoderTable* dc = nullptr;
        const DecoderTable* ac = nullptr;
    };
    void Fill();
    // Makes n <= 25 bits available (zero bits past a marker or the end).
    void Need(int n)
    {
        if (count_ < n)
            Fill();
    }
    // Takes n bits; sets the marker flag when they reach past the data.
    DWORD Take(int n);
    int Symbol(const DecoderTable& t);
    int Receive(int s);

    FileBuffer& in_;
    std::array<Set, 3> sets_{};
    std::array<int, 3> predictor_{};
    static constexpr int kAccBits = 64;
    static constexpr int kRoomForByte = kAccBits - 8; // fill while count_ is at most this
    std::uint64_t acc_ = 0;                           // bits at the top end
    int count_ = 0;                                   // bits in acc_
    int real_ = 0;      // of them, bits of data (the rest are zeros past a marker or the end)
    bool stop_ = false; // a marker or the end was met while filling
    bool marker_ = false;
    bool corrupt_ = false;
    bool ended_ = false;
    int last_ = 0;
};

} // namespace jpeg
