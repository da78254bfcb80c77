// Batches of locked lines; see lines.h.
#include "lines.h"

#include <algorithm>
#include <cstdint>

namespace dsp {

LineBatch::LineBatch()
{
    // Each image gets its own block, sized for kMaxBatchLines, the ceiling that Lock clamps to, so
    // a lock never has to resize one.
    for (auto& block : info_)
        block.resize(LockLinesInfoSize(kMaxBatchLines));
}

// Touches just the images marked held and clears the mark, so a second call, or one after a lock
// that failed part way, releases each set once.
void LineBatch::Unlock()
{
    for (int s = 0; s < kImages; ++s)
        if (held_[s]) {
            QIV_MMS_UNLOCKLINES(static_cast<WORD>(info(s)->wSetId), changed_[s] ? MMS_CHANGED : MMS_UNCHANGED);
            held_[s] = false;
        }
}

DWORD LineBatch::LockCost::Of(int row, int count) const
{
    const int first = std::max(row, 0), end = std::min(row + count, height);
    if (blockLines == 0 || end <= first)
        return 0;
    const DWORD pieces = static_cast<DWORD>((end - 1) / blockLines - first / blockLines + 1);
    return pieces * pieceBytes;
}

DWORD LineBatch::Cost(const std::array<LineSource, kImages>& sources, int count)
{
    DWORD total = 0;
    for (int s = 0; s < kImages; ++s) {
        const MHANDLE image = sources[s].image;
        if (!image)
            continue;
        LockCost& cost = costs_[s];
        // The header is read again only when the slot's handle changes. The reset leaves
        // blockLines 0, so an image whose header cannot be read costs nothing.
        if (cost.image != image) {
            cost = {image};
            IMGHEADEREXT h{};
            if (!IsFailure(QIV_MMS_GETIMGHEADEREXT(image, &h)) && HIWORD(h.mhBits) == MMS_KIND_FILE) {
                cost.height = h.wHeight;
                cost.blockLines = std::max<int>(h.wBlockLines, 1);
                cost.pieceBytes = static_cast<DWORD>(cost.blockLines) * h.wOneLineByte;
            }
        }
        total += cost.Of(sources[s].row, count);
    }
    return total;
}

int LineBatch::Lock(const std::array<LineSource, kImages>& sources, int want)
{
    Unlock();
    int n = std::clamp(want, 0, kMaxBatchLines);
    for (const DWORD room = GetFreeSpace(0); n > 1 && Cost(sources, n) > room;)
        n /= 2;
    for (; n > 0; n /= 2) {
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
            // If 36 lines are asked for and this source gives 20, the later ones are asked for 20;
            // earlier ones may hold more than the count returned.
            count = std::min<int>(count, out->wLines);
        }
        if (!failed)
            return count;
        // Drops the sources locked before the failing one, so the halved attempt starts with
        // nothing held.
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
