// What the window manager tells the clipboard. The desktop's clipboard is reached through the host
// (host::Current()): CF_TEXT travels as UTF-8 text, CF_DIB as a packed DIB; other formats never leave
// this desktop and stay for as long as we own the desktop's clipboard. Without a host, or with the
// headless one, the clipboard is this desktop's alone.
#pragma once

#include "win/types.h"

namespace clipboard {

// Called while a window is being destroyed: an owner renders its delayed formats (WM_RENDERALLFORMATS),
// an opener closes the clipboard, and a viewer leaves the chain.
void WindowDestroyed(HWND hwnd);

// Looks whether another program has taken the desktop's clipboard; if so our owner hears
// WM_DESTROYCLIPBOARD and the viewers WM_DRAWCLIPBOARD. The clipboard functions do this themselves;
// the window manager may call it when the host window gets the focus back. `opening`: a program is about
// to read, so data read from the desktop before is read afresh.
void SyncWithDesktop(bool opening = false);

} // namespace clipboard
