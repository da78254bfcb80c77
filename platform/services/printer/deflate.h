// A zlib-format (deflate) compressor of our own, for the streams of the print service's PDF files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace printer {

// Compresses `data` into a complete zlib stream (header, one deflate block with the fixed codes, Adler-32).
std::vector<std::uint8_t> ZlibCompress(std::span<const std::uint8_t> data);

} // namespace printer
