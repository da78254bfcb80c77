// Printing: printer settings (DEVMODE) and the drivers' settings entries, print jobs and their abort procedure,
// printer escapes, and the old driver environment.
#pragma once

#include "win/types.h"

inline constexpr int CCHDEVICENAME = 32;

// Printer settings, followed by dmDriverExtra bytes of the driver's own.
struct DEVMODE {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion; // 0x30A
    WORD dmDriverVersion;
    WORD dmSize; // sizeof(DEVMODE)
    WORD dmDriverExtra;
    DWORD dmFields; // DM_* field bits
    std::int16_t dmOrientation;
    std::int16_t dmPaperSize;
    std::int16_t dmPaperLength;
    std::int16_t dmPaperWidth;
    std::int16_t dmScale;
    std::int16_t dmCopies;
    std::int16_t dmDefaultSource;
    std::int16_t dmPrintQuality;
    std::int16_t dmColor;
    std::int16_t dmDuplex;
    std::int16_t dmYResolution;
    std::int16_t dmTTOption;
};
static_assert(sizeof(DEVMODE) == 68);

struct DOCINFO {
    int cbSize;         // sizeof(DOCINFO)
    LPCSTR lpszDocName; // the job's name, shown by the spooler
    LPCSTR lpszOutput;  // a file or port to print to, or null for the context's own port
};

using LPDEVMODE = DEVMODE*;

using ABORTPROC = BOOL (*)(HDC hdc, int error); // FALSE stops the print job

// A printer driver's settings entry, found with GetProcAddress (ExtDeviceMode).
using LPFNDEVMODE = int (*)(HWND owner, HMODULE driver, DEVMODE* out, LPCSTR device, LPCSTR port, DEVMODE* in,
                            LPCSTR profile, WORD mode);
// The old settings entry of a printer driver (DeviceMode).
using LPFNDEVMODEOLD = void (*)(HWND owner, HMODULE driver, LPCSTR device, LPCSTR port);

// Printer escapes (Escape) and their results.
inline constexpr int NEWFRAME = 1;
inline constexpr int ABORTDOC = 2;
inline constexpr int NEXTBAND = 3;
inline constexpr int SETCOLORTABLE = 4;
inline constexpr int GETCOLORTABLE = 5;
inline constexpr int FLUSHOUTPUT = 6;
inline constexpr int DRAFTMODE = 7;
inline constexpr int QUERYESCSUPPORT = 8;
inline constexpr int SETABORTPROC = 9;
inline constexpr int STARTDOC = 10;
inline constexpr int ENDDOC = 11;
inline constexpr int GETPHYSPAGESIZE = 12;
inline constexpr int GETPRINTINGOFFSET = 13;
inline constexpr int GETSCALINGFACTOR = 14;
inline constexpr int MFCOMMENT = 15;
inline constexpr int GETPENWIDTH = 16;
inline constexpr int SETCOPYCOUNT = 17;
inline constexpr int SELECTPAPERSOURCE = 18;
inline constexpr int DEVICEDATA = 19;
inline constexpr int PASSTHROUGH = 19;
inline constexpr int GETTECHNOLGY = 20;
inline constexpr int GETTECHNOLOGY = 20;
inline constexpr int SETENDCAP = 21;
inline constexpr int SETLINEJOIN = 22;
inline constexpr int SETMITERLIMIT = 23;
inline constexpr int BANDINFO = 24;
inline constexpr int DRAWPATTERNRECT = 25;
inline constexpr int GETVECTORPENSIZE = 26;
inline constexpr int GETVECTORBRUSHSIZE = 27;
inline constexpr int ENABLEDUPLEX = 28;
inline constexpr int GETSETPAPERBINS = 29;
inline constexpr int GETSETPRINTORIENT = 30;
inline constexpr int ENUMPAPERBINS = 31;
inline constexpr int SETDIBSCALING = 32;
inline constexpr int EPSPRINTING = 33;
inline constexpr int ENUMPAPERMETRICS = 34;
inline constexpr int GETSETPAPERMETRICS = 35;
inline constexpr int POSTSCRIPT_DATA = 37;
inline constexpr int POSTSCRIPT_IGNORE = 38;
inline constexpr int GETEXTENDEDTEXTMETRICS = 256;
inline constexpr int GETEXTENTTABLE = 257;
inline constexpr int GETPAIRKERNTABLE = 258;
inline constexpr int GETTRACKKERNTABLE = 259;
inline constexpr int EXTTEXTOUT = 512;
inline constexpr int ENABLERELATIVEWIDTHS = 768;
inline constexpr int ENABLEPAIRKERNING = 769;
inline constexpr int SETKERNTRACK = 770;
inline constexpr int SETALLJUSTVALUES = 771;
inline constexpr int SETCHARSET = 772;
inline constexpr int STRETCHBLT = 2048;
inline constexpr int BEGIN_PATH = 4096;
inline constexpr int CLIP_TO_PATH = 4097;
inline constexpr int END_PATH = 4098;
inline constexpr int EXT_DEVICE_CAPS = 4099;
inline constexpr int RESTORE_CTM = 4100;
inline constexpr int SAVE_CTM = 4101;
inline constexpr int SET_ARC_DIRECTION = 4102;
inline constexpr int SET_BACKGROUND_COLOR = 4103;
inline constexpr int SET_POLY_MODE = 4104;
inline constexpr int SET_SCREEN_ANGLE = 4105;
inline constexpr int SET_SPREAD = 4106;
inline constexpr int TRANSFORM_CTM = 4107;
inline constexpr int SET_CLIP_BOX = 4108;
inline constexpr int SET_BOUNDS = 4109;
inline constexpr int SP_NOTREPORTED = 0x4000;
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr int SP_OUTOFMEMORY = -5;

