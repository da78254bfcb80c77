// The band rules.
#include "band_rules.h"

#include "messages.h"

namespace jpeg {

// Checks the sixteen bands in order, testing range and order first so that the marking loop never
// indexes past 63.
WORD CheckBandRules(const BandTable& bands, int& band)
{
    std::array<bool, 64> used{};
    for (int k = 0; k < 16; ++k) {
        band = k + 1;
        const int start = BandStart(bands, k), end = BandEnd(bands, k);
        if (start > 63 || end > 63)
            return msg::BandRange;
        if (start > end)
            return msg::BandOrder;
        if (k > 0 && (start == 0) != (end == 0))
            return msg::BandPair;
        for (int c = start; c <= end; ++c) {
            // Index 0 may recur, because a later band with both ends 0 passes the pair test.
            if (c != 0 && used[c])
                return msg::BandOverlap;
            used[c] = true;
        }
    }
    band = 0;
    return 0;
}

} // namespace jpeg
