// Resolutions above the scanner's optical base, reached while a memory transfer delivers rows: every source
// sample receives a fixed number of extra samples, and the remainder of the ratio is spread evenly by a table of
// flags over one period of the base.
#include "source.h"

namespace k3500t {

// Euclid's algorithm, answering the last divisor that leaves no remainder: 600 and 250 become 250
// and 100, then 100 and 50, so the result is 50.
int32_t GCD(int32_t x, int32_t y)
{
    Log("GCD");
    while (y != 0 && x % y != 0) {
        const int32_t r = x % y;
        x = y;
        y = r;
    }
    return y;
}

// Sets count flags in start..end by halving the range again and again: 5 flags over 0..11 land on
// 0, 3, 5, 6 and 9. Indices outside the table are skipped.
void FillTable(TransferState& t, int32_t start, int32_t end, int32_t count)
{
    Log("FillTable");
    if (count <= 0 || start > end)
        return;
    if (end - start + 1 == count) {
        for (int32_t i = start; i <= end; ++i)
            if (i >= 0 && i < int32_t(t.Flag.size()))
                t.Flag[size_t(i)] = 1;
        return;
    }
    const int32_t mid = (start + end) / 2, half = count / 2;
    if (count % 2) {
        if (mid >= 0 && mid < int32_t(t.Flag.size()))
            t.Flag[size_t(mid)] = 1;
        FillTable(t, start, mid - 1, half);
        FillTable(t, mid + 1, end, half);
    } else {
        // An even count sets no flag at this level, so mid must stay in the right half; in the odd
        // case it is already used.
        FillTable(t, start, mid - 1, half);
        FillTable(t, mid, end, count - half);
    }
}

// A sample is delivered 1 + order + flag times. 850 over a base of 600 leaves r = 250 and order 0;
// g = 50 cuts the period into 50 stretches of 12 with 5 flags each, 250 in all.
void InterpolationInit(TransferState& t, int resolution, int base)
{
    Log("InterpolationInit");
    int order = resolution / base;
    int r = resolution - order * base;
    // An exact multiple flags every sample instead: 1200 over 600 ends with order 0 and step 1, so
    // each sample comes twice.
    if (r == 0) {
        r = base;
        --order;
    }
    --order;
    t.InterpolationOrder = order;
    t.Flag.fill(0);
    if (base % r != 0) {
        const int g = GCD(base, r);
        for (int k = 0; k < g; ++k)
            FillTable(t, k * base / g, (k + 1) * base / g - 1, r / g);
    } else {
        const size_t step = size_t(base / r);
        for (size_t k = 0; k < size_t(r); ++k)
            t.Flag[k * step + step / 2] = 1;
    }
}

void Interpolation(const TransferState& t, BYTE* out, const BYTE* in, WORD inBytes, int32_t budget, int base)
{
    Log("Interpolation");
    size_t o = 0;
    for (WORD c = 0; c < inBytes; ++c) {
        // Extras precede their sample and lean on the last byte written: after 100, a 200 with two
        // extras gives 150, 175, 200. The first sample has nothing before it and is repeated.
        for (int k = 0; k < t.InterpolationOrder && budget > 0; ++k, --budget, ++o)
            out[o] = c == 0 ? in[c] : BYTE(in[c] / 2 + out[o - 1] / 2);
        if (t.Flag[c % base] && budget > 0) {
            out[o] = (c == 0 && o == 0) ? in[c] : BYTE(in[c] / 2 + out[o - 1] / 2);
            ++o;
            --budget;
        }
        out[o++] = in[c];
    }
    // Leftover budget repeats the last byte to fill the row; an empty input row writes nothing.
    for (; budget > 0 && o > 0; --budget, ++o)
        out[o] = out[o - 1];
}

void InterpolationBW(const TransferState& t, BYTE* out, const BYTE* in, WORD inBytes, int32_t budget, int base)
{
    Log("InterpolationBW");
    size_t bit = 0;
    auto put = [&](bool on) {
        // Bits are only ever set here, so out must arrive zeroed.
        if (on)
            out[bit / 8] |= BYTE(0x80 >> (bit % 8));
        ++bit;
    };
    for (uint32_t i = 0; i < uint32_t(inBytes) * 8; ++i) {
        const bool on = in[i / 8] & (0x80 >> (i % 8));
        put(on);
        for (int k = 0; k < t.InterpolationOrder && budget > 0; ++k, --budget)
            put(on);
        if (t.Flag[i % uint32_t(base)] && budget > 0) {
            put(on);
            --budget;
        }
    }
}

} // namespace k3500t
