// Bounded formatting of the suite's message texts, with the conversions of wsprintf: %d %i %u %x %X %c %s and
// %%, the l prefix (32 bits, which is what int is here), the flags "-", "0" and "#", a width and, for %s, a
// precision. The output never exceeds its buffer and always ends in a zero; a NULL %s argument prints nothing.
// One source (common/builtin/textformat.cpp) built into each library that formats texts.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace textformat {

// Formats into out (room for size bytes, size at least 1). Returns the characters written, without the zero.
int Format(char* out, std::size_t size, const char* format, std::va_list args);
int FormatV(char* out, std::size_t size, const char* format, ...);

} // namespace textformat
