/*
 * Answers TWAIN capability requests for a scanner source. CapabilityMsg is the entry: the three
 * get messages go to Get, which builds a container from the stored settings, a set goes to Set,
 * which turns the application's container into integers through ReadItems and then applies the
 * rules of the capability, and a reset goes to Reset. All of them work on one CapabilityState,
 * which holds the scan attributes, the negotiated values, the kind of container used and the
 * feeder flags. Queries about the feeder can change that state, and the page-handling capabilities
 * are refused unless its flags say present and enabled.
 */
#include "capabilities.h"

#include "scanner_io.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace k3500t {

namespace {

// The enumerations below point into these lists by index, so reordering a list changes which value
// they report as current and default.
const TW_UINT16 kPixelTypes[] = {TWPT_RGB, TWPT_GRAY, TWPT_BW};
// TWPF_CHOCOLATE is at index 1, the index that kPixelFlavorEnum names.
const TW_UINT16 kPixelFlavors[] = {TWPF_VANILLA, TWPF_CHOCOLATE};
// TWSX_MEMORY is at index 0, the index that kXferEnum names.
const TW_UINT16 kXferTypes[] = {TWSX_MEMORY, TWSX_NATIVE};
// The fields are item type, item count, current index and default index. The count must equal the
// length of the list passed with it; here both indexes name TWPT_RGB.
constexpr TW_ENUMERATION kPixelEnum{TWTY_UINT16, 3, 0, 0};
constexpr TW_ENUMERATION kPixelFlavorEnum{TWTY_UINT16, 2, 1, 1};
constexpr TW_ENUMERATION kXferEnum{TWTY_UINT16, 2, 0, 0};

// Lets a caller record the condition and leave in one return statement. Unlike BadCap, it does not
// call the dsError hook.
TW_UINT16 Fail(CapabilityState& st, TW_UINT16 condition)
{
    st.condition = condition;
    return TWRC_FAILURE;
}

// A failed setting: the value may already be stored.
TW_UINT16 BadCap(CapabilityState& st)
{
    st.condition = TWCC_BADCAP;
    // The hook is optional, so a state without one still gets the condition code and the failure.
    if (st.dsError)
        st.dsError(13);
    return TWRC_FAILURE;
}

bool FeederReady(CapabilityState& st)
{
    // Without a scanner the answer is no, and any result of CheckADF other than 1 also counts as
    // not ready.
    return st.scanner && st.scanner->CheckADF(1, true) == 1;
}
void MarkLoaded(CapabilityState& st, bool loaded)
{
    // The scanner is told as well as the flag, so that the two agree; with no scanner only the
    // flag changes.
    if (st.scanner)
        st.scanner->LoadADF(loaded);
    st.adf.bLoad = loaded ? 1 : 0;
}

// The items of the application's container as integers (a TWTY_FIX32's whole part), with its kind.
struct Items {
    // The TWON_ kind, by which Set decides what a capability accepts.
    TW_UINT16 conType = 0;
    std::vector<int32_t> values;
    // An index into values, used for enumerations only and not yet checked against their number.
    TW_UINT32 current = 0;
};

int32_t ItemValue(const uint8_t* item, TW_UINT16 type)
{
    switch (type) {
    case TWTY_INT8: return int8_t(item[0]);
    case TWTY_UINT8: return item[0];
    case TWTY_INT16: return int16_t(item[0] | item[1] << 8);
    case TWTY_UINT16:
    case TWTY_BOOL: return uint16_t(item[0] | item[1] << 8);
    case TWTY_FIX32: return int16_t(item[0] | item[1] << 8);
    // The remaining types are read as four bytes, so the item must have that many readable; memcpy
    // avoids an unaligned access.
    default: {
        int32_t v;
        std::memcpy(&v, item, 4);
        return v;
    }
    }
}

// On false, out may be partly filled and must not be used. True does not promise an item, since a
// container may state a count of zero.
bool ReadItems(const TW_CAPABILITY& cap, Items& out)
{
    ContainerInfo info;
    if (!ReadContainerInfo(cap, info))
        return false;
    out.conType = info.conType;
    out.current = info.currentIndex;
    out.values.clear();
    uint8_t item[256];
    if (info.conType == TWON_ONEVALUE) {
        if (!ExtractOneValue(cap, item, sizeof item))
            return false;
        out.values.push_back(ItemValue(item, info.itemType));
    } else if (info.conType == TWON_ENUMERATION) {
        // The count comes from the application's container, so the loop is bounded: of 5000 stated
        // items the first 4096 are read.
        for (TW_UINT32 i = 0; i < info.numItems && i < 4096; ++i) {
            if (!ExtractEnumerationValue(cap, item, sizeof item, i))
                return false;
            out.values.push_back(ItemValue(item, info.itemType));
        }
    } else {
        // A range's items begin with its minimum, each a 32-bit word; an array's follow its header.
        const bool range = info.conType == TWON_RANGE;
        // Every path after a successful lock must reach the GlobalUnlock below; a null result has
        // nothing to unlock.
        const auto* p = static_cast<const uint8_t*>(GlobalLock(cap.hContainer));
        if (!p)
            return false;
        const size_t head = range ? offsetof(TW_RANGE, MinValue) : sizeof(TW_ARRAY);
        const size_t size = range ? sizeof(TW_UINT32) : AltDCItemSize(info.itemType);
        for (TW_UINT32 i = 0; i < info.numItems && i < 4096; ++i)
            out.values.push_back(ItemValue(p + head + i * size, info.itemType));
        // The values have been copied as integers, so the pointer is no longer needed.
        GlobalUnlock(cap.hContainer);
    }
    return true;
}

// Both bounds are included. An empty list would pass, which is why Set refuses one beforehand.
bool AllIn(const Items& it, int32_t lo, int32_t hi)
{
    return std::all_of(it.values.begin(), it.values.end(), [&](int32_t v) { return v >= lo && v <= hi; });
}
// Tests each item, not only the current one, so one foreign value makes the whole list fail.
bool AllOf(const Items& it, int32_t a, int32_t b)
{
    return std::all_of(it.values.begin(), it.values.end(), [&](int32_t v) { return v == a || v == b; });
}
// The enumeration's current item, bounded.
int32_t Current(const Items& it)
{
    // An index past the end falls back to the first item: index 5 in a list of three gives item 0.
    // The list must not be empty.
    return it.current < it.values.size() ? it.values[it.current] : it.values.front();
}

TW_UINT16 Get(CapabilityState& st, TW_UINT16 msg, TW_CAPABILITY& cap)
{
    tagScanAttr& a = *st.scan;
    auto& c = st.capn;
    auto& adf = st.adf;
    // If both are false, the message is MSG_GETCURRENT.
    const bool def = msg == MSG_GETDEFAULT, get = msg == MSG_GET;
    // Fills cap with a single value and gives the success code, so a case can answer in one
    // expression.
    auto one = [&](TW_UINT16 type, TW_UINT32 v) {
        BuildUpOneValue(cap, type, v);
        return TWRC_SUCCESS;
    };
    // Every range is sent as TWTY_FIX32 in steps of 1, whatever the type of the stored field.
    auto range = [&](int lo, int hi, int dflt, int cur) {
        BuildUpRangeType(cap, TWTY_FIX32, IntFix32(lo), IntFix32(hi), IntFix32(1), IntFix32(dflt), IntFix32(cur));
        return TWRC_SUCCESS;
    };
    switch (cap.Cap) {
    // The default of -1 means no limit on the number of images. The cast keeps it to 16 bits,
    // 0xFFFF, which an application reads as -1 from a TWTY_INT16.
    case CAP_XFERCOUNT: return one(TWTY_INT16, TW_UINT16(def ? -1 : c.XferCount));
    case ICAP_COMPRESSION: return one(TWTY_UINT16, def ? 0 : c.Compression);
    case ICAP_PIXELTYPE:
        // Only MSG_GET offers the list of choices; the current and default queries get one value.
        if (get) {
            BuildUpEnumerationType(cap, kPixelEnum, kPixelTypes);
            return TWRC_SUCCESS;
        }
        return one(TWTY_UINT16, def ? 0 : c.PixelType);
    case ICAP_UNITS: return one(TWTY_UINT16, def ? 0 : c.Unit);
    case ICAP_XFERMECH:
        if (get) {
            BuildUpEnumerationType(cap, kXferEnum, kXferTypes);
            return TWRC_SUCCESS;
        }
        return def ? one(TWTY_INT16, 0) : one(TWTY_UINT16, c.XferMech);
    case CAP_FEEDERENABLED:
        if (get) {
            // This query is not a plain read: it asks the scanner and rewrites the feeder flags.
            // With no feeder ready bEnable still becomes 1, but bPresent is 0, so the page
            // capabilities stay refused.
            const bool ready = FeederReady(st);
            adf.bPresent = ready;
            adf.bAct = 1;
            MarkLoaded(st, ready);
            adf.bEnable = 1;
        } else if (msg == MSG_GETCURRENT) {
            adf.bPresent = 1;
        }
        return one(TWTY_BOOL, def ? 0 : TW_UINT16(adf.bEnable));
    case CAP_FEEDERLOADED:
        // MSG_GET repeats a known loaded state to the scanner without checking the feeder again;
        // MSG_GETCURRENT below does check it.
        if (get && adf.bLoad)
            MarkLoaded(st, true);
        if (msg == MSG_GETCURRENT) {
            const bool ready = FeederReady(st);
            adf.bPresent = adf.bEnable = ready;
            adf.bAct = 1;
            MarkLoaded(st, ready);
        }
        return one(TWTY_BOOL, def ? 0 : TW_UINT16(adf.bLoad));
    case CAP_AUTOFEED:
    case CAP_CLEARPAGE:
    case CAP_FEEDPAGE:
    case CAP_REWINDPAGE: {
        // Comes before the feeder test, so the default can be read with no feeder present.
        if (def)
            return one(TWTY_BOOL, 0);
        if (!(adf.bPresent && adf.bEnable))
            return Fail(st, TWCC_BADPROTOCOL);
        // The four capabilities differ only in their flag, so they share the tests above.
        const int16_t v = cap.Cap == CAP_AUTOFEED    ? adf.bProcess
                          : cap.Cap == CAP_CLEARPAGE ? adf.bClear
                          : cap.Cap == CAP_FEEDPAGE  ? adf.bFeedPage
                                                     : adf.bRewind;
        return one(TWTY_BOOL, TW_UINT16(v));
    }
    case CAP_INDICATORS: return TWRC_SUCCESS;
    case ICAP_AUTOBRIGHT: return one(TWTY_BOOL, def ? 0 : c.AutoBright);
    case ICAP_BRIGHTNESS:
        // The range has the same limits that Set applies, so what is offered here is also accepted
        // there.
        return get ? range(-128, 127, 0, a.nBrightness) : one(TWTY_FIX32, IntFix32(def ? 0 : a.nBrightness));
    case ICAP_CONTRAST:
        return get ? range(-128, 127, 0, a.nContrast) : one(TWTY_FIX32, IntFix32(def ? 0 : a.nContrast));
    // Fixed sizes for all three messages, in inches, which is the only unit that Set accepts.
    case ICAP_PHYSICALWIDTH: return one(TWTY_FIX32, SetFix32_2(8.5f));
    case ICAP_PHYSICALHEIGHT: return one(TWTY_FIX32, SetFix32_2(14.0f));
    case ICAP_XNATIVERESOLUTION: return one(TWTY_FIX32, SetFix32_2(def ? 300.0f : c.XOptResolution));
    case ICAP_YNATIVERESOLUTION:
        return one(TWTY_FIX32, SetFix32_2(def ? 300.0f : get ? c.YOptResolution : c.XOptResolution));
    case ICAP_XRESOLUTION:
        return get ? range(50, 2400, 300, a.nXResolution) : one(TWTY_FIX32, IntFix32(def ? 300 : a.nXResolution));
    case ICAP_YRESOLUTION:
        return get ? range(50, 2400, 300, a.nYResolution) : one(TWTY_FIX32, IntFix32(def ? 300 : a.nYResolution));
    case ICAP_BITORDER: return one(TWTY_UINT16, def ? 1 : c.BitOrder);
    case ICAP_PIXELFLAVOR:
        if (get) {
            BuildUpEnumerationType(cap, kPixelFlavorEnum, kPixelFlavors);
            return TWRC_SUCCESS;
        }
        return one(TWTY_UINT16, def ? 0 : c.PixelFlavor);
    case ICAP_PLANARCHUNKY: return one(TWTY_UINT16, def ? 0 : c.RGBType);
    case ICAP_THRESHOLD:
        return get ? range(0, 255, 128, a.nThreshold) : one(TWTY_FIX32, IntFix32(def ? 128 : a.nThreshold));
    default: return Fail(st, TWCC_BADPROTOCOL);
    }
}

TW_UINT16 Set(CapabilityState& st, TW_CAPABILITY& cap)
{
    tagScanAttr& a = *st.scan;
    auto& c = st.capn;
    auto& adf = st.adf;
    // Notes how the application sent each setting: 1 for a single value, 2 for an enumeration, 3
    // for a range. It is often written before the value is checked, so it can change even when the
    // setting is refused.
    auto& t = st.capType;
    // Only these can be set. The physical size, native resolution, bit order and loaded state are
    // answered by Get but refused here. A new entry also needs a case in the switch below.
    static constexpr TW_UINT16 kSupported[] = {CAP_XFERCOUNT,   ICAP_COMPRESSION,  ICAP_UNITS,       ICAP_PIXELTYPE,
                                               ICAP_XFERMECH,   ICAP_PLANARCHUNKY, ICAP_PIXELFLAVOR, ICAP_BRIGHTNESS,
                                               ICAP_CONTRAST,   ICAP_THRESHOLD,    ICAP_XRESOLUTION, ICAP_YRESOLUTION,
                                               ICAP_AUTOBRIGHT, CAP_AUTOFEED,      CAP_CLEARPAGE,    CAP_FEEDPAGE,
                                               CAP_REWINDPAGE,  CAP_FEEDERENABLED, CAP_INDICATORS};
    if (std::find(std::begin(kSupported), std::end(kSupported), cap.Cap) == std::end(kSupported))
        return Fail(st, TWCC_BADPROTOCOL);
    // Accepted without reading the container, so nothing is stored.
    if (cap.Cap == CAP_INDICATORS)
        return TWRC_SUCCESS;
    Items it;
    // The empty test is needed because Current and front below rely on a first item.
    if (!ReadItems(cap, it) || it.values.empty())
        return BadCap(st);
    const bool one = it.conType == TWON_ONEVALUE, en = it.conType == TWON_ENUMERATION, rg = it.conType == TWON_RANGE;
    // An enumeration gives its current item, any other kind its first; for a range that is the
    // minimum.
    const int32_t v = en ? Current(it) : it.values.front();
    switch (cap.Cap) {
    case CAP_XFERCOUNT:
        if (!one)
            return BadCap(st);
        // The cast brings a count sent as an unsigned 65535 back to -1.
        c.XferCount = TW_INT16(v);
        return TWRC_SUCCESS;
    case ICAP_COMPRESSION:
        if (!one)
            return BadCap(st);
        if (v != 0)
            return BadCap(st); // a refused value is not stored
        c.Compression = 0;
        return TWRC_SUCCESS;
    case ICAP_UNITS:
        if (!one)
            return BadCap(st);
        t.Unit = 1;
        if (v != 0)
            return BadCap(st);
        c.Unit = 0;
        return TWRC_SUCCESS;
    case ICAP_PIXELTYPE: {
        int32_t type;
        if (one) {
            type = v;
            t.PixelType = 1;
        } else if (en) {
            // A list of one item leaves no choice, so it is noted as a single value.
            t.PixelType = it.values.size() == 1 ? 1 : 2;
            const int32_t last = it.values.back();
            // The last item goes before the current one if it is a valid type: for the items 0, 1,
            // 2 with current index 0 the result is 2, TWPT_RGB. The current item counts only when
            // the last is outside 0 to 2.
            type = last >= 0 && last <= 2 ? last : Current(it);
        } else {
            return BadCap(st);
        }
        if (type < TWPT_BW || type > TWPT_RGB)
            return BadCap(st); // a refused value is not stored
        c.PixelType = TW_UINT16(type);
        // The scan attributes keep their own form of the type, so it has to follow every change of
        // PixelType.
        switch (c.PixelType) {
        case TWPT_BW: a.nType = kLineArt; return TWRC_SUCCESS;
        case TWPT_GRAY: a.nType = kGray; return TWRC_SUCCESS;
        case TWPT_RGB: a.nType = kColour; return TWRC_SUCCESS;
        default: return BadCap(st);
        }
    }
    case ICAP_XFERMECH:
    case ICAP_PLANARCHUNKY: {
        if (!one && !en)
            return BadCap(st);
        const bool mech = cap.Cap == ICAP_XFERMECH;
        // The complete list is tested, so an enumeration with one unsupported value is refused
        // even if its current item is valid.
        const bool ok = mech ? AllOf(it, TWSX_MEMORY, TWSX_NATIVE) : AllOf(it, 0, 1);
        (mech ? t.XferMech : t.RGBType) = one ? 1 : 2;
        if (!ok)
            return BadCap(st); // a refused value is not stored
        (mech ? c.XferMech : c.RGBType) = TW_UINT16(v);
        return TWRC_SUCCESS;
    }
    case ICAP_PIXELFLAVOR: {
        TW_UINT16 rc = TWRC_SUCCESS;
        if (one) {
            c.PixelFlavor = TW_UINT16(v);
            t.PixelFlavor = 1;
        } else if (en) {
            t.PixelFlavor = 2;
            if (AllOf(it, 0, 1))
                c.PixelFlavor = TW_UINT16(v);
            else
                rc = BadCap(st);
        }
        // Derived from the stored flavor after both outcomes, so a refused list leaves nInvert in
        // step with the flavor that is kept.
        a.nInvert = c.PixelFlavor == TWPF_VANILLA ? 8 : 0;
        return rc;
    }
    case ICAP_BRIGHTNESS:
    case ICAP_CONTRAST:
    case ICAP_THRESHOLD:
    case ICAP_XRESOLUTION:
    case ICAP_YRESOLUTION: {
        // field and kind pick the targets once, so the five numeric settings share the checks
        // below.
        int16_t* field = cap.Cap == ICAP_BRIGHTNESS    ? &a.nBrightness
                         : cap.Cap == ICAP_CONTRAST    ? &a.nContrast
                         : cap.Cap == ICAP_THRESHOLD   ? &a.nThreshold
                         : cap.Cap == ICAP_XRESOLUTION ? &a.nXResolution
                                                       : &a.nYResolution;
        uint8_t* kind = cap.Cap == ICAP_BRIGHTNESS    ? &t.Brightness
                        : cap.Cap == ICAP_CONTRAST    ? &t.Contrast
                        : cap.Cap == ICAP_THRESHOLD   ? &t.Threshold
                        : cap.Cap == ICAP_XRESOLUTION ? &t.XResolution
                                                      : &t.YResolution;
        const bool res = cap.Cap == ICAP_XRESOLUTION || cap.Cap == ICAP_YRESOLUTION;
        // The limits for an enumeration's items. A single resolution needs only to be above 0, so
        // 3000 passes alone but not in a list.
        const int32_t lo = res ? 50 : cap.Cap == ICAP_THRESHOLD ? 0 : -128;
        const int32_t hi = res ? 2400 : cap.Cap == ICAP_THRESHOLD ? 255 : 127;
        if (rg) {
            *kind = 3;
            // A range only has its kind noted; the value stays as it was.
            return TWRC_SUCCESS;
        }
        if (one) {
            // An impossible value (a resolution of 0 or less, a byte setting outside its byte) is refused.
            if (res ? v <= 0 : v < lo || v > hi)
                return BadCap(st);
            *field = int16_t(v);
            *kind = 1;
            return TWRC_SUCCESS;
        }
        if (!en)
            return BadCap(st);
        *kind = 2;
        // One item outside the limits refuses the list before the value or the resolution list is
        // touched.
        if (!AllIn(it, lo, hi))
            return BadCap(st);
        *field = int16_t(v);
        if (cap.Cap == ICAP_XRESOLUTION) {
            // EnumReso takes at most ten items. With 12 items and current index 11, both indexes
            // below become 9, while nXResolution has already received the twelfth value.
            const size_t n = std::min<size_t>(it.values.size(), 10);
            for (size_t i = 0; i < n; ++i)
                st.EnumReso[i] = int16_t(it.values[i]);
            // The last valid index, not the count; n is at least 1 because empty lists were
            // refused.
            st.MaxResoIndex = int16_t(n - 1);
            st.CurResoIndex = int16_t(std::min<TW_UINT32>(it.current, TW_UINT32(n - 1)));
        }
        return TWRC_SUCCESS;
    }
    case ICAP_AUTOBRIGHT: c.AutoBright = TW_UINT16(it.values.front()); return TWRC_SUCCESS;
    case CAP_AUTOFEED:
    case CAP_CLEARPAGE:
    case CAP_FEEDPAGE:
    case CAP_REWINDPAGE: {
        // The same condition as in Get, so a flag that cannot be read cannot be set either.
        if (!(adf.bPresent && adf.bEnable))
            return Fail(st, TWCC_BADPROTOCOL);
        int16_t& flag = cap.Cap == CAP_AUTOFEED    ? adf.bProcess
                        : cap.Cap == CAP_CLEARPAGE ? adf.bClear
                        : cap.Cap == CAP_FEEDPAGE  ? adf.bFeedPage
                                                   : adf.bRewind;
        // Any nonzero value is stored as 1.
        flag = int16_t(v != 0);
        return TWRC_SUCCESS;
    }
    case CAP_FEEDERENABLED: {
        adf.bEnable = int16_t(v != 0);
        // The feeder is asked after the request is stored, and also when the request is to disable
        // it.
        const bool ready = FeederReady(st);
        adf.bPresent = ready;
        // Without a ready feeder the request is undone and the flags are cleared, so later page
        // capabilities are refused.
        if (!ready) {
            adf.bEnable = 0;
            adf.bLoad = 0;
            MarkLoaded(st, false);
            return Fail(st, TWCC_BADVALUE);
        }
        // With a ready feeder, the loaded state follows the request: enabling marks it loaded,
        // disabling marks it unloaded.
        MarkLoaded(st, adf.bEnable != 0);
        return TWRC_SUCCESS;
    }
    default: return Fail(st, TWCC_BADPROTOCOL);
    }
}

// Restores stored values without building a container. A capability with no case is left
// unchanged, and CapabilityMsg still answers with success.
void Reset(CapabilityState& st, TW_UINT16 capability)
{
    auto& c = st.capn;
    switch (capability) {
    case CAP_XFERCOUNT: c.XferCount = -1; break;
    case ICAP_COMPRESSION: c.Compression = 0; break;
    case ICAP_PIXELTYPE: c.PixelType = 0; break;
    case ICAP_UNITS: c.Unit = 0; break;
    case ICAP_XFERMECH: c.XferMech = 0; break;
    // The page flags are cleared without the feeder test that Get and Set make, so this works with
    // no feeder.
    case CAP_CLEARPAGE: st.adf.bClear = 0; break;
    case CAP_FEEDPAGE: st.adf.bFeedPage = 0; break;
    case CAP_REWINDPAGE: st.adf.bRewind = 0; break;
    case ICAP_AUTOBRIGHT: c.AutoBright = 0; break;
    case ICAP_XRESOLUTION: st.scan->nXResolution = 300; break;
    case ICAP_YRESOLUTION: st.scan->nYResolution = 300; break;
    case ICAP_PIXELFLAVOR:
        c.PixelFlavor = 1;
        st.scan->nInvert = 1;
        break;
    case ICAP_PLANARCHUNKY: c.RGBType = 0; break;
    default: break;
    }
}

} // namespace

// st.scan must point to valid attributes before the call, because the functions below use it
// without a test; the scanner and the hooks may be missing.
TW_UINT16 CapabilityMsg(CapabilityState& st, TW_UINT16 msg, TW_CAPABILITY& cap)
{
    auto log = [&st](const char* text) {
        if (st.log)
            st.log(text);
    };
    switch (msg) {
    case MSG_GET: log("CAP GET"); return Get(st, msg, cap);
    case MSG_GETCURRENT: log("CAP GETCUR"); return Get(st, msg, cap);
    case MSG_GETDEFAULT: log("CAP GETDEF"); return Get(st, msg, cap);
    case MSG_SET: log("CAP SET"); return Set(st, cap);
    case MSG_RESET:
        log("CAP RESET");
        Reset(st, cap.Cap);
        return TWRC_SUCCESS;
    default: return TWRC_SUCCESS;
    }
}

} // namespace k3500t
