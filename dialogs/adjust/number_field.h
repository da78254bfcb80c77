// An edit with a spin beside it holding a whole number in a range: typed text is limited to the range (and
// rewritten when limited), text that is not a number brings back the current value, and the spin follows the
// edit without notifying; the spin's moves write into the edit.
#pragma once

#include <windows.h>

namespace adj {

struct NumberField {
    WORD edit = 0;
    WORD spin = 0;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    // The spin counts from 0 when the range starts below it (positions value - offset).
    int offset = 0;

    void Init(HWND dialog, int start) const;
    // EN_CHANGE of the edit: true when the value changed. A lone "-" is left alone when allowMinus.
    bool OnEdit(HWND dialog, bool allowMinus = false);
    // The spin's notification: true when the value changed.
    bool OnSpin(HWND dialog, WORD code);
    void Show(HWND dialog) const;
};

} // namespace adj
