/*
 * Sends capability messages to the scanner source through CapabilityMsg and checks the return
 * code, the condition and the scan attributes they leave behind. The fixture ties one
 * CapabilityState to its scan attributes and scanner link, and collects error ids and log texts
 * through callbacks. The set helpers build a container, send it and free it, while GetOne copies
 * the answer out of the container the source built and then frees that. State lasts from step to
 * step within a test, so the order of the steps matters.
 */
#include "capabilities.h"
#include "scanner_device.h"
#include "scanner_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace k3500t;

namespace {

// GoogleTest builds a new fixture for each test, so the attributes, errors and log start afresh.
// The pointers and callbacks in st refer to members of the same object and live as long as it
// does.
class Capabilities : public ::testing::Test {
protected:
    tagScanAttr scan;
    ScannerLink link;
    CapabilityState st;
    std::vector<int> errors;
    std::vector<std::string> log;
    void SetUp() override
    {
        ::win::scanner::ResetScanner();
        st.scan = &scan;
        st.scanner = &link;
        st.dsError = [this](int id) { errors.push_back(id); };
        st.log = [this](const char* t) { log.push_back(t); };
    }
    // Sends one message; the container the source builds is read back and freed.
    TW_UINT16 Send(TW_UINT16 msg, TW_CAPABILITY& cap) { return CapabilityMsg(st, msg, cap); }
    // The container stays the caller's after MSG_SET, so it is freed here whether the source
    // accepts the value or not.
    TW_UINT16 SetOne(TW_UINT16 capability, TW_UINT16 type, TW_UINT32 value)
    {
        TW_CAPABILITY cap{capability, 0, HGLOBAL{}};
        BuildUpOneValue(cap, type, value);
        const TW_UINT16 rc = Send(MSG_SET, cap);
        GlobalFree(cap.hContainer);
        return rc;
    }
    // current is an index into items, not a value. T must have the size of the TWAIN type given,
    // because the items are passed on as raw memory.
    template <typename T>
    TW_UINT16 SetEnum(TW_UINT16 capability, TW_UINT16 type, std::vector<T> items, TW_UINT32 current)
    {
        TW_CAPABILITY cap{capability, 0, HGLOBAL{}};
        BuildUpEnumerationType(cap, TW_ENUMERATION{type, TW_UINT32(items.size()), current, 0}, items.data());
        const TW_UINT16 rc = Send(MSG_SET, cap);
        GlobalFree(cap.hContainer);
        return rc;
    }
    TW_ONEVALUE GetOne(TW_UINT16 msg, TW_UINT16 capability)
    {
        TW_CAPABILITY cap{capability, 0, HGLOBAL{}};
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one.
        EXPECT_EQ(Send(msg, cap), TWRC_SUCCESS);
        EXPECT_EQ(cap.ConType, TWON_ONEVALUE);
        TW_ONEVALUE v{};
        // The value is copied while the block is locked, since the pointer is useless once the
        // block is freed.
        std::memcpy(&v, GlobalLock(cap.hContainer), sizeof v);
        GlobalUnlock(cap.hContainer);
        GlobalFree(cap.hContainer);
        return v;
    }
};

} // namespace

