// QFORMAT: the first format library (BMP, PCX, GIF, TIFF in Intel byte order, TARGA), and the file type code,
// image kinds, file-information record and preview record that every format library of the suite shares.
#pragma once

#include <windows.h>

#include <cstdint>

// ---- File type code -------------------------------------------------------------------------------------------
// A 16-bit value: the low byte names the format, the high byte the compression. It travels in the image header
// (`wFileType`), in FMTFILEINFO and between the Save As dialogs and the savers.

inline constexpr WORD FMT_BMP = 0;
inline constexpr WORD FMT_GIF_ALT = 1; // taken for GIF as well
inline constexpr WORD FMT_GIF = 2;
inline constexpr WORD FMT_PCX = 3;
inline constexpr WORD FMT_TIFF = 4;
inline constexpr WORD FMT_TGA = 5;
inline constexpr WORD FMT_JPEG = 6;
inline constexpr WORD FMT_MSP = 16;
inline constexpr WORD FMT_RAS = 17;
inline constexpr WORD FMT_IMG = 18;
inline constexpr WORD FMT_MAC = 19;
inline constexpr WORD FMT_CLP = 20;
inline constexpr WORD FMT_ICO = 21;
inline constexpr WORD FMT_CUR = 22; // read only

inline constexpr WORD FMTC_NONE = 0;
inline constexpr WORD FMTC_TGARLE = 1;           // TARGA run-length coding
inline constexpr WORD FMTC_CCITT = 2;            // reported for TIFF; a save request is served with PackBits or LZW
inline constexpr WORD FMTC_RLE = 3;              // PCX coding, TIFF PackBits; a compressed BMP (not loaded)
inline constexpr WORD FMTC_LZW = 4;              // GIF, TIFF
inline constexpr WORD FMTC_LZWPLANAR = 5;        // TIFF LZW whose PlanarConfiguration is 0; saved as plain LZW
inline constexpr WORD FMTC_LZWPREDICT = 6;       // TIFF LZW with horizontal predictor; saved as plain LZW
inline constexpr WORD FMTC_LZWPLANARPREDICT = 7; // never produced; saved as plain LZW

constexpr WORD FmtFormat(WORD fileType)
{
    return fileType & 0xFF;
}
constexpr WORD FmtCompression(WORD fileType)
{
    return fileType >> 8;
}
constexpr WORD FmtFileType(WORD format, WORD compression)
{
    return static_cast<WORD>(format | (compression << 8));
}

// ---- Image kinds ------------------------------------------------------------------------------------------------
// The colour structure of an image as file information reports it; also the input of QIV_FMT_GETDEFAULTPALETTE
// and the index of the kind names (QFORMAT's strings 160 + kind).

inline constexpr std::int16_t IMGKIND_BW = 0;
inline constexpr std::int16_t IMGKIND_INDEX4 = 1;
inline constexpr std::int16_t IMGKIND_INDEX16 = 2;
inline constexpr std::int16_t IMGKIND_GRAY16 = 3;
inline constexpr std::int16_t IMGKIND_INDEX256 = 4;
inline constexpr std::int16_t IMGKIND_GRAY256 = 5;
inline constexpr std::int16_t IMGKIND_RGB24 = 6;
inline constexpr std::int16_t IMGKIND_RGB12 = 7;
inline constexpr std::int16_t IMGKIND_RGB15 = 8;
inline constexpr std::int16_t IMGKIND_RGB16 = 9;
inline constexpr std::int16_t IMGKIND_RGB18 = 10;
inline constexpr std::int16_t IMGKIND_RGB32 = 11;
inline constexpr std::int16_t IMGKIND_METAFILE = -1; // a clipboard file's metafile entry (QFORMAT1's file information)

// ---- Results ----------------------------------------------------------------------------------------------------
// A load returns the MHANDLE of a new image, which the caller owns and frees with QIV_MMS_FREEIMG, or a failure
// result (bit 31 set, test it with IsFailure). QFORMAT's own failures are MAKELONG(FMTERR_*, 0x8000); a failure of
// the image memory manager is passed on as it came. The message of a failure has been shown already, except for
// the Escape result MAKELONG(FMTERR_ABORTED, 0x8000), which shows nothing.

