// The bridge between the clipboard and the desktop's clipboard, which the Qt host provides. Without a
// bridge (the headless host) the clipboard is private to this desktop.
//
// CF_TEXT travels as UTF-8 text without its terminator; CF_DIB as a packed DIB (header, colours, bits).
// Private and other formats never leave this desktop; they stay for as long as we own the clipboard.
#pragma once

#include "win/types.h"

#include <vector>

namespace clipboard {

struct DesktopBridge {
    // We now own the desktop's clipboard and offer these formats (both false: we gave it up empty).
    void (*announce)(bool text, bool dib) = nullptr;
    // Reads a format that another program offers on the desktop; false when it has none.
    bool (*fetch)(UINT format, std::vector<BYTE>& bytes) = nullptr;
};

// Installs the host's bridge (null removes it). The bridge must outlive its use.
void SetDesktopBridge(const DesktopBridge* bridge);

// The host reports that another program took the desktop's clipboard, offering text and/or a DIB.
// Our owner hears WM_DESTROYCLIPBOARD and the viewers WM_DRAWCLIPBOARD.
void DesktopChanged(bool text, bool dib);

// The bytes that we offer to another program for CF_TEXT or CF_DIB (rendering delayed formats on the
// way); false when we hold no such format.
bool RenderForDesktop(UINT format, std::vector<BYTE>& bytes);

// The window manager calls this while a window is being destroyed: an owner renders its delayed
// formats (WM_RENDERALLFORMATS), and an opener closes the clipboard.
void WindowDestroyed(HWND hwnd);

} // namespace clipboard
