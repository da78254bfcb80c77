// QIVPRT, the printing library: the print parameter record and its calibration block, printer set-up, the
// banded print engine and its dialogs.
#pragma once

#include "qivmms.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// Where a print goes and how: one movable global block, the fixed fields and then a tail (the device name, an
// old-style driver environment or the driver's DEVMODE, each of which begins with the device name).
struct PRTPARAM {
    char szPort[25];    // output port as WIN.INI names it, with its colon
    char szDriver[50];  // driver module name (with ".DRV" when the Printer Setup dialog built the record)
    WORD wEnvKind;      // PRT_ENV_*
    std::int16_t cbEnv; // size of an old-style environment in the tail; 0 otherwise
    RECT16 rcDest;      // printed rectangle in printer device units
    RECT16 rcSource;    // printed part of the image, in image pixels
    WORD bCenter;       // 1: centre on the printable area
    WORD wSizeMode;     // PRT_SIZE_*
    WORD wHalftone;     // PRT_HT_*
    WORD wThreshold;    // line art threshold in percent
    WORD wReserved;     // always 0
    WORD hCalibration;  // handle of the record's PRTCALIB block, owned by the record
    float fGamma;       // print gamma
    char szDevice[68];  // tail; longer for a DEVMODE or an environment
};
static_assert(sizeof(PRTPARAM) == 179);
static_assert(offsetof(PRTPARAM, wEnvKind) == 75 && offsetof(PRTPARAM, rcDest) == 79);
static_assert(offsetof(PRTPARAM, fGamma) == 107 && offsetof(PRTPARAM, szDevice) == 111);

// Transfer curves for printing: entry i of a curve is the output 0..255 for input i.
struct PRTCALIB {
    WORD wChannel;       // CALIB_*
    WORD curves[4][256]; // ALL, RED, GREEN, BLUE
};
static_assert(sizeof(PRTCALIB) == 2050);

#pragma pack(pop)

inline constexpr std::size_t PRTPARAM_FIXED = offsetof(PRTPARAM, szDevice);
inline constexpr int PRT_DEVICE_CHARS = 68;

inline constexpr WORD PRT_ENV_NONE = 0;
inline constexpr WORD PRT_ENV_OLD = 1;
inline constexpr WORD PRT_ENV_DEVMODE = 2;

// Size modes and halftones are the ids of their radio buttons.
inline constexpr WORD PRT_SIZE_ACTUAL = 79;
inline constexpr WORD PRT_SIZE_FIT = 80;
inline constexpr WORD PRT_SIZE_PIXELDOT = 81;
inline constexpr WORD PRT_SIZE_OTHER = 82;

inline constexpr WORD PRT_HT_DEFAULT = 70;
inline constexpr WORD PRT_HT_LINEART = 71;
inline constexpr WORD PRT_HT_ORDERED = 72;
inline constexpr WORD PRT_HT_DOTDIFF1 = 73;
inline constexpr WORD PRT_HT_DOTDIFF2 = 74;
inline constexpr WORD PRT_HT_ERRBOUND = 75;
inline constexpr WORD PRT_HT_ERRDIFF = 76;

inline constexpr WORD CALIB_ALL = 0;
inline constexpr WORD CALIB_RGB = 1; // 1, 2 or 3: each colour curve applies to its channel
inline constexpr WORD CALIB_NONE = 4;

// Private messages of the Printer Setup dialogs.
inline constexpr UINT PSM_FILLLIST = 0x5F4;
inline constexpr UINT PSM_SELECTPRINTER = 0x5F5;

extern "C" {
// Prints the image of a document window (its window text the title) after the Print Control dialog.
void QIV_PRT_PRINT(HINSTANCE program, HWND hwndDoc, HWND hwndStatus, HGLOBAL hPrt);
// Runs the Printer Setup dialog on *lphPrt (0: none) and replaces it on OK. 1 when a record exists afterwards.
BOOL QIV_PRT_SETUPPRT(HWND owner, HGLOBAL* lphPrt);
// A new record for the WIN.INI default printer, owned by the caller; 0 when there is none.
HGLOBAL QIV_PRT_SETUPDEFPRT();
// As QIV_PRT_PRINT for a given image and title; the image stays the caller's.
void QIV_PRT_PRINTIMG(HINSTANCE program, HWND owner, HWND hwndStatus, HGLOBAL hPrt, MHANDLE image, LPCSTR title);
// Frees the record and its calibration block; *lphPrt keeps its value and must not be used again.
void QIV_PRT_FREEPRT(HGLOBAL* lphPrt);
// The Print Parameter dialog on the record; 1 on OK.
BOOL QIV_PRT_GETPRTPARAM(HWND owner, HGLOBAL hPrt);
// Prints without a dialog, placed by the record and the printer's metrics.
void QIV_PRT_PRINTMH(HINSTANCE program, HWND owner, HWND hwndStatus, HGLOBAL hPrt, MHANDLE image, LPCSTR title);
// MAKELONG(minor, major) of the library.
DWORD QIV_PRT_GETVERSION();

BOOL PRINTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HFPATTERNDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PRINTERSETUPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PRTPARAMDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PRINTABORTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL COLORMAPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GAMMAPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ABORTPROC1(HDC hdc, int code);

// Row and colour-table steps of the engine: a destination row from a source row, and the printer's colours.
void ZOOM_PALETTE(BYTE* lpDst, const BYTE* lpSrc);
void ZOOM_3PLAN(BYTE* lpDst, const BYTE* lpSrc);
void NO_ZOOM(BYTE* lpDst, const BYTE* lpSrc);
void CREATE_DIB_RGBQUAD_2(RGBQUAD* lpTable, BOOL bGray);
void CREATE_DIB_RGBQUAD_16(RGBQUAD* lpTable, BOOL bGray);
void CREATE_DIB_RGBQUAD_256(RGBQUAD* lpTable, BOOL bGray);
}
