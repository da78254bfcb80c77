// QIVMMS, the image memory manager: byte blocks in global memory or temporary files (MHANDLE), the image
// records built on them, line locks, rectangle transfer, DIB conversion, duplication, fill and palettes.
//
// Results: a function documented as returning "a failure result" returns a 32-bit value whose bit 31 is set
// (test it with IsFailure) and whose low word is a message id (qivmisc.h). The message has already been shown,
// except for the silent ids 4099 to 4102. A function that gets a failure result from an inner call returns it
// unchanged. Every lock, of a block piece or of a set of lines, is paired with one unlock that says whether the
// data changed (MMS_CHANGED) or not (MMS_UNCHANGED).
//
// Ownership: an image or block belongs to whoever created it and is freed by QIV_MMS_FREEIMG or QIV_MMS_GMFREE.
// Records passed in stay the caller's. Handles are global to every task while the library is loaded.
//
// C++ callers normally use the guards of qivmms_guards.h (an owned image, locked lines, the batch loop) rather
// than pairing locks and frees by hand.
#pragma once

#include <windows.h>

#include "qivmisc.h"

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------------------------------------------
// Handles and limits

inline constexpr WORD MMS_KIND_FILE = 1;   // high word of an MHANDLE: the block lives in a temporary file
inline constexpr WORD MMS_KIND_MEMORY = 2; // high word of an MHANDLE: the block lives in global memory

inline constexpr int MMS_MAX_BLOCKS = 2291;      // block slots 0 to 2290
inline constexpr int MMS_MAX_LOCKS = 931;        // block locks 0 to 930
inline constexpr int MMS_MAX_LINESETS = 30;      // line-lock sets 0 to 29
inline constexpr DWORD MMS_NOIMAGE = 0xFFFFFFFF; // -1: "no image" result of the constructors and DUPIMG

// Unlock flags of QIV_MMS_GMUNLOCK and QIV_MMS_UNLOCKLINES: 0 says the bytes changed, any other value says not.
inline constexpr WORD MMS_CHANGED = 0;
inline constexpr WORD MMS_UNCHANGED = 1;

// Flags of QIV_MMS_GMALLOC (the value of GMEM_ZEROINIT) and modes of QIV_MMS_GMREALLOC.
inline constexpr WORD MMS_ZEROINIT = 0x40;
inline constexpr WORD MMS_REALLOC_KEEPPIECES = 0;
inline constexpr WORD MMS_REALLOC_ONEBLOCK = 1;

// Origins of QIV_MMS_GMSEEK.
inline constexpr WORD MMS_SEEK_SET = 0;
inline constexpr WORD MMS_SEEK_CUR = 1;
inline constexpr WORD MMS_SEEK_END = 2;

// Buffer pixel formats of rectangle transfer.
inline constexpr WORD MMS_FMT_STORED = 0;  // the stored form: 1-bit packed, a byte a pixel, or R, G, B
inline constexpr WORD MMS_FMT_PACKED = 2;  // packed at the nominal depth
inline constexpr WORD MMS_FMT_BYTE = 4;    // a byte a channel on the 8-bit scale
inline constexpr WORD MMS_FMT_NOMINAL = 8; // a byte a channel holding the nominal value 0 .. 2^n - 1

// Image flags (wFlags) and layer flags (wLayerFlags).
inline constexpr WORD IMGF_GRAY = 0x8000;
inline constexpr WORD IMGL_HIDDEN = 0x0100;
inline constexpr WORD IMGL_COLOR = 0x0200;
inline constexpr WORD IMGL_OPAQUE = 0x0400;

// Kinds of entries of the allocation tracker (high byte of the operation word of QIV_MMS_ALLOCSERVER).
inline constexpr WORD MMS_TRACK_IMAGE = 0x0200;
inline constexpr WORD MMS_TRACK_BLOCK = 0x0400;

