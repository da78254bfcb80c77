// The state of the Color Selection dialog while it runs, and the colours it shows: shared by the dialog's input
// (color_select.cpp) and its drawing (color_select_paint.cpp). One dialog runs at a time.
#pragma once

#include "color_ids.h"
#include "color_models.h"

#include "qivdlg.h"

#include <windows.h>

#include <array>

namespace dlg {

inline constexpr int kForeground = COLSEL_FOREGROUND, kBackground = COLSEL_BACKGROUND;

inline constexpr int kMarkerSide = 9; // the field's ring marker is 9 x 9 pixels

struct Marker {
    bool shown = false;
    int x = 0, y = 0;
    std::array<COLORREF, std::size_t{kMarkerSide} * kMarkerSide> saved{};
};

struct ColorState {
    int count = 1;
    std::array<RGBQUAD, 256> palette{}, callerPalette{};
    bool trueColour = false;
    Triple fg{}, bg{}, fgStart{}, bgStart{};
    int fgEntry = kForeground, bgEntry = kBackground;
    int edited = 0;
    int model = 0;
    Triple comp{};
    int selected = 0;
    Triple newColour{}, oldColour{};
    bool optionOpen = false;
    bool dragging = false;
    bool fromArrows = false; // the edits are being written by the scroll arrows
    int pendingComponent = -1;
    Marker marker;
    int trackY = -1; // the track marker's position while drawn
};
extern ColorState g_cs;

inline Triple FromQuad(const RGBQUAD& q)
{
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}
inline COLORREF Ref(const Triple& c)
{
    return RGB(c[0], c[1], c[2]);
}

// The working colour of an entry (kForeground, kBackground or a palette index).
Triple ColourOf(int entry);
// The largest value of component c in the current model.
int Maximum(int c);
// A colour in the current model's components, and back.
Triple ComponentsOf(const Triple& rgb);
Triple RgbOf(const Triple& comp);

// The axes of the field: the horizontal and the vertical component for each selected component.
struct Axes {
    int x, y;
};
// The horizontal and the vertical component of the field for each selected component.
Axes AxesOf(int selected);

// A control's rectangle without its one-pixel frame.
RECT Inner(HWND dialog, WORD id);

// Drawing (color_select_paint.cpp).
void PaintField(HWND dialog, HDC dc);
// Takes the field's marker away, putting back the pixels it covered, and draws it where the components are.
void RemoveMarker(HWND dialog, HDC dc);
void DrawMarker(HWND dialog, HDC dc);
void PaintStrip(HWND dialog, HDC dc);
// Where the track marker points for the selected component's value.
int TrackY(HWND dialog);
// Draws the track marker where it now belongs, taking it away where it was.
void MoveTrackMarker(HWND dialog, HDC dc);
// The cell of a palette entry in the option panel's grid.
RECT GridCell(HWND dialog, int index);
// The foreground, background and palette patches (once "O&ption>>" has opened them).
void PaintOptionPanel(HWND dialog, HDC dc);
// The new and the old colour.
void PaintNewOld(HWND dialog, HDC dc);

} // namespace dlg
