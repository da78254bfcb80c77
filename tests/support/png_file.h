// A PNG writer for the pictures that tests save for a person to look at: 8-bit RGB in stored (uncompressed)
// deflate blocks, simple, and any viewer reads it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pictorix_test {
namespace png_detail {

// Adler-32 keeps both its sums below this modulus, so each fits 16 bits and the two pack into one
// 32-bit word.
constexpr std::uint32_t kAdlerModulus = 65521;   // the largest prime below 2^16
constexpr std::size_t kStoredBlockBytes = 65535; // the most that one stored deflate block holds

// Returns the running CRC-32 register without the final inversion, so a result can be passed back
// as `crc` to go on over more data; Chunk does the inversion.
inline std::uint32_t Crc(const unsigned char* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu)
{
    // Built once, on the first call: entry i is the register after byte value i has been shifted
    // through, low bit first, which spares eight steps for each data byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (std::size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

// Most significant byte first, as PNG lengths and CRCs and the zlib checksum need: 13 becomes 00
// 00 00 0D.
inline void Be32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<unsigned char>(v >> s));
}

// `type` must have at least four characters. The length counts the data alone, while the CRC
// covers type and data, so those two are joined in `body` first.
inline void Chunk(std::vector<unsigned char>& file, const char* type, const std::vector<unsigned char>& data)
{
    Be32(file, static_cast<std::uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    Be32(file, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}

} // namespace png_detail

// Writes 0x00RRGGBB pixels, row by row from the top, as a PNG file; false when it cannot be written.
inline bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& rgb)
{
    // `rgb` must hold at least width * height pixels, as its size is not checked.
    std::vector<unsigned char> raw;
    for (int y = 0; y < height; ++y) {
        // Each PNG row starts with a filter byte; 0 means the samples follow unfiltered, so a row
        // takes 1 + 3 * width bytes.
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
            raw.push_back(static_cast<unsigned char>(p >> 16));
            raw.push_back(static_cast<unsigned char>(p >> 8));
            raw.push_back(static_cast<unsigned char>(p));
        }
    }
    // zlib stream of stored blocks.
    std::vector<unsigned char> z{0x78, 0x01};
    // The checksum covers the raw bytes, not the block headers added below.
    std::uint32_t a = 1, b = 0;
    for (unsigned char v : raw) {
        a = (a + v) % png_detail::kAdlerModulus;
        b = (b + a) % png_detail::kAdlerModulus;
    }
    // A 200 x 200 picture has 120200 raw bytes, so it takes blocks of 65535 and 54665. `i == 0`
    // lets an empty picture still get one final block.
    for (std::size_t i = 0; i < raw.size() || i == 0; i += png_detail::kStoredBlockBytes) {
        const std::size_t n = std::min<std::size_t>(png_detail::kStoredBlockBytes, raw.size() - i);
        // 1 marks the last block. Length and complement follow, low byte first: 54665 gives 01 89
        // D5 76 2A.
        z.push_back(i + n >= raw.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(i),
                 raw.begin() + static_cast<std::ptrdiff_t>(i + n));
        if (raw.empty())
            break;
    }
    png_detail::Be32(z, (b << 16) | a);
    std::vector<unsigned char> file{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<unsigned char> ihdr;
    png_detail::Be32(ihdr, static_cast<std::uint32_t>(width));
    png_detail::Be32(ihdr, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 2 (RGB), then the standard compression and filter methods and no
    // interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    png_detail::Chunk(file, "IHDR", ihdr);
    png_detail::Chunk(file, "IDAT", z);
    png_detail::Chunk(file, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose comes first so that the file is closed even after a short write; it can also report a
    // failure to flush buffered bytes.
    return std::fclose(f) == 0 && ok;
}

} // namespace pictorix_test
