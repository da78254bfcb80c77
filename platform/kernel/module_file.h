// Reading what the build wrote into a module's file, without loading it: the version resource (for the
// version library) and the folder of drive C: where an outside stand-in belongs.
#pragma once

#include <win/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace win::kernel {

// The bytes of a named section of an ELF file; false when the file is no ELF file or lacks the section.
bool ReadFileSection(const std::filesystem::path& file, const char* section, std::size_t limit,
                     std::vector<BYTE>& bytes);

// The version resource of the module file at a DOS path, as FindResource(module, 1, RT_VERSION) would
// give it once loaded. False when the file cannot be read, is no module or has no version resource.
bool ReadVersionResource(LPCSTR dosPath, std::vector<BYTE>& resource);
bool ReadVersionResourceOfHostFile(const std::filesystem::path& file, std::vector<BYTE>& resource);

// The file names a module file imports (QIVMISC.DLL, libc.so.6), in the order its loader looks for them;
// empty when the file is no ELF file or imports nothing.
std::vector<std::string> ImportsOf(const std::filesystem::path& file);

// The folder of C: a module file asks to be found in ("WINDOWS", "WINDOWS\SYSTEM"), or empty.
std::string PlacementOf(const std::filesystem::path& file);

} // namespace win::kernel
