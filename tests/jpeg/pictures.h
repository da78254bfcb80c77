// Test pictures and the helpers that exchange them with the outside JPEG programs: a photograph-like picture
// drawn from smooth shading, edges and grain; PNM files; and running cjpeg and djpeg.
#pragma once

#include <win/types.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace jpeg::testing {

// Makes pictures by formula, writes and reads them as binary PNM, runs shell commands and measures
// how far two pictures lie apart. A picture from PhotoLike can go out through WritePnm, be
// converted by a command given to Run, come back through ReadPnm and be judged by MeanDifference.
// A file that cannot be read in full comes back as an empty picture, which MeanDifference turns
// into a huge distance.
struct Picture {
    int width = 0, height = 0, channels = 3;
    std::vector<BYTE> pixels; // rows of width x channels bytes
    BYTE& at(int x, int y, int c) { return pixels[(static_cast<size_t>(y) * width + x) * channels + c]; }
    BYTE at(int x, int y, int c) const { return pixels[(static_cast<size_t>(y) * width + x) * channels + c]; }
};

// Shaded sky, a lit disc, a few hard-edged bars and fine grain, all deterministic.
inline Picture PhotoLike(int width, int height, int channels = 3)
{
    Picture p{width, height, channels, std::vector<BYTE>(static_cast<size_t>(width) * height * channels)};
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps by definition, so each run yields the same grain. The
            // upper bits are taken because the low bits of such a generator repeat quickly; the
            // result lies in -4 to 4.
            seed = seed * 1103515245u + 12345u;
            const double grain = static_cast<int>((seed >> 16) % 9) - 4;
            const double u = static_cast<double>(x) / width, v = static_cast<double>(y) / height;
            const double dx = u - 0.6, dy = v - 0.4;
            // Falls from 90 at the centre to 0 at the rim: a squared distance of 0.025 adds 45.
            const double disc = dx * dx + dy * dy < 0.05 ? 90 * (1 - (dx * dx + dy * dy) / 0.05) : 0;
            // Bars are 23 pixels wide and recur every 115, in the lowest two fifths of the
            // picture.
            const bool bar = (x / 23) % 5 == 0 && v > 0.6;
            double rgb[3] = {60 + 120 * v + disc, 90 + 80 * u + disc * 0.8, 170 - 90 * v + disc * 0.3};
            for (double& c : rgb) {
                // Inverts at half contrast, so 100 becomes 180.
                c = bar ? 230 - c * 0.5 : c;
                c += grain + 10 * std::sin(x * 0.05) * std::cos(y * 0.07);
            }
            // The weights add up to 1. Clamping must come before the cast, since converting an
            // out-of-range double to BYTE is undefined.
            if (channels == 1)
                p.pixels[static_cast<size_t>(y) * width + x] =
                    static_cast<BYTE>(std::clamp(0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2], 0.0, 255.0));
            else
                for (int c = 0; c < 3; ++c)
                    p.at(x, y, c) = static_cast<BYTE>(std::clamp(rgb[c], 0.0, 255.0));
        }
    return p;
}

// A folder inside the test's private home, which the test main removes afterwards.
inline std::filesystem::path ScratchDir()
{
    // Set up once, on the first call; a later change of HOME has no effect.
    static const std::filesystem::path dir = [] {
        const char* home = std::getenv("HOME");
        auto d = std::filesystem::path(home ? home : ".") / "jpegtest";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline std::vector<BYTE> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WritePnm(const std::filesystem::path& path, const Picture& p)
{
    std::ofstream out(path, std::ios::binary);
    out << (p.channels == 1 ? "P5" : "P6") << "\n" << p.width << " " << p.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(p.pixels.data()), static_cast<std::streamsize>(p.pixels.size()));
}

inline Picture ReadPnm(const std::filesystem::path& path)
{
    Picture p;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> p.width >> p.height >> maxval;
    // Takes exactly the one separator after the maximum value; skipping all white space could
    // swallow pixel bytes that look like it.
    in.get();
    p.channels = magic == "P5" ? 1 : 3;
    p.pixels.resize(static_cast<size_t>(p.width) * p.height * p.channels);
    in.read(reinterpret_cast<char*>(p.pixels.data()), static_cast<std::streamsize>(p.pixels.size()));
    // A missing file, a bad header or too few pixel bytes all end here.
    if (!in)
        p = {};
    return p;
}

// Runs a shell command; gives its exit status and what it wrote on standard error.
inline int Run(const std::string& command, std::string* errors = nullptr)
{
    // One file serves all runs, so each run overwrites the errors of the one before.
    const auto err = ScratchDir() / "stderr.txt";
    const int status = std::system((command + " 2>" + err.string()).c_str());
    if (errors) {
        std::ifstream in(err);
        std::stringstream ss;
        ss << in.rdbuf();
        *errors = ss.str();
    }
    // This is std::system's own value, on POSIX a wait status: compare it with 0, not with a
    // particular exit code.
    return status;
}

inline double MeanDifference(const Picture& a, const Picture& b)
{
    // Only the byte counts are compared, so 2 x 3 and 3 x 2 pictures count as matching in size.
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += std::abs(a.pixels[i] - b.pixels[i]);
    return sum / static_cast<double>(a.pixels.size());
}

} // namespace jpeg::testing
