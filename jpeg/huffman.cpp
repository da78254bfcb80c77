// Huffman tables, bit writer and bit reader, and the block and band coding built on them.
#include "huffman.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace jpeg {

namespace {

// The largest magnitudes that the tables' categories can carry: 11 bits for DC differences, 10 for AC values.
constexpr int kMaxDc = 2047;
constexpr int kMaxAc = 1023;
// AC symbols are run << 4 | size; two stand alone: the end of a block and a run of sixteen zeros.
constexpr int kEndOfBlock = 0x00, kSixteenZeros = 0xF0;
// The largest sizes: of a DC difference, of an end-of-band run's count, of a lossless difference (whose 16 stands
// for 32768 with no further bits).
constexpr int kMaxDcSize = 11, kMaxEobRunSize = 14, kMaxLosslessSize = 16;

// Code sizes and codes in order, one for each of the first `count` values.
struct Codes {
    // Entry k belongs to the k-th value of the table, not to symbol k; both builders map it
    // through `values`.
    std::array<BYTE, 256> size{};
    std::array<WORD, 256> code{};
    int count = 0;
};

// The generation of the size and code tables; nullopt when the counts are not a code.
std::optional<Codes> GenerateCodes(std::span<const BYTE, 16> bits, size_t nvalues)
{
    Codes codes;
    auto& [size, code, count] = codes;
    for (int l = 1; l <= 16; ++l)
        count += bits[l - 1];
    // Checked before anything is stored: a larger sum would run past the 256 entries here, or past
    // the caller's values in the builders.
    if (count > 256 || static_cast<size_t>(count) > nvalues)
        return std::nullopt;
    int k = 0;
    DWORD next = 0;
    for (int l = 1; l <= 16; ++l) {
        for (int i = 0; i < bits[l - 1]; ++i) {
            // Length l has room for 1 << l codes, so three codes of one bit fail at the third,
            // when next is 2. A code of all ones passes, but no further code fits after it.
            if (next >= (1u << l))
                return std::nullopt;
            size[k] = static_cast<BYTE>(l);
            code[k] = static_cast<WORD>(next);
            ++k;
            ++next;
        }
        // Appending a 0 to the next free code keeps shorter codes from being prefixes of longer
        // ones. One code of 2 bits and five of 3 bits give 00, then 010 to 110.
        next <<= 1;
    }
    return codes;
}

} // namespace

int Category(int v)
{
    // 5 and -5 both give 3; the sign travels in the bits that Magnitude writes after the symbol.
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::abs(v))));
}

bool BuildEncoderTable(std::span<const BYTE, 16> bits, std::span<const BYTE> values, EncoderTable& out)
{
    const std::optional<Codes> codes = GenerateCodes(bits, values.size());
    if (!codes)
        return false;
    // Cleared only once the counts have passed, so a refused table leaves `out` as it was. A
    // length that stays 0 makes Code refuse the symbol.
    out = {};
    for (int k = 0; k < codes->count; ++k) {
        out.code[values[k]] = codes->code[k];
        out.length[values[k]] = codes->size[k];
    }
    return true;
}

bool BuildDecoderTable(std::span<const BYTE, 16> bits, std::span<const BYTE> values, DecoderTable& out)
{
    const std::optional<Codes> codes = GenerateCodes(bits, values.size());
    if (!codes)
        return false;
    const auto& [size, code, count] = *codes;
    out = {};
    std::copy_n(values.begin(), count, out.values.begin());
    int j = 0;
    for (int l = 1; l <= 16; ++l) {
        if (bits[l - 1] == 0) {
            out.maxcode[l] = -1;
            continue;
        }
        // Codes of one length are consecutive, so three numbers place them all. With one 2-bit and
        // five 3-bit codes, length 3 has valptr 1, mincode 2 and maxcode 6, and code 4 stands for
        // values[1 + 4 - 2].
        out.valptr[l] = j;
        out.mincode[l] = code[j];
        j += bits[l - 1];
        out.maxcode[l] = code[j - 1];
    }
    out.maxcode[17] = 0x7FFFFFFF;
    for (int k = 0; k < count; ++k) {
        if (size[k] > DecoderTable::kLook)
            continue;
        // A short code owns every 9-bit index that begins with it: 010 has 6 spare bits and fills
        // the 64 entries from 128 to 191. Longer codes leave length 0 there, which sends Symbol to
        // its search.
        const int spare = DecoderTable::kLook - size[k];
        const int first = code[k] << spare;
        for (int i = 0; i < (1 << spare); ++i) {
            out.lookLength[first + i] = size[k];
            out.lookSymbol[first + i] = out.values[k];
        }
    }
    return true;
}

