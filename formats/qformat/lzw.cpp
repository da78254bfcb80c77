// LZW decoder and encoder shared by the GIF and TIFF codecs.
#include "lzw.h"

#include <algorithm>
#include <cstring>

namespace formats {

LzwDecoder::LzwDecoder(LzwFlavour flavour, int minCodeSize) : codes_(flavour, minCodeSize)
{
    for (int i = 0; i < codes_.clearCode; ++i)
        table_[i] = {0, static_cast<BYTE>(i), static_cast<BYTE>(i), 1};
    Reset();
}

void LzwDecoder::Reset()
{
    ResetTable();
    bits_ = 0;
    bitCount_ = 0;
    pendingStart_ = pendingEnd_ = 0;
    ended_ = false;
}

void LzwDecoder::ResetTable()
{
    codes_.Clear();
    previous_ = -1;
}

LzwDecoder::Status LzwDecoder::Decode(std::span<const BYTE>& in, std::span<BYTE> out, std::size_t& produced)
{
    return codes_.flavour == LzwFlavour::Gif ? DecodeAs<LzwFlavour::Gif>(in, out, produced)
                                             : DecodeAs<LzwFlavour::Tiff>(in, out, produced);
}

// The loop keeps the coder's state in locals and puts it back whenever it returns.
template <LzwFlavour F>
LzwDecoder::Status LzwDecoder::DecodeAs(std::span<const BYTE>& in, std::span<BYTE> out, std::size_t& produced)
{
    produced = 0;
    std::uint64_t bits = bits_;
    int count = bitCount_;
    int width = codes_.width;
    int nextFree = codes_.nextFree;
    int previous = previous_;
    Entry* const table = table_.data();
    // The entry at which the code width grows: GIF widens when the table reaches the width's size, TIFF one early.
    const auto widenAt = [](int w) { return w < kLzwMaxBits ? (1 << w) - (F == LzwFlavour::Tiff ? 1 : 0) : 0x10000; };
    int widen = widenAt(width);
    const auto leave = [&](Status status) {
        bits_ = bits;
        bitCount_ = count;
        codes_.width = width;
        codes_.nextFree = nextFree;
        previous_ = previous;
        return status;
    };
    for (;;) {
        if (pendingStart_ < pendingEnd_) {
            const std::size_t n = std::min(pendingEnd_ - pendingStart_, out.size() - produced);
            std::memcpy(out.data() + produced, pending_.data() + pendingStart_, n);
            produced += n;
            pendingStart_ += n;
            if (pendingStart_ < pendingEnd_)
                return leave(Status::OutputFull);
        }
        if (ended_)
            return leave(Status::End);
        if (produced == out.size())
            return leave(Status::OutputFull);

        if (count < width) {
            // Whole bytes go into the accumulator, as many as there are room and input for.
            if (in.empty())
                return leave(Status::NeedInput);
            std::size_t used = 0;
            if constexpr (F == LzwFlavour::Gif) {
                while (count <= 56 && used < in.size()) {
                    bits |= static_cast<std::uint64_t>(in[used++]) << count;
                    count += 8;
                }
            } else {
                while (count <= 56 && used < in.size()) {
                    bits = (bits << 8) | in[used++];
                    count += 8;
                }
            }
            in = in.subspan(used);
            if (count < width)
                return leave(Status::NeedInput);
        }
        const int mask = (1 << width) - 1;
        int code;
        if constexpr (F == LzwFlavour::Gif) {
            code = static_cast<int>(bits & mask);
            bits >>= width;
            count -= width;
        } else {
            code = static_cast<int>((bits >> (count - width)) & mask);
            count -= width;
            bits &= (std::uint64_t{1} << count) - 1;
        }

        if (code == codes_.clearCode) {
            nextFree = codes_.firstFree;
            width = codes_.minCodeSize + 1;
            widen = widenAt(width);
            previous = -1;
            continue;
        }
        if (code == codes_.endCode) {
            ended_ = true;
            continue;
        }
        if (previous < 0) {
            if (code >= codes_.clearCode)
                return leave(Status::Error);
        } else {
            // A new entry: the previous string and the first symbol of this one, which for the code about to be
            // made is the previous string's own first.
            if (code > nextFree || nextFree >= kLzwCodes)
                return leave(Status::Error); // a code not yet made, or a table past 4096 entries without a clear
            const Entry& p = table[previous];
            const BYTE first = code < nextFree ? table[code].first : p.first;
            table[nextFree] = {static_cast<WORD>(previous), first, p.first, static_cast<WORD>(p.length + 1)};
            if (++nextFree == widen)
                widen = widenAt(++width);
        }
        previous = code;

        // Write the string backwards, straight into the output when it fits.
        const std::size_t length = table[code].length;
        BYTE* target;
        const bool direct = length <= out.size() - produced;
        if (direct) {
            target = out.data() + produced;
        } else {
            target = pending_.data();
            pendingStart_ = 0;
            pendingEnd_ = length;
        }
        int c = code;
        for (std::size_t i = length; i-- > 0;) {
            target[i] = table[c].suffix;
            c = table[c].prefix;
        }
        if (direct)
            produced += length;
    }
}

namespace {

// Adds a code to the bit accumulator; once 32 bits or more are pending, a whole word of them goes to `put`, which
// moves on. Finish writes the rest.
template <LzwFlavour F>
inline void PutCode(std::uint64_t& bits, int& count, int width, int code, BYTE*& put)
{
    if constexpr (F == LzwFlavour::Gif) {
        bits |= static_cast<std::uint64_t>(code) << count;
        count += width;
        if (count >= 32) {
            const auto word = static_cast<DWORD>(bits);
            put[0] = static_cast<BYTE>(word);
            put[1] = static_cast<BYTE>(word >> 8);
            put[2] = static_cast<BYTE>(word >> 16);
            put[3] = static_cast<BYTE>(word >> 24);
            put += 4;
            bits >>= 32;
            count -= 32;
        }
    } else {
        bits = (bits << width) | static_cast<std::uint64_t>(code);
        count += width;
        if (count >= 32) {
            count -= 32;
            const auto word = static_cast<DWORD>(bits >> count);
            put[0] = static_cast<BYTE>(word >> 24);
            put[1] = static_cast<BYTE>(word >> 16);
            put[2] = static_cast<BYTE>(word >> 8);
            put[3] = static_cast<BYTE>(word);
            put += 4;
            bits &= (std::uint64_t{1} << count) - 1;
        }
    }
}

} // namespace

LzwEncoder::LzwEncoder(LzwFlavour flavour, int minCodeSize, std::vector<BYTE>& out)
    : codes_(flavour, minCodeSize), out_(out), table_(kSlots, 0)
{
    ResetTable();
    Emit(codes_.clearCode);
}

void LzwEncoder::Restart()
{
    current_ = -1;
    bits_ = 0;
    bitCount_ = 0;
    ResetTable();
    Emit(codes_.clearCode);
}

void LzwEncoder::ResetTable()
{
    codes_.Clear();
    std::fill(table_.begin(), table_.end(), 0);
}

void LzwEncoder::Emit(int code)
{
    BYTE word[4];
    BYTE* put = word;
    if (codes_.flavour == LzwFlavour::Gif)
        PutCode<LzwFlavour::Gif>(bits_, bitCount_, codes_.width, code, put);
    else
        PutCode<LzwFlavour::Tiff>(bits_, bitCount_, codes_.width, code, put);
    out_.insert(out_.end(), word, put);
}

// One more table entry is counted, and the code width follows it as the decoder's will.
void LzwEncoder::CountEntry()
{
    ++codes_.nextFree;
    const int limit = codes_.flavour == LzwFlavour::Gif ? (1 << codes_.width) + 1 : (1 << codes_.width);
    if (codes_.nextFree == limit && codes_.width < kLzwMaxBits)
        ++codes_.width;
}

void LzwEncoder::Add(std::span<const BYTE> symbols)
{
    if (codes_.flavour == LzwFlavour::Gif)
        AddAs<LzwFlavour::Gif>(symbols);
    else
        AddAs<LzwFlavour::Tiff>(symbols);
}

// The loop keeps the coder's state in locals and writes codes straight into room made beforehand: each symbol ends
// at most one string and one clear code, 24 bits, and whole words of 32 bits leave the accumulator.
template <LzwFlavour F>
void LzwEncoder::AddAs(std::span<const BYTE> symbols)
{
    const std::size_t start = out_.size();
    out_.resize(start + 3 * symbols.size() + 8);
    BYTE* put = out_.data() + start;
    std::uint64_t bits = bits_;
    int count = bitCount_;
    int width = codes_.width;
    int current = current_;
    int nextFree = codes_.nextFree;
    // The entry at which the code width grows, as the decoder will see it.
    // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): widths start at the minimum code size + 1.
    const auto widenAt = [](int w) { return w < kLzwMaxBits ? (1 << w) + (F == LzwFlavour::Gif ? 1 : 0) : 0x10000; };
    int widen = widenAt(width);
    const auto emit = [&](int code) { PutCode<F>(bits, count, width, code, put); };
    std::uint32_t* const table = table_.data();
    for (const BYTE symbol : symbols) {
        if (current < 0) {
            current = symbol;
            continue;
        }
        const DWORD key = static_cast<DWORD>(current) << 8 | symbol;
        DWORD slot = (key * kHashFactor) >> kSlotShift;
        std::uint32_t entry = table[slot];
        while (entry != 0 && entry >> kLzwMaxBits != key) {
            slot = (slot + 1) & (kSlots - 1);
            entry = table[slot];
        }
        if (entry != 0) {
            current = static_cast<int>(entry & 0xFFF);
            continue;
        }
        table[slot] = key << kLzwMaxBits | static_cast<DWORD>(nextFree);
        emit(current);
        current = symbol;
        if (++nextFree == widen)
            widen = widenAt(++width);
        if (nextFree == kLzwCodes - 1) {
            // The table is full: the string just begun continues after the clear, so no symbol is lost.
            emit(codes_.clearCode);
            ResetTable();
            nextFree = codes_.nextFree;
            width = codes_.width;
            widen = widenAt(width);
        }
    }
    out_.resize(static_cast<std::size_t>(put - out_.data()));
    bits_ = bits;
    bitCount_ = count;
    codes_.width = width;
    current_ = current;
    codes_.nextFree = nextFree;
}

void LzwEncoder::Finish()
{
    if (current_ >= 0) {
        Emit(current_);
        CountEntry();
    }
    Emit(codes_.endCode);
    // The pending bits, the last byte padded with zero bits.
    while (bitCount_ > 0) {
        if (codes_.flavour == LzwFlavour::Gif) {
            out_.push_back(static_cast<BYTE>(bits_));
            bits_ >>= 8;
        } else {
            out_.push_back(static_cast<BYTE>(bitCount_ >= 8 ? bits_ >> (bitCount_ - 8) : bits_ << (8 - bitCount_)));
        }
        bitCount_ = std::max(0, bitCount_ - 8);
    }
    bits_ = 0;
}

} // namespace formats
