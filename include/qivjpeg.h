// The JPEG codec QIVJPEG: writes JPEG interchange files from an image, a file of another format, a packed DIB
// or rows streamed by window messages, with sequential DCT, progressive DCT by spectral selection or lossless
// DPCM, and reads such files back into an image, a packed DIB, a file of another format or streamed rows.
//
// Every entry but QIV_JPEG_ISFILESUPPORTED returns a 16-bit value whose low byte is a result code below; callers
// test the low byte only. The library serves one request at a time: a window procedure that answers its strip
// messages, or any code running inside its dialogs and viewer, must not start another JPEG request.
#pragma once

#include <win/types.h>

#include <cstdint>

// ---- Parameter values ----------------------------------------------------------------------------------------

// bMode of every parameter block.
inline constexpr BYTE JPEGMODE_DIALOG = 0; // the library shows its dialogs
inline constexpr BYTE JPEGMODE_SILENT = 1; // everything comes from the block

// bMethod of JPEGENCPARAM, bMethod of JPEGFILEINFO.
inline constexpr BYTE JPEGMETHOD_SEQUENTIAL = 1;
inline constexpr BYTE JPEGMETHOD_PROGRESSIVE = 2;
inline constexpr BYTE JPEGMETHOD_LOSSLESS = 3;

// bSource of JPEGENCPARAM.
inline constexpr BYTE JPEGSRC_FILE = 0;   // dwSource: pointer to the path of a file that QFORMAT loads
inline constexpr BYTE JPEGSRC_DIB = 1;    // dwSource: a packed DIB's global handle in the low word; freed by the call
inline constexpr BYTE JPEGSRC_IMAGE = 2;  // dwSource: the image MHANDLE; stays the caller's
inline constexpr BYTE JPEGSRC_STRIPS = 3; // dwSource: pointer to the caller's JPEGSTRIPINFO

// bTarget of JPEGDECPARAM.
inline constexpr BYTE JPEGTGT_FILE = 0;   // dwResult in: pointer to the path of the file to write with QFORMAT
inline constexpr BYTE JPEGTGT_DIB = 1;    // dwResult out: the packed DIB's global handle (low word); the caller's
inline constexpr BYTE JPEGTGT_IMAGE = 2;  // dwResult out: the image MHANDLE; the caller frees it with QIV_MMS_FREEIMG
inline constexpr BYTE JPEGTGT_STRIPS = 3; // dwResult in: pointer to the caller's JPEGSTRIPINFO, which the library fills

// bQTable of JPEGENCPARAM.
inline constexpr BYTE JPEGQT_STANDARD = 0; // the standard luminance and chrominance tables
inline constexpr BYTE JPEGQT_LEVEL = 1;    // the library's table for bLevel (1 finest .. 100 coarsest)
inline constexpr BYTE JPEGQT_USER = 2;     // the caller's 128-byte table hQTable

// The size of a name buffer that a dialog-mode request fills, its terminating zero included.
inline constexpr int JPEGNAME_BYTES = 128;

// ---- Result codes (low byte of every result) ------------------------------------------------------------------

