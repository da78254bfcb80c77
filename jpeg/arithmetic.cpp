// The QM coder: interval register A, code register C, and the probability estimation state machine of 113
// states with their Qe values, next states after an LPS and an MPS, and the MPS switch.
#include "arithmetic.h"

#include <array>
#include <vector>

namespace jpeg {

namespace {

// Turns yes/no decisions into bytes by narrowing one interval, and recovers them by repeating the
// same narrowing. Encode and Decode split the width a_ by the Qe of the current kStates entry,
// normally with the MPS part below and the LPS part above, then double the registers, which moves
// bytes through ByteOut or ByteIn. The decisions of Difference and Ac share one state_ and mps_
// pair, so the decoder must ask for them in exactly the order they were encoded. The decoder needs
// Reset before its first Decode, and Flush must end what the encoder wrote.
struct QeState {
    WORD qe;
    BYTE nextLps, nextMps, swap;
};

// A is kept at least kHalf by doubling; kWhole stands for 1.0 when coding starts.
constexpr DWORD kHalf = 0x8000, kWhole = 0x10000;
// The encoder's C register: 16 fraction bits and 3 spacer bits below the next byte out, which starts at bit
// kByteShift; the first byte is ready after kFirstByteCount doublings.
constexpr int kByteShift = 19, kFirstByteCount = 11;
constexpr DWORD kBelowByte = (DWORD{1} << kByteShift) - 1;
// Bytes held back before the settled ones are written out.
constexpr std::size_t kHeldBytes = 4096;

// The position in the table is the state number. Every Qe lies between 0x0001 and 0x5B12, below
// kHalf, so an interval cut down to Qe always needs at least one doubling. State 13 is its own MPS
// successor, so a long run of MPS rests there.
constexpr std::array<QeState, 113> kStates = {{
    {0x5A1D, 1, 1, 1},     {0x2586, 14, 2, 0},    {0x1114, 16, 3, 0},    {0x080B, 18, 4, 0},    {0x03D8, 20, 5, 0},
    {0x01DA, 23, 6, 0},    {0x00E5, 25, 7, 0},    {0x006F, 28, 8, 0},    {0x0036, 30, 9, 0},    {0x001A, 33, 10, 0},
    {0x000D, 35, 11, 0},   {0x0006, 9, 12, 0},    {0x0003, 10, 13, 0},   {0x0001, 12, 13, 0},   {0x5A7F, 15, 15, 1},
    {0x3F25, 36, 16, 0},   {0x2CF2, 38, 17, 0},   {0x207C, 39, 18, 0},   {0x17B9, 40, 19, 0},   {0x1182, 42, 20, 0},
    {0x0CEF, 43, 21, 0},   {0x09A1, 45, 22, 0},   {0x072F, 46, 23, 0},   {0x055C, 48, 24, 0},   {0x0406, 49, 25, 0},
    {0x0303, 51, 26, 0},   {0x0240, 52, 27, 0},   {0x01B1, 54, 28, 0},   {0x0144, 56, 29, 0},   {0x00F5, 57, 30, 0},
    {0x00B7, 59, 31, 0},   {0x008A, 60, 32, 0},   {0x0068, 62, 33, 0},   {0x004E, 63, 34, 0},   {0x003B, 32, 35, 0},
    {0x002C, 33, 9, 0},    {0x5AE1, 37, 37, 1},   {0x484C, 64, 38, 0},   {0x3A0D, 65, 39, 0},   {0x2EF1, 67, 40, 0},
    {0x261F, 68, 41, 0},   {0x1F33, 69, 42, 0},   {0x19A8, 70, 43, 0},   {0x1518, 72, 44, 0},   {0x1177, 73, 45, 0},
    {0x0E74, 74, 46, 0},   {0x0BFB, 75, 47, 0},   {0x09F8, 77, 48, 0},   {0x0861, 78, 49, 0},   {0x0706, 79, 50, 0},
    {0x05CD, 48, 51, 0},   {0x04DE, 50, 52, 0},   {0x040F, 50, 53, 0},   {0x0363, 51, 54, 0},   {0x02D4, 52, 55, 0},
    {0x025C, 53, 56, 0},   {0x01F8, 54, 57, 0},   {0x01A4, 55, 58, 0},   {0x0160, 56, 59, 0},   {0x0125, 57, 60, 0},
    {0x00F6, 58, 61, 0},   {0x00CB, 59, 62, 0},   {0x00AB, 61, 63, 0},   {0x008F, 61, 32, 0},   {0x5B12, 65, 65, 1},
    {0x4D04, 80, 66, 0},   {0x412C, 81, 67, 0},   {0x37D8, 82, 68, 0},   {0x2FE8, 83, 69, 0},   {0x293C, 84, 70, 0},
    {0x2379, 86, 71, 0},   {0x1EDF, 87, 72, 0},   {0x1AA9, 87, 73, 0},   {0x174E, 72, 74, 0},   {0x1424, 72, 75, 0},
    {0x119C, 74, 76, 0},   {0x0F6B, 74, 77, 0},   {0x0D51, 75, 78, 0},   {0x0BB6, 77, 79, 0},   {0x0A40, 77, 48, 0},
    {0x5832, 80, 81, 1},   {0x4D1C, 88, 82, 0},   {0x438E, 89, 83, 0},   {0x3BDD, 90, 84, 0},   {0x34EE, 91, 85, 0},
    {0x2EAE, 92, 86, 0},   {0x299A, 93, 87, 0},   {0x2516, 86, 71, 0},   {0x5570, 88, 89, 1},   {0x4CA9, 95, 90, 0},
    {0x44D9, 96, 91, 0},   {0x3E22, 97, 92, 0},   {0x3824, 99, 93, 0},   {0x32B4, 99, 94, 0},   {0x2E17, 93, 86, 0},
    {0x56A8, 95, 96, 1},   {0x4F46, 101, 97, 0},  {0x47E5, 102, 98, 0},  {0x41CF, 103, 99, 0},  {0x3C3D, 104, 100, 0},
    {0x375E, 99, 93, 0},   {0x5231, 105, 102, 0}, {0x4C0F, 106, 103, 0}, {0x4639, 107, 104, 0}, {0x415E, 103, 99, 0},
    {0x5627, 105, 106, 1}, {0x50E7, 108, 107, 0}, {0x4B85, 109, 103, 0}, {0x5597, 110, 109, 0}, {0x504F, 111, 107, 0},
    {0x5A10, 110, 111, 1}, {0x5522, 112, 109, 0}, {0x59EB, 112, 111, 1},
}};

} // namespace

// ---- Encoder ---------------------------------------------------------------------------------------------------

void ArithmeticEncoder::Reset()
{
    a_ = kWhole;
    c_ = 0;
    // Eleven doublings bring the top fraction bit from bit 15 to bit 26, the top of the byte that
    // ByteOut takes from bits 19 to 26.
    ct_ = kFirstByteCount;
    stacked_ = 0;
    state_ = mps_ = 0;
    bytes_.clear();
}

// Bytes of the interval wait in bytes_ until nothing can change them: a carry reaches only the last byte, and
// the zero bytes at the very end are dropped.
bool ArithmeticEncoder::Emit(BYTE b)
{
    bytes_.push_back(b);
    if (bytes_.size() < kHeldBytes)
        return true;
    // The newest byte stays because a later carry may still increment it. Zeros just before it
    // stay too, as they may prove to be the end of the interval, which Flush drops.
    size_t keep = bytes_.size() - 1;
    while (keep > 0 && bytes_[keep - 1] == 0)
        --keep;
    return WriteBytes(keep);
}

bool ArithmeticEncoder::WriteBytes(size_t count)
{
    // Stuffing happens only here, so the carry in ByteOut and the zero trimming work on plain
    // bytes.
    for (size_t i = 0; i < count; ++i)
        if (!out_.Put(bytes_[i]) || (bytes_[i] == marker::kMarker && !out_.Put(marker::kStuffed)))
            return false;
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<long>(count));
    return true;
}