TEST_F(Capabilities, ReadsAnswerTheTableValues)
{
    TW_ONEVALUE v = GetOne(MSG_GET, ICAP_PHYSICALWIDTH);
    EXPECT_EQ(TW_UINT16(v.ItemType), TWTY_FIX32);
    // The fraction counts 65536ths, so 8 and 32768 make 8.5.
    EXPECT_EQ(Fix32FromBits(v.Item).Whole, 8);
    EXPECT_EQ(Fix32FromBits(v.Item).Frac, 32768);
    EXPECT_EQ(Fix32FromBits(GetOne(MSG_GETDEFAULT, ICAP_THRESHOLD).Item).Whole, 128);
    EXPECT_EQ(TW_UINT16(GetOne(MSG_GETDEFAULT, ICAP_XFERMECH).ItemType), TWTY_INT16);
    // The item is read as 16 bits to get the sign back; in TWAIN a count of -1 sets no limit on
    // the number of images.
    EXPECT_EQ(TW_INT16(GetOne(MSG_GETCURRENT, CAP_XFERCOUNT).Item), -1);

    TW_CAPABILITY cap{ICAP_BRIGHTNESS, 0, HGLOBAL{}};
    // Written straight to the scan attributes, to show that the range's current value is read from
    // there and not from a stored copy.
    scan.nBrightness = -9;
    ASSERT_EQ(Send(MSG_GET, cap), TWRC_SUCCESS);
    ASSERT_EQ(cap.ConType, TWON_RANGE);
    TW_RANGE r;
    std::memcpy(&r, GlobalLock(cap.hContainer), sizeof r);
    GlobalUnlock(cap.hContainer);
    GlobalFree(cap.hContainer);
    EXPECT_EQ(Fix32FromBits(r.MinValue).Whole, -128);
    EXPECT_EQ(Fix32FromBits(r.MinValue).Frac, 0);
    EXPECT_EQ(Fix32FromBits(r.CurrentValue).Whole, -9);

    TW_CAPABILITY e{ICAP_PIXELTYPE, 0, HGLOBAL{}};
    ASSERT_EQ(Send(MSG_GET, e), TWRC_SUCCESS);
    // Starts at a value that is not expected, so an item left unwritten cannot pass. Index 1 asks
    // for the second item.
    TW_UINT16 item = 9;
    ASSERT_TRUE(ExtractEnumerationValue(e, &item, sizeof item, 1));
    EXPECT_EQ(item, TWPT_GRAY);
    GlobalFree(e.hContainer);

    TW_CAPABILITY unknown{ICAP_GAMMA, 0, HGLOBAL{}};
    EXPECT_EQ(Send(MSG_GET, unknown), TWRC_FAILURE);
    EXPECT_EQ(st.condition, TWCC_BADPROTOCOL);
    EXPECT_EQ(log.front(), "CAP GET");
}

TEST_F(Capabilities, SettingsBecomeScanAttributes)
{
    EXPECT_EQ(SetOne(ICAP_XRESOLUTION, TWTY_FIX32, IntFix32(1200)), TWRC_SUCCESS);
    EXPECT_EQ(Fix32FromBits(GetOne(MSG_GETCURRENT, ICAP_XRESOLUTION).Item).Whole, 1200);
    EXPECT_EQ(st.capType.XResolution, 1);
    EXPECT_EQ(SetOne(ICAP_XRESOLUTION, TWTY_FIX32, IntFix32(5000)), TWRC_SUCCESS); // one values are not ranged
    EXPECT_EQ(scan.nXResolution, 5000);
    // The refusal leaves the 5000 from the step before in place and adds the first 13 to the error
    // list.
    EXPECT_EQ(SetOne(ICAP_XRESOLUTION, TWTY_FIX32, IntFix32(0)), TWRC_FAILURE); // impossible
    EXPECT_EQ(scan.nXResolution, 5000);

    EXPECT_EQ(SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_RGB), TWRC_SUCCESS);
    EXPECT_EQ(scan.nType, kColour);
    EXPECT_EQ(SetOne(ICAP_PIXELTYPE, TWTY_UINT16, TWPT_PALETTE), TWRC_FAILURE);
    EXPECT_EQ(st.condition, TWCC_BADCAP);
    EXPECT_EQ(scan.nType, kColour);
    EXPECT_EQ(TW_UINT32(GetOne(MSG_GETCURRENT, ICAP_PIXELTYPE).Item), TWPT_RGB); // the refused value is not stored
    EXPECT_EQ(errors, (std::vector<int>{13, 13})); // the impossible resolution and the palette

    // Index 0 points at 2, which is colour, yet the scan ends up gray from the 1 at the end: the
    // current index does not decide.
    EXPECT_EQ(SetEnum<TW_UINT16>(ICAP_PIXELTYPE, TWTY_UINT16, {2, 1}, 0), TWRC_SUCCESS);
    EXPECT_EQ(scan.nType, kGray); // the last item
    EXPECT_EQ(st.capType.PixelType, 2);

    std::vector<TW_UINT32> res;
    res.reserve(12);
    // Twelve values, 100 to 650 in steps of 50. Only ten are kept, so the highest index is 9 and
    // holds 100 + 50 * 9 = 550, while the scan still takes the twelfth, 650.
    for (int i = 0; i < 12; ++i)
        res.push_back(IntFix32(100 + 50 * i));
    EXPECT_EQ(SetEnum<TW_UINT32>(ICAP_XRESOLUTION, TWTY_FIX32, res, 11), TWRC_SUCCESS);
    EXPECT_EQ(st.MaxResoIndex, 9);
    EXPECT_EQ(st.EnumReso[9], 550);
    EXPECT_EQ(scan.nXResolution, 650);
    // A single item of 2401 makes the whole enumeration fail although the current one is a plain
    // 100. A one value of 5000 was accepted above.
    res.push_back(IntFix32(2401));
    EXPECT_EQ(SetEnum<TW_UINT32>(ICAP_XRESOLUTION, TWTY_FIX32, res, 0), TWRC_FAILURE);

    EXPECT_EQ(SetOne(ICAP_PIXELFLAVOR, TWTY_UINT16, TWPF_CHOCOLATE), TWRC_SUCCESS);
    EXPECT_EQ(scan.nInvert, 0);
    EXPECT_EQ(SetOne(ICAP_COMPRESSION, TWTY_UINT16, 1), TWRC_FAILURE);
    EXPECT_EQ(TW_UINT32(GetOne(MSG_GETCURRENT, ICAP_COMPRESSION).Item), 0u);
    EXPECT_EQ(SetOne(CAP_INDICATORS, TWTY_BOOL, 1), TWRC_SUCCESS);
}

