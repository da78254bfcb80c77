// The semi-automatic and automatic searches for the offset at which a secondary image continues a primary.
#include "stitch_matching.h"

#include <algorithm>

namespace imageops {
namespace {

// Finds where a secondary image's top-left lies in primary coordinates, either around a marked
// detail or from the strips where the two should overlap. Both searches first require equal bits
// per pixel, then copy out an area of each image, match the copies and shift the match by the
// areas' corners. The automatic one matches reduced strips first and refines the hit on the
// full-size strips. Failures come back as an error code, so a caller must check it before using
// the offset.
StitchError ErrorOf(MatchOutcome outcome)
{
    switch (outcome) {
    case MatchOutcome::Matched: return StitchError::None;
    case MatchOutcome::TooFewFeatures: return StitchError::TooFewFeatures;
    case MatchOutcome::NoMemory: return StitchError::NoMemory;
    default: return StitchError::Aborted;
    }
}

// Fills both headers for the caller; a header that cannot be read also counts as differing depths.
bool SameDepth(MHANDLE a, MHANDLE b, IMGHEADER& ha, IMGHEADER& hb)
{
    return !IsFailure(QIV_MMS_GETIMGHEADER(a, &ha)) && !IsFailure(QIV_MMS_GETIMGHEADER(b, &hb)) &&
           ha.wBitsPixel == hb.wBitsPixel;
}

} // namespace

StitchOffset SemiAutoStitchOffset(MHANDLE primary, RECT& rcPrimary, MHANDLE secondary, const RECT& rcSecondary,
                                  const StitchProgress& progress)
{
    StitchOffset result;
    IMGHEADER hp{}, hs{};
    const int d = (rcPrimary.right - rcPrimary.left) / 2;
    if (!SameDepth(primary, secondary, hp, hs)) {
        result.error = StitchError::DepthsDiffer;
        return result;
    }
    // The grown rectangle goes back through the reference, since the final offset is measured from
    // its corner. A 48-pixel marker at 100 has d = 24 and becomes 76 to 172; one at 10 is cut off
    // at 0.
    rcPrimary = RECT{std::max(rcPrimary.left - d, 0), std::max(rcPrimary.top - d, 0),
                     std::min<int>(rcPrimary.right + d, hp.wWidth), std::min<int>(rcPrimary.bottom + d, hp.wHeight)};
    const mms::OwnedImage areaP(QIV_MMS_DUPIMG(primary, &rcPrimary));
    const mms::OwnedImage areaS(QIV_MMS_DUPIMG(secondary, &rcSecondary));
    // MakeGray may hand back the area itself, so areaP and areaS must outlive the gray copies.
    const GrayCopy grayP = areaP ? MakeGray(areaP.get()) : GrayCopy{};
    const GrayCopy grayS = areaS ? MakeGray(areaS.get()) : GrayCopy{};
    if (!grayP.image || !grayS.image) {
        result.error = StitchError::NoMemory;
        return result;
    }
    const MatchResult match = MatchFeatures(grayP.image, grayS.image, StitchModeOf(grayS.image), progress);
    result.error = ErrorOf(match.outcome);
    result.score = match.score;
    // With a match at x = 30, a grown marker at 76 and a secondary marker at 10, the offset is 30
    // + 76 - 10 = 96.
    result.offset =
        POINT{match.offset.x + rcPrimary.left - rcSecondary.left, match.offset.y + rcPrimary.top - rcSecondary.top};
    return result;
}

StitchOffset AutoStitchOffset(MHANDLE primary, MHANDLE secondary, const StitchProgress& progress)
{
    StitchOffset result;
    IMGHEADER hp{}, hs{};
    if (!SameDepth(primary, secondary, hp, hs)) {
        result.error = StitchError::DepthsDiffer;
        return result;
    }
    const RECT rcP = PrimaryStrip(hp.wWidth, hp.wHeight, hp.wXResolution);
    const RECT rcS = SecondaryStrip(hs.wWidth, hs.wHeight, hs.wXResolution);
    const mms::OwnedImage stripP(QIV_MMS_DUPIMG(primary, &rcP));
    const mms::OwnedImage stripS(QIV_MMS_DUPIMG(secondary, &rcS));
    if (!stripP || !stripS) {
        result.error = StitchError::NoMemory;
        return result;
    }
    // One factor reduces both strips, so that their details keep the same scale.
    const int f = ReductionFactor(rcS);
    const mms::OwnedImage searchP(MakeSearchImage(stripP.get(), f, progress));
    const mms::OwnedImage searchS(searchP ? MakeSearchImage(stripS.get(), f, progress) : MMS_NOIMAGE);
    if (!searchP || !searchS) {
        result.error = StitchError::NoMemory;
        return result;
    }
    const StitchMode mode = StitchModeOf(searchS.get());
    const MatchResult match = MatchFeatures(searchP.get(), searchS.get(), mode, progress);
    result.error = ErrorOf(match.outcome);
    result.score = match.score;
    if (result.error != StitchError::None)
        return result;
    // Refinement needs full resolution, so the gray copies come from the strips and only after a
    // successful match.
    const GrayCopy grayP = MakeGray(stripP.get());
    const GrayCopy grayS = MakeGray(stripS.get());
    POINT offset = match.offset;
    if (!grayP.image || !grayS.image || !RefineMatch(grayP.image, grayS.image, match.features, f, mode, offset)) {
        result.error = StitchError::NoMemory;
        return result;
    }
    result.offset = POINT{offset.x + rcP.left - rcS.left, offset.y + rcP.top - rcS.top};
    return result;
}

} // namespace imageops
