// Reading a module's version resource from its file, without loading it (for the version library).
#pragma once

#include <win/types.h>

#include <filesystem>
#include <vector>

namespace win::kernel {

// The version resource of the module file at a DOS path, as FindResource(module, 1, RT_VERSION) would
// give it once loaded. False when the file cannot be read, is no module or has no version resource.
bool ReadVersionResource(LPCSTR dosPath, std::vector<BYTE>& resource);
bool ReadVersionResourceOfHostFile(const std::filesystem::path& file, std::vector<BYTE>& resource);

} // namespace win::kernel
