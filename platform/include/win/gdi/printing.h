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

using ABORTPROC = BOOL (*)(HDC hdc, int error); // FALSE stops the print job

// A printer driver's settings entry, found with GetProcAddress (ExtDeviceMode).
using LPFNDEVMODE = int (*)(HWND owner, HMODULE driver, DEVMODE* out, LPCSTR device, LPCSTR port, DEVMODE* in,
                            LPCSTR profile, WORD mode);
// The old settings entry of a printer driver (DeviceMode).
using LPFNDEVMODEOLD = void (*)(HWND owner, HMODULE driver, LPCSTR device, LPCSTR port);

// Printer escapes (Escape) and their results.
inline constexpr int NEWFRAME = 1;
inline constexpr int ABORTDOC = 2;
inline constexpr int QUERYESCSUPPORT = 8;
inline constexpr int SETABORTPROC = 9;
inline constexpr int STARTDOC = 10;
inline constexpr int ENDDOC = 11;
inline constexpr int GETPHYSPAGESIZE = 12;
inline constexpr int GETPRINTINGOFFSET = 13;
inline constexpr int GETSCALINGFACTOR = 14;
inline constexpr int SETCOPYCOUNT = 17;
inline constexpr int GETTECHNOLOGY = 20;
inline constexpr int SET_BOUNDS = 4109;
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_OUTOFDISK = -4;

// DEVMODE fields, orientations, paper, sources, qualities, colour, duplex; ExtDeviceMode's modes.
inline constexpr WORD DM_SPECVERSION = 0x030A;
inline constexpr DWORD DM_ORIENTATION = 0x0000001;
inline constexpr DWORD DM_PAPERSIZE = 0x0000002;
inline constexpr DWORD DM_COPIES = 0x0000100;
inline constexpr DWORD DM_PRINTQUALITY = 0x0000400;
inline constexpr DWORD DM_COLOR = 0x0000800;
inline constexpr DWORD DM_YRESOLUTION = 0x0002000;
inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;
inline constexpr int DMPAPER_LETTER = 1;
inline constexpr int DMPAPER_A4 = 9;
inline constexpr int DMCOLOR_MONOCHROME = 1;
inline constexpr int DMCOLOR_COLOR = 2;
inline constexpr WORD DM_UPDATE = 1;
inline constexpr WORD DM_COPY = 2;
inline constexpr WORD DM_PROMPT = 4;
inline constexpr WORD DM_MODIFY = 8;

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
