// Feature detection, matching, refinement and joining of the semi-automatic and automatic stitches.
#include "stitch_matching.h"

#include "../tools/composition.h"
#include "geometry_support.h"
#include "qivcvt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace imageops {
namespace {

// A point's strength is measured over the window of this radius about it (5 x 5 pixels); detection keeps one
// more pixel from the edge, so that every neighbour of a candidate has a strength.
constexpr int kWindowRadius = 2, kWindowPixels = (2 * kWindowRadius + 1) * (2 * kWindowRadius + 1);
constexpr int kDetectionMargin = kWindowRadius + 1;
// Fewer features than this are too few to trust a match.
constexpr int kFewestFeatures = 6;
// A point is a feature only above this strength: more than 8 of its 12 pairs differing, or more than 400 gray
// levels in all.
constexpr long kBitsThreshold = 8, kGrayThreshold = 400;
// An offset stops being summed once its mismatch passes 10 per feature on average (in gray levels, 10 x 256).
constexpr long kMismatchLimit = 10;
// The best sum starts at the largest word.
constexpr long kNoMatchYet = 0xFFFF;
// Refinement compares windows of this radius (7 x 7 pixels) and their point reflections; a gray difference from
// this step on counts as a full mismatch of the reflection.
constexpr int kRefineRadius = 3, kRefineSteep = 16, kRefineSteepMismatch = 128;

// Read-only access to every line of a locked image.
struct Plane {
    std::vector<const BYTE*> rows;
    int width = 0;
    int height = 0;
    StitchMode mode = STITCH_GRAY;

    int At(int x, int y) const { return mode == STITCH_BITS ? GetBit(rows[y], x) : rows[y][x]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Plane PlaneOf(const mms::LockedLines& lines, StitchMode mode)
{
    Plane plane;
    plane.width = lines.header().wWidth;
    plane.height = lines.size();
    plane.mode = mode;
    for (int y = 0; y < lines.size(); ++y)
        plane.rows.push_back(lines[y].data());
    return plane;
}

long Strength(const Plane& p, int x, int y)
{
    long sum = 0;
    const auto pair = [&](int y1, int x1, int y2, int x2) {
        const int d = p.At(x1, y1) - p.At(x2, y2);
        sum += p.mode == STITCH_BITS ? (d != 0) : std::abs(d);
    };
    for (int dy = 0; dy <= kWindowRadius; ++dy)
        for (int dx = 0; dx <= kWindowRadius; ++dx)
            if (dx != 0 || dy != 0)
                pair(y - dy, x - dx, y + dy, x + dx);
    for (int dy = 1; dy <= kWindowRadius; ++dy)
        for (int dx = 1; dx <= kWindowRadius; ++dx)
            pair(y + dy, x - dx, y - dy, x + dx);
    return sum;
}

} // namespace

StitchMode StitchModeOf(MHANDLE image)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(image, &h);
    return h.wStoreBits == 1 ? STITCH_BITS : STITCH_GRAY;
}

bool FeatureTable::InsertFeature(WORD strength, int x, int y)
{
    constexpr long tooClose = long{kFeatureSpacing} * kFeatureSpacing; // as a squared distance
    for (int k = first; k < kFeatureCount; ++k) {
        const long ddx = x - entries[k].x;
        const long ddy = y - entries[k].y;
        if (ddx * ddx + ddy * ddy < tooClose && entries[k].strength >= strength)
            return false;
    }
    int i = 0;
    while (i < kFeatureCount - 1 && entries[i + 1].strength < strength) {
        entries[i] = entries[i + 1];
        ++i;
    }
    entries[i] = Feature{strength, static_cast<WORD>(x), static_cast<WORD>(y)};
    if (first > 0)
        --first;
    return true;
}

bool StitchProgress::Position(long long done, long long total) const
{
    if (!box)
        return true;
    const WORD position = static_cast<WORD>(total > 0 ? done * 100 / total : 0);
    return SendMessage(box, STB_PROGRESS, METER_POS, MAKELPARAM(position, 0)) != 0;
}

void StitchProgress::Text(const char* text) const
{
    if (box && text)
        SendMessage(box, STB_SETTEXT, METER_TEXTPTR, reinterpret_cast<LPARAM>(text));
}

long FeatureStrength(const mms::LockedLines& lines, int x, int y, StitchMode mode)
{
    return Strength(PlaneOf(lines, mode), x, y);
}

MatchResult MatchFeatures(MHANDLE P, MHANDLE S, StitchMode mode, const StitchProgress& progress)
{
    MatchResult result;
    IMGHEADER hp{}, hs{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(P, &hp)) || IsFailure(QIV_MMS_GETIMGHEADER(S, &hs))) {
        result.outcome = MatchOutcome::NoMemory;
        return result;
    }
    constexpr int smallest = 2 * kDetectionMargin + 1; // one row and column of candidates
    if (hs.wWidth > hp.wWidth || hs.wHeight > hp.wHeight || hs.wWidth < smallest || hs.wHeight < smallest) {
        result.outcome = MatchOutcome::TooFewFeatures;
        return result;
    }
    const mms::LockedLines linesP(P, hp, 0, hp.wHeight, mms::Access::Read);
    const mms::LockedLines linesS(S, hs, 0, hs.wHeight, mms::Access::Read);
    if (!linesP || !linesS) {
        result.outcome = MatchOutcome::NoMemory;
        return result;
    }
    const Plane p = PlaneOf(linesP, mode);
    const Plane s = PlaneOf(linesS, mode);

