// The command frames and data blocks that the source exchanges with the scanner's device driver. Every field is
// little-endian and packed: this is the driver's wire format.
#pragma once

#include "scan_attr.h"

#include <cstddef>
#include <cstdint>

namespace k3500t {

#pragma pack(push, 1)

struct QUARN_FH {
    uint16_t mainfuncode; // 0 reset, 1 get parameter, 2 set parameter, 3 start, 4 abort, 5 read image data
    uint8_t subfuncode1;  // request or change groups (functions 1 and 2), else 1
    uint8_t subfuncode2;
    int16_t retstatus; // written by the driver; negative means failure
    uint8_t reserved[4];
};
static_assert(sizeof(QUARN_FH) == 10);

enum MainFunction : uint16_t {
    kFnReset = 0,
    kFnGetParameter = 1,
    kFnSetParameter = 2,
    kFnStartScan = 3,
    kFnAbortScan = 4,
    kFnReadImageData = 5
};

struct Reset_Scanner_df {
    QUARN_FH fh;
    uint8_t selftest;
    uint8_t reserved[7];
};
static_assert(sizeof(Reset_Scanner_df) == 18);

// Request groups of the get-parameter frame.
enum GetGroup : uint8_t {
    kGetDriverCaps = 1,
    kGetCurrentScanner = 2,
    kGetScannerCaps = 4,
    kGetHalftones = 8,
    kGetGammas = 16,
    kGetFeederStatus = 32
};

struct Get_Parameter_df {
    QUARN_FH fh;
    uint16_t drvversion;
    uint8_t reldate[6];
    uint16_t scrmdlsup;
    uint8_t intfprot;
    uint8_t ccrtscrsup;
    uint8_t maxDOSbuf;
    uint8_t simscanwinsup;
    char company[10];
    uint8_t rvd_gdc[4];
    uint8_t ccrtscrno;
    uint16_t dftscrmdl;
    uint8_t dftscrintf;
    uint8_t dftscrid;
    uint16_t crtscrmdl1;
    uint8_t crtscrintf1;
    uint8_t crtscrid1;
    uint16_t crtscrmdl2;
    uint8_t crtscrintf2;
    uint8_t crtscrid2;
    uint16_t crtscrmdl3;
    uint8_t crtscrintf3;
    uint8_t crtscrid3;
    uint8_t rvd_gcs[12];
    uint32_t caplist; // real-mode pointer to the 79-byte capability block
    uint8_t rvd_gdsc[4];
    uint32_t htplist; // real-mode pointer to the 264-byte halftone block
    uint8_t rvd_ghp[4];
    uint32_t gmplist; // real-mode pointer to the 264-byte gamma block
    uint8_t rvd_ggm[10];
    uint8_t adfinhibit; // 0: the feeder may be used
    uint8_t adfstatus;  // bit 1 set: no paper or not ready
    uint8_t rvd_gas[14];
};
static_assert(sizeof(Get_Parameter_df) == 113);
static_assert(offsetof(Get_Parameter_df, ccrtscrno) == 38);
static_assert(offsetof(Get_Parameter_df, caplist) == 67);
static_assert(offsetof(Get_Parameter_df, gmplist) == 83);
static_assert(offsetof(Get_Parameter_df, adfinhibit) == 97);

// Change groups of the set-parameter frame.
enum SetGroup : uint8_t {
    kSetDefaultScanner = 1,
    kSetWindow = 2,
    kSetHalftone = 4,
    kSetGamma = 8,
    kSetFeederLoad = 16,
    kSetPanelMessage = 32,
    kSetLamp = 64
};

struct Set_Parameter_df {
    QUARN_FH fh;
    uint16_t dftscrmdl;
    uint8_t dftscrintf;
    uint8_t dftscrid;
    uint8_t rvd_sds[4];
    uint8_t rvd_swa_1;
    uint32_t winlist; // real-mode pointer to the 224-byte window block
    uint8_t rvd_swa_2[14];
    uint32_t htplist;
    uint8_t rvd_shp[4];
    uint32_t gmplist;
    uint8_t rvd_sgp[10];
    uint8_t adfload; // 1 scan from the feeder, 0 flat bed
    uint8_t rvd_sas[15];
    uint16_t datalength;
    uint32_t LCDmeslist; // real-mode pointer to the 18-byte message block
    uint8_t rvd_slp[4];
    uint8_t lampoff;
    uint8_t rvd_sls[15];
};
static_assert(sizeof(Set_Parameter_df) == 101);
static_assert(offsetof(Set_Parameter_df, winlist) == 19);
static_assert(offsetof(Set_Parameter_df, htplist) == 37);
static_assert(offsetof(Set_Parameter_df, adfload) == 59);
static_assert(offsetof(Set_Parameter_df, LCDmeslist) == 77);
static_assert(offsetof(Set_Parameter_df, lampoff) == 85);

struct Start_Scan_df {
    QUARN_FH fh;
};
static_assert(sizeof(Start_Scan_df) == 10);

struct Abort_Scan_df {
    QUARN_FH fh;
    uint8_t fabort;
};
static_assert(sizeof(Abort_Scan_df) == 11);

struct Read_Image_Data_df {
    QUARN_FH fh;
    uint16_t buflineno; // lines asked for; answer: lines delivered
    uint32_t bufsize;   // bytes asked for; answer 0: a feeder page ended
    uint8_t rvd_rid_1[2];
    uint32_t buflist; // real-mode pointer to the data buffer
    uint8_t rvd_rid_2[10];
};
static_assert(sizeof(Read_Image_Data_df) == 32);

#pragma pack(pop)

inline constexpr size_t kCommandBlockSize = sizeof(Get_Parameter_df); // the largest frame
inline constexpr size_t kWindowBlockSize = 224;
inline constexpr size_t kHalftoneBlockSize = 264;
inline constexpr size_t kGammaBlockSize = 264;
inline constexpr size_t kMessageBlockSize = 18;
inline constexpr size_t kCapabilityBlockSize = 79;

// Offsets of the window block.
namespace wblk {
inline constexpr size_t kDirect = 0;     // 1; 0 for a colour prescan or a resolution above the optical base
inline constexpr size_t kTotalLines = 2; // answer: lines of the scan, all planes
inline constexpr size_t kPixels = 4;     // answer: pixels per line
inline constexpr size_t kStride = 6;     // answer: bytes per line as delivered
inline constexpr size_t kDataBytes = 8;  // answer: data bytes per line
inline constexpr size_t kXResolution = 20;
inline constexpr size_t kYResolution = 22;
inline constexpr size_t kLeft = 24;
inline constexpr size_t kTop = 28;
inline constexpr size_t kWidth = 32;
inline constexpr size_t kLength = 36;
inline constexpr size_t kBrightness = 40;
inline constexpr size_t kThreshold = 41;
inline constexpr size_t kContrast = 42;
inline constexpr size_t kComposition = 43; // 0 line art, 1 halftone, 2 gray, 5 colour
inline constexpr size_t kBitsPerPixel = 44;
inline constexpr size_t kHalftone = 45;
inline constexpr size_t kInvert = 47;
inline constexpr size_t kBitOrder = 48;
inline constexpr size_t kCompression = 50;
inline constexpr size_t kFilter = 58;
inline constexpr size_t kColourBrightness = 59;
inline constexpr size_t kColourContrast = 62;
} // namespace wblk

enum Composition : uint8_t { kCompLineArt = 0, kCompHalftone = 1, kCompGray = 2, kCompColour = 5 };

// What the window block is built from besides the attributes.
struct WindowContext {
    bool prescan = false;          // a prescan is set up: its attributes and the preview's resolution are used
    int previewWidth = 0;          // width of the preview area in screen pixels (prescan only)
    uint16_t resolutionBase = 600; // the scanner's optical base resolution
    bool feeder = false;           // the feeder function is active
};

// The prescan's resolution from the preview width: about twice the dots per inch at which the 8.5-inch bed fits.
int PrescanResolution(int previewWidth);

// Fills the bytes of the window block that the source writes (0 to 64); the others are left as they are.
// `scan` gives brightness and contrast also for a prescan; `prescan` the other fields of a prescan.
void SetWindowData(uint8_t* block, const tagScanAttr& scan, const tagScanAttr& prescan, const WindowContext& ctx);

// The user's halftone matrix (n×n thresholds, -128 to 127, row by row; n is clamped to 2 to 8).
void SetHTData(uint8_t* block, int n, const int16_t* thresholds);

// A 256-entry gamma table for the channels of `mask` (15 all, 1 red, 2 green, 4 blue).
void SetGMData(uint8_t* block, uint8_t mask, const uint8_t* table);

// The front-panel message: a language and at most 15 characters.
void SetLCDData(uint8_t* block, uint16_t language, const char* text);

// The abort frame's flags.
constexpr uint8_t AbortFlags(bool feederInUse, bool lampOff)
{
    return uint8_t(2 | (feederInUse ? 0 : 1) | (lampOff ? 4 : 0));
}

// Little-endian access to block bytes.
inline uint16_t ReadLE16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
inline uint32_t ReadLE32(const uint8_t* p)
{
    return uint32_t(p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}
inline void WriteLE16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void WriteLE32(uint8_t* p, uint32_t v)
{
    WriteLE16(p, uint16_t(v));
    WriteLE16(p + 2, uint16_t(v >> 16));
}

} // namespace k3500t
