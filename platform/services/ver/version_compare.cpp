// The version comparison behind VerInstallFile.
#include "version_compare.h"

#include <cstdint>

namespace ver {

// Collects independent conflict bits, then adds VIF_MISMATCH if there are any, so that test must
// stay last.
DWORD CompareVersions(const std::optional<VersionFacts>& source, const std::optional<VersionFacts>& existing)
{
    if (!source || !existing)
        return 0;
    const auto version = [](const VS_FIXEDFILEINFO& f) {
        // The high half outweighs the low: 0x00030001 and 5 give 0x0003000100000005, below
        // 0x00030002 with 0.
        return (std::uint64_t(f.dwFileVersionMS) << 32) | f.dwFileVersionLS;
    };
    DWORD bits = 0;
    if (version(source->fixed) < version(existing->fixed))
        bits |= VIF_SRCOLD;
    if (source->fixed.dwFileType != existing->fixed.dwFileType ||
        source->fixed.dwFileSubtype != existing->fixed.dwFileSubtype)
        bits |= VIF_DIFFTYPE;
    if (source->language != 0 && existing->language != 0 && source->language != existing->language)
        bits |= VIF_DIFFLANG;
    // Unlike the language, a code page of 0 isn't neutral: 0 against 1252 counts as a difference.
    if (source->codePage != existing->codePage)
        bits |= VIF_DIFFCODEPG;
    if (bits)
        bits |= VIF_MISMATCH;
    return bits;
}

} // namespace ver