// Resources of the library.
inline constexpr WORD MMS_DLG_TEMPDRIVE = 1028; // "Set Drives and Directories"
inline constexpr WORD MMS_DLG_IMAGEINFO = 130;  // "Image Information"
inline constexpr WORD MMS_IDS_TYPE_BW = 110;    // image type names 110 .. 120
inline constexpr WORD MMS_IDS_TYPE_INDEXED4 = 111;
inline constexpr WORD MMS_IDS_TYPE_INDEXED16 = 112;
inline constexpr WORD MMS_IDS_TYPE_GRAY16 = 113;
inline constexpr WORD MMS_IDS_TYPE_INDEXED256 = 114;
inline constexpr WORD MMS_IDS_TYPE_GRAY256 = 115;
inline constexpr WORD MMS_IDS_TYPE_RGB24 = 116;
inline constexpr WORD MMS_IDS_TYPE_RGB12 = 117;
inline constexpr WORD MMS_IDS_TYPE_RGB15 = 118;
inline constexpr WORD MMS_IDS_TYPE_RGB16 = 119;
inline constexpr WORD MMS_IDS_TYPE_RGB18 = 120;
inline constexpr WORD MMS_IDS_UNTITLED = 130;
inline constexpr WORD MMS_IDS_NO = 131;
inline constexpr WORD MMS_IDS_YES = 132;

// Kind and slot of an MHANDLE; a handle is valid only while its slot is in use.
constexpr WORD MmsKind(MHANDLE h)
{
    return HIWORD(h);
}
constexpr WORD MmsSlot(MHANDLE h)
{
    return LOWORD(h);
}

// ---------------------------------------------------------------------------------------------------------------
// Records with fixed layout (they are filled and read by every image library)

#pragma pack(push, 1)

// The image header: the first 68 bytes of every info block.
struct IMGHEADEREXT {
    WORD wXResolution;     // dots per inch, 0 unknown
    WORD wYResolution;     // dots per inch, 0 unknown
    WORD wBitsPixel;       // nominal depth: 1, 2, 4, 8, 12, 15, 16, 18 or 24
    WORD wWidth;           // pixels
    WORD wHeight;          // lines
    WORD wOneLineByte;     // bytes of one stored line, a multiple of 4 (set by the constructor)
    DWORD dwImageSize;     // wHeight x wOneLineByte (set by the constructor)
    WORD wColorsUsed;      // 0 becomes 2, 4, 16 or 256 for 1, 2, 4, 8 bits on every header write
    WORD wColorsImportant; //
    WORD wFlags;           // IMGF_GRAY
    WORD wFileType;        // low byte format, high byte compression of the file it came from
    WORD wStoreBits;       // stored depth 1, 8 or 24 (set by the constructor)
    MHANDLE mhBits;        // the pixel block (set by the constructor and by QIV_MMS_REALLOCIMG)
    WORD wBlockLines;      // lines per piece of the pixel block (set by the constructor)
    POINT16 ptOrigin;      // position in a composition, normally 0, 0
    WORD wExtraBytes;      // extra bytes behind the colour table in the info block
    BYTE reserved1[10];    //
    WORD wTransparency;    // layer transparency in percent
    WORD wLayerFlags;      // IMGL_*
    DWORD dwLayerColor;    // COLORREF of a colour layer
    MHANDLE mhMask;        // mask image of a layer, 0 none
    BYTE reserved2[8];     //
};

// The older 32-byte header: the first 32 bytes of IMGHEADEREXT.
struct IMGHEADER {
    WORD wXResolution;
    WORD wYResolution;
    WORD wBitsPixel;
    WORD wWidth;
    WORD wHeight;
    WORD wOneLineByte;
    DWORD dwImageSize;
    WORD wColorsUsed;
    WORD wColorsImportant;
    WORD wFlags;
    WORD wFileType;
    WORD wStoreBits;
    MHANDLE mhBits;
    WORD wBlockLines;
};

struct IMGINFOEXT {
    IMGHEADEREXT header;
    RGBQUAD colors[256];
};

struct IMGINFO {
    IMGHEADER header;
    RGBQUAD colors[256];
};

