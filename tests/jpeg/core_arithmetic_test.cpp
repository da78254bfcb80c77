// The arithmetic coder as a unit: what it writes it reads back, across restarts, with stuffed bytes and without
// the zero bytes that end an interval.
#include "jpeg/arithmetic.h"
#include "memory_services.h"

#include <gtest/gtest.h>

#include <random>

namespace jpeg::testing {
namespace {

TEST(Arithmetic, DecisionsComeBackAcrossIntervals)
{
    std::mt19937 random(7);
    // Skewed decisions exercise the fast-adapting states, even ones the slow states.
    std::vector<std::vector<int>> intervals;
    for (int skew : {1, 50, 97}) {
        std::vector<int> d(5000);
        for (int& x : d)
            x = static_cast<int>(random() % 100) < skew;
        intervals.push_back(d);
    }
    MemoryServices s;
    Bytes data;
    MemoryFile file(data);
    FileBuffer out(s, file, "arith");
    out.StartWriting();
    ArithmeticEncoder enc(out);
    for (size_t i = 0; i < intervals.size(); ++i) {
        for (int x : intervals[i])
            ASSERT_TRUE(enc.Encode(x));
        ASSERT_TRUE(enc.Flush());
        ASSERT_TRUE(out.Put(0xFF) && out.Put(static_cast<BYTE>(0xD0 + i)));
    }
    ASSERT_TRUE(out.WriteOut());
    // Every 0xFF in the coded data is followed by a stuffed zero or is a restart marker.
    for (size_t i = 0; i + 1 < data.size(); ++i) {
        if (data[i] == 0xFF) {
            EXPECT_TRUE(data[i + 1] == 0x00 || (data[i + 1] >= 0xD0 && data[i + 1] <= 0xD2)) << i;
        }
    }

    file.Seek(0);
    FileBuffer in(s, file, "arith");
    ASSERT_TRUE(in.Load());
    ArithmeticDecoder dec(in);
    for (size_t i = 0; i < intervals.size(); ++i) {
        dec.Reset();
        for (size_t k = 0; k < intervals[i].size(); ++k)
            ASSERT_EQ(dec.Decode(), intervals[i][k]) << "interval " << i << " decision " << k;
        EXPECT_TRUE(dec.MarkerHit() || i + 1 == intervals.size()) << i;
        // Step over the restart marker that ends the interval.
        while (!(in.Peek(0) == 0xFF && in.Peek(1) >= 0xD0 && in.Peek(1) <= 0xD7))
            in.Advance(1);
        in.Advance(2);
    }
}

TEST(Arithmetic, BlocksAndDifferencesComeBack)
{
    std::mt19937 random(11);
    std::vector<Block> blocks(200);
    std::vector<int> dcs(200);
    for (size_t b = 0; b < blocks.size(); ++b) {
        blocks[b].fill(0);
        const int used = static_cast<int>(random() % 64);
        for (int k = 1; k < used; ++k)
            if (random() % 3 == 0)
                blocks[b][k] = static_cast<std::int16_t>(static_cast<int>(random() % 2047) - 1023);
        dcs[b] = static_cast<int>(random() % 4095) - 2047;
    }
    blocks[0][63] = -1; // a block that runs to its last position
    MemoryServices s;
    Bytes data;
    MemoryFile file(data);
    FileBuffer out(s, file, "arith");
    out.StartWriting();
    ArithmeticEncoder enc(out);
    for (size_t b = 0; b < blocks.size(); ++b)
        ASSERT_TRUE(enc.Difference(dcs[b]) && enc.Ac(blocks[b]));
    ASSERT_TRUE(enc.Flush());
    ASSERT_TRUE(out.WriteOut());
    ASSERT_FALSE(data.empty());
    EXPECT_NE(data.back(), 0x00);

    file.Seek(0);
    FileBuffer in(s, file, "arith");
    ASSERT_TRUE(in.Load());
    ArithmeticDecoder dec(in);
    dec.Reset();
    for (size_t b = 0; b < blocks.size(); ++b) {
        EXPECT_EQ(dec.Difference(), dcs[b]) << b;
        Block back;
        dec.Ac(back);
        for (int k = 1; k < 64; ++k)
            ASSERT_EQ(back[k], blocks[b][k]) << b << " at " << k;
    }
}

} // namespace
} // namespace jpeg::testing
