// Nearest-pixel scaling of images and pieces: Resize, the interactive Stretch and Resample.
#include "geometry_workers.h"

#include <vector>

namespace imageops {
namespace {

// Source index of destination index i: (size0 - 1) i / (size' - 1), 0 for a destination of one.
int SourceIndex(long long size0, long long size2, long long i)
{
    return size2 <= 1 ? 0 : static_cast<int>((size0 - 1) * i / (size2 - 1));
}

// The column mapping is the same for every row, so it is worked out once and its divisions stay
// out of the pixel loops.
std::vector<int> SourceColumns(WORD W0, WORD W2)
{
    std::vector<int> columns(W2);
    for (int k = 0; k < W2; ++k)
        columns[k] = SourceIndex(W0, W2, k);
    return columns;
}

} // namespace

// Pixels whose source mask byte is 0 are left alone in dst and dstMask, so both must hold their
// background beforehand.
BOOL ScaleImageMasked(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, MHANDLE srcMask, MHANDLE dstMask,
                      WORD kind, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, kWindowLines);
    LineWindow inMask(srcMask, mms::Access::Read, kWindowLines);
    LineWindow out(dst, mms::Access::Write, kWindowLines);
    LineWindow outMask(dstMask, mms::Access::Write, kWindowLines);
    const std::vector<int> columns = SourceColumns(W0, W2);
    for (int j = 0; j < H2; ++j) {
        if (CheckEscKey())
            return FALSE;
        p.Report(j, H2);
        // When enlarging, neighbouring rows share a source row, which the window usually still
        // holds.
        const int sy = SourceIndex(H0, H2, j);
        // Each lock is tried only while the ones before it held: a failed one has said so already.
        const BYTE* from = in.Row(sy).data();
        const BYTE* m = from ? inMask.Row(sy).data() : nullptr;
        BYTE* to = m ? out.Row(j).data() : nullptr;
        BYTE* toMask = to ? outMask.Row(j).data() : nullptr;
        if (!toMask)
            return FALSE;
        for (int k = 0; k < W2; ++k) {
            const int sx = columns[k];
            if (m[sx] != 0) {
                // The mask byte is carried over with its value, not reduced to a flag.
                toMask[k] = m[sx];
                CopyPixel(kind, from, sx, to, k);
            }
        }
    }
    return TRUE;
}

// Without masks every destination pixel is written, so dst needs no preparation.
BOOL ResampleImage(MHANDLE src, WORD W0, WORD H0, MHANDLE dst, WORD W2, WORD H2, WORD kind, const Progress& p)
{
    LineWindow in(src, mms::Access::Read, kWindowLines);
    LineWindow out(dst, mms::Access::Write, kWindowLines);
    const std::vector<int> columns = SourceColumns(W0, W2);
    for (int j = 0; j < H2; ++j) {
        if (CheckEscKey())
            return FALSE;
        p.Report(j, H2);
        const BYTE* from = in.Row(SourceIndex(H0, H2, j)).data();
        BYTE* to = from ? out.Row(j).data() : nullptr;
        if (!to)
            return FALSE;
        // The kind is tested once per row for 24 bits instead of once per pixel.
        if (kind == PIXKIND_24) {
            for (std::size_t k = 0; k < static_cast<std::size_t>(W2); ++k) {
                const BYTE* s = from + 3 * static_cast<std::size_t>(columns[k]);
                to[3 * k] = s[0];
                to[3 * k + 1] = s[1];
                to[3 * k + 2] = s[2];
            }
        } else {
            for (int k = 0; k < W2; ++k)
                CopyPixel(kind, from, columns[k], to, k);
        }
    }
    return TRUE;
}

} // namespace imageops