// ---- Writing ---------------------------------------------------------------------------------------------------

bool BitWriter::Bits(DWORD value, int n)
{
    if (n == 0)
        return true;
    // Up to 7 bits may still wait from the last call, so n must not exceed 25 if all are to fit in
    // 32 bits. The mask keeps higher bits of value from altering the waiting ones.
    acc_ = (acc_ << n) | (value & ((1u << n) - 1));
    count_ += n;
    while (count_ >= 8) {
        count_ -= 8;
        // The oldest bits leave first. Bits already written linger in acc_ above count_, and the
        // cast drops them.
        if (!Byte(static_cast<BYTE>(acc_ >> count_)))
            return false;
    }
    return true;
}

bool BitWriter::Flush()
{
    bool ok = true;
    if (count_ > 0)
        ok = Byte(static_cast<BYTE>(acc_ << (8 - count_)));
    // Done after a failed write too, so the next interval starts with no bits waiting.
    Reset();
    return ok;
}

bool HuffmanEncoder::Code(const EncoderTable& t, int symbol)
{
    if (t.length[symbol] == 0)
        return false;
    return bits_.Bits(t.code[symbol], t.length[symbol]);
}

bool HuffmanEncoder::Magnitude(int v, int s)
{
    // A negative value is sent as v + 2^s - 1, whose top bit is 0, while a positive value's top
    // bit is 1. With s = 3, 5 is 101 and -5 becomes 2, or 010. Receive undoes this.
    return bits_.Bits(static_cast<DWORD>(v >= 0 ? v : v + (1 << s) - 1), s);
}

bool HuffmanEncoder::Dc(int position, int value)
{
    const int diff = std::clamp(value - predictor_[position], -kMaxDc, kMaxDc);
    // Advanced by the clamped difference, not set to value, so that it equals what the decoder
    // will have. From -1100 to 1000 only 2047 is coded, the predictor becomes 947, and the next
    // block's difference makes up the rest.
    predictor_[position] += diff;
    const int s = Category(diff);
    return Code(*sets_[position].dc, s) && Magnitude(diff, s);
}

bool HuffmanEncoder::NonZero(const EncoderTable& t, int& run, int value)
{
    const int v = std::clamp(value, -kMaxAc, kMaxAc);
    // The symbol has four bits for the run: a run of 35 becomes two sixteen-zero symbols and a run
    // of 3 beside the value's size.
    for (; run > 15; run -= 16)
        if (!Code(t, kSixteenZeros))
            return false;
    const int s = Category(v);
    const bool ok = Code(t, (run << 4) + s) && Magnitude(v, s);
    run = 0;
    return ok;
}

bool HuffmanEncoder::Ac(int position, const Block& zigzag)
{
    const EncoderTable& t = *sets_[position].ac;
    int r = 0;
    for (int k = 1; k < 64; ++k) {
        // Zeros are only counted until a value follows, so trailing ones cost a single end of
        // block. A block whose coefficient 63 is not zero ends without that symbol, as the decoder
        // stops at 63 by itself.
        if (zigzag[k] != 0) {
            if (!NonZero(t, r, zigzag[k]))
                return false;
        } else if (k == 63) {
            return Code(t, kEndOfBlock);
        } else {
            ++r;
        }
    }
    return true;
}

bool HuffmanEncoder::Band(bool ac, int position, std::span<const std::int16_t> band, int blocks, int w)
{
    if (!ac) {
        // Each DC band predicts from 0; the decoder's Band does the same.
        predictor_[position] = 0;
        for (int b = 0; b < blocks; ++b)
            if (!Dc(position, band[static_cast<std::size_t>(b) * w]))
                return false;
        return true;
    }
    const EncoderTable& t = *sets_[position].ac;
    for (int b = 0; b < blocks;) {
        const std::int16_t* c = &band[static_cast<size_t>(b) * w];
        // Runs do not cross blocks: zeros left at a block's end are covered by the end-of-band run
        // below.
        int r = 0;
        for (int i = 0; i < w; ++i) {
            if (c[i] == 0)
                ++r;
            else if (!NonZero(t, r, c[i]))
                return false;
        }
        // k counts the blocks that the end-of-band run closes: this one if it ends in zeros, then
        // the all-zero blocks directly behind it. A block filled to its last coefficient is not
        // counted, since the decoder's position has already left it.
        int k = r > 0 ? 1 : 0;
        ++b;
        while (b < blocks && std::all_of(&band[static_cast<size_t>(b) * w], &band[static_cast<size_t>(b) * w + w],
                                         [](std::int16_t v) { return v == 0; })) {
            ++k;
            ++b;
        }
        if (k > 0) {
            // The symbol holds e, and k follows in e + 1 bits with its leading 1: k = 5 gives
            // symbol 0x20 and bits 101. An e of 15 would turn the symbol into the one for sixteen
            // zeros, hence the cap.
            const int e = std::min(static_cast<int>(std::bit_width(static_cast<unsigned>(k))) - 1, kMaxEobRunSize);
            if (!Code(t, e << 4) || !bits_.Bits(static_cast<DWORD>(k), e + 1))
                return false;
        }
    }
    return true;
}

