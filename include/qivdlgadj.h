// The dialog library's geometry, conversion and image-adjustment dialogs: their records and entries. The
// adjustment entries take a document window, process its floating piece, selection or whole image themselves
// and hand the result and its undo to the document; the others only return the user's choices.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

// DLG_SHIFT: the area and its resolutions in, the amounts and the fill out.
struct SHIFTPARAM {
    DWORD dwWidth;      // pixels of what is shifted
    WORD wXResolution;  // dpi
    DWORD dwHeight;     // pixels
    WORD wYResolution;  // dpi
    WORD wRollAllowed;  // nonzero when the area is one rectangle
    std::int32_t lHorz; // out: pixels, positive to the right
    std::int32_t lVert; // out: pixels, positive up
    BYTE bFill;         // out: SHIFTFILL_*
};
static_assert(sizeof(SHIFTPARAM) == 23 && offsetof(SHIFTPARAM, lHorz) == 14 && offsetof(SHIFTPARAM, bFill) == 22);

inline constexpr BYTE SHIFTFILL_FOREGROUND = 0;
inline constexpr BYTE SHIFTFILL_BACKGROUND = 1;
inline constexpr BYTE SHIFTFILL_NEIGHBOUR = 2;
inline constexpr BYTE SHIFTFILL_ROLL = 3;

// DLG_RESAMPLE and DLG_RESIZE, in and out.
struct RESAMPLEPARAM {
    BYTE bBitsPixel;
    DWORD dwWidth;
    WORD wXResolution;
    float fWidthInch;
    DWORD dwHeight;
    WORD wYResolution;
    float fHeightInch;
};
static_assert(sizeof(RESAMPLEPARAM) == 21 && offsetof(RESAMPLEPARAM, dwHeight) == 11);

// DLG_CONVERTBW, filled on OK.
struct CONVERTBWPARAM {
    WORD wResolution; // dpi of the chosen resolution
    BYTE bMode;       // BWMODE_*
    BYTE bThreshold;  // 0..255
    BYTE bHalftone;   // 0 order dither, 1 dot diffusion 1, 2 dot diffusion 2, 3 error bound
    WORD wScale;      // percent 1..1000
};
static_assert(sizeof(CONVERTBWPARAM) == 7);

inline constexpr BYTE BWMODE_LINEART = 0;
inline constexpr BYTE BWMODE_HALFTONE = 1;
inline constexpr BYTE BWMODE_DIFFUSION = 6;

#pragma pack(pop)

// Colour map modes.
inline constexpr WORD COLORMAP_DOCUMENT = 0;
inline constexpr WORD COLORMAP_CALIBRATION = 1;
inline constexpr WORD COLORMAP_PRINTGAMMA = 2;

extern "C" {
// Rotate By Angle: MAKELONG(clockwise angle 0..360, dialog result), the angle from the settings after the
// dialog whether it ended with OK or Cancel.
DWORD DLG_ROTATE(HWND owner);
// Shift, Resample and Resize: the dialog result (1 OK).
int DLG_SHIFT(HWND owner, SHIFTPARAM* lpShift);
int DLG_RESAMPLE(HWND owner, RESAMPLEPARAM* lpParam);
int DLG_RESIZE(HWND owner, RESAMPLEPARAM* lpParam);
BOOL ROTATEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SHIFTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RESAMPLEDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// Convert To Black & White: 1 and the record on OK. Convert To Gray: 0 Cancel, 1 line art (or any image not
// of 1 bit, without a dialog), n = 2..16 an n x n halftone.
BOOL DLG_CONVERTBW(HWND hwndDoc, CONVERTBWPARAM* lpParam, HWND hwndStatus);
WORD DLG_CONVERTGRAY(HWND hwndDoc, HWND hwndStatus);
BOOL BWDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GRAYDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

// The image adjustments of a document window; hwndStatus takes the progress.
// User Defined Filter: 1 on OK, when *lplpValues points to the library's nine coefficients and divisor.
int DLG_FILTER(HWND hwndDoc, std::int16_t** lplpValues, HWND hwndStatus);
void DLG_COLORMAP(HWND hwndDoc, WORD mode, void* lpResult, HWND hwndStatus);
void DLG_GAMMA(HWND hwndDoc, HWND hwndStatus);
void DLG_BRIGHT(HWND hwndDoc, HWND hwndStatus);
WORD POSTERIZE(HWND hwndDoc, HWND hwndStatus);
WORD DLG_HUE(HWND hwndDoc, HWND hwndStatus);
WORD DLG_EMBOSS(HWND hwndDoc, HWND hwndStatus);
WORD DLG_MOSAIC(HWND hwndDoc, HWND hwndStatus);
BOOL FILTERDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL COLORMAPDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CMGAMMAPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GAMMADLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL BRIGHTDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL POSTERIZEPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL HUEPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL EMBOSSPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
BOOL MOSAICPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
} // extern "C"
