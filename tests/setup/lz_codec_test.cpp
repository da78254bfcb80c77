// The disk's compressed files: hand-computed bytes, expansion of hand-made files, damaged files and names.
#include "lz_codec.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::vector<BYTE> Bytes(std::string_view s)
{
    return {s.begin(), s.end()};
}

std::vector<BYTE> Header(DWORD size, char lastChar)
{
    return {0x53,
            0x5A,
            0x44,
            0x44,
            0x88,
            0xF0,
            0x27,
            0x33,
            'A',
            BYTE(lastChar),
            BYTE(size),
            BYTE(size >> 8),
            BYTE(size >> 16),
            BYTE(size >> 24)};
}

TEST(LzCodec, RepeatsBecomeWindowReferences)
{
    // Three literals, then six bytes copied from window position 0xFF0 (where the first byte went).
    std::vector<BYTE> expected = Header(9, 'L');
    for (int b : {0x07, int('A'), int('B'), int('C'), 0xF0, 0xF3})
        expected.push_back(BYTE(b));
    EXPECT_EQ(lz::Compress(Bytes("ABCABCABC"), 'L'), expected);
}

TEST(LzCodec, ExpandsReferencesIntoTheBlankWindowAndOverlappingRuns)
{
    // A run from position 0 before anything is written gives blanks; a run one byte behind the write
    // position repeats that byte.
    std::vector<BYTE> file = Header(3 + 1 + 5, 0);
    for (int b : {0x02, 0x00, 0x00, int('x'), 0xF3, 0xF2})
        file.push_back(BYTE(b));
    const auto out = lz::Expand(file);
    ASSERT_TRUE(out);
    EXPECT_EQ(std::string(out->bytes.begin(), out->bytes.end()), "   xxxxxx");
}

TEST(LzCodec, RoundTripsDataOfEveryShape)
{
    std::mt19937 random(7);
    std::vector<std::vector<BYTE>> inputs{{}, {0x41}, std::vector<BYTE>(70000, 0x20)};
    std::vector<BYTE> noise(20000);
    for (BYTE& b : noise)
        b = BYTE(random());
    inputs.push_back(noise);
    // Text whose repeats lie near the window's reach.
    std::vector<BYTE> far;
    for (int round = 0; round < 6; ++round)
        for (int i = 0; i < 4094; ++i)
            far.push_back(BYTE((i * 7 + (i >> 5)) & 0xFF));
    inputs.push_back(far);
    for (const auto& input : inputs) {
        const auto file = lz::Compress(input, '_');
        const auto out = lz::Expand(file);
        ASSERT_TRUE(out) << input.size();
        EXPECT_EQ(out->bytes, input) << input.size();
        EXPECT_EQ(out->lastChar, '_');
    }
    EXPECT_LT(lz::Compress(inputs[2], 0).size(), 70000u / 7);
}

TEST(LzCodec, RefusesDamagedFiles)
{
    const std::vector<BYTE> good = lz::Compress(Bytes("ABCABCABC and more text"), 0);
    std::vector<BYTE> badSignature = good;
    badSignature[3] = 'X';
    std::vector<BYTE> cutPair = Header(9, 0);
    for (int b : {0x07, int('A'), int('B'), int('C'), 0xF0})
        cutPair.push_back(BYTE(b));
    std::vector<BYTE> longer = good;
    longer[10] += 1; // states one byte more than the data gives
    std::vector<BYTE> shorter = good;
    shorter[10] -= 1;
    std::vector<BYTE> forged = Header(0xFFFFFFFF, 0);
    forged.push_back(0x00);
    forged.push_back(0x00);
    forged.push_back(0x0F);
    for (const auto& file :
         {badSignature, cutPair, longer, shorter, forged, std::vector<BYTE>(good.begin(), good.begin() + 10)})
        EXPECT_FALSE(lz::Expand(file));
    EXPECT_TRUE(lz::Expand(good));
}

TEST(LzCodec, DiskNames)
{
    struct Case {
        const char* name;
        const char* disk;
        char last;
    };
    for (const Case& c : {Case{"VER.DLL", "VER.DL_", 'L'}, Case{"QIVSetup.exe", "QIVSetup.ex_", 'e'},
                          Case{"README", "README._", 0}, Case{"A.BM", "A.BM_", 0}}) {
        char last = 'x';
        EXPECT_EQ(lz::CompressedName(c.name, last), c.disk);
        EXPECT_EQ(last, c.last) << c.name;
    }
}

} // namespace
