// The image-acquisition interface between applications, the source manager and data sources: types, constants and
// records of protocol 1.x. Records without pointers have the 2-byte packed layout that sources and applications
// exchange; records with pointers keep field order and natural layout.
#pragma once

#include <windows.h>

#include <cstdint>

using TW_INT16 = int16_t;
using TW_INT32 = int32_t;
using TW_UINT8 = uint8_t;
using TW_UINT16 = uint16_t;
using TW_UINT32 = uint32_t;
using TW_BOOL = uint16_t;
using TW_HANDLE = HANDLE;
using TW_MEMREF = void*;
using TW_STR32 = char[34];

#pragma pack(push, 2)

// A signed 16.16 fixed-point number whose value is Whole + Frac / 65536. Frac is unsigned and
// always adds, so a negative number rounds Whole down: 1.5 is Whole 1, Frac 32768, while -0.25 is
// Whole -1, Frac 49152.
struct TW_FIX32 {
    TW_INT16 Whole;
    TW_UINT16 Frac;
};
static_assert(sizeof(TW_FIX32) == 4);

struct TW_FRAME {
    TW_FIX32 Left, Top, Right, Bottom;
};
static_assert(sizeof(TW_FRAME) == 16);

struct TW_VERSION {
    TW_UINT16 MajorNum;
    TW_UINT16 MinorNum;
    TW_UINT16 Language;
    TW_UINT16 Country;
    // Room for 34 characters, not 32; the even size keeps whatever follows a string on a 2-byte
    // boundary.
    TW_STR32 Info;
};
static_assert(sizeof(TW_VERSION) == 42);

struct TW_IDENTITY {
    TW_UINT32 Id;
    TW_VERSION Version;
    TW_UINT16 ProtocolMajor;
    TW_UINT16 ProtocolMinor;
    // A bit mask of DG_ values. It sits at offset 50 (4 + 42 + 2 + 2); natural alignment would
    // move it to 52 and break the layout shared with the other side.
    TW_UINT32 SupportedGroups;
    TW_STR32 Manufacturer;
    TW_STR32 ProductFamily;
    TW_STR32 ProductName;
};
static_assert(sizeof(TW_IDENTITY) == 156);

struct TW_ONEVALUE {
    TW_UINT16 ItemType;
    // Four bytes whose meaning ItemType decides. A TW_FIX32 fills them exactly, so it is carried
    // by its bits rather than converted to an integer; a TW_FRAME, with 16 bytes, does not fit.
    TW_UINT32 Item;
};
static_assert(sizeof(TW_ONEVALUE) == 6);

// Stands for the values MinValue, MinValue + StepSize and so on up to MaxValue, without listing
// them. All five fields are read as ItemType says, so for TWTY_FIX32 they need fixed-point
// arithmetic.
struct TW_RANGE {
    TW_UINT16 ItemType;
    TW_UINT32 MinValue;
    TW_UINT32 MaxValue;
    TW_UINT32 StepSize;
    TW_UINT32 DefaultValue;
    TW_UINT32 CurrentValue;
};
static_assert(sizeof(TW_RANGE) == 22);

// The item list follows the header; its item size depends on ItemType.
struct TW_ENUMERATION {
    TW_UINT16 ItemType;
    TW_UINT32 NumItems;
    // Both indexes count from 0 into the item list and are not values themselves. The list begins
    // right at sizeof(TW_ENUMERATION), byte 14, so an item lies at 14 + index * item size.
    TW_UINT32 CurrentIndex;
    TW_UINT32 DefaultIndex;
};
static_assert(sizeof(TW_ENUMERATION) == 14);

// Unlike an enumeration it marks no current or default item; its items start at byte 6, directly
// after this header.
struct TW_ARRAY {
    TW_UINT16 ItemType;
    TW_UINT32 NumItems;
};
static_assert(sizeof(TW_ARRAY) == 6);

struct TW_CAPABILITY {
    TW_UINT16 Cap;
    TW_UINT16 ConType;
    // A global memory handle to the container; ConType (TWON_) tells which record to read after
    // locking it. The size check below holds only while a handle takes 2 bytes.
    TW_HANDLE hContainer;
};
static_assert(sizeof(TW_CAPABILITY) == 6);

