// Registration of the standard control classes.
#include "controls.h"

#include "control_common.h"

namespace controls {
namespace {

// Registers the six standard control classes from a table in RegisterStandardControls, which does
// nothing more once a call has seen every registration succeed.
struct ClassEntry {
    const char* name;
    WNDPROC proc;
    UINT style;
    LPCSTR cursor;
};

// CS_DBLCLKS makes the second press of a fast pair arrive as a double-click message.
constexpr UINT kGlobal = CS_GLOBALCLASS | CS_DBLCLKS;

} // namespace

void RegisterStandardControls()
{
    static bool registered = false;
    if (registered)
        return;
    const ClassEntry entries[] = {
        {"STATIC", StaticProc, CS_GLOBALCLASS, IDC_ARROW},
        {"BUTTON", ButtonProc, kGlobal, IDC_ARROW},
        {"EDIT", EditProc, kGlobal, IDC_IBEAM},
        {"LISTBOX", ListBoxProc, kGlobal, IDC_ARROW},
        {"COMBOBOX", ComboBoxProc, kGlobal, IDC_ARROW},
        {"SCROLLBAR", ScrollBarProc, kGlobal, IDC_ARROW},
    };
    bool all = true;
    for (const ClassEntry& e : entries) {
        WNDCLASS wc;
        wc.style = e.style;
        wc.lpfnWndProc = e.proc;
        wc.cbWndExtra = kExtraBytes;
        wc.hCursor = LoadCursor(nullptr, e.cursor);
        wc.lpszClassName = e.name;
        // RegisterClass stands before `&& all`, so one failure doesn't short-circuit the remaining
        // registrations.
        all = RegisterClass(&wc) != 0 && all;
    }
    registered = all;
}

} // namespace controls