#pragma pack(pop)

static_assert(sizeof(IMGHEADEREXT) == 68);
static_assert(offsetof(IMGHEADEREXT, wOneLineByte) == 10 && offsetof(IMGHEADEREXT, dwImageSize) == 12);
static_assert(offsetof(IMGHEADEREXT, wColorsUsed) == 16 && offsetof(IMGHEADEREXT, wFlags) == 20);
static_assert(offsetof(IMGHEADEREXT, wStoreBits) == 24 && offsetof(IMGHEADEREXT, mhBits) == 26);
static_assert(offsetof(IMGHEADEREXT, wBlockLines) == 30 && offsetof(IMGHEADEREXT, ptOrigin) == 32);
static_assert(offsetof(IMGHEADEREXT, wExtraBytes) == 36 && offsetof(IMGHEADEREXT, wTransparency) == 48);
static_assert(offsetof(IMGHEADEREXT, wLayerFlags) == 50 && offsetof(IMGHEADEREXT, dwLayerColor) == 52);
static_assert(offsetof(IMGHEADEREXT, mhMask) == 56 && offsetof(IMGHEADEREXT, reserved2) == 60);
static_assert(sizeof(IMGHEADER) == 32 && offsetof(IMGHEADER, wBlockLines) == 30);
static_assert(sizeof(RGBQUAD) == 4);
static_assert(sizeof(IMGINFOEXT) == 1092 && offsetof(IMGINFOEXT, colors) == 68);
static_assert(sizeof(IMGINFO) == 1056 && offsetof(IMGINFO, colors) == 32);

// Bytes of the info block before the extra bytes.
inline constexpr WORD MMS_INFOSIZE = sizeof(IMGINFOEXT);
// The largest extra-byte count of QIV_MMS_EXTENDIMGINFO (the info block stays one piece of at most 65535 bytes).
inline constexpr WORD MMS_MAX_EXTRABYTES = 65535 - MMS_INFOSIZE;

// ---------------------------------------------------------------------------------------------------------------
// Records that hold pointers (same fields in the same order, natural layout)

// Filled by QIV_MMS_GMLOCK.
struct GMLOCKINFO {
    std::int16_t wLockId; // lock id 0 .. 930, or -1 when nothing was locked
    BYTE* lpData;         // the requested offset inside the locked piece; NULL when nothing was locked
    WORD wAvail;          // bytes from lpData to the end of the piece; 0 when nothing was locked
};
static_assert(offsetof(GMLOCKINFO, wLockId) == 0 && offsetof(GMLOCKINFO, lpData) == alignof(BYTE*));
static_assert(offsetof(GMLOCKINFO, wAvail) == offsetof(GMLOCKINFO, lpData) + sizeof(BYTE*));

// Filled by the line-lock functions. The record is variable-sized: allocate it with LockLinesInfoSize(count)
// bytes for the number of lines asked for (never as a fixed byte count), and reach the pointers through
// LockLinesPointers. lpLines[i] addresses stored line first + i.
struct LOCKLINESINFO {
    std::int16_t wSetId; // line-lock set 0 .. 29, or -1 when nothing was locked
    WORD wLines;         // number of line pointers filled
    BYTE* lpLines[1];    // wLines pointers follow
};
static_assert(offsetof(LOCKLINESINFO, wSetId) == 0 && offsetof(LOCKLINESINFO, wLines) == 2);
static_assert(offsetof(LOCKLINESINFO, lpLines) == alignof(BYTE*));

// Bytes of a LOCKLINESINFO with room for count line pointers.
constexpr std::size_t LockLinesInfoSize(std::size_t count)
{
    return offsetof(LOCKLINESINFO, lpLines) + (count == 0 ? 1 : count) * sizeof(BYTE*);
}