    // Strengths of every point whose window lies inside S.
    const int w = s.width, h = s.height;
    std::vector<long> strength(static_cast<std::size_t>(w) * h, 0);
    const auto at = [&](int x, int y) -> long& { return strength[static_cast<std::size_t>(y) * w + x]; };
    progress.Text(progress.detecting);
    for (int y = kWindowRadius; y < h - kWindowRadius; ++y)
        for (int x = kWindowRadius; x < w - kWindowRadius; ++x)
            at(x, y) = Strength(s, x, y);

    FeatureTable& table = result.features;
    const long threshold = mode == STITCH_BITS ? kBitsThreshold : kGrayThreshold;
    int maxX = 0, maxY = 0;
    for (int y = kDetectionMargin; y < h - kDetectionMargin; ++y) {
        for (int x = kDetectionMargin; x < w - kDetectionMargin; ++x) {
            const long v = at(x, y);
            if (v > at(x - 1, y) && v >= at(x + 1, y) && v > at(x, y - 1) && v >= at(x, y + 1) && v > threshold &&
                v > table.entries[0].strength &&
                table.InsertFeature(static_cast<WORD>(std::min<long>(v, 0xFFFF)), x, y)) {
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
        if (!progress.Position(y - kDetectionMargin, h - 2 * kDetectionMargin))
            return result;
    }
    const int n = kFeatureCount - table.first;
    if (n < kFewestFeatures) {
        result.outcome = MatchOutcome::TooFewFeatures;
        return result;
    }

    progress.Text(progress.matching);
    const long D = static_cast<long>(kWindowPixels) * n; // pixels compared per offset
    const long limit = mode == STITCH_BITS ? kMismatchLimit * n : kMismatchLimit * n * 256;
    long best = kNoMatchYet;
    POINT bestOffset{0, 0};
    // The offsets that keep the window of the rightmost and lowest features inside P.
    const int lastDy = p.height - maxY - kDetectionMargin;
    const int lastDx = p.width - maxX - kDetectionMargin;
    for (int dy = 0; dy <= lastDy; ++dy) {
        for (int dx = 0; dx <= lastDx; ++dx) {
            long sum = 0;
            for (int k = table.first; k < kFeatureCount && sum <= limit; ++k) {
                const int fx = table.entries[k].x, fy = table.entries[k].y;
                for (int l = -kWindowRadius; l <= kWindowRadius; ++l) {
                    const BYTE* rs = s.rows[fy + l];
                    const BYTE* rp = p.rows[fy + l + dy];
                    for (int m = -kWindowRadius; m <= kWindowRadius; ++m) {
                        if (mode == STITCH_BITS)
                            sum += GetBit(rs, fx + m) != GetBit(rp, fx + m + dx);
                        else
                            sum += std::abs(rs[fx + m] - rp[fx + m + dx]);
                    }
                }
            }
            if (sum < best) {
                best = sum;
                bestOffset = POINT{dx, dy};
            }
        }
        if (!progress.Position(dy, lastDy + 1))
            return result;
    }
    result.outcome = MatchOutcome::Matched;
    result.offset = bestOffset;
    result.score = mode == STITCH_BITS ? best * 100 / D : best * 100 / (D * 256);
    return result;
}

bool RefineMatch(MHANDLE P, MHANDLE S, const FeatureTable& features, int f, StitchMode mode, POINT& offset)
{
    if (f <= 1)
        return true;
    const mms::LockedLines linesP(P, 0, 0x7FFF, mms::Access::Read);
    const mms::LockedLines linesS(S, 0, 0x7FFF, mms::Access::Read);
    if (!linesP || !linesS)
        return false;
    const Plane p = PlaneOf(linesP, mode);
    const Plane s = PlaneOf(linesS, mode);
    // A window that reaches outside either image counts as the worst mismatch there.
    const long worst = mode == STITCH_BITS ? 1 : (255 + kRefineSteepMismatch) / 2;
    const POINT start{offset.x * f, offset.y * f};
    long best = -1;
    POINT bestOffset = start;
    for (int dy = -f; dy <= f - 1; ++dy) {
        for (int dx = -f; dx <= f - 1; ++dx) {
            long total = 0;
            for (int k = features.first; k < kFeatureCount; ++k) {
                // The feature's column in P and in S, and the first row of its window in each.
                const int X = features.entries[k].x * f + start.x + dx;
                const int Y = features.entries[k].x * f;
                const int top = features.entries[k].y * f + start.y + dy - kRefineRadius;
                const int topS = features.entries[k].y * f - kRefineRadius;
                constexpr int last = 2 * kRefineRadius; // the window's last row, which reflects row 0
                for (int r = 0; r <= last; ++r) {
                    for (int c = -kRefineRadius; c <= kRefineRadius; ++c) {
                        if (!p.Inside(X + c, top + r) || !p.Inside(X - c, top + last - r) ||
                            !s.Inside(Y + c, topS + r) || !s.Inside(Y - c, topS + last - r)) {
                            total += worst;
                            continue;
                        }
                        const int a = p.At(X + c, top + r);
                        const int b = s.At(Y + c, topS + r);
                        if (mode == STITCH_BITS) {
                            total += a != b;
                            continue;
                        }
                        const int C = std::abs(a - b);
                        const int E =
                            C >= kRefineSteep
                                ? kRefineSteepMismatch
                                : std::abs((a - p.At(X - c, top + last - r)) - (b - s.At(Y - c, topS + last - r))) / 2;
                        total += (C + E) / 2;
                    }
                }
            }
            if (best < 0 || total < best) {
                best = total;
                bestOffset = POINT{start.x + dx, start.y + dy};
            }
        }
    }
    offset = bestOffset;
    return true;
}

GrayCopy MakeGray(MHANDLE image)
{
    GrayCopy copy;
    IMGHEADER h{};
    const DWORD read = QIV_MMS_GETIMGHEADER(image, &h);
    if (IsFailure(read)) {
        copy.failure = read;
        return copy;
    }
    // The stored depth decides: every depth above 8 bits is stored as R, G, B, every indexed one as bytes.
    MHANDLE made = 0;
    if (h.wStoreBits == 24)
        made = QIV_CVT_RGB24TOGRAY(image, HWND{});
    else if (h.wStoreBits == 8 && !(h.wFlags & IMGF_GRAY))
        made = QIV_CVT_INDEXTOGRAY(image, HWND{});
    else {
        copy.image = image;
        return copy;
    }
    copy.owned = mms::OwnedImage(made);
    if (!copy.owned) {
        copy.failure = made;
        return copy;
    }
    copy.image = copy.owned.get();
    return copy;
}

bool SubsampleImage(MHANDLE src, int srcWidth, int srcHeight, MHANDLE dst, int dstWidth, int dstHeight,
                    const StitchProgress& progress)
{
    IMGHEADER h{};
    QIV_MMS_GETIMGHEADER(src, &h);
    const WORD kind = PixKindOf(h.wStoreBits);
    LineWindow in(src, mms::Access::Read, 1);
    constexpr int targetBatch = 32; // target lines locked at a time
    LineWindow out(dst, mms::Access::Write, targetBatch);
    for (long long j = 0; j < dstHeight; ++j) {
        if (!progress.Position(j, dstHeight))
            return false;
        const long long sy = dstHeight == 1 ? 0 : j * (srcHeight - 1) / (dstHeight - 1);
        const BYTE* from = in.Row(static_cast<int>(sy)).data();
        BYTE* to = from ? out.Row(static_cast<int>(j)).data() : nullptr;
        if (!to)
            return false;
        for (long long l = 0; l < dstWidth; ++l) {
            const long long sx = dstWidth == 1 ? 0 : (srcWidth - 1) * l / (dstWidth - 1);
            CopyPixel(kind, from, static_cast<int>(sx), to, static_cast<int>(l));
        }
    }
    return true;
}

MHANDLE MakeSearchImage(MHANDLE strip, int f, const StitchProgress& progress)
{
    GrayCopy gray = MakeGray(strip);
    if (!gray.image)
        return gray.failure ? gray.failure : MMS_NOIMAGE;
    IMGINFOEXT info{};
    if (IsFailure(QIV_MMS_GETIMGINFOEXT(gray.image, &info)))
        return MMS_NOIMAGE;
    const int width = info.header.wWidth, height = info.header.wHeight;
    info.header.wWidth = static_cast<WORD>(width / f);
    info.header.wHeight = static_cast<WORD>(height / f);
    QIV_MMS_SETDEFAULTEXT(&info.header);
    mms::OwnedImage reduced = mms::OwnedImage::Create(info);
    if (!reduced)
        return reduced.failure() ? reduced.failure() : MMS_NOIMAGE;
    if (!SubsampleImage(gray.image, width, height, reduced.get(), width / f, height / f, progress))
        return MMS_NOIMAGE;
    return reduced.release();
}

// The primary's strip: its last 2 inches (at most half its width), without the top and bottom 15 percent.
RECT PrimaryStrip(int width, int height, int dpi)
{
    const long long two = 2LL * dpi;
    const int left = two != 0 && two < width / 2 ? static_cast<int>(width - two) : width / 2;
    return RECT{left, static_cast<int>(height * 15LL / 100), width, static_cast<int>(height * 85LL / 100)};
}

// The secondary's strip: its first half inch (at most a fifth of its width), the middle half of its height.
RECT SecondaryStrip(int width, int height, int dpi)
{
    const int half = dpi / 2;
    const int right = half != 0 && half < width / 5 ? half : width / 5;
    return RECT{0, height / 4, right, 3 * height / 4};
}

// One step of reduction for every 50 pixels of the strip's mean side, rounded, up to 4.
int ReductionFactor(const RECT& strip)
{
    constexpr int sidePerStep = 50, mostReduction = 4;
    const long long area = static_cast<long long>(strip.right - strip.left) * (strip.bottom - strip.top);
    const int side = static_cast<int>(std::sqrt(static_cast<double>(std::max<long long>(area, 0))));
    return std::clamp((side + sidePerStep / 2) / sidePerStep, 1, mostReduction);
}

MHANDLE JoinStitchedImages(MHANDLE primary, MHANDLE secondary, POINT offset, DWORD fill)
{
    IMGHEADER hp{}, hs{};
    if (IsFailure(QIV_MMS_GETIMGHEADER(primary, &hp)) || IsFailure(QIV_MMS_GETIMGHEADER(secondary, &hs)))
        return MMS_NOIMAGE;
    const int xA = offset.x > 0 ? offset.x : 1;
    const int firstP = offset.y > 0 ? offset.y : 0;
    const int firstS = offset.y > 0 ? 0 : -offset.y;
    const int rows = std::min(hp.wHeight - firstP, hs.wHeight - firstS);
    if (rows <= 0)
        return MMS_NOIMAGE;
    const RECT rcP{0, firstP, xA, firstP + rows};
    const RECT rcS{0, firstS, hs.wWidth, firstS + rows};
    const mms::OwnedImage left(QIV_MMS_DUPIMG(primary, &rcP));
    if (!left)
        return left.failure() ? left.failure() : MMS_NOIMAGE;
    const mms::OwnedImage right(QIV_MMS_DUPIMG(secondary, &rcS));
    if (!right)
        return right.failure() ? right.failure() : MMS_NOIMAGE;
    const POINT at{offset.x, 0};
    return MergeImages(left.get(), right.get(), &at, fill);
}

} // namespace imageops
