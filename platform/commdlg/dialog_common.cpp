// The failure code, registered messages and templates of the common dialogs.
#include "dialog_common.h"

#include "win/kernel.h"

namespace commdlg {
namespace {

// Keeps one failure code for all the dialogs, written through SetExtendedError and read by
// CommDlgExtendedError, and supplies their shared helpers. ChooseTemplate locks a caller's
// template and records in the TemplateChoice what ReleaseTemplate must undo once the dialog has
// finished with it.
DWORD& LastError()
{
    static DWORD code = 0;
    return code;
}

} // namespace

void SetExtendedError(DWORD code)
{
    LastError() = code;
}

const Messages& RegisteredMessages()
{
    static const Messages messages = [] {
        Messages m;
        m.fileOk = RegisterWindowMessage(FILEOKSTRING);
        m.selChange = RegisterWindowMessage(LBSELCHSTRING);
        m.shareViolation = RegisterWindowMessage(SHAREVISTRING);
        m.help = RegisterWindowMessage(HELPMSGSTRING);
        m.colorOk = RegisterWindowMessage(COLOROKSTRING);
        m.setRgb = RegisterWindowMessage(SETRGBSTRING);
        return m;
    }();
    return messages;
}

TemplateChoice ChooseTemplate(bool useName, bool useHandle, HINSTANCE instance, LPCSTR name,
                              const win::DialogTemplate& builtIn)
{
    TemplateChoice choice;
    // The handle takes precedence over the name, and here the instance argument is the memory
    // block holding the template, not a module.
    if (useHandle) {
        if (!instance) {
            SetExtendedError(CDERR_NOHINSTANCE);
            return choice;
        }
        choice.dialog = static_cast<const win::DialogTemplate*>(GlobalLock(instance));
        if (!choice.dialog) {
            SetExtendedError(CDERR_LOCKRESFAILURE);
            return choice;
        }
        // Set only after a successful lock, so a failed choice gives ReleaseTemplate nothing to
        // undo.
        choice.locked = instance;
        return choice;
    }
    if (useName) {
        if (!instance) {
            SetExtendedError(CDERR_NOHINSTANCE);
            return choice;
        }
        if (!name) {
            SetExtendedError(CDERR_NOTEMPLATE);
            return choice;
        }
        const HRSRC found = FindResource(instance, name, RT_DIALOG);
        if (!found) {
            SetExtendedError(CDERR_FINDRESFAILURE);
            return choice;
        }
        const HGLOBAL loaded = LoadResource(instance, found);
        if (!loaded) {
            SetExtendedError(CDERR_LOADRESFAILURE);
            return choice;
        }
        choice.dialog = static_cast<const win::DialogTemplate*>(LockResource(loaded));
        if (!choice.dialog) {
            // The handle has not been recorded in the choice yet, so it must be freed here.
            FreeResource(loaded);
            SetExtendedError(CDERR_LOCKRESFAILURE);
            return choice;
        }
        choice.locked = loaded;
        choice.ownsResource = true;
        return choice;
    }
    choice.dialog = &builtIn;
    return choice;
}

// The choice keeps its handle, so a second call would unlock it again; call this once per choice.
// A caller's memory handle is unlocked but not freed.
void ReleaseTemplate(const TemplateChoice& choice)
{
    if (!choice.locked)
        return;
    GlobalUnlock(choice.locked);
    if (choice.ownsResource)
        FreeResource(choice.locked);
}

int Ask(HWND dialog, const std::string& text, UINT type)
{
    char caption[128] = {};
    GetWindowText(dialog, caption, sizeof caption);
    return MessageBox(dialog, text.c_str(), caption, type);
}

std::string ItemText(HWND dialog, int id)
{
    const HWND item = GetDlgItem(dialog, id);
    // A missing control reads the same as an empty one.
    if (!item)
        return {};
    const int length = GetWindowTextLength(item);
    // The extra byte holds the terminating null that GetWindowText writes: a five-character name
    // needs six bytes, and the resize below cuts the string back to five.
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowText(item, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace commdlg

// Reading the code does not clear it; it stays until the next SetExtendedError.
extern "C" DWORD CommDlgExtendedError()
{
    return commdlg::LastError();
}
