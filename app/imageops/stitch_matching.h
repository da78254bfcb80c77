// Finding where a secondary image continues a primary one: distinctive points of the secondary's area are
// found by their point symmetry, searched for in the primary's area, and (automatically) refined at full
// resolution; then the two are joined at the offset. Integer arithmetic throughout. The routines show no
// message: they say what went wrong, and the stitch commands tell the user.
#pragma once

#include "qivmms_guards.h"

#include <windows.h>

#include <array>

namespace imageops {

// How pixels are compared: as bits (1-bit images) or as gray levels (everything else, made gray first).
enum StitchMode { STITCH_BITS = 0, STITCH_GRAY = 1 };

// The feature table: the strongest points found, weakest first; entries first .. kFeatureCount - 1 are valid.
inline constexpr int kFeatureCount = 10;
// Two features lie at least this many pixels apart, unless the later one is the stronger.
inline constexpr int kFeatureSpacing = 5;
struct Feature {
    WORD strength = 0;
    WORD x = 0;
    WORD y = 0;
};
struct FeatureTable {
    std::array<Feature, kFeatureCount> entries{};
    int first = kFeatureCount;

    // Takes the point unless a valid entry at least as strong lies closer than kFeatureSpacing pixels.
    bool InsertFeature(WORD strength, int x, int y);
};

// The progress box of a search: positions 0 .. 100 go to it, and an answer of 0 (Escape) aborts. The texts
// are shown when the detection and the matching begin.
struct StitchProgress {
    HWND box{};
    const char* detecting = nullptr;
    const char* matching = nullptr;
    // False when the search must stop.
    bool Position(long long done, long long total) const;
    void Text(const char* text) const;
};

enum class MatchOutcome {
    Matched,
    TooFewFeatures, // a flat area, or a secondary area larger than the primary's
    NoMemory,
    Aborted,
};

inline constexpr long kPoorMatchScore = 25;

struct MatchResult {
    MatchOutcome outcome = MatchOutcome::Aborted;
    POINT offset{}; // where the secondary area's origin lies in the primary area
    long score = 0; // mismatch in percent; above kPoorMatchScore the match is poor
    FeatureTable features;
};

StitchMode StitchModeOf(MHANDLE image);

// The strength of (x, y) of a locked image: the pairs of its 5 x 5 window that lie point-symmetric about it.
long FeatureStrength(const mms::LockedLines& lines, int x, int y, StitchMode mode);

// Finds the secondary search image S inside the primary search image P.
MatchResult MatchFeatures(MHANDLE P, MHANDLE S, StitchMode mode, const StitchProgress& progress);

// Refines an offset found on images reduced by f within f pixels, at full resolution.
bool RefineMatch(MHANDLE P, MHANDLE S, const FeatureTable& features, int f, StitchMode mode, POINT& offset);

// An 8-bit gray copy of an image (by its stored depth), or the image itself when it is gray or 1-bit. The
// copy is owned by the result; a failure result otherwise.
struct GrayCopy {
    mms::OwnedImage owned;
    MHANDLE image = 0;
    DWORD failure = 0;
};
GrayCopy MakeGray(MHANDLE image);

// Nearest-pixel reduction of src into dst.
bool SubsampleImage(MHANDLE src, int srcWidth, int srcHeight, MHANDLE dst, int dstWidth, int dstHeight,
                    const StitchProgress& progress);
// A gray (or 1-bit) copy of the strip reduced by f; -1 or a failure result when none was made.
MHANDLE MakeSearchImage(MHANDLE strip, int f, const StitchProgress& progress);

// The automatic search's strips and reduction, from the images' sizes and resolutions.
RECT PrimaryStrip(int width, int height, int dpi);
RECT SecondaryStrip(int width, int height, int dpi);
int ReductionFactor(const RECT& secondaryStrip);

// Joins the primary and the secondary at offset (the secondary's top-left in primary coordinates) over the
// rows both share; a new image, or -1 or a failure result.
MHANDLE JoinStitchedImages(MHANDLE primary, MHANDLE secondary, POINT offset, DWORD fill);

// The two searches, up to the offset of the secondary image's top-left in primary coordinates.
enum class StitchError {
    None,
    DepthsDiffer,   // the images' bits per pixel differ
    TooFewFeatures, // nothing distinctive to match
    NoMemory,
    Aborted,
};
struct StitchOffset {
    StitchError error = StitchError::None;
    POINT offset{};
    long score = 0;
};
// Around a marked detail: the primary's marker grows by half its width on every side (within the image) and
// is searched for the secondary's marked square.
StitchOffset SemiAutoStitchOffset(MHANDLE primary, RECT& rcPrimary, MHANDLE secondary, const RECT& rcSecondary,
                                  const StitchProgress& progress);
// From the strips where the images should overlap: the primary's right side and the secondary's left side.
StitchOffset AutoStitchOffset(MHANDLE primary, MHANDLE secondary, const StitchProgress& progress);

} // namespace imageops