inline constexpr WORD FMTERR_ABORTED = 0;    // stopped with Escape; nothing shown
inline constexpr WORD FMTERR_NOTPCX = 100;   // shown as "'%s' is not a PCX file."
inline constexpr WORD FMTERR_NOTBMP = 101;   // "'%s' is not a BMP file."
inline constexpr WORD FMTERR_NOTGIF = 102;   // "'%s' is not a GIF file."
inline constexpr WORD FMTERR_NOTTIF = 103;   // "'%s' is not a TIF file."
inline constexpr WORD FMTERR_OPEN = 104;     // "Can't open the file '%s'."
inline constexpr WORD FMTERR_CREATE = 105;   // "Can't create the file '%s'."
inline constexpr WORD FMTERR_READ = 106;     // "Can't read the file '%s'."
inline constexpr WORD FMTERR_WRITE = 107;    // "Can't write the file '%s'. It might be out of disk space."
inline constexpr WORD FMTERR_NOMEMORY = 108; // "Out of memory !"
inline constexpr WORD FMTERR_UNKNOWN = 109;  // "'%s' is not a valid file."
inline constexpr WORD FMTERR_BADTGA = 110;   // "'%s' is not a valid file."

constexpr DWORD FmtFailure(WORD code)
{
    return MAKELONG(code, 0x8000);
}
inline constexpr DWORD FMT_ESCAPE_RESULT = MAKELONG(FMTERR_ABORTED, 0x8000);

// hwndProgress arguments: a window that takes the progress protocol of the common services, or one of these.
inline const HWND FMT_OWN_PROGRESS = HWND(0xFFFF); // -1: the library opens its own progress box
inline const HWND FMT_NO_PROGRESS = HWND{};        // 0: no progress

// ---- File information -------------------------------------------------------------------------------------------

// Filled by QIV_FMT_READFILEINFO and QIV_FMT1_READFILEINFO; owned by the caller. After a call the two preview
// blocks belong to the caller, who frees them with GlobalFree (both are 0 when there is no preview).
struct FMTFILEINFO {
    LPSTR lpszPath;          // in: the file's path
    WORD wDate;              // DOS date of the last write: day bits 0-4, month 5-8, year - 1980 9-15
    WORD wFileType;          // file type code
    char szSoftware[128];    // software that wrote the file, NUL-terminated; empty when not known
    DWORD dwWidth;           // pixels
    DWORD dwHeight;          // lines
    std::int16_t wImageKind; // IMGKIND_*
    BYTE bPlanes;            // colour planes
    WORD wXResolution;       // dots per inch, 0 when unknown
    WORD wYResolution;       //
    DWORD dwFileSize;        // bytes
    HGLOBAL hPreviewHeader;  // the preview's BITMAPINFOHEADER and colour table, or 0
    HGLOBAL hPreviewBits;    // the preview's pixel bits (48 rows, bottom row first), or 0
};

// The 16-byte record that QFORMAT appends, with a 48 x 48 picture, to the PCX, GIF and TIFF files it writes.
#pragma pack(push, 1)
struct FMTPREVIEW {
    char magic[4];        // "Vupo"
    DWORD dwHeaderOffset; // file offset of the preview's BITMAPINFOHEADER and colour table
    WORD wHeaderLength;   // 48 (1 bit), 1064 (8 bits) or 40 (24 bits)
    DWORD dwBitsOffset;   // file offset of the preview's bits
    WORD wBitsLength;     // 384, 2304 or 6912
};
#pragma pack(pop)
static_assert(sizeof(FMTPREVIEW) == 16);

inline constexpr int FMT_PREVIEW_SIDE = 48;

