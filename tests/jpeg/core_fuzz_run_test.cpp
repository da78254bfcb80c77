// A short fixed run of the decoder's fuzz target: files of every process and of cjpeg, cut, flipped and
// stretched in many deterministic ways. Under the sanitizers this catches any unsafe read.
#include "jpeg/frame_setup.h"
#include "memory_services.h"
#include "pictures.h"
#include "segments.h"

#include <gtest/gtest.h>

#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace jpeg::testing {
namespace {

Bytes OurFile(BYTE method, int channels)
{
    MemoryServices s;
    const Picture p = PhotoLike(40, 24, channels);
    Frame f;
    f.file = "seed.jpg";
    EncodeChoices c;
    c.method = method;
    c.quant = StandardTables();
    SetupEncodeFrame(f, c, {p.width, p.height, channels * 8, 96, 96});
    MemoryImage image(p.width, p.height, channels * 8);
    image.pixels = p.pixels;
    EncodeFrame(s, f, image, kDefaultComText, nullptr);
    return s.files["seed.jpg"];
}

Bytes TheirFile(const std::string& options)
{
    const auto in = ScratchDir() / "fuzz_seed.pnm", out = ScratchDir() / "fuzz_seed.jpg";
    WritePnm(in, PhotoLike(33, 21));
    Run("cjpeg " + options + " -outfile " + out.string() + " " + in.string());
    return ReadBytes(out);
}

// One of our files with a camera's Exif block after SOI, so that damage reaches the Exif directory too.
Bytes WithExif(Bytes file)
{
    const Bytes exif = ExifSegment(true, 300, 300, 1, 2);
    file.insert(file.begin() + 2, exif.begin(), exif.end());
    return file;
}

TEST(DecoderFuzzRun, SurvivesDamagedFiles)
{
    std::vector<Bytes> seeds = {OurFile(1, 1),          OurFile(1, 3),           OurFile(2, 1),
                                OurFile(2, 3),          OurFile(3, 1),           OurFile(3, 3),
                                TheirFile(""),          TheirFile("-restart 1"), TheirFile("-progressive"),
                                WithExif(OurFile(1, 3))};
    std::mt19937 random(2024);
    int runs = 0;
    for (const Bytes& seed : seeds) {
        ASSERT_GT(seed.size(), 100u);
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        for (int i = 0; i < 150; ++i) {
            Bytes b = seed;
            switch (i % 5) {
            case 0: b.resize(random() % b.size()); break;
            case 1:
                for (int k = 0; k < 1 + i % 7; ++k)
                    b[random() % b.size()] ^= static_cast<BYTE>(1u << (random() % 8));
                break;
            case 2: b[random() % b.size()] = static_cast<BYTE>(random()); break;
            case 3: b.insert(b.begin() + static_cast<long>(random() % b.size()), random() % 40, 0xFF); break;
            default: {
                // Damage inside the header, where the sizes and tables are.
                const size_t at = random() % std::min<size_t>(b.size(), 700);
                b[at] = static_cast<BYTE>(random() % 2 ? 0xFF : random());
                break;
            }
            }
            LLVMFuzzerTestOneInput(b.data(), b.size());
            ++runs;
        }
    }
    EXPECT_EQ(runs, 150 * static_cast<int>(seeds.size()));
}

} // namespace
} // namespace jpeg::testing