struct TW_STATUS {
    TW_UINT16 ConditionCode;
    TW_UINT16 Reserved;
};
static_assert(sizeof(TW_STATUS) == 4);

struct TW_USERINTERFACE {
    TW_BOOL ShowUI;
    TW_BOOL ModalUI;
    TW_HANDLE hParent;
};
static_assert(sizeof(TW_USERINTERFACE) == 6);

struct TW_PENDINGXFERS {
    // Unsigned, so a source that does not know how many images remain reports -1 as 0xFFFF; treat
    // that as "more to come", not as a count.
    TW_UINT16 Count;
    TW_UINT32 Reserved;
};
static_assert(sizeof(TW_PENDINGXFERS) == 6);

struct TW_IMAGEINFO {
    TW_FIX32 XResolution;
    TW_FIX32 YResolution;
    TW_INT32 ImageWidth;
    TW_INT32 ImageLength;
    TW_INT16 SamplesPerPixel;
    // Fixed at eight entries; SamplesPerPixel tells how many of them count. An RGB image with 8
    // bits a sample has 3 samples, 8 in the first three entries and 24 in BitsPerPixel.
    TW_INT16 BitsPerSample[8];
    TW_INT16 BitsPerPixel;
    TW_BOOL Planar;
    TW_INT16 PixelType;
    TW_UINT16 Compression;
};
static_assert(sizeof(TW_IMAGEINFO) == 42);

struct TW_IMAGELAYOUT {
    TW_FRAME Frame;
    TW_UINT32 DocumentNumber;
    TW_UINT32 PageNumber;
    TW_UINT32 FrameNumber;
};
static_assert(sizeof(TW_IMAGELAYOUT) == 28);

struct TW_SETUPMEMXFER {
    TW_UINT32 MinBufSize;
    TW_UINT32 MaxBufSize;
    TW_UINT32 Preferred;
};
static_assert(sizeof(TW_SETUPMEMXFER) == 12);

struct TW_SETUPFILEXFER {
    char FileName[256];
    TW_UINT16 Format;
    TW_INT16 VRefNum;
};
static_assert(sizeof(TW_SETUPFILEXFER) == 260);

struct TW_ELEMENT8 {
    TW_UINT8 Index;
    TW_UINT8 Channel1;
    TW_UINT8 Channel2;
    TW_UINT8 Channel3;
};
static_assert(sizeof(TW_ELEMENT8) == 4);

struct TW_PALETTE8 {
    TW_UINT16 NumColors;
    TW_UINT16 PaletteType;
    // The table keeps its full 256 entries whatever NumColors says, so the record is 4 + 256 * 4 =
    // 1028 bytes even for a 16-colour palette.
    TW_ELEMENT8 Colors[256];
};
static_assert(sizeof(TW_PALETTE8) == 1028);

#pragma pack(pop)

// Declared after the packing is popped, because it holds a pointer. Its size follows the pointer
// width, 12 bytes with 32-bit pointers and 16 with 64-bit ones, hence no size check.
struct TW_MEMORY {
    TW_UINT32 Flags;
    TW_UINT32 Length;
    TW_MEMREF TheMem;
};

// Describes one strip or tile of a buffered transfer. With natural alignment two bytes of padding
// follow Compression, putting BytesPerRow at offset 4 rather than 2; moving this record into the
// packed section would shift every later field.
struct TW_IMAGEMEMXFER {
    TW_UINT16 Compression;
    TW_UINT32 BytesPerRow;
    TW_UINT32 Columns;
    TW_UINT32 Rows;
    TW_UINT32 XOffset;
    TW_UINT32 YOffset;
    TW_UINT32 BytesWritten;
    TW_MEMORY Memory;
};

// What an application hands the source manager to test its messages for a source (the message record itself).
struct TW_EVENT {
    TW_MEMREF pEvent;
    // Filled in by the source: MSG_XFERREADY, MSG_CLOSEDSREQ or MSG_NULL when it has nothing to
    // tell.
    TW_UINT16 TWMessage;
};

using pTW_IDENTITY = TW_IDENTITY*;