bool HuffmanEncoder::Difference(int position, int diff)
{
    // No predictor and no clamp here: the caller forms the difference, and a size that the table
    // lacks makes Code fail.
    const int s = Category(diff);
    return Code(*sets_[position].dc, s) && Magnitude(diff, s);
}

// ---- Reading ---------------------------------------------------------------------------------------------------

void HuffmanDecoder::Fill()
{
    // Plain bytes straight from the buffer while no marker byte is near.
    while (count_ <= kRoomForByte && !stop_ && in_.Has(2)) {
        const BYTE b = in_.Peek(0);
        if (b == marker::kMarker)
            break;
        in_.Advance(1);
        real_ += 8;
        // The byte goes directly below the bits already held: with count_ at 12 it is shifted by
        // 44 and fills bits 51 to 44.
        acc_ |= static_cast<std::uint64_t>(b) << (kRoomForByte - count_);
        count_ += 8;
    }
    while (count_ <= kRoomForByte) {
        // Once stop_ is set this stays 0 and real_ no longer grows, so decoding can look ahead
        // past the data while Take still notices when it uses the fill.
        BYTE b = 0;
        if (!stop_) {
            // The data ends at the end of the file, also behind a lone marker byte.
            if (!in_.EnsureInput(1, true) || (in_.Peek(0) == marker::kMarker && !in_.EnsureInput(2, true))) {
                stop_ = ended_ = true;
            } else if (in_.Peek(0) != marker::kMarker) {
                b = in_.Peek(0);
                in_.Advance(1);
                real_ += 8;
            } else if (in_.Peek(1) == marker::kStuffed) {
                b = marker::kMarker;
                in_.Advance(2);
                real_ += 8;
            } else {
                stop_ = true; // a marker: the position stays on its first byte
            }
        }
        acc_ |= static_cast<std::uint64_t>(b) << (kRoomForByte - count_);
        count_ += 8;
    }
}

DWORD HuffmanDecoder::Take(int n)
{
    // n must be at least 1, since a shift by all 64 bits is undefined; Receive returns early for
    // size 0 for this reason.
    Need(n);
    const auto v = static_cast<DWORD>(acc_ >> (kAccBits - n));
    acc_ <<= n;
    count_ -= n;
    // Below 0, some of the bits just taken were zero fill. The value is still returned, so callers
    // have to test marker_ before using it.
    real_ -= n;
    if (real_ < 0)
        marker_ = true;
    return v;
}

int HuffmanDecoder::Symbol(const DecoderTable& t)
{
    if (marker_ || corrupt_)
        return -1;
    // Sixteen bits cover the longest code, so neither the lookup nor the search has to refill.
    Need(16);
    const auto look = static_cast<int>(acc_ >> (kAccBits - DecoderTable::kLook));
    int length = t.lookLength[look];
    int symbol = t.lookSymbol[look];
    if (length == 0) {
        int l = DecoderTable::kLook + 1;
        for (; l <= 16; ++l) {
            const auto code = static_cast<int>(acc_ >> (kAccBits - l));
            // Comparing with maxcode alone is enough: bits below mincode[l] would begin with a
            // shorter code, which would have matched already.
            if (t.maxcode[l] >= 0 && code <= t.maxcode[l]) {
                symbol = t.values[(t.valptr[l] + code - t.mincode[l]) & 0xFF];
                break;
            }
        }
        if (l > 16) {
            // No code matches: past a marker this is its zero fill, otherwise the data are corrupt.
            if (real_ < 16)
                marker_ = true;
            else
                corrupt_ = true;
            return -1;
        }
        length = l;
    }
    // Zero fill can look like a valid code, so the symbol counts only if all its bits were data.
    Take(length);
    return marker_ ? -1 : symbol;
}

