// A short fixed run of the format fuzzer's body: every seed file, and deterministic mutations of it (flipped bits,
// extreme bytes, cuts and repeats), go through detection, loading and file information without a fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "../fuzz/formats_fuzz_body.h"
#include "judge.h"

namespace formats {
namespace {

std::vector<BYTE> Mutate(std::vector<BYTE> bytes, std::mt19937& random)
{
    if (bytes.empty())
        return bytes;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = random() % bytes.size();
        switch (random() % 6) {
        case 0: bytes[at] ^= static_cast<BYTE>(1u << (random() % 8)); break;
        case 1: bytes[at] = 0xFF; break;
        case 2: bytes[at] = 0; break;
        case 3: bytes[at] = static_cast<BYTE>(random()); break;
        case 4: bytes.resize(at + 1); break;
        default: {
            const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 + random() % 32);
            bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        }
    }
    return bytes;
}

TEST(FuzzSmoke, SeedsAndTheirMutationsAreHandledSafely)
{
    const std::filesystem::path seeds = std::filesystem::path(PICTORIX_SOURCE_DIR) / "tests" / "fuzz" / "seeds";
    std::mt19937 random(2026);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        const std::vector<BYTE> seed = testing::ReadFile(entry.path().string());
        fuzz::FuzzOneInput(seed.data(), seed.size());
        // Image packs decode a whole picture each time: fewer of theirs keep the run short.
        const int runs = seed.size() > 4096 ? 200 : 3000;
        for (int i = 0; i < runs; ++i) {
            const std::vector<BYTE> input = Mutate(seed, random);
            fuzz::FuzzOneInput(input.data(), input.size());
        }
        ++files;
    }
    EXPECT_GE(files, 24);
}

} // namespace
} // namespace formats