extern "C" {

// ---- Detection, loading and saving ------------------------------------------------------------------------------

// Looks at the file's content: returns the format code + 1 (4 PCX, 1 BMP, 3 GIF, 5 TIFF, 6 TARGA) when QFORMAT
// reads it, 0 otherwise and when the file cannot be opened. Shows nothing.
WORD QIV_FMT_ISFILESUPPORTED(LPSTR path);

// Loads the file into a new image (owned by the caller) or returns a failure result (message already shown, except
// for the Escape result). hwndProgress: FMT_OWN_PROGRESS, FMT_NO_PROGRESS or a window that takes the progress
// protocol. A 2-, 4- or 8-bit image whose colour table is a gray ramp comes back marked IMGF_GRAY.
DWORD QIV_FMT_LOADFILE(LPSTR path, HWND hwndProgress);

// Saves the image (which stays the caller's and is not changed) as the file type code asks: format byte 0 BMP,
// 1 and 2 GIF, 3 PCX, 5 TARGA, anything else TIFF; the compression byte is the request each writer interprets.
// The target is replaced only by a complete new file. Returns 1 when saved, 0 when not (any message was shown).
WORD QIV_FMT_SAVEFILE(HWND hwndProgress, MHANDLE image, WORD fileType, LPSTR path);

// Fills *info for a file of QFORMAT's formats (info->lpszPath names it). Returns 1 when filled, 0 when the file
// cannot be opened or is none of them (the record may then be partly filled). Shows nothing. The preview blocks
// handed back belong to the caller.
WORD QIV_FMT_READFILEINFO(FMTFILEINFO* info);

// Copies the suite's default colour table of an image kind (IMGKIND_*; any other value gives the 256-colour table)
// into out, which has room for 256 entries. Returns the number of entries written: 2, 4, 16 or 256.
WORD QIV_FMT_GETDEFAULTPALETTE(WORD kind, RGBQUAD* out);

// ---- Partial access to uncompressed TIFF --------------------------------------------------------------------------

// 5 when the file is an Intel-order TIFF whose first directory reads and whose Compression is 1, else 0.
WORD QIV_FMT_ISSUPPORTPARTIAL(LPSTR path);

// A packed DIB (header, colour table, bits, one global block owned by the caller) of the file's image scaled to
// fit 72 x 72, or 0. Same file condition as QIV_FMT_ISSUPPORTPARTIAL. Shows nothing.
HGLOBAL QIV_FMT_GETTHUMBNAILBMP(LPSTR path);

// Loads the rectangle (right and bottom exclusive, clamped to the image) of an uncompressed TIFF into a new image
// owned by the caller. Returns the image, a failure result, or 0xFFFFFFFF for a file that is not partly readable.
// Shows a message only when the file cannot be opened.
DWORD QIV_FMT_LOADPARTIAL(LPSTR path, HWND hwndProgress, RECT* rect);

// Writes the image's pixels into the rectangle of an uncompressed TIFF, through a complete copy that replaces the
// file. The image must be at least as large as the rectangle and of the file's depth. Returns 1 / 0 (message shown
// unless Escape was pressed); the file is untouched on failure.
WORD QIV_FMT_SAVEPARTIAL(HWND hwndProgress, MHANDLE image, WORD reserved, LPSTR path, RECT* rect);

// ---- Dialogs ------------------------------------------------------------------------------------------------------

// Runs the Open dialog of QFORMAT's five formats; out (128 bytes) receives the chosen path. Returns the common
// dialog's result.
BOOL QIV_FMT_DLGOPENFILE(HWND owner, LPSTR out);

// Runs the Save As dialog. On entry *pKind is the image kind of the image to save; on success it receives the chosen
// file type code and out (128 bytes) the chosen path. Returns the common dialog's result.
BOOL QIV_FMT_DLGSAVEAS(HWND owner, LPSTR out, WORD* pKind);

// Hook procedures of the two dialogs, and the dialog procedure of "File Information" (lParam of its creation:
// FMTFILEINFO*, whose preview blocks the dialog frees when it ends).
UINT FILEOPENDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
UINT SAVEASDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL FILEINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