// Automatic brightness takes the first item of whatever container it is given: a range's minimum, an
// enumeration's first item (not its current one), an array's first.
TEST_F(Capabilities, AutoBrightTakesTheFirstItemOfAnyContainer)
{
    // The first item is 1, while the enumeration's current index 1 points at 0, so a result of 1
    // shows that the first item was used.
    const TW_UINT16 items[] = {1, 0};
    // The copies are made while the handle is still null, so each capability gets a container of
    // its own below.
    TW_CAPABILITY range{ICAP_AUTOBRIGHT, 0, HGLOBAL{}}, enumeration = range, array = range;
    BuildUpRangeType(range, TWTY_BOOL, 1, 1, 1, 0, 0);
    BuildUpEnumerationType(enumeration, TW_ENUMERATION{TWTY_BOOL, 2, 1, 1}, items);
    BuildUpArrayType(array, TW_ARRAY{TWTY_BOOL, 2}, items);
    for (TW_CAPABILITY* cap : {&range, &enumeration, &array}) {
        SCOPED_TRACE(cap->ConType);
        // Cleared each time, or the 1 from the previous container would hide a message that
        // changed nothing.
        st.capn.AutoBright = 0;
        EXPECT_EQ(Send(MSG_SET, *cap), TWRC_SUCCESS);
        EXPECT_EQ(st.capn.AutoBright, 1);
        GlobalFree(cap->hContainer);
    }
}

TEST_F(Capabilities, ResetAndTheFeeder)
{
    scan.nBrightness = 33;
    scan.nXResolution = 1200;
    TW_CAPABILITY cap{ICAP_BRIGHTNESS, 0, HGLOBAL{}};
    EXPECT_EQ(Send(MSG_RESET, cap), TWRC_SUCCESS);
    // Resetting brightness succeeds but leaves the attribute at 33, unlike the resolution below,
    // which goes from 1200 back to 300.
    EXPECT_EQ(scan.nBrightness, 33);
    cap.Cap = ICAP_XRESOLUTION;
    EXPECT_EQ(Send(MSG_RESET, cap), TWRC_SUCCESS);
    EXPECT_EQ(scan.nXResolution, 300);
    // A reset hands back no container here, so there is nothing to free.
    EXPECT_FALSE(cap.hContainer);

    // No feeder is ready: MSG_GET still answers TRUE, setting it fails with a bad value.
    EXPECT_EQ(TW_UINT32(GetOne(MSG_GET, CAP_FEEDERENABLED).Item), 1u);
    // The TRUE answer above does not mean that a feeder was found; these two fields still say
    // there is none.
    EXPECT_EQ(st.adf.bPresent, 0);
    EXPECT_FALSE(link.bADFLoad);
    EXPECT_EQ(SetOne(CAP_FEEDERENABLED, TWTY_BOOL, 1), TWRC_FAILURE);
    EXPECT_EQ(st.condition, TWCC_BADVALUE);
    EXPECT_EQ(st.adf.bEnable, 0);
    TW_CAPABILITY feed{CAP_AUTOFEED, 0, HGLOBAL{}};
    // Even reading automatic feed fails without a feeder, and with a different condition from the
    // refused setting above.
    EXPECT_EQ(Send(MSG_GET, feed), TWRC_FAILURE);
    EXPECT_EQ(st.condition, TWCC_BADPROTOCOL);
}