// Entry points of the source manager and of a source.
using DSMENTRYPROC = TW_UINT16 (*)(pTW_IDENTITY pOrigin, pTW_IDENTITY pDest, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG,
                                   TW_MEMREF pData);
using DSENTRYPROC = TW_UINT16 (*)(pTW_IDENTITY pOrigin, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG, TW_MEMREF pData);

// DG, DAT and MSG together select the operation, and DAT decides which record pData must point to;
// the compiler cannot check that match. pDest is null when the call is meant for the source
// manager itself, otherwise it names the source, whose own entry point has no such parameter.
extern "C" TW_UINT16 DSM_Entry(pTW_IDENTITY pOrigin, pTW_IDENTITY pDest, TW_UINT32 DG, TW_UINT16 DAT, TW_UINT16 MSG,
                               TW_MEMREF pData);

// Protocol version.
constexpr TW_UINT16 TWON_PROTOCOLMAJOR = 1;
constexpr TW_UINT16 TWON_PROTOCOLMINOR = 5;

// Container kinds.
constexpr TW_UINT16 TWON_ARRAY = 3;
constexpr TW_UINT16 TWON_ENUMERATION = 4;
constexpr TW_UINT16 TWON_ONEVALUE = 5;
constexpr TW_UINT16 TWON_RANGE = 6;
// Used as ConType in a request to leave the choice of container to the source; it describes no
// record.
constexpr TW_UINT16 TWON_DONTCARE16 = 0xffff;

// Item types.
constexpr TW_UINT16 TWTY_INT8 = 0;
constexpr TW_UINT16 TWTY_INT16 = 1;
constexpr TW_UINT16 TWTY_INT32 = 2;
constexpr TW_UINT16 TWTY_UINT8 = 3;
constexpr TW_UINT16 TWTY_UINT16 = 4;
constexpr TW_UINT16 TWTY_UINT32 = 5;
constexpr TW_UINT16 TWTY_BOOL = 6;
constexpr TW_UINT16 TWTY_FIX32 = 7;
constexpr TW_UINT16 TWTY_FRAME = 8;
// Each item takes 34 bytes, the size of TW_STR32, so an enumeration of three such strings occupies
// 14 + 3 * 34 = 116 bytes.
constexpr TW_UINT16 TWTY_STR32 = 9;
constexpr TW_UINT16 TWTY_STR64 = 10;
constexpr TW_UINT16 TWTY_STR128 = 11;
constexpr TW_UINT16 TWTY_STR255 = 12;

// Data groups.
constexpr TW_UINT32 DG_CONTROL = 1;
// Groups are single bits because SupportedGroups combines them: control and image together give 3.
constexpr TW_UINT32 DG_IMAGE = 2;

// Data argument types.
constexpr TW_UINT16 DAT_NULL = 0;
constexpr TW_UINT16 DAT_CAPABILITY = 1;
constexpr TW_UINT16 DAT_EVENT = 2;
constexpr TW_UINT16 DAT_IDENTITY = 3;
constexpr TW_UINT16 DAT_PARENT = 4;
constexpr TW_UINT16 DAT_PENDINGXFERS = 5;
constexpr TW_UINT16 DAT_SETUPMEMXFER = 6;
constexpr TW_UINT16 DAT_SETUPFILEXFER = 7;
constexpr TW_UINT16 DAT_STATUS = 8;
constexpr TW_UINT16 DAT_USERINTERFACE = 9;
constexpr TW_UINT16 DAT_XFERGROUP = 10;
// From here on the types belong to DG_IMAGE, while the small numbers above go with DG_CONTROL.
constexpr TW_UINT16 DAT_IMAGEINFO = 0x0101;
constexpr TW_UINT16 DAT_IMAGELAYOUT = 0x0102;
constexpr TW_UINT16 DAT_IMAGEMEMXFER = 0x0103;
constexpr TW_UINT16 DAT_IMAGENATIVEXFER = 0x0104;
constexpr TW_UINT16 DAT_IMAGEFILEXFER = 0x0105;
constexpr TW_UINT16 DAT_CIECOLOR = 0x0106;
constexpr TW_UINT16 DAT_GRAYRESPONSE = 0x0107;
constexpr TW_UINT16 DAT_RGBRESPONSE = 0x0108;
constexpr TW_UINT16 DAT_JPEGCOMPRESSION = 0x0109;
constexpr TW_UINT16 DAT_PALETTE8 = 0x010a;

