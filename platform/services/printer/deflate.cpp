// Deflate with the fixed Huffman codes and hash-chained matches: simple, lossless, and small on the flat
// areas and repeated rows that printed pages are mostly made of.
#include "deflate.h"

#include <algorithm>
#include <array>

namespace printer {
namespace {

constexpr int kWindow = 32768;
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 48;

struct Code {
    std::uint16_t base;
    std::uint8_t extra;
};

constexpr std::array<Code, 29> kLengths{{{3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},  {8, 0},  {9, 0},  {10, 0},
                                         {11, 1},  {13, 1},  {15, 1},  {17, 1},  {19, 2}, {23, 2}, {27, 2}, {31, 2},
                                         {35, 3},  {43, 3},  {51, 3},  {59, 3},  {67, 4}, {83, 4}, {99, 4}, {115, 4},
                                         {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0}}};
constexpr std::array<Code, 30> kDistances{{{1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
                                           {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
                                           {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
                                           {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
                                           {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13}}};

// Writes bits least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void put(std::uint32_t value, int count)
    {
        acc_ |= std::uint64_t{value} << used_;
        used_ += count;
        while (used_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_));
            acc_ >>= 8;
            used_ -= 8;
        }
    }
    // Huffman codes go most significant bit first.
    void code(std::uint32_t value, int count)
    {
        std::uint32_t reversed = 0;
        for (int i = 0; i < count; ++i)
            reversed |= ((value >> i) & 1u) << (count - 1 - i);
        put(reversed, count);
    }
    void flush()
    {
        if (used_ > 0)
            out_.push_back(static_cast<std::uint8_t>(acc_));
        acc_ = 0;
        used_ = 0;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint64_t acc_ = 0;
    int used_ = 0;
};

void PutSymbol(BitWriter& bits, int symbol)
{
    if (symbol < 144)
        bits.code(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.code(0x190 + (symbol - 144), 9);
    else if (symbol < 280)
        bits.code(symbol - 256, 7);
    else
        bits.code(0xC0 + (symbol - 280), 8);
}

void PutMatch(BitWriter& bits, int length, int distance)
{
    int l = 0;
    while (l + 1 < int(kLengths.size()) && kLengths[l + 1].base <= length)
        ++l;
    PutSymbol(bits, 257 + l);
    bits.put(length - kLengths[l].base, kLengths[l].extra);
    int d = 0;
    while (d + 1 < int(kDistances.size()) && kDistances[d + 1].base <= distance)
        ++d;
    bits.code(d, 5);
    bits.put(distance - kDistances[d].base, kDistances[d].extra);
}

std::uint32_t Adler32(std::span<const std::uint8_t> data)
{
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < data.size()) {
        // 5552 bytes is the most that can be summed before the 32-bit sums could overflow.
        const std::size_t end = std::min(data.size(), i + 5552);
        for (; i < end; ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::uint32_t Hash(const std::uint8_t* p)
{
    const std::uint32_t v = std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    return (v * 2654435761u) >> (32 - kHashBits);
}

} // namespace

std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data)
{
    std::vector<std::uint8_t> out;
    out.reserve(data.size() / 4 + 64);
    out.push_back(0x78); // deflate, 32 KB window
    out.push_back(0x01); // fastest-level hint; 0x7801 is a multiple of 31 as the header check needs
    BitWriter bits(out);
    bits.put(1, 1); // the last block
    bits.put(1, 2); // fixed codes

    const std::size_t n = data.size();
    std::vector<std::int32_t> head(std::size_t{1} << kHashBits, -1);
    std::vector<std::int32_t> previous(kWindow, -1);
    auto insert = [&](std::size_t at) {
        const std::uint32_t h = Hash(&data[at]);
        previous[at % kWindow] = head[h];
        head[h] = static_cast<std::int32_t>(at);
    };

    std::size_t i = 0;
    while (i < n) {
        int bestLength = 0;
        std::size_t bestDistance = 0;
        if (i + kMinMatch <= n) {
            const std::size_t limit = std::min<std::size_t>(kMaxMatch, n - i);
            std::int32_t candidate = head[Hash(&data[i])];
            for (int chain = 0; candidate >= 0 && chain < kMaxChain; ++chain) {
                const std::size_t c = static_cast<std::size_t>(candidate);
                if (i - c > std::size_t{kWindow - 1})
                    break;
                if (data[c + bestLength] == data[i + bestLength] || bestLength == 0) {
                    std::size_t length = 0;
                    while (length < limit && data[c + length] == data[i + length])
                        ++length;
                    if (int(length) > bestLength) {
                        bestLength = int(length);
                        bestDistance = i - c;
                        if (length == limit)
                            break;
                    }
                }
                const std::int32_t next = previous[c % kWindow];
                if (next >= candidate)
                    break; // the slot was reused by a newer position
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            PutMatch(bits, bestLength, int(bestDistance));
            for (int k = 0; k < bestLength; ++k, ++i)
                if (i + kMinMatch <= n)
                    insert(i);
        } else {
            PutSymbol(bits, data[i]);
            if (i + kMinMatch <= n)
                insert(i);
            ++i;
        }
    }
    PutSymbol(bits, 256);
    bits.flush();
    const std::uint32_t adler = Adler32(data);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

} // namespace printer