bool ArithmeticEncoder::ByteOut()
{
    // The byte is bits 19 to 26 and a carry shows in bit 27. With 0x12 last in bytes_, two bytes
    // stacked and t = 0x134, the bytes become 0x13 0x00 0x00 0x34.
    const DWORD t = c_ >> kByteShift;
    if (t > 0xFF) {
        // A carry: it reaches the last byte, and the stacked 0xFF bytes become zeros.
        if (!bytes_.empty())
            ++bytes_.back();
        for (; stacked_ > 0; --stacked_)
            if (!Emit(0x00))
                return false;
        if (!Emit(static_cast<BYTE>(t)))
            return false;
    } else if (t == 0xFF) {
        // A later carry would run through a 0xFF into the byte before it, so these are only
        // counted until a different byte settles them.
        ++stacked_;
    } else {
        for (; stacked_ > 0; --stacked_)
            if (!Emit(0xFF))
                return false;
        if (!Emit(static_cast<BYTE>(t)))
            return false;
    }
    c_ &= kBelowByte;
    return true;
}

bool ArithmeticEncoder::Renormalize()
{
    // Encode comes here only with a_ below kHalf, so the first doubling is always due.
    do {
        a_ <<= 1;
        c_ <<= 1;
        if (--ct_ == 0) {
            if (!ByteOut())
                return false;
            ct_ = 8;
        }
    } while (a_ < kHalf);
    return true;
}