// Messages.
constexpr TW_UINT16 MSG_NULL = 0;
constexpr TW_UINT16 MSG_GET = 1;
constexpr TW_UINT16 MSG_GETCURRENT = 2;
constexpr TW_UINT16 MSG_GETDEFAULT = 3;
constexpr TW_UINT16 MSG_GETFIRST = 4;
constexpr TW_UINT16 MSG_GETNEXT = 5;
constexpr TW_UINT16 MSG_SET = 6;
constexpr TW_UINT16 MSG_RESET = 7;
// This and the next message travel from source to application, in TWMessage of a TW_EVENT.
constexpr TW_UINT16 MSG_XFERREADY = 0x0101;
constexpr TW_UINT16 MSG_CLOSEDSREQ = 0x0102;
// Sessions nest: open the manager, open a source, enable it, then undo these steps in reverse
// order.
constexpr TW_UINT16 MSG_OPENDSM = 0x0301;
constexpr TW_UINT16 MSG_CLOSEDSM = 0x0302;
constexpr TW_UINT16 MSG_OPENDS = 0x0401;
constexpr TW_UINT16 MSG_CLOSEDS = 0x0402;
constexpr TW_UINT16 MSG_USERSELECT = 0x0403;
constexpr TW_UINT16 MSG_DISABLEDS = 0x0501;
constexpr TW_UINT16 MSG_ENABLEDS = 0x0502;
constexpr TW_UINT16 MSG_PROCESSEVENT = 0x0601;
// Sent with DAT_PENDINGXFERS after each image; the returned Count tells whether another one waits.
constexpr TW_UINT16 MSG_ENDXFER = 0x0701;

// Return codes.
constexpr TW_UINT16 TWRC_SUCCESS = 0;
// The reason is fetched separately, with DAT_STATUS and MSG_GET, as a TWCC_ code.
constexpr TW_UINT16 TWRC_FAILURE = 1;
constexpr TW_UINT16 TWRC_CHECKSTATUS = 2;
constexpr TW_UINT16 TWRC_CANCEL = 3;
constexpr TW_UINT16 TWRC_DSEVENT = 4;
constexpr TW_UINT16 TWRC_NOTDSEVENT = 5;
// Ends an image successfully. In a buffered transfer TWRC_SUCCESS means that further strips
// follow, so a loop must not treat the two alike.
constexpr TW_UINT16 TWRC_XFERDONE = 6;
constexpr TW_UINT16 TWRC_ENDOFLIST = 7;

// Condition codes.
constexpr TW_UINT16 TWCC_SUCCESS = 0;
constexpr TW_UINT16 TWCC_BUMMER = 1;
constexpr TW_UINT16 TWCC_LOWMEMORY = 2;
constexpr TW_UINT16 TWCC_NODS = 3;
constexpr TW_UINT16 TWCC_MAXCONNECTIONS = 4;
constexpr TW_UINT16 TWCC_OPERATIONERROR = 5;
constexpr TW_UINT16 TWCC_BADCAP = 6;
constexpr TW_UINT16 TWCC_BADPROTOCOL = 9;
constexpr TW_UINT16 TWCC_BADVALUE = 10;
constexpr TW_UINT16 TWCC_SEQERROR = 11;
constexpr TW_UINT16 TWCC_BADDEST = 12;

