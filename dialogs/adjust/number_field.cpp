// Number fields of the adjustment dialogs.
#include "number_field.h"

#include "library.h"
#include "qivmisc.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace adj {
namespace {

// The dialog's own writes into an edit are not the user's typing.
bool g_writing = false;

} // namespace

void NumberField::Init(HWND dialog, int start) const
{
    SendDlgItemMessage(dialog, spin, SPM_SETRANGE, 0, MAKELPARAM(minimum - offset, maximum - offset));
    SendDlgItemMessage(dialog, spin, SPM_INITPOS, static_cast<WPARAM>(start - offset), 0);
    Show(dialog);
}

void NumberField::Show(HWND dialog) const
{
    g_writing = true;
    SetDlgItemInt(dialog, edit, static_cast<UINT>(value), TRUE);
    g_writing = false;
}

bool NumberField::OnEdit(HWND dialog, bool allowMinus)
{
    if (g_writing)
        return false;
    const std::string text = dlg::ItemText(dialog, edit);
    if (text.empty() || (allowMinus && text == "-"))
        return false;
    long typed = 0;
    if (!dlg::ParseInteger(text.c_str(), &typed)) {
        Show(dialog);
        return false;
    }
    const int limited = static_cast<int>(std::clamp<long>(typed, minimum, maximum));
    const bool changed = limited != value;
    value = limited;
    if (limited != typed)
        Show(dialog);
    SendDlgItemMessage(dialog, spin, SPM_INITPOS, static_cast<WPARAM>(value - offset), 0);
    return changed;
}

bool NumberField::OnSpin(HWND dialog, WORD code)
{
    if (code == SPN_RELEASE) {
        SendDlgItemMessage(dialog, edit, EM_SETSEL, 0, MAKELPARAM(0, -1));
        return false;
    }
    if (code != SPN_CHANGE)
        return false;
    const int position =
        static_cast<int>(static_cast<std::int16_t>(SendDlgItemMessage(dialog, spin, SPM_GETPOS, 0, 0)));
    const int next = std::clamp(position + offset, minimum, maximum);
    const bool changed = next != value;
    value = next;
    Show(dialog);
    return changed;
}

} // namespace adj
