// Directory listings for list boxes and combo boxes (LB_DIR and CB_DIR).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace controls {

// The entries that a list shows for `fileSpec` (a pattern, optionally after a directory) and DDL_*
// attributes: file names as they are, folders as "[name]" (with "[..]" below a root), drives as
// "[-x-]". Names come in the folder's order; sorting is the list's business.
std::vector<std::string> ListDirectory(std::string_view fileSpec, unsigned attributes);

// Splits a path specification into its directory (empty for none) and its pattern ("*.*" when the
// specification names only a directory or ends in a separator).
void SplitSpec(std::string_view fileSpec, std::string& directory, std::string& pattern);

} // namespace controls