inline constexpr BYTE JPEG_OK = 98;
inline constexpr BYTE JPEG_CANCELLED = 99;       // the user cancelled a dialog or pressed Escape while coding
inline constexpr BYTE JPEGERR_MODE = 100;        // bMode above 1
inline constexpr BYTE JPEGERR_METHOD = 101;      // bMethod not 1..3
inline constexpr BYTE JPEGERR_SOURCE = 102;      // bSource or bTarget above 3
inline constexpr BYTE JPEGERR_NOSOURCE = 103;    // dwSource is 0
inline constexpr BYTE JPEGERR_NOOWNER = 104;     // the owner window is 0
inline constexpr BYTE JPEGERR_QTABLE = 105;      // bQTable above 2, bLevel outside 1..100, or a 0 in a user table
inline constexpr BYTE JPEGERR_NOUSERTABLE = 106; // bQTable is 2 and hQTable is 0
inline constexpr BYTE JPEGERR_OPTION = 107;      // progressive request with bOption above 1
inline constexpr BYTE JPEGERR_NOBANDTABLE = 108; // progressive request without a valid band table
inline constexpr BYTE JPEGERR_SAMPLING = 109;    // bSampling is not one of the sixteen codes 0x00..0x33
inline constexpr BYTE JPEGERR_RESERVED = 110;    // bReserved not 0
inline constexpr BYTE JPEGERR_LOCKQTABLE = 111;  // the caller's quantisation table could not be locked
inline constexpr BYTE JPEGERR_LOCKBANDS = 112;   // the caller's band table could not be locked
inline constexpr BYTE JPEGERR_SETUP = 113;       // the encoder could not be set up after the option dialog
inline constexpr BYTE JPEGERR_ENCODE = 114;      // the encoder failed (its message was shown)
inline constexpr BYTE JPEGERR_DECODE = 116;      // the decoder failed (its message was shown)
inline constexpr BYTE JPEGERR_NOFILENAME = 118;  // no file name where one is required
inline constexpr BYTE JPEGERR_INFO = 119;        // the file's header could not be read for information
inline constexpr BYTE JPEGERR_LOADSOURCE = 120;  // the source file could not be loaded
inline constexpr BYTE JPEGERR_SAVETARGET = 121;  // the target file could not be saved
inline constexpr BYTE JPEGERR_TARGETTYPE = 122;  // wFileType is not an accepted type
inline constexpr BYTE JPEGERR_LOCKDIB = 123;     // the source DIB could not be locked
inline constexpr BYTE JPEGERR_DIBTOIMAGE = 124;  // the source DIB could not be converted to an image
inline constexpr BYTE JPEGERR_IMAGETODIB = 125;  // the decoded image could not be converted to a DIB
inline constexpr BYTE JPEGERR_DIBDEPTH = 126;    // the source DIB has neither 8 nor 24 bits per pixel
inline constexpr BYTE JPEGERR_STRIPSOURCE = 127; // the strip source failed
inline constexpr BYTE JPEGERR_STRIPTARGET = 130; // the strip target failed
inline constexpr BYTE JPEGERR_TOOWIDE = 131;     // progressive request for an image wider than 4096 pixels
inline constexpr BYTE JPEGERR_NOMEMORY = 132;    // not enough free memory to start

// ---- Strip messages (sent to hwndOwner) -----------------------------------------------------------------------

// wParam 0, lParam a pointer to the strip buffer: the owner fills the next strip (wStripBytes bytes of rows,
// top-down, each wLineBytes long, gray bytes or R, G, B) and returns 98 to go on; anything else stops the encode.
inline constexpr UINT WM_JPEGGETSTRIP = 1326;
// wParam 0, lParam a pointer to the next decoded strip (wStripBytes bytes): the owner takes it and returns 98
// to go on; anything else stops the decode.
inline constexpr UINT WM_JPEGPUTSTRIP = 1327;

// ---- Records ----------------------------------------------------------------------------------------------------

// Argument of QIV_JPEG_ENCODING and QIV_JPEG_GROUPENCODING; owned by the caller for the length of the call.
struct JPEGENCPARAM {
    BYTE bMode;              // JPEGMODE_*
    BYTE bMethod;            // JPEGMETHOD_*
    BYTE bSource;            // JPEGSRC_*
    std::uintptr_t dwSource; // by bSource: path pointer, DIB handle (low word), MHANDLE, JPEGSTRIPINFO pointer
    HWND hwndOwner;          // parent of every dialog; receiver of WM_JPEGGETSTRIP; must not be 0
    HWND hwndStatus;         // receiver of the progress messages; none when 0
    BYTE bQTable;            // JPEGQT_*
    BYTE bLevel;             // compression level 1..100 for JPEGQT_LEVEL
    HGLOBAL hQTable;         // 128 bytes: 64 luminance then 64 chrominance values 1..255, natural row-major order
    BYTE bOption;            // progressive requests: 0 or 1
    HGLOBAL hBandTable;      // 32 bytes: 16 (start, end) bands of zigzag indexes; progressive requests need it
    BYTE bSampling;          // (H-1) << 4 | (V-1) of the luminance; set to 0 by the library for 8-bit images
    BYTE bReserved;          // must be 0
    LPSTR lpszOutput;        // silent: the file to write (required); dialog: initial name, receives the chosen
                             // name (JPEGNAME_BYTES) on success
};

// Argument of QIV_JPEG_DECODING.
struct JPEGDECPARAM {
    BYTE bMode;              // JPEGMODE_*
    BYTE bTarget;            // JPEGTGT_*
    std::uintptr_t dwResult; // by bTarget, see JPEGTGT_*
    WORD wFileType;          // JPEGTGT_FILE: 0 BMP, 4 TIFF, 5 TARGA, 0x105, 0x204, 0x303, 0x304 or 0x404
    HWND hwndOwner;          // parent of the open dialog; receiver of WM_JPEGPUTSTRIP; must not be 0
    HWND hwndStatus;         // progress window, also handed to the saver of JPEGTGT_FILE
    LPSTR lpszFile;          // the JPEG file (silent: required); dialog: initial name, receives the chosen one
                             // (JPEGNAME_BYTES)
};

