// What the tool option dialogs share: number fields (an edit with its spin), radio pairs held as flags, and the
// samples they paint (the line of the chosen width, the two polygon fill modes).
#pragma once

#include <windows.h>

namespace dlg {

// An edit with a spin beside it. The spin holds value + spinOffset; value is the dialog's working value.
struct NumberField {
    WORD edit;
    WORD spin;
    int low;
    int high;
    int* value;
    int spinOffset = 0;
    // Text that is not a whole number shows the "positive integer" message (else the value is put back quietly).
    bool complain = true;
};

// Sets the spin's range and position; its notification fills the edit.
void InitField(HWND dialog, const NumberField& field);
// Handles a spin or edit notification of the field; true when id belongs to it.
bool FieldCommand(HWND dialog, const NumberField& field, WORD id, WORD code);
void EnableField(HWND dialog, const NumberField& field, bool enable);

// OK (after onOk) ends the dialog with 1 and Cancel with 0; false for any other command.
template <typename OnOk>
bool OkCancel(HWND dialog, WPARAM id, OnOk onOk)
{
    if (id == IDOK) {
        onOk();
        EndDialog(dialog, 1);
        return true;
    }
    if (id == IDCANCEL) {
        EndDialog(dialog, 0);
        return true;
    }
    return false;
}

// Ends a range text ("Pixel(s) [0..") with the maximum and "]".
void AppendMaximum(HWND dialog, WORD id, int maximum);

// Checks the second radio of a pair when flag is set, else the first.
void SetPair(HWND dialog, WORD first, WORD second, bool flag);

// A child's rectangle in the dialog's client coordinates.
RECT ChildRect(HWND dialog, WORD id);
// The line sample beside the range text: a framed white box; with lineWidth > 0 a black line of that width.
RECT LineSampleBox(HWND dialog, WORD rangeText);
void PaintLineSample(HDC dc, const RECT& box, int lineWidth);
// The star polygon filled in a fill mode (ALTERNATE or WINDING) in the 40-pixel box right of a radio button,
// as tall as the group box.
void PaintFillSample(HWND dialog, HDC dc, WORD radio, WORD group, int fillMode);

// Moves a child by dy and shortens or lengthens windows; used to drop rows that a shape does not use.
void MoveChild(HWND dialog, WORD id, int dy);
void GrowChild(HWND dialog, WORD id, int dy);
void GrowWindow(HWND window, int dy);

} // namespace dlg
