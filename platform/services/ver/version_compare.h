// How the version library judges a new file against the copy it would replace.
#pragma once

#include <ver.h>

#include <optional>

namespace ver {

struct VersionFacts {
    VS_FIXEDFILEINFO fixed{};
    WORD language = 0, codePage = 0; // the first translation
};

// The conflict bits of VerInstallFile for installing `source` over `existing`: VIF_SRCOLD when the new file
// version is lower, VIF_DIFFTYPE when type or subtype differ, VIF_DIFFLANG and VIF_DIFFCODEPG when the first
// translations differ (a language of 0 is neutral and matches any), and VIF_MISMATCH with any of them.
// A side without version information gives no conflict.
DWORD CompareVersions(const std::optional<VersionFacts>& source, const std::optional<VersionFacts>& existing);

} // namespace ver