// DEVMODE fields, orientations, paper, sources, qualities, colour, duplex; ExtDeviceMode's modes.
inline constexpr WORD DM_SPECVERSION = 0x030A;
inline constexpr DWORD DM_ORIENTATION = 0x0000001;
inline constexpr DWORD DM_PAPERSIZE = 0x0000002;
inline constexpr DWORD DM_PAPERLENGTH = 0x0000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x0000008;
inline constexpr DWORD DM_SCALE = 0x0000010;
inline constexpr DWORD DM_COPIES = 0x0000100;
inline constexpr DWORD DM_DEFAULTSOURCE = 0x0000200;
inline constexpr DWORD DM_PRINTQUALITY = 0x0000400;
inline constexpr DWORD DM_COLOR = 0x0000800;
inline constexpr DWORD DM_DUPLEX = 0x0001000;
inline constexpr DWORD DM_YRESOLUTION = 0x0002000;
inline constexpr DWORD DM_TTOPTION = 0x0004000;
inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;
inline constexpr int DMPAPER_LETTER = 1;
inline constexpr int DMPAPER_LEGAL = 5;
inline constexpr int DMPAPER_A4 = 9;
inline constexpr int DMPAPER_A3 = 8;
inline constexpr int DMPAPER_A5 = 11;
inline constexpr int DMPAPER_USER = 256;
inline constexpr int DMBIN_UPPER = 1;
inline constexpr int DMBIN_LOWER = 2;
inline constexpr int DMBIN_MANUAL = 4;
inline constexpr int DMBIN_AUTO = 7;
inline constexpr int DMRES_DRAFT = -1;
inline constexpr int DMRES_LOW = -2;
inline constexpr int DMRES_MEDIUM = -3;
inline constexpr int DMRES_HIGH = -4;
inline constexpr int DMCOLOR_MONOCHROME = 1;
inline constexpr int DMCOLOR_COLOR = 2;
inline constexpr int DMDUP_SIMPLEX = 1;
inline constexpr int DMDUP_VERTICAL = 2;
inline constexpr int DMDUP_HORIZONTAL = 3;
inline constexpr WORD DM_UPDATE = 1;
inline constexpr WORD DM_COPY = 2;
inline constexpr WORD DM_PROMPT = 4;
inline constexpr WORD DM_MODIFY = 8;
inline constexpr WORD DM_IN_BUFFER = DM_MODIFY;
inline constexpr WORD DM_IN_PROMPT = DM_PROMPT;
inline constexpr WORD DM_OUT_BUFFER = DM_COPY;
inline constexpr WORD DM_OUT_DEFAULT = DM_UPDATE;

extern "C" {

// Printing. StartDoc returns a positive job id or SP_ERROR; the others return a positive value or an SP_* error.
// During the job, the abort procedure (SetAbortProc) is called regularly; returning FALSE cancels the job.
int StartDoc(HDC hdc, const DOCINFO* doc);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
// A device escape: returns > 0 on success, 0 when the escape is not offered, < 0 on error.
int Escape(HDC hdc, int escape, int inputSize, const void* input, void* output);
// A printer's old-style driver environment, kept per port: size of what GetEnvironment copies (with null buffer,
// the size needed); SetEnvironment replaces it (size 0 deletes it) and returns the size stored, -1 on failure.
int GetEnvironment(LPCSTR port, void* environment, UINT size);
int SetEnvironment(LPCSTR port, const void* environment, UINT size);

} // extern "C"
