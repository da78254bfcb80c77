// Batches of locked lines; see lines.h.
#include "lines.h"

#include <algorithm>
#include <cstdint>

namespace dsp {

LineBatch::LineBatch()
{
    for (auto& block : info_)
        block.resize(LockLinesInfoSize(kMaxBatchLines));
}

void LineBatch::Unlock()
{
    for (int s = 0; s < kImages; ++s)
        if (held_[s]) {
            QIV_MMS_UNLOCKLINES(static_cast<WORD>(info(s)->wSetId), changed_[s] ? MMS_CHANGED : MMS_UNCHANGED);
            held_[s] = false;
        }
}

int LineBatch::Lock(const std::array<LineSource, kImages>& sources, int want)
{
    Unlock();
    for (int n = std::clamp(want, 0, kMaxBatchLines); n > 0; n /= 2) {
        int count = n;
        bool failed = false;
        for (int s = 0; s < kImages && !failed; ++s) {
            present_[s] = sources[s].image != 0;
            offset_[s] = sources[s].byteOffset;
            changed_[s] = sources[s].changed;
            if (!present_[s])
                continue;
            LOCKLINESINFO* out = info(s);
            const DWORD r = QIV_MMS_LOCKLINES(sources[s].image, static_cast<std::int16_t>(sources[s].row),
                                              static_cast<std::int16_t>(count), out);
            if (IsFailure(r) || out->wSetId < 0 || out->wLines == 0) {
                failed = true;
                break;
            }
            held_[s] = true;
            count = std::min<int>(count, out->wLines);
        }
        if (!failed)
            return count;
        Unlock();
    }
    return 0;
}

BYTE* LineBatch::Line(int s, int i) const
{
    if (!present_[s])
        return nullptr;
    return LockLinesPointers(info(s))[i] + offset_[s];
}

} // namespace dsp