// Filled by QIV_JPEG_INFO. Exact layout: callers keep it as it stands.
#pragma pack(push, 1)
struct JPEGFILEINFO {
    BYTE bColor;      // 1 three components, 0 one
    BYTE bMethod;     // JPEGMETHOD_* of the frame header
    BYTE bArithmetic; // 1 when the frame header names arithmetic coding
    WORD wSampling;   // ((H / Hcb) - 1) << 4 | ((V / Vcb) - 1)
    BYTE abBands[32]; // the band table last used to encode (not read from the file)
    WORD wWidth;      // samples per line
    WORD wHeight;     // lines
    WORD wXDensity;   // densities of the JFIF header, dots per inch
    WORD wYDensity;
    DWORD dwRawBytes;      // width x height, times 3 for three components
    DWORD dwFileBytes;     // length of the file
    float fRatio;          // dwRawBytes / dwFileBytes
    WORD wRestartInterval; // 0 when none
    BYTE bPrecision;       // sample precision of the frame header
};

// The strip description of JPEGSRC_STRIPS and JPEGTGT_STRIPS. Exact layout.
struct JPEGSTRIPINFO {
    WORD wWidth;  // pixels per row (set by the caller when encoding, by the library when decoding)
    WORD wHeight; // rows
    WORD wXDpi;   // resolutions
    WORD wYDpi;
    BYTE bColor;       // 1: 24-bit R, G, B pixels; 0: 8-bit gray
    WORD wLineBytes;   // bytes per row in the buffer, a multiple of 4
    WORD wStripRows;   // rows per strip
    WORD wBufferBytes; // size of the strip buffer
    WORD wStripBytes;  // set by the library before each message: wLineBytes x the rows of this strip
};
#pragma pack(pop)
static_assert(sizeof(JPEGFILEINFO) == 60);
static_assert(sizeof(JPEGSTRIPINFO) == 17);

// Argument of QIV_JPEG_INFO.
struct JPEGINFOPARAM {
    BYTE bMode;               // JPEGMODE_DIALOG: also show the JPEG File Information dialog
    HWND hwndOwner;           // parent of the dialog; must not be 0
    JPEGFILEINFO* lpFileInfo; // filled when not null
    LPSTR lpszFile;           // the JPEG file; required
};

// ---- Exports ------------------------------------------------------------------------------------------------------

extern "C" {

// Library start-up and exit; WEP returns 1.
BOOL LibMain(HINSTANCE hInstance, WORD wHeapSize, LPSTR lpCmdLine);
int WEP(int nExitType);

// Writes a JPEG file from the source that the block names (or, in dialog mode, from the dialogs' choices).
// The target file is replaced only by a complete one. Low byte: JPEG_OK, JPEG_CANCELLED or a JPEGERR_* code.
WORD QIV_JPEG_ENCODING(JPEGENCPARAM* lpParam);

// Reads a JPEG file into the target that the block names; the result is delivered through dwResult.
WORD QIV_JPEG_DECODING(JPEGDECPARAM* lpParam);

// Reads a JPEG file's header into *lpFileInfo and, in dialog mode, shows it.
WORD QIV_JPEG_INFO(JPEGINFOPARAM* lpParam);

// Lets the user pick several image files and writes a sequential JPEG file beside each. Uses hwndOwner and
// hwndStatus of the block; a block whose dwSource is 0 is accepted. JPEG_OK whenever the dialog was shown.
WORD QIV_JPEG_GROUPENCODING(JPEGENCPARAM* lpParam);

// 1 when the file is a JPEG file that the library can read up to a scan, else 0.
WORD QIV_JPEG_ISFILESUPPORTED(LPSTR lpszPath);

// Dialog procedures, exported so that the dialog manager and the common dialogs can call them.
BOOL GROUPFILEINFODLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL QUANTDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SPETRDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABOUTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL INFO2DLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PHOTODLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PHOTOSDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Hook procedures of the library's open and save dialogs.
UINT DECOMPRESSHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
UINT DPCMHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
UINT SEQUENTIALHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
UINT PROGRESSIVEHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
UINT LOADTABLEHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
UINT SAVETABLEHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
UINT GROUPOPENHOOKPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

} // extern "C"
