// The suite's zoom code as the rows walk it: 2 or more enlarges, -2 or less reduces, -1, 0 and 1 show 1:1.
#pragma once

#include "rows.h"

namespace dsp {

inline RowZoom ZoomOf(int code)
{
    if (code >= 2)
        return {code, true};
    if (code <= -2)
        return {-code, false};
    return {1, false};
}

} // namespace dsp
