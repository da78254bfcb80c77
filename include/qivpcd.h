// QIVPCD: the Photo CD reader. Loads Photo CD image packs through the Photo CD access library at five resolutions
// and three output formats, and offers functions for browsing whole Photo CD discs.
#pragma once

#include <windows.h>

#include <cstdint>

// Output formats.
inline constexpr WORD PCDFMT_GRAY = 0;     // 8-bit gray; the image comes back marked IMGF_GRAY
inline constexpr WORD PCDFMT_RGB24 = 2;    // 24-bit colour
inline constexpr WORD PCDFMT_INDEX256 = 3; // 8-bit indexed through a 256-colour palette

// Resolutions.
inline constexpr WORD PCDRES_BASE16 = 1; // 128 x 192
inline constexpr WORD PCDRES_BASE4 = 2;  // 256 x 384
inline constexpr WORD PCDRES_BASE = 3;   // 512 x 768
inline constexpr WORD PCDRES_4BASE = 4;  // 1024 x 1536, read in 2 parts
inline constexpr WORD PCDRES_16BASE = 5; // 2048 x 3072, read in 8 parts

// Result codes of the disc functions; any other value is the access library's own error code, passed on.
inline constexpr WORD PCD_OK = 0;
inline constexpr WORD PCDERR_CANCELLED = 3006; // the user cancelled the prompt (also: a read aborted with Escape)
inline constexpr WORD PCDERR_NODRIVE = 4000;   // no CD-ROM drive
inline constexpr WORD PCDERR_NOPHOTOCD = 4001; // the drive holds no Photo CD
inline constexpr WORD PCDERR_DISCCHANGED = 4003;

// The caller's record of the disc in use.
#pragma pack(push, 1)
struct PCDDISC {
    BYTE reserved[8];
    WORD nDrives;        // CD-ROM drives found
    WORD anDrive[26];    // their drive numbers, 0 for A
    WORD nCurDrive;      // index into anDrive of the drive in use
    WORD nImages;        // images on the disc
    BYTE abDiscInfo[38]; // the disc information block: bytes 10-29 identify the disc, the word at 30 counts images
};
#pragma pack(pop)
static_assert(sizeof(PCDDISC) == 104);

extern "C" {

// 1 when the file opens as a Photo CD image pack, else 0. Shows nothing.
WORD ISPCDFILEFORMAT(LPSTR path);
WORD QIV_PCD_ISPCDFORMAT(LPSTR path);

// Loads the image pack at a resolution (PCDRES_*) in an output format (PCDFMT_*) into a new image owned by the
// caller, or returns 0xFFFFFFFF for every failure, Escape included. hwndProgress 0 opens the library's own progress
// box. Only a failure to make the palette shows a message.
DWORD GETPCDFILEDIBMHANDLE(LPSTR path, HWND hwndProgress, WORD format, WORD resolution);
DWORD QIV_PCD_LOADPCDFILE(LPSTR path, HWND hwndProgress, WORD format, WORD resolution);

// The progress and abort procedures handed to the access library during a load. CHECKPROGRESSCALLBACK reports rows
// done of rows in all to the load's progress window and returns 1; ABORTCALLBACK returns 1 when Escape was pressed.
WORD CHECKPROGRESSCALLBACK(WORD rowsDone, WORD rowsTotal, DWORD unused);
WORD ABORTCALLBACK(DWORD unused);

// Disc functions. Each returns a result code above.
WORD QIV_PCD_INIT(PCDDISC* disc);        // finds the CD-ROM drives and the first that holds a Photo CD
WORD QIV_PCD_CHANGEDRIVE(PCDDISC* disc); // makes disc->nCurDrive the drive in use: 0 or PCDERR_NOPHOTOCD
WORD QIV_PCD_LOADCD(PCDDISC* disc);      // reads the disc information of the drive in use
// Writes the path of image number `image` (of at most 128 bytes) into out.
WORD QIV_PCD_GETFILENAME(PCDDISC* disc, WORD image, LPSTR out);
// Fills the access library's image information record (caller-owned) of image number `image`.
WORD QIV_PCD_READIMAGEINFO(PCDDISC* disc, WORD image, void* info);
// Opens the disc's overview for thumbnails into *overview; flag nonzero selects the access library's second mode.
WORD QIV_PCD_BEGINREADDIB(PCDDISC* disc, WORD* overview, WORD flag);
// Reads the thumbnail of image number `image` into the access library's thumbnail record (caller-owned).
WORD QIV_PCD_READTHUMBNAILDIB(WORD overview, WORD image, void* thumbnail);
WORD QIV_PCD_ENDREADDIB(WORD overview);
// 0 when the same disc is still in the drive, PCDERR_DISCCHANGED (nImages updated) or PCDERR_CANCELLED.
WORD QIV_PCD_CHECKCDCHANGE(PCDDISC* disc);

} // extern "C"
