// What the common dialogs share: the reason of the last failure, the registered messages, finding the
// caller's template, and the records of the open dialogs with the end of their hooks' lives.
#pragma once

#include "commdlg.h"
#include "win/resource.h"
#include "win/user.h"

#include <map>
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

// The dialogs of one kind that are open, by window: common dialogs may nest. A record has the fields `dialog`,
// `hookReady` (the hook has had WM_INITDIALOG) and `ending`; CallHook(record, ...) gives the hook a message when
// it is ready for one.
template <class Dialog>
class OpenDialogs {
public:
    // From its WM_INITDIALOG on, the dialog is known by its window.
    void add(HWND window, Dialog& d)
    {
        d.dialog = window;
        open_[window.value()] = &d;
    }
    Dialog* find(HWND window) const
    {
        const auto it = open_.find(window.value());
        return it == open_.end() ? nullptr : it->second;
    }
    // The end of a dialog's life as its hook sees it: WM_DESTROY, and after it nothing but WM_NCDESTROY, the
    // hook's last message (what it made for the dialog it may free there), after which the dialog is forgotten.
    // True for a message the dialog leaves alone from here on; the dialog procedure answers FALSE to it.
    bool ending(Dialog& d, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_DESTROY) {
            CallHook(d, message, wParam, lParam);
            d.ending = true;
            return true;
        }
        if (message == WM_NCDESTROY) {
            CallHook(d, message, wParam, lParam);
            d.hookReady = false;
            open_.erase(d.dialog.value());
            return true;
        }
        return d.ending;
    }

private:
    std::map<WORD, Dialog*> open_;
};

// A message box owned by the dialog, with the dialog's caption.
int Ask(HWND dialog, const std::string& text, UINT type);

// Text of a dialog's control.
std::string ItemText(HWND dialog, int id);

} // namespace commdlg
