// What the scan dialog's files share: its drawing objects and pictures, and the routines of its parts.
#pragma once

#include "k3500t_ids.h"
#include "source.h"

namespace k3500t {

struct DialogObjects {
    HBRUSH face{}, ruler{}, unit{}, white{};
    HPEN gray{}, red{}, green{}, black{}, shadow{};
    HBITMAP gamma[2]{}, cursorButton[2]{}, zoomButton[2]{}, arrows[6]{}, logo{}, adf[3][2]{};
    HICON rightArrow{}, downArrow{};
    HCURSOR zoomCursor{};
    bool adfDown = false;
    int gammaDown = 0;
};

extern DialogObjects g_obj;

inline constexpr COLORREF kFace = RGB(200, 200, 200);

// Geometry.
void GetAllCoordinates(HWND dlg);
void GetClientCoordinate(HWND dlg, WORD id, RECT& rc);
void ComputeZoomLimits();
// The frame rectangle in thousandths of an inch over the bed.
void FrameToWindow(const RECT& frame, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy);
RECT CurrentFrame(); // the frame, or the whole area when it is empty
void FrameFromScanWindow();
// The frame that the settings gave, or the one of the scan window when they gave none.
void TakeFrameFromSettings();

// Painting.
void Raised(HDC hdc, const RECT& rc); // white top and left, the shadow pen bottom and right
void PaintDialog(HWND dlg);
void DrawXRuler(HDC hdc);
void DrawYRuler(HDC hdc);
void DrawUnitBox(HDC hdc);
void DrawFrameInvert(HDC hdc); // the frame with its handles, drawn inverting
void DrawFunctionButtons(HDC hdc);
void DrawADFButton(HDC hdc, bool down);
void DrawGammaButton(HDC hdc);
void RedrawInfo(HWND dlg);
// The unit box and both rulers are to be painted again. Only the frame function shows them, so leaving it or
// coming back erases them to the dialog's face first (`erase`).
void InvalidateRulers(HWND dlg, bool erase);

// Mouse.
void MouseClickFunction(HWND dlg, UINT message, POINT pt);
void MouseMoveFunction(HWND dlg, POINT pt);
void ADFFunction(HWND dlg);
void EnableADFUI(HWND dlg, bool on);
void SetADFText(HWND dlg);
void UpdateTypeControls(HWND dlg);

// Objects.
void CreateDialogObjects();
void DeleteDialogObjects();

} // namespace k3500t