int HuffmanDecoder::Receive(int s)
{
    if (s == 0)
        return 0;
    const auto v = static_cast<int>(Take(s));
    if (marker_)
        return 0;
    // A top bit of 0 means negative: with s = 3, 5 stays 5, while 2 becomes 2 - 8 + 1 = -5.
    return v >= (1 << (s - 1)) ? v : v - (1 << s) + 1;
}

// corrupt_ and ended_ survive, so a corrupt stream stays refused. The caller must first move the
// buffer past the marker, or Fill stops at it again.
void HuffmanDecoder::Reset()
{
    acc_ = 0;
    count_ = 0;
    real_ = 0;
    stop_ = false;
    marker_ = false;
    predictor_ = {};
}

bool HuffmanDecoder::DcOnly(int position, std::int16_t& value)
{
    const int s = Symbol(*sets_[position].dc);
    if (s < 0)
        return false;
    // Sizes come from the file's table and can be any byte, so they are checked before Receive
    // takes that many bits.
    if (s > kMaxDcSize) {
        corrupt_ = true;
        return false;
    }
    const int diff = Receive(s);
    if (marker_)
        return false;
    predictor_[position] = static_cast<std::int16_t>(predictor_[position] + diff);
    value = static_cast<std::int16_t>(predictor_[position]);
    return true;
}

bool HuffmanDecoder::BlockDcAc(int position, Block& zz)
{
    static constexpr Block kZero{};
    std::memcpy(zz.data(), kZero.data(), sizeof zz); // eight wide stores, where a fill is a string store
    last_ = 63;                                      // until the block is known to end earlier
    if (!DcOnly(position, zz[0]))
        return false;
    const DecoderTable& t = *sets_[position].ac;
    int last = 0;
    for (int k = 1; k < 64;) {
        const int rs = Symbol(t);
        if (rs < 0)
            return false;
        const int r = rs >> 4, s = rs & 15;
        if (s == 0) {
            if (r != 15)
                break;
            // Sixteen zeros may carry k past 63; the loop then ends and the block is accepted.
            k += 16;
            continue;
        }
        // With k at 5 and a run of 3, the value belongs to coefficient 8.
        k += r;
        if (k > 63) {
            corrupt_ = true;
            return false;
        }
        zz[k] = static_cast<std::int16_t>(Receive(s));
        if (marker_)
            return false;
        last = k;
        ++k;
    }
    // Set only on success; a block that fails keeps the 63 from above, so LastPosition covers
    // whatever was stored.
    last_ = last;
    return true;
}

bool HuffmanDecoder::Band(bool ac, int position, std::span<std::int16_t> band, int blocks, int w)
{
    std::fill(band.begin(), band.begin() + static_cast<long>(blocks) * w, 0);
    if (!ac) {
        predictor_[position] = 0;
        for (int b = 0; b < blocks; ++b)
            if (!DcOnly(position, band[static_cast<size_t>(b) * w]))
                return false;
        return true;
    }
    const DecoderTable& t = *sets_[position].ac;
    const long total = static_cast<long>(blocks) * w;
    // p indexes the whole band, block after block, so p / w is the current block.
    for (long p = 0; p < total;) {
        const int rs = Symbol(t);
        if (rs < 0)
            return false;
        const int r = rs >> 4, s = rs & 15;
        if (s != 0) {
            p += r;
            if (p >= total) {
                corrupt_ = true;
                return false;
            }
            band[p++] = static_cast<std::int16_t>(Receive(s));
            if (marker_)
                return false;
        } else if (r == 15) {
            p += 16;
        } else {
            const auto k = static_cast<long>(Take(r + 1));
            if (marker_)
                return false;
            // A run of 0 would put p back at the start of its block and could loop there. With w =
            // 5, p = 12 and k = 3, the position moves from block 2 to 25, the start of block 5.
            if (k == 0) {
                corrupt_ = true;
                return false;
            }
            // The run's first block is the one the position is in (a block boundary starts a new one).
            p = (p / w + k) * w;
        }
    }
    return true;
}

bool HuffmanDecoder::Difference(int position, int& diff)
{
    const int s = Symbol(*sets_[position].dc);
    if (s < 0)
        return false;
    if (s > kMaxLosslessSize) {
        corrupt_ = true;
        return false;
    }
    diff = s == kMaxLosslessSize ? 32768 : Receive(s);
    // Receive gives 0 when the data run out, so only the flag tells that from a true difference of
    // 0.
    return !marker_;
}

} // namespace jpeg
