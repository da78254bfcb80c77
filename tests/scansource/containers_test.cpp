/*
 * Checks how capability values are packed into the global memory blocks of TWAIN containers and
 * how they are read back. The container tests hold each capability in a wrapper that frees its
 * block, let a build function allocate it, then compare raw bytes or extracted items. One block is
 * filled by hand, to test the reading side against a count and an index that the memory does not
 * bear out.
 */
#include "containers.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace k3500t;

namespace {

// Frees a capability's container at the end of a test.
struct Cap : TW_CAPABILITY {
    // Starts with a null handle, so the destructor has nothing to free until a block is attached.
    explicit Cap(TW_UINT16 c) : TW_CAPABILITY{c, 0, HGLOBAL{}} {}
    ~Cap()
    {
        if (hContainer)
            GlobalFree(hContainer);
    }
    template <typename T>
    T Read() const
    {
        // The value is copied out because the locked pointer must not be used after the unlock. T
        // must be no larger than the block.
        T t{};
        const void* p = GlobalLock(hContainer);
        std::memcpy(&t, p, sizeof t);
        GlobalUnlock(hContainer);
        return t;
    }
};

} // namespace

TEST(Containers, Fix32FromFloatsAndToThousandths)
{
    struct Case {
        float value;
        TW_INT16 whole;
        TW_UINT16 frac;
        TW_INT32 thousandths;
    };
    // The fraction counts 65536ths: 8.5 is whole 8 and 0.5 × 65536 = 32768, which reads back as
    // 8500 thousandths.
    for (const Case c : {Case{8.5f, 8, 32768, 8500}, Case{14.0f, 14, 0, 14000}, Case{300.0f, 300, 0, 300000},
                         Case{0.25f, 0, 16384, 250}, Case{-1.5f, -1, TW_UINT16(-32768), -500}}) {
        const TW_FIX32 f = SetFix32(c.value);
        EXPECT_EQ(f.Whole, c.whole) << c.value;
        EXPECT_EQ(f.Frac, c.frac) << c.value;
        EXPECT_EQ(SetFix32_2(c.value), Fix32Bits(f));
        EXPECT_EQ(Fix32ToInt({c.whole, c.frac}), c.thousandths) << c.value;
    }
    // Integers sit in the whole part with no fraction, negative ones too.
    EXPECT_EQ(Fix32FromBits(IntFix32(-128)).Whole, -128);
    EXPECT_EQ(Fix32FromBits(IntFix32(-128)).Frac, 0);
}

TEST(Containers, OneValueAndRangeHaveTheWireLayout)
{
    Cap one(ICAP_PHYSICALWIDTH);
    ASSERT_TRUE(BuildUpOneValue(one, TWTY_FIX32, SetFix32_2(8.5f)));
    EXPECT_EQ(one.ConType, TWON_ONEVALUE);
    ASSERT_TRUE(one.hContainer);
    // Item type 7 takes two bytes and the item follows without padding: whole 8, then fraction
    // 0x8000, low bytes first.
    const auto bytes = one.Read<std::array<uint8_t, 6>>();
    EXPECT_EQ(bytes, (std::array<uint8_t, 6>{7, 0, 8, 0, 0, 0x80}));
    TW_FIX32 out{};
    ASSERT_TRUE(ExtractOneValue(one, &out, sizeof out));
    EXPECT_EQ(out.Whole, 8);
    EXPECT_EQ(out.Frac, 32768);

    Cap range(ICAP_BRIGHTNESS);
    ASSERT_TRUE(
        BuildUpRangeType(range, TWTY_FIX32, IntFix32(-128), IntFix32(127), IntFix32(1), IntFix32(0), IntFix32(-7)));
    EXPECT_EQ(range.ConType, TWON_RANGE);
    const auto r = range.Read<TW_RANGE>();
    EXPECT_EQ(Fix32FromBits(r.MinValue).Whole, -128);
    EXPECT_EQ(Fix32FromBits(r.MinValue).Frac, 0);
    EXPECT_EQ(Fix32FromBits(r.CurrentValue).Whole, -7);
    // A range is not a one value.
    EXPECT_FALSE(ExtractOneValue(range, &out, sizeof out));
}

