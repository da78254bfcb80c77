// What the common dialogs share: the reason of the last failure, the registered messages, finding the
// caller's template, and the record of each open dialog.
#pragma once

#include "commdlg.h"
#include "win/resource.h"
#include "win/user.h"

#include <string>

namespace commdlg {

void SetExtendedError(DWORD code);

// The numbers of the registered messages (registered on first use).
struct Messages {
    UINT fileOk = 0;
    UINT selChange = 0;
    UINT shareViolation = 0;
    UINT help = 0;
    UINT colorOk = 0;
    UINT setRgb = 0;
};
const Messages& RegisteredMessages();

// The template a dialog runs with: the caller's (by name from a module, or a memory handle) or the
// built-in one. Null with the extended error set when the caller's cannot be had.
struct TemplateChoice {
    const win::DialogTemplate* dialog = nullptr;
    HGLOBAL locked;            // a memory handle that was locked for the dialog's run
    bool ownsResource = false; // `locked` is a loaded resource, freed afterwards
};
TemplateChoice ChooseTemplate(bool useName, bool useHandle, HINSTANCE instance, LPCSTR name,
                              const win::DialogTemplate& builtIn);
void ReleaseTemplate(const TemplateChoice& choice);

// A message box owned by the dialog, with the dialog's caption.
int Ask(HWND dialog, const std::string& text, UINT type);

// Text of a dialog's control.
std::string ItemText(HWND dialog, int id);

} // namespace commdlg