bool ArithmeticEncoder::Encode(int decision)
{
    const QeState& s = kStates[state_];
    a_ -= s.qe;
    if (decision == mps_) {
        if (a_ >= kHalf)
            return true;
        // When the MPS part has become smaller than Qe, the two parts trade places so that the MPS
        // keeps the larger. From a fresh start in state 0, one MPS leaves a_ = 0xA5E3 with no
        // doubling; a second leaves 0x4BC6, less than 0x5A1D, so c_ grows by 0x4BC6, a_ becomes
        // 0x5A1D and doubles to 0xB43A.
        if (a_ < s.qe) {
            c_ += a_;
            a_ = s.qe;
        }
        state_ = s.nextMps;
    } else {
        // The mirror of the MPS case: if a_ is already below Qe, the LPS takes the lower part, and
        // c_ and a_ stay as they are.
        if (a_ >= s.qe) {
            c_ += a_;
            a_ = s.qe;
        }
        if (s.swap)
            mps_ = 1 - mps_;
        state_ = s.nextLps;
    }
    return Renormalize();
}

bool ArithmeticEncoder::Difference(int d)
{
    if (!Encode(d != 0))
        return false;
    if (d == 0)
        return true;
    if (!Encode(d < 0))
        return false;
    // For d = -6, after the nonzero and sign decisions, m is 5: three ones and a zero give its bit
    // length, then 0 and 1 give the bits below its top bit, which is implied. For d = 1 or -1, m
    // is 0 and a single zero ends the code.
    const unsigned m = static_cast<unsigned>(d < 0 ? -d : d) - 1;
    int top = 0;
    for (unsigned k = 1; m >= k; k <<= 1, ++top)
        if (!Encode(1))
            return false;
    if (!Encode(0))
        return false;
    for (int bit = top - 2; bit >= 0; --bit)
        if (!Encode(static_cast<int>((m >> bit) & 1)))
            return false;
    return true;
}

bool ArithmeticEncoder::Ac(const Block& zz)
{
    int last = 63;
    while (last > 0 && zz[last] == 0)
        --last;
    // An end decision precedes each coefficient, so a block without nonzero coefficients costs one
    // decision. When coefficient 63 is nonzero no end decision follows it, and the decoder's loop
    // stops there as well.
    for (int k = 1; k < 64; ++k) {
        if (!Encode(k > last))
            return false;
        if (k > last)
            return true;
        if (!Difference(zz[k]))
            return false;
    }
    return true;
}

