// The rules that a band table of the progressive process must follow.
#pragma once

#include "tables.h"

namespace jpeg {

// 0 when the table passes; otherwise the message of the first rule that fails (10294 range, 10295 order,
// 10296 a non-first band with one zero end, 10297 an overlap) and, in `band`, the failing band from 1.
// Rules 1 to 3 are applied band by band, then the overlap of each band with the ones before it.
WORD CheckBandRules(const BandTable& bands, int& band);

} // namespace jpeg
