// Capability negotiation: what an application reads and sets of the source's capabilities.
#pragma once

#include "containers.h"
#include "scan_attr.h"

#include <functional>

namespace k3500t {

class ScannerLink;

// The values only the capability layer keeps.
struct tagCAPNegotiation {
    TW_UINT16 RGBType = 0;
    TW_UINT16 Compression = 0;
    TW_UINT16 Unit = 0;
    TW_UINT16 AutoBright = 0;
    TW_UINT16 BitOrder = 1;
    TW_UINT16 PixelFlavor = 1;
    TW_UINT16 PixelType = 0;
    float XOptResolution = 300.0f, YOptResolution = 300.0f;
    TW_INT16 XferCount = -1;
    TW_UINT16 XferMech = 2;
};

// The automatic document feeder as the capabilities see it.
struct tagADFStatus {
    int16_t bPresent = 0, bEnable = 0, bProcess = 0, bClear = 0, bLoad = 1, bFeedPage = 0, bRewind = 0, bAct = 0;
};

// Everything a negotiation reads and changes.
struct CapabilityState {
    tagScanAttr* scan = nullptr;
    ScannerLink* scanner = nullptr; // feeder status and the feeder flag
    tagCAPNegotiation capn;
    tagADFStatus adf;
    tagCAPType capType;
    int16_t EnumReso[10] = {};
    int16_t MaxResoIndex = 0, CurResoIndex = 0;
    TW_UINT16 condition = TWCC_SUCCESS;   // kept until read
    std::function<void(int id)> dsError;  // reports a failed setting to the user
    std::function<void(const char*)> log; // the trace log
};

// Answers a DAT_CAPABILITY message with a return code.
TW_UINT16 CapabilityMsg(CapabilityState& st, TW_UINT16 msg, TW_CAPABILITY& cap);

} // namespace k3500t