bool ArithmeticEncoder::Flush()
{
    // The value inside the interval with the most zero bits at its end.
    DWORD t = (c_ + a_ - 1) & 0xFFFF0000;
    // Since a_ is at least kHalf, half a step up always lands inside the interval. With c_ =
    // 0x12345 and a_ = 0x9000, t is first 0x10000, below c_, and then 0x18000, below the end at
    // 0x1B345.
    if (t < c_)
        t += kHalf;
    // This makes the outstanding doublings at once. No bit of t below 15 is set and ct_ is at
    // least 1, so two bytes take all of it.
    c_ = t << ct_;
    if (!ByteOut())
        return false;
    c_ <<= 8;
    if (!ByteOut())
        return false;
    // No carry can come any more, so the stacked bytes are final.
    for (; stacked_ > 0; --stacked_)
        bytes_.push_back(0xFF);
    // The decoder reads zeros past the end, so the zero bytes there carry nothing.
    size_t end = bytes_.size();
    while (end > 0 && bytes_[end - 1] == 0)
        --end;
    const bool ok = WriteBytes(end);
    Reset();
    return ok;
}

// ---- Decoder ---------------------------------------------------------------------------------------------------

void ArithmeticDecoder::ByteIn()
{
    BYTE b = 0;
    if (!marker_ && in_.EnsureInput(1, true)) {
        b = in_.Peek(0);
        // A stuffed pair yields one data byte. A real marker is not consumed, so it is still there
        // for the next reader of the input.
        if (b == marker::kMarker) {
            if (in_.EnsureInput(2, true) && in_.Peek(1) == marker::kStuffed) {
                in_.Advance(2);
            } else {
                marker_ = true; // a marker: zeros from here on
                b = 0;
            }
        } else {
            in_.Advance(1);
        }
    } else {
        marker_ = true;
    }
    c_ += static_cast<DWORD>(b) << 8;
}

void ArithmeticDecoder::Reset()
{
    state_ = mps_ = 0;
    marker_ = false;
    c_ = 0;
    // The two bytes end up in bits 16 to 31, the part that Decode compares with a_. With ct_ at 0,
    // the first doubling fetches a third byte into bits 8 to 15.
    ByteIn();
    c_ <<= 8;
    ByteIn();
    c_ <<= 8;
    ct_ = 0;
    a_ = kWhole;
}

void ArithmeticDecoder::Renormalize()
{
    do {
        if (ct_ == 0) {
            ByteIn();
            ct_ = 8;
        }
        a_ <<= 1;
        c_ <<= 1;
        --ct_;
    } while (a_ < kHalf);
}

int ArithmeticDecoder::Decode()
{
    const QeState& s = kStates[state_];
    a_ -= s.qe;
    int d;
    // c_ holds the code's distance from the interval's base, so its upper half tells which part
    // was coded. The tests of a_ against Qe repeat the encoder's exchange and must stay in step
    // with it.
    if ((c_ >> 16) < a_) {
        if (a_ >= kHalf)
            return mps_;
        if (a_ < s.qe) {
            // The result is taken before the swap below can flip mps_.
            d = 1 - mps_;
            if (s.swap)
                mps_ = 1 - mps_;
            state_ = s.nextLps;
        } else {
            d = mps_;
            state_ = s.nextMps;
        }
    } else {
        // The base moves up by the lower part. After the subtraction of Qe, a_ is at most 0xFFFF,
        // so the shift fits in 32 bits.
        c_ -= a_ << 16;
        if (a_ < s.qe) {
            d = mps_;
            state_ = s.nextMps;
        } else {
            d = 1 - mps_;
            if (s.swap)
                mps_ = 1 - mps_;
            state_ = s.nextLps;
        }
        a_ = s.qe;
    }
    Renormalize();
    return d;
}

int ArithmeticDecoder::Difference()
{
    if (!Decode())
        return 0;
    const bool negative = Decode();
    int top = 0;
    // The zero that ends the unary run is consumed here. The limit of 16 keeps a damaged run of
    // ones from going on, and m within 16 bits.
    while (top < 16 && Decode())
        ++top;
    int m = 0;
    if (top > 0) {
        m = 1;
        for (int bit = top - 2; bit >= 0; --bit)
            m = m << 1 | Decode();
    }
    return negative ? -(m + 1) : m + 1;
}

void ArithmeticDecoder::Ac(Block& zz)
{
    for (int k = 1; k < 64; ++k)
        zz[k] = 0;
    for (int k = 1; k < 64; ++k) {
        if (Decode())
            return;
        zz[k] = static_cast<std::int16_t>(Difference());
    }
}

} // namespace jpeg