// Capabilities.
constexpr TW_UINT16 CAP_XFERCOUNT = 0x0001;
constexpr TW_UINT16 ICAP_COMPRESSION = 0x0100;
constexpr TW_UINT16 ICAP_PIXELTYPE = 0x0101;
constexpr TW_UINT16 ICAP_UNITS = 0x0102;
constexpr TW_UINT16 ICAP_XFERMECH = 0x0103;
constexpr TW_UINT16 CAP_AUTHOR = 0x1000;
constexpr TW_UINT16 CAP_CAPTION = 0x1001;
constexpr TW_UINT16 CAP_FEEDERENABLED = 0x1002;
constexpr TW_UINT16 CAP_FEEDERLOADED = 0x1003;
constexpr TW_UINT16 CAP_TIMEDATE = 0x1004;
constexpr TW_UINT16 CAP_SUPPORTEDCAPS = 0x1005;
constexpr TW_UINT16 CAP_EXTENDEDCAPS = 0x1006;
constexpr TW_UINT16 CAP_AUTOFEED = 0x1007;
constexpr TW_UINT16 CAP_CLEARPAGE = 0x1008;
constexpr TW_UINT16 CAP_FEEDPAGE = 0x1009;
constexpr TW_UINT16 CAP_REWINDPAGE = 0x100a;
constexpr TW_UINT16 CAP_INDICATORS = 0x100b;
constexpr TW_UINT16 ICAP_AUTOBRIGHT = 0x1100;
constexpr TW_UINT16 ICAP_BRIGHTNESS = 0x1101;
constexpr TW_UINT16 ICAP_CONTRAST = 0x1103;
constexpr TW_UINT16 ICAP_CUSTHALFTONE = 0x1104;
constexpr TW_UINT16 ICAP_EXPOSURETIME = 0x1105;
constexpr TW_UINT16 ICAP_FILTER = 0x1106;
constexpr TW_UINT16 ICAP_GAMMA = 0x1108;
constexpr TW_UINT16 ICAP_HALFTONES = 0x1109;
constexpr TW_UINT16 ICAP_PHYSICALWIDTH = 0x1111;
constexpr TW_UINT16 ICAP_PHYSICALHEIGHT = 0x1112;
constexpr TW_UINT16 ICAP_XNATIVERESOLUTION = 0x1116;
constexpr TW_UINT16 ICAP_YNATIVERESOLUTION = 0x1117;
constexpr TW_UINT16 ICAP_XRESOLUTION = 0x1118;
constexpr TW_UINT16 ICAP_YRESOLUTION = 0x1119;
constexpr TW_UINT16 ICAP_BITORDER = 0x111c;
constexpr TW_UINT16 ICAP_PIXELFLAVOR = 0x111f;
constexpr TW_UINT16 ICAP_PLANARCHUNKY = 0x1120;
constexpr TW_UINT16 ICAP_THRESHOLD = 0x1123;

// Capability values.
constexpr TW_UINT16 TWPT_BW = 0;
constexpr TW_UINT16 TWPT_GRAY = 1;
constexpr TW_UINT16 TWPT_RGB = 2;
constexpr TW_UINT16 TWPT_PALETTE = 3;
constexpr TW_UINT16 TWSX_NATIVE = 0;
constexpr TW_UINT16 TWSX_FILE = 1;
constexpr TW_UINT16 TWSX_MEMORY = 2;
// Tells which end of the scale a pixel value of 0 stands for: black with chocolate, white with
// vanilla. Mixing them up gives a negative image.
constexpr TW_UINT16 TWPF_CHOCOLATE = 0;
constexpr TW_UINT16 TWPF_VANILLA = 1;
constexpr TW_UINT16 TWPC_CHUNKY = 0;
constexpr TW_UINT16 TWPC_PLANAR = 1;
constexpr TW_UINT16 TWUN_INCHES = 0;
constexpr TW_UINT16 TWCP_NONE = 0;
constexpr TW_UINT16 TWBO_LSBFIRST = 0;
// The leftmost pixel of a black-and-white byte is in its highest bit, so 0x80 sets the first of
// eight pixels.
constexpr TW_UINT16 TWBO_MSBFIRST = 1;

// Memory transfer buffer flags.
constexpr TW_UINT32 TWMF_APPOWNS = 0x01;
// One owner bit is combined with one of the two form bits below, which say how to read TheMem: an
// application passing its own plain buffer sets 0x01 | 0x08 = 0x09.
constexpr TW_UINT32 TWMF_DSMOWNS = 0x02;
constexpr TW_UINT32 TWMF_DSOWNS = 0x04;
constexpr TW_UINT32 TWMF_POINTER = 0x08;
constexpr TW_UINT32 TWMF_HANDLE = 0x10;

// Languages and countries of an identity.
constexpr TW_UINT16 TWLG_USA = 13;
constexpr TW_UINT16 TWCY_USA = 1;
