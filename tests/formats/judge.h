// Test helpers: pictures with known pixels, their colours as plain RGB, portable-anymap files to hand to the outside
// programs that judge our files, and running those programs.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "../../formats/common/raster.h"

namespace formats::testing {

struct Rgb8 {
    BYTE r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// Pixel (x, y) is at y * width + x. Equality includes the size, so a 2 x 3 and a 3 x 2 picture
// differ even with the same pixels.
struct Picture {
    DWORD width = 0;
    DWORD height = 0;
    std::vector<Rgb8> pixels;
    friend bool operator==(const Picture&, const Picture&) = default;
};

// The colours an image shows: indices through its table (gray images through the ramp their stored bytes are).
inline Picture Colors(const Raster& image)
{
    const ImageShape& s = image.Shape();
    Picture p{s.width, s.height, {}};
    p.pixels.reserve(std::size_t{s.width} * s.height);
    for (DWORD y = 0; y < s.height; ++y)
        for (DWORD x = 0; x < s.width; ++x) {
            // Above 8 bits the value is a colour with red in the high byte: 0x102030 becomes r 16,
            // g 32, b 48. At 8 bits or fewer it is a gray level or a table index. One-bit gray
            // images go through the table as well.
            const DWORD v = image.Pixel(x, y);
            if (s.bitsPixel > 8) {
                p.pixels.push_back({BYTE(v >> 16), BYTE(v >> 8), BYTE(v)});
            } else if (s.Gray() && s.bitsPixel != 1) {
                p.pixels.push_back({BYTE(v), BYTE(v), BYTE(v)});
            } else {
                const ColorEntry& c = s.colors[v];
                p.pixels.push_back({c.red, c.green, c.blue});
            }
        }
    return p;
}

// An image of `bits` bits: noise of the given seed over the whole table (true colour: over all colours).
inline Raster Noise(WORD bits, DWORD width, DWORD height, unsigned seed, bool gray = false)
{
    ImageShape shape;
    shape.bitsPixel = bits;
    shape.width = width;
    shape.height = height;
    shape.flags = gray ? kGrayFlag : 0;
    std::mt19937 random(seed);
    const int entries = bits <= 8 ? 1 << bits : 0;
    shape.colorsUsed = shape.colorsImportant = static_cast<WORD>(entries);
    if (gray) {
        // All 256 entries are filled even for 2 and 4 bits, because gray pixels hold levels up to
        // 255 and not small indices.
        for (int i = 0; i < 256; ++i)
            shape.colors[i] = formats::Rgb(BYTE(i), BYTE(i), BYTE(i));
    } else {
        for (int i = 0; i < entries; ++i)
            shape.colors[i] = formats::Rgb(BYTE(random()), BYTE(random()), BYTE(random()));
        if (bits == 1) {
            shape.colors[0] = formats::Rgb(0, 0, 0);
            shape.colors[1] = formats::Rgb(255, 255, 255);
        }
    }
    Raster image(shape);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x) {
            // One draw per pixel, cut to the valid range. Table images get an index below the
            // entry count, and true colour keeps 24 bits. Gray gets a spread level: 2 bits give 0,
            // 85, 170 or 255, and 4 bits give multiples of 17, so 15 becomes 255.
            DWORD v = random();
            if (bits <= 8 && !gray)
                v %= entries;
            else if (gray)
                v = bits == 8 ? v % 256 : (v % (1u << (bits == 2 ? 2 : 4))) * (bits == 2 ? 85 : 17);
            else if (bits > 8)
                v &= 0xFFFFFF;
            image.SetPixel(x, y, v);
        }
    return image;
}

// A temporary folder for one test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char name[] = "/tmp/fmt-test-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    // Deletes the folder with everything in it, so the object must outlive all use of the paths it
    // gave out.
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened yields an empty vector, not an error.
inline std::vector<BYTE> ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The stream is closed on return, so an outside program started next finds the complete file.
inline void WriteFile(const std::string& path, const std::vector<BYTE>& bytes)
{
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Writes a binary PPM.
inline void WritePpm(const std::string& path, const Picture& p)
{
    std::vector<BYTE> bytes;
    const std::string head = "P6\n" + std::to_string(p.width) + " " + std::to_string(p.height) + "\n255\n";
    bytes.assign(head.begin(), head.end());
    for (const Rgb8& c : p.pixels) {
        bytes.push_back(c.r);
        bytes.push_back(c.g);
        bytes.push_back(c.b);
    }
    WriteFile(path, bytes);
}

// Reads a binary PNM (P4, P5 or P6, maxval 255 or 1) into colours.
inline Picture ReadPnm(const std::string& path)
{
    const std::vector<BYTE> bytes = ReadFile(path);
    std::size_t at = 0;
    // Returns the next header word, skipping blanks and # comments. It stops on the blank after
    // the word without consuming it. At the end of the data the word may be empty, and std::stoul
    // then throws.
    auto token = [&]() {
        std::string t;
        while (at < bytes.size()) {
            const char c = static_cast<char>(bytes[at]);
            if (c == '#') {
                while (at < bytes.size() && bytes[at] != '\n')
                    ++at;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                if (!t.empty())
                    break;
                ++at;
            } else {
                t += c;
                ++at;
            }
        }
        return t;
    };
    Picture p;
    const std::string magic = token();
    p.width = static_cast<DWORD>(std::stoul(token()));
    p.height = static_cast<DWORD>(std::stoul(token()));
    // P4 headers have no maxval; asking for one would eat into the pixel data.
    const int maxval = magic == "P4" ? 1 : std::stoi(token());
    // Exactly one blank separates header and pixels. Skipping more would lose leading samples that
    // happen to equal a blank.
    ++at;
    for (std::size_t y = 0; y < p.height; ++y)
        for (std::size_t x = 0; x < p.width; ++x) {
            if (magic == "P4") {
                // P4 rows are padded to whole bytes, highest bit first, and a set bit is black.
                // With width 10 a row takes 2 bytes, and x = 9 is bit 6 of the second. at() throws
                // if the file is cut short.
                const BYTE b = bytes.at(at + y * ((p.width + 7) / 8) + x / 8);
                const BYTE v = ((b >> (7 - x % 8)) & 1) ? 0 : 255;
                p.pixels.push_back({v, v, v});
            } else if (magic == "P5") {
                // Scales samples to 0..255, dropping fractions: with maxval 15, a 7 becomes 7 *
                // 255 / 15 = 119.
                const BYTE v = static_cast<BYTE>(bytes.at(at + y * p.width + x) * 255 / maxval);
                p.pixels.push_back({v, v, v});
            } else {
                const std::size_t i = at + 3 * (std::size_t{y} * p.width + x);
                p.pixels.push_back({BYTE(bytes.at(i) * 255 / maxval), BYTE(bytes.at(i + 1) * 255 / maxval),
                                    BYTE(bytes.at(i + 2) * 255 / maxval)});
            }
        }
    return p;
}

inline int RunTool(const std::string& command)
{
    // The result is the raw status from std::system, so compare it with 0 for success; on Linux an
    // exit code of 1 comes back as 256.
    return std::system((command + " 2>/dev/null").c_str());
}

} // namespace formats::testing
