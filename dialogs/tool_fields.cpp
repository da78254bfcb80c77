// Number fields, radio pairs and samples of the tool option dialogs.
#include "tool_fields.h"

#include "library.h"

#include "qivmisc.h"

#include <algorithm>
#include <string>

namespace dlg {

void InitField(HWND dialog, const NumberField& field)
{
    // The range is set before the position, so that the position is judged against this field's
    // limits. Both are shifted by the offset: a low of -10 with an offset of 10 starts the spin at
    // 0.
    SendDlgItemMessage(dialog, field.spin, SPM_SETRANGE, 0,
                       MAKELONG(field.low + field.spinOffset, field.high + field.spinOffset));
    SendDlgItemMessage(dialog, field.spin, SPM_SETPOS, static_cast<WPARAM>(*field.value + field.spinOffset), 0);
}

// Keeps edit, spin and *field.value in step, whichever of the two controls changed. A true result
// means only that the id is the field's, not that the value changed.
bool FieldCommand(HWND dialog, const NumberField& field, WORD id, WORD code)
{
    if (id == field.spin) {
        if (code == SPN_CHANGE) {
            const int position = static_cast<short>(SendDlgItemMessage(dialog, field.spin, SPM_GETPOS, 0, 0));
            *field.value = std::clamp(position - field.spinOffset, field.low, field.high);
            // Setting the text raises EN_CHANGE, so this function is entered again for the edit.
            // That ends there, because the value is already within the limits and the text is not
            // written again.
            SetDlgItemInt(dialog, field.edit, static_cast<UINT>(*field.value), TRUE);
        } else if (code == SPN_RELEASE) {
            // Once the spin is let go the whole number is selected, so typing replaces it.
            SendDlgItemMessage(dialog, field.edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        }
        return true;
    }
    if (id != field.edit)
        return false;
    if (code != EN_CHANGE)
        return true;
    const std::string text = ItemText(dialog, field.edit);
    // An empty edit is a normal stage of typing a new number; the last value stays in force.
    if (text.empty())
        return true;
    // A value that cannot be read never reaches *field.value; complain only decides between a
    // message and putting the old number back.
    if (!QIV_MISC_CHECKINT(text.c_str()) || text == "-") {
        if (field.complain)
            DlgMsgBox(MSG_POSITIVEINT);
        else
            SetDlgItemInt(dialog, field.edit, static_cast<UINT>(*field.value), TRUE);
        return true;
    }
    long value = 0;
    ParseInteger(text.c_str(), &value);
    // Limited as a long before it is narrowed to int. With limits 1 to 32, typing 40 stores 32 and
    // rewrites the edit; text already within the limits is left alone, so the caret does not jump.
    const long limited = std::clamp(value, static_cast<long>(field.low), static_cast<long>(field.high));
    *field.value = static_cast<int>(limited);
    if (limited != value)
        SetDlgItemInt(dialog, field.edit, static_cast<UINT>(*field.value), TRUE);
    SendDlgItemMessage(dialog, field.spin, SPM_INITPOS, static_cast<WPARAM>(*field.value + field.spinOffset), 0);
    return true;
}

void EnableField(HWND dialog, const NumberField& field, bool enable)
{
    EnableWindow(GetDlgItem(dialog, field.edit), enable);
    EnableWindow(GetDlgItem(dialog, field.spin), enable);
}

void AppendMaximum(HWND dialog, WORD id, int maximum)
{
    // Adds to whatever text the control holds, so it may be called only once for each control:
    // with 32, "[0.." becomes "[0..32]".
    const std::string text = ItemText(dialog, id) + std::to_string(maximum) + "]";
    SetDlgItemText(dialog, id, text.c_str());
}

void SetPair(HWND dialog, WORD first, WORD second, bool flag)
{
    // CheckRadioButton expects the lower id first and clears every button in the range, so the ids
    // are put in order while flag still picks by the caller's order.
    CheckRadioButton(dialog, std::min(first, second), std::max(first, second), flag ? second : first);
}

RECT ChildRect(HWND dialog, WORD id)
{
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    // The rectangle is converted as two points: left and top lie next to each other in a RECT, as
    // do right and bottom.
    ScreenToClient(dialog, reinterpret_cast<POINT*>(&r.left));
    ScreenToClient(dialog, reinterpret_cast<POINT*>(&r.right));
    return r;
}

RECT LineSampleBox(HWND dialog, WORD rangeText)
{
    // 80 wide, 8 right of the range text, reaching 20 lines above it and 19 below.
    constexpr int kWidth = 80, kGap = 8, kAbove = 20, kBelow = 19;
    const RECT text = ChildRect(dialog, rangeText);
    return RECT{text.right + kGap, text.top - kAbove, text.right + kGap + kWidth, text.bottom + kBelow};
}

void PaintLineSample(HDC dc, const RECT& box, int lineWidth)
{
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    if (lineWidth <= 0)
        return;
    const int middle = (box.top + box.bottom) / 2;
    constexpr int kLineInset = 20; // the sample line leaves this much of the box at each end (19 inside the frame)
    // The height is exactly lineWidth, odd or even: width 5 around 50 runs from 48 up to, but not
    // including, 53.
    const RECT line{box.left + kLineInset, middle - lineWidth / 2, box.right - (kLineInset - 1),
                    middle - lineWidth / 2 + lineWidth};
    FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void PaintFillSample(HWND dialog, HDC dc, WORD radio, WORD group, int fillMode)
{
    const RECT button = ChildRect(dialog, radio);
    const RECT frame = ChildRect(dialog, group);
    // A self-crossing five-point star, 40 wide, right of the radio button, as tall as the group; its middle is
    // filled or not by the fill mode.
    constexpr int kStarWidth = 40;
    const int x0 = button.right, y0 = frame.top, w = kStarWidth, h = frame.bottom - frame.top;
    // The corners are fractions of the box, listed in an order that makes the edges cross; that
    // crossing is what lets the two fill modes look different.
    const POINT star[5] = {{x0 + w / 5, y0 + h / 2},
                           {x0 + 4 * w / 5, y0 + h / 3},
                           {x0 + w / 2, y0 + 5 * h / 6},
                           {x0 + w / 3, y0 + h / 4},
                           {x0 + w, y0 + 4 * h / 5}};
    const int oldMode = SetPolyFillMode(dc, fillMode);
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Polygon(dc, star, 5);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    SetPolyFillMode(dc, oldMode);
}

void MoveChild(HWND dialog, WORD id, int dy)
{
    const RECT r = ChildRect(dialog, id);
    // A child is placed in its parent's client coordinates, which is what ChildRect returns.
    // SWP_NOSIZE makes the zero sizes ignored; a negative dy moves the child up.
    SetWindowPos(GetDlgItem(dialog, id), HWND{}, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void GrowChild(HWND dialog, WORD id, int dy)
{
    const RECT r = ChildRect(dialog, id);
    // SWP_NOMOVE makes the zero position ignored, so only the height changes; a negative dy
    // shortens the child.
    SetWindowPos(GetDlgItem(dialog, id), HWND{}, 0, 0, r.right - r.left, r.bottom - r.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER);
}

void GrowWindow(HWND window, int dy)
{
    RECT r{};
    // Screen coordinates will do here, because only the width and height are used.
    GetWindowRect(window, &r);
    SetWindowPos(window, HWND{}, 0, 0, r.right - r.left, r.bottom - r.top + dy, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace dlg