TEST(Containers, EnumerationItemsAreBoundedByCountAndBlock)
{
    const TW_UINT16 items[] = {2, 1, 0};
    Cap e(ICAP_PIXELTYPE);
    ASSERT_TRUE(BuildUpEnumerationType(e, TW_ENUMERATION{TWTY_UINT16, 3, 1, 0}, items));
    EXPECT_EQ(e.ConType, TWON_ENUMERATION);
    EXPECT_GE(GlobalSize(e.hContainer), 14u + 6u);

    TW_UINT16 v = 99;
    ASSERT_TRUE(ExtractEnumerationValue(e, &v, sizeof v, 2));
    EXPECT_EQ(v, 0);
    // The result is items[1], chosen by the current index 1; the default index 0 would give 2.
    ASSERT_TRUE(ExtractDefEnum(e, &v, sizeof v));
    EXPECT_EQ(v, 1);
    v = 99;
    EXPECT_FALSE(ExtractEnumerationValue(e, &v, sizeof v, 3));
    // With two-byte items after a 14-byte header, this index gives an offset that wraps to 12 in
    // 32 bits, inside the block, so an offset check in that width would not catch it.
    EXPECT_FALSE(ExtractEnumerationValue(e, &v, sizeof v, 0xffffffffu));
    EXPECT_EQ(v, 99);
    ContainerInfo info;
    ASSERT_TRUE(ReadContainerInfo(e, info));
    EXPECT_EQ(info.numItems, 3u);
    EXPECT_EQ(info.itemType, TWTY_UINT16);

    // An application's enumeration that claims more items than its block holds, or a current index past its end.
    Cap lying(ICAP_XRESOLUTION);
    lying.ConType = TWON_ENUMERATION;
    // Room for the header and one four-byte item: item 0 ends at byte 18 and is readable, item 1
    // would need 22.
    lying.hContainer = GlobalAlloc(GHND, 14 + 4);
    {
        auto* p = static_cast<uint8_t*>(GlobalLock(lying.hContainer));
        const TW_ENUMERATION h{TWTY_FIX32, 100000, 5, 0};
        std::memcpy(p, &h, sizeof h);
        GlobalUnlock(lying.hContainer);
    }
    TW_FIX32 f{};
    EXPECT_FALSE(ReadContainerInfo(lying, info));
    EXPECT_FALSE(ExtractDefEnum(lying, &f, sizeof f));
    EXPECT_TRUE(ExtractEnumerationValue(lying, &f, sizeof f, 0));
    EXPECT_FALSE(ExtractEnumerationValue(lying, &f, sizeof f, 1));
    // No container at all.
    Cap none(ICAP_XRESOLUTION);
    none.ConType = TWON_ONEVALUE;
    EXPECT_FALSE(ExtractOneValue(none, &f, sizeof f));
}

TEST(Containers, ItemSizesAndArrays)
{
    struct Case {
        TW_UINT16 type, size;
    };
    // A frame is four FIX32 values, 16 bytes; the unknown type 99 gives 0.
    for (const Case c : {Case{TWTY_INT8, 1}, Case{TWTY_UINT8, 1}, Case{TWTY_INT16, 2}, Case{TWTY_BOOL, 2},
                         Case{TWTY_UINT32, 4}, Case{TWTY_FIX32, 4}, Case{TWTY_FRAME, 16}, Case{99, 0}})
        EXPECT_EQ(AltDCItemSize(c.type), c.size) << c.type;

    const uint8_t list[] = {1, 2, 3};
    Cap a(CAP_XFERCOUNT);
    ASSERT_TRUE(BuildUpArrayType(a, TW_ARRAY{TWTY_UINT8, 3}, list));
    EXPECT_EQ(a.ConType, TWON_ARRAY);
    // The first 3 is the item type in two bytes, the second the count in four, so the items begin
    // at byte 6.
    const auto bytes = a.Read<std::array<uint8_t, 9>>();
    EXPECT_EQ(bytes, (std::array<uint8_t, 9>{3, 0, 3, 0, 0, 0, 1, 2, 3}));
}
