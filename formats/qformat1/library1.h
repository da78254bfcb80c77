// What QFORMAT1's entry points share: its instance and strings, its plain message boxes, and what it asks of the
// screen.
#pragma once

#include <string>

#include <windows.h>

#include "codecs1.h"

namespace formats {

std::string Format1String(WORD id);
// A plain message box of the library's text `id`; stop icon unless `icon` is false.
void Show1(WORD id, HWND owner, const std::string& caption, bool icon = true);
ScreenTraits QueryScreen();
// The screen's logical pixels per inch, horizontally and vertically.
void ScreenResolution(WORD& x, WORD& y);

// Reads the clipboard file's device-dependent bitmap entry (with its palette) through the screen, when the file has
// no device-independent one. `handled` is false when it has none that the screen can take either.
Outcome1 ClipboardBitmapRead(Reader& in, ImageSink& sink, bool& handled);

// The packed DIB of a bitmap taken through a palette (0: the default palette), in a global block; 0 on failure.
HGLOBAL BitmapToDib(HBITMAP bitmap, HPALETTE palette);

} // namespace formats
