// Text helpers that the platform's parts share beyond the lstr family. Case is ASCII-only here, as in
// lstrcmpi, so UTF-8 names compare byte for byte outside the ASCII letters.
#pragma once

#include <string_view>

namespace win::kernel {

// True when the two names differ at most in the case of ASCII letters.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

} // namespace win::kernel