// The line pointers of a LOCKLINESINFO allocated with LockLinesInfoSize.
inline BYTE** LockLinesPointers(LOCKLINESINFO* info)
{
    return reinterpret_cast<BYTE**>(reinterpret_cast<BYTE*>(info) + offsetof(LOCKLINESINFO, lpLines));
}
inline BYTE* const* LockLinesPointers(const LOCKLINESINFO* info)
{
    return reinterpret_cast<BYTE* const*>(reinterpret_cast<const BYTE*>(info) + offsetof(LOCKLINESINFO, lpLines));
}

// What QIV_MMS_ALLOCSERVER's allocate operation of a block entry (MMS_TRACK_BLOCK) points to.
struct MMSTRACKALLOC {
    DWORD dwSize;
    WORD wPieceSize;
    WORD wUnused;
    WORD wFlags; // GMEM_ZEROINIT (0x40) is the only flag taken
};
// What QIV_MMS_ALLOCSERVER's reallocate operation points to: a size (for an image entry, a signed 16-bit line
// delta in its low word), the entry's handle, and GlobalReAlloc flags or the QIV_MMS_GMREALLOC mode.
struct MMSTRACKREALLOC {
    DWORD dwSize;
    DWORD dwHandle;
    WORD wFlags;
};

extern "C" {

// ---------------------------------------------------------------------------------------------------------------
// Block store

// Allocates a block of size bytes in pieces of blockSize bytes (0 stands for 65535); flags MMS_ZEROINIT starts it
// as zeros, otherwise its contents are undefined. The block lives in memory while enough stays free, else in a
// temporary file (asking for directories when none has room). Returns the new MHANDLE (the caller owns it and
// frees it with QIV_MMS_GMFREE), or a failure result.
MHANDLE QIV_MMS_GMALLOC(DWORD size, WORD blockSize, WORD flags);

// Resizes a block, keeping its first min(old, new) bytes; added bytes are zero. mode MMS_REALLOC_KEEPPIECES keeps
// the piece size, MMS_REALLOC_ONEBLOCK makes one piece of newSize (at most 65535) bytes. A locked block is
// refused (MMS_ERR_LOCKED, silent). Returns the block's handle, which may be a NEW handle when the data moved to
// a temporary file (the old handle is then dead): always keep the returned handle. 0 for a bad handle or newSize
// 0 (which frees the block); a failure result when the block cannot be resized (it then stays as it was).
MHANDLE QIV_MMS_GMREALLOC(MHANDLE h, DWORD newSize, WORD mode);

// Frees a block and its temporary file. Returns 1 when freed, 0 when not: a bad handle, or a locked block, in
// which case one of its locks is released completely (so repeated calls end by freeing it).
WORD QIV_MMS_GMFREE(MHANDLE h);

// Moves the block's position (origin MMS_SEEK_SET, MMS_SEEK_CUR or MMS_SEEK_END, then the signed offset added,
// limited to 0 .. size). Returns the new position, or a failure result for a bad handle.
DWORD QIV_MMS_GMSEEK(MHANDLE h, LONG offset, WORD origin);

// Reads or writes count bytes at the block's position and advances it; the count is cut to the bytes left (a
// block never grows by writing). Returns the bytes transferred, or a failure result (a failed or short file
// transfer is a failure, shown).
DWORD QIV_MMS_GMREAD(MHANDLE h, WORD count, void* buffer);
DWORD QIV_MMS_GMWRITE(MHANDLE h, WORD count, const void* buffer);

// Locks the piece that holds offset and fills *out with the lock id, the address of the offset and the bytes
// from there to the end of the piece. The pointer stays valid until the matching QIV_MMS_GMUNLOCK. Locking the
// same piece again gives the same id and raises its count. An offset at or beyond the size fills {-1, NULL, 0}
// and returns 0 (nothing to unlock). Returns 0, or a failure result.
DWORD QIV_MMS_GMLOCK(MHANDLE h, DWORD offset, GMLOCKINFO* out);

// Releases one lock of a piece; flag MMS_CHANGED marks it changed, and a changed piece of a file block is written
// back at its last unlock. Lock id -1 (0xFFFF) is accepted and does nothing. Returns 1, or 0 for an id that is
// out of range or not locked, or when the write-back failed (shown).
WORD QIV_MMS_GMUNLOCK(WORD lockId, WORD flag);

// *out = the largest free disk space among the temporary directories. Returns 1.
WORD QIV_MMS_GETMAXTEMPFREESPACE(DWORD* out);

// Dialog procedure of the "Set Drives and Directories" dialog; its lParam at WM_INITDIALOG is a record of three
// char* (primary, second, third directory, each 146 bytes).
BOOL TEMPDRIVEDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// ---------------------------------------------------------------------------------------------------------------
// Image records. "image" is the MHANDLE of an image's info block.

// Zeroes bytes 32 to 67 of the caller's header (origin, extra count, reserved and layer fields). Returns header.
IMGHEADEREXT* QIV_MMS_SETDEFAULTEXT(IMGHEADEREXT* header);

// Creates an image from the caller's filled record (resolutions, depth, size, colour counts, flags, file type,
// bytes 32 to 67, colour table); writes the derived fields (wOneLineByte, dwImageSize, wStoreBits, wBlockLines,
// mhBits, the colours-used default, the gray ramp) into the caller's record too. New pixels are zero. Returns
// the new image (the caller owns it: QIV_MMS_FREEIMG), MMS_NOIMAGE (-1) when the size is 0, or a failure result
// (MMS_ERR_PARAMETER for an unsupported depth or a size that cannot be stored); nothing is left allocated on
// failure.
MHANDLE QIV_MMS_ALLOCIMGEXT(IMGINFOEXT* info);

// The older form with a 32-byte header; the caller's record is not updated. Same results.
MHANDLE QIV_MMS_ALLOCIMG(IMGINFO* info);

// Frees the image's pixel block and info block, even while lines are locked (their locks are released).
// Returns 0, or the failure result of reading its header.
DWORD QIV_MMS_FREEIMG(MHANDLE image);

// Adds deltaLines (negative removes lines at the bottom) to the height and resizes the pixel block; added lines
// are zero. Returns image, or a failure result (the image then keeps its size).
MHANDLE QIV_MMS_REALLOCIMG(MHANDLE image, std::int16_t deltaLines);

// Whole-record writes and reads. The writes first apply the colours-used default to the caller's record (the
// info writes also the gray ramp); a header write keeps the image's own mhBits. Results: the byte counts 1092,
// 68, 1056 and 32, or a failure result.
DWORD QIV_MMS_SETIMGINFOEXT(MHANDLE image, IMGINFOEXT* info);
DWORD QIV_MMS_GETIMGINFOEXT(MHANDLE image, IMGINFOEXT* info);
DWORD QIV_MMS_SETIMGHEADEREXT(MHANDLE image, IMGHEADEREXT* header);
DWORD QIV_MMS_GETIMGHEADEREXT(MHANDLE image, IMGHEADEREXT* header);
DWORD QIV_MMS_SETIMGINFO(MHANDLE image, IMGINFO* info);
DWORD QIV_MMS_GETIMGINFO(MHANDLE image, IMGINFO* info);
DWORD QIV_MMS_SETIMGHEADER(MHANDLE image, IMGHEADER* header);
DWORD QIV_MMS_GETIMGHEADER(MHANDLE image, IMGHEADER* header);

// Write or read count colour entries from entry first (first below 256; count cut to 256 - first). Returns the
// bytes transferred (4 an entry), or a failure result.
DWORD QIV_MMS_SETCOLTAB(MHANDLE image, WORD first, WORD count, const RGBQUAD* table);
DWORD QIV_MMS_GETCOLTAB(MHANDLE image, WORD first, WORD count, RGBQUAD* table);

// ptOrigin of the header. Return 1, or a failure result.
DWORD QIV_MMS_GETIMGOFFSET(MHANDLE image, POINT* pt);
DWORD QIV_MMS_SETIMGOFFSET(MHANDLE image, const POINT* pt);
// *rc = {x, y, x + wWidth, y + wHeight} of the origin. Returns 0, or a failure result.
DWORD QIV_MMS_GETIMGRECT(MHANDLE image, RECT* rc);
// wExtraBytes in the low word, or a failure result.
DWORD QIV_MMS_GETMHEXTRANUM(MHANDLE image);
// Fills a 40-byte DIB header for the stored form of the image. Returns 40, or a failure result.
DWORD QIV_MMS_GETBMPHEADER(MHANDLE image, BITMAPINFOHEADER* bi);
// Resizes the extra area to n bytes (at most MMS_MAX_EXTRABYTES), all zero (earlier extra bytes are lost).
// Returns the image's handle, possibly NEW: use the returned handle from then on. Or a failure result.
MHANDLE QIV_MMS_EXTENDIMGINFO(MHANDLE image, WORD n);

// Extra bytes, by byte offset into the extra area. The range must lie inside wExtraBytes, else
// MMS_ERR_PARAMETER (silent) and nothing is touched. Return 1, or a failure result; QIV_MMS_GETMHWORD returns 0
// on failure.
DWORD QIV_MMS_SETMHBYTE(MHANDLE image, WORD index, BYTE value);
DWORD QIV_MMS_GETMHBYTE(MHANDLE image, WORD index, BYTE* out);
DWORD QIV_MMS_SETMHBYTES(MHANDLE image, WORD index, WORD count, const void* src);
DWORD QIV_MMS_GETMHBYTES(MHANDLE image, WORD index, WORD count, void* dst);
DWORD QIV_MMS_SETMHWORD(MHANDLE image, WORD index, WORD value);
DWORD QIV_MMS_GETMHWORD(MHANDLE image, WORD index, WORD* out);
DWORD QIV_MMS_SETMHLONG(MHANDLE image, WORD index, DWORD value);
DWORD QIV_MMS_GETMHLONG(MHANDLE image, WORD index, DWORD* out);

// ---------------------------------------------------------------------------------------------------------------
// Line locks. out must have room for LockLinesInfoSize(|count|). A negative count asks for the |count| lines
// before first. The range is clipped to the image; callers use out->wLines, not the count asked for. A result of
// 0 with wSetId -1 locked nothing and needs no unlock; every other success is paired with one
// QIV_MMS_UNLOCKLINES. Returns 0, or a failure result (wSetId -1, nothing held).

DWORD QIV_MMS_LOCKLINES(MHANDLE image, std::int16_t first, std::int16_t count, LOCKLINESINFO* out);
// Locks only the lines of the range that lie in the piece holding the first line.
DWORD QIV_MMS_LOCKLINEBLOCK(MHANDLE image, std::int16_t first, std::int16_t count, LOCKLINESINFO* out);
// As QIV_MMS_LOCKLINES with first = a + b and count = a + b + c.
DWORD QIV_MMS_LOCKLINESBF(MHANDLE image, WORD a, WORD b, WORD c, LOCKLINESINFO* out);
// As QIV_MMS_LOCKLINEBLOCK with first = a + b and count = c - b.
DWORD QIV_MMS_LOCKLINESBFBK(MHANDLE image, WORD a, WORD b, WORD c, LOCKLINESINFO* out);
// Unlocks a set (MMS_CHANGED writes changed pieces of file images back). Returns 0, or a failure result:
// MMS_ERR_LOCKHANDLE (silent) for a bad or free set, or the failure of a write-back (shown).
DWORD QIV_MMS_UNLOCKLINES(WORD setId, WORD flag);
// wBlockLines of the image, or -1.
std::int16_t QIV_MMS_NUMLOCKLINES(MHANDLE image);

// ---------------------------------------------------------------------------------------------------------------
// Rectangle transfer. rc is in image pixels, right and bottom exclusive, read as unsigned 16-bit values and
// clipped to the image. Buffer rows are top row first, pitch bytes apart (0: the row length in the format
// rounded up to 4 bytes); bit-packed rows start at bit 7. Returns the bytes of the buffer used (rows x pitch;
// for writes rows x the rounded row length), 0 when the clipped rectangle is empty, or a failure result
// (MMS_ERR_PARAMETER for an unknown format).

DWORD QIV_MMS_READRECT(MHANDLE image, const RECT* rc, void* buffer, WORD format);
DWORD QIV_MMS_READRECT1(MHANDLE image, const RECT* rc, void* buffer, WORD format, WORD pitch);
DWORD QIV_MMS_WRITERECT(MHANDLE image, const RECT* rc, const void* buffer, WORD format, WORD unused1, WORD unused2);
DWORD QIV_MMS_WRITERECT1(MHANDLE image, const RECT* rc, const void* buffer, WORD format, WORD unused1, WORD unused2,
                         WORD pitch);

// ---------------------------------------------------------------------------------------------------------------
// DIB conversion

// A new image from a packed DIB of 1, 4, 8 or 24 bits (40- or 12-byte header); the DIB stays the caller's.
// Returns the image (the caller owns it), or a failure result: MMS_ERR_PARAMETER (silent) for a 0 handle or a
// DIB that does not fit its block or cannot be stored.
MHANDLE QIV_MMS_DIBTOMHANDLE(HGLOBAL dib);
// A new packed DIB of the image (moveable, unlocked; the caller owns and frees it), or 0.
HGLOBAL QIV_MMS_MHANDLETODIB(MHANDLE image);

// ---------------------------------------------------------------------------------------------------------------
// Duplication, fill and palettes

// A new image holding the part of image inside rc (NULL: all of it). The caller owns it. MMS_NOIMAGE when the
// header cannot be read or the part is empty, or a failure result.
MHANDLE QIV_MMS_DUPIMG(MHANDLE image, const RECT* rc);
// Fills the part inside rc (NULL: all) with a colour: 1 bit any nonzero value sets, 8 bits the low byte, 24 bits
// the COLORREF's red, green, blue. Returns 1 (also when rc lies outside), 0 on failure.
WORD QIV_MMS_FILLIMG(MHANDLE image, const RECT* rc, DWORD colour);
// image1's wStoreBits (ORed with 0x80 when it is gray); 0 when exactly one of them is gray (message shown); or a
// failure result.
DWORD QIV_MMS_ISSAMECOL(MHANDLE image1, MHANDLE image2);
// A 256-byte global block (the caller frees it): entry i = index of image1's colour nearest to image2's colour
// i. 0 when either image has more than 8 bits per pixel or on failure.
HGLOBAL QIV_MMS_FINDMATCHTAB(MHANDLE image1, MHANDLE image2);
// A palette of the image's colours (the caller deletes it), 0 above 8 bits per pixel or on failure.
HPALETTE QIV_MMS_CREATEPALETTE(MHANDLE image);
// A global block holding a LOGPALETTE of the image's colours (the caller frees it), 0 above 8 bits or on failure.
HGLOBAL QIV_MMS_GETLOGPALETTE(MHANDLE image);

// ---------------------------------------------------------------------------------------------------------------
// Image-information dialog, allocation tracker, version

// Shows the "Image Information" dialog. name: the text shown, or a value below 0x10000 taken as a window handle
// whose title is shown, or NULL for "Untitled". modified 0 "No", 1 "Yes", other values hide the line.
// Returns the dialog result (1), or -1 when it could not be shown.
int QIV_MMS_DLGIMGINFO(HWND owner, MHANDLE image, LPCSTR name, WORD modified);
BOOL IMAGEINFODLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The allocation tracker of QIV_MISC_ALLOCSERVER extended by image (MMS_TRACK_IMAGE) and block
// (MMS_TRACK_BLOCK) entries. Returns the operation's result as described there.
DWORD QIV_MMS_ALLOCSERVER(HGLOBAL tracker, WORD op, LPVOID arg);

// The library's version: major in the high word, minor in the low word (1.60).
DWORD QIV_MMS_GETVERSION();

} // extern "C"
