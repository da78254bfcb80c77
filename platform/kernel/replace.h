// Replacing a file safely: the one implementation behind DosReplaceFile and the profile writer.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string_view>

namespace win::kernel {

// Puts the complete file `replacement` in place of `target` in one rename, after flushing it and giving
// it the target's permissions; a symbolic link at `target` keeps pointing at the replaced file. On any
// failure the target is left as it was and 0 is not returned (a DOS error is).
WORD CommitReplacement(const std::filesystem::path& replacement, const std::filesystem::path& target);
// Writes `bytes` into a new file beside `target` and commits it; the target stays whole on failure.
WORD ReplaceWithBytes(const std::filesystem::path& target, std::string_view bytes, int drive);

} // namespace win::kernel
